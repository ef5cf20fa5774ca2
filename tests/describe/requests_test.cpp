// Describe and Modify requests over a compiled report: the answers joined by line
// feeds, "!" and "?", the syntax error of the first failing clause with its column,
// create and destroy, the all-objects clause, the lists and the data( block.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_requests.h"
#include "tests/describe/report_requests.h"

namespace {

// Exercises Describe and Modify on small reports compiled from definition text, mostly this one. A
// test builds a Report, sends requests through the describetest helpers and compares the answer or
// error text, at times looking into the record itself. Tests that evaluate over rows ask for a
// set-up report, because the rows of the data( block reach the primary buffer only then. The
// expected lists, widths and column numbers in the tests follow from the objects here, among them
// a text without a name and columns without a column object, so a change to this text means going
// through those expectations again.
const char16_t* const kDefinition =
    u"release 11;\r\n"
    u"tabulaform(units=1 processing=0)\r\n"
    u"header(height=10)\r\n"
    u"header[2](height=20)\r\n"
    u"summary(height=0)\r\n"
    u"footer(height=0)\r\n"
    u"detail(height=30)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(10) name=nm dbname=\"t.nm\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\")\r\n"
    u" retrieve=\"select id, nm, amount, day from t\")\r\n"
    u"group(level=1 header.height=5 trailer.height=6 by=(\"id\"))\r\n"
    u"data(1, \"a~\"b\", null, 2024-01-31, 2, \"c\", 1.5, null, )\r\n"
    u"text(band=header name=title_t text=\"Title\" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
    u"text(band=detail text=\"unnamed\" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
    u"column(band=detail id=2 name=nm x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
    u"compute(band=summary name=total expression=\"sum(amount)\" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n";

// Owns the record and remembers how far it was brought up, because that decides how it is
// released: through DS_Destroy once it was set up, otherwise through tfFree. get() is null after a
// failed compile, so tests assert on it before they use the report.
class Report {
public:
    // With `setUp` the report is set up without a window, which moves the rows of
    // its data( block into the primary buffer.
    explicit Report(const std::u16string& text = kDefinition, bool setUp = false) {
        // Zeroed so that error_ is empty when no message is written, and copied below because the
        // buffer ends with the constructor.
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        error_ = error;
        // A failed compile leaves here with setUp_ false, so the null record never reaches the
        // set-up calls and the test can print error().
        if (!record_ || !setUp) return;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record_, &object);
        // Only a result of 1 counts as set up. With any other result setUp_ stays false and the
        // destructor takes the tfFree path.
        setUp_ = tfCreateControl(object) == 1;
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and
        // GoogleTest does not allow that in a constructor. The test body goes on even when the
        // set-up failed.
        EXPECT_TRUE(setUp_);
    }
    ~Report() {
        if (setUp_)
            DS_Destroy(record_);
        else
            tfFree(record_);
    }
    // Two copies would release the same record twice.
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    const std::u16string& error() const { return error_; }

    // The helper turns a null answer into "<null>", so a missing answer stays distinct from an
    // empty one.
    std::u16string describe(const char16_t* request) { return describetest::describeText(record_, request); }
    // "" when every clause applied, else the error text.
    std::u16string modify(const char16_t* request) { return describetest::modifyText(record_, request); }
    std::u16string syntax() { return describetest::syntaxText(record_); }

private:
    TFReportRecord* record_ = nullptr;
    std::u16string error_;
    bool setUp_ = false;
};

// Converted texts print readably when a comparison fails, which char16_t strings may not.
std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

// Needs no set-up, since these properties come from the compiled definition alone. One report
// serves all the cases because Describe is not expected to change what a later case asks for.
TEST(Requests, DescribeAnswers) {
    struct Case { const char16_t* request; const char16_t* answer; };
    // Answers are joined by line feeds, and the first path that cannot be answered adds "!" and
    // ends the request: in the second case units gives 1, nosuch gives "!", and color is not
    // reached. An empty value still takes its place, so an empty file name followed by units reads
    // "\n1". "?" stands for a known property without a value. Names match in any case, and #2
    // addresses the second table column.
    const Case cases[] = {
        {u"tabulaform.units", u"1"},
        {u"tabulaform.units tabulaform.nosuch tabulaform.color", u"1\n!"},
        {u"tabulaform.message.title", u"?"},
        {u"tabulaform.print.filename tabulaform.units", u"\n1"},
        {u"tabulaform.header[2].height", u"20"},
        {u"tabulaform.header.1.height tabulaform.trailer.1.height", u"5\n6"},
        {u"tabulaform.header.2.height", u"!"},
        {u"tabulaform.header[3].height", u"!"},
        {u"tabulaform.print.copies", u"1"},
        {u"tabulaform.zoom tabulaform.print.preview.zoom", u"100\n100"},
        {u"tabulaform.name tabulaform.type", u"tabulaform\ntabulaform"},
        {u"tabulaform.storagepagesize", u"default"},
        {u"tabulaform.column.count", u"4"},
        {u"title_t.text TITLE_T.TEXT", u"Title\nTitle"},
        {u"#2.dbname customer", u"t.nm\n!"},
        {u"#9.dbname", u"!"},
        {u"amount.dbname", u"t.amount"},
        {u"tabulaform.detail.height tabulaform.table.select", u"30\nselect id, nm, amount, day from t"},
        {u"tabulaform.bands",
         u"header[1]\theader[2]\tdetail\tsummary\tfooter\theader.1\ttrailer.1"},
        {u"evaluate", u"!"},
        {u"", u""},
    };
    Report r;
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    for (const Case& c : cases) EXPECT_EQ(utf8(r.describe(c.request)), utf8(c.answer)) << utf8(c.request);
}

