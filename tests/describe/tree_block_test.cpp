// The tree( settings block: read from definition text and written back with every
// field, its switches and level settings through Describe and Modify, the levels
// that Modify adds, and the fallback of a level path to its group's header.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "definition/web_blocks.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tests/describe/report_requests.h"

namespace {

// Compiles a common head with different tree( blocks behind it, then checks the block in three
// ways: through the text written back, through Describe answers and after Modify requests. The
// Report class keeps the compiled record and its error text, and the tests mostly compare whole
// syntax texts, so a change in any other setting is noticed too. The two groups of the head matter
// throughout: they give level paths a header to fall back to, and they make level 3 the leaf of a
// type 1 tree.
const std::u16string kHead =
    u"release 11;\r\n"
    u"tabulaform(units=1 processing=0)\r\n"
    u"header(height=10)\r\n"
    u"detail(height=30)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(10) name=nm dbname=\"t.nm\")\r\n"
    u" retrieve=\"select id, nm from t\")\r\n"
    u"group(level=1 header.height=5 trailer.height=6 by=(\"id\"))\r\n"
    u"group(level=2 header.height=7 trailer.height=8 by=(\"nm\"))\r\n";

// The first level has a constant icon and one with an expression after "~t", the second only a
// colour, so written levels must keep expressions and leave out settings that were not given.
const std::u16string kTree =
    u"tree(type=1 showconnectlines=yes showleafnodeconnectLines=no indent=40 showtreenodeicon=yes"
    u" defaultexpandtolevel=2 stateiconalignmode=2 selectnodebymouse=yes\r\n"
    u" level=(expandedtreenodeiconname=\"open.bmp\" collapsedtreenodeIconname=\"shut.bmp~tif(id > 1, 'a', 'b')\")\r\n"
    u" level=(collapsedtreenodeicontranscolor=\"255\")\r\n"
    u")\r\n";

// The conversion takes a plain pointer, so it reads up to the first terminating zero.
std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

// Moves on by one character after each match, so overlapping matches count: "aa" occurs twice in
// "aaa". An empty part would match at every position.
size_t occurrences(const std::u16string& text, const std::u16string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Owns the compiled record. When the definition does not compile, get() is null and error() holds
// the reason, so a test checks get() before it asks for anything else. The record is not set up
// for running, as only settings and text are used here.
class Report {
public:
    explicit Report(const std::u16string& text) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        error_ = error;
    }
    ~Report() { tfFree(record_); }
    // A copy would hold the same pointer, and both destructors would free it.
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    const std::u16string& error() const { return error_; }

    std::u16string describe(const std::u16string& request) { return describetest::describeText(record_, request); }
    // The error text; empty when the Modify succeeded.
    std::u16string modify(const std::u16string& request) { return describetest::modifyText(record_, request); }
    std::u16string syntax() { return describetest::syntaxText(record_); }

private:
    TFReportRecord* record_ = nullptr;
    std::u16string error_;
};

// The written text is a normal form and not the source: "rtollayout=no" is added, some gaps are
// two spaces wide and every level starts a new line. Such a text must come out unchanged when
// compiled and written again.
TEST(TreeBlock, TheTextWrittenBackKeepsEveryFieldAndCompilesToTheSameText) {
    Report report(kHead + kTree);
    ASSERT_NE(report.get(), nullptr) << utf8(report.error());
    std::u16string text = report.syntax();
    EXPECT_NE(text.find(u"tree(type=1 showconnectlines=yes showleafnodeconnectLines=no  indent=40 showtreenodeicon=yes"
                        u" defaultexpandtolevel=2 stateiconalignmode=2  selectnodebymouse=yes rtollayout=no "
                        u"\r\nlevel=(expandedtreenodeiconname=\"open.bmp\" "),
              std::u16string::npos)
        << utf8(text);
    EXPECT_NE(text.find(u"\r\nlevel=(collapsedtreenodeicontranscolor=\"255\" ) \r\n) "), std::u16string::npos) << utf8(text);
    // Compiles the written text and not the original one, so a field that is written in a form the
    // reader refuses fails here.
    Report again(text);
    ASSERT_NE(again.get(), nullptr) << utf8(again.error());
    EXPECT_EQ(utf8(again.syntax()), utf8(text));
    // Asks both reports for the icon with the expression, the value most easily damaged by quoting
    // on the way out and in.
    EXPECT_EQ(utf8(again.describe(u"tabulaform.tree.level.1.collapsedtreenodeIconname")),
              utf8(report.describe(u"tabulaform.tree.level.1.collapsedtreenodeIconname")));
}

TEST(TreeBlock, DescribeAnswersTheSwitchesLevelsAndGroupHeaders) {
    // The path is what follows "tabulaform.tree.", and the answer is the complete Describe text,
    // with "!" for a path that leads nowhere.
    struct Case {
        const char16_t* tree;
        const char16_t* path;
        const char16_t* answer;
    };
    // An expansion of 0 answers 1, the least there is, while 3 is kept. 65537 is 65536 + 1 and
    // answers 1, as a cut to 16 bits would give. Right-to-left layout answers 1 or 0, where the
    // other switches answer yes or no. A tree level setting past the last level is empty, but a
    // height belongs to the group header: levels 1 and 2 give 5 and 7, and levels 0 and 3 have no
    // group and give "!".
    const Case cases[] = {
        {u"tree(defaultexpandtolevel=0)", u"defaultexpandtolevel", u"1"},
        {u"tree(defaultexpandtolevel=1)", u"defaultexpandtolevel", u"1"},
        {u"tree(defaultexpandtolevel=3)", u"defaultexpandtolevel", u"3"},
        {u"tree(showconnectlines=yes)", u"showconnectlines", u"yes"},
        {u"tree(indent=12)", u"indent", u"12"},
        {u"tree(stateiconalignmode=65537)", u"stateiconalignmode", u"1"},
        {u"tree(type=1)", u"selectnodebymouse", u"no"},
        {u"tree(rtollayout=yes)", u"rtollayout", u"1"},
        {u"tree(type=1)", u"rtollayout", u"0"},
        {u"tree(level=() level=())", u"level.3.expandedtreenodeicontranscolor", u""},
        {u"tree(level=(treenodeiconname=\"a.bmp\"))", u"level.1.expandedtreenodeiconname", u"a.bmp"},
        {u"tree(type=1)", u"level.1.height", u"5"},
        {u"tree(type=1)", u"level.2.height", u"7"},
        {u"tree(type=1)", u"level.3.height", u"!"},
        {u"tree(type=1)", u"level.0.height", u"!"},
        {u"tree(type=1)", u"leaves.height", u"!"},
    };
    for (const Case& c : cases) {
        Report report(kHead + c.tree + u"\r\n");
        ASSERT_NE(report.get(), nullptr) << utf8(c.tree) << ": " << utf8(report.error());
        EXPECT_EQ(utf8(report.describe(std::u16string(u"tabulaform.tree.") + c.path)), utf8(c.answer))
            << utf8(c.tree) << " " << utf8(c.path);
    }
    Report plain(kHead);
    // Without a tree block a known setting answers "?", which differs from the "!" of an unknown
    // path.
    EXPECT_EQ(utf8(plain.describe(u"tabulaform.tree.indent")), "?");
}

TEST(TreeBlock, ModifySetsTheSwitchesAndAddsTheLevelsItNames) {
    Report report(kHead + u"tree(type=0 level=(expandedtreenodeiconname=\"a.bmp\") level=(expandedtreenodeiconname=\"b.bmp\"))\r\n");
    ASSERT_NE(report.get(), nullptr) << utf8(report.error());
    // Three settings in one request. The expansion of -3 is not refused but raised to 1, as the
    // Describe below shows.
    EXPECT_EQ(utf8(report.modify(u"tabulaform.tree.rtollayout=yes tabulaform.tree.indent=25"
                                 u" tabulaform.tree.defaultexpandtolevel=-3")), "");
    EXPECT_EQ(utf8(report.describe(u"tabulaform.tree.rtollayout")), "1");
    EXPECT_EQ(utf8(report.describe(u"tabulaform.tree.defaultexpandtolevel")), "1");
    // The block has two levels, so naming level 5 makes levels 3, 4 and 5, and only the last one
    // gets a setting.
    EXPECT_EQ(utf8(report.modify(u"tabulaform.tree.level.5.expandedtreenodeiconname='e.bmp'")), "");
    std::u16string text = report.syntax();
    EXPECT_NE(text.find(u"rtollayout=yes"), std::u16string::npos);
    EXPECT_NE(text.find(u"  indent=25 "), std::u16string::npos);
    EXPECT_EQ(occurrences(text, u"\r\nlevel=("), 5u) << utf8(text);
    EXPECT_EQ(occurrences(text, u"\r\nlevel=() "), 2u) << utf8(text);   // levels 3 and 4
    EXPECT_EQ(utf8(report.describe(u"tabulaform.tree.level.5.expandedtreenodeiconname")), "e.bmp");
    EXPECT_EQ(utf8(report.describe(u"tabulaform.tree.leaf.expandedtreenodeiconname")), "e.bmp");   // type 0: the last level
    // A level path that is no level setting goes to that group's header.
    EXPECT_EQ(utf8(report.modify(u"tabulaform.tree.level.2.height=33")), "");
    // The height of this header was 7 in the head; the tree path and the header path reach the
    // same value.
    EXPECT_EQ(utf8(report.describe(u"tabulaform.header.2.height")), "33");

    // Refused: the level keyword itself, a bad value, an unknown path; nothing changes.
    for (const char16_t* bad : {u"tabulaform.tree.level=1", u"tabulaform.tree.showconnectlines=maybe",
                                u"tabulaform.tree.level.x.expandedtreenodeiconname='z'", u"tabulaform.tree.nothing=1"}) {
        // Taken anew for each request, so the comparison covers the whole definition and not just
        // the setting named.
        std::u16string before = report.syntax();
        EXPECT_NE(utf8(report.modify(bad)), "") << utf8(bad);
        EXPECT_EQ(utf8(report.syntax()), utf8(before)) << utf8(bad);
    }
    Report plain(kHead);
    // Modify does not make a tree block for a report that has none; it answers with an error.
    EXPECT_NE(utf8(plain.modify(u"tabulaform.tree.indent=5")), "");
}

// The page generator's word of the default expansion: 0 until a Modify sets the
// expansion (other tree settings leave it), 1 afterwards; a report without web page
// settings gets none made for it.
TEST(TreeBlock, SettingTheDefaultExpansionTellsThePageGenerator) {
    Report report(kHead + u"tree(type=1 defaultexpandtolevel=2)\r\nhtmlgen(pageSize=\"20\")\r\n");
    ASSERT_NE(report.get(), nullptr) << utf8(report.error());
    // The pointer is kept over the Modify calls below, so the flag is read from the same record
    // each time.
    const TFWebBlockRecord* web = tfWebBlockRecord(report.get(), TF_WEB_HTMLGEN);
    ASSERT_TRUE(web && web->runtime);
    // A setting of the same block that succeeds but must leave the flag at 0, so the later 1 can
    // only come from the expansion.
    EXPECT_EQ(utf8(report.modify(u"tabulaform.tree.indent=12")), "");
    EXPECT_EQ(web->runtime->treeExpansionModified, 0);
    EXPECT_EQ(utf8(report.modify(u"tabulaform.tree.defaultexpandtolevel=3")), "");
    EXPECT_EQ(web->runtime->treeExpansionModified, 1);

    Report plain(kHead + u"tree(type=1)\r\n");
    ASSERT_NE(plain.get(), nullptr) << utf8(plain.error());
    EXPECT_EQ(utf8(plain.modify(u"tabulaform.tree.defaultexpandtolevel=3")), "");
    // The Modify above succeeds without web settings, so both the record and the written text are
    // checked for a block made on the side.
    EXPECT_EQ(tfWebBlockRecord(plain.get(), TF_WEB_HTMLGEN), nullptr);
    EXPECT_EQ(plain.syntax().find(u"htmlgen("), std::u16string::npos);
}

// Unlike type 0, which made level 5 with the same two groups, type 1 stops at one level more than
// there are groups.
TEST(TreeBlock, TypeOneAddsNoLevelPastTheLeaf) {
    Report report(kHead + u"tree(type=1)\r\n");
    ASSERT_NE(report.get(), nullptr) << utf8(report.error());
    // Two groups: the leaf is level 3, and level 9 is lowered to it.
    EXPECT_EQ(utf8(report.modify(u"tabulaform.tree.level.9.collapsedtreenodeIconname='leaf.bmp'")), "");
    // The block started without levels, so levels 1 and 2 are written as well, ahead of the leaf
    // that holds the icon.
    EXPECT_EQ(occurrences(report.syntax(), u"\r\nlevel=("), 3u);
    EXPECT_EQ(utf8(report.describe(u"tabulaform.tree.leaf.collapsedtreenodeIconname")), "leaf.bmp");
}

TEST(TreeBlock, ADefinitionWithABadTreeBlockDoesNotCompile) {
    // The faults are a value that is no number, an unknown setting, a block setting inside a
    // level, a missing closing parenthesis, a switch that is neither yes nor no, and a level
    // without parentheses.
    for (const char16_t* tree : {u"tree(indent=x)", u"tree(nothing=1)", u"tree(level=(indent=\"1\"))",
                                 u"tree(level=(expandedtreenodeiconname=\"a\")", u"tree(showconnectlines=maybe)",
                                 u"tree(level=expandedtreenodeiconname)"}) {
        Report report(kHead + tree + u"\r\n");
        // A bad block fails the whole compile: no record comes back, and the error text must say
        // something.
        EXPECT_EQ(report.get(), nullptr) << utf8(tree);
        EXPECT_FALSE(report.error().empty()) << utf8(tree);
    }
}

}  // namespace
