// The operations of the report that the host's function tables reach, driven through
// CreateSemanticFunctions and CreateExternalFunctions on real reports: selection,
// the current item and its pending text, required items, rows' own heights, the
// rows let go, scrolling, child reports, painting into a context, retrieval
// arguments, and the slots of parts the engine does not hold.
#include <cstdio>
#include <functional>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "host/vm/vm.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/retrieve_arg_values.h"
#include "platform/gdi.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "reportfile/tlr_operations.h"
#include "tests/api/api_fixture.h"
#include "tests/nested/child_library.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"

namespace apitest {
namespace {

// Every reader below checks two things apart: the slot's return value, which is 1 when the call
// was handled, and the answer written through the last pointer. The tests keep the same split, so
// a refused operation still returns 1 and shows its refusal as a negative answer.
class HostOperations : public ApiTest {
protected:
    // The row starts at -99, which no test expects, so a slot that returned 1 without writing
    // would fail the caller's comparison instead of passing as a plausible row.
    int32_t currentRow(TFReportRecord* record) {
        int32_t row = -99;
        EXPECT_EQ(semantic->table->GetRow(semantic, record, &row), 1);
        return row;
    }
    // The slot takes the address of the text pointer, not just the buffer, so the text is read
    // back through that pointer after the call, wherever it then points. A negative answer becomes
    // "<error>", which keeps a failed read distinct from an empty item.
    std::u16string item(TFReportRecord* record, int32_t row, int32_t column) {
        char16_t buffer[64] = {};
        char16_t* text = buffer;
        int32_t result = 99;
        EXPECT_EQ(semantic->table->GetItemString(semantic, record, row, column, &text, 64, nullptr, 0, &result), 1);
        return result < 0 ? u"<error>" : std::u16string(text);
    }
    // A zero address turns into an empty string, so callers can search the text without a null
    // check of their own.
    std::u16string messageText(TFReportRecord* record) {
        intptr_t text = 0;
        EXPECT_EQ(semantic->table->GetMessageText(semantic, record, &text), 1);
        return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : u"";
    }
};

// The host's function-call context given through the external table reaches the
// report's expressions: an evaluation, a filter, and a context built again.
TEST_F(HostOperations, TheHostsFunctionsAreCalledFromTheReportsExpressions) {
    TFReportRecord* record = dataStore();
    ASSERT_TRUE(record);
    ZVVMContext* vm = zvvmContextCreate();
    // The function carries the null flag over from its argument, so a null id gives a null result
    // and not the number 0.
    zvvmRegisterFunction(vm, u"twice", ZVVM_NUMBER, {ZVVM_NUMBER}, [](const ZVVMValue* a, size_t) {
        ZVVMValue v;
        v.type = ZVVM_NUMBER;
        v.isNull = a[0].isNull;
        v.number = a[0].number * 2;
        return v;
    });
    // twice() of the id of the row (the rows' ids are 1, 2, 3 as they stand).
    auto evaluate = [&](int row = 2) {
        // The row number is built as one digit from u'0', which holds for rows 0 to 9; row 2 gives
        // evaluate('twice(id)', 2).
        const std::u16string request = u"evaluate('twice(id)', " + std::u16string(1, char16_t(u'0' + row)) + u")";
        char16_t* answer = tfDescribeReport(record, request.c_str());
        const std::string text = answer ? zvshrUtf16ToUtf8(answer) : "(none)";
        // The answer lives on the report's heap and belongs to the caller, so it is freed there,
        // after its text has been copied out.
        if (answer) zvshrPoolFree(record->heap, answer);
        return text;
    };
    // Only the difference from "4" is tested here, so the test does not depend on how an unknown
    // function is reported.
    EXPECT_NE(evaluate(), "4") << "without the context the host's function is unknown";
    ASSERT_EQ(external->table->SetHostCallContext(external, record, vm), 1);
    EXPECT_EQ(evaluate(), "4");
    // Setting the filter and applying it are two steps with different success values, 0 and then
    // 1. Ids 1, 2 and 3 double to 2, 4 and 6, so the condition > 3 drops the first row.
    ASSERT_EQ(DS_SetFilter(record, u"twice(id) > 3"), 0);
    ASSERT_EQ(DS_Filter(record), 1);
    EXPECT_EQ(tfTableRows(record->table)->primary->rowCount(), 2u);   // ids 2 and 3
    // Building the expression context again must not lose the host's functions. The filter has
    // moved id 2 up to row 1, so evaluate(1) gives 4 where row 1 would have given 2 before.
    tfBuildExprContext(record);
    EXPECT_EQ(evaluate(1), "4");
    // The context is taken off the report before it is destroyed below, so the report is not left
    // holding a context that is gone. The evaluation in between shows that the function is unknown
    // again.
    ASSERT_EQ(external->table->SetHostCallContext(external, record, nullptr), 1);
    EXPECT_NE(evaluate(1), "4");
    zvvmContextDestroy(vm);
}

TEST_F(HostOperations, SelectedRowsAreReportedAsTheExpressionsSeeThem) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    int32_t r = -99;
    // Row 2 becomes the one selected row, and the expected values in both tables below rest on
    // that.
    ASSERT_EQ(t->SelectRow(semantic, ds, 2, 1, &r), 1);
    EXPECT_EQ(r, 0);
    const struct {
        // A row of the report answers 0 or 1, while a row number outside it, here 0 and 4 with
        // three rows, answers -1 and so cannot be taken for an unselected row.
        int32_t row, selected;
    } rows[] = {{1, 0}, {2, 1}, {3, 0}, {4, -1}, {0, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(t->IsSelected(semantic, ds, row.row, &r), 1);
        EXPECT_EQ(r, row.selected) << row.row;
    }
    const struct {
        // The search begins after the given row: from 1 it finds 2, but from 2 it finds nothing
        // and gives 0. A negative start counts as the beginning, and a start past the last row
        // finds nothing.
        int32_t after, next;
    } nexts[] = {{0, 2}, {1, 2}, {2, 0}, {-4, 2}, {9, 0}};
    for (const auto& next : nexts) {
        EXPECT_EQ(t->GetSelectedRow(semantic, ds, next.after, &r), 1);
        EXPECT_EQ(r, next.next) << next.after;
    }
    intptr_t result = 0;
    // The same selection is asked for through an expression: isselected() is tried on rows 1 to 3
    // and is first true on row 2.
    EXPECT_EQ(t->Find(semantic, ds, u"isselected()", 1, 3, reinterpret_cast<int32_t*>(&result)), 1);
    EXPECT_EQ(int32_t(result), 2);
}

TEST_F(HostOperations, APendingTextIsStoredByAcceptText) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    int32_t r = -99;
    // SetText names no row or column and works on the current item, so the current item has to be
    // placed first.
    ASSERT_EQ(t->SetColumnAt(semantic, ds, 2, 1, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(currentRow(ds), 2);
    ASSERT_EQ(t->SetText(semantic, ds, u"42", &r), 1);
    EXPECT_EQ(r, 0);
    char16_t text[8] = {};
    EXPECT_EQ(t->GetText(semantic, ds, text, 8, &r), 1);
    EXPECT_EQ(std::u16string(text), u"42");
    EXPECT_EQ(external->table->GetTextLength(external, ds, &r), 1);
    EXPECT_EQ(r, 2);
    // GetText and GetTextLength see the pending text, while the item still gives its stored value
    // until AcceptText.
    EXPECT_EQ(item(ds, 2, 1), u"2");   // not yet stored
    ASSERT_EQ(t->AcceptText(semantic, ds, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(item(ds, 2, 1), u"42");

    // A text the column cannot take is refused and the item keeps its value.
    ASSERT_EQ(t->SetText(semantic, ds, u"forty", &r), 1);
    // The call itself still returns 1; the refusal is the -1 in the result.
    ASSERT_EQ(t->AcceptText(semantic, ds, &r), 1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(item(ds, 2, 1), u"42");
}

TEST_F(HostOperations, TheCurrentItemMovesByRowAndByColumn) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    int32_t r = -99;
    // The moves run in order and each starts where the one before left the current item. After row
    // 3 is reached, a bad row (-1), a column past the last (-2) and a column that cannot be
    // entered (-4) all leave row 3 current; the last move shows that a good one still works
    // afterwards.
    const struct {
        int32_t row, column, answer, currentAfter;
    } moves[] = {{3, 1, 0, 3}, {0, 1, -1, 3}, {4, 1, -1, 3}, {1, 9, -2, 3}, {1, 2, -4, 3}, {1, 1, 0, 1}};
    for (const auto& m : moves) {
        EXPECT_EQ(t->SetColumnAt(semantic, ds, m.row, m.column, &r), 1);
        EXPECT_EQ(r, m.answer) << m.row << "," << m.column;
        EXPECT_EQ(currentRow(ds), m.currentAfter) << m.row << "," << m.column;
    }
    // SetColumn takes no row and stays on the current one, which is row 1 after the last move.
    EXPECT_EQ(t->SetColumn(semantic, ds, 1, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t->SetColumn(semantic, ds, 2, &r), 1);
    EXPECT_EQ(r, -4);   // the name column is outside the tab order
    // The last row by the scroll code that goes there; the answer is the first row
    // shown, and a code outside the scroll service leaves the result alone.
    EXPECT_EQ(t->Scroll(semantic, ds, 1326, 0, &r), 1);
    // The scroll moves the current row too, from row 1 to row 3, and not just the view.
    EXPECT_EQ(currentRow(ds), 3);
    EXPECT_GE(r, 1);
    // The result is set to a value of its own so that an untouched result can be told from any
    // answer written by the scroll before it.
    r = -77;
    EXPECT_EQ(t->Scroll(semantic, ds, 1320, 0, &r), 1);
    EXPECT_EQ(r, -77);
    EXPECT_EQ(external->table->ScrollFirstColumn(external, ds), 1);
}

TEST_F(HostOperations, RequiredItemsWithoutAValueAreFoundInOrder) {
    // Columns 1 and 3 require a value; 2 does not; a check box whose off value is the
    // null text never does.
    TFReportRecord* ds = dataStore(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"a\" update=yes) column=(type=long name=b dbname=\"b\")"
        u" column=(type=char(8) name=c dbname=\"c\" update=yes) column=(type=char(8) name=d dbname=\"d\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=a_obj"
        u" edit.required=yes)\r\n"
        u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" tabsequence=20 name=b_obj)\r\n"
        u"column(band=detail id=3 x=\"100\" y=\"0\" height=\"16\" width=\"40\" tabsequence=30 name=c_obj"
        u" edit.required=yes)\r\n"
        u"column(band=detail id=4 x=\"150\" y=\"0\" height=\"16\" width=\"40\" tabsequence=40 name=d_obj"
        u" checkbox.text=\"\" checkbox.on=\"y\" checkbox.off=\"null!\")\r\n"
        u"data(1, null, null, null, null, 2, \"x\", null, 3, null, \"y\", null)\r\n");
    // The data is read four values to a row: (1, null, null, null), (null, 2, "x", null) and (3,
    // null, "y", null). The required values missing are therefore row 1 column 3 and row 2 column
    // 1. Column 4 is null in all three rows and must not be reported.
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    // Each case gives a start position and the position expected back. The start item itself is
    // part of the search, and finding nothing gives row 0, column 0 and an empty name, with the
    // result still 0.
    const struct {
        int32_t row, column, changedOnly;
        int32_t foundRow, foundColumn;
        const char16_t* name;
    } cases[] = {
        {1, 1, 0, 1, 3, u"c_obj"},   // row 1 from its first column
        {1, 4, 0, 2, 1, u"a_obj"},   // past row 1's last required column: row 2 from column 1
        {2, 2, 0, 0, 0, u""},        // row 2 holds its third column, row 3 both
        {1, 9, 0, 2, 1, u"a_obj"},   // a column past the columns starts on the next row
        {3, 1, 0, 0, 0, u""},
        {9, 1, 0, 0, 0, u""},
        {1, 1, 1, 0, 0, u""},        // no row was changed
    };
    for (const auto& c : cases) {
        // The slot reads the start from row and column and writes the find over them, so each case
        // works on copies.
        int32_t row = c.row, column = c.column, r = -99;
        // The old text shows that the slot empties the name when nothing is found.
        char16_t name[64] = u"stale";
        ASSERT_EQ(t->FindRequired(semantic, ds, 0, &row, &column, name, c.changedOnly, &r), 1);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(row, c.foundRow) << c.row << "," << c.column;
        EXPECT_EQ(column, c.foundColumn) << c.row << "," << c.column;
        EXPECT_EQ(std::u16string(name), c.name) << c.row << "," << c.column;
    }
    // A changed row counts with the changed-only search, on its updatable columns.
    int32_t r = 0;
    // The change is made in column 2, which requires nothing, so row 2 counts as changed while its
    // column 1 stays null. The search from row 1 then passes over row 1, although its column 3 is
    // missing, because that row is unchanged.
    ASSERT_EQ(t->SetItemFromText(semantic, ds, 2, 2, u"5", 0, &r), 1);
    int32_t row = 1, column = 1;
    char16_t name[64] = {};
    ASSERT_EQ(t->FindRequired(semantic, ds, 0, &row, &column, name, 1, &r), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    // Without a row pointer there is no start position, and the answer is -5 rather than the 0 of
    // a search that ran.
    EXPECT_EQ(t->FindRequired(semantic, ds, 0, nullptr, &column, name, 0, &r), 1);
    EXPECT_EQ(r, -5);
}

TEST_F(HostOperations, RowsTakeTheirOwnDetailHeightAndCanBeLetGo) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    // The first row must exist and must not lie after the last, so 0-1, 3-2 and 4-4 are refused
    // with -1. A last row past the end is cut back: 2-9 sets rows 2 and 3 of the three.
    const struct {
        int32_t first, last, answer;
    } ranges[] = {{0, 1, -1}, {3, 2, -1}, {4, 4, -1}, {2, 9, 0}};
    for (const auto& range : ranges) {
        int32_t r = -99;
        EXPECT_EQ(t->SetDetailHeight(semantic, ds, range.first, range.last, 40, &r), 1);
        EXPECT_EQ(r, range.answer) << range.first << "-" << range.last;
    }
    TFDataBuffer* primary = tfBufferByKind(ds->table, TF_BUFFER_PRIMARY);
    // Row 1 stays without a height of its own, which also shows that the refused range 0-1 did not
    // set the part of it that exists.
    const bool expected[] = {false, true, true};
    // Buffer rows count from 0 while the slots count from 1, so index 1 here is row 2 of the
    // ranges above. A row may have no display record, hence the null checks.
    for (uint32_t row = 0; row < 3; ++row) {
        const TFRowDisplay* display = tfRowDisplayOf(ds, primary->row(row));
        EXPECT_EQ(display && display->hasOwnHeight, expected[row]) << row;
        if (display && display->hasOwnHeight) {
            EXPECT_EQ(display->ownHeight, 40);
        }
    }
    int32_t r = -99;
    // This call empties the report, taking the row count from 3 to 0, so it comes after the
    // heights have been read from the rows.
    EXPECT_EQ(t->RowsChanged(semantic, ds, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t->RowCount(semantic, ds, &r), 1);
    EXPECT_EQ(r, 0);
}

TEST_F(HostOperations, AReportPaintsIntoAMemoryContext) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's context because a new memory context holds a monochrome
    // bitmap, and one made to match it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, 300, 200};
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    // A new bitmap's pixels are not defined, so it is filled with white first; any pixel that is
    // not white afterwards was drawn by the report.
    FillRect(memory, &all, white);
    DeleteObject(white);
    const RECT target{10, 10, 290, 190};
    EXPECT_EQ(external->table->PaintInto(external, ds, memory, &target), 1);
    // Drawn rows leave ink inside the rectangle and none outside it.
    int inked = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            if ((GetPixel(memory, x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            // The right and bottom edges are outside, as for a RECT: x runs from 10 to 289 and y
            // from 10 to 189.
            const bool in = x >= 10 && x < 290 && y >= 10 && y < 190;
            (in ? inked : outside)++;
        }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(ds->clientWidth, 0);   // the report's own view is left as it was
    // A null report makes the slot itself return 0, unlike the refusals that return 1 with a
    // negative answer.
    EXPECT_EQ(external->table->PaintInto(external, nullptr, memory, &target), 0);
    // The old bitmap is selected back first, since a bitmap still selected into a context cannot
    // be deleted properly.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(HostOperations, TheNestedChildOfACompositeReportIsItsChild) {
    nestedtest::ChildLibrary library;
    library.add(u"kid", u"release 11;\r\ndetail(height=20)\r\n"
                        u"table(column=(type=long name=k dbname=\"k\") unbound=\"yes\")\r\n"
                        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n"
                        u"data(7, 8)\r\n");
    TFReportRecord* composite = dataStore(
        u"release 11;\r\ntabulaform(processing=5)\r\ndetail(height=60)\r\n"
        u"table(column=(type=long name=a dbname=\"a\") unbound=\"yes\")\r\n"
        u"report(band=detail x=\"0\" y=\"0\" height=\"60\" width=\"100\" dataobject=\"kid\" name=inner)\r\n");
    ASSERT_TRUE(composite);
    // The report names its child as "kid", and the library supplies that definition, so it has to
    // be in use before the child is asked for.
    library.use(composite);
    TFReportRecord* child = nullptr;
    intptr_t window = -1;
    // The composite holds no row yet: it is retrieved for the child.
    ASSERT_EQ(semantic->table->GetChild(semantic, composite, u"INNER", &child, &window), 1);
    ASSERT_NE(child, nullptr);
    int32_t rows = 0;
    EXPECT_EQ(semantic->table->RowCount(semantic, composite, &rows), 1);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(window, reinterpret_cast<intptr_t>(child->window));
    TFReportRecord* again = nullptr;
    intptr_t result = -1;
    // The other table's slot must give the very same record, so a second look-up does not make a
    // second child.
    ASSERT_EQ(external->table->GetChild(external, composite, u"inner", &again, &result), 1);
    EXPECT_EQ(again, child);
    // The cast gives both list elements one type; a bare nullptr beside a string would not let the
    // loop's list be deduced.
    for (const char16_t* name : {u"nobody", static_cast<const char16_t*>(nullptr)}) {
        // The pointer starts as a non-null marker, so the check proves that the slot wrote null
        // for a name it did not find.
        child = reinterpret_cast<TFReportRecord*>(1);
        ASSERT_EQ(semantic->table->GetChild(semantic, composite, name, &child, &window), 1);
        EXPECT_EQ(child, nullptr);
    }
}

// A column that drops down a child report, found through the child slots: its
// count, its record and its object's name, and the same child by the object's name.
TEST_F(HostOperations, DropDownChildrenAreListedAndFoundByName) {
    nestedtest::ChildLibrary library;
    library.add(u"codes", u"release 11;\r\ndetail(height=20)\r\n"
                          u"table(column=(type=long name=code dbname=\"code\") column=(type=char(10) name=label"
                          u" dbname=\"label\") unbound=\"yes\")\r\ndata(1, \"one\", 2, \"two\")\r\n");
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* ds = tfCompile(
        u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=k dbname=\"k\") unbound=\"yes\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=k_obj"
        u" ddtf.name=\"codes\" ddtf.displaycolumn=\"label\" ddtf.datacolumn=\"code\")\r\n",
        error, nullptr, 0);
    ASSERT_NE(ds, nullptr) << zvshrUtf16ToUtf8(error);
    // The library is set before the control is created, so that "codes" can be found by the time
    // the child slots are asked.
    library.use(ds);
    TFTabulaform* object = nullptr;
    ASSERT_TRUE(tfReportObjectFromRecord(ds, &object) && object);
    ASSERT_EQ(tfCreateControl(object), 1);
    auto* t = external->table;
    int16_t count = -1;
    ASSERT_EQ(t->DropDownChildCount(external, ds, &count), 1);
    // The count must be certain before the next two calls: they receive arrays without a length,
    // and both arrays here have room for one entry.
    ASSERT_EQ(count, 1);
    TFReportRecord* records[1] = {};
    const char16_t* names[1] = {};
    ASSERT_EQ(t->DropDownChildRecords(external, ds, records), 1);
    ASSERT_EQ(t->DropDownChildNames(external, ds, names), 1);
    ASSERT_NE(records[0], nullptr);
    EXPECT_EQ(std::u16string(names[0]), u"k_obj");
    TFReportRecord* child = nullptr;
    intptr_t window = -1;
    // The child is found by the name of the column object, k_obj in any case, and not by "codes",
    // the name of the report it drops down.
    ASSERT_EQ(semantic->table->GetChild(semantic, ds, u"K_OBJ", &child, &window), 1);
    EXPECT_EQ(child, records[0]);
    DS_Destroy(ds);
}

TEST_F(HostOperations, ASharersOwnerIsTheReportWhoseRowsItShows) {
    TFReportRecord* owner = dataStore();
    // Cutting the text before "data(" leaves a report with the same columns and no rows, which can
    // then show the owner's.
    TFReportRecord* sharer = dataStore(std::u16string(kStaff).substr(0, std::u16string(kStaff).find(u"data(")));
    ASSERT_TRUE(owner && sharer);
    auto* t = external->table;
    intptr_t shown = -1;
    int32_t own = -1, r = -99;
    // A report that shares with nobody counts as the owner of its data, even with no rows.
    ASSERT_EQ(t->IsDataOwner(external, sharer, &own), 1);
    EXPECT_EQ(own, 1);
    ASSERT_EQ(semantic->table->ShareData(semantic, owner, sharer, &r), 1);
    ASSERT_EQ(r, 0);
    ASSERT_EQ(t->GetSharedDataOwner(external, sharer, &shown), 1);
    EXPECT_EQ(shown, reinterpret_cast<intptr_t>(owner));
    ASSERT_EQ(t->IsDataOwner(external, sharer, &own), 1);
    EXPECT_EQ(own, 0);
    // For a report that shows its own rows the answer is 0, not its own record.
    ASSERT_EQ(t->GetSharedDataOwner(external, owner, &shown), 1);
    EXPECT_EQ(shown, 0);
    // Sharing is ended on the owner, and that releases the sharer as well: it counts as its own
    // owner again.
    ASSERT_EQ(semantic->table->ShareDataOff(semantic, owner, &r), 1);
    ASSERT_EQ(t->IsDataOwner(external, sharer, &own), 1);
    EXPECT_EQ(own, 1);
}

TEST_F(HostOperations, RowsAreLoadedFromAReportFile) {
    TFReportRecord* saved = dataStore();
    TFReportRecord* empty = dataStore(std::u16string(kStaff).substr(0, std::u16string(kStaff).find(u"data(")));
    ASSERT_TRUE(saved && empty);
    const std::string path = ::testing::TempDir() + "host_operations_rows.tlr";
    const std::u16string widePath = zvshrUtf8ToUtf16(path);
    ASSERT_EQ(tfSaveAsReportFile(saved, widePath.c_str()), 3);
    // The rows go into a report that has the columns but no data, so the three rows counted below
    // can come from nowhere but the file.
    EXPECT_EQ(external->table->LoadData(external, empty, widePath.c_str()), 1);
    int32_t rows = 0;
    EXPECT_EQ(semantic->table->RowCount(semantic, empty, &rows), 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(item(empty, 2, 2), u"Bob");
    // Without a path the slot returns 0, as it has no result pointer to carry an error.
    EXPECT_EQ(external->table->LoadData(external, empty, nullptr), 0);
    std::remove(path.c_str());
}

TEST_F(HostOperations, RetrievalArgumentsTakenByTheHostAreFreedByIt) {
    TFReportRecord* ds = dataStore(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"a\") retrieve=\"select a from t where a = :n\""
        u" arguments=((\"n\", number)))\r\n");
    ASSERT_TRUE(ds);
    auto* t = external->table;
    const char16_t* texts[] = {u"12"};
    intptr_t block = 0;
    // One text is passed for the one declared argument, n. The block that comes back is the
    // caller's until it is handed to FreeFetchBuffers.
    ASSERT_EQ(t->TakeRetrievalArguments(external, ds, texts, 1, &block), 1);
    ASSERT_NE(block, 0);
    EXPECT_EQ(reinterpret_cast<TFRetrieveArgValues*>(block)->count, 1);
    EXPECT_EQ(t->FreeFetchBuffers(external, ds, reinterpret_cast<TFRetrieveArgValues*>(block)), 1);
    const char16_t* two[] = {u"1", u"2"};
    // Two texts for one declared argument is a handled call that yields no block. The variable
    // still held the first block's address, so the 0 shows that the slot wrote it.
    EXPECT_EQ(t->TakeRetrievalArguments(external, ds, two, 2, &block), 1);
    EXPECT_EQ(block, 0);   // not the declared count
    // A count of 0 is turned down by the return value itself.
    EXPECT_EQ(t->TakeRetrievalArguments(external, ds, texts, 0, &block), 0);
}

// Slots of parts the engine does not hold answer -1, never 0 or success, and say in
// the report's message text what is missing.
TEST_F(HostOperations, SlotsOfMissingPartsSayWhatIsMissing) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    // Wrapping each call in a function with one result pointer lets slots with different
    // parameters share the loop, so a further slot needs just one more entry.
    const struct {
        const char* slot;
        std::function<int32_t(int32_t*)> call;
        const char16_t* part;
    } cases[] = {
        {"IsFieldMarked", [&](int32_t* r) { return external->table->IsFieldMarked(external, ds, 1, 1, r); },
         u"web pages"},
    };
    for (const auto& c : cases) {
        // The result starts at 0, the answer these slots must not give, so a slot that wrote
        // nothing would fail the check for -1.
        int32_t r = 0;
        EXPECT_EQ(c.call(&r), 1) << c.slot;
        EXPECT_EQ(r, -1) << c.slot;
        const std::u16string text = messageText(ds);
        EXPECT_NE(text.find(zvshrUtf8ToUtf16(c.slot)), std::u16string::npos) << c.slot;
        EXPECT_NE(text.find(c.part), std::u16string::npos) << zvshrUtf16ToUtf8(text.c_str());
    }
}

// The page action slot hands the action and the context to the report: a page step
// succeeds, a context that does not read answers -5.
TEST_F(HostOperations, ThePageActionSlotAppliesThePostedPage) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    int32_t r = 7;
    const auto action = reinterpret_cast<intptr_t>(u"PageNext");
    // Both texts travel as addresses in integers. An empty context is accepted, so the page step
    // gives 0.
    EXPECT_EQ(semantic->table->SetHTMLAction(semantic, ds, action, reinterpret_cast<intptr_t>(u""), &r), 1);
    EXPECT_EQ(r, 0);
    // The action is the same valid one as before, so the -5 comes from the context alone, whose
    // bracket is not closed.
    EXPECT_EQ(semantic->table->SetHTMLAction(semantic, ds, action, reinterpret_cast<intptr_t>(u"(htmltf"), &r), 1);
    EXPECT_EQ(r, -5);
}

}  // namespace
}  // namespace apitest
