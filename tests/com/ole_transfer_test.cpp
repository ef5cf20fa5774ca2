// Report rows sent to an OLE object's server: which rows, in which form for which
// kind of server, grouped by the object's groupby expressions when its targets
// aggregate, and when the object's container is made, kept and released.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "com/ole_refresh.h"
#include "com/ole_transfer.h"
#include "host/vm/ole_container.h"
#include "host/vm/ole_servers.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "rows/row_operations.h"
#include "tests/objects/report_fixture.h"
#include "tf_ole.h"

namespace {

using objtest::Report;

// Rows of regions N, N, S with a group on region, and one OLE object named `pic`
// over them (its client name `pic` names its payload).
std::u16string oleReport(const std::u16string& attributes) {
    // The amounts 5, 7 and 11 make sums easy to tell apart: 12 for region N and 11 for S. The
    // second note holds a quote, which the text form must double. The caller's attributes go
    // inside the OLE block, before its closing parenthesis.
    return u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=40)\r\n"
           u"table(column=(type=char(2) name=region dbname=\"t.region\")\r\n"
           u" column=(type=decimal(2) name=amount dbname=\"t.amount\")\r\n"
           u" column=(type=char(20) name=note dbname=\"t.note\"))\r\n"
           u"group(level=1 header.height=10 trailer.height=10 by=(\"region\"))\r\n"
           u"ole(name=pic band=detail x=\"1\" y=\"2\" height=\"30\" width=\"60\" clientname=\"pic\" " +
           attributes + u")\r\ndata(\"N\", 5, \"ab\", \"N\", 7, \"x~\"y\", \"S\", 11, \"z\")\r\n";
}

// Looks for the object by its kind and not by its position in the band, and gives null when the
// band holds no OLE object.
TFOleRecord* oleOf(TFReportRecord* record) {
    for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_OLE) return reinterpret_cast<TFOleRecord*>(o);
    return nullptr;
}

// Builds a four-byte length in the machine's byte order, then the server's name and a newline. The
// length counts the newline but not itself: "Tabulaform.Text" has 15 characters, so the length is
// 16 and the block 20 bytes.
std::vector<uint8_t> storedData(const std::string& progId) {
    const std::string text = progId + "\n";
    std::vector<uint8_t> block(4 + text.size());
    const auto n = uint32_t(text.size());
    std::memcpy(block.data(), &n, 4);
    std::memcpy(block.data() + 4, text.data(), text.size());
    return block;
}