// The rows Describe answers and evaluates over are those of the primary buffer.
TEST(Requests, RowsOfThePrimaryBuffer) {
    // The data( block holds two rows, (1, a"b, null, 2024-01-31) and (2, c, 1.5, null), and the
    // answers are worked out from them.
    struct Case { const char16_t* request; const char16_t* answer; };
    // A row number outside the buffer is drawn to the nearest row: 99 reads the last row and 0 the
    // first. The comma before it may be missing. For row 2, id * 10 + getrow() is 2 * 10 + 2 = 22,
    // and the sum passes over the null amount and gives 1.5. An expression that fails or yields
    // null answers "!" and ends the request, so the units after it stay unanswered.
    const Case cases[] = {
        {u"tabulaform.syntax.data", u"data( 1,\"a~\"b\",null 2024-01-31, 2,\"c\", 1.5,null ) "},
        {u"tabulaform.data", u"1\ta\"b\t\t2024-01-31\r\n2\tc\t1.5\t"},
        {u"evaluate(\"rowcount()\", 99)", u"2"},
        {u"evaluate(\"nm\", 99) evaluate(\"nm\" 0) evaluate(\"nm\", 1)", u"c\na\"b\na\"b"},
        {u"evaluate(\"id * 10 + getrow()\", 2)", u"22"},
        {u"evaluate(\"sum(amount for all)\", 1)", u"1.5"},
        {u"evaluate(\"nosuch + 1\", 1) tabulaform.units", u"!"},
        {u"evaluate(\"nm\", 1) evaluate(\"amount\", 1) tabulaform.units", u"a\"b\n!"},   // null: no text
        {u"evaluate(\"nm\", 1", u"!"},
    };
    // Set up, because without it the rows would not yet be in the primary buffer that rowcount()
    // and evaluate look at.
    Report r(kDefinition, true);
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // Taken before the first evaluation, which has to place the current row on the row it is asked
    // for.
    int32_t current = r.get()->table->currentRow;
    for (const Case& c : cases) EXPECT_EQ(utf8(r.describe(c.request)), utf8(c.answer)) << utf8(c.request);
    // Evaluating moved the current row only for its own time.
    EXPECT_EQ(r.get()->table->currentRow, current);
}

// A new sort sorts the rows once the request has finished; a new filter compiles at
// once and hides rows only when the filter is applied.
TEST(Requests, SortAndFilterThroughModify) {
    // The steps build on each other: each check relies on the sort or filter left by the one
    // before.
    Report r(kDefinition, true);
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    EXPECT_EQ(r.modify(u"tabulaform.table.sort='id D'"), u"");
    // Descending by id puts the row with id 2 first, so row 1 answers 2. The ascending sort that
    // follows brings id 1 back.
    EXPECT_EQ(utf8(r.describe(u"tabulaform.table.sort evaluate(\"id\", 1)")), "id D\n2");
    EXPECT_EQ(r.modify(u"tabulaform.table.sort='id A'"), u"");
    EXPECT_EQ(utf8(r.describe(u"evaluate(\"id\", 1)")), "1");
    // A sort that does not compile fails the request, and the sort set before it stays in force,
    // as the next line checks.
    EXPECT_FALSE(r.modify(u"tabulaform.table.sort='nosuch(' tabulaform.units=1").empty());
    EXPECT_EQ(utf8(r.describe(u"tabulaform.table.sort")), "id A");

    r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
    EXPECT_FALSE(r.modify(u"tabulaform.table.filter='nosuch > 1'").empty());
    // The failing filter is not kept: "?" shows that the report still has none.
    EXPECT_EQ(utf8(r.describe(u"tabulaform.table.filter")), "?");
    EXPECT_EQ(r.modify(u"tabulaform.table.filter='id > 1'"), u"");
    // Setting a filter that compiles leaves both rows in place; the count drops only after
    // DS_Filter below.
    EXPECT_EQ(utf8(r.describe(u"evaluate(\"rowcount()\", 1)")), "2");
    EXPECT_EQ(DS_Filter(r.get()), 1);
    // Of ids 1 and 2 only 2 passes id > 1, so one row is left and it has become row 1.
    EXPECT_EQ(utf8(r.describe(u"evaluate(\"rowcount()\", 1) evaluate(\"id\", 1)")), "1\n2");
}

TEST(Requests, ObjectListNamesEachOnceAndNamesTheUnnamed) {
    Report r;
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // nm is listed with the objects (its column object carries its name), the
    // unnamed text gets a generated name that stays.
    std::u16string first = r.describe(u"tabulaform.objects");
    // Table columns that no column object shows come first, then the objects in band order:
    // title_t in the header, the unnamed text and nm in the detail, total in the summary.
    EXPECT_EQ(utf8(first), "id\tamount\tday\ttitle_t\tobj_1000\tnm\ttotal");
    // Asking again must not hand out a further name, or a caller could not use the one it was
    // given.
    EXPECT_EQ(r.describe(u"tabulaform.objects"), first);
    // The generated name works as an address like any other.
    EXPECT_EQ(utf8(r.describe(u"obj_1000.text")), "unnamed");
}

