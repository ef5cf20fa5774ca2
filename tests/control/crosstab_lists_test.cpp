// A crosstab's definition lists for the host painter: the source columns (a name
// with a leading digit offered as "#" and its part before "="), the items of rows,
// columns and values, the answers for a report that is no crosstab and for a list
// that names nothing, the slot's arrays; the filter dialog offering the source
// columns of a crosstab; and the Crosstab Definition dialog: its drags between the
// lists, Enter as OK, the crosstab rebuilt with the new lists, and the lists that
// no longer compile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "api/external_slots.h"
#include "dialogs/builtin_dialogs.h"
#include "dialogs/crosstab_dialog.h"
#include "dialogs/expression_dialog.h"
#include "dialogs/embedded_lists.h"
#include "dialogs/filter_dialog.h"
#include "control/window_record.h"
#include "control_fixture.h"
#include "list_drag.h"
#include "crosstab/crosstab_lists.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "prompt_script.h"
#include "scratch_database.h"
#include "tf_database.h"
#include "tf_requests.h"
#include "tf_retrieve.h"
#include "tf_window.h"
#include "tests/paint/painted_window.h"

namespace {

using Names = std::vector<std::u16string>;

// The table declares two columns while the select returns three, so placed reaches the crosstab
// only through the retrieve's own column list. The values text is spliced in unescaped and may
// hold several expressions split by commas, a blank, or a name that the source lacks.
std::u16string crosstabReport(const std::u16string& values) {
    return u"release 11;\r\ntabulaform(units=1 processing=4 crosstab.dynamic=yes)\r\n"
           u"table(column=(type=char(20) name=dept dbname=\"dept\")\r\n"
           u" column=(type=number name=amount dbname=\"amount\")\r\n"
           u" retrieve=\"select dept, placed, amount from orders\")\r\n"
           u"detail(height=20)\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=dept)\r\n"
           u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" name=amount)\r\n"
           u"crosstab(band=foreground columns=\"month(placed)\" rows=\"dept\" values=\"" + values + u"\""
           u" sourcenames=\"dept\")\r\n";
}

// Google Test builds a new fixture object for every test, so each one starts with its own database
// and no window. A test that loops over cases shares both between them and has to clear up the
// window itself.
class CrosstabListsTest : public controltest::ControlTest {
protected:
    // Sales has orders in January and February, Support in January only. The empty February cell
    // of Support is what gives the expected data its trailing tab, as in "Support\t5\t".
    controltest::ScratchDatabase db{"crosstablists",
                                    "create table orders(dept text, placed date, amount numeric);"
                                    "insert into orders values ('Sales', '2024-01-05', 10), "
                                    "('Sales', '2024-02-05', 20), ('Support', '2024-01-09', 5);"};
    // Makes the window and sets its transaction but retrieves nothing. The record is read back
    // from the window, and the handle is left in control, overwriting the previous one, so loops
    // destroy the old window before calling this again.
    TFReportRecord* connected(const std::u16string& definition) {
        control = makeControl(compile(definition));
        tfSetTrans(control, db.transaction());
        return tfRecordOfWindow(control);
    }
    // The window of the latest connected() call; null until then.
    HWND control = nullptr;
};

TEST_F(CrosstabListsTest, TheSourceColumnsAndTheThreeLists) {
    // Two values separated by a comma, to show that the list is split into two items while each
    // expression stays whole.
    TFReportRecord* record = connected(crosstabReport(u"sum(amount for crosstab), count(amount for crosstab)"));
    TFCrosstabNameLists names;
    ASSERT_EQ(tfGetCrosstabLists(record, &names), 1);
    EXPECT_EQ(names.sources, (Names{u"dept", u"placed", u"amount"}));
    EXPECT_EQ(names.rows, (Names{u"dept"}));
    EXPECT_EQ(names.columns, (Names{u"month(placed)"}));
    EXPECT_EQ(names.values, (Names{u"sum(amount for crosstab)", u"count(amount for crosstab)"}));

    // The slot hands them out as arrays on the record's heap, sources, rows, columns
    // and values.
    char16_t** lists[4] = {};
    // Starting at -1 tells a count that was never written from a list that is truly empty.
    int32_t counts[4] = {-1, -1, -1, -1};
    int32_t result = 0;
    // The slot answers twice: its return value, and the result of the list call through the last
    // pointer. Both are checked, since either could be 1 without the other.
    ASSERT_EQ(tfexternal::GetCrosstabLists(nullptr, record, &lists[0], &lists[1], &lists[2], &lists[3], &counts[0],
                                           &counts[1], &counts[2], &counts[3], &result),
              1);
    EXPECT_EQ(result, 1);
    // The slot's order is sources, rows, columns, values. The dialog helper listsOf below puts
    // columns before rows, so the two orders must not be mixed.
    const Names* expected[4] = {&names.sources, &names.rows, &names.columns, &names.values};
    for (int l = 0; l < 4; ++l) {
        ASSERT_EQ(counts[l], int32_t(expected[l]->size()));
        for (int32_t i = 0; i < counts[l]; ++i) {
            EXPECT_EQ(std::u16string(lists[l][i]), (*expected[l])[size_t(i)]);
            // The caller owns every string as well as the array that holds them. The strings go
            // first, because their pointers are read out of the array, and all of it returns to
            // the record's own heap.
            zvshrPoolFree(record->heap, lists[l][i]);
        }
        zvshrPoolFree(record->heap, lists[l]);
    }
    // Without a record the slot returns 0.
    EXPECT_EQ(tfexternal::GetCrosstabLists(nullptr, nullptr, &lists[0], &lists[1], &lists[2], &lists[3], &counts[0],
                                           &counts[1], &counts[2], &counts[3], &result),
              0);
}

TEST(CrosstabSourceItemName, ALeadingDigitGivesTheNumberBeforeTheEqualsSign) {
    // 501 characters in all, a digit and 500 letters, so that the cut of long names shows.
    const std::u16string longName = u"7" + std::u16string(500, u'x');
    struct Case {
        std::u16string name, item;
    };
    // Only a leading digit changes a name: "a=b" stays whole, while "2x=y=z" is cut at its first
    // equals sign and becomes "#2x". With no equals sign the whole name is taken, up to 388
    // characters, so the long name yields 389 with its "#".
    const Case cases[] = {
        {u"dept", u"dept"},
        {u"a=b", u"a=b"},
        {u"2x=y=z", u"#2x"},
        {u"31", u"#31"},
        {longName, u"#" + longName.substr(0, 388)},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(tfCrosstabSourceItemName(c.name.c_str()), c.item);
}

TEST_F(CrosstabListsTest, NoCrosstabOrAListThatNamesNothing) {
    struct Case {
        std::u16string definition;
        int32_t answer;
    };
    // -1 answers a report that has no crosstab. -2 answers a crosstab with an unusable list,
    // whether it is blank or its expression names a column that the source does not have.
    const Case cases[] = {
        {controltest::pixelReport(), -1},
        {crosstabReport(u" "), -2},
        {crosstabReport(u"sum(nosuch for crosstab)"), -2},
    };
    for (const Case& c : cases) {
        TFReportRecord* record = connected(c.definition);
        // Kept to show that a failed call leaves the record with the very table it had before.
        const TFTableBlock* table = record->table;
        TFCrosstabNameLists names;
        // A marker that must survive: on failure the caller's lists are not cleared or partly
        // filled.
        names.sources = {u"kept"};
        EXPECT_EQ(tfGetCrosstabLists(record, &names), c.answer);
        EXPECT_EQ(record->table, table);
        EXPECT_EQ(names.sources, (Names{u"kept"}));
        DestroyWindow(control);
    }
}

TEST_F(CrosstabListsTest, TheFilterDialogListsTheSourceColumns) {
    TFReportRecord* record = connected(crosstabReport(u"sum(amount for crosstab)"));
    // A null list argument is accepted; the call is made here only for its effect on the record,
    // which the filter dialog then draws on.
    ASSERT_EQ(tfGetCrosstabLists(record, nullptr), 1);   // the source is made
    Names columns;
    // The lambda runs while the dialog is open, so the list box has to be read here. Answering
    // Cancel is why tfFilterDialog gives null below.
    controltest::PromptScript script([&](const PFPrompt& p) {
        HWND list = GetDlgItem(p.window, TF_FILTER_COLUMNS);
        for (int i = 0; i < int(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
            // LB_GETTEXT takes no buffer size, so this array must be longer than the longest item;
            // the names here have at most six characters.
            char16_t text[64] = {};
            SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            columns.push_back(text);
        }
        return IDCANCEL;
    });
    EXPECT_EQ(tfFilterDialog(record), nullptr);
    EXPECT_EQ(columns, (Names{u"dept", u"placed", u"amount"}));
}

using Lists = std::vector<Names>;   // source, columns, rows, values

// Reads the lists as source, columns, rows, values, the order of the Lists type. Rows and cells
// count from 1. The dialog must still be open, so callers use this inside their prompt script.
Lists listsOf(HWND dialog) {
    Lists lists;
    for (int id : {TF_CROSSTAB_SOURCE, TF_CROSSTAB_COLUMNS, TF_CROSSTAB_ROWS, TF_CROSSTAB_VALUES}) {
        HWND list = GetDlgItem(dialog, id);
        Names items;
        for (int32_t row = 1; row <= tfListRowCount(list); ++row) items.push_back(tfListCellText(list, row, 1));
        lists.push_back(items);
    }
    return lists;
}


// Both positions count from 1. The item lands in front of row before in the target list, and one
// past the last row appends: with a single value in the list, 2 puts the new one behind it.
void dragBetween(HWND dialog, int from, int32_t row, int to, int32_t before) {
    controltest::dragBetweenLists(GetDlgItem(dialog, from), controltest::listRowPoint(row), GetDlgItem(dialog, to),
                                  controltest::listSlotPoint(before));
}

// Copies the answer before giving the string back with tfStgFree. A null answer and an empty one
// both come out as an empty string, so a test cannot tell them apart through this helper.
std::u16string describe(HWND window, const char16_t* request) {
    char16_t* answer = tfDescribe(window, request);
    std::u16string text = answer ? answer : u"";
    if (answer) tfStgFree(window, answer);
    return text;
}

class CrosstabDialogTest : public CrosstabListsTest {
protected:
    // Like connected(), but with rows fetched. The check is an EXPECT because Google Test's ASSERT
    // macros return without a value and do not compile in a function that returns one.
    TFReportRecord* retrieved(const std::u16string& values = u"sum(amount for crosstab)") {
        TFReportRecord* record = connected(crosstabReport(values));
        EXPECT_GT(tfRetrieve(control, nullptr, 0), 0);
        return record;
    }
};

TEST_F(CrosstabDialogTest, DragsCopyMoveAndTurnItemsIntoValues) {
    const Names source{u"dept", u"placed", u"amount"};
    struct Case {
        const char* what;
        int from;
        int32_t row;
        int to;
        int32_t before;
        Lists lists;
        // Whether the OK button is enabled after the drag.
        bool ok;
    };
    // Dragging out of the source copies, dragging between the other lists moves. A number dropped
    // on Values is wrapped in sum and a text in count, and a value dropped on Rows is unwrapped to
    // its column, so "sum(amount for crosstab)" becomes "amount". OK goes grey once Values or
    // Columns is left empty. A drop on the source list or on the item's own place changes nothing.
    const Case cases[] = {
        {"a number into Values", TF_CROSSTAB_SOURCE, 3, TF_CROSSTAB_VALUES, 2,
         {source, {u"month(placed)"}, {u"dept"}, {u"sum(amount for crosstab)", u"sum(amount for crosstab)"}}, true},
        {"a text into Values", TF_CROSSTAB_SOURCE, 1, TF_CROSSTAB_VALUES, 1,
         {source, {u"month(placed)"}, {u"dept"}, {u"count(dept for crosstab)", u"sum(amount for crosstab)"}}, true},
        {"a value back into Rows", TF_CROSSTAB_VALUES, 1, TF_CROSSTAB_ROWS, 2,
         {source, {u"month(placed)"}, {u"dept", u"amount"}, {}}, false},
        {"a source column into Columns", TF_CROSSTAB_SOURCE, 2, TF_CROSSTAB_COLUMNS, 1,
         {source, {u"placed", u"month(placed)"}, {u"dept"}, {u"sum(amount for crosstab)"}}, true},
        {"a column into Rows", TF_CROSSTAB_COLUMNS, 1, TF_CROSSTAB_ROWS, 1,
         {source, {}, {u"month(placed)", u"dept"}, {u"sum(amount for crosstab)"}}, false},
        {"a row onto its own place", TF_CROSSTAB_ROWS, 1, TF_CROSSTAB_ROWS, 1,
         {source, {u"month(placed)"}, {u"dept"}, {u"sum(amount for crosstab)"}}, true},
        {"onto Source Data", TF_CROSSTAB_ROWS, 1, TF_CROSSTAB_SOURCE, 1,
         {source, {u"month(placed)"}, {u"dept"}, {u"sum(amount for crosstab)"}}, true},
    };
    // One record serves all the cases. Each of them cancels its dialog, so the next one opens with
    // the same lists again.
    TFReportRecord* record = retrieved();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lists after;
        bool ok = false;
        controltest::PromptScript script([&](const PFPrompt& p) {
            dragBetween(p.window, c.from, c.row, c.to, c.before);
            // Taken after the drag and before the answer closes the dialog; the comparison itself
            // waits until the dialog has returned.
            after = listsOf(p.window);
            ok = IsWindowEnabled(GetDlgItem(p.window, IDOK));
            return IDCANCEL;
        });
        EXPECT_EQ(tfCrosstabDialog(record), 0);
        EXPECT_EQ(after, c.lists);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST_F(CrosstabDialogTest, EnterActsAsOkAndTheCrosstabIsRebuiltWithTheNewLists) {
    TFReportRecord* record = retrieved();
    EXPECT_EQ(describe(control, u"tabulaform.data"), u"Sales\t10\t20\r\nSupport\t5\t");
    std::u16string edited;
    // This one script serves two dialogs. The double click below opens the expression dialog,
    // which calls the lambda again and takes the first branch while the outer call is still
    // running.
    controltest::PromptScript script([&](const PFPrompt& p) -> int {
        if (p.dialogId == TF_DIALOG_EXPRESSION) {
            // The value's item is edited in the source data's terms.
            edited = pfWindowText(GetDlgItem(p.window, TF_EXPRESSION_EDIT));
            SetDlgItemTextW(p.window, TF_EXPRESSION_EDIT, u"count(placed for crosstab)");
            return IDOK;
        }
        // The order matters: the item is edited first, then the focus is put on the list, so that
        // Enter is pressed in a list and not on a button.
        const POINT at = controltest::listRowPoint(1);
        pfDoubleClick(GetDlgItem(p.window, TF_CROSSTAB_VALUES), at.x, at.y);
        SetFocus(GetDlgItem(p.window, TF_CROSSTAB_VALUES));
        pfPressKey(VK_RETURN);
        // No button is chosen here, so the 1 expected from tfCrosstabDialog has to come from the
        // Enter key.
        return -1;
    });
    EXPECT_EQ(tfCrosstabDialog(record), 1);
    EXPECT_EQ(edited, u"sum(amount for crosstab)");
    EXPECT_EQ(describe(control, u"tabulaform.crosstab.values"), u"count(placed for crosstab)");
    // The sums have turned into counts of dates: Sales has one order in each month, Support one in
    // January and an empty cell for February.
    EXPECT_EQ(describe(control, u"tabulaform.data"), u"Sales\t1\t1\r\nSupport\t1\t");
}

// A crosstab whose table names its row key "who" and its value "total", over two
// column keys or one.
std::u16string namedCrosstab(const std::u16string& columns) {
    // The table's names differ from the source's: dept is called who and amount is called total.
    // That shows which names a rebuilt table carries over and which it makes up. The title is
    // there to be found again after the rebuild.
    return u"release 11;\r\ntabulaform(units=1 processing=4 crosstab.dynamic=yes message.title=\"Orders\")\r\n"
           u"table(column=(type=char(20) name=who dbname=\"dept\")\r\n"
           u" column=(type=number name=total dbname=\"amount\")\r\n"
           u" retrieve=\"select dept, placed, amount from orders\")\r\n"
           u"detail(height=20)\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=who)\r\n"
           u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" name=total)\r\n"
           u"crosstab(band=foreground columns=\"" + columns + u"\" rows=\"dept\" values=\"sum(amount for crosstab)\""
           u" sourcenames=\"\")\r\n";
}

// Entry 0 is skipped and descriptorCount is the exclusive end, so a count of 4 yields the names of
// columns 1 to 3.
Names tableNames(HWND window) {
    Names names;
    const TFTableBlock* table = tfRecordOfWindow(window)->table;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) names.push_back(table->columns[c].name);
    return names;
}

// The pixels the window's report paints near black (texts; grid lines are grey).
int darkPixels(HWND window) {
    // All three channels must be below 64: black counts, while a pure red or a mid grey does not.
    return painttest::Painted(window).count(
        [](COLORREF c) { return GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64; });
}

// Opens the item's expression dialog by a double click and answers it with the new text. The inner
// script lives only for this call, inside the outer script of the crosstab dialog, and the message
// loop is run until idle before it goes out of scope.
void editItem(HWND dialog, int list, int32_t row, const char16_t* text) {
    controltest::PromptScript edit([&](const PFPrompt& p) {
        SetDlgItemTextW(p.window, TF_EXPRESSION_EDIT, text);
        return IDOK;
    });
    const POINT at = controltest::listRowPoint(row);
    pfDoubleClick(GetDlgItem(dialog, list), at.x, at.y);
    pfRunUntilIdle();
}

TEST_F(CrosstabDialogTest, TheCrosstabIsMadeAnewFromTheNewLists) {
    struct Case {
        const char* what;
        std::u16string columns;                    // of the definition
        // Runs inside the open crosstab dialog, which is then answered with OK.
        std::function<void(HWND)> change;
        std::u16string newColumns, newRows, newValues;
        std::u16string data;
        Names names;                               // the row keys' and the first value group's
    };
    // In the first case placed is dropped behind dept and edited to year(placed), so each row
    // gains 2024; who keeps its name and the new key is called row_column. In the second,
    // year(placed) leaves the columns and becomes the leading row key. In the third, the text
    // column dept arrives as a count, so every month has two cells: Sales reads 10, 1, 20, 1 and
    // Support has two empty cells at its end.
    const Case cases[] = {
        {"a second row key", u"month(placed)",
         [](HWND dialog) {
             dragBetween(dialog, TF_CROSSTAB_SOURCE, 2, TF_CROSSTAB_ROWS, 2);
             editItem(dialog, TF_CROSSTAB_ROWS, 2, u"year(placed)");
         },
         u"month(placed)", u"dept, year(placed)", u"sum(amount for crosstab)",
         u"Sales\t2024\t10\t20\r\nSupport\t2024\t5\t", {u"who", u"row_column", u"total"}},
        {"a column key moved to the rows", u"year(placed), month(placed)",
         [](HWND dialog) { dragBetween(dialog, TF_CROSSTAB_COLUMNS, 1, TF_CROSSTAB_ROWS, 1); },
         u"month(placed)", u"year(placed), dept", u"sum(amount for crosstab)",
         u"2024\tSales\t10\t20\r\n2024\tSupport\t5\t", {u"row_column", u"who", u"total"}},
        {"a value added", u"month(placed)",
         [](HWND dialog) { dragBetween(dialog, TF_CROSSTAB_SOURCE, 1, TF_CROSSTAB_VALUES, 2); },
         u"month(placed)", u"dept", u"sum(amount for crosstab), count(dept for crosstab)",
         u"Sales\t10\t1\t20\t1\r\nSupport\t5\t1\t\t", {u"who", u"total", u"dept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFReportRecord* record = connected(namedCrosstab(c.columns));
        ASSERT_GT(tfRetrieve(control, nullptr, 0), 0);
        controltest::PromptScript script([&](const PFPrompt& p) {
            c.change(p.window);
            return IDOK;
        });
        EXPECT_EQ(tfCrosstabDialog(record), 1);
        // OK must go through without a message box.
        EXPECT_TRUE(script.boxes().empty());
        EXPECT_EQ(describe(control, u"tabulaform.crosstab.columns"), c.newColumns);
        EXPECT_EQ(describe(control, u"tabulaform.crosstab.rows"), c.newRows);
        EXPECT_EQ(describe(control, u"tabulaform.crosstab.values"), c.newValues);
        EXPECT_EQ(describe(control, u"tabulaform.data"), c.data);
        const Names names = tableNames(control);
        // Only the leading names are compared, since the table goes on with columns for the
        // further months. The min keeps the range inside a table that is too short, which then
        // fails the comparison instead of reading past its end.
        EXPECT_EQ(Names(names.begin(), names.begin() + long(std::min(names.size(), c.names.size()))), c.names);
        // The new report answers in the same window, in the old one's units and under
        // its title, and retrieves again on the same transaction.
        EXPECT_EQ(describe(control, u"tabulaform.units"), u"1");
        // Painting is checked as well as describing, because a report could answer requests while
        // its window stays blank.
        EXPECT_GT(darkPixels(control), 50) << "the new report paints its texts in the window";
        EXPECT_EQ(describe(control, u"tabulaform.message.title"), u"Orders");
        // A second retrieve must give the same data, which shows that the rebuilt report is still
        // connected and does not add to its old rows.
        EXPECT_GT(tfRetrieve(control, nullptr, 0), 0);
        EXPECT_EQ(describe(control, u"tabulaform.data"), c.data);
        DestroyWindow(control);
    }
}

TEST_F(CrosstabDialogTest, TheSourceTakesTheCrosstabsSourceNamesWhenTheDialogOpens) {
    struct Case {
        const char16_t* request;   // after the retrieve
        Names source;
    };
    // The first request gives three names for three source columns, and changes the lists along
    // with them so that the expressions still refer to names that exist. The second gives two
    // names for three columns, so none of them is applied.
    const Case cases[] = {
        {u"tabulaform.crosstab.sourcenames='region, day, total' tabulaform.crosstab.columns='month(day)' "
         u"tabulaform.crosstab.rows='region' tabulaform.crosstab.values='sum(total for crosstab)'",
         {u"region", u"day", u"total"}},
        // Names that do not fit the source's columns leave them as they are.
        {u"tabulaform.crosstab.sourcenames='region, day'", {u"dept", u"placed", u"amount"}},
    };
    for (const Case& c : cases) {
        TFReportRecord* record = retrieved();
        char16_t* error = tfModify(control, c.request);
        // tfModify answers null on success and an error text otherwise.
        ASSERT_EQ(error, nullptr) << zvshrUtf16ToUtf8(error);
        Lists shown;
        controltest::PromptScript script([&](const PFPrompt& p) {
            shown = listsOf(p.window);
            return IDCANCEL;
        });
        EXPECT_EQ(tfCrosstabDialog(record), 0);
        // If the dialog never opened, shown is still empty and indexing it below would be invalid.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], c.source);
        DestroyWindow(control);
    }
}

TEST_F(CrosstabDialogTest, ListsNoCrosstabComesOfKeepTheOldReportWhole) {
    // Five hundred values give more columns than a definition holds: no crosstab is
    // generated, and the report keeps its lists, rows and record.
    TFReportRecord* record = retrieved();
    controltest::PromptScript script([&](const PFPrompt& p) {
        HWND values = GetDlgItem(p.window, TF_CROSSTAB_VALUES);
        // Starts at 1 because the list already holds one value: 499 appended rows make 500. Over
        // the two months that is 1000 value cells in each row.
        for (int i = 1; i < 500; ++i) tfListAppendRow(values, {u"sum(amount for crosstab)"});
        return IDOK;
    });
    EXPECT_EQ(tfCrosstabDialog(record), 0);
    // The same pointer, not just an equal report: the old record is still the window's although OK
    // was pressed, and the dialog's 0 is the only sign of the failure.
    EXPECT_EQ(tfRecordOfWindow(control), record);
    EXPECT_EQ(describe(control, u"tabulaform.crosstab.values"), u"sum(amount for crosstab)");
    EXPECT_EQ(describe(control, u"tabulaform.data"), u"Sales\t10\t20\r\nSupport\t5\t");
    // The old report must still be able to retrieve, not merely show the rows it had.
    EXPECT_GT(tfRetrieve(control, nullptr, 0), 0);
    EXPECT_EQ(describe(control, u"tabulaform.data"), u"Sales\t10\t20\r\nSupport\t5\t");
}

TEST_F(CrosstabDialogTest, ListsThatNoLongerCompileAreSaidAndNothingOpens) {
    TFReportRecord* record = connected(crosstabReport(u"sum(nosuch for crosstab)"));
    controltest::PromptScript script([](const PFPrompt&) { return IDOK; });
    EXPECT_EQ(tfCrosstabDialog(record), 0);
    // Exactly one prompt, and it is the message box, so the crosstab dialog itself never opened.
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(script.seen[0].kind, PFPrompt::MessageBox);
    EXPECT_EQ(script.seen[0].text, u"Cannot recreate the base environment.\r\nPlease synchronize source names with expressions.");
    // Cleared so that the second call is judged on its own prompts.
    script.seen.clear();
    // With this flag the message box is left out too; the call still answers 0.
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(tfCrosstabDialog(record), 0);
    EXPECT_TRUE(script.seen.empty());
}

} // namespace
