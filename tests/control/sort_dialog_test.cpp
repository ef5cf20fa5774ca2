// The sort dialog: what its two lists offer, the keys dragged between them (an
// append, a move, a removal, a click on the order that drags nothing), a key edited
// in the Modify Expression dialog, the text OK answers, an invalid key refused and
// an erased one dropped, and a sort set without a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/builtin_dialogs.h"
#include "dialogs/embedded_lists.h"
#include "dialogs/expression_dialog.h"
#include "dialogs/sort_dialog.h"
#include "control/window_record.h"
#include "control_fixture.h"
#include "list_drag.h"
#include "prompt_script.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "rows/sort_spec.h"
#include "tf_items.h"

namespace {

using controltest::PromptScript;

// The report behind most expectations below. Column 3 has no name, column 4 is computed in the
// table, and "label" is a compute object in the detail band, so each kind of source entry occurs
// once. The sort text supplies the two keys every dialog starts with.
const char16_t* kReport =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" column=(type=char(20) dbname=\"t.city\")\r\n"
    u" column=(type=number name=twice dbname=\"twice\" compute=\"id * 2\")\r\n"
    u" sort=\"id A, name D\")\r\n"
    u"data(1, \"a\", \"x\", 2, \"b\", \"y\")\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n"
    u"compute(band=detail name=label expression=\"name + '!'\" x=\"50\" y=\"0\" height=\"16\" width=\"40\")\r\n";

using Keys = std::vector<std::u16string>;   // "expression order" per key row

// Joins the expression in cell 1 and the order in cell 2 with a space, so a first key on id reads
// "id a". List rows count from 1. Call it while the dialog is open, from within a script's answer.
Keys keyRows(HWND dialog) {
    HWND keys = GetDlgItem(dialog, TF_SORT_KEYS);
    Keys rows;
    for (int32_t row = 1; row <= tfListRowCount(keys); ++row)
        rows.push_back(tfListCellText(keys, row, 1) + u" " + tfListCellText(keys, row, 2));
    return rows;
}

Keys sourceRows(HWND dialog) {
    HWND source = GetDlgItem(dialog, TF_SORT_SOURCE);
    Keys rows;
    for (int32_t row = 1; row <= tfListRowCount(source); ++row) rows.push_back(tfListCellText(source, row, 1));
    return rows;
}

using controltest::dragBetweenLists;
using controltest::listRowPoint;
using controltest::listSlotPoint;


class SortDialogTest : public controltest::ControlTest {
protected:
    // Puts the report into a control before the dialog is asked for, because a record without a
    // window is not asked at all, as the last test shows.
    TFReportRecord* windowed(const std::u16string& definition = kReport) {
        control = makeControl(compile(definition));
        return tfRecordOfWindow(control);
    }
    // The dialog's answer, run with the script.
    std::u16string run(TFReportRecord* record, const std::function<int(const PFPrompt&)>& answer) {
        // The script answers every prompt that opens during the call, message boxes too, so it has
        // to exist before tfSortDialog runs. Its boxes are copied out because it ends with this
        // method.
        PromptScript script(answer);
        char16_t* text = tfSortDialog(record);
        boxes = script.boxes();
        // A marker text keeps a null answer apart from the single blank that an empty key list
        // gives.
        if (!text) return u"<null>";
        std::u16string result = text;
        // The text belongs to the record's heap and goes back there, after it has been copied.
        zvshrPoolFree(record->heap, text);
        return result;
    }
    HWND control = nullptr;
    std::vector<std::u16string> boxes;
};

TEST_F(SortDialogTest, ListsTheColumnsAndComputedFieldsBesideTheKeys) {
    TFReportRecord* record = windowed();
    Keys source, keys;
    // Starts as true, so the check below fails if the dialog never opened.
    bool helpShown = true;
    const std::u16string answer = run(record, [&](const PFPrompt& p) {
        source = sourceRows(p.window);
        keys = keyRows(p.window);
        helpShown = IsWindowVisible(GetDlgItem(p.window, TF_SORT_HELP));
        return IDOK;
    });
    // The unnamed column is offered by number with its database name in a comment. The computed
    // column "twice" is not offered, while the compute object "label" is.
    EXPECT_EQ(source, (Keys{u"id", u"name", u"#3 /* t.city */", u"label"}));
    EXPECT_EQ(keys, (Keys{u"id a", u"name d"}));
    EXPECT_FALSE(helpShown);   // no help file
    // Every key is followed by a space, the last one included.
    EXPECT_EQ(answer, u"id a name d ");
}

// Each case opens the dialog anew and cancels it, so every one starts from "id a", "name d"
// whatever the case before it did.
TEST_F(SortDialogTest, DragsAppendMoveAndRemoveKeysAndTheOrderClickDragsNothing) {
    struct Case {
        const char* what;
        int fromList;
        int32_t row;
        int x;            // where the row is pressed
        int toList;
        int32_t before;   // the drop line above this row of the target
        Keys keys;
    };
    // Turns 1600 thousandths of an inch into pixels, which puts the press on the order cell at any
    // resolution: at 96 pixels per inch it is 153.
    const int orderX = 1600 * controltest::listPixelsPerInch() / 1000;
    // A column that is already a key may be added again, and a new key starts ascending. The press
    // on the order is released at slot 3, where a real drag would have given "name d", "id a";
    // instead the first key only turns from a to d.
    const Case cases[] = {
        {"a source column below the last key", TF_SORT_SOURCE, 2, 10, TF_SORT_KEYS, 3, {u"id a", u"name d", u"name a"}},
        {"a source column on top", TF_SORT_SOURCE, 4, 10, TF_SORT_KEYS, 1, {u"label a", u"id a", u"name d"}},
        {"far below the last key", TF_SORT_SOURCE, 1, 10, TF_SORT_KEYS, 9, {u"id a", u"name d", u"id a"}},
        {"a key on its own place", TF_SORT_KEYS, 1, 10, TF_SORT_KEYS, 1, {u"id a", u"name d"}},
        {"the last key to the top", TF_SORT_KEYS, 2, 10, TF_SORT_KEYS, 1, {u"name d", u"id a"}},
        {"a key onto the source list", TF_SORT_KEYS, 1, 10, TF_SORT_SOURCE, 1, {u"name d"}},
        {"a press on the order", TF_SORT_KEYS, 1, orderX, TF_SORT_KEYS, 3, {u"id d", u"name d"}},
        {"a source column dropped on itself", TF_SORT_SOURCE, 1, 10, TF_SORT_SOURCE, 2, {u"id a", u"name d"}},
    };
    TFReportRecord* record = windowed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keys after;
        run(record, [&](const PFPrompt& p) {
            HWND from = GetDlgItem(p.window, c.fromList);
            dragBetweenLists(from, listRowPoint(c.row, c.x), GetDlgItem(p.window, c.toList), listSlotPoint(c.before));
            after = keyRows(p.window);
            // The mouse capture must be gone after every drop, also when nothing was moved.
            EXPECT_EQ(GetCapture(), nullptr);
            return IDCANCEL;
        });
        EXPECT_EQ(after, c.keys);
    }
    // Cancel kept the report's keys.
    EXPECT_EQ(record->table->sortKeyCount, 2u);
}

