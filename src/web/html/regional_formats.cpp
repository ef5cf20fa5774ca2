/*
 * Regional formats of the interactive page (see regional_formats.h).
 */
#include "web/html/regional_formats.h"

#include <algorithm>
#include <cctype>

#include "host/shr/regional.h"

namespace {

// Reads the host's regional settings afresh on each call and assembles format patterns and edit
// masks from them; nothing is kept between calls. Texts come through intlText with a capacity per
// setting, and numbers that select an arrangement come through intlChoice. The currency patterns
// are composed with "," and "." and pass through tfLocalizeNumberPattern as their last step,
// whereas the edit masks are returned without that step.
std::u16string intlText(const char16_t* key, const char16_t* defaultValue, size_t capacity) {
    std::u16string text(capacity + 1, u'\0');
    // The text is cut to the count the call returns; at full buffer size, trailing zero characters
    // would end up inside the patterns joined from it.
    text.resize(zvshrGetIntlString(nullptr, key, defaultValue, text.data(), text.size()));
    return text;
}

int intlInt(const char16_t* key, int defaultValue) { return zvshrGetIntlInt(nullptr, key, defaultValue); }

// A setting's number, read as 0 outside 0 to `last`.
int intlChoice(const char16_t* key, int last) {
    // 0 serves both as the default and as the replacement for a value out of range, and the
    // callers' switches handle it in their default branch.
    const int value = intlInt(key, 0);
    return value < 0 || value > last ? 0 : value;
}

// The default differs by caller: the display patterns pass "$", the edit mask passes an empty text
// and so shows no symbol unless one is set.
std::u16string currencySymbol(const char16_t* defaultValue) { return intlText(u"sCurrency", defaultValue, 10); }

// A negative setting becomes 0, because the result is used as a repeat count converted to size_t,
// where a negative number would turn into a huge one.
int currencyDigits() { return std::max(0, intlInt(u"iCurrDigits", 2)); }

// "#,##0" and, with places, "." and that many zeros.
std::u16string numberPattern(int places) {
    std::u16string pattern = u"#,##0";
    if (places > 0) pattern += u"." + std::u16string(size_t(places), u'0');
    return pattern;
}

// Also guards std::tolower in tfDateEditMask: only these plain letters reach it, as other UTF-16
// values may lie outside the range it accepts.
bool isMonthOrDay(char16_t c) { return c == u'm' || c == u'M' || c == u'd' || c == u'D'; }

// The most digits a currency mask asks for: the precision of a decimal.
constexpr int kMostMaskDigits = 38;

}  // namespace

std::u16string tfClientDateFormat(bool longForm) {
    return longForm ? intlText(u"sLongDate", u"mmmm d, yyyy", 100) : intlText(u"sShortDate", u"m/d/yy", 100);
}

std::u16string tfClientTimeFormat() {
    // The whole separator is used here, not just its first character as in
    // tfLocalizeNumberPattern.
    const std::u16string separator = intlText(u"sTime", u":", 10);
    return u"hh" + separator + u"mm" + separator + u"ss";
}

std::u16string tfLocalizeNumberPattern(std::u16string_view pattern) {
    const std::u16string thousand = intlText(u"sThousand", u",", 10);
    const std::u16string decimal = intlText(u"sDecimal", u".", 10);
    std::u16string out;
    // Each character is replaced once, in a single pass, so swapped separators don't collide: with
    // "." for thousands and "," as decimal sign, "#,##0.00" becomes "#.##0,00". Two replacements
    // in a row would change some characters twice. An empty separator leaves the pattern's own
    // character.
    for (char16_t c : pattern) {
        if (c == u',' && !thousand.empty()) out += thousand[0];
        else if (c == u'.' && !decimal.empty()) out += decimal[0];
        else out += c;
    }
    return out;
}

std::u16string tfPositiveCurrencyFormat() {
    const std::u16string s = currencySymbol(u"$"), p = numberPattern(currencyDigits());
    std::u16string format;
    switch (intlChoice(u"iCurrency", 3)) {
    case 1: format = p + s; break;
    case 2: format = s + u" " + p; break;
    case 3: format = p + u" " + s; break;
    default: format = s + p; break;
    }
    return tfLocalizeNumberPattern(format);
}

