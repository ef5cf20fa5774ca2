/*
 * Regional settings: the "[intl]" section of the host settings file (settings.h) in
 * place of the system's regional settings. The host's own services (display formats,
 * number texts, date parsing) read the typed snapshot; engine code reads single keys
 * with its own defaults through zvshrGetIntlString and zvshrGetIntlInt.
 *
 * Tests and programs change a regional setting with zvshrSetProfileString(u"intl",
 * key, value); the snapshot follows at its next use.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One set of regional settings. Each field holds the key's value, or the host's
// default when the key is missing (or empty, for the fields that cannot be empty).
struct ZVRegionalSettings {
    std::u16string decimal = u".";                        // sDecimal (never empty)
    std::u16string thousand = u",";                       // sThousand
    std::u16string time = u":";                           // sTime (never empty)
    std::u16string date = u"/";                           // sDate (never empty)
    std::u16string shortDate = u"m/d/yyyy";               // sShortDate (never empty)
    std::u16string longDate = u"dddd, mmmm d, yyyy";      // sLongDate (never empty)
    std::u16string timeFormat = u"hh:mm:ss";              // sTimeFormat (never empty)
    std::u16string currency = u"$";                       // sCurrency
    int currencyDigits = 2;                               // iCurrDigits
    int currencyPosition = 0;                             // iCurrency: 0 $1, 1 1$, 2 $ 1, 3 1 $
    int negativeCurrency = 0;                             // iNegCurr (0 to 15)
    std::u16string am = u"AM";                            // s1159
    std::u16string pm = u"PM";                            // s2359
    // Every key of the section as it was read, for zvshrGetIntlString.
    std::vector<std::pair<std::u16string, std::u16string>> values;

    char16_t decimalChar() const { return decimal[0]; }
    // The first character of sThousand, 0 when it is empty (no grouping).
    char16_t thousandChar() const { return thousand.empty() ? char16_t(0) : thousand[0]; }
};

// The current regional settings of the process; the snapshot stays valid for its
// holder after a change or reload (a later call gives the new one).
std::shared_ptr<const ZVRegionalSettings> zvshrRegionalSettings();

// The value of an [intl] key in the given regional settings (null: the process's),
// or the default when the key is missing; copied like zvshrGetProfileString (cut to
// 255 characters and capacity - 1, terminated). Answers the characters copied.
size_t zvshrGetIntlString(const ZVRegionalSettings* context, const char16_t* key, const char16_t* defaultValue,
                          char16_t* buffer, size_t capacity);
// The value read as a decimal integer (0 when it is not one), or the default.
int zvshrGetIntlInt(const ZVRegionalSettings* context, const char16_t* key, int defaultValue);

// Re-reads the host settings file, so the regional settings follow a change of it.
void zvshrReloadRegionalSettings();
