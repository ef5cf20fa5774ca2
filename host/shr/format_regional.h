/*
 * What the display formats read of the regional settings: the separators, the
 * currency and the short date, long date and time patterns. The formats read them at
 * compile time, and again at every use for the formats that follow them.
 */
#pragma once
#include <string>

struct ZVRegional;

namespace zvfmt {

struct FormatRegional {
    char16_t decimal = u'.';
    char16_t thousand = u',';
    std::u16string currency = u"$";
    int currencyDigits = 2;
    std::u16string shortDate = u"m/d/yyyy";
    std::u16string longDate = u"dddd, mmmm d, yyyy";
    std::u16string time = u"hh:mm:ss";
};

// The settings of `context`, or of the process when it is null.
FormatRegional readRegional(const ZVRegional* context);

// Only the decimal and thousands separators (cheap enough for every use).
void readRegionalSeparators(const ZVRegional* context, char16_t* decimal, char16_t* thousand);

}  // namespace zvfmt