// The payload the object's server took after one refresh that sends all rows.
std::string sent(const std::u16string& attributes, const std::string& progId) {
    // Each case uses the client name `pic`, so a payload left from the case before would otherwise
    // be read as this one's.
    zvvmOleClearPayloads();
    Report r(oleReport(attributes));
    EXPECT_NE(r.get(), nullptr) << r.error();
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // hence the explicit return before the record is used.
    if (!r.get()) return "";
    tfLoadDefinitionRows(r.get());
    TFOleRecord* ole = oleOf(r.get());
    const std::vector<uint8_t> block = storedData(progId);
    tfOleLoadData(r.get(), ole, block.data());
    // The refresh is marked as due by hand. Row 0 is passed as the current row, yet without a
    // range attribute the rows of the whole report are expected.
    ole->oleFlags |= TF_OLEF_REFRESH_PENDING;
    EXPECT_NE(tfOleRefreshObject(r.get(), ole, 0, RECT{0, 0, 60, 30}), 0u);
    std::vector<uint8_t> payload;
    // The marker keeps a transfer that never happened apart from one that sent an empty text.
    if (!zvvmOlePayload(u"pic", &payload)) return "(none)";
    // Zero bytes at the end are cut off, so the expected texts need not contain them.
    std::string text(payload.begin(), payload.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

TEST(OleTransfer, TextLinesPerRowOrPerGroupWhenTheTargetsAggregate) {
    // Grouping alone does not merge rows: with groupby but a plain amount, both N rows are sent.
    // Once a target is a sum, each group gives one line, N with 5 + 7 = 12. The chart server's
    // text begins with an empty line, and the heading server's with the quoted target expressions.
    struct Case {
        const char16_t* attributes;
        const char* server;
        std::string expected;
    } cases[] = {
        {u"target=\"amount, note\"", "Tabulaform.Text", "5\t\"ab\"\r\n7\t\"x\"\"y\"\r\n11\t\"z\"\r\n"},
        {u"target=\"region, amount\" groupby=\"region\"", "Tabulaform.Text", "\"N\"\t5\r\n\"N\"\t7\r\n\"S\"\t11\r\n"},
        {u"target=\"region, sum(amount for group 1)\" groupby=\"region\"", "Tabulaform.Text", "\"N\"\t12\r\n\"S\"\t11\r\n"},
        {u"target=\"amount\"", "Tabulaform.Chart", "\r\n5\r\n7\r\n11\r\n"},
        {u"target=\"amount\"", "Tabulaform.Heading", "\"amount\"\r\n5\r\n7\r\n11\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(sent(c.attributes, c.server), c.expected) << objtest::narrow(c.attributes);
}

// The exported comparison orders rows by the object's groupby expressions alone.
TEST(OleTransfer, TheSortComparisonFollowsTheGroupbyExpressions) {
    Report r(oleReport(u"target=\"amount\" groupby=\"region\""));
    ASSERT_NE(r.get(), nullptr);
    tfLoadDefinitionRows(r.get());
    TFOleTransferContext context{oleOf(r.get()), r.get(), r->table, 0, 0, 0, 0, 0};
    // The comparison takes pointers to row numbers, as a qsort callback does, with the context in
    // front.
    const int32_t first = 0, second = 1, third = 2;
    EXPECT_EQ(tfOleSortCmp(&context, &first, &second), 0);    // N, N
    EXPECT_LT(tfOleSortCmp(&context, &first, &third), 0);     // N before S
    EXPECT_GT(tfOleSortCmp(&context, &third, &second), 0);
    Report ungrouped(oleReport(u"target=\"amount\""));
    tfLoadDefinitionRows(ungrouped.get());
    TFOleTransferContext none{oleOf(ungrouped.get()), ungrouped.get(), ungrouped->table, 0, 0, 0, 0, 0};
    // Without groupby expressions there is nothing to order by, so even N and S compare as equal.
    EXPECT_EQ(tfOleSortCmp(&none, &first, &third), 0);
}

TEST(OleTransfer, ASpreadsheetGetsItsExtentThenOneCellPerValue) {
    const std::string calls = sent(u"target=\"region, amount\"", "Excel.Sheet.8");
    // The first cell written is the far corner, three rows by two targets, before any value. The
    // last value, 11, then goes over it. Numbers are sent in quotes like text.
    EXPECT_EQ(calls,
              "ActiveSheet\n"
              "Cells(3,2)=137\n"
              "Cells(1,1)=\"N\"\nCells(1,2)=\"5\"\n"
              "Cells(2,1)=\"N\"\nCells(2,2)=\"7\"\n"
              "Cells(3,1)=\"S\"\nCells(3,2)=\"11\"\n");
}

TEST(OleTransfer, AWordDocumentGetsAnRtfTableOfTheRows) {
    const std::string rtf = sent(u"target=\"region, note\"", "Word.Document.8");
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    // There is one cell edge for each of the two targets, 1500 apart, and the values stand without
    // the quotes of the text form.
    EXPECT_NE(rtf.find("\\cellx1157 \\cellx2657 \\pard\\plain \\intbl \\f4\\fs20 N\\cell ab\\cell \\pard \\intbl \\row"),
              std::string::npos)
        << rtf;
}

TEST(OleTransfer, ContainersAreMadeOnlyForDataAndReleasedWhenRowsTheyTookAreGone) {
    // Without stored data no container is ever made.
    {
        Report r(oleReport(u"target=\"amount\" range=-2"));
        ASSERT_NE(r.get(), nullptr);
        TFOleRecord* ole = oleOf(r.get());
        // Even a refresh marked as due must end with 0 here, because tfOleLoadData was never
        // called for the object.
        ole->oleFlags |= TF_OLEF_REFRESH_PENDING;
        EXPECT_EQ(tfOleRefreshObject(r.get(), ole, 0, RECT{0, 0, 60, 30}), 0u);
        // The container list is asked as a whole, so this also needs the reports of earlier tests
        // to have released theirs.
        EXPECT_TRUE(zvvmOleContainers().empty());
    }
    // The current row alone; a negative row sends nothing and releases the server.
    zvvmOleClearPayloads();
    Report r(oleReport(u"target=\"amount\" range=-2"));
    ASSERT_NE(r.get(), nullptr);
    tfLoadDefinitionRows(r.get());
    TFOleRecord* ole = oleOf(r.get());
    const std::vector<uint8_t> block = storedData("Tabulaform.Text");
    tfOleLoadData(r.get(), ole, block.data());
    // The container exists as soon as the data is loaded, before any refresh.
    ASSERT_EQ(zvvmOleContainers().size(), 1u);
    // Rows count from zero here, so row 1 is the second one, with amount 7.
    EXPECT_NE(tfOleRefreshObject(r.get(), ole, 1, RECT{0, 0, 60, 30}), 0u);
    std::vector<uint8_t> payload;
    ASSERT_TRUE(zvvmOlePayload(u"pic", &payload));
    // Only the start is compared, because the payload may end in zero bytes, which are not
    // stripped here as they are in sent().
    EXPECT_EQ(std::string(payload.begin(), payload.end()).substr(0, 3), "7\r\n");
    // Cleared so that a payload found after the next call could only come from that call.
    zvvmOleClearPayloads();
    EXPECT_EQ(tfOleRefreshObject(r.get(), ole, -1, RECT{0, 0, 60, 30}), 0u);
    EXPECT_FALSE(zvvmOlePayload(u"pic", &payload));
    EXPECT_TRUE(zvvmOleContainers().empty());
}

}  // namespace
