// Definitions generated from a result-set description: the frame, the style string,
// the unit rules, quoting of caller texts, the table block and the tabular and list
// layouts; every generated text must compile and write back stably.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text_buffer.h"
#include "definition/generate/gen_context.h"
#include "definition/generate/style_string.h"
#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "host/shr/rich_text_control.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "platform/clipboard.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "tf_syntax.h"

namespace {

// Test-side form of a description column. Name and alias are copied into the description, while
// heading and expression stay pointers, so the tests pass literals for them.
struct Column {
    std::u16string name;
    uint8_t type;
    uint32_t length = 10;
    const char16_t* heading = nullptr;
    const char16_t* expression = nullptr;
    uint32_t key = 0;
    std::u16string alias = u"";
};

// A description of the columns, kept with the texts it points at.
struct Description {
    explicit Description(const std::vector<Column>& cols) : columns(cols.size()) {
        for (size_t i = 0; i < cols.size(); ++i) {
            TFSyntaxDescColumn& c = columns[i];
            // Clearing comes first because string::copy writes no terminator; the zeros left
            // behind the name and alias end them.
            c = {};
            cols[i].name.copy(c.dbName, cols[i].name.size());
            cols[i].alias.copy(c.dbAlias, cols[i].alias.size());
            c.type = cols[i].type;
            c.length = cols[i].length;
            c.heading = cols[i].heading;
            c.expression = cols[i].expression;
            c.key = cols[i].key;
        }
        desc = {};
        desc.columnCount = int16_t(columns.size());
        // Points into the vector of this same object. A copied Description would still point at
        // the columns of its source, so the tests build one in place and pass it by reference.
        desc.columns = columns.data();
    }
    std::vector<TFSyntaxDescColumn> columns;
    TFSyntaxDesc desc;
};

class Generate : public ::testing::Test {
protected:
    void SetUp() override {
        heap = zvshrHeapCreate(0);
        // Takes the screen out of the measuring, so widths and heights are the same on every
        // machine. The switch is not tied to the heap or a context, which is why TearDown sets it
        // back for later tests.
        tfGenUseScreenMetrics(false);
    }
    void TearDown() override {
        tfGenUseScreenMetrics(true);
        zvshrHeapDestroy(heap);
    }

    // The generated text ("" on failure, the message in `error`).
    std::u16string generate(Description& d, const char16_t* style, const char16_t* sql = nullptr,
                            const TFSyntaxArgList* args = nullptr) {
        // Starts with a question mark so that an untouched buffer shows. A test that expects an
        // empty message then proves that the generator cleared it.
        char16_t buffer[TF_SYNTAX_ERROR_CHARS] = {u'?'};
        char16_t* text = tfSyntaxFromDesc(heap, 0, &d.desc, sql, args, style, buffer);
        error = buffer;
        if (text == nullptr) return u"";
        // Copied before the free, so the tests need not care about the generator's heap block.
        std::u16string out = text;
        tfSyntaxFree(heap, text);
        return out;
    }