// Attaches two band records by hand, so the listing order is checked apart from how such bands
// come into being: background leads and foreground closes the list.
TEST(Requests, BandListWithBackgroundAndForeground) {
    Report r;
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // These records belong to the test, not to the report; the report only borrows their addresses
    // until they are taken out again below.
    TFBandRecord background{}, foreground{};
    r.get()->backgroundBand = &background;
    r.get()->foregroundBand = &foreground;
    EXPECT_EQ(utf8(r.describe(u"tabulaform.bands")),
              "background\theader[1]\theader[2]\tdetail\tsummary\tfooter\theader.1\ttrailer.1\tforeground");
    // Locals are destroyed in reverse order, so both bands are gone before r is. Cleared here, the
    // record does not go to tfFree with pointers to them. The comparison above is non-fatal, so
    // this runs even when it fails.
    r.get()->backgroundBand = nullptr;
    r.get()->foregroundBand = nullptr;
}

TEST(Requests, AttributesListOnlyFlaggedKeywords) {
    Report r;
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // A tab on both ends lets each name be searched with its separators. The first and last
    // entries match too, and "units" cannot be found inside a longer name.
    std::u16string list = u"\t" + r.describe(u"tabulaform.attributes") + u"\t";
    for (const char16_t* listed : {u"\tunits\t", u"\tprint.copies\t", u"\tdetail.height\t", u"\ttable.retrieve\t"})
        EXPECT_NE(list.find(listed), std::u16string::npos) << utf8(listed);
    for (const char16_t* hidden : {u"\tqueryclear\t", u"\tgrid.color\t", u"\tdatastorewidth\t", u"\tcrosstab.dynamic\t"})
        EXPECT_EQ(list.find(hidden), std::u16string::npos) << utf8(hidden);
}

// Each kind of object lists in its attributes the names it takes: height.autosize only
// where Describe answers it and Modify changes it (the kinds with content to size
// their height by), along with the common names every kind takes.
TEST(Requests, EachKindListsTheCommonAttributesItTakes) {
    // Shared by the objects below, except the line, which gives its two end points instead of a
    // position and size.
    const std::u16string place = u" band=detail x=\"1\" y=\"2\" height=\"10\" width=\"10\"";
    // The id points at the second table column, the one of type blob.
    const std::u16string blob = u" id=2 table=\"t\" keyclause=\"k\"";
    Report r(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=30)\r\n"
             u"table(column=(type=long name=a dbname=\"t.a\") column=(type=blob name=b dbname=\"t.b\"))\r\n"
             u"text(name=tx" + place + u" text=\"t\")\r\ncolumn(name=co id=1" + place + u")\r\n"
             u"compute(name=cf expression=\"1\"" + place + u")\r\n"
             u"report(name=rp dataobject=\"d\"" + place + u")\r\nrectangle(name=re" + place + u")\r\n"
             u"roundrectangle(name=rr" + place + u")\r\nellipse(name=el" + place + u")\r\n"
             u"line(name=ln band=detail x1=\"1\" y1=\"1\" x2=\"9\" y2=\"9\")\r\n"
             u"groupbox(name=gb text=\"g\"" + place + u")\r\nbutton(name=bt text=\"b\"" + place + u")\r\n"
             u"bitmap(name=bm filename=\"p.bmp\"" + place + u")\r\n"
             u"tableblob(name=tb" + place + blob + u" oleclass=\"c\" clientname=\"'n'\")\r\n"
             u"inkpic(name=ip" + place + blob + u" backimage=\"i.bmp\")\r\n");
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // Pairs each object of the definition with whether it takes height.autosize. A new kind needs
    // an object above and a row here.
    const struct {
        const char16_t* name;
        bool autosizes;
    } kinds[] = {
        {u"tx", true},  {u"co", true},  {u"cf", true},  {u"rp", true},  {u"re", false}, {u"rr", false}, {u"el", false},
        {u"ln", false}, {u"gb", false}, {u"bt", false}, {u"bm", false}, {u"tb", false}, {u"ip", false},
    };
    for (const auto& kind : kinds) {
        const std::u16string name(kind.name);
        SCOPED_TRACE(utf8(name));
        const std::u16string list = u"\t" + r.describe((name + u".attributes").c_str()) + u"\t";
        for (const char16_t* common : {u"band", u"moveable", u"name", u"pointer", u"slideup", u"tag", u"visible"})
            EXPECT_NE(list.find(u"\t" + std::u16string(common) + u"\t"), std::u16string::npos) << utf8(common);
        // The listing, the Describe answer and the Modify result must agree for a kind. An
        // attribute that is listed but refused, or taken but unlisted, fails one of these three
        // checks.
        EXPECT_EQ(list.find(u"\theight.autosize\t") != std::u16string::npos, kind.autosizes) << utf8(list);
        EXPECT_EQ(r.describe((name + u".height.autosize").c_str()) != u"!", kind.autosizes);
        // The value "no" serves as a harmless request: what counts is whether the clause is
        // accepted.
        EXPECT_EQ(r.modify((name + u".height.autosize=no").c_str()).empty(), kind.autosizes);
    }
}

