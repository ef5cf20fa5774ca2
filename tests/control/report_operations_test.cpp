// The report's operations the exports and the control's messages call: finding rows,
// value lists, column types and computed fields, the tab order, the row focus
// indicator, moving objects between bands, the connection texts, cancelling, and
// the band geometry and object search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control/band_geometry.h"
#include "control/column_operations.h"
#include "control/control_object.h"
#include "control/current_item_operations.h"
#include "control/database_operations.h"
#include "control/row_focus_indicator.h"
#include "control/windowless_report.h"
#include "model/band_name.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/gob_search.h"
#include "objects/object_lookup.h"
#include "platform/gdi.h"
#include "tests/control/control_fixture.h"
#include "tf_columns.h"
#include "tf_current.h"
#include "tf_database.h"
#include "tf_datastore.h"
#include "tf_items.h"
#include "tf_requests.h"

namespace {

using controltest::ControlTest;

// The tests here share no state beyond the fixture. Each compiles its own report, drives it mostly
// through the exported calls on its control window, and checks either their answers or the record
// behind the window. Tests that make a window end by destroying it.
class ReportOperations : public ControlTest {
protected:
    // The report's control window with rows whose id is their row number.
    HWND withRows(TFReportRecord* record, int rows) {
        // Rows and columns count from 1 in these calls. Message 0x520 appends a row and answers
        // its number, so on the third pass it must answer 3 before row 3 gets id 3. The checks are
        // EXPECT, not ASSERT, because a fatal gtest assertion can only stand in a function that
        // returns void.
        HWND window = makeControl(record);
        for (int r = 1; r <= rows; ++r) {
            EXPECT_EQ(tfSendMessage(window, 0x520, 0, 0), r);
            EXPECT_EQ(tfSetItemLong(window, r, 1, r), 0);
        }
        return window;
    }
};

// With twelve rows whose id is their row number, each expected result can be read as a row or as
// an id. Zero means no match and is not an error.
TEST_F(ReportOperations, FindWalksFromStartTowardEnd) {
    HWND window = withRows(compile(), 12);
    struct Case {
        const char16_t* expression;
        int32_t start, end, found;
    };
    // The order of start and end sets the direction: "id > 4" from 10 to 1 stops at once on row
    // 10, while from 1 to 12 it first matches row 5. Bounds may lie outside the rows: 99 down to
    // -4 finds row 2 for "id < 3". A forward search starting at 20 finds nothing, though row 12
    // would match.
    const Case cases[] = {
        {u"id = 3", 10, 3, 3},  {u"id = 3", 3, 10, 3},   {u"id > 4", 10, 1, 10}, {u"id > 4", 1, 12, 5},
        {u"id = 13", 1, 12, 0}, {u"id = 12", 20, 30, 0}, {u"id = 12", 0, 99, 12}, {u"id < 3", 99, -4, 2},
    };
    // The failure text copies seven characters of the expression. The shortest expressions have
    // six, so the seventh is their terminator; a shorter one in the table would be read past its
    // end.
    for (const Case& c : cases)
        EXPECT_EQ(tfFind(window, c.expression, c.start, c.end), c.found)
            << std::string(c.expression, c.expression + 7) << " " << c.start << ".." << c.end;
    // A missing expression has its own negative answer, so a caller can tell it from a search that
    // found nothing.
    EXPECT_EQ(tfFind(window, nullptr, 1, 2), -5);
    DestroyWindow(window);
}

// Level 1 groups by dept and level 2 by team inside it. The search includes the row it starts on,
// answers the first row of the next group, and gives 0 when no break follows.
TEST_F(ReportOperations, FindGroupChangeFindsTheNextBreakOfALevel) {
    const std::u16string definition =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\") column=(type=long name=dept dbname=\"t.dept\")"
        u" column=(type=long name=team dbname=\"t.team\"))\r\n"
        u"group(level=1 header.height=5 trailer.height=5 by=(\"dept\"))\r\n"
        u"group(level=2 header.height=5 trailer.height=5 by=(\"team\"))\r\n";
    HWND window = makeControl(compile(definition));
    // dept, team per row: 1 1, 1 1, 1 2, 2 2, 2 2.
    const int32_t keys[][2] = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 2}};
    // The id column is left unset, since only columns 2 and 3 take part in the grouping.
    for (int r = 0; r < 5; ++r) {
        ASSERT_EQ(tfSendMessage(window, 0x520, 0, 0), r + 1);
        ASSERT_EQ(tfSetItemLong(window, r + 1, 2, keys[r][0]), 0);
        ASSERT_EQ(tfSetItemLong(window, r + 1, 3, keys[r][1]), 0);
    }
    struct Case {
        int32_t row, level, found;
    };
    // Row 4 at level 2 is the telling case: team is 2 in both rows 3 and 4, but dept goes from 1
    // to 2, and a break of the outer level also breaks the inner one. From row 2, level 2 stops at
    // row 3 and level 1 goes on to row 4. Row 0 and row -3 both answer row 1, the start of the
    // first groups.
    for (const Case c : {Case{1, 1, 1}, Case{2, 1, 4}, Case{2, 2, 3}, Case{4, 2, 4}, Case{5, 1, 0}, Case{0, 0, 1},
                         Case{-3, 2, 1}, Case{5, 2, 0}})
        EXPECT_EQ(tfFindGroupChange(window, c.row, c.level), c.found) << c.row << " " << c.level;
    DestroyWindow(window);
}

