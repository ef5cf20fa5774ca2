// Importing XML in plain mode: rows from the document element's children, values
// onto consecutive columns, numbers in the neutral or the regional form, failures
// shown and traced, and documents that try to reach outside or to grow without bound.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>

#include "import/import_xml.h"
#include "import_fixture.h"
#include "tests/host/scoped_variable.h"

namespace {

// Columns: 1 id long, 2 name char(10), 3 amount number.
const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\"))";

// With both bits set, the source is the XML text itself; the file cases in this suite pass a path
// instead.
constexpr uint16_t kXmlString = TF_IMPORT_STRING | TF_IMPORT_XML;

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string, so a
// check that expects a message in the trace then fails.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Imports the text with a trace into the file and prompts off; answers the import's answer.
int32_t importTraced(RowsReport& r, const std::u16string& text, const std::string& tracePath) {
    // Set before the import runs, so that a failure reaches the caller as an answer and in the
    // trace rather than as a prompt.
    r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
    TFImportOptions options;
    options.source = text.c_str();
    options.flags = kXmlString;
    r.get()->state3 |= TF_STATE3_IMPORT_TRACE;
    // The converted path is a temporary that dies at the end of this statement, so the record
    // needs its own copy, taken from the report's heap.
    r.get()->importTraceFile = zvshrPoolStrDup(r.get()->heap, zvshrUtf8ToUtf16(tracePath).c_str(), 0);
    TFImportDataXML importer(r.get(), options);
    return importer.Import();
}

// The figure is a high-water mark, in kilobytes on Linux, and does not fall when memory is freed.
// A difference of two readings therefore shows only growth beyond the earlier peak.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ImportXml, TakesRowsAndValuesInDocumentOrder) {
    struct Case {
        const char* what;
        const char16_t* text;
        int32_t startRow;
        int32_t answer;
        std::vector<std::string> rows;
    };
    // A positive answer is the number of rows imported, not the last row read: starting at row 2
    // of 3 answers 2. In the first case the fourth value finds no column and is left out, while
    // the columns the short second row does not reach stay null. A document element without
    // children answers -1.
    const Case cases[] = {
        {"values fill to the last column",
         u"<?xml version=\"1.0\"?><rows><row><a>1</a><b>x</b><c>2.5</c><d>extra</d></row>"
         u"<row><a>2</a></row></rows>",
         1, 2, {"1|x|2.5", "2|<null>|<null>"}},
        {"start row", u"<rows><r><a>1</a></r><r><a>2</a></r><r><a>3</a></r></rows>", 2, 2,
         {"2|<null>|<null>", "3|<null>|<null>"}},
        {"a declared encoding does not change decoded text",
         u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rows><r><a>1</a><b>caf\u00E9</b></r></rows>", 1, 1,
         {"1|caf\u00E9|<null>"}},
        {"no rows", u"<rows/>", 1, -1, {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new report, so rows from an earlier case cannot add to the ones
        // compared here.
        RowsReport r(kTable);
        EXPECT_EQ(importInto(r, kXmlString, c.text, c.startRow), c.answer) << c.what;
        EXPECT_EQ(rowTexts(r), c.rows) << c.what;
    }
    RowsReport r(kTable);
    // Here the source is a path, and the .xml ending alone has to select the XML import.
    std::string path = writeFile("rows.xml", "<rows><r><a>7</a><b>file</b></r></rows>");
    EXPECT_EQ(importInto(r, TF_IMPORT_BY_EXTENSION, zvshrUtf8ToUtf16(path)), 1);
    EXPECT_EQ(rowTexts(r), std::vector<std::string>{"7|file|<null>"});
}

TEST(ImportXml, ReadsNumbersRegionallyOnlyWhenTheEnvironmentSaysOne) {
    // The regional form is the reverse of the neutral one, comma for decimals and point for
    // thousands, so a value read by the wrong rule shows up as a failure.
    ScopedRegional regional{{u"sDecimal", u","}, {u"sThousand", u"."}};
    struct Case {
        const char* setting;
        const char16_t* value;
        int32_t answer;
        std::string amount;
    };
    // Only the setting "1" turns the regional form on: 1.234,5 then reads as 1234.5, and the
    // neutral 1234.5 is refused with -4. Unset, "2" and "yes" all leave the neutral form in force.
    // The last case shows that text which is no number is refused as well.
    const Case cases[] = {
        {nullptr, u"1234.5", 1, "1234.5"}, {"1", u"1.234,5", 1, "1234.5"}, {"1", u"1234.5", -4, ""},
        {"2", u"1234.5", 1, "1234.5"},     {"yes", u"1234.5", 1, "1234.5"}, {nullptr, u"1,5x", -4, ""},
    };
    for (const Case& c : cases) {
        ScopedVariable variable("ZV_XML_IMPORT_REGIONAL", c.setting);
        RowsReport r(kTable);
        r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
        std::u16string text = u"<rows><r><a>1</a><b>n</b><c>" + std::u16string(c.value) + u"</c></r></rows>";
        EXPECT_EQ(importInto(r, kXmlString, text), c.answer) << (c.setting ? c.setting : "unset");
        // A refused value has no amount to compare, so the item is read only after a successful
        // import.
        if (c.answer > 0) {
            EXPECT_EQ(itemText(r, 1, 3), c.amount) << (c.setting ? c.setting : "unset");
        }
    }
}

TEST(ImportXml, ShowsOrTracesADocumentThatDoesNotParse) {
    const std::u16string broken = u"<rows>\n<r><a>1</a></r>\n<r><a>2</b></r></rows>";
    {
        RowsReport r(kTable);
        std::string tracePath = scratchPath("broken.trace");
        // The stream is a temporary, closed at the end of the statement, so the old text is on
        // disk before the import starts. Its absence afterwards shows that a trace replaces the
        // file instead of appending to it.
        std::ofstream(tracePath) << "old trace\n";
        RecordingPrompts prompts;
        EXPECT_EQ(importTraced(r, broken, tracePath), -11);
        EXPECT_TRUE(prompts.prompts.empty());
        std::string trace = readAll(tracePath);
        EXPECT_EQ(trace.find("old trace"), std::string::npos);
        EXPECT_NE(trace.find("XML Parse Error"), std::string::npos) << trace;
        EXPECT_NE(trace.find("The XML data could not be read."), std::string::npos) << trace;
        EXPECT_NE(trace.find("line 3, column "), std::string::npos) << trace;
        EXPECT_EQ(r.primary()->rowCount(), 0u);
    }
    {
        // The same document with prompts left on: the answer is still -11, but the error now
        // appears as exactly one prompt.
        RecordingPrompts prompts;
        RowsReport r(kTable);
        EXPECT_EQ(importInto(r, kXmlString, broken), -11);
        // A fatal check, because the lines below index the first prompt.
        ASSERT_EQ(prompts.prompts.size(), 1u);
        EXPECT_EQ(zvshrUtf16ToUtf8(prompts.prompts[0].title), "XML Parse Error");
        // The mask separates the icon from the button bits that share the style value.
        EXPECT_EQ(prompts.prompts[0].style & MB_ICONMASK, UINT(MB_ICONHAND));
        RowsReport missing(kTable);
        missing.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
        // A file that does not exist gives the same answer as one that does not parse.
        EXPECT_EQ(importFile(missing, TF_IMPORT_XML, scratchPath("missing.xml")), -11);
    }
}

TEST(ImportXml, ReadsNothingOutsideTheDocument) {
    std::string secret = writeFile("secret.txt", "SECRET");
    std::string dtd = writeFile("secret.dtd", "<!ENTITY e \"SECRET\">");
    // Three ways to refer to a file: an external entity used in a value, an external DTD, and an
    // external parameter entity expanded inside the DTD. Both files really exist, so the text
    // cannot be absent merely because a path was wrong.
    const std::u16string documents[] = {
        u"<!DOCTYPE rows [<!ENTITY e SYSTEM \"file://" + zvshrUtf8ToUtf16(secret) +
            u"\">]><rows><r><a>1</a><b>&e;</b></r></rows>",
        u"<!DOCTYPE rows SYSTEM \"" + zvshrUtf8ToUtf16(dtd) + u"\"><rows><r><a>1</a><b>x</b></r></rows>",
        u"<!DOCTYPE rows [<!ENTITY % p SYSTEM \"" + zvshrUtf8ToUtf16(dtd) +
            u"\"> %p;]><rows><r><a>1</a><b>x</b></r></rows>",
    };
    for (const std::u16string& text : documents) {
        RowsReport r(kTable);
        r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
        int32_t answer = importInto(r, kXmlString, text);
        for (const std::string& row : rowTexts(r)) EXPECT_EQ(row.find("SECRET"), std::string::npos) << row;
        // The outside reference is passed over, not treated as an error: the document's own row
        // still has to arrive.
        EXPECT_EQ(answer, 1) << zvshrUtf16ToUtf8(text);
    }
}

TEST(ImportXml, StopsAnEntityExpansionBomb) {
    std::u16string bomb = u"<?xml version=\"1.0\"?><!DOCTYPE rows [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    char16_t previous = u'a';
    // Each of the ten entities b to k refers ten times to the one before it, so &k; stands for
    // 10^10 copies of a's text although the document itself stays small. The variable previous
    // trails name by one letter.
    for (char16_t name = u'b'; name <= u'k'; ++name, ++previous) {
        bomb += u"<!ENTITY ";
        bomb += name;
        bomb += u" \"";
        for (int i = 0; i < 10; ++i) bomb += u"&" + std::u16string(1, previous) + u";";
        bomb += u"\">";
    }
    bomb += u"]><rows><r><a>1</a><b>&k;</b></r></rows>";
    // Read after the document is built, so its own size does not count towards the 64 MB allowed
    // below.
    const long before = peakKilobytes();
    RowsReport r(kTable);
    std::string tracePath = scratchPath("bomb.trace");
    EXPECT_EQ(importTraced(r, bomb, tracePath), -11);
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);
    std::string trace = readAll(tracePath);
    // The first letter is left out so that either capitalisation of the word matches.
    EXPECT_NE(trace.find("xpansion"), std::string::npos) << trace;
    // Character references and the predefined entities of ordinary data are no
    // entity expansions: a long text of them imports.
    std::u16string escaped;
    // Each round decodes to three characters, 15000 in all, which fits the char(20000) column
    // below.
    for (int i = 0; i < 5000; ++i) escaped += u"&amp;&lt;&#65;";
    RowsReport plain(u"table(column=(type=char(20000) name=t dbname=\"t.t\"))");
    EXPECT_EQ(importInto(plain, kXmlString, u"<rows><r><t>" + escaped + u"</t></r></rows>"), 1);
    EXPECT_EQ(itemText(plain, 1, 1).substr(0, 6), "&<A&<A");
}

}  // namespace