// Clauses apply from left to right and nothing is rolled back: what came before the failing clause
// keeps its effect, and the failing clause leaves its property as it was.
TEST(Requests, ModifyStopsAtTheFirstFailingClause) {
    struct Case { const char16_t* request; const char16_t* error; const char16_t* check; const char16_t* answer; };
    // Columns count from 1, and a refused value is reported just past its end: "tabulaform.zoom=0"
    // has 17 characters, so the error stands at 18. An unknown object is reported earlier, after
    // its path. In the first case color stays at 5 although the orientation clause fails. Some
    // accepted values read back differently: copies=0 answers 1, and the shape ellipse answers
    // oval.
    const Case cases[] = {
        {u"tabulaform.color=5 tabulaform.print.orientation=4", u"Line 1  Column 50: incorrect syntax.",
         u"tabulaform.color tabulaform.print.orientation", u"5\n0"},
        {u"tabulaform.print.orientation=3", u"", u"tabulaform.print.orientation", u"3"},
        {u"tabulaform.print.page.rangeinclude=3", u"Line 1  Column 37: incorrect syntax.",
         u"tabulaform.print.page.rangeinclude", u"0"},
        {u"tabulaform.zoom=0", u"Line 1  Column 18: incorrect syntax.", u"tabulaform.zoom", u"100"},
        {u"tabulaform.zoom=40000", u"Line 1  Column 22: incorrect syntax.", u"tabulaform.zoom", u"100"},
        {u"tabulaform.zoom=150", u"", u"tabulaform.zoom", u"150"},
        {u"tabulaform.storagepagesize=large", u"", u"tabulaform.storagepagesize", u"large"},
        {u"tabulaform.storagepagesize=medium", u"", u"tabulaform.storagepagesize", u"medium"},
        {u"tabulaform.storagepagesize=default", u"", u"tabulaform.storagepagesize", u"default"},
        {u"tabulaform.storagepagesize=huge", u"Line 1  Column 32: incorrect syntax.", u"tabulaform.storagepagesize",
         u"default"},
        {u"tabulaform.timer_interval=0", u"", u"tabulaform.timer_interval", u"0"},
        {u"tabulaform.print.copies=0", u"", u"tabulaform.print.copies", u"1"},
        {u"tabulaform.message.title='Orders'", u"", u"tabulaform.message.title", u"Orders"},
        {u"tabulaform.processing=10", u"Line 1  Column 25: incorrect syntax.", u"tabulaform.processing", u"0"},
        {u"tabulaform.richtext.wordwrap=yes", u"Line 1  Column 30: incorrect syntax.", u"tabulaform.units", u"1"},
        {u"tabulaform.header[2].height=7", u"", u"tabulaform.header[2].height", u"7"},
        {u"tabulaform.header.1.height=9", u"", u"tabulaform.header.1.height", u"9"},
        {u"tabulaform.label.shape=ellipse", u"", u"tabulaform.label.shape", u"oval"},
        {u"title_t.text='New' nosuch.text='x'", u"Line 1  Column 31: incorrect syntax.", u"title_t.text", u"New"},
        {u"#2.x='5'", u"", u"nm.x", u"5"},
        // By number the column object answers, as it took the change; a column without
        // one answers for itself.
        {u"#2.visible='0' #2.width='44'", u"", u"#2.visible nm.visible #2.width #1.visible #1.dbname",
         u"0\n0\n44\n1\nt.id"},
        {u"#99.dbname='x'", u"Line 1  Column 5: incorrect syntax.", u"tabulaform.units", u"1"},
        {u"nonsense", u"Line 1  Column 9: incorrect syntax.", u"tabulaform.units", u"1"},
    };
    // A new report for each case, since the expected answers assume the values of the definition.
    for (const Case& c : cases) {
        Report r;
        ASSERT_NE(r.get(), nullptr) << utf8(r.error());
        EXPECT_EQ(utf8(r.modify(c.request)), utf8(c.error)) << utf8(c.request);
        EXPECT_EQ(utf8(r.describe(c.check)), utf8(c.answer)) << utf8(c.request);
    }
}