// An entry is a shown text and a data text parted by a tab, and entries count from 1. The answers
// keep three failures apart: -4 for a column without a list, -15 for a position outside the list,
// -2 for a column that does not exist.
TEST_F(ReportOperations, ValueListsGetSetAndAppend) {
    HWND window = makeControl(compile());
    char16_t buffer[8];
    EXPECT_EQ(tfGetColumnValue(window, 2, buffer, 8, 1), -4);
    EXPECT_EQ(buffer[0], 0);
    ASSERT_EQ(tfSetColumnValue(window, 2, u"A\t1", 1), 0);
    // Text without a tab serves as both halves, which gives 3 + 1 + 3 = 7 characters. The slash
    // stays part of the one entry and does not split it in two.
    ASSERT_EQ(tfSetColumnValue(window, 2, u"B/C", 6), 0);   // past the count: appended as the second
    EXPECT_EQ(tfGetColumnValueLength(window, 2, 1), 3);
    EXPECT_EQ(tfGetColumnValueLength(window, 2, 2), 7);     // "B/C", a tab, "B/C"
    EXPECT_EQ(tfGetColumnValueLength(window, 2, 3), -15);
    EXPECT_EQ(tfGetColumnValue(window, 2, buffer, 8, 0), -15);
    // Filling the buffer with nonzero bytes first proves that the zero checked at index 7 was
    // written by the call. Eight characters are just enough for the seven of the text and its
    // terminator.
    std::memset(buffer, 0xFF, sizeof buffer);
    ASSERT_EQ(tfGetColumnValue(window, 2, buffer, 8, 2), 0);
    EXPECT_EQ(std::u16string(buffer, 7), u"B/C\tB/C");
    EXPECT_EQ(buffer[7], 0);
    ASSERT_EQ(tfSetColumnValue(window, 2, u"Z\t9", 1), 0);   // replaced in place
    // A capacity equal to the text's three characters still succeeds. The comparison gives the
    // length itself, because that capacity leaves no room for a terminator.
    EXPECT_EQ(tfGetColumnValue(window, 2, buffer, 3, 1), 0);
    EXPECT_EQ(std::u16string(buffer, 3), u"Z\t9");
    EXPECT_EQ(tfResetColumnValues(window, 2), 0);
    EXPECT_EQ(tfGetColumnValueLength(window, 2, 1), -4);
    // Resetting removes the list altogether, so a second reset answers as for a column that never
    // had one.
    EXPECT_EQ(tfResetColumnValues(window, 2), -4);
    EXPECT_EQ(tfSetColumnValue(window, 9, u"x", 1), -2);
    DestroyWindow(window);
}