namespace {

// Columns: 1 id long, 2 name char(10), 3 twice computed, 4 code char(4).
const char16_t* kTemplateTable =
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\")\r\n"
    u" column=(type=number name=twice compute=\"id * 2\")\r\n"
    u" column=(type=char(4) name=code dbname=\"t.code\"))";

// Puts a tilde before each quote, backslash and tilde, so a"b becomes "a~"b". Without it the first
// quote inside a template would end the attribute's value early.
std::u16string quoted(const std::u16string& text) {
    std::u16string out = u"\"";
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\' || c == u'~') out += u'~';
        out += c;
    }
    return out + u"\"";
}

// The template table with an export template "staff" of the text (none when null),
// and an import by the template of that name traced into the file.
std::u16string templateDefinition(const char16_t* name, const char16_t* templateText, const std::string& tracePath) {
    std::u16string text = std::u16string(kTemplateTable) + u"\r\nexport.xml(";
    // With no text the export block stays empty, so the name given to the import has nothing to
    // match.
    if (templateText) text += u"template=(name=\"staff\" xml=" + quoted(templateText) + u")";
    return text + u")\r\nimport.xml(usetemplate=" + quoted(name) + u" trace=yes tracefile=" +
           quoted(zvshrUtf8ToUtf16(tracePath)) + u")\r\n";
}

