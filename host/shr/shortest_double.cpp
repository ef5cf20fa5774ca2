/*
 * The shortest text of a double (see shortest_double.h). A value v with 1 <= |v| <
 * 10^11 is n / 10^k for the smallest k in 0..4 where that division, rounded once,
 * gives v back: n < 10^15 is exact, so the division is the same rounding a reader of
 * the text applies, and the text round-trips. Within that size no decimal with fewer
 * places comes as close (the nearest whole number to v * 10^j is the only candidate
 * for j places, and it was tried), and the round-trip interval is far narrower than
 * 10^-4, so no other text of as many digits fits: the shortest digits are n's. The
 * fixed form of those digits is no longer than the scientific one (a tie goes to the
 * fixed form), except for a whole number with enough trailing zeros ("1e+06"), which
 * is left to the general writer like every other value.
 */
#include "host/shr/shortest_double.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000};
constexpr double kLargestQuick = 1e11;

}  // namespace

std::to_chars_result zvshrShortestDouble(char* first, char* last, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1 && magnitude < kLargestQuick)) return std::to_chars(first, last, value);
    for (int places = 0; places < int(std::size(kPowersOfTen)); ++places) {
        // The nearest whole number (the product is below 10^15, so adding a half and
        // cutting off finds it; what it finds is checked anyway).
        const double whole = double(int64_t(magnitude * kPowersOfTen[places] + 0.5));
        if (whole / kPowersOfTen[places] != magnitude) continue;
        uint64_t n = uint64_t(whole);
        char digits[24];
        int count = 0;
        for (; n != 0; n /= 10) digits[count++] = char('0' + n % 10);
        if (digits[0] == '0') {
            // A last digit 0 would have been found with a place fewer: a whole number
            // with trailing zeros, whose scientific form ("1e+05") may be shorter.
            if (places > 0) break;
            int zeros = 1;
            while (digits[zeros] == '0') ++zeros;
            const int significant = count - zeros;
            if (count > significant + (significant > 1) + 4) break;
        }
        const ptrdiff_t length = (value < 0) + count + (places > 0);
        if (last - first < length) return {last, std::errc::value_too_large};
        char* at = first;
        if (value < 0) *at++ = '-';
        for (int i = count - 1; i >= 0; --i) {
            *at++ = digits[i];
            if (i == places && places > 0) *at++ = '.';
        }
        return {at, std::errc()};
    }
    return std::to_chars(first, last, value);
}
