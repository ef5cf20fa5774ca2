// The objects that present other things: nested reports (their arguments, numbering,
// band rules, data object and removal), the crosstab placeholder, and the table blob
// and ink picture that present a blob column.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/describe_context.h"
#include "model/modify_context.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/gob.h"
#include "report_fixture.h"
#include "tf_report_file.h"
#include "tests/describe/report_requests.h"
#include "tests/nested/child_library.h"

namespace {

using describetest::describe;
using describetest::modify;
using objtest::Report;

// Builds the report every case starts from. The table gives column 1 (id, a long), column 2 (name,
// char(10)) and column 3 (doc, a blob), and the blob cases refer to columns by these numbers. The
// caller appends object blocks after the final line break. The processing value goes into the
// tabulaform block: the trailing footer case passes 5 and the crosstab cases pass 4.
std::u16string head(int processing = 0) {
    return u"release 11;\r\ntabulaform(units=1 processing=" + zvshrUtf8ToUtf16(std::to_string(processing)) +
           u")\r\nheader(height=40)\r\ndetail(height=20)\r\n"
           u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=name dbname=\"t.name\") "
           u"column=(type=blob name=doc dbname=\"t.doc\"))\r\n";
}
// The four position attributes, ending in a space so that the next attribute can follow directly.
// A nested report with only x does not compile, so every block meant to succeed takes all four.
const std::u16string kBox = u"x=\"1\" y=\"2\" height=\"10\" width=\"20\" ";

// Needs a compiled report, since syntax() reads the record without testing it. Narrowing cuts each
// UTF-16 unit to one char, so the comparisons suit ASCII definitions only.
std::string written(const Report& r) { return objtest::narrow(r.syntax()); }

// Compiles the written text again: it must compile and write the same.
void expectReadsBack(const Report& r) {
    // A failed ASSERT leaves only this helper and the calling test carries on, so the helper is
    // called after the test's own checks.
    Report again(r.syntax());
    ASSERT_NE(again.get(), nullptr) << again.error() << "\n" << written(r);
    // Equal texts show that writing is stable. An attribute dropped by the first writing would be
    // missing from both, so the tests search the text for the attributes they care about as well.
    EXPECT_EQ(written(again), written(r));
}

TEST(NestedReports, ArgumentsNumbersAndTrailingFooters) {
    // The escaped argument of c is stored as "a" + name, with plain quotes. Describe puts those
    // quotes out as they are, which gives ((""a" + name"), while the written definition puts the
    // tildes back so that it can be compiled again.
    Report r(head() + u"report(name=a band=detail " + kBox + u"dataobject=\"child\" nest_arguments=((\"id\")))\r\n"
             u"report(name=b band=detail " + kBox + u"dataobject=\"child\" nest_arguments=())\r\n"
             u"report(name=h band=header " + kBox + u"dataobject=\"child\")\r\n"
             u"report(name=c band=detail " + kBox + u"dataobject=\"child\" "
             u"nest_arguments=((\"~\"a~\" + name\"),(\"id * 2\")))\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    struct Case {
        const char16_t* request;
        const char* answer;
    } cases[] = {
        {u"a.nest_arguments", "((\"id\"))"},
        {u"b.nest_arguments", "?"},
        {u"c.nest_arguments", "((\"\"a\" + name\"),(\"id * 2\"))"},
        {u"a.trail_footer", "yes"},
        {u"a.type", "report"},
        {u"a.dataobject", "child"},
        {u"a.criteria", "?"},
        {u"tabulaform.nested", "yes"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(r.get(), c.request), c.answer) << objtest::narrow(c.request);
    std::vector<uint16_t> numbers;
    // Numbers count within a band, not across the report. In the text h stands between b and c,
    // yet h is 1 in the header and c is still 3 in the detail. The cast holds because these bands
    // contain nested reports only.
    for (TFObjectRecord* o : {r->detailBand->firstObject, r->detailBand->firstObject->next,
                              r->detailBand->lastObject, r->headerBands->firstObject})
        numbers.push_back(reinterpret_cast<TFNestedReportRecord*>(o)->number);
    EXPECT_EQ(numbers, (std::vector<uint16_t>{1, 2, 3, 1}));
    // An empty list leaves no argument block at all, which is why Describe answers "?" for b.
    EXPECT_EQ(reinterpret_cast<TFNestedReportRecord*>(r->detailBand->firstObject->next)->arguments, nullptr);
    // The argument holding a quoted text is written escaped and reads back.
    EXPECT_NE(written(r).find("((\"~\"a~\" + name\"),(\"id * 2\"))"), std::string::npos) << written(r);
    expectReadsBack(r);

    // With processing 5 the default for trail_footer turns to no, where the report above answered
    // yes without naming it. A value given in the block still wins, as b shows.
    Report label(head(5) + u"report(name=a band=detail " + kBox + u"dataobject=\"child\")\r\n"
                 u"report(name=b band=detail " + kBox + u"dataobject=\"child\" trail_footer=yes)\r\n");
    ASSERT_NE(label.get(), nullptr) << label.error();
    // One request may name several properties; the answers come back in the same order, parted by
    // line feeds.
    EXPECT_EQ(describe(label.get(), u"a.trail_footer b.trail_footer"), "no\nyes");
}

TEST(NestedReports, BlocksThatFailAndMalformedArguments) {
    EXPECT_EQ(Report(head() + u"report(band=detail " + kBox + u")\r\n").get(), nullptr);   // no data object
    EXPECT_EQ(Report(head() + u"report(band=detail x=\"1\" dataobject=\"c\")\r\n").get(), nullptr);
    // The type can be asked for through Describe, but it is no attribute of the block, so naming
    // it stops the compile.
    EXPECT_EQ(Report(head() + u"report(band=detail " + kBox + u"dataobject=\"c\" type=\"report\")\r\n").get(), nullptr);
    // A stored definition whose list is not in the form still loads, without arguments.
    Report r(head() + u"report(name=a band=detail " + kBox + u"dataobject=\"c\" nest_arguments=((id)) criteria=\"k\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    EXPECT_EQ(describe(r.get(), u"a.nest_arguments a.criteria"), "?\nk");
}

// The rows run in order on one report, so each starts from what the rows before it left. After a
// refused request the check must still find the earlier value, as with the two malformed argument
// lists that leave (("id")) in place.
TEST(NestedReports, ModifyKeepsWhatItMayNotChange) {
    Report r(head() + u"report(name=a band=detail " + kBox + u"dataobject=\"child\" nest_arguments=((\"id\")))\r\n"
             u"report(name=h band=header " + kBox + u"dataobject=\"child\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Here applies means that Modify returned no error text, not that the value changed: newpage
    // on the header report h is accepted and still answers no. A criteria of nothing but tab and
    // line break counts as empty and answers "?".
    struct Case {
        const char16_t* request;
        bool applies;
        const char16_t* check;
        const char* answer;
    } cases[] = {
        {u"h.newpage=yes", true, u"h.newpage", "no"},
        {u"a.newpage=yes", true, u"a.newpage", "yes"},
        {u"a.nest_arguments='(id)'", false, u"a.nest_arguments", "((\"id\"))"},
        {u"a.nest_arguments=(('id'),('name')", false, u"a.nest_arguments", "((\"id\"))"},
        {u"a.nest_arguments=(('name'),('id + 1'))", true, u"a.nest_arguments", "((\"name\"),(\"id + 1\"))"},
        {u"a.nest_arguments=()", true, u"a.nest_arguments", "?"},
        {u"a.criteria='\t\r\n'", true, u"a.criteria", "?"},
        {u"a.criteria='id > 2'", true, u"a.criteria", "id > 2"},
        {u"a.dataobject='nowhere'", false, u"a.dataobject", "child"},
        {u"a.name='b'", false, u"a.name", "a"},
        {u"a.width='30'", true, u"a.width", "30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modify(r.get(), c.request).empty(), c.applies) << objtest::narrow(c.request);
        EXPECT_EQ(describe(r.get(), c.check), c.answer) << objtest::narrow(c.request);
    }
    // Writes the report after all the edits, so the changed criteria and width and the emptied
    // argument list must survive a compile too.
    expectReadsBack(r);
}

// Compiling takes any data object name without looking it up, so "old" loads although nothing
// holds it. Modify does look: the name must be found in the report's libraries or be a report
// file, otherwise the request fails and the former name stays.
TEST(NestedReports, ADataObjectInTheReportsLibrariesOrAReportFileIsTaken) {
    nestedtest::ChildLibrary library;
    // The helpers can fail fatally inside themselves, which ends only the helper; this wrapper
    // ends the test as well.
    ASSERT_NO_FATAL_FAILURE(library.add(u"kid", head()));
    Report r(head() + u"report(name=a band=detail " + kBox + u"dataobject=\"old\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // The library is attached to the compiled record, so this follows the compile and comes before
    // the first Modify that has to find "kid".
    ASSERT_NO_FATAL_FAILURE(library.use(r.get()));
    EXPECT_EQ(modify(r.get(), u"a.dataobject='kid'"), "");
    EXPECT_EQ(describe(r.get(), u"a.dataobject"), "kid");
    EXPECT_NE(modify(r.get(), u"a.dataobject='missing'"), "");
    EXPECT_EQ(describe(r.get(), u"a.dataobject"), "kid");
    // A report file is taken too.
    Report child(head());
    ASSERT_NE(child.get(), nullptr) << child.error();
    const std::string file = ::testing::TempDir() + "nested_kid.tlr";
    const std::u16string file16 = zvshrUtf8ToUtf16(file);
    ASSERT_EQ(tfSaveFile(file16.c_str(), head().c_str(), child.get(), 0, 0), 1);
    // The path is quoted like any other name, and Describe then answers the path just as it was
    // given.
    EXPECT_EQ(modify(r.get(), (u"a.dataobject='" + file16 + u"'").c_str()), "");
    EXPECT_EQ(describe(r.get(), u"a.dataobject"), file);
    std::filesystem::remove(file);
}

TEST(NestedReports, DestroyNumbersTheRestAndClearsTheReportsMarkWithTheLast) {
    Report r(head() + u"report(name=a band=detail " + kBox + u"dataobject=\"c\")\r\n"
             u"report(name=b band=detail " + kBox + u"dataobject=\"c\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // The pointer to b is kept across the destroy of a, so the same record is seen to go from
    // number 2 to 1.
    auto* b = reinterpret_cast<TFNestedReportRecord*>(r->detailBand->lastObject);
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(modify(r.get(), u"destroy a"), "");
    EXPECT_EQ(b->number, 1);
    EXPECT_EQ(describe(r.get(), u"tabulaform.nested"), "yes");
    // A created report joins the end of the band and takes the next number, here 2 after b moved
    // down to 1.
    EXPECT_EQ(modify(r.get(), u"create report(name=n band=detail x='1' y='2' height='3' width='4' dataobject='c')"), "");
    EXPECT_EQ(reinterpret_cast<TFNestedReportRecord*>(r->detailBand->lastObject)->number, 2);
    EXPECT_EQ(modify(r.get(), u"destroy b"), "");
    EXPECT_EQ(modify(r.get(), u"destroy n"), "");
    // The mark outlasts the removal of a and of b, because one nested report is still there each
    // time; it goes with n, the last. The flag in state2 is tested next to the answer.
    EXPECT_EQ(describe(r.get(), u"tabulaform.nested"), "no");
    EXPECT_EQ(r->state2 & TF_STATE2_NESTED, 0u);
}

TEST(CrosstabPlaceholder, AnswersItsListsWritesItsBandAndChangesNothing) {
    Report r(head(4) + u"crosstab(band=foreground columns=\"name\" rows=\"id\" values=\"count(id for crosstab)\" "
             u"sourcenames=\"id, ~\"name~\", a~~b\" crosstabonly=yes accessiblename=\"x\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    TFObjectRecord* placeholder = r->foregroundBand->firstObject;
    ASSERT_NE(placeholder, nullptr);
    // It has no name to ask by: Describe and Modify go through its class.
    TFGob* gob = tfCreateGob(r.get(), placeholder);
    // Asks the object directly, with a new context for each name. A nonzero status becomes "!",
    // and a success without text becomes an empty string. The answer lies on the report's heap, so
    // it is copied first and then given back to that heap.
    auto describeGob = [&](const char16_t* name) {
        TFDescribeContext ctx{r.get(), {r->heap, 0, nullptr, 0, 0}};
        const int status = gob->Describe(ctx, name);
        std::string answer = status ? "!" : zvshrUtf16ToUtf8(ctx.answer.text ? ctx.answer.text : u"");
        zvshrPoolFree(r->heap, ctx.answer.text);
        return answer;
    };
    EXPECT_EQ(describeGob(u"columns"), "name");
    EXPECT_EQ(describeGob(u"accessiblename"), "x");
    // These are refused by Describe although band and sourcenames do appear in the written text
    // below.
    for (const char16_t* name : {u"band", u"crosstabonly", u"sourcenames", u"type"})
        EXPECT_EQ(describeGob(name), "!") << objtest::narrow(name);
    // A zeroed context is enough here because each name is refused with 1, even columns and
    // accessiblename, which Describe answers.
    TFModifyContext modifyCtx{};
    for (const char16_t* name : {u"columns", u"accessiblename", u"band"}) EXPECT_EQ(gob->Modify(modifyCtx, name), 1);
    // The caller owns the gob and deletes it; the placeholder record stays with the report and is
    // read again below.
    delete gob;
    std::string text = written(r);
    EXPECT_NE(text.find(" band=foreground "), std::string::npos) << text;
    EXPECT_NE(text.find("sourcenames = \"id, ~\"name~\", a~~b\" "), std::string::npos) << text;
    // Compiling undoes the escapes, ~" to a quote and ~~ to a single tilde, so a~~b is stored as
    // a~b. Writing puts them back, as the search above shows.
    EXPECT_EQ(std::u16string(reinterpret_cast<TFCrosstabRecord*>(placeholder)->sourceNames), u"id, \"name\", a~b");
    expectReadsBack(r);
    EXPECT_NE(modify(r.get(), u"create crosstab(band=foreground sourcenames='a')"), "");
    // No attribute is required: without source names nothing names them back.
    Report unnamed(head(4) + u"crosstab(band=foreground columns=\"name\")\r\n");
    ASSERT_NE(unnamed.get(), nullptr) << unnamed.error();
    EXPECT_EQ(written(unnamed).find("sourcenames"), std::string::npos);
    expectReadsBack(unnamed);
}

TEST(BlobPresenters, TheColumnMustHoldBlobsAndKnowsItsObjectUntilItIsDestroyed) {
    // Only column 3 holds blobs: id 2 is a char column and id 9 does not exist. A tableblob needs
    // a keyclause and either an oleclass or a template, so the row with only a template compiles.
    // An inkpic needs a backimage, and the two ink. attributes are refused.
    struct Case {
        std::u16string block;
        bool compiles;
    } cases[] = {
        {u"tableblob(band=detail id=2 " + kBox + u"table=\"t\" keyclause=\"k\" oleclass=\"C\" clientname=\"'c'\")", false},
        {u"tableblob(band=detail id=9 " + kBox + u"table=\"t\" keyclause=\"k\" oleclass=\"C\" clientname=\"'c'\")", false},
        {u"tableblob(band=detail id=3 " + kBox + u"table=\"t\" keyclause=\"k\" clientname=\"'c'\")", false},
        {u"tableblob(band=detail id=3 " + kBox + u"table=\"t\" oleclass=\"C\" clientname=\"'c'\")", false},
        {u"tableblob(band=detail id=3 " + kBox + u"table=\"t\" keyclause=\"k\" template=\"a.doc\" clientname=\"'c'\")", true},
        {u"inkpic(band=detail id=3 " + kBox + u"table=\"t\" keyclause=\"k\" backimage=\"b.bmp\")", true},
        {u"inkpic(band=detail id=1 " + kBox + u"table=\"t\" keyclause=\"k\" backimage=\"b.bmp\")", false},
        {u"inkpic(band=detail id=3 " + kBox + u"table=\"t\" keyclause=\"k\")", false},
        {u"inkpic(band=detail id=3 " + kBox + u"table=\"t\" keyclause=\"k\" backimage=\"b.bmp\" ink.fittocurve=yes)", false},
        {u"inkpic(band=detail id=3 " + kBox + u"table=\"t\" keyclause=\"k\" backimage=\"b.bmp\" ink.rasteroperation=1)", false},
    };
    for (const Case& c : cases) {
        Report r(head() + c.block + u"\r\n");
        EXPECT_EQ(r.get() != nullptr, c.compiles) << objtest::narrow(c.block) << " " << r.error();
        if (r.get()) {
            // The columns array is indexed by the column id itself, so id=3 is entry 3, which must
            // point back to the object that presents it.
            EXPECT_EQ(r->table->columns[3].presenter, r->detailBand->firstObject) << objtest::narrow(c.block);
        }
    }
    Report r(head() + u"tableblob(name=tb band=detail id=3 " + kBox +
             u"table=\"t\" keyclause=\"k\" oleclass=\"C\" clientname=\"5\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // The clientname 5 compiles, unlike a missing key clause, but is answered as a bare pair of
    // quotes.
    EXPECT_EQ(describe(r.get(), u"tb.clientname tb.id tb.type"), "\"\"\n3\ntableblob");
    EXPECT_EQ(modify(r.get(), u"destroy tb"), "");
    // The record stays on the heap with the report: the column must not name it.
    EXPECT_EQ(r->table->columns[3].presenter, nullptr);
}

TEST(BlobPresenters, AnInkPictureWritesItsDefaultsAndHidesWhatItDoesNotAnswer) {
    Report r(head() + u"inkpic(name=ink band=detail id=3 " + kBox + u"table=\"t ~\"x~\"\" keyclause=\"k\" "
             u"backimage=\"b.bmp\" accessiblename=\"n\" template=\"x\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    std::string text = written(r);
    // None of the inkpic. values was given, so these are defaults written out in full. The space
    // at the end of each text marks the end of the value: 212 would not match 2120.
    for (const char* kept : {"inkpic.dynamicrendering=yes ", "inkpic.highcontrastink=yes ", "inkpic.inkenabled=yes ",
                             "enabled=yes ", "inkpic.eraserwidth=212 ", "table=\"t ~\"x~\"\" "})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
    EXPECT_EQ(text.find("template"), std::string::npos) << text;
    // The block accepts accessiblename and template, yet Describe refuses both. In
    // ink.inkpic.eraserwidth the first part is the object's name and the rest is the property. The
    // table name is answered with its tildes, unlike the nested report arguments, which come back
    // unescaped.
    struct Case {
        const char16_t* request;
        const char* answer;
    } cases[] = {
        {u"ink.accessiblename", "!"},
        {u"ink.template", "!"},
        {u"ink.hidesnaked", "!"},
        {u"ink.inkpic.eraserwidth", "212"},
        {u"ink.inkpic.autoerase", "no"},
        {u"ink.enabled", "yes"},
        {u"ink.table", "t ~\"x~\""},
        {u"ink.type", "inkpic"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(r.get(), c.request), c.answer) << objtest::narrow(c.request);
    expectReadsBack(r);
}

} // namespace
