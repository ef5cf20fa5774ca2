/*
 * A whole number as its decimal digits in UTF-16, locale-free, as names, ids and
 * definition texts write counts and indexes.
 */
#pragma once
#include <cstdint>
#include <string>

inline std::u16string tfDecimalText(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}