std::u16string tfNegativeCurrencyFormat() {
    const std::u16string s = currencySymbol(u"$"), p = numberPattern(currencyDigits());
    std::u16string format;
    // Independent of "iCurrency". With "$" and 2 places, 0 gives "($#,##0.00)" and 8 gives
    // "-#,##0.00 $", before localizing; 16 is out of range and is read as 0.
    switch (intlChoice(u"iNegCurr", 15)) {
    case 1: format = u"-" + s + p; break;
    case 2: format = s + u"-" + p; break;
    case 3: format = s + p + u"-"; break;
    case 4: format = u"(" + p + s + u")"; break;
    case 5: format = u"-" + p + s; break;
    case 6: format = p + u"-" + s; break;
    case 7: format = p + s + u"-"; break;
    case 8: format = u"-" + p + u" " + s; break;
    case 9: format = u"-" + s + u" " + p; break;
    case 10: format = p + u" " + s + u"-"; break;
    case 11: format = s + u" " + p + u"-"; break;
    case 12: format = s + u" -" + p; break;
    case 13: format = p + u"- " + s; break;
    case 14: format = u"(" + s + u" " + p + u")"; break;
    case 15: format = u"(" + p + u" " + s + u")"; break;
    default: format = u"(" + s + p + u")"; break;
    }
    return tfLocalizeNumberPattern(format);
}

std::u16string tfDateEditMask() {
    // The default has a four-digit year and doubled letters, unlike the "m/d/yy" of
    // tfClientDateFormat.
    const std::u16string format = intlText(u"sShortDate", u"mm/dd/yyyy", 100);
    std::u16string mask;
    for (size_t i = 0; i < format.size();) {
        if (!isMonthOrDay(format[i])) {
            mask += format[i++];
            continue;
        }
        // The run includes at least the character at `i`, so the loop always advances. Runs end
        // where the letter changes, ignoring case: "d.M.yyyy" becomes "dd.mm.yyyy", while "dddd"
        // keeps its four letters.
        size_t end = i;
        while (end < format.size() && isMonthOrDay(format[end]) &&
               std::tolower(format[end]) == std::tolower(format[i]))
            ++end;
        const char16_t letter = char16_t(std::tolower(format[i]));
        mask.append(end - i == 1 ? 2 : end - i, letter);
        i = end;
    }
    return mask;
}

std::u16string tfTimeEditMask(bool withFractions) {
    const std::u16string s = intlText(u"sTime", u":", 10);
    std::u16string mask = u"hh" + s + u"mm" + s + u"ss";
    // Returns before the clock setting is read, so a mask with fractions has no AM/PM part even on
    // a 12-hour clock.
    if (withFractions) return mask + s + u"fff";
    return intlInt(u"iTime", 1) == 1 ? mask : mask + u" AM/PM";
}

TFCurrencyEditMask tfCurrencyEditMask(std::u16string_view maskText) {
    const int places = currencyDigits();
    int total = 7;
    const size_t open = maskText.find(u'(');
    const size_t close = open == std::u16string_view::npos ? open : maskText.find(u')', open + 1);
    // Without a closed pair of parentheses, or with more than 38 characters between them, the
    // total stays 7.
    if (close != std::u16string_view::npos && close - open - 1 <= size_t(kMostMaskDigits)) {
        total = 0;
        // Stops at the first character that is not a digit, so "(9,2)" gives 9. Capping at every
        // step keeps the product small however many digits follow.
        for (size_t i = open + 1; i < close && maskText[i] >= u'0' && maskText[i] <= u'9'; ++i)
            total = std::min(kMostMaskDigits, total * 10 + (maskText[i] - u'0'));
    }
    total = std::max(total, places);

    std::u16string digits;
    // The total includes the decimal places: 7 digits with 2 places leave 5, written as "##" and
    // ",###", giving "##,###.00". The first group takes the remainder, or a full three when there
    // is none, so the mask never starts with a comma. With no integer digits left, only the point
    // and places remain.
    if (const int integer = total - places; integer > 0) {
        const int first = integer % 3 == 0 ? 3 : integer % 3;
        digits.append(size_t(first), u'#');
        for (int rest = integer - first; rest > 0; rest -= 3) digits += u",###";
    }
    if (places > 0) digits += u"." + std::u16string(size_t(places), u'0');

    TFCurrencyEditMask out;
    const std::u16string symbol = currencySymbol(u"");
    switch (intlChoice(u"iCurrency", 3)) {
    case 1: out = {digits + symbol, symbol, false}; break;
    case 2: out = {symbol + u" " + digits, symbol + u" ", true}; break;
    case 3: out = {digits + u" " + symbol, u" " + symbol, false}; break;
    default: out = {symbol + digits, symbol, true}; break;
    }
    return out;
}