// One script serves both dialogs and tells them apart by the dialog id. The edit replaces only the
// expression of row 2, so its order d stays.
TEST_F(SortDialogTest, ADoubleClickEditsTheKeyInTheExpressionDialog) {
    TFReportRecord* record = windowed();
    std::u16string opened;
    const std::u16string answer = run(record, [&](const PFPrompt& p) {
        if (p.dialogId == TF_DIALOG_EXPRESSION) {
            opened = pfWindowText(GetDlgItem(p.window, TF_EXPRESSION_EDIT));
            SetDlgItemTextW(p.window, TF_EXPRESSION_EDIT, u"len(name)");
            return IDOK;
        }
        HWND keys = GetDlgItem(p.window, TF_SORT_KEYS);
        const POINT at = listRowPoint(2);
        pfDoubleClick(keys, at.x, at.y);
        return IDOK;
    });
    EXPECT_EQ(opened, u"name");
    EXPECT_EQ(answer, u"id a len(name) d ");
}

TEST_F(SortDialogTest, OkRefusesAnInvalidKeyAndDropsAnErasedOne) {
    TFReportRecord* record = windowed();
    int round = 0;
    int32_t currentRow = 0;
    const std::u16string answer = run(record, [&](const PFPrompt& p) {
        // The refusal's message box reaches this script as well. It is answered before the round
        // is counted, since it has no key list and would spoil the count.
        if (p.kind == PFPrompt::MessageBox) return IDOK;
        HWND keys = GetDlgItem(p.window, TF_SORT_KEYS);
        if (++round == 1) {
            // Only blanks counts as erased: this row raises no message of its own, so a single box
            // is expected for the two changed rows.
            tfSetItemString(keys, 1, 1, u"   ");
            tfSetItemString(keys, 2, 1, u"nosuch + 1");
            return IDOK;
        }
        // After the refusal the dialog is still open and its list stands on the offending key, row
        // 2.
        currentRow = int32_t(SendMessageW(keys, 0x521, 0, 0));
        // The erased row 1 is still in the list after the refused OK, so the bad key is still row
        // 2. The trailing blanks are trimmed from the answer, which reads "name d ".
        tfSetItemString(keys, 2, 1, u"name  ");
        return IDOK;
    });
    EXPECT_EQ(round, 2);
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"Sort statement is invalid."}));
    EXPECT_EQ(currentRow, 2);
    EXPECT_EQ(answer, u"name d ");
}

