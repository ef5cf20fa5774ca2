// Number texts: the plain and regional forms, their C form, and the unsigned reader.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/decimal.h"
#include "host/shr/number_text.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

// Number texts are checked in two readings, a plain one with point and comma and a regional one
// whose separators come from the caller or the settings. RegionalSeparators puts separators into
// the profile for one scope, and normalized() runs either rewriting function and folds a failure
// into the word refused, so tables can hold both outcomes in one column. The yes-or-no functions
// are asked about the same texts and must agree with the rewriting ones.
struct RegionalSeparators {
    RegionalSeparators(const char16_t* decimal, const char16_t* thousands) {
        zvshrSetProfileString(u"intl", u"sDecimal", decimal);
        zvshrSetProfileString(u"intl", u"sThousand", thousands);
    }
    // This clears the profile strings instead of putting back earlier ones, so two of these
    // objects should not be nested: the inner one would take the outer one's settings along.
    ~RegionalSeparators() { zvshrClearProfileStrings(); }
};

std::string normalized(int (*rewrite)(char16_t*, size_t, const char16_t*), const char16_t* text) {
    char16_t buf[64];
    int status = rewrite(buf, 64, text);
    if (status != ZV_NUMBER_TEXT_OK) {
        // A refused text must leave an empty string, not a half-written number.
        EXPECT_EQ(buf[0], 0);
        return "refused";
    }
    return zvshrUtf16ToUtf8(buf);
}

TEST(NumberText, PlainFormTable) {
    // The separators are set explicitly, as the last check in the loop depends on the regional
    // form being the same as the plain one.
    RegionalSeparators defaults(u".", u",");
    struct Case {
        const char16_t* text;
        const char* c;  // the C form, or "refused"
    };
    // Grouping is strict: one to three digits come first and exactly three after each comma. So
    // 12,345 passes, while 1,5 and 1234,567 do not, and 1.2,345 fails because no group may follow
    // the point. The C form drops a leading plus, also in the exponent, and writes a small e, but
    // keeps exponent zeros as in 2e-07.
    const Case cases[] = {
        {u"0", "0"},
        {u"  -12.5  ", "-12.5"},
        {u"+7", "7"},
        {u".5", "0.5"},
        {u"5.", "5"},
        {u"1,234,567.25", "1234567.25"},
        {u"12,345", "12345"},
        {u"1.5E+3", "1.5e3"},
        {u"2e-07", "2e-07"},
        {u"1,5", "refused"},
        {u"1234,567", "refused"},
        {u"1,2345", "refused"},
        {u",123", "refused"},
        {u"123,", "refused"},
        {u"1,,234", "refused"},
        {u"1.2,345", "refused"},
        {u"", "refused"},
        {u"   ", "refused"},
        {u"-", "refused"},
        {u".", "refused"},
        {u"e5", "refused"},
        {u"1e", "refused"},
        {u"1e+", "refused"},
        {u"12abc", "refused"},
        {u"1 2", "refused"},
        {u"--1", "refused"},
        {u"0x1F", "refused"},
    };
    for (const Case& c : cases) {
        std::string name = zvshrUtf16ToUtf8(c.text);
        EXPECT_EQ(normalized(zvshrNumberTextNormalize, c.text), c.c) << name;
        EXPECT_EQ(zvshrIsNumberText(c.text), std::string(c.c) != "refused") << name;
        // With the default regional settings both forms are one.
        EXPECT_EQ(normalized(zvshrNumberTextToC, c.text), c.c) << name;
    }
    EXPECT_FALSE(zvshrIsNumberText(nullptr));
}

TEST(NumberText, RegionalFormWithTheCallersSeparators) {
    struct Case {
        const char16_t* text;
        char16_t decimal;
        char16_t thousands;
        const char* c;
    };
    // With a comma in both roles it is read as the decimal sign, so 1,234 gives 1.234 and a second
    // comma is refused.
    const Case cases[] = {
        {u"1.234,5", u',', u'.', "1234.5"},
        {u"-1.234.567", u',', u'.', "-1234567"},
        {u"0,25", u',', u'.', "0.25"},
        {u"1,234.5", u',', u'.', "refused"},
        {u"1 234,5", u',', u' ', "1234.5"},
        {u"1\u00A0234,5", u',', u'\u00A0', "1234.5"},
        {u"1'234.5", u'.', u'\'', "1234.5"},
        // A thousands separator equal to the decimal one allows no grouping.
        {u"1,234", u',', u',', "1.234"},
        {u"1,234,5", u',', u',', "refused"},
    };
    for (const Case& c : cases) {
        std::string name = zvshrUtf16ToUtf8(c.text);
        char16_t buf[64];
        int status = zvshrNormalizeRegionalNumber(buf, 64, c.text, c.decimal, c.thousands);
        EXPECT_EQ(status == ZV_NUMBER_TEXT_OK ? zvshrUtf16ToUtf8(buf) : "refused", c.c) << name;
        EXPECT_EQ(zvshrIsRegionalNumberText(c.text, c.decimal, c.thousands), std::string(c.c) != "refused") << name;
    }
}

