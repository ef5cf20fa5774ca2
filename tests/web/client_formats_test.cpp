// Engine against client over one table of (value, display format) cases: the
// engine's number, date, time and text formats, each written by the host's
// formatters and by TF_FormatNumber, TF_FormatDate and TF_FormatString in Chromium
// with the same regional values, give the same texts; once with the host's default
// regional settings, once with a decimal comma, a full stop grouping, other date
// patterns and a currency after the number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/display_format.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/client_runtime.h"

namespace {

// The order is part of the contract with the page: the number is written into each case, and the
// driver takes 0 as number, 1 as date and 2 as text.
enum Family { NUMBER, DATE, TEXT };

// Room for a value of any family; the case's family says which member is read. isNull overrides
// the others. The helpers below fill the members by position, so reordering them here means
// changing the helpers too.
struct Value {
    bool isNull = false;
    double number = 0;
    TFDateTime date = tfNullDateTime();
    std::u16string text;
};

Value num(double v) { return {false, v, tfNullDateTime(), {}}; }
Value nullValue() { return {true, 0, tfNullDateTime(), {}}; }
Value txt(const std::u16string& v) { return {false, 0, tfNullDateTime(), v}; }
// A date-time; a negative year leaves the date part null, a negative hour the time part.
Value when(int year, int month, int day, int hour = -1, int minute = 0, int second = 0, uint32_t micro = 0) {
    Value v;
    if (year >= 0) {
        // Stored as years since 1900 and months from 0: when(2024, 1, 5) holds 124 and 0, and the
        // year 1 becomes -1899, which is why the year is signed.
        v.date.year = int16_t(year - 1900);
        v.date.month = uint8_t(month - 1);
        v.date.day = uint8_t(day);
    }
    // Leaving the hour out is not the same as passing 0: when(2024, 1, 5) has no time, while
    // when(2024, 1, 5, 0, 0) is midnight. The table tries [GENERAL] with both.
    if (hour >= 0) {
        v.date.hour = uint8_t(hour);
        v.date.minute = uint8_t(minute);
        v.date.second = uint8_t(second);
        v.date.microseconds = micro;
    }
    return v;
}

struct Case {
    Family family;
    std::u16string format;
    Value value;
};

const double kInf = std::numeric_limits<double>::infinity();

// No expected texts are given, as the engine's own answer is the expectation. Some values are
// picked for their binary form: 2.675 and 1.005 lie slightly below the half they seem to be, so
// two roundings can easily disagree on them. Malformed formats such as "'open" are there to
// compare refusals as well. The text with U+1F600 takes two UTF-16 units for one character, which
// tests how "@" counts. A case is known by its index, so cases can be added anywhere.
const std::vector<Case> kCases = {
    {NUMBER, u"[GENERAL]", num(1.5)}, {NUMBER, u"[GENERAL]", num(0.1 + 0.2)}, {NUMBER, u"[general]", num(1.0 / 3)},
    {NUMBER, u"[GENERAL]", num(1e20)}, {NUMBER, u"[GENERAL]", num(1e15)}, {NUMBER, u"[GENERAL]", num(123456789012345)},
    {NUMBER, u"[GENERAL]", num(0.00001234)}, {NUMBER, u"[GENERAL]", num(-1.5e-12)}, {NUMBER, u"[GENERAL]", num(1.25e-14)},
    {NUMBER, u"[GENERAL]", num(-2.5)}, {NUMBER, u"[GENERAL]", num(0)}, {NUMBER, u"[GENERAL]", nullValue()},
    {NUMBER, u"[GENERAL]%", num(0.5)}, {NUMBER, u"", num(1234.5678)},
    {NUMBER, u"#,##0", num(1234567)}, {NUMBER, u"#,##0", num(999.5)}, {NUMBER, u"#,##0", num(-1234.4)},
    {NUMBER, u"#,##0", num(-0.4)}, {NUMBER, u"#,###", num(0)}, {NUMBER, u"#,##0.00", num(1e21)},
    {NUMBER, u"#,##0.00;(#,##0.00);'zero';'none'", num(-3.456)},
    {NUMBER, u"#,##0.00;(#,##0.00);'zero';'none'", num(0)},
    {NUMBER, u"#,##0.00;(#,##0.00);'zero';'none'", nullValue()},
    {NUMBER, u"#,##0.00;(#,##0.00);'zero';'none'", num(1234.5)},
    {NUMBER, u"0;;", num(-5)}, {NUMBER, u"0;-0", num(-5)}, {NUMBER, u"0.00", nullValue()},
    {NUMBER, u"0.00", num(2.675)}, {NUMBER, u"0.00", num(1.005)}, {NUMBER, u"0.00", num(-0.001)},
    {NUMBER, u"0.00", num(0.005)}, {NUMBER, u"0.00%", num(0.125)}, {NUMBER, u"0%", num(0.07)},
    {NUMBER, u"#.##", num(5)}, {NUMBER, u"#.##", num(0.5)}, {NUMBER, u"0.###", num(12345.678)},
    {NUMBER, u"???.??", num(3.5)}, {NUMBER, u"0.0000000000000000000", num(1.0 / 3)},
    {NUMBER, u"0.00E+00", num(12345)}, {NUMBER, u"0.00E+00", num(0.000123)}, {NUMBER, u"0.00E+00", num(9.999)},
    {NUMBER, u"0.00E+00", num(0)}, {NUMBER, u"##0.0E+0", num(12345)}, {NUMBER, u"0.0##e-##0", num(3e12)},
    {NUMBER, u"0.0E+0E+0", num(150)}, {NUMBER, u"000-00-0000", num(123456789)}, {NUMBER, u"00000", num(42)},
    {NUMBER, u"$#,##0.00", num(-1234.5)}, {NUMBER, u"\"Total: \"0", num(5)}, {NUMBER, u"0 \\k\\g", num(5)},
    {NUMBER, u"0.0 'm/s'", num(12.34)}, {NUMBER, u",0", num(5)}, {NUMBER, u"#,##0.0,", num(1234.5)},
    {NUMBER, u"0.0.0", num(2.5)}, {NUMBER, u"[currency]", num(1234.5)}, {NUMBER, u"[currency]", num(-1234.5)},
    {NUMBER, u"[CURRENCY(0)]", num(1234.5)}, {NUMBER, u"[currency(3)]", num(2.5)},
    {NUMBER, u"[RED]0.0;[BLUE](0.0)", num(-2.25)}, {NUMBER, u"[COLOR65280]#,##0", num(12345)},
    {NUMBER, u"0.00", num(std::nan(""))}, {NUMBER, u"0.00", num(kInf)}, {NUMBER, u"#,##0", num(-kInf)},
    {NUMBER, u"'open", num(1)}, {NUMBER, u"0;0;0;0;0", num(1)}, {NUMBER, u"[NOPE]0", num(1)},
    {NUMBER, u"[COLOR]0", num(1)}, {NUMBER, u"0.00\\", num(1)}, {NUMBER, u"[currency(x)]", num(1)},

    {DATE, u"mm/dd/yyyy", when(2024, 1, 5, 14, 7, 0, 123456)},
    {DATE, u"dddd, mmmm d, yyyy h:mm AM/PM", when(2024, 1, 5, 14, 7, 0, 123456)},
    {DATE, u"yyyy-mm-dd hh:mm:ss", when(1999, 12, 31, 23, 59, 59)}, {DATE, u"ddd mmm yy", when(2005, 2, 28, 9)},
    {DATE, u"h:mm a/p", when(2024, 1, 5, 0, 0)}, {DATE, u"hh:mm am/pm", when(2024, 1, 5, 12, 30)},
    {DATE, u"hh:mm A/P", when(2024, 1, 5, 0, 30)}, {DATE, u"hh:mm:ss.fff", when(2024, 1, 5, 14, 7, 0, 123456)},
    {DATE, u"ffffff f", when(-1, 0, 0, 1, 2, 3, 4500)}, {DATE, u"mm:ss", when(2024, 1, 5, 14, 7, 9)},
    {DATE, u"h:m:s", when(2024, 1, 5, 4, 5, 6)}, {DATE, u"d-m-yy", when(2024, 2, 29)},
    {DATE, u"MM/DD/YYYY", when(2024, 1, 5)}, {DATE, u"'on' d mmm", when(2024, 9, 3)},
    {DATE, u"yyyy \\y \"q\"m", when(2024, 9, 3)}, {DATE, u"[RED]yyyy", when(1, 1, 1)},
    {DATE, u"yyyy-mm-dd hh:mm", when(-1, 0, 0, 14, 7)}, {DATE, u"yyyy-mm-dd hh:mm", when(2024, 3, 1)},
    {DATE, u"[GENERAL]", when(2024, 1, 5, 14, 7, 0, 123456)}, {DATE, u"[GENERAL]", when(2024, 1, 5, 0, 0)},
    {DATE, u"[GENERAL]", when(2024, 1, 5)}, {DATE, u"[GENERAL]", when(-1, 0, 0, 14, 7)},
    {DATE, u"", when(2000, 1, 1, 12)}, {DATE, u"[SHORTDATE] [TIME]", when(2024, 12, 31, 23, 59, 59)},
    {DATE, u"[longdate]", when(2024, 1, 5)}, {DATE, u"[date]", when(1900, 3, 1)}, {DATE, u"[time]", when(2024, 1, 5, 8, 9)},
    {DATE, u"[DATETIME]", when(2024, 7, 14, 6, 5, 4)}, {DATE, u"mm/dd/yyyy;'no date'", nullValue()},
    {DATE, u"mm/dd/yyyy", nullValue()}, {DATE, u"[GENERAL]", nullValue()}, {DATE, u"[BAD]", when(2024, 1, 5)},
    {DATE, u"'x", when(2024, 1, 5)},

    {TEXT, u"@@@-@@", txt(u"12345")}, {TEXT, u"'Name: '@", txt(u"Bob")}, {TEXT, u"@@@@", txt(u"ab")},
    {TEXT, u"@-@", txt(u"abcdef")}, {TEXT, u"xx", txt(u"abc")}, {TEXT, u"", txt(u"\u00e9'q\"")},
    {TEXT, u"[GENERAL]!", txt(u"abc")}, {TEXT, u"@-@", txt(u"\U0001F600x")}, {TEXT, u"@;'(none)'", nullValue()},
    {TEXT, u"@", nullValue()}, {TEXT, u"[RED]<@>", txt(u"a")}, {TEXT, u"#,##0 @", txt(u"z")}, {TEXT, u"'x", txt(u"a")},
};

// The engine's text, "null" for a format it refuses.
std::string engineText(const Case& c) {
    const int kind = c.family == NUMBER ? int(ZV_FORMAT_KIND_NUMBER)
                     : c.family == DATE ? int(ZV_FORMAT_KIND_DATETIME)
                                        : int(ZV_FORMAT_KIND_TEXT);
    std::vector<char16_t> block(4096);
    // Only number formats are asked to follow the regional separators; dates and texts compile
    // without options.
    const uint32_t options = c.family == NUMBER ? uint32_t(ZV_FORMAT_REGIONAL_SEPARATORS) : 0u;
    if (zvshrFormatCompile(block.data(), c.format.c_str(), uint32_t(block.size()), kind, ZV_FORMAT_MODE_DISPLAY,
                           nullptr, options) != ZV_FORMAT_OK)
        return "null";
    // The formatters are told 512, one less than the zeroed buffer holds, which leaves room for a
    // terminator.
    char16_t out[513] = {};
    // Null travels as a flag beside the value, so a null number is passed as 0 with the flag set,
    // and the format's null section can apply.
    const int nullFlag = c.value.isNull ? ZV_FORMAT_NULL : 0;
    if (c.family == NUMBER) zvshrFormatNumber(out, 512, block.data(), c.value.number, nullFlag, nullptr);
    else if (c.family == DATE) zvshrFormatDateTime(out, 512, block.data(), &c.value.date, nullFlag, nullptr);
    else zvshrFormatString(out, 512, block.data(), c.value.text.c_str(), nullFlag, nullptr);
    // The prefix keeps a written text apart from a refusal: a result reading "null" would be
    // "S:null", while a refused format is plain "null".
    return "S:" + zvshrUtf16ToUtf8(out);
}

// The value as the client holds it.
std::string clientValue(const Case& c) {
    // Tested before the family, because a null is the same literal whether it stands for a number,
    // a date or a text.
    if (c.value.isNull) return "null";
    if (c.family == TEXT) return clienttest::jsString(c.value.text);
    if (c.family == NUMBER) {
        // printf would write "nan" and "inf", which JavaScript does not know as numbers, so these
        // are spelled out by name.
        if (std::isnan(c.value.number)) return "NaN";
        if (std::isinf(c.value.number)) return c.value.number < 0 ? "-Infinity" : "Infinity";
        char text[40];
        // Seventeen digits let the page read back exactly the double the engine formats; fewer
        // could move a value such as 1.005 across a rounding boundary.
        std::snprintf(text, sizeof text, "%.17g", c.value.number);
        return text;
    }
    // The engine's fields go over unchanged, so the page's classes receive the year since 1900 and
    // the month from 0.
    const TFDateTime& d = c.value.date;
    const std::string date = std::to_string(d.year) + ", " + std::to_string(d.month) + ", " + std::to_string(d.day);
    const std::string time = std::to_string(d.hour) + ", " + std::to_string(d.minute) + ", " +
                             std::to_string(d.second) + ", " + std::to_string(d.microseconds);
    // The class follows from the parts that are present. A value with neither part does not get
    // here from the table, because nullValue sets isNull and was answered above.
    if (tfTimeIsNull(d)) return "new TF_DateClass(" + date + ")";
    if (tfDateIsNull(d)) return "new TF_TimeClass(" + time + ")";
    return "new TF_DatetimeClass(" + date + ", " + time + ")";
}

// The family number chooses the formatter, and the result is stored under "c<index>". A refusal is
// written as "null", like the engine's. A result that is not a string is reported as such, so a
// number that merely looks right does not pass, and an exception becomes the finding of its own
// case without stopping the loop.
const char* kDriver = R"(
var findings = {};
for (var i = 0; i < tfCases.length; ++i) {
  var c = tfCases[i], text;
  try {
    var f = c[0] == 0 ? TF_FormatNumber : c[0] == 1 ? TF_FormatDate : TF_FormatString;
    text = f(c[1], c[2]);
    text = text === null ? 'null' : typeof text === 'string' ? 'S:' + text : 'not a text: ' + text;
  } catch (e) { text = 'threw ' + e; }
  findings['c' + i] = text;
}
tfReport(findings);
)";