TEST_F(SortDialogTest, EmptyKeysClearTheSortAndASortWithoutTextAsks) {
    TFReportRecord* record = windowed();
    {
        PromptScript script([&](const PFPrompt& p) {
            // Each drop on the source list removes the first key and the rest move up, so row 1 is
            // pressed until the list is empty.
            HWND keys = GetDlgItem(p.window, TF_SORT_KEYS);
            HWND source = GetDlgItem(p.window, TF_SORT_SOURCE);
            while (tfListRowCount(keys) > 0) dragBetweenLists(keys, listRowPoint(1), source, listRowPoint(1));
            return IDOK;
        });
        char16_t* text = tfSortDialog(record);
        ASSERT_NE(text, nullptr);
        // An empty list answers one blank, not null, which is how clearing the sort differs from
        // not answering.
        EXPECT_EQ(std::u16string(text), u" ");
        zvshrPoolFree(record->heap, text);
        // Without a text tfParseSortSpec opens the dialog itself, so the same script runs a second
        // time and must cope with whatever keys it finds.
        EXPECT_EQ(tfParseSortSpec(record, nullptr), 1);
        EXPECT_EQ(record->table->sortKeyCount, 0u);
    }
    {
        // The sort is empty by now, so slot 1 is the only place to drop and exactly one key
        // results.
        PromptScript script([&](const PFPrompt& p) {
            dragBetweenLists(GetDlgItem(p.window, TF_SORT_SOURCE), listRowPoint(2), GetDlgItem(p.window, TF_SORT_KEYS),
                        listSlotPoint(1));
            return IDOK;
        });
        EXPECT_EQ(tfParseSortSpec(record, nullptr), 1);
        EXPECT_EQ(record->table->sortKeyCount, 1u);
    }
    PromptScript cancel([](const PFPrompt&) { return IDCANCEL; });
    // Cancel gives -1 and leaves the sort set just before in place.
    EXPECT_EQ(tfParseSortSpec(record, nullptr), -1);
    EXPECT_EQ(record->table->sortKeyCount, 1u);
}

// Two separate reasons for not asking: a state bit on a report that has a window, and a report
// that has none. The first gives null from the dialog, the second -1 from the parser.
TEST_F(SortDialogTest, AReportThatMayNotPromptOrHasNoWindowIsNotAsked) {
    TFReportRecord* record = windowed();
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    // Would accept any dialog that opened, and records it in seen, so an empty list proves that
    // neither call prompted.
    PromptScript script([](const PFPrompt&) { return IDOK; });
    EXPECT_EQ(tfSortDialog(record), nullptr);
    TFReportRecord* windowless = compile(kReport);
    EXPECT_EQ(tfParseSortSpec(windowless, nullptr), -1);
    EXPECT_TRUE(script.seen.empty());
    // No control was made for this record, so the test frees it itself.
    tfFree(windowless);
}

} // namespace
