// The interactive page's script: the regional formats and masks the client reads,
// the sections written once or left to a library file, the column objects with
// their validation functions and initial values, the submit form, and the whole
// page run in a browser with its client classes.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/heap.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/table_block.h"
#include "rows/edit_list.h"
#include "rows/row_operations.h"
#include "tests/describe/report_requests.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/html/regional_formats.h"
#include "web/html_page.h"

namespace {

std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Regional settings of the process for one test, removed afterwards.
struct Regional {
    // Only the key pointers are kept for the destructor, so the keys must outlive the object; the
    // tests pass string literals.
    explicit Regional(std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
        for (const auto& [key, value] : values) {
            zvshrSetProfileString(u"intl", key, value);
            keys.push_back(key);
        }
    }
    // Removal goes by key, whatever value the key holds by then. A test may therefore set a listed
    // key again and still leave nothing behind, but a key set outside the list has to be removed
    // by the test itself.
    ~Regional() {
        for (const char16_t* key : keys) zvshrSetProfileString(u"intl", key, nullptr);
    }
    std::vector<const char16_t*> keys;
};

TEST(HtmlRegionalFormats, CurrencyPatternsTakeTheRegionalSeparatorsAndPlaces) {
    Regional regional{{u"sDecimal", u","}, {u"sThousand", u"."}, {u"iCurrency", u"3"}, {u"iCurrDigits", u"2"},
                      {u"sCurrency", u"EUR"}, {u"iNegCurr", u"13"}};
    // The grouping and decimal characters come from the settings, iCurrDigits=2 gives the two
    // zeros after the comma, and iCurrency=3 puts the symbol behind the number with a blank
    // between.
    EXPECT_EQ(utf8(tfPositiveCurrencyFormat()), "#.##0,00 EUR");
    EXPECT_EQ(utf8(tfNegativeCurrencyFormat()), "#.##0,00- EUR");
    // Windows numbers its negative currency forms 0 to 15, so 16 is out of range. The expected
    // result is the form of 0: parentheses, with the symbol in front even though iCurrency=3 puts
    // it behind in positive amounts.
    zvshrSetProfileString(u"intl", u"iNegCurr", u"16");
    EXPECT_EQ(utf8(tfNegativeCurrencyFormat()), "(EUR#.##0,00)");
}

TEST(HtmlRegionalFormats, EditMasksFromTheRegionalFormats) {
    Regional regional{{u"sShortDate", u"d.M.yy"}, {u"sTime", u"."}, {u"iTime", u"0"}, {u"iCurrDigits", u"2"}};
    // Single letters of the regional date are widened, d.M.yy becoming dd.mm.yy, so that a mask
    // has a fixed place for each digit.
    EXPECT_EQ(utf8(tfDateEditMask()), "dd.mm.yy");
    EXPECT_EQ(utf8(tfTimeEditMask(false)), "hh.mm.ss AM/PM");
    // iTime=0 asks for a twelve-hour clock, yet only the mask without fractions of a second ends
    // in AM/PM; the one with fractions and the client's format carry no such mark.
    EXPECT_EQ(utf8(tfTimeEditMask(true)), "hh.mm.ss.fff");
    EXPECT_EQ(utf8(tfClientTimeFormat()), "hh.mm.ss");

    // However many digits a mask names, a decimal holds 38: 36 before the point.
    std::string widest = "###";
    // Three digits and eleven further groups of three make the 36 places before the point; the two
    // currency decimals bring the total to 38.
    for (int group = 0; group < 11; ++group) widest += ",###";
    struct Case {
        const char16_t* mask;
        std::string digits;
    } cases[] = {
        {u"\"[currency(9)]\"", "#,###,###.00"},
        {u"\"[currency]\"", "##,###.00"},
        {u"\"[currency(1)]\"", ".00"},
        {u"\"[currency(99999999999)]\"", widest + ".00"},
    };
    // The number in currency(n) counts the decimals too: 9 leaves seven places before the point,
    // and 1, fewer than the two decimals, leaves none but keeps .00. Without a number the result
    // is that of 7. The last case names more digits than a 32-bit integer holds and must still end
    // at the widest mask.
    for (const Case& c : cases) {
        const TFCurrencyEditMask mask = tfCurrencyEditMask(c.mask);
        EXPECT_EQ(utf8(mask.mask), c.digits) << utf8(c.mask);
        EXPECT_TRUE(mask.symbolFirst);
    }
    // These two keys are not in the list given to Regional, so they are removed by hand below.
    // Otherwise their values would stay in the process for later tests.
    zvshrSetProfileString(u"intl", u"sCurrency", u"kr");
    zvshrSetProfileString(u"intl", u"iCurrency", u"3");
    const TFCurrencyEditMask after = tfCurrencyEditMask(u"\"[currency(5)]\"");
    zvshrSetProfileString(u"intl", u"sCurrency", nullptr);
    zvshrSetProfileString(u"intl", u"iCurrency", nullptr);
    // Five digits less two decimals leave three places. With the symbol behind the number, the
    // blank belongs to the symbol text, and the mask ends with both.
    EXPECT_EQ(utf8(after.mask), "###.00 kr");
    EXPECT_EQ(utf8(after.symbol), " kr");
    EXPECT_FALSE(after.symbolFirst);
}

// A definition with two rows and text chosen to be awkward inside a script: quotes, a backslash, a
// newline and a closing script tag. In the values list a slash parts the entries and a tab parts
// the shown text from the data. HTMLGEN is a placeholder that pageOf replaces, so it must occur
// once, in capitals. The rating column has a rule but no object on the page.
const char16_t* const kPage =
    u"release 11;\r\ntabulaform(units=1 htmltf=yes)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\" key=yes)"
    u" column=(type=char(20) name=name dbname=\"name\" initial=\"O'Brien~n\" values=\"It's ~\"A~\"~ta'/B~tb\")"
    u" column=(type=number name=rating dbname=\"rating\" validation=\"describe('x') = ''\")"
    u" column=(type=number name=bonus dbname=\"bonus\" validation=\"bonus >= 0\"))\r\n"
    u"data(1, \"a\", 1.5, 2\r\n 2, \"it's ~\"q~\" ~\\ </script>\", 0.1, null)\r\n"
    u"HTMLGEN\r\n"
    u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name tabsequence=10"
    u" edit.codetable=yes edit.validatecode=yes)\r\n"
    u"column(band=detail id=4 x=\"100\" y=\"0\" height=\"16\" width=\"96\" name=bonus tabsequence=20"
    u" format=\"#,##0~\" pcs~\"\")\r\n";

// The page body of the report with the htmlgen block given, after the Modify
// requests (when given) and with the sort text a posted page may have set.
std::string pageOf(const std::u16string& htmlgen, const char16_t* modify = nullptr, const char16_t* sort = nullptr) {
    std::u16string text = kPage;
    text.replace(text.find(u"HTMLGEN"), 7, htmlgen);
    CompiledReport report(text);
    EXPECT_NE(report.get(), nullptr) << report.error();
    if (!report.get()) return "";
    tfLoadDefinitionRows(report.get());
    tfBuildEditList(report.get());
    if (modify) {
        EXPECT_EQ(describetest::modify(report.get(), modify), "");
    }
    if (sort) {
        TFTableBlock* table = report.get()->table;
        // The sort text lives in the report's own heap, so the old one is freed there and the new
        // one duplicated into it; pointing the table at the caller's literal would mix up
        // ownership.
        zvshrPoolFree(report.get()->heap, table->sortText);
        table->sortText = zvshrPoolStrDup(report.get()->heap, sort, 0);
    }
    std::u16string title, body;
    // A null return means the page was written; otherwise the renderer returns a text.
    EXPECT_EQ(tfRendererGetHTML(report.get(), false, false, &title, &body), nullptr);
    return utf8(body);
}

TEST(HtmlPageScript, WritesEachSectionOnceOrLeavesItToItsLibraryFile) {
    const std::string inline_ = pageOf(u"htmlgen(generateJavaScript=\"yes\")");
    // Two number columns need the number section once.
    EXPECT_EQ(count(inline_, "function TF_FormatNumber("), 1u) << inline_;
    // Without a selfLink the form is still written, with this message as its action.
    EXPECT_EQ(count(inline_, "ACTION=\"****** ERROR NO SELF LINK SPECIFIED! ******\""), 1u);

    const std::string file =
        pageOf(u"htmlgen(generateJavaScript=\"yes\" resourceBase=\"js\" numberJSFile=\"num.js\" selfLink=\"s.cgi\")");
    EXPECT_EQ(count(file, "function TF_FormatNumber("), 0u) << file;
    // The base and the file name are joined with a slash that neither of them contains.
    EXPECT_EQ(count(file, "SRC=\"js/num.js\""), 1u);
    EXPECT_EQ(count(file, "ACTION=\"s.cgi\""), 1u);
    // The others stay in the page.
    EXPECT_EQ(count(file, "function TF_RightTrim("), 1u);

    // The self link's arguments are the submit form's hidden fields, each evaluated
    // for the current row and URL-encoded unless the page says otherwise.
    const std::string arguments =
        pageOf(u"htmlgen(generateJavaScript=\"yes\" selfLink=\"s.cgi\" selfLinkArgs=\"a='x y'|b='1&2'\")");
    // A bar parts the arguments, and what follows each equals sign is an expression, so the inner
    // quotes make string literals and do not reach the value. The blank of x y becomes %20.
    EXPECT_EQ(count(arguments, "NAME=\"a\"  VALUE=\"x%20y\""), 1u) << arguments;
    // The ampersand becomes %26 and the digit 2 follows it, which reads as %262.
    EXPECT_EQ(count(arguments, "NAME=\"b\"  VALUE=\"1%262\""), 1u) << arguments;

    // A rule the translator cannot take is a comment and no function; a column
    // without an initial value ends its call with two nulls.
    EXPECT_NE(inline_.find("// could not generate validate expression function for rating\r\n"), std::string::npos);
    EXPECT_NE(inline_.find("new HTTF_ColumnClass('rating',TF_FloatParse,TF_IsNumber,null,null,null,null);"),
              std::string::npos);
    // The fourth argument is the validation function: bonus names its translated rule where rating
    // has null. The parse and type check functions are the same for both.
    EXPECT_NE(inline_.find("new HTTF_ColumnClass('bonus',TF_FloatParse,TF_IsNumber,htmltf_bonus_validate,null,null,"
                           "null);"),
              std::string::npos);
    EXPECT_NE(inline_.find("function htmltf_bonus_validate(exprCtx)"), std::string::npos);
}

// Only column a has an object of its own here; b and c must get their registrations although they
// appear nowhere but in the expression.
TEST(HtmlPageScript, AComputedFieldIsDefinedOnceAndRegisteredWithEachColumnItReads) {
    CompiledReport report(
        u"release 11;\r\ntabulaform(units=1 htmltf=yes)\r\ndetail(height=20)\r\n"
        u"table(column=(type=number name=a dbname=\"a\") column=(type=number name=b dbname=\"b\")"
        u" column=(type=number name=c dbname=\"c\"))\r\ndata(1, 2, 3)\r\n"
        u"htmlgen(generateJavaScript=\"yes\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=a tabsequence=10)\r\n"
        u"compute(band=detail x=\"50\" y=\"0\" height=\"16\" width=\"40\" name=total"
        u" expression=\"a + b + c\" format=\"[general]\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    tfLoadDefinitionRows(report.get());
    tfBuildEditList(report.get());
    std::u16string title, body;
    ASSERT_EQ(tfRendererGetHTML(report.get(), false, false, &title, &body), nullptr);
    const std::string page = utf8(body);
    EXPECT_EQ(count(page, "new HTTF_ComputeGob("), 1u) << page;
    EXPECT_EQ(count(page, "function htmltf_total_compute(exprCtx)"), 1u);
    // Client columns are counted from 1, in the order of the table definition.
    for (const char* column : {"[1]", "[2]", "[3]"})
        EXPECT_EQ(count(page, std::string("htmltf.columns") + column + ".dependents.push(new HTTF_DependCompute("), 1u)
            << column;
    // A number's general format is no format on the client.
    EXPECT_NE(page.find("new HTTF_ComputeGob(htmltf, \"total\", 0, 0, htmltf_total_compute, null, null);"),
              std::string::npos);
}

// Resolves nothing: it ignores its arguments and returns 0. The test below needs a resolver to be
// present, not an answer from it.
int32_t noResolution(const char16_t*, char16_t*, uint32_t, uintptr_t, uintptr_t) { return 0; }

TEST(HtmlPageScript, AHostWithAResolverGetsTheRegionalMasksMadeConcrete) {
    Regional regional{{u"sShortDate", u"d.M.yy"}, {u"sCurrency", u"kr"}, {u"iCurrency", u"3"}, {u"iTime", u"0"}};
    // The objects starts and ends show the same column, id 3, one with a regional mask and one
    // with a literal mask, so the expected lines are told apart by object name.
    const char16_t* text =
        u"release 11;\r\ntabulaform(units=1 htmltf=yes)\r\ndetail(height=20)\r\n"
        u"table(column=(type=decimal(2) name=pay dbname=\"pay\") column=(type=date name=hired dbname=\"hired\")"
        u" column=(type=time name=starts dbname=\"starts\"))\r\ndata(1.5, 2009-03-05, 08:00:00)\r\n"
        u"htmlgen(generateJavaScript=\"yes\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=pay tabsequence=10"
        u" editmask.mask=\"[currency(9)]\")\r\n"
        u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" name=hired tabsequence=20"
        u" editmask.mask=\"[date]\")\r\n"
        u"column(band=detail id=3 x=\"100\" y=\"0\" height=\"16\" width=\"40\" name=starts tabsequence=30"
        u" editmask.mask=\"[time]\")\r\n"
        u"column(band=detail id=3 x=\"150\" y=\"0\" height=\"16\" width=\"40\" name=ends tabsequence=40"
        u" editmask.mask=\"hh:mm am/pm\")\r\n";
    // The report is compiled afresh in each pass, so the resolver set in the second cannot affect
    // the first.
    for (bool resolver : {false, true}) {
        CompiledReport report(text);
        ASSERT_NE(report.get(), nullptr) << report.error();
        tfLoadDefinitionRows(report.get());
        tfBuildEditList(report.get());
        if (resolver) report.get()->fileResolver = reinterpret_cast<void*>(&noResolution);
        std::u16string title, body;
        ASSERT_EQ(tfRendererGetHTML(report.get(), false, false, &title, &body), nullptr);
        const std::string page = utf8(body);
        // Without a resolver no mask is written at all, not even the literal one of ends.
        if (!resolver) {
            EXPECT_EQ(page.find("].editMask = \""), std::string::npos) << page;
            continue;
        }
        // Nine digits less the two decimals give seven places. The symbol follows the number, and
        // its text with the leading blank also ends the mask type.
        EXPECT_NE(page.find("htmltf.gobs[\"pay\"].editMask = \"#,###,###.00 kr\"; htmltf.gobs[\"pay\"].maskType = "
                            "\"6CT kr\";"),
                  std::string::npos)
            << page;
        EXPECT_NE(page.find("htmltf.gobs[\"hired\"].editMask = \"dd.mm.yy\"; htmltf.gobs[\"hired\"].maskType = \"3\";"),
                  std::string::npos);
        EXPECT_NE(page.find("htmltf.gobs[\"starts\"].editMask = \"hh:mm:ss AM/PM\";"), std::string::npos) << page;
        // A literal mask keeps its layout, but its am/pm is written in capitals.
        EXPECT_NE(page.find("htmltf.gobs[\"ends\"].editMask = \"hh:mm AM/PM\";"), std::string::npos);
    }
}

TEST(HtmlPageScript, APageForCallBacksWritesTheStateAndContextOnly) {
    // The property is set through a Modify request, which pageOf runs before it renders.
    const std::string page =
        pageOf(u"htmlgen(generateJavaScript=\"yes\")", u"tabulaform.htmlgen.PageCallbackRendering=yes");
    EXPECT_NE(page.find("\"TF_PAGING_CALLBACK\""), std::string::npos) << page;
    EXPECT_NE(page.find("htmltf.context = \"(htmltf 0)("), std::string::npos);
    // The text assigns to htmltf.context without declaring htmltf, so it works only where a full
    // page has already created that object.
    for (const char* absent : {"CommonClass", "HTTF_ReportClass", "NAME=\"htmltf_submitForm\"", "HTTF_ColumnClass", "var htmltf"})
        EXPECT_EQ(page.find(absent), std::string::npos) << absent;
}

class HtmlPageInBrowser : public testtools::ScratchDirTest {
protected:
    HtmlPageInBrowser() : ScratchDirTest("tf_page_script_") {}
};

TEST_F(HtmlPageInBrowser, RunsWithItsClientClassesHoldingWhatThePageGaveThem) {
    // The sort as a request may set it, with what would end its literal.
    const std::string page =
        pageOf(u"htmlgen(generateJavaScript=\"yes\" selfLink=\"s.cgi\")", nullptr, u"name A\"; tfHit = 1; //</script>");
    // pageOf returns an empty string on failure, and running the browser on that would only add
    // misleading errors.
    ASSERT_FALSE(page.empty());
    // Rows count from 0 in the client and columns from 1, so rows[1][1] is the id in the second
    // data line. JSON keeps the types apart, so a number or null that arrived as text would show.
    // Reading typeof tfHit does not throw when the name was never defined.
    const std::string driver = R"(
var t = htmltf;
tfReport({row: JSON.stringify([t.rows[1][1], t.rows[1][2], t.rows[1][3], t.rows[1][4]]), key: t.rows[1].key,
          initial: t.columns[2].initial, context: t.context,
          format: t.gobs.bonus.displayFormat, codes: JSON.stringify(t.gobs.name.codeTable),
          registered: String(t.columns[4].dependents[0] === t.gobs.bonus), sort: t.sortString,
          hit: String(typeof tfHit)});)";
    auto findings = testtools::runBrowserPages(dir, {{"page", "", driver, page}});
    EXPECT_EQ(findings["page"]["errors"], "");
    EXPECT_EQ(findings["page"]["row"], "[2,\"it's \\\"q\\\" \\\\ </script>\",0.1,null]");
    EXPECT_EQ(findings["page"]["key"], "((1 0 '2'))");
    // The definition's ~n must arrive as one real newline, not as a backslash and a letter.
    EXPECT_EQ(findings["page"]["initial"], "O'Brien\n");
    // Formats and code-table texts keep their quotes.
    EXPECT_EQ(findings["page"]["format"], "#,##0\" pcs\"");
    EXPECT_EQ(findings["page"]["codes"], "[[\"It's \\\"A\\\"\",\"a'\"],[\"B\",\"b\"]]");
    // The comparison is by identity: the dependent registered with the fourth column must be the
    // very object listed under the name bonus.
    EXPECT_EQ(findings["page"]["registered"], "true");
    EXPECT_EQ(findings["page"]["sort"], "name A\"; tfHit = 1; //</script>");
    // Had the quote in the sort text ended its literal, the assignment after it would have run and
    // tfHit would be a number.
    EXPECT_EQ(findings["page"]["hit"], "undefined");
    // A reverse search limited to position 0 tests for a prefix; the rest of the context is not
    // compared.
    EXPECT_EQ(findings["page"]["context"].rfind("(htmltf 0)(", 0), 0u) << findings["page"]["context"];
}

}  // namespace
