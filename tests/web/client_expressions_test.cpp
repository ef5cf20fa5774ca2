// Engine against client: expressions over rows that hold nulls, a letter outside
// ASCII, quotes and dates at month and year ends, each evaluated by the engine for
// every row and by its translated function in Chromium over the same rows, must give
// the same values (numbers to 1e-12 relative, texts exactly, dates and times by their
// fields); again under regional settings with "," as the decimal point.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/web_template_resource.h"
#include "expr/eval.h"
#include "expr/values.h"
#include "host/shr/settings.h"
#include "host/shr/template_expander.h"
#include "host/shr/wstr.h"
#include "rows/buffer_items.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/client_runtime.h"
#include "tests/web/script_fixture.h"
#include "web/html_template_args.h"
#include "web/script/expr_script_writer.h"

namespace {

// The kind does double duty: the engine compiles the source under it, and both sides use it to
// choose how a result is written for comparison.
struct Expression {
    int kind;   // attribute kind: 34 boolean, 35 number, 37 text, 41 date or datetime, 40 time
    std::u16string source;
};

// The sources name the six columns name, n, x, d, dt and t. No expected results are written down;
// the engine's answer is the measure for the client's. An expression's index ties the sides
// together, as it numbers the generated function and the finding. The row values give the edge
// cases: relativedate(d, 366) takes 2024-01-31 to 2025-01-31, because the leap day lies between,
// and pos(name, "abc", 2) has to skip the first match in "abc abc" and find the one at 5.
const std::vector<Expression> kExpressions = {
    {35, u"n + x"}, {35, u"n * 2 - x / 4"}, {35, u"mod(n, 3)"}, {35, u"abs(n) + ceiling(x) + int(x)"},
    {35, u"round(x, 1)"}, {35, u"truncate(x * 3, 2)"}, {35, u"sign(n)"}, {35, u"fact(n)"}, {35, u"len(name)"},
    {35, u"pos(name, \"b\")"}, {35, u"pos(name, \"abc\", 2)"}, {35, u"pos(name, \"\")"}, {35, u"lastpos(name, \"abc\")"},
    {35, u"lastpos(name, \"a\", 5)"}, {35, u"day(d)"}, {35, u"month(d)"}, {35, u"year(d)"}, {35, u"hour(dt)"},
    {35, u"minute(t)"}, {35, u"second(dt)"}, {35, u"daynumber(d)"}, {35, u"daysafter(d, date(2024, 12, 31))"},
    {35, u"secondsafter(t, time(\"23:59:59\"))"}, {35, u"if(n > 0, x, -x)"}, {35, u"if(isnull(n), 0, n)"},
    {35, u"number(\"1.25\") + integer(\"42\")"}, {35, u"asc(name)"}, {35, u"getrow()"}, {35, u"x ^ 2"},
    {35, u"rgb(1, 2, 3)"},
    {37, u"upper(name)"}, {37, u"lower(name)"}, {37, u"name + \"!\""}, {37, u"left(name, 3)"}, {37, u"right(name, 2)"},
    {37, u"mid(name, 2, 3)"}, {37, u"mid(name, 3)"}, {37, u"replace(name, 2, 1, \"X\")"}, {37, u"replace(name, 40, 1, \"Z\")"},
    {37, u"fill(\"ab\", 5)"}, {37, u"fill(name, 3)"}, {37, u"wordcap(name)"}, {37, u"trim(\"  a b  \")"},
    {37, u"lefttrim(\"  a\")"}, {37, u"righttrim(name + \"  \")"}, {37, u"space(3)"}, {37, u"dayname(d)"},
    {37, u"string(n)"}, {37, u"string(x, \"#,##0.00\")"}, {37, u"string(x, \"0.###\")"},
    {37, u"string(d, \"yyyy-mm-dd\")"}, {37, u"string(d, \"mmm d, yyyy\")"}, {37, u"string(dt, \"dd/mm/yy hh:mm:ss\")"},
    {37, u"if(n > 0, name, \"neg\")"}, {37, u"string(name, \"@@-@@\")"}, {37, u"char(65) + \"'\" + char(34)"},
    {34, u"n > 1"}, {34, u"name = \"abc abc\""}, {34, u"x between 0 and 2"}, {34, u"n in (5, 0)"},
    {34, u"d < date(2024, 2, 1)"}, {34, u"dt >= datetime(date(2000, 1, 1), time(\"12:30:00\"))"},
    {34, u"t = time(\"23:59:59\")"}, {34, u"isnull(name)"}, {34, u"not isnull(x)"}, {34, u"name like \"%abc%\""},
    {34, u"name like \"h_llo%\""}, {34, u"isnumber(\"12\")"}, {34, u"isdate(\"2024-02-30\")"},
    {34, u"n > 1 and x < 2"}, {34, u"n > 1 or isnull(n)"}, {34, u"name between \"a\" and \"b\""},
    {34, u"d between date(2024, 1, 1) and date(2024, 12, 31)"}, {34, u"isrowmodified()"}, {34, u"isrownew()"},
    {37, u"string(x / 3)"}, {37, u"string(x * 3)"}, {37, u"string(d)"}, {37, u"string(dt)"}, {37, u"string(t)"},
    {37, u"string(d, \"yyyy;'none'\")"}, {37, u"string(x, \"0.00;(0.00);'zero';'none'\")"},
    {37, u"string(name, \"@;'(none)'\")"}, {37, u"string(name, \"xx\")"}, {37, u"string(x, \"[currency]\")"},
    {37, u"string(dt, \"[GENERAL]\")"}, {37, u"string(t, \"h:mm AM/PM\")"}, {37, u"string(d, \"dddd d mmmm yy\")"},
    {37, u"string(x, \"0.00E+00\")"}, {37, u"string(n, \"000\")"}, {37, u"string(x, \"[RED]#,##0.0;[BLUE](#,##0.0)\")"},
    {35, u"lastpos(name, \"o\", 12)"}, {35, u"pos(name, \"o\", 6)"}, {37, u"mid(name, 0, 2)"}, {37, u"fill(\"-\", n)"},
    {34, u"d in (date(2024, 1, 31), date(1999, 12, 31))"}, {34, u"t between time(\"00:00:00\") and time(\"12:30:00\")"},
    {34, u"name in (\"abc abc\", \"x\")"}, {34, u"n in (x, 5)"}, {35, u"year(relativedate(d, 1))"},
    {41, u"relativedate(d, 366)"},
    {41, u"relativedate(d, 1)"}, {41, u"relativedate(d, -60)"}, {41, u"date(dt)"}, {41, u"date(2024, 2, 29)"},
    {41, u"if(isnull(d), date(1999, 12, 31), d)"}, {40, u"relativetime(t, 1)"}, {40, u"time(dt)"},
};

// The rows: nulls, quotes, "é", the last days of months and years, leap days.
const std::u16string kRows =
    u"\"\u00e9'q~\"\", 5, 1.5, 2024-01-31, 2023-12-31 23:59:59, 23:59:59, "
    u"null, null, null, null, null, null, "
    u"\"abc abc\", -3, 0.1, 2024-02-29, 2024-02-29 00:00:00, 00:00:00, "
    u"\"hello WORLD foo\", 0, 12345.678, 1999-12-31, 2000-01-01 12:30:00, 12:30:00";

// Seventeen significant digits are enough to bring back the same double, so nothing is lost before
// sameValue parses the text again.
std::string number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// A value as the driver writes it: "null", "B:true", "N:<number>", "S:<text>" or
// "D:<year since 1900>,<month from 0>,<day>,<hour>,<minute>,<second>".
std::string engineValue(const Expression& e, const TFAttrValue* v, const TFEvalContext* ctx) {
    const TFExprNode* node = v->expr;
    switch (e.kind) {
    // A boolean has no null form here. If the translated function returned null, the driver would
    // write "null", which equals neither of these texts and shows up as a difference.
    case 34: return tfEvalBoolean(node, ctx) ? "B:true" : "B:false";
    case 35: {
        const double d = tfEvalDouble(node, ctx);
        // Null is a marked double, so it has to be tested before the number is printed.
        return tfNumberIsNull(d) ? "null" : "N:" + number(d);
    }
    case 37: {
        // The string comes back with a reference that has to be released to the report's heap,
        // which is done once its text has been copied into UTF-8.
        ZVRefString* s = tfEvalString(node, ctx);
        if (!s) return "null";
        std::string text = "S:" + zvshrUtf16ToUtf8(s->text);
        zvshrRefStringRelease(ctx->report->heap, s);
        return text;
    }
    default: {
        TFDateTime d{};
        tfEvalDateTime(&d, node, ctx);
        // The two halves are null independently, the date by its year and the time by hour 0xFF. A
        // date alone, a time alone and both together therefore go through the same branch, and
        // only two null halves make a null.
        const bool noDate = d.year == TF_DATE_NULL_YEAR, noTime = d.hour == 0xFF;
        if (noDate && noTime) return "null";
        auto f = [](int v) { return std::to_string(v); };
        // The date 2024-01-31 becomes "D:124,0,31,0,0,0" and the time 23:59:59 becomes
        // "D:,,23,59,59". A missing time reads like midnight, as it does in the driver's show, so
        // the two forms have to change together.
        return "D:" + (noDate ? "," : f(d.year) + "," + f(d.month) + "," + f(d.day)) + "," +
               (noTime ? "0,0,0" : f(d.hour) + "," + f(d.minute) + "," + f(d.second));
    }
    }
}

// Equal texts settle nulls, booleans, strings and dates at once. Numbers need the second look
// because the sides print them differently: 0.1 is "0.10000000000000001" from the engine and "0.1"
// from the client.
bool sameValue(const std::string& engine, const std::string& client) {
    if (engine == client) return true;
    if (engine.rfind("N:", 0) != 0 || client.rfind("N:", 0) != 0) return false;
    const double a = std::stod(engine.substr(2)), b = std::stod(client.substr(2));
    // The tolerance scales with the larger magnitude, about 1.2e-8 for 12345.678. Two zeros pass
    // because the comparison includes equality, while zero against any other finite number fails.
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Runs in the page after its script, which has to have defined tf and tfFunctions. Each function
// gets a context of the report and a row counted from 0, and its result is stored under
// "e<index>_r<row>", the key Compare looks up. Undefined and NaN count as null, as the engine has
// one null for a number. The catch turns an exception into a finding of its own, so one failing
// expression does not cost the others their results. The kind numbers in show repeat those of
// Expression.
const char* kDriver = R"(
function show(v, kind) {
  if (v === null || v === undefined || (typeof v === 'number' && isNaN(v))) return 'null';
  if (kind === 34) return 'B:' + (v ? 'true' : 'false');
  if (kind === 35) return 'N:' + String(v);
  if (kind === 37) return 'S:' + v;
  var date = v.year === undefined ? ',' : v.year + ',' + v.mon + ',' + v.day;
  var time = v.hour === undefined ? '0,0,0' : v.hour + ',' + v.min + ',' + v.sec;
  return 'D:' + date + ',' + time;
}
var findings = {};
for (var r = 0; r < tf.rowCount; ++r) {
  for (var i = 0; i < tfFunctions.length; ++i) {
    var f = tfFunctions[i];
    var value;
    try { value = f[0] ? show(f[0](new HTTF_ExprContextClass(tf, r)), f[1]) : 'untranslated'; }
    catch (e) { value = 'threw ' + e; }
    findings['e' + i + '_r' + r] = value;
  }
}
tfReport(findings);
)";

// Compare does the work for both tests: it compiles and translates the expressions, runs the page,
// then evaluates the same expressions in the engine and lists where the two disagree.
class ClientExpressions : public testtools::ScratchDirTest {
protected:
    ClientExpressions() : ScratchDirTest("client_expressions_") {}
    void TearDown() override {
        // Profile strings outlive a test's fixture, so the decimal comma set by one test would
        // otherwise reach the tests after it.
        zvshrClearProfileStrings();
        ScratchDirTest::TearDown();
    }