// Computed fields share the column number space, starting at 1001, so the calls that take a column
// number accept them too.
TEST_F(ReportOperations, ColumnTypesFormatsAndComputedFields) {
    const std::u16string definition =
        std::u16string(controltest::kReport) +
        u"compute(name=total band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"id * 2\")\r\n"
        u"compute(name=shown band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"name + '!'\")\r\n"
        u"compute(name=day band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"today()\")\r\n"
        u"compute(name=tick band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"time('10:20:30')\")\r\n"
        u"compute(name=cash band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"dec('1.5')\")\r\n"
        u"compute(name=yes band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"id > 1\")\r\n"
        u"text(name=label band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" text=\"t\")\r\n";
    TFReportRecord* record = compile(definition);
    HWND window = makeControl(record);
    EXPECT_EQ(tfGetColumnNumber(window, u"NAME"), 2);
    EXPECT_EQ(tfGetColumnNumber(window, u"id_obj"), 1);        // a column object
    EXPECT_EQ(tfGetColumnNumber(window, u"label"), 0);         // another object
    EXPECT_EQ(tfGetColumnNumber(window, u"nothing"), 0);
    // A null name is an error, while a name that is unknown or belongs to an object that is no
    // column answers 0.
    EXPECT_EQ(tfGetColumnNumber(window, nullptr), -5);
    // The name ends at the tab; what follows it is not looked at.
    const int16_t total = tfGetColumnNumber(window, u"total\tignored");
    EXPECT_EQ(total, 1001);
    EXPECT_EQ(tfGetColumnNumber(window, u"shown"), 1002);
    EXPECT_EQ(tfGetColumnNumber(window, u"day"), 1003);
    // Asking again after other fields were numbered must give the same number, since callers may
    // keep it.
    EXPECT_EQ(tfGetColumnNumber(window, u"total"), 1001);
    EXPECT_EQ(tfGetColumnNumber(window, u"tick"), 1004);
    EXPECT_EQ(tfGetColumnNumber(window, u"cash"), 1005);
    EXPECT_EQ(tfGetColumnNumber(window, u"yes"), 1006);
    // Column 3 and number 1007 lie one past the two stored columns and the six computed fields, so
    // both answer -2.
    struct Case {
        int32_t column;
        int16_t type;
    };
    // Columns as stored; computed fields by their result: a number, a text, a date
    // and time, a time, a decimal, a condition (text).
    for (const Case c : {Case{1, 12}, Case{2, 1}, Case{3, -2}, Case{1001, 2}, Case{1002, 1}, Case{1003, 3},
                         Case{1004, 5}, Case{1005, 10}, Case{1006, 1}, Case{1007, -2}})
        EXPECT_EQ(tfGetColumnType(window, c.column), c.type) << c.column;
    char16_t format[16];
    EXPECT_EQ(tfSetColumnFormat(window, 2, u"@@@"), 0);
    EXPECT_EQ(tfGetColumnFormatLength(window, 2), 3);
    ASSERT_EQ(tfGetColumnFormat(window, 2, format, 16), 0);
    EXPECT_EQ(std::u16string(format), u"@@@");
    EXPECT_EQ(tfGetColumnFormat(window, 3, format, 16), -2);
    EXPECT_EQ(tfSetColumnValidation(window, 1, u"id > 0"), 0);
    EXPECT_EQ(tfGetColumnValidationLength(window, 1), 6);
    // An expression that does not compile is refused before the stored rule is touched: the length
    // stays 6, that of "id > 0".
    EXPECT_EQ(tfSetColumnValidation(window, 1, u"id +"), -7);
    EXPECT_EQ(tfGetColumnValidationLength(window, 1), 6);      // the rule stays
    EXPECT_EQ(tfSetColumnValidation(window, 1, u""), 0);
    EXPECT_EQ(tfGetColumnValidationLength(window, 1), 0);
    DestroyWindow(window);
}

// A tab sequence of 0 takes the column out of the tab stops, and a nonzero one puts it back at its
// sorted place. A null answer from the modify call means that it raised no error.
TEST_F(ReportOperations, AModifiedTabSequenceMovesTheColumnInTheTabOrder) {
    TFReportRecord* record = compile();
    HWND window = withRows(record, 2);
    TFTableBlock* table = record->table;
    EXPECT_EQ(table->editObjects[0]->columnId, 1);
    EXPECT_EQ(tfModify(window, u"#2.tabsequence=0"), nullptr);
    EXPECT_EQ(table->tabStopCount, 1u);
    EXPECT_EQ(tfModify(window, u"#2.tabsequence=5"), nullptr);   // back in, before column 1
    EXPECT_EQ(table->editObjects[0]->columnId, 2);
    EXPECT_EQ(table->tabStopCount, 2u);
    DestroyWindow(window);
}

