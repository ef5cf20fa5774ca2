/*
 * The conversions: number texts read as numbers, whole numbers and decimals, and
 * string() of each value type with and without a display format.
 */
#include <gtest/gtest.h>

#include "expr/builtin_convert.h"
#include "expr/builtin_text.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

constexpr double N = TF_NUMBER_NULL;

// Wraps the characters without copying them, so the text passed in must outlive the result. The
// length runs up to the first zero character.
TFText t(const char16_t* s) { return std::u16string_view(s); }

// Comparing decimals as text also checks their scale: 1234.50 and 1234.5 are equal numbers but
// different texts.
std::u16string decimalText(const TFDecimal& d) {
    char16_t text[ZV_DECIMAL_TEXT_CAPACITY];
    zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, &d);
    return text;
}

TEST(BuiltinConvert, NumbersFromTexts) {
    struct Case {
        const char16_t* text;
        double number, real, whole, integer;
    };
    // The whole-number conversions take plain digits with a sign. A separator, a point or an
    // exponent gives null, even for 12.0. Digits beyond the type's range give 0: 40000 fits 32
    // bits but not 16, so the last column is 0. A text that is no number gives 0 in all four, and
    // null is kept for a missing text.
    const Case cases[] = {
        {u"12", 12, 12, 12, 12},
        {u" -1,234.5 ", -1234.5, -1234.5, N, N},
        {u"12.0", 12, 12, N, N},
        {u"1e3", 1000, 1000, N, N},
        {u"3000000000", 3e9, 3e9, 0, 0},
        {u"-2147483648", -2147483648.0, -2147483648.0, -2147483648.0, 0},
        {u"40000", 40000, 40000, 40000, 0},
        {u"-32768", -32768, -32768, -32768, -32768},
        {u"banana", 0, 0, 0, 0},
        {u"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::string name = zvshrUtf16ToUtf8(c.text);
        EXPECT_EQ(tfFnNumber(t(c.text)), c.number) << name;
        EXPECT_EQ(tfFnReal(t(c.text)), c.real) << name;
        EXPECT_EQ(tfFnLong(t(c.text)), c.whole) << name;
        EXPECT_EQ(tfFnInteger(t(c.text)), c.integer) << name;
    }
    EXPECT_EQ(tfFnNumber(std::nullopt), N);
    EXPECT_EQ(tfFnLong(std::nullopt), N);
    EXPECT_EQ(tfFnIsNumber(t(u"1,234")), 1);
    // A group after the separator needs three digits.
    EXPECT_EQ(tfFnIsNumber(t(u"1,23")), 0);
    EXPECT_EQ(tfFnIsNumber(std::nullopt), 0);
}

TEST(BuiltinConvert, Decimals) {
    EXPECT_EQ(decimalText(tfFnDecOfText(t(u"1,234.50"))), u"1234.50");
    // Unreadable text gives a null decimal, whereas tfFnNumber gives 0 for the same word.
    EXPECT_TRUE(tfDecimalIsNull(tfFnDecOfText(t(u"banana"))));
    EXPECT_TRUE(tfDecimalIsNull(tfFnDecOfText(std::nullopt)));
}

TEST(BuiltinConvert, DecimalsFollowTheRegionalSeparators) {
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sThousand", u".");
    TFDecimal d = tfFnDecOfText(t(u"1.234,5"));
    // The separators are put back before the result is turned into text, so only the reading ran
    // under the swapped ones. Left in place, they would change how later tests read "1,234.5".
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
    zvshrSetProfileString(u"intl", u"sThousand", nullptr);
    EXPECT_EQ(decimalText(d), u"1234.5");
}

TEST(BuiltinConvert, StringOfValues) {
    // Years count from 1900 and months from 0, so 124, 1, 29 is 29 February 2024.
    const TFDateTime midnight{0, 124, 1, 29, 0, 0, 0, 0};
    const TFDateTime afternoon{0, 124, 1, 29, 13, 5, 0, 0};
    TFDateTime dateOnly = midnight;
    // A null hour marks the time part as missing, and a null year does the same for the date part.
    dateOnly.hour = TF_TIME_NULL_HOUR;
    TFDateTime time = afternoon;
    time.year = TF_DATE_NULL_YEAR;
    EXPECT_EQ(tfFnStringOfNumber(1.5), TFTextResult(u"1.5"));
    EXPECT_EQ(tfFnStringOfNumber(N), std::nullopt);
    EXPECT_EQ(tfFnStringOfNumber(1234.5, t(u"#,##0.00")), TFTextResult(u"1,234.50"));
    // A missing format makes the result null even though the number is there, and so does a format
    // that does not compile.
    EXPECT_EQ(tfFnStringOfNumber(1, std::nullopt), std::nullopt);
    EXPECT_EQ(tfFnStringOfNumber(1, t(u"[nosuchkeyword]")), std::nullopt);
    // A long pattern compiles; one whose compiled form would pass the engine's limit
    // is refused like a text that does not compile.
    const std::u16string wide = std::u16string(2000, u'#') + u"0";
    const std::u16string huge = u"'" + std::u16string(100000, u'a') + u"'0";
    EXPECT_EQ(tfFnStringOfNumber(5, t(wide.c_str())), TFTextResult(u"5"));
    EXPECT_EQ(tfFnStringOfNumber(5, t(huge.c_str())), std::nullopt);
    // A time of midnight is left out of the text, so the result matches that of a value with no
    // time at all. Comparing two calls holds whatever the regional date pattern is.
    EXPECT_EQ(tfFnStringOfDate(midnight), tfFnStringOfDate(midnight, t(u"[GENERAL]")));
    EXPECT_EQ(tfFnStringOfDate(midnight), tfFnStringOfDate(dateOnly));
    EXPECT_EQ(tfFnStringOfDate(afternoon), tfFnStringOfDate(afternoon, t(u"[shortdate] [time]")));
    EXPECT_EQ(tfFnStringOfDate(tfNullDateTime()), std::nullopt);
    EXPECT_EQ(tfFnStringOfDate(midnight, t(u"yyyy-mm-dd")), TFTextResult(u"2024-02-29"));
    EXPECT_EQ(tfFnStringOfTime(time, t(u"hh:mm")), TFTextResult(u"13:05"));
    // The value has a date but no time part, so there is nothing to show.
    EXPECT_EQ(tfFnStringOfTime(dateOnly), std::nullopt);
    EXPECT_EQ(tfFnStringOfText(t(u"abc")), TFTextResult(u"abc"));
    EXPECT_EQ(tfFnStringOfText(std::nullopt), std::nullopt);
}

// Text + number renders the number with "[GENERAL]"; text + null is null.
TEST(BuiltinConvert, TextPlusNumber) {
    TFTextResult one = tfFnStringOfNumber(1);
    EXPECT_EQ(tfTextConcat(t(u"row "), one), TFTextResult(u"row 1"));
    TFTextResult tiny = tfFnStringOfNumber(0.25);
    EXPECT_EQ(tfTextConcat(t(u"x"), tiny), TFTextResult(u"x0.25"));
    TFTextResult none = tfFnStringOfNumber(N);
    EXPECT_EQ(tfTextConcat(t(u"x"), none), std::nullopt);
}

}  // namespace
