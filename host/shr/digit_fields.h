/*
 * The decimal digits of a date or time field, zeros in front up to a width, as
 * printf's "%N.Nd" writes them (a minus sign, then at least that many digits). The
 * fields that fill their width, two-digit parts and four-digit years, go two digits
 * at a time from a table, in line: every saved or printed date has three of them.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace zvshr_digits {

inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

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
    using zvshr_digits::kPairs;
    static constexpr uint64_t kTens[20] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000,
                                           10000000000000000000u};
    // The count of digits from the count of bits: log10(2) is about 1233 / 4096, and
    // one comparison mends the estimate.
    const int estimate = (std::bit_width(v | 1) * 1233) >> 12;
    const int n = estimate + (v >= kTens[estimate] || v == 0 ? 1 : 0);
    char* const end = at + n;
    char* p = end;
    for (; v >= 100; v /= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (v % 100), 2);
    }
    if (v >= 10) {
        std::memcpy(p - 2, kPairs + 2 * v, 2);
    } else {
        p[-1] = char('0' + v);
    }
    return end;
}
// Writes v with at least `width` digits at `at`; answers the end.
inline char* zvshrPutDigits(char* at, int64_t v, int width) {
    using zvshr_digits::kPairs;
    if (width == 2 && uint64_t(v) < 100) {
        std::memcpy(at, kPairs + 2 * v, 2);
        return at + 2;
    }
    if (width == 4 && uint64_t(v) < 10000) {
        std::memcpy(at, kPairs + 2 * (v / 100), 2);
        std::memcpy(at + 2, kPairs + 2 * (v % 100), 2);
        return at + 4;
    }
    return zvshr_digits::putAnyDigits(at, v, width);
}
