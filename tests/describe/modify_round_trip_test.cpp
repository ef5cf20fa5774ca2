// A report changed by Modify, written as definition text and compiled again is the
// same report: for each request of the table the changed properties answer the
// same Describe in both, and the second report writes the same text.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tests/describe/report_requests.h"

namespace {

// Checks that changes made by Modify survive being written out and compiled again. The test
// compiles this definition afresh for a case, applies the request, reads the changed properties
// through Describe, then compiles the written text into a second report that must answer the same.
// Report owns the compiled record, and the describetest helpers it calls hand the texts they
// receive back to that record. The definition fixes the names and values the cases build on: a
// request has to move something away from what stands here, since a written text equal to the
// unmodified one fails the case.
const char16_t* const kDefinition =
    u"release 11;\r\n"
    u"tabulaform(units=1 processing=0)\r\n"
    u"header(height=10)\r\n"
    u"summary(height=0)\r\n"
    u"footer(height=0)\r\n"
    u"detail(height=30)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes)\r\n"
    u" column=(type=char(10) name=nm dbname=\"t.nm\" update=yes)\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\")\r\n"
    u" retrieve=\"select id, nm, amount, day from t\" update=\"t\" updatewhere=0)\r\n"
    u"group(level=1 header.height=5 trailer.height=6 by=(\"id\"))\r\n"
    u"text(band=header name=title_t text=\"Title\" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
    u"column(band=detail id=2 name=nm x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
    u"compute(band=summary name=total expression=\"sum(amount for all)\" x=\"1\" y=\"2\" height=\"3\""
    u" width=\"4\")\r\n";

// Failure messages are streamed as narrow text, and comparing converted strings lets a mismatch
// print readably. The conversion gets only a pointer, so it reads up to the first terminator.
std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

// Owns one compiled record from construction to destruction. A failed compile is not raised: get()
// is then null and error() holds what was put in the buffer, so a test must look at get() before
// it calls describe, modify or syntax, which pass the record on unchecked.
class Report {
public:
    explicit Report(const std::u16string& text) {
        // The buffer starts zeroed, so error_ ends up empty when the compile writes no message. It
        // is copied into a string because the buffer ends with the constructor.
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        error_ = error;
    }
    ~Report() { tfFree(record_); }
    // A copy would hold the same record pointer, and both destructors would then pass it to
    // tfFree.
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    const std::u16string& error() const { return error_; }