// Page pairs a page with the engine's texts for the same moment, and the test runs the pages
// together.
class ClientFormats : public testtools::ScratchDirTest {
protected:
    ClientFormats() : ScratchDirTest("client_formats_") {}
    void TearDown() override {
        // The settings belong to the process, so they are cleared here even when the test has
        // failed on the way.
        zvshrClearProfileStrings();
        ScratchDirTest::TearDown();
    }

    // The page of the cases under the process's regional settings, and the engine's
    // texts under them.
    testtools::BrowserPage Page(const std::string& name, std::vector<std::string>* expected) {
        testtools::BrowserPage page;
        page.name = name;
        // The regional values are written into the script at this point. Changing the settings
        // later affects neither this page nor the texts already collected, so a caller sets them
        // first and then calls Page.
        page.script = zvshrUtf16ToUtf8(clienttest::clientRuntimeScript(clienttest::clientRegionalOf(*zvshrRegionalSettings())));
        page.script += "\nvar tfCases = [\n";
        for (const Case& c : kCases) {
            page.script += "[" + std::to_string(int(c.family)) + ", " + clienttest::jsString(c.format) + ", " +
                           clientValue(c) + "],\n";
            // One text for each entry of tfCases, in the same order; the test matches them by
            // index.
            expected->push_back(engineText(c));
        }
        page.script += "];\n";
        page.driver = kDriver;
        return page;
    }
};