// Unlike importTraced this sets no trace fields, since the definition itself carries trace=yes and
// the file name.
int32_t importByTemplate(RowsReport& r, const std::u16string& data) {
    r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
    TFImportOptions options;
    options.source = data.c_str();
    options.flags = kXmlString;
    TFImportDataXML importer(r.get(), options);
    return importer.Import();
}

TEST(ImportXmlTemplate, MapsElementsAndAttributesOntoNamedColumns) {
    // The element marked as the detail band is the repeating row, and the text of its elements and
    // attributes names the target column. The data is matched by element, not by position: the
    // first person has number before who, yet both values land correctly.
    const char16_t* templateText =
        u"<staff><header>ignored</header><person __zvband=\"detail\" code=\"code\">"
        u"<who><given>name</given></who><number>id</number><double>twice</double>"
        u"<again>name</again><blank/></person></staff>";
    const std::u16string data =
        u"<staff><header>h</header>"
        u"<person code=\"A1\"><number>1</number><who><given>Ann</given></who><double>99</double></person>"
        u"<person><number>2</number><blank>b</blank><again>Zed</again></person></staff>";
    // The template in use is named by a constant, or by the expression after a tab.
    for (const char16_t* name : {u"staff", u"other\t'st' + 'aff'"}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(name));
        std::string tracePath = scratchPath("template.trace");
        RowsReport r(templateDefinition(name, templateText, tracePath));
        ASSERT_TRUE(r.get()) << r.error();
        EXPECT_EQ(importByTemplate(r, data), 2);
        // Column 3 is computed and cannot be a target, so it is left out of the row texts; the 99
        // sent for it is dropped and the trace reports "twice" as not found.
        std::vector<std::string> rows;
        for (uint32_t row = 1; row <= r.primary()->rowCount(); ++row)
            rows.push_back(itemText(r, row, 1) + "|" + itemText(r, row, 2) + "|" + itemText(r, row, 4));
        // The second item naming "name" is dropped, so row 2 has no name.
        EXPECT_EQ(rows, (std::vector<std::string>{"1|Ann|A1", "2|<null>|<null>"}));
        std::string trace = readAll(tracePath);
        EXPECT_NE(trace.find("Import template: staff"), std::string::npos) << trace;
        EXPECT_NE(trace.find("not found: column \"twice\""), std::string::npos) << trace;
        EXPECT_NE(trace.find("dropped: column 2 (name)"), std::string::npos) << trace;
        EXPECT_NE(trace.find("not found: column \"\""), std::string::npos) << trace;
        EXPECT_NE(trace.find("mapped to column 4 (code)"), std::string::npos) << trace;
    }
}