// The message's first parameter carries either one of the indicator constants or a bitmap handle,
// and the second the horizontal offset.
TEST_F(ReportOperations, TheRowFocusIndicatorTakesOnlyBitmaps) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    EXPECT_EQ(tfSendMessage(window, 0x541, TF_FOCUS_RECTANGLE, -1), 1);
    EXPECT_EQ(record->focusOffsetX, 0);
    EXPECT_EQ(tfSendMessage(window, 0x541, TF_FOCUS_HAND, 4), 1);
    EXPECT_EQ(record->focusOffsetX, 4);
    EXPECT_EQ(record->focusBitmapWidth, 16);
    // A value that is no bitmap leaves the indicator as it was.
    HBRUSH brush = CreateSolidBrush(0);
    // The brush is a real GDI handle of the wrong kind, and the next value is a made-up number.
    // Both are refused before anything is stored, so the offset stays 4 and does not become 2.
    EXPECT_EQ(tfSendMessage(window, 0x541, reinterpret_cast<WPARAM>(brush), 2), -5);
    EXPECT_EQ(tfSendMessage(window, 0x541, 0x7654321, 2), -5);
    EXPECT_EQ(record->focusMode, TF_FOCUS_HAND);
    EXPECT_EQ(record->focusOffsetX, 4);
    // The height of 6 shows that the size is taken from this bitmap. The window goes first at the
    // end, so the indicator no longer uses the bitmap when it is deleted.
    HBITMAP bitmap = CreateBitmap(8, 6, 1, 1, nullptr);
    EXPECT_EQ(tfSendMessage(window, 0x541, reinterpret_cast<WPARAM>(bitmap), 1), 1);
    EXPECT_EQ(record->focusBitmapHeight, 6);
    DestroyWindow(window);   // the host's bitmap stays the host's
    DeleteObject(bitmap);
    DeleteObject(brush);
}

// Moving an object relinks the same record, so the pointer found once stays good for all the
// checks. Both the object's band and the first-object links of the old and new bands must follow.
TEST_F(ReportOperations, PositionMovesAnObjectIntoTheNamedBand) {
    const std::u16string definition =
        u"release 11;\r\nheader(height=10)\r\nheader[2](height=12)\r\ndetail(height=20)\r\nsummary(height=5)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
        u"text(name=a band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" text=\"a\")\r\n"
        u"text(name=b band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" text=\"b\")\r\n";
    TFReportRecord* record = compile(definition);
    HWND window = makeControl(record);
    TFObjectRecord* a = tfFindLayoutObject(record, u"a");
    ASSERT_NE(a, nullptr);
    TFBandRecord* second = tfFindBandByNumber(record, 2);
    ASSERT_NE(second, nullptr);
    // The object's name is matched without regard to case. Band 2 holds nothing else, so the
    // object becomes its first, and b moves up to first in the detail band.
    EXPECT_EQ(tfPosition(window, u"A", u"header[2]", 1), 0);
    EXPECT_EQ(a->band, second);
    EXPECT_EQ(second->firstObject, a);
    EXPECT_EQ(record->detailBand->firstObject, tfFindLayoutObject(record, u"b"));
    EXPECT_EQ(tfPosition(window, u"a", u"summary", 0), 0);
    EXPECT_EQ(a->band, record->summaryBand);
    // An unknown band still answers 0, so success does not prove a move; only an unknown object is
    // an error.
    EXPECT_EQ(tfPosition(window, u"a", u"nowhere", 0), 0);      // keeps its band
    EXPECT_EQ(a->band, record->summaryBand);
    EXPECT_EQ(tfPosition(window, u"b", u"detail", 0), 0);       // at the start of its own band
    EXPECT_EQ(record->detailBand->firstObject->name, std::u16string(u"b"));
    EXPECT_EQ(tfPosition(window, u"zz", u"detail", 0), -5);
    DestroyWindow(window);
}