TEST(NumberText, UserTextReadWithRegionalSeparatorsGivesTheDecimal) {
    char16_t buf[64];
    ASSERT_EQ(zvshrNormalizeRegionalNumber(buf, 64, u"1.234,5", u',', u'.'), ZV_NUMBER_TEXT_OK);
    TFDecimal d, expected;
    ASSERT_EQ(zvshrDecimalFromText(&d, buf), ZV_DECIMAL_OK);
    zvshrDecimalFromText(&expected, u"1234.5");
    // Compared as values, so the test does not depend on how the decimal stores its digits.
    EXPECT_EQ(zvshrDecimalCompare(&d, &expected), 0);
}

TEST(NumberText, RegionalSettingsDecideWhereTheCallerPassesNoSeparators) {
    RegionalSeparators german(u",", u".");
    // Passing 0 for both separators means the ones from the settings, here comma and point.
    EXPECT_TRUE(zvshrIsRegionalNumberText(u"1.234,5", 0, 0));
    EXPECT_FALSE(zvshrIsRegionalNumberText(u"1,234.5", 0, 0));
    EXPECT_EQ(normalized(zvshrNumberTextToC, u"1.234,5"), "1234.5");
    // Text a user typed reads regionally first; program text reads plainly first.
    EXPECT_EQ(normalized(zvshrNumberTextToC, u"1,234"), "1.234");
    EXPECT_EQ(normalized(zvshrNumberTextNormalize, u"1,234"), "1234");
    // The fallback at work: 2,5 is no plain number, as a comma needs three digits after it, so the
    // regional reading gives 2.5. The next line goes the other way, where 2.5 fails regionally and
    // is then read plainly.
    EXPECT_EQ(normalized(zvshrNumberTextNormalize, u"2,5"), "2.5");
    EXPECT_EQ(normalized(zvshrNumberTextToC, u"2.5"), "2.5");
    EXPECT_TRUE(zvshrIsNumberText(u"1.234,5"));
    EXPECT_TRUE(zvshrIsNumberText(u"1,234.5"));
    EXPECT_FALSE(zvshrIsPlainNumberText(u"1.234,5"));
    EXPECT_TRUE(zvshrIsPlainNumberText(u"1,234.5"));
    char16_t buf[64];
    EXPECT_EQ(zvshrNormalizeRegionalNumber(buf, 64, u"1.234,5", 0, 0), ZV_NUMBER_TEXT_OK);
    EXPECT_EQ(std::u16string(buf), u"1234.5");
}

TEST(NumberText, SmallBufferStaysEmpty) {
    char16_t buf[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    // The size counts the terminator. The result -1234 has five characters and needs six places,
    // so 5 is refused and 6 is enough, although the input itself is longer.
    EXPECT_EQ(zvshrNumberTextNormalize(buf, 5, u"-1,234"), ZV_NUMBER_TEXT_BUFFER_TOO_SMALL);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[5], u'#');
    EXPECT_EQ(zvshrNumberTextNormalize(buf, 6, u"-1,234"), ZV_NUMBER_TEXT_OK);
    EXPECT_EQ(std::u16string(buf), u"-1234");
    EXPECT_EQ(zvshrNumberTextNormalize(buf, 0, u"1"), ZV_NUMBER_TEXT_BUFFER_TOO_SMALL);
}

TEST(NumberText, TextToULongRefusesOverflow) {
    struct Case {
        const char16_t* text;
        int status;
        uint32_t value;
    };
    // The largest value that fits 32 bits is 4294967295, and one more is an overflow. The 23-digit
    // row exceeds even 64 bits, so a wider sum checked only at the end would not catch it
    // reliably. A minus sign counts as no number, not as an overflow.
    const Case cases[] = {
        {u"0", ZV_NUMBER_TEXT_OK, 0},
        {u" +4294967295 ", ZV_NUMBER_TEXT_OK, 4294967295u},
        {u"4294967296", ZV_NUMBER_TEXT_OVERFLOW, 77},
        {u"99999999999999999999999", ZV_NUMBER_TEXT_OVERFLOW, 77},
        {u"-1", ZV_NUMBER_TEXT_NOT_NUMBER, 77},
        {u"12x", ZV_NUMBER_TEXT_NOT_NUMBER, 77},
        {u"1.0", ZV_NUMBER_TEXT_NOT_NUMBER, 77},
        {u"", ZV_NUMBER_TEXT_NOT_NUMBER, 77},
        {nullptr, ZV_NUMBER_TEXT_NOT_NUMBER, 77},
    };
    for (const Case& c : cases) {
        // Preset to 77, the value expected in every failing row: a failure must leave the caller's
        // variable alone.
        uint32_t v = 77;
        EXPECT_EQ(zvshrTextToULong(c.text, &v), c.status) << (c.text ? zvshrUtf16ToUtf8(c.text) : "null");
        EXPECT_EQ(v, c.value);
    }
}

}  // namespace