TEST_F(ClientFormats, TheClientWritesWhatTheEngineWrites) {
    std::vector<std::string> plain, regional;
    // Built before the profile strings are set, so this page and its texts keep the default
    // settings.
    std::vector<testtools::BrowserPage> pages = {Page("plain", &plain)};
    // The first entry spells out std::pair to fix the element type for the plain braces that
    // follow.
    for (auto [key, value] : {std::pair{u"sDecimal", u","}, {u"sThousand", u"."}, {u"sShortDate", u"dd.mm.yyyy"},
                              {u"sLongDate", u"dddd, d. mmmm yyyy"}, {u"sTimeFormat", u"h:mm AM/PM"},
                              {u"sCurrency", u"\u20ac"}, {u"iCurrency", u"3"}, {u"iCurrDigits", u"1"}})
        zvshrSetProfileString(u"intl", key, value);
    // Makes sure the new strings have taken effect. Otherwise the second page would repeat the
    // first and agree without testing anything more.
    ASSERT_EQ(zvshrRegionalSettings()->decimal, u",");
    pages.push_back(Page("regional", &regional));
    auto findings = testtools::runBrowserPages(dir, pages);

    // The names have to be those given to Page, since the findings are filed under them. The
    // expected texts are passed by pointer to avoid copying them.
    for (const auto& [name, expected] : {std::pair{"plain", &plain}, {"regional", &regional}}) {
        auto& got = findings[name];
        // Script errors of the page itself are checked apart from the cases, as they could leave
        // findings missing.
        EXPECT_EQ(got["errors"], "") << name;
        std::string differences;
        for (size_t i = 0; i < kCases.size(); ++i) {
            const std::string client = got["c" + std::to_string(i)];
            // The texts have to match exactly, with no tolerance for numbers, because the written
            // form is what is being compared.
            if (client != (*expected)[i])
                differences += zvshrUtf16ToUtf8(kCases[i].format) + " of " + clientValue(kCases[i]) + ": engine " +
                               (*expected)[i] + ", client " + client + "\n";
        }
        EXPECT_EQ(differences, "") << name;
    }
}

}  // namespace
