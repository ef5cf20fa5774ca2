/*
 * The failure of an operation that cannot go on and must not answer as if it had
 * worked (a value of the large-value file that cannot be read back): it is thrown
 * with the string-table message that says why, unwinds the operation before anything
 * was changed on the strength of the missing value, and is caught by the exported
 * function the operation ran under, which shows the message and answers its failure
 * value.
 */
#pragma once
#include <cstdint>
#include <exception>

class TFOperationFailure : public std::exception {
public:
    explicit TFOperationFailure(int16_t messageId) : messageId_(messageId) {}
    int16_t messageId() const { return messageId_; }
    const char* what() const noexcept override { return "report operation failed"; }

private:
    int16_t messageId_;
};