    ZVHeap* heap = nullptr;
    std::u16string error;
};

// Compiles the text, writes it back and compiles that again: both writes must agree.
void expectCompilesAndRoundTrips(const std::u16string& text) {
    // Compiles source and puts its written form into out. It returns an empty string on success
    // and the compiler's message otherwise, which the assertions below print.
    auto write = [](const std::u16string& source, std::u16string& out) {
        char16_t buffer[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(source.c_str(), buffer, nullptr, 0);
        if (record == nullptr) return std::string("compile: ") + zvshrUtf16ToUtf8(buffer);
        TFTextBuffer written{};
        // The written text is allocated in the record's heap and is therefore copied to out before
        // tfFree.
        written.heap = record->heap;
        record->reportObject->WriteSyntax(written);
        out.assign(written.text, written.length);
        tfFree(record);
        return std::string();
    };
    std::u16string first, second;
    // A failed ASSERT leaves this helper only; the calling test goes on with its next statement.
    ASSERT_EQ(write(text, first), "") << zvshrUtf16ToUtf8(text);
    ASSERT_EQ(write(first, second), "") << zvshrUtf16ToUtf8(first);
    // Compares the two written forms and not the generated source, whose spacing and order may
    // differ from what the writer produces.
    EXPECT_EQ(first, second);
}

bool contains(const std::u16string& text, const std::u16string& part) { return text.find(part) != std::u16string::npos; }

// Moves on by one character after a hit, so overlapping occurrences count too: "aa" is found twice
// in "aaa".
size_t count(const std::u16string& text, const std::u16string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool endsWith(const std::u16string& text, const std::u16string& tail) {
    // The size test must come first, as the subtraction of unsigned sizes would wrap for a tail
    // longer than the text.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The tests depend on this order: group(1) takes id, group(1,2) takes id and first_name, and
// salary remains as the number to be summed.
const std::vector<Column> kThree = {
    {u"id", TF_SYNTAX_LONG, 10, nullptr, nullptr, 1},
    {u"first_name", 1, 20},
    {u"salary", TF_SYNTAX_DECIMAL, 12},
};

// A null and an empty style string must give the same defaults, so both run through the same
// expectations.
TEST_F(Generate, NullOrEmptyStyleGivesTabularWithTheDefaultFrame) {
    for (const char16_t* style : {static_cast<const char16_t*>(nullptr), u""}) {
        Description d(kThree);
        std::u16string text = generate(d, style, u"select id, first_name, salary from emp");
        ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
        // rfind with position 0 tests for a prefix: it can match at the very start only.
        EXPECT_EQ(text.rfind(u"release 11;\r\ntabulaform(units=0 timer_interval=0 color=1073741824 processing=0 ", 0), 0u);
        EXPECT_TRUE(endsWith(text, u"\r\nhtmltable(border=\"0\" cellpadding=\"1\" cellspacing=\"1\" "
                                   u"generatecss=\"no\" nowrap=\"no\")"));
        EXPECT_EQ(count(text, u"\r\ncolumn(band=detail "), 3u);
        EXPECT_EQ(count(text, u"\r\ntext(band=header "), 3u);
        EXPECT_TRUE(contains(text, u"tabsequence=10 ") && contains(text, u"tabsequence=20 ") &&
                    contains(text, u"tabsequence=30 "));
        EXPECT_TRUE(contains(text, u" key=yes name=id dbname=\"id\""));
        // No heading was given, so it is made from the column name: first_name becomes First Name.
        EXPECT_TRUE(contains(text, u"text=\"First Name\""));
        expectCompilesAndRoundTrips(text);
    }
}

TEST_F(Generate, ColumnsFollowEachOtherByTheGapAndTheirWidths) {
    Description d(kThree);
    std::u16string text = generate(d, u"style(horizontal_spread=10 left_margin=5)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    // Without a screen: 5 pixels a character, widths in base units; headings 6 pixels a character.
    std::vector<int> xs;
    for (size_t at = text.find(u"\r\ncolumn(band=detail "); at != std::u16string::npos;
         at = text.find(u"\r\ncolumn(band=detail ", at + 1)) {
        // The search starts at the object's own position and takes the first x=" after it; the 3
        // skips those characters so that the digits follow.
        size_t x = text.find(u"x=\"", at) + 3;
        xs.push_back(std::stoi(zvshrUtf16ToUtf8(text.substr(x, text.find(u'"', x) - x))));
    }
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_EQ(xs[0], 5);
    // The width of the column before lies between the two positions, so the distance must be more
    // than the gap of 10. The exact width is left open.
    EXPECT_GT(xs[1], xs[0] + 10);
    EXPECT_GT(xs[2], xs[1] + 10);
    expectCompilesAndRoundTrips(text);
}

TEST_F(Generate, CallerTextsAreQuotedSoTheyCannotAddAttributes) {
    // Heading and alias hold a quote and a closing parenthesis. Unescaped, the quote would end the
    // value, and the rest would be read as attributes of the object or close it.
    Description d({{u"a\"b", 1, 5, u"x) retrieve=\"delete from emp\"", nullptr, 0, u"al\"ias)"},
                   {u"total", TF_SYNTAX_NUMBER, 5, nullptr, u"len(\"x\") + 1"}});
    // The style string uses the same tilde escape. Its title is read as a"b and escaped again on
    // writing, so it looks unchanged in the result.
    std::u16string text = generate(d, u"tabulaform(message.title=\"a~\"b\")", u"select \"a\"\"b\" from t");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_TRUE(contains(text, u" message.title=\"a~\"b\""));
    EXPECT_TRUE(contains(text, u"dbname=\"a~\"b\" dbalias=\"al~\"ias)\""));
    EXPECT_TRUE(contains(text, u"text=\"x) retrieve=~\"delete from emp~\"\""));
    EXPECT_TRUE(contains(text, u"expression = \"len(~\"x~\") + 1\""));
    // All four quotes of the select get a tilde of their own, also the doubled pair in the middle.
    EXPECT_TRUE(contains(text, u"retrieve=\"select ~\"a~\"~\"b~\" from t\""));
    expectCompilesAndRoundTrips(text);
}

TEST_F(Generate, FrameSettingsOfTheStyleString) {
    Description d(kThree);
    std::u16string text = generate(d, u"tabulaform(rows_per_detail=3 row.resize=2)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_TRUE(contains(text, u" row.resize=2  rows_per_detail=3)\r\n"));
    // Three columns repeated for three rows in a detail give nine objects. The copies are told
    // apart by a row number at the end of their names, for columns and headings alike.
    EXPECT_EQ(count(text, u"\r\ncolumn(band=detail "), 9u);
    EXPECT_TRUE(contains(text, u"row_in_detail=3 ") && contains(text, u"name=first_name_3 )") &&
                contains(text, u" name=first_name_t_2)"));
    expectCompilesAndRoundTrips(text);
}

TEST_F(Generate, TooManyColumnsFail) {
    // 1001 is the first count over the limit and still fits the 16-bit column count of the
    // description.
    std::vector<Column> many(1001, Column{u"c", TF_SYNTAX_LONG});
    Description d(many);
    EXPECT_EQ(generate(d, nullptr), u"");
    EXPECT_EQ(error, u"Cannot generate Tabulaform with more than 1000 columns.");
}

TEST_F(Generate, AnInvalidStyleStringFailsQuotingIt) {
    Description d(kThree);
    // A bad style word, a missing parenthesis, an unknown clause, a number outside the allowed
    // units, a height that is no number and a computation of 21 characters. The message always
    // quotes the whole style string, not the item at fault.
    for (const char16_t* style :
         {u"style(type=bogus)", u"style(type=grid", u"nonsense(x=1)", u"tabulaform(units=7)", u"text(font.height=x)",
          u"crosstab(numvalues=1 computations=\"123456789012345678901\")"}) {
        EXPECT_EQ(generate(d, style), u"");
        EXPECT_EQ(error, u"Style string '" + std::u16string(style) + u"' is not valid.");
    }
}

TEST_F(Generate, ArgumentsAndUnboundNestedSource) {
    TFSyntaxArg arguments[3] = {};
    std::u16string names[3] = {u"n", u"s", u"d"};
    uint8_t types[3] = {TF_SYNTAX_ARG_NUMBER, TF_SYNTAX_ARG_STRINGLIST, TF_SYNTAX_ARG_DATE};
    for (int i = 0; i < 3; ++i) {
        // Like the column names, these are copied without a terminator; the zeroed array supplies
        // it.
        names[i].copy(arguments[i].name, names[i].size());
        arguments[i].type = types[i];
    }
    // The list only points at the array above, so both must live until the text is generated.
    TFSyntaxArgList list{0, 3, arguments};
    Description d(kThree);
    std::u16string text = generate(d, nullptr, u"select id, first_name, salary from emp where id = :n", &list);
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    // The arguments are written in list order, each type as its word, and the clause closes the
    // table block.
    EXPECT_TRUE(contains(text, u"\r\narguments=((\"n\", number), (\"s\", stringlist), (\"d\", date)))"));
    expectCompilesAndRoundTrips(text);
}

TEST_F(Generate, LabelStyleListsColumnsBelowEachOther) {
    Description d(kThree);
    std::u16string text = generate(d, u"style(type=label) tabulaform(units=2 label.shape=ellipse label.name=\"x\")");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    // The style string's word ellipse is written as oval.
    EXPECT_TRUE(contains(text, u"label.shape=oval ") && contains(text, u"label.name=\"x\")"));
    EXPECT_FALSE(contains(text, u"text(band=header"));
    EXPECT_EQ(count(text, u"\r\ncolumn(band=detail id="), 3u);
    // Labels across and down left at 0 are written as one of each.
    EXPECT_TRUE(contains(text, u" label.columns=1 ") && contains(text, u" label.rows=1 ")) << zvshrUtf16ToUtf8(text);
    expectCompilesAndRoundTrips(text);
    // Columns and rows are corrected separately: the 3 stays while the 0 beside it becomes 1.
    text = generate(d, u"style(type=label) tabulaform(label.columns=3 label.rows=0)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_TRUE(contains(text, u" label.columns=3 ") && contains(text, u" label.rows=1 ")) << zvshrUtf16ToUtf8(text);
}

TEST_F(Generate, StylesWithoutTheirLayoutFailPlainly) {
    Description d(kThree);
    EXPECT_EQ(generate(d, u"style(type=ole)"), u"");
    // Only the start of the message is compared; what follows it is left open.
    EXPECT_EQ(error.rfind(u"A definition cannot be generated for the ", 0), 0u) << zvshrUtf16ToUtf8(error);
}

// The graph style of a description writes one graph object after its table block.
TEST_F(Generate, TheGraphStyleWritesOneGraph) {
    Description d(kThree);
    const std::u16string text = generate(d, u"style(type=graph)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_EQ(count(text, u"graph(band=background "), 1u) << zvshrUtf16ToUtf8(text);
    expectCompilesAndRoundTrips(text);
}

TEST_F(Generate, FreeFormBlocksWrapAtTheWrapHeight) {
    // x of each column object.
    auto columnXs = [](const std::u16string& text) {
        std::vector<int> xs;
        for (size_t at = text.find(u"\r\ncolumn(band=detail "); at != std::u16string::npos;
             at = text.find(u"\r\ncolumn(band=detail ", at + 1)) {
            size_t x = text.find(u"x=\"", at) + 3;
            xs.push_back(std::stoi(zvshrUtf16ToUtf8(text.substr(x, text.find(u'"', x) - x))));
        }
        return xs;
    };
    Description one(kThree);
    // With no height given the three columns share one x, so they stand below each other, each
    // with its label and a colon in the detail band.
    std::u16string text = generate(one, u"style(type=form)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_FALSE(contains(text, u"\r\nheader("));
    EXPECT_TRUE(contains(text, u"text(band=detail text=\"First Name:\""));
    std::vector<int> xs = columnXs(text);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_TRUE(xs[0] == xs[1] && xs[1] == xs[2]);
    expectCompilesAndRoundTrips(text);

    Description narrow(kThree);
    // A wrap height of 1 is less than one block needs, so each column starts a new pile further
    // right and the x values rise strictly.
    text = generate(narrow, u"style(type=form vertical_size=1)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    xs = columnXs(text);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_TRUE(xs[0] < xs[1] && xs[1] < xs[2]);
    expectCompilesAndRoundTrips(text);

    Description nested(kThree);
    text = generate(nested, u"style(type=nested)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    // The nested style writes an unbound table, so no column objects may follow.
    EXPECT_TRUE(contains(text, u"\r\n\tunbound=\"yes\")"));
    EXPECT_FALSE(contains(text, u"column(band="));
    expectCompilesAndRoundTrips(text);
}

TEST_F(Generate, GroupReportSumsTheOtherNumericColumns) {
    Description d(kThree);
    // The ~n of the title is read as a line break and written as ~n again, so the heading below
    // holds the same text.
    std::u16string text = generate(d, u"style(type=group) group(1) title(\"Staff~nlist\")");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_TRUE(contains(text, u"\r\ngroup(level=1 ") && contains(text, u" by=( \"id\"))"));
    EXPECT_TRUE(contains(text, u"\r\ncolumn(band=header.1 id=1 "));
    EXPECT_EQ(count(text, u"expression=\"sum(salary for group 1)\""), 1u);
    EXPECT_EQ(count(text, u"expression=\"sum(salary for all)\""), 1u);
    // id is a number as well, but as the grouping column it must not be totalled.
    EXPECT_FALSE(contains(text, u"sum(id "));
    EXPECT_TRUE(contains(text, u"expression=\"'Page ' + page() + ' of ' + pagecount()\""));
    EXPECT_TRUE(contains(text, u"text(band=header text=\"Staff~nlist\""));
    // Three title lines: the date two heading lines below the top.
    // Without a screen a heading line is 13 pixels: (3 - 1) * 13 + 1 pixels are 108 base units.
    EXPECT_TRUE(contains(text, u"\r\ncompute(band=header x=\"0\" y=\"108\" "));
    expectCompilesAndRoundTrips(text);

    // Grouping by b, the one number, leaves only a text column. With nothing to sum there is no
    // summary band and the group trailer has height 0.
    Description plain({{u"a", 1, 5}, {u"b", TF_SYNTAX_NUMBER, 5}});
    text = generate(plain, u"style(type=group) group(2)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_FALSE(contains(text, u"\r\nsummary("));
    EXPECT_TRUE(contains(text, u" trailer.height=0 "));
    expectCompilesAndRoundTrips(text);
}

// The number of attribute `name` ("x", "y", ...) of each object whose text starts
// with `start`, in text order.
std::vector<int> attributes(const std::u16string& text, const std::u16string& start, const std::u16string& name) {
    std::vector<int> values;
    // The blank in front keeps a short name from matching the end of a longer one: width must not
    // hit percentwidth. The quote limits it to attributes written directly as name="value".
    const std::u16string key = u" " + name + u"=\"";
    for (size_t at = text.find(start); at != std::u16string::npos; at = text.find(start, at + 1)) {
        // An object ends at the next line break. The start texts begin with one themselves, so the
        // search begins one character later. For the last object this is npos, which no position
        // exceeds.
        const size_t end = text.find(u"\r\n", at + 1);
        const size_t v = text.find(key, at);
        // An object without the attribute is skipped, which would otherwise pick up the value of
        // the next object. The result can so be shorter than the number of objects.
        if (v == std::u16string::npos || v > end) continue;
        const size_t from = v + key.size();
        values.push_back(std::stoi(zvshrUtf16ToUtf8(text.substr(from, text.find(u'"', from) - from))));
    }
    return values;
}

// Reads the first unquoted number of that name in the whole text, or -1 if there is none. The 2
// skips the blank and the equals sign; stoi stops at the first character that is no digit, so the
// 12 only needs to be long enough.
int attribute(const std::u16string& text, const std::u16string& name) {
    const size_t v = text.find(u" " + name + u"=");
    if (v == std::u16string::npos) return -1;
    return std::stoi(zvshrUtf16ToUtf8(text.substr(v + name.size() + 2, 12)));
}

TEST_F(Generate, TreesPutTheirGroupingColumnsInTheGroupHeader) {
    struct Case {
        const char16_t* style;
        const char16_t* processing;
        // Number of rectangles expected in the header band: two for the tree rows, none for the
        // grid tree.
        size_t rules;
        bool stacked;   // the grouping columns one below the other
    } cases[] = {
        {u"style(type=tree) group(1)", u" processing=8 ", 2, false},
        {u"style(type=gridtree) group(1,2)", u" processing=9 ", 0, true},
        {u"style(type=tree) group(1,2)", u" processing=8 ", 2, false},
    };
    for (const Case& c : cases) {
        Description d(kThree);
        std::u16string text = generate(d, c.style, u"select id, first_name, salary from emp");
        const std::string what = zvshrUtf16ToUtf8(c.style);
        ASSERT_FALSE(text.empty()) << what << zvshrUtf16ToUtf8(error);
        EXPECT_TRUE(contains(text, c.processing)) << what;
        EXPECT_TRUE(contains(text, u"\r\ntree(type=1 showconnectlines=yes showleafnodeconnectLines=yes "
                                   u"showtreenodeicon=no indent="))
            << what;
        EXPECT_TRUE(contains(text, u"  defaultexpandtolevel=1  StateIconAlignMode=0 )\r\n")) << what;
        EXPECT_EQ(count(text, u"\r\nrectangle(band=header "), c.rules) << what;
        const int indent = attribute(text, u"indent");
        const std::vector<int> groupX = attributes(text, u"\r\ncolumn(band=header.1 ", u"x");
        const std::vector<int> groupY = attributes(text, u"\r\ncolumn(band=header.1 ", u"y");
        const std::vector<int> detailX = attributes(text, u"\r\ncolumn(band=detail ", u"x");
        const std::vector<int> headingX = attributes(text, u"\r\ntext(band=header ", u"x");
        const std::vector<int> rowHeight = attributes(text, u"\r\ncolumn(band=detail ", u"height");
        // The number of grouping columns, taken from the group clause of the style. The other
        // counts follow from it: 3 - 2 = 1 column is left for the detail band and the headings.
        const size_t grouping = c.stacked || contains(c.style, u"1,2") ? 2 : 1;
        ASSERT_EQ(groupX.size(), grouping) << what;
        ASSERT_EQ(detailX.size(), 3 - grouping) << what;
        ASSERT_EQ(headingX.size(), 3 - grouping) << what;
        // The detail columns are set in by the indent from the first grouping column;
        // the first heading reaches over that indent.
        EXPECT_EQ(detailX[0], groupX[0] + indent) << what;
        EXPECT_EQ(headingX[0], groupX[0]) << what;
        if (c.stacked) {
            EXPECT_EQ(groupX[1], groupX[0]) << what;
            // One row height apart, measured on a detail column of the same text, so the check
            // needs no fixed height.
            EXPECT_EQ(groupY[1], groupY[0] + rowHeight[0]) << what;
        } else if (grouping == 2) {
            EXPECT_GT(groupX[1], groupX[0]) << what;
            // Without stacking the second grouping column stands to the right on the same line.
            EXPECT_EQ(groupY[1], groupY[0]) << what;
        }
        EXPECT_TRUE(contains(text, grouping == 2 ? u" by=( \"id\", \"first_name\"))" : u" by=( \"id\"))")) << what;
        expectCompilesAndRoundTrips(text);
    }
}

TEST_F(Generate, ATemplateReportLendsItsBandHeights) {
    char16_t buffer[TF_ERROR_BUFFER_CHARS] = {};
    // The three heights differ so that a mixed-up band would show. The template's own column a
    // plays no part in the expected texts.
    TFReportRecord* templateReport =
        tfCompile(u"release 11;\r\nheader(height=200)\r\ndetail(height=150)\r\nsummary(height=90)\r\n"
                  u"table(column=(type=long name=a dbname=\"a\"))",
                  buffer, nullptr, 0);
    ASSERT_NE(templateReport, nullptr) << zvshrUtf16ToUtf8(buffer);
    TFSyntaxDescStyle style{};
    style.templateReport = templateReport;
    Description tabular(kThree);
    // The description keeps a pointer to the local style record, which the later descriptions in
    // this test share.
    tabular.desc.style = &style;
    std::u16string text = generate(tabular, u"");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_TRUE(contains(text, u"\r\nheader(height=200)\r\ndetail(height=150)")) << zvshrUtf16ToUtf8(text);
    expectCompilesAndRoundTrips(text);

    // The tabular layout above shows the header and detail heights; the crosstab is used because
    // it also writes a summary band, which takes the 90.
    Description crosstab({{u"region", 1, 8}, {u"amount", TF_SYNTAX_NUMBER, 8}});
    crosstab.desc.style = &style;
    text = generate(crosstab, u"style(type=crosstab) crosstab(numrows=1 numvalues=1 computations=\"sum\")");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_TRUE(contains(text, u"\r\nsummary(height=90)"));
    expectCompilesAndRoundTrips(text);

    // A template that is no live report is refused, not read.
    tfFree(templateReport);
    Description gone(kThree);
    gone.desc.style = &style;
    EXPECT_EQ(generate(gone, u""), u"");
    EXPECT_EQ(error, u"A definition cannot be generated for a template that is no live report.");
}

// Several columns across: with an n-up record whose two words are 0, each header band
// takes the height of the template's band of its number (the template's first header
// band's past its last one); with a word set, or without the record, every band takes
// the template's first header band's height; without a template the n-up record
// changes nothing.
TEST_F(Generate, AnNupRecordChoosesTheTemplatesHeaderHeights) {
    char16_t buffer[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* templateReport = tfCompile(
        u"release 11;\r\nheader[1](height=30)\r\nheader[2](height=40)\r\nheader[3](height=50)\r\n"
        u"detail(height=150)\r\ntable(column=(type=long name=a dbname=\"a\"))",
        buffer, nullptr, 0);
    ASSERT_NE(templateReport, nullptr) << zvshrUtf16ToUtf8(buffer);
    TFSyntaxDescNup perBand{}, shared{};
    // One nonzero word is enough to turn the band-by-band choice off; perBand keeps both words 0.
    shared.heightWords[1] = 1;
    Description plain(kThree);
    // Generated without a template to learn the normal height of a header band. The last case
    // expects exactly this value, so it follows the layout instead of a fixed number.
    const std::u16string oneLine = generate(plain, u"style(type=tabular headers=2)");
    const std::u16string first = u"\r\nheader[1](height=";
    const size_t at = oneLine.find(first);
    ASSERT_NE(at, std::u16string::npos) << zvshrUtf16ToUtf8(oneLine);
    const size_t from = at + first.size();
    // Takes the characters between "height=" and the closing parenthesis.
    const std::u16string defaultHeight = oneLine.substr(from, oneLine.find(u')', from) - from);
    struct Case {
        const char* what;
        bool withTemplate;
        const TFSyntaxDescNup* nup;
        const char16_t* style;
        std::u16string headers;
    } cases[] = {
        {"each band its own", true, &perBand, u"style(type=tabular headers=4)",
         u"\r\nheader[1](height=30)\r\nheader[2](height=40)\r\nheader[3](height=50)\r\nheader[4](height=30)"},
        {"a word set", true, &shared, u"style(type=tabular headers=3)",
         u"\r\nheader[1](height=30)\r\nheader[2](height=30)\r\nheader[3](height=30)"},
        {"no n-up record", true, nullptr, u"style(type=tabular headers=2)",
         u"\r\nheader[1](height=30)\r\nheader[2](height=30)"},
        {"no template", false, &perBand, u"style(type=tabular headers=2)",
         u"\r\nheader[1](height=" + defaultHeight + u")\r\nheader[2](height=" + defaultHeight + u")"},
    };
    // With four header bands and a template of three, the heights are 30, 40, 50 and again 30 for
    // the fourth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFSyntaxDescStyle style{};
        style.templateReport = c.withTemplate ? templateReport : nullptr;
        style.nupRecord = c.nup;
        Description d(kThree);
        d.desc.style = &style;
        const std::u16string text = generate(d, c.style);
        ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
        // The start of the detail band is part of the searched text, so an extra header band after
        // the expected ones fails the test.
        EXPECT_TRUE(contains(text, c.headers + u"\r\ndetail(")) << zvshrUtf16ToUtf8(text);
        expectCompilesAndRoundTrips(text);
    }
    // Freed after the loop, as the cases borrow the same template.
    tfFree(templateReport);
}

TEST_F(Generate, DisplayRecordsWriteTheirEditStyleAndLook) {
    // The common look of the rows below. Its values are strings and go into the text as they
    // stand, within quotes.
    TFSyntaxDescDisplay look{};
    look.format = u"#,##0.00";
    look.font.face = u"Arial";
    look.font.height = u"-10";
    look.font.weight = u"400";
    // A zero underline leaves no trace: in the expected text font.charset follows font.weight
    // directly.
    look.font.underline = u"0";
    look.font.charset = u"0";
    look.font.pitch = u"2";
    look.font.family = u"2";
    look.color = u"255";
    look.border = u"2";
    look.alignment = u"1";
    // Position and size given here take the place of computed ones. The x is not set, so the 5
    // expected below comes from the layout.
    look.y = u"7";
    look.height = u"60";
    look.width = u"300";
    struct Case {
        // The edit-style kind joined with its option bits. The same record fields serve several
        // kinds, so the expected text shows which of them a kind writes.
        uint32_t kindFlags;
        int16_t limit;
        const char16_t* mask;
        const char16_t* edit;   // the edit-style items as written
    } cases[] = {
        {TF_SYNTAX_EDIT | 0x80000000 | 0x10000000, 12, u"##\"x",
         u"edit.limit=12 edit.case=upper edit.format=\"##~\"x\" edit.focusrectangle=no edit.autoselect=no "
         u"edit.password=yes "},
        {TF_SYNTAX_DDLB | 0x80000000 | 0x4000000, 5, nullptr,
         u"ddlb.limit=5 ddlb.sorted=yes ddlb.allowedit=no ddlb.case=any ddlb.useasborder=yes "},
        {TF_SYNTAX_DDTF | 0x200000 | 0x8000000, 4, nullptr,
         u"ddtf.name=\"d~\"child\" ddtf.displaycolumn=\"1-10\" ddtf.datacolumn=\"id\" ddtf.percentwidth=120 ddtf.limit=4 "
         u"ddtf.allowedit=no ddtf.useasborder=yes ddtf.case=upper ddtf.autoretrieve=no "},
        {TF_SYNTAX_RADIOBUTTONS | 0x40000000, 2, nullptr,
         u"radiobuttons.columns=2 radiobuttons.scale=no radiobuttons.3d=yes "},
        {TF_SYNTAX_EDITMASK | 0x20000000, 2, u"###",
         u"editmask.spin=yes editmask.mask=\"###\" editmask.spinrange=\"1-10\" editmask.spinincr=2 "
         u"editmask.focusrectangle=no "},
        {TF_SYNTAX_INKEDIT | 0x80000, 0, nullptr,
         u"inkedit.limit=0 inkedit.focusrectangle=no inkedit.autoselect=no inkedit.required=yes "},
        // The first kind of the test order decides: an edit before a drop-down list box.
        {TF_SYNTAX_DDLB | TF_SYNTAX_EDIT, 3, nullptr, u"edit.limit=3 edit.case=any edit.focusrectangle=no "},
        {TF_SYNTAX_CHECKBOX, 0, nullptr, u"width=\"300\" format=\"#,##0.00\" font.face="},
    };
    for (const Case& c : cases) {
        // Works on a copy, so that flags and limits of one case do not reach the next.
        TFSyntaxDescDisplay display = look;
        display.kindFlags = c.kindFlags;
        display.limit = c.limit;
        display.mask = c.mask;
        // Set for every case although few kinds use it: the drop-down table writes it as its
        // display column, the edit mask as its spin range, and the others leave it out.
        display.displayColumn = u"1-10";
        // The quote checks that the child name is escaped like the other caller texts: it must
        // appear as d~"child.
        display.childName = u"d\"child";
        display.dataColumn = u"id";
        display.percentWidth = 120;
        Description d({{u"amount", TF_SYNTAX_NUMBER, 8}});
        // The generator reads the record through this pointer, so display has to outlive the call.
        d.columns[0].display = &display;
        std::u16string text = generate(d, u"", u"select amount from t");
        const std::string what = zvshrUtf16ToUtf8(c.edit);
        ASSERT_FALSE(text.empty()) << what << zvshrUtf16ToUtf8(error);
        EXPECT_TRUE(contains(text, u"\r\ncolumn(band=detail id=1 x=\"5\" y=\"7\" height=\"60\" width=\"300\" "
                                   u"format=\"#,##0.00\" "))
            << what << "\n" << zvshrUtf16ToUtf8(text);
        EXPECT_TRUE(contains(text, c.edit)) << what << "\n" << zvshrUtf16ToUtf8(text);
        EXPECT_TRUE(contains(text, u"font.face=\"Arial\" font.height=\"-10\" font.weight=\"400\" font.charset=\"0\" "
                                   u"font.pitch=\"2\" font.family=\"2\" border=\"2\" alignment=\"1\" color=\"255\"  "
                                   u"name=amount )"))
            << what;
        // A checkbox kind gets no items of its own; its row expects the font to follow the format
        // at once.
        EXPECT_FALSE(contains(text, u"checkbox.")) << what;
        // The generator also writes the width back into the caller's description, here the
        // record's "300" as a number.
        EXPECT_EQ(d.columns[0].width, 300) << what;
        expectCompilesAndRoundTrips(text);
    }
}

TEST_F(Generate, DisplayRecordsOfTotalsAndTheHeadingFontWidenColumns) {
    TFSyntaxDescDisplay look{};
    look.format = u"0.0";
    look.font.face = u"Arial";
    look.font.height = u"-10";
    // Too narrow on purpose: every width read below must have been raised above 10 by a heading or
    // a label.
    look.width = u"10";
    TFSyntaxDescFont headingFont{};
    headingFont.face = u"Tahoma";
    headingFont.height = u"-8";
    TFSyntaxDescStyle style{};
    style.headingFont = &headingFont;
    // The third column has an expression and becomes a computed field. It is therefore missing
    // among the column objects, and two widths are expected further down.
    Description d({{u"region", 1, 8, u"Region of the sale"}, {u"amount", TF_SYNTAX_NUMBER, 8},
                   {u"doubled", TF_SYNTAX_NUMBER, 8, nullptr, u"amount * 2"}});
    d.desc.style = &style;
    d.columns[0].display = &look;
    d.columns[1].display = &look;
    d.columns[2].display = &look;
    std::u16string text = generate(d, u"style(type=crosstab) crosstab(numrows=1 numvalues=2 computations=\"sum\")",
                                   u"select region, amount, amount * 2 from t");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    // Each width is at least its heading's in the heading font, the first also the
    // grand-total label's, the last computed field the same.
    const std::vector<int> widths = attributes(text, u"\r\ncolumn(band=detail ", u"width");
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[0], 10);
    // The raised width, and not the 10 of the record, is what the caller gets back.
    EXPECT_EQ(d.columns[0].width, widths[0]);
    EXPECT_TRUE(contains(text, u"expression = \"amount * 2\" x=\""));
    EXPECT_GT(d.columns[2].width, 10);
    // The expected width is taken from the description itself, so text and written-back value must
    // agree. The weight of 700 is not in the record; the record's font sets only face and height.
    EXPECT_TRUE(contains(text, u" width= \"" + tfGenNumber(d.columns[2].width) + u"\" format=\"0.0\" "
                               u"font.face=\"Arial\" font.height=\"-10\" font.weight=\"700\" "));
    // The grand total takes format and font from the record of the column it sums.
    EXPECT_TRUE(contains(text, u"expression=\"sum(amount for all )\" format=\"0.0\" font.face=\"Arial\" "
                               u"font.height=\"-10\" font.weight=\"700\" "))
        << zvshrUtf16ToUtf8(text);
    expectCompilesAndRoundTrips(text);
}

// The rich-text stand-in registered for one test.
class GenerateRichText : public Generate {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the heap and switches the screen off;
        // TearDown undoes the two steps in reverse order.
        Generate::SetUp();
        ASSERT_NE(zvshrRegisterRichTextControl(), nullptr);
    }
    void TearDown() override {
        // The test below unregisters the module itself before its end, so this can be the second
        // call for the same name.
        zvshrUnregisterModule(u"zvrtc110.dll");
        Generate::TearDown();
    }
};

TEST_F(GenerateRichText, OneLabelledInputFieldALinePerColumn) {
    std::vector<Column> columns = kThree;
    // Put between id and first_name to show that computed fields are not counted: first_name still
    // gets id=2. The lines of the detail text do follow the description's order.
    columns.insert(columns.begin() + 1, Column{u"doubled", TF_SYNTAX_NUMBER, 10, nullptr, u"id * 2"});
    Description d(columns);
    pfSetClipboardText(u"the user's own text");
    std::u16string text = generate(d, u"style(type=richtext)", u"select id, first_name, salary from emp");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    // Generating must leave the clipboard as the user had it, whatever the rich-text control is
    // made to do in between.
    EXPECT_EQ(pfClipboardText(), u"the user's own text");
    EXPECT_TRUE(contains(text, u" processing=7 "));
    // One line per column: the heading, then the field name in capitals within braces.
    EXPECT_TRUE(contains(text, u"\r\ndetail(text=\"Id: {ID}~r~nDoubled: {DOUBLED}~r~nFirst Name: {FIRST_NAME}~r~n"
                               u"Salary: {SALARY}~r~n\" )"))
        << zvshrUtf16ToUtf8(text);
    for (const char16_t* field : {u"\r\ncolumn(name=id id=1 ", u"\r\ncolumn(name=first_name id=2 ",
                                  u"\r\ncolumn(name=salary id=3 "})
        EXPECT_TRUE(contains(text, std::u16string(field) + u"visible=\"1\" lineremove=no multiline=no "
                                                         u"width.autosize=yes width=\"0\" alignment=\"0\" tabsequence=1 )"))
            << zvshrUtf16ToUtf8(field);
    EXPECT_TRUE(contains(text, u"\r\ncompute(name=doubled expression=\"id * 2\" )"));
    expectCompilesAndRoundTrips(text);

    Description readOnly(kThree);
    text = generate(readOnly, u"style(type=richtext report=yes)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    // A read-only report gives its three fields tab sequence 0 instead of the 1 above, which takes
    // them out of the tab order.
    EXPECT_EQ(count(text, u" tabsequence=0 )"), 3u);
    expectCompilesAndRoundTrips(text);

    // Without the host's rich-text control there is no rich-text report.
    zvshrUnregisterModule(u"zvrtc110.dll");
    Description none(kThree);
    EXPECT_EQ(generate(none, u"style(type=richtext)"), u"");
    // This failure comes without a message. Since the buffer was filled with a question mark
    // before the call, the empty text shows that it was cleared.
    EXPECT_EQ(error, u"");
}

TEST_F(Generate, CrosstabTotalsOfTwoRowColumns) {
    // Two row columns give one group: the cities of a region get a subtotal line, and a grand
    // total closes the table.
    Description d({{u"region", 1, 8}, {u"city", 1, 8}, {u"amount", TF_SYNTAX_NUMBER, 8}, {u"orders", TF_SYNTAX_LONG, 8}});
    std::u16string text =
        generate(d, u"style(type=crosstab) crosstab(numrows=2 numvalues=2 computations=\"sum\" \"count\")");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_EQ(count(text, u"\r\ngroup(level="), 1u);
    EXPECT_TRUE(contains(text, u"expression=\"region + ~\" Total~\"\""));
    EXPECT_TRUE(contains(text, u"expression=\"sum(amount for group 1)\""));
    // orders is counted in the cells, but its total sums those counts. The blank before the
    // parenthesis belongs to the written text and must match.
    EXPECT_TRUE(contains(text, u"expression=\"sum(orders for group 1 )\""));
    EXPECT_TRUE(contains(text, u"expression=\"~\"Grand Total~\"\""));
    EXPECT_TRUE(contains(text, u"alignment=\"0\"  name=region_t)"));
    EXPECT_FALSE(contains(text, u"tabsequence="));
    expectCompilesAndRoundTrips(text);
}

// The parser's settings, read from the context.
class StyleString : public ::testing::Test {
protected:
    // The parser needs a heap and a work group in the context before its first call. The remaining
    // settings keep the context's defaults.
    void SetUp() override {
        heap = zvshrHeapCreate(0);
        ctx.heap = heap;
        ctx.work = zvshrPoolNewGroup(heap);
    }
    void TearDown() override { zvshrHeapDestroy(heap); }
    ZVHeap* heap = nullptr;
    TFSyntaxGenContext ctx;
};

TEST_F(StyleString, StyleWordsAndTheirAdjustments) {
    // The expected state after parsing; tree tells whether the indent of 32 is set.
    struct Case { const char16_t* style; int32_t code; int32_t processing; bool tree; };
    const Case cases[] = {
        {u"style(type=grid)", TF_GEN_STYLE_TABULAR, 1, false},
        {u"style(type=tree) group(1)", TF_GEN_STYLE_GROUP, 8, true},
        {u"style(type=tree)", TF_GEN_STYLE_TABULAR, 8, true},
        {u"style(type=group) style(type=tree) group(2)", TF_GEN_STYLE_GROUP, 0, false},
        {u"STYLE(TYPE=Label) tabulaform(color=5)", TF_GEN_STYLE_LABEL, 2, false},
    };
    for (const Case& c : cases) {
        // Parsing leaves its results in the context, so each case needs a new one; otherwise a
        // tree indent or group column of one case would carry over into the next.
        TFSyntaxGenContext fresh;
        fresh.heap = heap;
        fresh.work = ctx.work;
        ASSERT_EQ(tfParseStyleString(&fresh, c.style), 1) << zvshrUtf16ToUtf8(c.style);
        EXPECT_EQ(fresh.style, c.code) << zvshrUtf16ToUtf8(c.style);
        EXPECT_EQ(fresh.processing, c.processing) << zvshrUtf16ToUtf8(c.style);
        EXPECT_EQ(fresh.treeIndent, c.tree ? 32 : 0) << zvshrUtf16ToUtf8(c.style);
    }
}

TEST_F(StyleString, ItemsReadIntoTheirSettings) {
    ASSERT_EQ(tfParseStyleString(&ctx, u"style(type=grid) group(1,3 newpage) text(font.height=-10) "
                                       u"htmltable(border=2 nowrap=yes) tabulaform(label.shape=ellipse) "
                                       u"column(font.face=\"Courier New\" font.pitch=1 font.family=3)"),
              1);
    // The margins of the grid style are given in pixels. The expected values are converted with
    // the same context after parsing, so they follow the units the style string set.
    EXPECT_EQ(ctx.leftMargin, tfGenPixelsToUnitsX(&ctx, 3));
    EXPECT_EQ(ctx.headerTop, tfGenPixelsToUnitsY(&ctx, 2));
    EXPECT_EQ(ctx.groupColumns, (std::vector<int16_t>{1, 3}));
    EXPECT_TRUE(ctx.groupNewPage);
    // Only the height was given for the heading font, so the face stays empty; the column font is
    // the opposite case and keeps height 0.
    EXPECT_EQ(ctx.headingFont.font.lfFaceName[0], 0);
    // The style gives points and the font holds pixels: 10 * 96 / 72 is 13.3, cut to 13, with the
    // sign kept.
    EXPECT_EQ(ctx.headingFont.font.lfHeight, -13);
    EXPECT_EQ(ctx.htmlBorder, 2);
    // Only border and nowrap were given; padding and spacing keep their default of 1.
    EXPECT_EQ(ctx.htmlCellPadding, 1);
    EXPECT_EQ(ctx.htmlCellSpacing, 1);
    EXPECT_TRUE(ctx.htmlNoWrap);
    EXPECT_EQ(ctx.labelShape, u"oval");
    EXPECT_EQ(std::u16string(ctx.columnFont.font.lfFaceName), u"Courier New");
    // The pitch fills the low four bits and the family the next four: 3 * 16 + 1 = 0x31.
    EXPECT_EQ(ctx.columnFont.font.lfPitchAndFamily, 0x31);
    EXPECT_EQ(ctx.columnFont.font.lfHeight, 0);
}

TEST_F(StyleString, ATabulaformClauseStartsItsUnitsAtZero) {
    // Clauses act in the order they are written. The label style sets units 2 and the tabulaform
    // clause, which names no units, puts them back to 0; in the second string the label style
    // comes last and its 2 stays.
    ASSERT_EQ(tfParseStyleString(&ctx, u"style(type=label) tabulaform(color=3)"), 1);
    EXPECT_EQ(ctx.units, 0);
    TFSyntaxGenContext other;
    other.heap = heap;
    other.work = ctx.work;
    ASSERT_EQ(tfParseStyleString(&other, u"tabulaform(color=3) style(type=label)"), 1);
    EXPECT_EQ(other.units, 2);
}

TEST(GeneratorUnits, ConversionsOfEachUnit) {
    TFSyntaxGenContext ctx;
    // Fixed at 96 dots per inch so the expected numbers do not depend on the display.
    ctx.dpiX = ctx.dpiY = 96;
    ctx.units = 0;
    EXPECT_EQ(tfGenPixelsToUnitsX(&ctx, 16), 73);
    // Negative values mirror positive ones, and 73 leads back to 16, so a position survives the
    // way to units and back.
    EXPECT_EQ(tfGenPixelsToUnitsX(&ctx, -16), -73);
    EXPECT_EQ(tfGenPixelsToUnitsY(&ctx, 0), 0);
    EXPECT_EQ(tfGenUnitsToPixelsX(&ctx, 73), 16);
    EXPECT_EQ(tfGenUnitsToPixelsX(&ctx, -73), -16);
    ctx.units = 3;
    EXPECT_EQ(tfGenUnitsToPixelsY(&ctx, 2540), 96);
    // 97 * 2540 / 96 is 2566.5 and gives 2566: the fraction is cut off, not rounded.
    EXPECT_EQ(tfGenPixelsToUnitsX(&ctx, 97), 2566);
    ctx.units = 2;
    EXPECT_EQ(tfGenUnitsToPixelsX(&ctx, 1000), 96);
    // 95 * 1000 / 96 is 989.6 and gives 989, cut as above.
    EXPECT_EQ(tfGenPixelsToUnitsY(&ctx, 95), 989);
    ctx.units = 1;
    // With units 1 the values are pixels already and pass through unchanged.
    EXPECT_EQ(tfGenPixelsToUnitsX(&ctx, -5), -5);
    ctx.units = 7;   // any other value takes the rule of base units
    EXPECT_EQ(tfGenPixelsToUnitsX(&ctx, 16), 73);
}

TEST_F(Generate, UnitsAreReadFromTheStyleTextFirst) {
    Description d(kThree);
    // The units stand behind the margin that depends on them, so they have to be known before the
    // clauses are read in order.
    std::u16string text = generate(d, u"style(left_margin=1) tabulaform(units=2)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(error);
    EXPECT_EQ(text.rfind(u"release 11;\r\ntabulaform(units=2 ", 0), 0u);
    Description other(kThree);
    text = generate(other, u"units=x");
    EXPECT_EQ(text, u"");   // not a clause: invalid, but its units were read as 0
}

}  // namespace