    std::u16string describe(const std::u16string& request) { return describetest::describeText(record_, request); }
    std::u16string modify(const char16_t* request) { return describetest::modifyText(record_, request); }
    // The helper asks twice, first for the size and then for the text. The size counts the
    // terminator, which is cut off again, so two results can be compared as plain strings.
    std::u16string syntax() { return describetest::syntaxText(record_); }

private:
    TFReportRecord* record_ = nullptr;
    std::u16string error_;
};

// The paths need not repeat the request. A destroyed object can no longer be asked for, so
// "destroy title_t" is checked through tabulaform.objects, and setting processing to 1 also asks
// for the grid lines.
struct Case {
    const char16_t* request;
    const char16_t* paths;   // Describe request over what the Modify changed
};

// One or more requests per property family the writer carries: the report block,
// the print settings, the bands, the table and its columns, the groups and the
// layout objects.
const Case kCases[] = {
    {u"tabulaform.color=255 tabulaform.timer_interval=500", u"tabulaform.color tabulaform.timer_interval"},
    {u"tabulaform.pointer='Cross!'", u"tabulaform.pointer"},
    {u"tabulaform.processing=1", u"tabulaform.processing tabulaform.grid.lines"},
    {u"tabulaform.processing=1 tabulaform.grid.lines=2 tabulaform.grid.columnmove=no",
     u"tabulaform.grid.lines tabulaform.grid.columnmove"},
    {u"tabulaform.row.resize=1", u"tabulaform.row.resize"},
    {u"tabulaform.selected.mouse=yes tabulaform.hidegrayline=yes tabulaform.showbackcoloronxp=yes",
     u"tabulaform.selected.mouse tabulaform.hidegrayline tabulaform.showbackcoloronxp"},
    {u"tabulaform.htmltf=yes", u"tabulaform.htmltf"},
    {u"tabulaform.print.printername='P1' tabulaform.print.documentname='doc' tabulaform.print.filename='out.ps'",
     u"tabulaform.print.printername tabulaform.print.documentname tabulaform.print.filename"},
    {u"tabulaform.print.orientation=2 tabulaform.print.paper.size=9 tabulaform.print.paper.source=2",
     u"tabulaform.print.orientation tabulaform.print.paper.size tabulaform.print.paper.source"},
    {u"tabulaform.print.margin.left=7 tabulaform.print.margin.right=8 tabulaform.print.margin.top=9"
     u" tabulaform.print.margin.bottom=3",
     u"tabulaform.print.margin.left tabulaform.print.margin.right tabulaform.print.margin.top"
     u" tabulaform.print.margin.bottom"},
    {u"tabulaform.print.canusedefaultprinter=yes tabulaform.print.prompt=yes tabulaform.print.buttons=yes",
     u"tabulaform.print.canusedefaultprinter tabulaform.print.prompt tabulaform.print.buttons"},
    {u"tabulaform.print.preview.buttons=yes tabulaform.print.preview.outline=no",
     u"tabulaform.print.preview.buttons tabulaform.print.preview.outline"},
    {u"tabulaform.print.cliptext=yes tabulaform.print.overrideprintjob=yes",
     u"tabulaform.print.cliptext tabulaform.print.overrideprintjob"},
    {u"tabulaform.print.columns=2 tabulaform.print.columns.width=100",
     u"tabulaform.print.columns tabulaform.print.columns.width"},
    {u"tabulaform.processing=2 tabulaform.label.name='Lbl' tabulaform.label.width=100 tabulaform.label.height=50"
     u" tabulaform.label.rows=2 tabulaform.label.columns=3 tabulaform.label.rows.spacing=4"
     u" tabulaform.label.columns.spacing=5 tabulaform.label.topdown=yes tabulaform.label.sheet=yes"
     u" tabulaform.label.shape=oval tabulaform.label.ellipse_height=6 tabulaform.label.ellipse_width=7",
     u"tabulaform.label.name tabulaform.label.width tabulaform.label.height tabulaform.label.rows"
     u" tabulaform.label.columns tabulaform.label.rows.spacing tabulaform.label.columns.spacing"
     u" tabulaform.label.topdown tabulaform.label.sheet tabulaform.label.shape tabulaform.label.ellipse_height"
     u" tabulaform.label.ellipse_width"},
    {u"tabulaform.header.height=44 tabulaform.detail.height=12 tabulaform.summary.height=7"
     u" tabulaform.footer.height=8",
     u"tabulaform.header.height tabulaform.detail.height tabulaform.summary.height tabulaform.footer.height"},
    {u"tabulaform.detail.color='255' tabulaform.header.pointer='HyperLink!' tabulaform.detail.height.autosize=yes",
     u"tabulaform.detail.color tabulaform.header.pointer tabulaform.detail.height.autosize"},
    {u"tabulaform.header.1.height=3 tabulaform.trailer.1.height=4 tabulaform.header.1.color='65280'",
     u"tabulaform.header.1.height tabulaform.trailer.1.height tabulaform.header.1.color"},
    {u"tabulaform.header.1.suppress=yes tabulaform.trailer.1.height.autosize=yes",
     u"tabulaform.header.1.suppress tabulaform.trailer.1.height.autosize"},
    {u"tabulaform.table.select='select id, nm, amount, day from t where id > 1'", u"tabulaform.table.select"},
    {u"tabulaform.table.sort='nm D' tabulaform.table.filter='amount > 1'",
     u"tabulaform.table.sort tabulaform.table.filter"},
    {u"tabulaform.table.updatetable='u' tabulaform.table.updatewhere=2 tabulaform.table.updatekeyinplace=yes",
     u"tabulaform.table.updatetable tabulaform.table.updatewhere tabulaform.table.updatekeyinplace"},
    {u"tabulaform.retrieve.asneeded=yes tabulaform.table.data.storage=disk",
     u"tabulaform.retrieve.asneeded tabulaform.table.data.storage"},
    {u"amount.dbname='t.amt' amount.initial='5' amount.validation='amount > 0' amount.validationmsg=\"'too small'\"",
     u"amount.dbname amount.initial amount.validation amount.validationmsg"},
    {u"id.key=no amount.key=yes amount.update=yes amount.identity=yes amount.updatewhereclause=no"
     u" amount.criteria.dialog=yes",
     u"id.key amount.key amount.update amount.identity amount.updatewhereclause amount.criteria.dialog"},
    {u"nm.values='one~t1/two~t2/' nm.dbname='t.name' nm.initial='x'", u"nm.values nm.dbname nm.initial"},
    {u"title_t.text='Other' title_t.x='9' title_t.y='8' title_t.width='70' title_t.height='60'",
     u"title_t.text title_t.x title_t.y title_t.width title_t.height"},
    {u"title_t.color='255' title_t.alignment='2' title_t.border='1' title_t.visible='0'",
     u"title_t.color title_t.alignment title_t.border title_t.visible"},
    {u"title_t.font.face='Serif' title_t.font.height='-12' title_t.font.weight='700' title_t.font.italic='1'",
     u"title_t.font.face title_t.font.height title_t.font.weight title_t.font.italic"},
    {u"title_t.background.mode='0' title_t.background.color='65535' title_t.tag='t'",
     u"title_t.background.mode title_t.background.color title_t.tag"},
    {u"nm.x='20' nm.width='90' nm.format='[general]' nm.edit.limit=5", u"nm.x nm.width nm.format nm.edit.limit"},
    {u"total.expression='count(id for all)' total.format='0.00'", u"total.expression total.format"},
    {u"create text(band=detail name=added text=\"new\" x=\"3\" y=\"4\" height=\"5\" width=\"6\")",
     u"added.text added.x added.band"},
    {u"create compute(band=summary name=avg_t expression=\"avg(amount for all)\" x=\"3\" y=\"4\" height=\"5\""
     u" width=\"6\")",
     u"avg_t.expression avg_t.x"},
    {u"create text(band=background name=behind text=\"b\" x=\"3\" y=\"4\" height=\"5\" width=\"6\")"
     u" create text(band=foreground name=over text=\"f\" x=\"3\" y=\"4\" height=\"5\" width=\"6\")",
     u"behind.band over.band behind.text tabulaform.bands"},
    {u"nm.slideup=directlyabove title_t.slideup=allabove nm.slideleft=yes nm.moveable=1 nm.tag='t'",
     u"nm.slideup title_t.slideup nm.slideleft nm.moveable nm.tag"},
    {u"tabulaform.sparse='nm'", u"tabulaform.sparse"},
    {u"destroy title_t", u"tabulaform.objects"},
    {u"destroy column amount", u"tabulaform.column.count day.dbname"},
};

// Two comparisons back each other up: equal Describe answers show that the values came through,
// and equal written texts show that nothing else shifted on the way. Most checks are non-fatal, so
// one run reports all the cases that fail.
TEST(ModifyRoundTrip, ModifiedReportWritesAndCompilesToTheSameReport) {
    Report original(kDefinition);
    ASSERT_NE(original.get(), nullptr) << utf8(original.error());
    // The text of a report no request has touched, kept as the baseline that each changed text
    // must differ from.
    const std::u16string untouched = original.syntax();
    for (const Case& c : kCases) {
        SCOPED_TRACE(utf8(c.request));
        // Compiled anew for each case, so that a request such as "destroy column amount" does not
        // take the column away from the cases after it.
        Report r(kDefinition);
        std::u16string error = r.modify(c.request);
        // Modify stops at its first failing clause and may leave earlier clauses applied.
        // Comparing such a half-changed report would say little, so the case ends here and the
        // loop goes on.
        if (!error.empty()) {
            ADD_FAILURE() << utf8(error);
            continue;
        }
        std::u16string answers = r.describe(c.paths);
        // A "!" from both reports would compare equal further down, so a path Describe cannot
        // answer has to be ruled out before the comparison means anything.
        EXPECT_NE(u"\n" + answers + u"\n", u"\n!\n") << utf8(answers);
        // The added line feeds let one search find "!" as a whole line at the start, middle or
        // end: "5\n!" becomes "\n5\n!\n" and matches, while an answer "Cross!" does not, because
        // its "!" does not follow a line feed.
        EXPECT_EQ((u"\n" + answers + u"\n").find(u"\n!\n"), std::u16string::npos) << utf8(answers);
        std::u16string written = r.syntax();
        // Without this a property the writer leaves out could pass unnoticed whenever the second
        // report happens to answer the same by default.
        EXPECT_NE(written, untouched) << "the change did not reach the definition text";
        Report again(written);
        // A null record must not reach describe or syntax. The written text goes into the message
        // because the error gives a position within that text.
        if (!again.get()) {
            ADD_FAILURE() << utf8(again.error()) << "\n" << utf8(written);
            continue;
        }
        // The first report's answers are the expected side; they were taken before writing, so the
        // write cannot have influenced them.
        EXPECT_EQ(utf8(again.describe(c.paths)), utf8(answers)) << utf8(written);
        // Writing has to be a fixed point: the text of the second report equals the text it was
        // compiled from, which also covers properties the paths do not name.
        EXPECT_EQ(utf8(again.syntax()), utf8(written));
    }
}

} // namespace