// Both directions are tried, a clear flag with a request to set it and a set flag with a request
// to clear it. The changed colour shows that the rest of the request was carried out and only the
// flag was put back.
TEST_F(ReportOperations, AModifyCanKeepTheSyntaxModifiedState) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    ASSERT_FALSE(record->state1 & TF_STATE1_SYNTAX_MODIFIED);
    tfModifyKeepingSyntaxFlag(record->controlObject, u"tabulaform.color=255 tabulaform.syntax.modified=yes");
    EXPECT_EQ(record->color, 255);
    EXPECT_FALSE(record->state1 & TF_STATE1_SYNTAX_MODIFIED);
    // The ordinary modify does change the flag, which sets up the second direction.
    EXPECT_EQ(tfModify(window, u"tabulaform.syntax.modified=yes"), nullptr);
    tfModifyKeepingSyntaxFlag(record->controlObject, u"tabulaform.syntax.modified=no tabulaform.color=65280");
    EXPECT_EQ(record->color, 65280);
    EXPECT_TRUE(record->state1 & TF_STATE1_SYNTAX_MODIFIED);
    DestroyWindow(window);
}

// The definition names the detail text before the header text, so the expected order can only come
// from the order of the bands.
TEST_F(ReportOperations, TheSearchOverObjectsStartsWithTheHeaders) {
    const std::u16string definition =
        u"release 11;\r\nheader(height=10)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
        u"text(name=in_detail band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" text=\"a\")\r\n"
        u"text(name=in_header band=header x=\"0\" y=\"0\" height=\"1\" width=\"1\" text=\"b\")\r\n";
    TFReportRecord* record = compile(definition);
    std::vector<std::u16string> order;
    // The list travels through the untyped pointer, as the callback captures nothing. Answering
    // false keeps the search going, so both objects are visited.
    tfFindGob(record, &order,
              [](TFReportRecord*, TFObjectRecord* o, void* seen) {
                  static_cast<std::vector<std::u16string>*>(seen)->push_back(o->name);
                  return false;
              },
              0);
    EXPECT_EQ(order, (std::vector<std::u16string>{u"in_header", u"in_detail"}));
    // No control was made for this report, so the test frees the record itself.
    tfFree(record);
}

TEST_F(ReportOperations, ConnectionTextsOnlyForSelectAndProcedureSources) {
    TFReportRecord* unbound = compile();   // a table without a source
    unbound->table->sourceKind = TF_SOURCE_UNBOUND;
    HWND window = makeControl(unbound);
    char16_t buffer[8];
    EXPECT_EQ(tfSetDBserver(window, u"db1"), -5);
    EXPECT_EQ(tfGetDBserver(window, buffer, 8), -5);
    EXPECT_EQ(tfGetDBserverLength(window), -5);
    // Only the source kind changes on the same report and window, which shows that it alone
    // decided the refusals above.
    unbound->table->sourceKind = TF_SOURCE_SELECT;
    EXPECT_EQ(tfSetDBserver(window, u"db1"), 0);
    EXPECT_EQ(tfSetDBparm(window, u"sslmode=require"), 0);
    // The length leaves out the terminator, so a caller needs a buffer of at least four characters
    // for "db1".
    EXPECT_EQ(tfGetDBserverLength(window), 3);
    ASSERT_EQ(tfGetDBserver(window, buffer, 8), 0);
    EXPECT_EQ(std::u16string(buffer), u"db1");
    // They are the stored settings the report connects with by itself.
    EXPECT_EQ(std::u16string(unbound->table->connectSettings[6]), u"db1");
    EXPECT_EQ(std::u16string(unbound->table->connectSettings[7]), u"sslmode=require");
    // Null clears the stored text here and is not an error, unlike a null expression or column
    // name in the calls tested above.
    EXPECT_EQ(tfSetDBserver(window, nullptr), 0);
    EXPECT_EQ(tfGetDBserverLength(window), 0);
    // No retrieval was started, so there is nothing to cancel and the call answers with an error.
    EXPECT_EQ(tfDBCancel(window), -3);
    EXPECT_EQ(tfResetTrans(window), 0);
    DestroyWindow(window);
}

}  // namespace
