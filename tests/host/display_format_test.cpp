// Display formats: compile per kind and apply, as tables of format, value and text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/shr/display_format.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

// The tables use the host's default regional settings, whatever the machine's
// settings file says.
const ZVRegionalSettings kDefaults;

// Compiles a pattern into a block that the format calls can use, and fails the calling test if the
// pattern is refused. `number`, `dateTime` and `text` go through here, so their tables see compile
// errors as well as wrong text. By default the fixed `kDefaults` are used. Passing nullptr for
// `regional` makes the block follow the profile strings instead, which is what the
// `RegionalFormat` tests need.
std::vector<char16_t> compile(const std::u16string& pattern, int kind, int mode = ZV_FORMAT_MODE_DISPLAY,
                              const ZVRegionalSettings* regional = &kDefaults) {
    // Eight units are too few for many patterns on purpose, so that ordinary table rows also
    // exercise the retry: the sizes offered run 8, 38, 68 and so on.
    std::vector<char16_t> block(8);
    int answer;
    // Only the answer "too small" repeats the loop. A refusal ends it at once, since more room
    // would not change that answer and the loop would never finish.
    while ((answer = zvshrFormatCompile(block.data(), pattern.c_str(), uint32_t(block.size()), kind, mode,
                                        regional, 0)) == ZV_FORMAT_TOO_SMALL) {
        block.resize(block.size() + 30);
    }
    // This has to be EXPECT and not ASSERT, because gtest's ASSERT macros return without a value
    // and so cannot stand in a function that returns one.
    EXPECT_EQ(answer, ZV_FORMAT_OK) << zvshrUtf16ToUtf8(pattern);
    return block;
}

// Compiles and applies in one step, and checks the status too, so a row cannot pass on text left
// by a failed call.
std::string number(const std::u16string& pattern, double value, int nullFlag = 0) {
    std::vector<char16_t> block = compile(pattern, ZV_FORMAT_KIND_NUMBER);
    char16_t out[256];
    int status = -1;
    // The capacity counts characters without the terminator, hence 255 for a buffer of 256. The
    // other helpers here follow the same rule.
    zvshrFormatNumber(out, 255, block.data(), value, nullFlag, &status);
    EXPECT_EQ(status, ZV_FORMAT_OK);
    return zvshrUtf16ToUtf8(out);
}

// Builds a decimal worth mantissa / 10^scale. The mantissa goes in lowest byte first: 12300 is
// 0x300C, so bytes[0] is 0x0C and bytes[1] is 0x30, and with scale 4 the value is 1.2300. Bytes 8
// to 13 stay zero, which limits these test values to 64 bits of mantissa.
TFDecimal decimal(uint64_t mantissa, int scale, bool negative) {
    TFDecimal d{};
    for (int i = 0; i < 8; ++i) d.bytes[i] = uint8_t(mantissa >> (8 * i));
    // Bit 0 of this byte is the sign. Bit 1 of the same byte marks a null, which the decimal test
    // sets by hand.
    d.bytes[14] = negative ? 0x01 : 0x00;
    d.bytes[15] = uint8_t(scale);
    return d;
}

// Takes calendar numbers and stores them as the structure counts them: years from 1900 and months
// from zero. January 2024 becomes year 124, month 0. Nothing is range-checked, and the casts would
// cut a value that does not fit.
TFDateTime at(int year, int month, int day, int hour, int minute, int second, uint32_t micro = 0) {
    TFDateTime d{};
    d.year = int16_t(year - 1900);
    d.month = uint8_t(month - 1);
    d.day = uint8_t(day);
    d.hour = uint8_t(hour);
    d.minute = uint8_t(minute);
    d.second = uint8_t(second);
    d.microseconds = micro;
    return d;
}

// The status pointer is null here, so a caller learns of a failed format only through the text.
std::string dateTime(const std::u16string& pattern, const TFDateTime& value, int kind = ZV_FORMAT_KIND_DATETIME,
                     int nullFlag = 0) {
    std::vector<char16_t> block = compile(pattern, kind);
    char16_t out[256];
    zvshrFormatDateTime(out, 255, block.data(), &value, nullFlag, nullptr);
    return zvshrUtf16ToUtf8(out);
}