// The object list after each request shows both what a successful clause did and that a refused
// one took nothing away.
TEST(Requests, DestroyAndCreate) {
    struct Case { const char16_t* request; bool ok; const char16_t* answer; };
    // Destroying column nm also removes the column object that shows it, so the name leaves the
    // list altogether. A new text in the detail band is listed after nm and ahead of total,
    // because the list runs by band. A text without position and size is refused and leaves no
    // object behind.
    const Case cases[] = {
        {u"destroy title_t", true, u"id\tamount\tday\tobj_1000\tnm\ttotal"},
        {u"destroy nosuch", false, u"id\tamount\tday\ttitle_t\tobj_1000\tnm\ttotal"},
        {u"destroy column #99", false, u"id\tamount\tday\ttitle_t\tobj_1000\tnm\ttotal"},
        {u"destroy column nosuch", false, u"id\tamount\tday\ttitle_t\tobj_1000\tnm\ttotal"},
        {u"destroy column amount", true, u"id\tday\ttitle_t\tobj_1000\tnm\ttotal"},
        {u"destroy column nm", true, u"id\tamount\tday\ttitle_t\tobj_1000\ttotal"},
        {u"create text(band=detail name=n1 text=\"hi\" x=\"1\" y=\"1\" height=\"1\" width=\"1\")", true,
         u"id\tamount\tday\ttitle_t\tobj_1000\tnm\tn1\ttotal"},
        // The object is made before the missing ")" is noticed; it stays.
        {u"create text(band=detail name=n1 text=\"hi\" x=\"1\" y=\"1\" height=\"1\" width=\"1\"", false,
         u"id\tamount\tday\ttitle_t\tobj_1000\tnm\tn1\ttotal"},
        {u"create text(band=detail name=n1 text=\"hi\")", false, u"id\tamount\tday\ttitle_t\tobj_1000\tnm\ttotal"},
        {u"create nonsense(x=1)", false, u"id\tamount\tday\ttitle_t\tobj_1000\tnm\ttotal"},
    };
    for (const Case& c : cases) {
        Report r;
        ASSERT_NE(r.get(), nullptr) << utf8(r.error());
        EXPECT_EQ(r.modify(c.request).empty(), c.ok) << utf8(c.request);
        EXPECT_EQ(utf8(r.describe(u"tabulaform.objects")), utf8(c.answer)) << utf8(c.request);
    }
}