TEST(ImportXmlTemplate, RefusesTemplatesThatCannotBeUsed) {
    struct Case {
        const char* what;
        const char16_t* text;
        int32_t answer;
        const char* traced;
    };
    // All four refusals answer -12, so only the traced message tells them apart.
    const Case cases[] = {
        {"unknown template", nullptr, -12, "The XML import template was not found."},
        {"template that does not parse", u"<a><b></a>", -12, "The XML import template could not be parsed."},
        {"no row element", u"<a><b>id</b></a>", -12, "The XML template has no row element."},
        {"no item names a column", u"<a><r __zvband=\"detail\"><x>nothing</x><y/></r></a>", -12,
         "No item of the XML import template names a column of the report."},
    };
    for (const Case& c : cases) {
        std::string tracePath = scratchPath("refused.trace");
        RowsReport r(templateDefinition(c.text ? u"staff" : u"missing", c.text, tracePath));
        ASSERT_TRUE(r.get()) << r.error();
        // A document without rows answers -1 in plain mode; getting -12 here shows that the
        // template's failure decides the answer.
        EXPECT_EQ(importByTemplate(r, u"<a/>"), c.answer) << c.what;
        EXPECT_NE(readAll(tracePath).find(c.traced), std::string::npos) << c.what << "\n" << readAll(tracePath);
    }
}

}  // namespace