// A null `value` also sends the null indicator, while an empty string is sent as a present value.
// The two cases can give different text, as "@;'(none)'" shows for null.
std::string text(const std::u16string& pattern, const char16_t* value, int mode = ZV_FORMAT_MODE_DISPLAY) {
    std::vector<char16_t> block = compile(pattern, ZV_FORMAT_KIND_TEXT, mode);
    char16_t out[256];
    zvshrFormatString(out, 255, block.data(), value, value ? 0 : ZV_FORMAT_NULL, nullptr);
    return zvshrUtf16ToUtf8(out);
}

struct NumberCase {
    const char16_t* pattern;
    double value;
    int nullFlag;
    const char* expected;
};

TEST(DisplayFormat, NumberFormatsLayOutDigitsSignsAndSections) {
    // Several values are chosen for their binary form. The double nearest 2.675 lies slightly
    // below it, yet "2.68" is expected, so rounding must start from the short decimal digits and
    // not from the exact binary value. Likewise 0.1 + 0.2 must give "0.3". The [GENERAL] rows
    // around 1e15 and 1e-14 pin where plain digits give way to an exponent.
    const NumberCase cases[] = {
        {u"[GENERAL]", 1.5, 0, "1.5"},
        {u"[GENERAL]", 0.1 + 0.2, 0, "0.3"},
        {u"[GENERAL]", 1e20, 0, "1e+20"},
        {u"[general]", 1.0 / 3.0, 0, "0.333333333333333"},
        {u"[GENERAL]", -2.5, 0, "-2.5"},
        {u"[GENERAL]", 0, 0, "0"},
        {u"[GENERAL]", 123456789012345.0, 0, "123456789012345"},
        {u"[GENERAL]", 1e15, 0, "1e+15"},
        {u"[GENERAL]", 0.0001, 0, "0.0001"},
        {u"[GENERAL]", 0.00001234, 0, "0.00001234"},
        {u"[GENERAL]", 0.00001, 0, "0.00001"},
        {u"[GENERAL]", 1e-20, 0, "1e-20"},
        {u"[GENERAL]", -1.5e-12, 0, "-0.0000000000015"},
        {u"[GENERAL]", 1.25e-14, 0, "1.25e-14"},
        {u"[GENERAL]", 0.123456789012345, 0, "0.123456789012345"},
        {u"[GENERAL]", 5, ZV_FORMAT_NULL, ""},
        {u"", 42, 0, "42"},
        {u"#,##0", 1234567, 0, "1,234,567"},
        {u"#,##0", 999.5, 0, "1,000"},
        {u"#,##0", -1234.4, 0, "-1,234"},
        {u"#,##0", 0, 0, "0"},
        {u"#,##0.00;(#,##0.00);'zero';'none'", -3.456, 0, "(3.46)"},
        {u"#,##0.00;(#,##0.00);'zero';'none'", 0, 0, "zero"},
        {u"#,##0.00;(#,##0.00);'zero';'none'", 0, ZV_FORMAT_NULL, "none"},
        {u"#,##0.00;(#,##0.00);'zero';'none'", 5, 5, "none"},          // indicator 5: null
        {u"#,##0.00;(#,##0.00);'zero';'none'", 1234.5, 4, "1,234.50"},  // indicator 4: present
        {u"0.00", 7, ZV_FORMAT_NULL, ""},
        {u"0.00%", 0.125, 0, "12.50%"},
        {u"0%", 0.07, 0, "7%"},
        {u"0.00", 2.675, 0, "2.68"},
        {u"0.00", -0.001, 0, "0.00"},
        {u"0.00", 0.005, 0, "0.01"},
        {u"#.##", 5, 0, "5"},
        {u"#.##", 0.5, 0, ".5"},
        {u"0.00E+00", 12345, 0, "1.23E+04"},
        {u"0.00E+00", 0.000123, 0, "1.23E-04"},
        {u"0.00E+00", 9.999, 0, "1.00E+01"},
        {u"0.0##############e+##0", 3e12, 0, "3.0e+12"},
        {u"000-00-0000", 123456789, 0, "123-45-6789"},
        {u"00000", 42, 0, "00042"},
        {u"$#,##0.00", -1234.5, 0, "-$1,234.50"},
        {u"\"Total: \"0", 5, 0, "Total: 5"},
        {u"0 \\k\\g", 5, 0, "5 kg"},
        {u"0;;", -5, 0, ""},
        {u"[currency]", 1234.5, 0, "$1,234.50"},
        {u"[CURRENCY(0)]", 1234.5, 0, "$1,235"},
        {u"#,##0.00", 1e21, 0, "1,000,000,000,000,000,000,000.00"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(number(c.pattern, c.value, c.nullFlag), c.expected) << zvshrUtf16ToUtf8(c.pattern) << " of " << c.value;
    }
}

// Decimals must not pass through a double on their way to text: 1234567890123456789 with scale 2
// has 19 digits, more than a double can hold. Halves round away from zero, so -1234.565 under two
// places gives "-1,234.57".
TEST(DisplayFormat, DecimalsAndRealsKeepTheirOwnDigits) {
    char16_t out[64];
    struct Case {
        const char16_t* pattern;
        TFDecimal value;
        const char* expected;
    };
    const Case cases[] = {
        {u"[GENERAL]", decimal(12300, 4, false), "1.23"},
        {u"[GENERAL]", decimal(3, 0, true), "-3"},
        {u"[GENERAL]", decimal(1234567890123456789ull, 2, false), "12345678901234567.89"},
        {u"#,##0.00", decimal(1234565, 3, true), "-1,234.57"},
        {u"0.00;'neg';'zero'", decimal(0, 2, false), "zero"},
    };
    for (const Case& c : cases) {
        std::vector<char16_t> block = compile(c.pattern, ZV_FORMAT_KIND_DECIMAL);
        zvshrFormatDecimal(out, 63, block.data(), &c.value, 0, nullptr);
        EXPECT_EQ(zvshrUtf16ToUtf8(out), c.expected) << zvshrUtf16ToUtf8(c.pattern);
    }
    TFDecimal null = decimal(5, 0, false);
    // The null bit is set next to an ordinary value of 5, and the call below passes indicator 0.
    // The fourth section can therefore be chosen only because of this bit.
    null.bytes[14] |= 0x02;
    std::vector<char16_t> block = compile(u"0;0;0;'none'", ZV_FORMAT_KIND_DECIMAL);
    zvshrFormatDecimal(out, 63, block.data(), &null, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "none") << "the decimal's own null bit counts";

    // Widened to a double, 0.1f is about 0.100000001490116, which is what fifteen digits would
    // print. The expected "0.1" shows that a real is written with fewer digits than a double.
    block = compile(u"[GENERAL]", ZV_FORMAT_KIND_REAL);
    zvshrFormatValue32(out, 63, block.data(), 0.1f, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "0.1");
}

// The same letters mean month or minute by their neighbours: "mm/dd" gives 01, while "h:mm" and
// "mm:ss" give 07. An AM/PM or a/p mark turns the hours to twelve, so 14 prints as 2 and midnight
// as 12. For one and the same value under [GENERAL], kind 4 shows just the date and kind 5 just
// the time.
TEST(DisplayFormat, DateAndTimeFormats) {
    const TFDateTime afternoon = at(2024, 1, 5, 14, 7, 0, 123456);
    const TFDateTime midnight = at(2024, 1, 5, 0, 0, 0);
    TFDateTime dateOnly = midnight;
    // A missing half is marked by a special value in a single field, the hour for the time and the
    // year for the date. The other fields keep their numbers, so the formatter has to look at the
    // mark and not at zeros.
    dateOnly.hour = TF_TIME_NULL_HOUR;
    TFDateTime timeOnly = afternoon;
    timeOnly.year = TF_DATE_NULL_YEAR;
    struct Case {
        const char16_t* pattern;
        TFDateTime value;
        int kind;
        const char* expected;
    };
    const Case cases[] = {
        {u"mm/dd/yyyy", afternoon, 3, "01/05/2024"},
        {u"dddd, mmmm d, yyyy h:mm AM/PM", afternoon, 3, "Friday, January 5, 2024 2:07 PM"},
        {u"yyyy-mm-dd hh:mm:ss", afternoon, 3, "2024-01-05 14:07:00"},
        {u"ddd mmm yy", afternoon, 3, "Fri Jan 24"},
        {u"h:mm a/p", midnight, 3, "12:00 a"},
        {u"hh:mm:ss.fff", afternoon, 3, "14:07:00.123"},
        {u"mm:ss", afternoon, 5, "07:00"},
        {u"MM/DD/YYYY", afternoon, 3, "01/05/2024"},
        {u"[GENERAL]", afternoon, 3, "1/5/2024 14:07:00"},
        {u"[GENERAL]", midnight, 3, "1/5/2024"},
        {u"[GENERAL]", dateOnly, 3, "1/5/2024"},
        {u"[GENERAL]", timeOnly, 3, "14:07:00"},
        {u"[GENERAL]", afternoon, 4, "1/5/2024"},
        {u"[GENERAL]", afternoon, 5, "14:07:00"},
        {u"[SHORTDATE] [TIME]", afternoon, 3, "1/5/2024 14:07:00"},
        {u"[longdate]", afternoon, 4, "Friday, January 5, 2024"},
        {u"'on' d mmm", afternoon, 4, "on 5 Jan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateTime(c.pattern, c.value, c.kind), c.expected) << zvshrUtf16ToUtf8(c.pattern);
    }
    // Dates have their null text in the second section, not the fourth as numbers do. Without that
    // section a null gives empty text.
    EXPECT_EQ(dateTime(u"mm/dd/yyyy;'no date'", afternoon, 3, ZV_FORMAT_NULL), "no date");
    EXPECT_EQ(dateTime(u"mm/dd/yyyy", afternoon, 3, ZV_FORMAT_NULL), "");
}

// Mode 0 fills placeholders, mode 1 applies an edit mask. A mask skips input that does not fit the
// next place, so "555-123-4567" and the bare digits give the same result, and "!" is dropped from
// "a1!b2". Output stops when the input runs out: "555" gives "(555" without the closing bracket,
// and empty input does not even print the opening one.
TEST(DisplayFormat, TextPlaceholdersAndEditMasks) {
    struct Case {
        const char16_t* pattern;
        const char16_t* value;
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        {u"@@@-@@", u"12345", 0, "123-45"},
        {u"'Name: '@", u"Bob", 0, "Name: Bob"},
        {u"@@@@", u"ab", 0, "ab"},
        {u"@;'(none)'", nullptr, 0, "(none)"},
        {u"@", nullptr, 0, ""},
        {u"(###) ###-####", u"5551234567", 1, "(555) 123-4567"},
        {u"(###) ###-####", u"555-123-4567", 1, "(555) 123-4567"},
        {u"(###) ###-####", u"555", 1, "(555"},
        {u"(###) ###-####", u"", 1, ""},
        {u"!xxx", u"abcd", 1, "Abcd"},
        {u"^^^", u"ABC", 1, "abc"},
        {u"aa-aa", u"a1!b2", 1, "a1-b2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.pattern, c.value, c.mode), c.expected) << zvshrUtf16ToUtf8(c.pattern);
    }
}

// The colour comes back as the return value, in COLORREF order with red in the lowest byte: red is
// 0x0000FF, blue 0xFF0000, and 65280 is 0x00FF00, green. A section without a colour answers 0. The
// minus of "-5" is the one written in the second section.
TEST(DisplayFormat, ColoursAreAnsweredNotPrinted) {
    std::vector<char16_t> block = compile(u"[RED]0;[blue]-0;0", ZV_FORMAT_KIND_NUMBER);
    char16_t out[32];
    EXPECT_EQ(zvshrFormatNumber(out, 31, block.data(), 5, 0, nullptr), 0x0000FFu);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "5");
    EXPECT_EQ(zvshrFormatNumber(out, 31, block.data(), -5, 0, nullptr), 0xFF0000u);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "-5");
    EXPECT_EQ(zvshrFormatNumber(out, 31, block.data(), 0, 0, nullptr), 0u);
    block = compile(u"[COLOR65280]0", ZV_FORMAT_KIND_NUMBER);
    EXPECT_EQ(zvshrFormatNumber(out, 31, block.data(), 1, 0, nullptr), 65280u);
}

TEST(DisplayFormat, RefusedTextsAndTheGrowingCompileBuffer) {
    char16_t block[512];
    // In order: an unclosed quote, a backslash with nothing after it, an unknown keyword, a fifth
    // section, a colour without its number, and a currency argument that is not a number. The
    // block has 512 units, so lack of room cannot be the cause.
    for (const char16_t* bad : {u"'open", u"0.00\\", u"[NOPE]0", u"0;0;0;0;0", u"[COLOR]0", u"[currency(x)]"}) {
        EXPECT_EQ(zvshrFormatCompile(block, bad, 512, ZV_FORMAT_KIND_NUMBER, 0, nullptr, 0), ZV_FORMAT_REFUSED)
            << zvshrUtf16ToUtf8(bad);
    }
    EXPECT_EQ(zvshrFormatCompile(block, nullptr, 512, ZV_FORMAT_KIND_NUMBER, 0, nullptr, 0), ZV_FORMAT_REFUSED);
    EXPECT_EQ(zvshrFormatCompile(block, u"0", 512, 7, 0, nullptr, 0), ZV_FORMAT_REFUSED);
    EXPECT_EQ(zvshrFormatCompileNumber(block, u"#,##0.00", 4), ZV_FORMAT_TOO_SMALL);

    // A compiled block can be copied and used from the copy; a non-block is refused.
    ASSERT_EQ(zvshrFormatCompileNumber(block, u"#,##0.00", 512), ZV_FORMAT_OK);
    std::vector<char16_t> copy(block, block + 512);
    // Wiping the source before the copy is used proves that a block holds no pointers into itself.
    // Callers may therefore move it freely, as the vector returned by `compile` requires.
    std::memset(block, 0, sizeof block);
    char16_t out[32];
    int status = -1;
    zvshrFormatNumber(out, 31, copy.data(), 1234.5, 0, &status);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1,234.50");
    // Pattern text is passed where a compiled block belongs. `out` still holds "1,234.50" from the
    // call before, so the empty string checked below shows that a refusal clears the buffer.
    zvshrFormatNumber(out, 31, u"#,##0.00", 1234.5, 0, &status);
    EXPECT_EQ(status, ZV_FORMAT_REFUSED);
    EXPECT_EQ(out[0], 0);
}

TEST(DisplayFormat, SmallCapacityCutsAndNeverWritesPastTheBuffer) {
    std::vector<char16_t> block = compile(u"#,##0", ZV_FORMAT_KIND_NUMBER);
    char16_t out[8];
    // The full text "1,234,567" needs nine units, so all three capacities cut it. With capacity 5
    // the text fills out[0] to out[4], the terminator is out[5], and out[6] must still be '#'.
    // Capacity 0 leaves just the terminator.
    for (uint32_t capacity : {0u, 1u, 5u}) {
        std::fill(std::begin(out), std::end(out), u'#');
        int status = -1;
        zvshrFormatNumber(out, capacity, block.data(), 1234567, 0, &status);
        EXPECT_EQ(status, ZV_FORMAT_TOO_SMALL);
        EXPECT_EQ(wcslen(out), capacity);
        EXPECT_EQ(out[capacity + 1], u'#') << "nothing written past capacity + 1 units";
    }
    int status = -1;
    zvshrFormatNumber(out, 7, block.data(), 1234, 0, &status);
    EXPECT_EQ(status, ZV_FORMAT_OK);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1,234");

    std::vector<char16_t> mask = compile(u"(###) ###-####", ZV_FORMAT_KIND_TEXT, ZV_FORMAT_MODE_EDIT);
    char16_t small[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    // Masks obey the same limit: four characters, a terminator in small[4], and small[5]
    // untouched.
    zvshrFormatString(small, 4, mask.data(), u"5551234567", 0, &status);
    EXPECT_EQ(status, ZV_FORMAT_TOO_SMALL);
    EXPECT_EQ(zvshrUtf16ToUtf8(small), "(555");
    EXPECT_EQ(small[5], u'#');
}

// This text keeps as many digits as reading back needs, unlike [GENERAL], which shows 0.3 for the
// same sum. The list includes the smallest positive double and the largest finite one, where
// digits are most easily lost.
TEST(DisplayFormat, RoundTripTextReadsBackExactly) {
    char16_t out[40];
    for (double value : {0.1 + 0.2, 1e20, -1.5, 1.0 / 3.0, 5e-324, 1.7976931348623157e308}) {
        ASSERT_GT(zvshrDoubleToRoundTripText(value, out, 39), 0);
        EXPECT_EQ(std::strtod(zvshrUtf16ToUtf8(out).c_str(), nullptr), value);
    }
    zvshrDoubleToRoundTripText(0.1 + 0.2, out, 39);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "0.30000000000000004");
    // Too little room gives -1 and an empty string here, not a cut text as in `zvshrFormatNumber`,
    // since a shortened number would read back as another value.
    EXPECT_EQ(zvshrDoubleToRoundTripText(0.1 + 0.2, out, 5), -1);
    EXPECT_EQ(out[0], 0);
}

}  // namespace

