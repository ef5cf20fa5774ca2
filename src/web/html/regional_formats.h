/*
 * The regional settings an interactive page's client formats and reads values by:
 * the date and time formats, the currency patterns with the regional separators,
 * and the concrete edit masks of masks that name the regional formats ("[date]",
 * "[time]", "[currency(n)]"). Each setting is read from the host's regional
 * settings with its own default.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The short date format as it is set ("sShortDate", default "m/d/yy"), or the long one
// ("sLongDate", default "mmmm d, yyyy").
std::u16string tfClientDateFormat(bool longForm);
// "hh:mm:ss" with the regional time separator.
std::u16string tfClientTimeFormat();
// The currency patterns by "iCurrency" and "iNegCurr" around "#,##0" with
// "iCurrDigits" places, the symbol "sCurrency" (default "$"), written with the
// regional thousands separator and decimal point.
std::u16string tfPositiveCurrencyFormat();
std::u16string tfNegativeCurrencyFormat();
// Every "," of a pattern as the first character of "sThousand", every "." as that of
// "sDecimal".
std::u16string tfLocalizeNumberPattern(std::u16string_view pattern);
// The short date format as an edit mask: month and day letters in lower case, a
// single one doubled.
std::u16string tfDateEditMask();
// "hh:mm:ss" with the time separator, "fff" after a third separator `withFractions`,
// else " AM/PM" after it on a 12-hour clock ("iTime" 0).
std::u16string tfTimeEditMask(bool withFractions);

// The currency edit mask of a mask text: as many digits as the number in "(n)"
// gives (7 without one; at most 38, the places of a decimal; at least "iCurrDigits"),
// grouped by three, with the places after a point, and the symbol placed by
// "iCurrency".
struct TFCurrencyEditMask {
    std::u16string mask;
    std::u16string symbol;     // as the client places it (with its blank)
    bool symbolFirst = false;
};
TFCurrencyEditMask tfCurrencyEditMask(std::u16string_view maskText);