// A crosstab makes its columns, ink pictures, table blobs and nested reports itself
// (its layout of the key groups copies them): a Modify that creates one fails with
// the syntax error and leaves the objects as they were; other kinds it creates.
TEST(Requests, ACrosstabRefusesToCreateWhatItsLayoutMakes) {
    // The processing value 4 together with the crosstab( block makes this a crosstab. Its second
    // column is a blob, for the kinds that need one.
    const std::u16string crosstab =
        u"release 11;\r\ntabulaform(units=1 processing=4)\r\ndetail(height=30)\r\n"
        u"table(column=(type=long name=a dbname=\"t.a\") column=(type=blob name=b dbname=\"t.b\"))\r\n"
        u"crosstab(band=detail sourcenames=\"a\")\r\n"
        u"column(band=detail id=1 name=a x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n";
    const std::u16string place = u"band=detail x=\"1\" y=\"2\" height=\"3\" width=\"4\" ";
    const std::u16string blob = u"id=2 table=\"t\" keyclause=\"k\" ";
    // With refused false the request has to succeed, which shows that the refusal depends on the
    // kind and not on the crosstab as such.
    struct Case {
        std::u16string request;
        bool refused;
    } cases[] = {
        {u"create column(name=n " + place + u"id=1)", true},
        {u"create inkpic(name=n " + place + blob + u"backimage=\"i.bmp\")", true},
        {u"create report(name=n " + place + u"dataobject=\"d\")", true},
        {u"create tableblob(name=n " + place + blob + u"oleclass=\"c\" clientname=\"'n'\")", true},
        {u"create text(name=n " + place + u"text=\"t\")", false},
        {u"create rectangle(name=n " + place + u")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.request));
        Report r(crosstab);
        ASSERT_NE(r.get(), nullptr) << utf8(r.error());
        // Taken from this very report, so the check does not depend on which objects a crosstab
        // lists of its own.
        const std::string before = utf8(r.describe(u"tabulaform.objects"));
        // The error stands just after the kind's "(".
        const std::string column = std::to_string(c.request.find(u'(') + 2);
        EXPECT_EQ(utf8(r.modify(c.request.c_str())), c.refused ? "Line 1  Column " + column + ": incorrect syntax." : "");
        // A created object joins the end of the list under its name n.
        EXPECT_EQ(utf8(r.describe(u"tabulaform.objects")), c.refused ? before : before + "\tn");
    }
}

// The background and foreground bands exist once an object names them, in a
// definition or in a Modify that creates the object; the objects write back to them.
TEST(Requests, LayerBandsAreMadeByTheFirstObjectInThem) {
    // The second text spells its band "Foreground" to show that band names match in any case;
    // Describe answers with the lower-case name.
    const std::u16string layered = std::u16string(kDefinition) +
                                   u"text(band=background name=behind text=\"b\" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
                                   u"text(band=Foreground name=over text=\"f\" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n";
    Report r(layered);
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    EXPECT_EQ(utf8(r.describe(u"behind.band over.band")), "background\nforeground");
    EXPECT_EQ(utf8(r.describe(u"tabulaform.bands")),
              "background\theader[1]\theader[2]\tdetail\tsummary\tfooter\theader.1\ttrailer.1\tforeground");
    // The bands have no line of their own in the definition, so they must come back through the
    // band= of their objects when the written text is compiled.
    std::u16string written = r.syntax();
    EXPECT_NE(written.find(u"text(name=behind band=background "), std::u16string::npos) << utf8(written);
    Report again(written);
    ASSERT_NE(again.get(), nullptr) << utf8(again.error());
    EXPECT_EQ(utf8(again.syntax()), utf8(written));

    // The same again through Modify, starting from a report that has neither band. The null check
    // comes first, so the band seen afterwards is known to come from the create clause.
    Report created;
    ASSERT_NE(created.get(), nullptr);
    EXPECT_EQ(created.get()->foregroundBand, nullptr);
    EXPECT_EQ(utf8(created.modify(u"create text(band=foreground name=over text=\"f\" x=\"1\" y=\"1\" height=\"1\" width=\"1\")"
                                  u" create text(band=header.1 name=g1 text=\"g\" x=\"1\" y=\"1\" height=\"1\" width=\"1\")")),
              "");
    // Fatal, because the next line reads the band's first object through this pointer.
    ASSERT_NE(created.get()->foregroundBand, nullptr);
    EXPECT_EQ(created.get()->foregroundBand->firstObject->name, std::u16string(u"over"));
    EXPECT_EQ(utf8(created.describe(u"over.band g1.band")), "foreground\nheader.1");
    EXPECT_NE(created.syntax().find(u"band=foreground "), std::u16string::npos);
    EXPECT_FALSE(created.modify(u"over.band=detail").empty()) << "an object's band is not changed by Modify";
    // An unknown band name does not make a band, and a create without any band, as in the next
    // line, is refused as well.
    EXPECT_FALSE(created.modify(u"create text(band=middle text=\"m\" x=\"1\" y=\"1\" height=\"1\" width=\"1\")").empty());
    EXPECT_FALSE(created.modify(u"create text(text=\"m\" x=\"1\" y=\"1\" height=\"1\" width=\"1\")").empty());
}

// A value that a Modify replaces is released: setting an attribute again and again
// leaves the report's heap as it was after the first time.
TEST(Requests, ReplacedAttributeValuesAreReleased) {
    // Each request touches several attributes of different owners: a text, a column object and a
    // computed field, the report itself and its bands.
    const char16_t* const requests[] = {
        u"title_t.color='255' title_t.tag='t~tupper(nm)' title_t.x='5'",
        u"title_t.background.color='65535' title_t.font.face='Serif' title_t.html.link='l'",
        u"nm.format='#,##0.00' nm.edit.format='##' total.format='0.0' total.expression='max(amount)'",
        u"tabulaform.pointer='Arrow!' tabulaform.detail.color='255' tabulaform.header.1.color='1'",
    };
    for (const char16_t* request : requests) {
        Report r;
        ASSERT_NE(r.get(), nullptr) << utf8(r.error());
        ASSERT_EQ(utf8(r.modify(request)), "") << utf8(request);
        // Counted after the first run, because that run may rightly add blocks for attributes that
        // had no value before. From then on each value only takes the place of an earlier one.
        size_t blocks = zvshrHeapBlockCount(r.get()->heap);
        // Repeating five times makes a value left behind on each run add up: one lost block per
        // run would show as five more.
        for (int i = 0; i < 5; ++i) ASSERT_EQ(utf8(r.modify(request)), "") << utf8(request);
        EXPECT_EQ(zvshrHeapBlockCount(r.get()->heap), blocks) << utf8(request);
    }
}

// A column object that takes a name of its own stands for its column in expressions:
// a computed field defined after it, an evaluation, and a context built again.
TEST(Requests, AColumnObjectsNameStandsForItsColumnInExpressions) {
    // amount_col shows table column 3, which is named amount, so the name in the expressions
    // differs from the column's own. twice comes after it and is compiled with that name already
    // known.
    const std::u16string text = std::u16string(kDefinition) +
                                u"column(band=detail id=3 name=amount_col x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
                                u"compute(band=detail name=twice expression=\"amount_col * 2\" x=\"1\" y=\"2\" height=\"3\" "
                                u"width=\"4\")\r\n";
    Report r(text, true);
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // Row 2 has the amount 1.5, so twice gives 1.5 * 2 = 3, and the next expression gives 1.5 + 1
    // = 2.5.
    EXPECT_EQ(utf8(r.describe(u"evaluate('twice', 2)")), "3");
    EXPECT_EQ(utf8(r.describe(u"evaluate('amount_col + 1', 2)")), "2.5");
    // Rebuilding the context must take in the object's name again. The upper-case spelling
    // afterwards also shows that the lookup ignores case.
    tfBuildExprContext(r.get());
    EXPECT_EQ(utf8(r.describe(u"evaluate('AMOUNT_COL + 1', 2)")), "2.5");
}

// describe() inside an expression answers the report's Describe, also for a request
// that evaluates the expression again: the nesting ends instead of exhausting the stack.
TEST(Requests, DescribeInsideAnExpressionAnswersTheReportsDescribe) {
    // The computed field asks Describe to evaluate the field itself, so without a limit each
    // evaluation would start another.
    const std::u16string text = std::u16string(kDefinition) +
                                u"compute(band=detail name=loop expression=\"describe('evaluate(~\"loop~\", 1)')\""
                                u" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n";
    Report r(text, true);
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // The two inner answers are texts and are joined: "1" for units and "column" for the kind of
    // nm give "1column".
    EXPECT_EQ(utf8(r.describe(u"evaluate('describe(~'tabulaform.units~') + describe(~'nm.type~')', 1)")), "1column");
    // An inner request that fails hands its "!" to the expression as ordinary text.
    EXPECT_EQ(utf8(r.describe(u"evaluate('describe(~'nosuch.x~')', 1)")), "!");
    std::u16string nested = r.describe(u"evaluate('loop', 1)");
    // Only the existence of an answer is checked. That this line is reached at all shows that the
    // nesting came to an end.
    EXPECT_NE(nested, u"<null>");
}

// Set up with rows, because removing a column has to keep the remaining values of each row in line
// with their columns.
TEST(Requests, DestroyedColumnLeavesRowsAndCount) {
    Report r(kDefinition, true);
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    EXPECT_EQ(r.modify(u"destroy column amount"), u"");
    EXPECT_EQ(utf8(r.describe(u"tabulaform.column.count")), "3");
    // Both rows lose their third value: the null of the first and the 1.5 of the second. The dates
    // follow directly after the names.
    EXPECT_EQ(utf8(r.describe(u"tabulaform.data")), "1\ta\"b\t2024-01-31\r\n2\tc\t");
    EXPECT_EQ(utf8(r.describe(u"amount.dbname")), "!");
    // The number 3 does not pass on to day, so asking to destroy it a second time fails.
    EXPECT_FALSE(r.modify(u"destroy column #3").empty());
}

// After a destroy the report is as wide as its visible objects still reach.
TEST(Requests, DestroyRecomputesTheReportWidth) {
    // Right edges are x plus width: wide reaches 50 + 200 = 250, mid 10 + 100 = 110, and the
    // objects of kDefinition 1 + 4 = 5. hidden would reach 900 but is not visible.
    const std::u16string text = std::u16string(kDefinition) +
                                u"text(band=detail name=wide text=\"w\" x=\"50\" y=\"0\" height=\"3\" width=\"200\")\r\n"
                                u"text(band=detail name=hidden visible=\"0\" text=\"h\" x=\"0\" y=\"0\" height=\"3\""
                                u" width=\"900\")\r\n"
                                u"text(band=header name=mid text=\"m\" x=\"10\" y=\"0\" height=\"3\" width=\"100\")\r\n";
    Report r(text);
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    EXPECT_EQ(r.modify(u"destroy wide"), u"");
    // With wide gone, mid is the visible object reaching furthest. A result of 900 would mean that
    // hidden was counted.
    EXPECT_EQ(r.get()->reportWidth, 110);
    // The order matters: mid is hidden first, so the recomputation started by the destroy no
    // longer counts it.
    EXPECT_EQ(r.modify(u"mid.visible=\"0\" destroy title_t"), u"");
    EXPECT_EQ(r.get()->reportWidth, 5);   // the remaining objects reach x 1 + width 4
    // mid is still hidden here and now reaches 300 + 100 = 400.
    EXPECT_EQ(r.modify(u"mid.x=\"300\""), u"");
    EXPECT_EQ(r.get()->reportWidth, 400);   // a moved object widens the report, hidden or not
}

// The table column's own attributes change through the column's name, with or
// without a column object; a rule must be a condition and an empty text clears it.
TEST(Requests, TableColumnAttributes) {
    // The paths are described after the request whether it succeeded or not, so a refused case
    // also shows what value remained.
    struct Case { const char16_t* request; bool ok; const char16_t* paths; const char16_t* answer; };
    // amount + 1 is a number and no condition, so it is refused and the rule stays empty. In
    // values the pair ~t stands for a tab, which is why a~t1/ reads back with a real tab. An
    // unknown word such as maybe is refused and leaves the key at no.
    const Case cases[] = {
        {u"amount.validation='amount > 0'", true, u"amount.validation", u"amount > 0"},
        {u"amount.validation='amount + 1'", false, u"amount.validation", u""},
        {u"amount.validation='amount > 0' amount.validation=''", true, u"amount.validation", u""},
        {u"nm.validationmsg=\"'short'\" nm.validationmsg=''", true, u"nm.validationmsg", u""},
        {u"nm.dbname='t.name' nm.initial='x' amount.values='a~t1/'", true, u"nm.dbname nm.initial amount.values",
         u"t.name\nx\na\t1/"},
        {u"day.updatewhereclause=no day.identity=yes", true, u"day.updatewhereclause day.identity", u"no\nyes"},
        {u"day.key=maybe", false, u"day.key", u"no"},
        // amount has no column object: a layout attribute would be kept nowhere.
        {u"amount.x='5'", false, u"amount.x", u"?"},
        {u"amount.font.face='Serif'", false, u"amount.dbname", u"t.amount"},
    };
    for (const Case& c : cases) {
        Report r;
        ASSERT_NE(r.get(), nullptr) << utf8(r.error());
        EXPECT_EQ(r.modify(c.request).empty(), c.ok) << utf8(c.request);
        EXPECT_EQ(utf8(r.describe(c.paths)), utf8(c.answer)) << utf8(c.request);
    }
    // Needs a report of its own, since those in the loop are gone by now.
    Report r;
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    // Named in the order day, amount, while the key list below holds 3 and then 4: it follows the
    // column numbers and not the order of the request.
    EXPECT_EQ(r.modify(u"day.key=yes amount.key=yes"), u"");
    const TFTableBlock* table = r.get()->table;
    // Fatal, because the entries are read by index next.
    ASSERT_EQ(table->keyCount, 2);
    EXPECT_EQ(table->keyColumns[0], 3);
    EXPECT_EQ(table->keyColumns[1], 4);
}

// The clause reaches a text, a column object and a computed field in three different bands.
TEST(Requests, AllObjectsClauseChangesNamedObjectsOnly) {
    Report r;
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    EXPECT_EQ(r.modify(u"*.visible=\"0\""), u"");
    EXPECT_EQ(utf8(r.describe(u"title_t.visible nm.visible total.visible")), "0\n0\n0");
    std::u16string syntax = r.syntax();
    // The writer puts a name ahead of the band. A text that still starts with its band therefore
    // shows that the unnamed one was not given a name by the clause.
    EXPECT_NE(syntax.find(u"text(band=detail"), std::u16string::npos) << utf8(syntax);
}

// Besides the answer, the call reports what the first part of the path resolved to. That result is
// given even when the rest of the path fails, so a caller can tell an unknown property from an
// unknown name.
TEST(Requests, DescribePathTellsWhatTheFirstNameAddressed) {
    struct Case { const char16_t* path; bool failed; bool object; uint16_t column; const char16_t* answer; };
    // nm has a column object, so both the object and column 2 come back, while amount has none and
    // yields only column 3. The number 0 means that no table column was addressed; for
    // title_t.text an object is reported without a column.
    const Case cases[] = {
        {u"title_t.text", false, true, 0, u"Title"},
        {u"title_t.blah", true, true, 0, u"!"},
        {u"nm.blah", true, true, 2, u"!"},
        {u"amount.blah", true, false, 3, u"!"},
        {u"#4.blah", true, false, 4, u"!"},
        {u"nothing.blah", true, false, 0, u"!"},
        {u"tabulaform.units", false, false, 0, u"1"},
    };
    Report r;
    ASSERT_NE(r.get(), nullptr) << utf8(r.error());
    for (const Case& c : cases) {
        uint16_t failed = 0, column = 0;
        TFObjectRecord* object = nullptr;
        char16_t* answer = tfDescribePath(r.get(), c.path, &failed, &object, &column);
        // Even a failed path gives a text, "!", and not null. The check is fatal because the text
        // is converted next.
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(utf8(answer), utf8(c.answer)) << utf8(c.path);
        EXPECT_EQ(failed != 0, c.failed) << utf8(c.path);
        EXPECT_EQ(object != nullptr, c.object) << utf8(c.path);
        EXPECT_EQ(column, c.column) << utf8(c.path);
        // The answer belongs to the report that produced it and goes back to the same record.
        tfReportTextFree(r.get(), answer);
    }
}

// Null in place of a report is answered with null by both pairs of entries. A caller therefore
// gets neither an error text nor anything to hand back.
TEST(Requests, NoReportAnswersNull) {
    EXPECT_EQ(tfModify(nullptr, u"tabulaform.units=1"), nullptr);
    EXPECT_EQ(tfDescribe(nullptr, u"tabulaform.units"), nullptr);
    EXPECT_EQ(tfModifyReport(nullptr, u"tabulaform.units=1"), nullptr);
    EXPECT_EQ(tfDescribeReport(nullptr, u"tabulaform.units"), nullptr);
}

// What Modify changes among the properties the writer carries reads back the same
// after the definition is written and compiled again.
TEST(Requests, ModifiedPropertiesSurviveTheWriter) {
    // Each entry is applied to a new report, and several clauses in one entry are checked
    // together.
    const char16_t* const requests[] = {
        u"tabulaform.color=255",
        u"tabulaform.timer_interval=500",
        u"tabulaform.print.orientation=2 tabulaform.print.margin.left=7 tabulaform.print.margin.bottom=3",
        u"tabulaform.print.paper.size=9 tabulaform.print.paper.source=2",
        u"tabulaform.print.documentname='doc' tabulaform.print.filename='out.ps'",
        u"tabulaform.print.prompt=yes tabulaform.print.buttons=yes tabulaform.print.preview.outline=no",
        u"tabulaform.print.columns=2 tabulaform.print.columns.width=100",
        u"tabulaform.selected.mouse=yes tabulaform.hidegrayline=yes tabulaform.showbackcoloronxp=yes",
        u"tabulaform.row.resize=1 tabulaform.htmltf=yes tabulaform.print.cliptext=yes",
        u"tabulaform.header[2].height=44 tabulaform.detail.height=12",
        u"tabulaform.header.1.height=3 title_t.text='Other' title_t.x='9'",
        u"tabulaform.table.select='select id, nm, amount, day from t where id > 1'",
    };
    for (const char16_t* request : requests) {
        Report r;
        ASSERT_NE(r.get(), nullptr) << utf8(r.error());
        ASSERT_EQ(utf8(r.modify(request)), "") << utf8(request);
        // The written text is the input of the second compile and also the expected side of the
        // comparison, so a property that is written but not read back shows up as a difference.
        std::u16string written = r.syntax();
        Report again(written);
        ASSERT_NE(again.get(), nullptr) << utf8(again.error()) << "\n" << utf8(written);
        EXPECT_EQ(utf8(again.syntax()), utf8(written)) << utf8(request);
        // Compared with an unchanged report. Otherwise a request whose effect never reached the
        // text would pass, because two equal but unmodified texts also match.
        EXPECT_NE(written, Report().syntax()) << utf8(request);
    }
}

} // namespace
