/*
 * Fixed-point digits with seven decimals (fixed_digits.h).
 */
#include "graph/engine/fixed_digits.h"

#include <charconv>
#include <cmath>
#include <string>

BGRFixedDigits BGRFixedPointDigits(double value) {
    value = std::fabs(value);
    if (!std::isfinite(value)) return {0, 0};
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 7);
    std::string text(buffer, result.ptr);
    const size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    int32_t position = int32_t(point);
    // Leading zeros move the point left, as the runtime's conversion reports it.
    size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    if (first == digits.size()) return {0, 0};
    position -= int32_t(first);
    return {digits[first] - '0', position};
}