namespace {

// Formats that follow the regional settings read them again at every use.
class RegionalFormat : public ::testing::Test {
protected:
    // Profile strings outlive a test, so they are cleared here. Otherwise the separators set by
    // one test would show up in the next.
    void TearDown() override { zvshrClearProfileStrings(); }
};

TEST_F(RegionalFormat, KeywordsFollowAChangeAtTheNextUse) {
    // These blocks follow the profile strings, so the starting values are set explicitly. The
    // first expected text would otherwise depend on the machine.
    for (auto [key, value] : {std::pair{u"sCurrency", u"$"}, {u"iCurrency", u"0"}, {u"iCurrDigits", u"2"},
                              {u"sDecimal", u"."}, {u"sThousand", u","}}) {
        zvshrSetProfileString(u"intl", key, value);
    }
    // Both blocks are compiled once, before the settings change, and are not compiled again. The
    // new symbol, digit count and date order can reach the output only by being read at format
    // time.
    std::vector<char16_t> currency = compile(u"[currency]", ZV_FORMAT_KIND_NUMBER, 0, nullptr);
    std::vector<char16_t> shortDate = compile(u"[shortdate]", ZV_FORMAT_KIND_DATE, 0, nullptr);
    char16_t out[64];
    zvshrFormatNumber(out, 63, currency.data(), 1234.5, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "$1,234.50");

    zvshrSetProfileString(u"intl", u"sCurrency", u"\u20AC");
    // Form 3 puts the symbol after the number with a space between; form 0 above put it directly
    // in front. With one currency digit, 1234.5 becomes "1,234.5 €".
    zvshrSetProfileString(u"intl", u"iCurrency", u"3");
    zvshrSetProfileString(u"intl", u"iCurrDigits", u"1");
    zvshrSetProfileString(u"intl", u"sShortDate", u"dd.mm.yyyy");
    zvshrFormatNumber(out, 63, currency.data(), 1234.5, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1,234.5 \u20AC");
    const TFDateTime day = at(2024, 1, 5, 0, 0, 0);
    zvshrFormatDateTime(out, 63, shortDate.data(), &day, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "05.01.2024");
}

// In a pattern "," and "." are always the group and decimal marks. Whether they print as
// themselves or as the regional characters depends on the compile call, or on the last argument of
// `zvshrExportFormatDouble`, which can turn a plain block regional for one use.
TEST_F(RegionalFormat, SeparatorsAreRegionalOnlyWhereTheCallerAsks) {
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sThousand", u".");
    char16_t plain[64], intl[64], out[64];
    ASSERT_EQ(zvshrFormatCompileNumber(plain, u"#,##0.00", 64), ZV_FORMAT_OK);
    ASSERT_EQ(zvshrFormatCompileNumberIntl(intl, u"#,##0.00", 64, nullptr), ZV_FORMAT_OK);
    zvshrFormatNumber(out, 63, plain, 1234.5, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1,234.50");
    zvshrFormatNumber(out, 63, intl, 1234.5, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1.234,50");
    zvshrExportFormatDouble(out, 63, plain, 1234.5, 0, 1);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1.234,50");
    zvshrExportFormatDouble(out, 63, plain, 1234.5, 0, 0);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1,234.50");

    // Settings passed at compile time win over the profile strings: the profile still says "," for
    // the decimal mark, yet the output uses the apostrophe given here.
    ZVRegionalSettings context;
    context.decimal = u"'";
    context.thousand = u"";
    char16_t withContext[64];
    ASSERT_EQ(zvshrCompileNumberFormat(withContext, u"#,##0.00", 64, &context), ZV_FORMAT_OK);
    zvshrFormatNumber(out, 63, withContext, 1234.5, 0, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "1234'50") << "an empty thousands separator means no grouping";
}

}  // namespace
