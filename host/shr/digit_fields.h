/*
 * The decimal digits of a date or time field, zeros in front up to a width, as
 * printf's "%N.Nd" writes them (a minus sign, then at least that many digits). The
 * fields that fill their width, two-digit parts and four-digit years, go two digits
 * at a time from a table, in line: every saved or printed date has three of them.
 * The same pairs and powers of ten write an unsigned whole number and the places of
 * a decimal's text.
 */
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zvshr_digits {

inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The powers of ten a 64-bit unsigned holds, 10^0 to 10^19.
inline constexpr std::array<uint64_t, 20> kTens = [] {
    std::array<uint64_t, 20> tens{1};
    for (size_t i = 1; i < tens.size(); ++i) tens[i] = tens[i - 1] * 10;
    return tens;
}();

// Writes v, which has at most `count` digits, in exactly `count` digits (zeros in
// front) ending at `end`, two at a time from the table; answers where they start.
inline char* putLastDigits(char* end, uint64_t v, int count) {
    char* p = end;
    for (; count > 2; count -= 2, v /= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (v % 100), 2);
    }
    // The first one or two digits without a division after them.
    if (count == 2) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * v, 2);
    } else if (count == 1) {
        *--p = char('0' + v);
    }
    return p;
}

// Any value, any width: the general road.
inline char* putAnyDigits(char* at, int64_t v, int width) {
    uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    if (v < 0) *at++ = '-';
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n < width) reversed[n++] = '0';
    while (n > 0) *at++ = reversed[--n];
    return at;
}

}  // namespace zvshr_digits

// Writes v in its digits, no zeros in front, at `at`, two at a time from the table;
// answers the end.
inline char* zvshrPutUnsigned(char* at, uint64_t v) {
    using zvshr_digits::kTens;
    // The count of digits from the count of bits: log10(2) is about 1233 / 4096, and
    // one comparison mends the estimate.
    const int estimate = (std::bit_width(v | 1) * 1233) >> 12;
    const int n = estimate + (v >= kTens[estimate] || v == 0 ? 1 : 0);
    zvshr_digits::putLastDigits(at + n, v, n);
    return at + n;
}
// Writes v with at least `width` digits at `at`; answers the end.
inline char* zvshrPutDigits(char* at, int64_t v, int width) {
    if (width == 2 && uint64_t(v) < 100) {
        zvshr_digits::putLastDigits(at + 2, uint64_t(v), 2);
        return at + 2;
    }
    if (width == 4 && uint64_t(v) < 10000) {
        zvshr_digits::putLastDigits(at + 4, uint64_t(v), 4);
        return at + 4;
    }
    return zvshr_digits::putAnyDigits(at, v, width);
}