    // The rows as the client report holds them.
    static std::string ClientRows() {
        // A copy by hand of kRows, to be kept in step with it row for row. Each row starts with a
        // null ahead of the six columns. The date classes take the year since 1900 and the month
        // from 0, so 2024-01-31 is (124, 0, 31). The second row is null throughout.
        return "tf.addRow([null, \"\\u00e9'q\\\"\", 5, 1.5, new TF_DateClass(124, 0, 31), "
               "new TF_DatetimeClass(123, 11, 31, 23, 59, 59, 0), new TF_TimeClass(23, 59, 59, 0)]);\n"
               "tf.addRow([null, null, null, null, null, null, null]);\n"
               "tf.addRow([null, \"abc abc\", -3, 0.1, new TF_DateClass(124, 1, 29), "
               "new TF_DatetimeClass(124, 1, 29, 0, 0, 0, 0), new TF_TimeClass(0, 0, 0, 0)]);\n"
               "tf.addRow([null, \"hello WORLD foo\", 0, 12345.678, new TF_DateClass(99, 11, 31), "
               "new TF_DatetimeClass(100, 0, 1, 12, 30, 0, 0), new TF_TimeClass(12, 30, 0, 0)]);\n";
    }

    // Runs every expression through the engine and the client and answers the
    // differences, one a line.
    std::string Compare(const std::string& pageName, const clienttest::ClientRegional& regional) {
        // The compiled expressions and the rows belong to this report's work and are used down to
        // the last loop, so it has to stay alive for the whole method.
        ScriptReport report(kRows);
        const TFReportRecord* record = report.get();
        const char16_t* templ = tfWebTemplate();
        EXPECT_NE(templ, nullptr);
        // ASSERT_NE cannot be used in a method that returns a value, so the failure is noted and
        // the method left by hand. The text returned is not empty, so the caller's comparison
        // fails too.
        if (!templ) return "no template";
        std::u16string script = clienttest::clientRuntimeScript(regional);
        TFWebGenSwitches switches;
        switches.javaScript40 = true;
        TFHTMLTemplateArgs args(&switches, u"htmltf", nullptr);
        ZVTemplateExpander* expander = zvshrTemplateExpanderCreate();

        // Filled for each expression, failures included, so that an index means the same here, in
        // kExpressions and in the page's table.
        std::vector<TFAttrValue*> compiled;
        std::u16string table = u"var tfFunctions = [";
        for (size_t i = 0; i < kExpressions.size(); ++i) {
            TFAttrValue* v = report.Compile(kExpressions[i].source, kExpressions[i].kind);
            compiled.push_back(v);
            // The translator numbers its result kinds differently from the attribute kinds:
            // boolean is 0, text 1, number 2, and dates and times share 5.
            const int resultKind = kExpressions[i].kind == 34 ? 0 : kExpressions[i].kind == 35 ? 2
                                 : kExpressions[i].kind == 37 ? 1 : 5;
            TFExprScriptWriter writer(true);
            const char16_t* body = v ? writer.Translate(resultKind, v, u"result", nullptr) : nullptr;
            const std::u16string name = u"htmltf_expr_" + zvshrUtf8ToUtf16(std::to_string(i));
            if (body) {
                // The same argument object serves each expansion, so it is reset first. It is then
                // given bare pointers into name and body, which have to stay valid until
                // ExpandSection returns.
                args.Reset(0, 0, nullptr, 0);
                args.text = name.c_str();
                args.body = body;
                expander->ExpandSection(templ, u"ExprFunction", &script, &args);
            }
            // An expression that compiled but has no translation enters as null. The driver
            // answers "untranslated" for it, which no engine text equals, so it is reported as a
            // difference. The comma after the last entry does not add to the array's length in
            // JavaScript.
            table += u"[" + (body ? name : u"null") + u", " + zvshrUtf8ToUtf16(std::to_string(kExpressions[i].kind)) +
                     u"],";
        }
        zvshrTemplateExpanderDestroy(expander);
        table += u"];\nvar tf = new HTTF_ReportClass(\"htmltf\");\n";

        testtools::BrowserPage page;
        page.name = pageName;
        // The order matters: the runtime script defines the classes, the table creates tf with
        // them, and the rows are then added to tf.
        page.script = zvshrUtf16ToUtf8(script + table) + ClientRows();
        page.driver = kDriver;
        auto findings = testtools::runBrowserPages(dir, {page})[pageName];

        std::string differences;
        if (!findings["errors"].empty()) differences += "errors: " + findings["errors"] + "\n";
        TFDataBuffer* primary = tfTableRows(record->table)->primary;
        TFReportRows rows(primary);
        // The context below keeps the addresses of frame and rows, so both are declared outside
        // the loop over the rows.
        TFEvalReport frame = tfReportEvalFrame(record);
        // Guards the hand-made copy in ClientRows, which adds four rows; row r has to be the same
        // row on both sides.
        EXPECT_EQ(rows.rowCount(), 4);
        for (int32_t r = 0; r < rows.rowCount(); ++r) {
            TFEvalContext ctx{&frame, &rows, r};
            for (size_t i = 0; i < kExpressions.size(); ++i) {
                if (!compiled[i]) continue;
                const std::string engine = engineValue(kExpressions[i], compiled[i], &ctx);
                const std::string client = findings["e" + std::to_string(i) + "_r" + std::to_string(r)];
                // Differences are gathered instead of asserted one by one, so a single run names
                // each expression and row that disagrees. Rows are counted from 1 in the message
                // and from 0 in the key.
                if (!sameValue(engine, client))
                    differences += zvshrUtf16ToUtf8(kExpressions[i].source) + " row " + std::to_string(r + 1) +
                                   ": engine " + engine + ", client " + client + "\n";
            }
        }
        return differences;
    }
};

TEST_F(ClientExpressions, TheClientComputesWhatTheEngineComputes) {
    EXPECT_EQ(Compare("plain", {}), "");
}

// Only the engine's side sees the comma, since the page is built from the same default regional
// values as in the test before. The profile strings have to be set before Compare, which compiles
// and evaluates under them.
TEST_F(ClientExpressions, UnderADecimalCommaToo) {
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sThousand", u".");
    // The engine's STRING formats are written with the program-text separators
    // whatever the regional ones; the page's number formats say the same.
    EXPECT_EQ(Compare("decimal_comma", {}), "");
}

}  // namespace
