/*
 * The bounded writer behind every formatter: it never writes past capacity + 1 units,
 * notes when the text had to be cut, and terminates the text.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace zvfmt {

class FormatOutput {
public:
    FormatOutput(char16_t* out, uint32_t capacity) : out_(out), capacity_(capacity) {}

    void put(char16_t c) {
        if (length_ < capacity_) {
            out_[length_++] = c;
        } else {
            cut_ = true;
        }
    }
    void put(std::u16string_view text) {
        for (char16_t c : text) put(c);
    }
    uint32_t length() const { return length_; }

    // Terminates the text (never splitting a surrogate pair at a cut) and answers the
    // status: 0, or 1 when the text was cut.
    int finish() {
        if (cut_ && length_ > 0 && out_[length_ - 1] >= 0xD800 && out_[length_ - 1] <= 0xDBFF) {
            --length_;
        }
        out_[length_] = 0;
        return cut_ ? 1 : 0;
    }
    // Drops what was written (for a refused format).
    void clear() {
        length_ = 0;
        cut_ = false;
    }

private:
    char16_t* out_;
    uint32_t capacity_;
    uint32_t length_ = 0;
    bool cut_ = false;
};

}  // namespace zvfmt
