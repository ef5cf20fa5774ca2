// The filter and Modify Expression dialogs: what they open with, the column and
// function lists with what a double click inserts, the refusals that keep them
// open, and the filter set without a text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/builtin_dialogs.h"
#include "dialogs/expression_dialog.h"
#include "dialogs/filter_dialog.h"
#include "control/window_record.h"
#include "control_fixture.h"
#include "prompt_script.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/win_help.h"
#include "platform/window.h"
#include "rows/row_filter.h"
#include "tf_dialogs.h"

namespace {

using controltest::PromptScript;

// The third column has a dbname but no name, so the column list has to fall back on its number:
// "#3=city" beside the plain "id" and "name". The data line fills three rows of three values, with
// ids 1, 2 and 3.
const char16_t* kUnnamed =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" column=(type=char(20) dbname=\"t.city\"))\r\n"
    u"data(1, \"a\", \"x\", 2, \"b\", \"y\", 3, \"c\", \"z\")\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n";

// Reads a list box by messages, from index 0 up. LB_GETTEXT is not told the buffer's size, so each
// item must fit in 255 characters and its terminator.
std::vector<std::u16string> listItems(HWND list) {
    std::vector<std::u16string> items;
    const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char16_t text[256] = {};
        SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// Setting the selection by message sends the dialog no notification, so the double click is sent
// as the WM_COMMAND the list would send. The selection must come first, as the notification does
// not say which item was hit. The item counts from 0.
void doubleClick(HWND dialog, int list, int item) {
    SendMessageW(GetDlgItem(dialog, list), LB_SETCURSEL, WPARAM(item), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
}

// Searching backwards from position 0 can match only at the start of an item. The first match
// wins, and -1 means none.
int findItem(HWND list, const std::u16string& prefix) {
    const std::vector<std::u16string> items = listItems(list);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].rfind(prefix, 0) == 0) return int(i);
    return -1;
}

class FilterDialogTest : public controltest::ControlTest {
protected:
    TFReportRecord* windowed() {
        control = makeControl(compile(kUnnamed));
        return tfRecordOfWindow(control);
    }
    HWND control = nullptr;
};

TEST_F(FilterDialogTest, OpensEmptyListsColumnsAndOkWithoutTextRemovesTheFilter) {
    TFReportRecord* record = windowed();
    std::vector<std::u16string> columns;
    // The "?" tells an edit that opened empty from a script that never ran.
    std::u16string inserted, opened = u"?";
    // The dialog's controls are read while it is still open, and the copies are checked after it
    // has closed.
    PromptScript script([&](const PFPrompt& p) {
        opened = pfWindowText(GetDlgItem(p.window, TF_FILTER_EDIT));
        columns = listItems(GetDlgItem(p.window, TF_FILTER_COLUMNS));
        // Item 2 is the third column, listed as "#3=city"; only the part before the equals sign is
        // inserted, with a blank on either side.
        doubleClick(p.window, TF_FILTER_COLUMNS, 2);
        inserted = pfWindowText(GetDlgItem(p.window, TF_FILTER_EDIT));
        // Blanks alone count as no text: OK then answers an empty string, while a cancelled dialog
        // answers null.
        SetDlgItemTextW(p.window, TF_FILTER_EDIT, u"  ");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(p.window, TF_FILTER_HELP)));
        return IDOK;
    });
    char16_t* text = tfFilterDialog(record);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"");
    // The answer is allocated from the report's heap and belongs to the caller.
    zvshrPoolFree(record->heap, text);
    EXPECT_EQ(opened, u"");
    EXPECT_EQ(columns, (std::vector<std::u16string>{u"id", u"name", u"#3=city"}));
    EXPECT_EQ(inserted, u" #3 ");
}

TEST_F(FilterDialogTest, AFunctionsPlaceholderIsSelectedAfterInsertion) {
    TFReportRecord* record = windowed();
    std::u16string selected;
    PromptScript script([&](const PFPrompt& p) {
        HWND list = GetDlgItem(p.window, TF_FILTER_FUNCTIONS);
        const int item = findItem(list, u"abs(");
        // An ASSERT would not compile here, since it returns no value from a lambda that must
        // answer the prompt.
        EXPECT_GE(item, 0);
        doubleClick(p.window, TF_FILTER_FUNCTIONS, item);
        HWND edit = GetDlgItem(p.window, TF_FILTER_EDIT);
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // The end is one past the last selected character, so a selection from 4 to 5 is one
        // character long.
        selected = pfWindowText(edit).substr(start, end - start);
        return IDCANCEL;
    });
    EXPECT_EQ(tfFilterDialog(record), nullptr);
    EXPECT_FALSE(selected.empty());
    // Without parentheses in it, the selection lies inside the call's brackets, and typing
    // replaces just the argument.
    EXPECT_EQ(selected.find_first_of(u"()"), std::u16string::npos) << std::string(selected.begin(), selected.end());
}

TEST_F(FilterDialogTest, ABadFilterBeepsAndStaysThenTheNextAnswerIsApplied) {
    TFReportRecord* record = windowed();
    int round = 0;
    PromptScript script([&](const PFPrompt& p) {
        // Message boxes reach the same script as the dialog. They are answered without raising the
        // round, so the refusal's box does not use up the second answer.
        if (p.kind == PFPrompt::MessageBox) return IDOK;
        // Round 1 gives an unfinished comparison, which is refused with one box and one beep;
        // round 2 gives a valid filter.
        SetDlgItemTextW(p.window, TF_FILTER_EDIT, ++round == 1 ? u"id >" : u"id > 1");
        return IDOK;
    });
    pfBeeps().clear();
    // With null for the filter, the text is asked for in the dialog.
    EXPECT_EQ(tfCompileFilter(record, nullptr), 0);
    EXPECT_EQ(tfApplyFilter(record), 1);
    EXPECT_EQ(round, 2);
    EXPECT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(pfBeeps().size(), 1u);
}

TEST_F(FilterDialogTest, CancelledOrWindowlessFilterIsRefused) {
    TFReportRecord* record = windowed();
    {
        // The block ends this script before the next one is set up.
        PromptScript script([](const PFPrompt&) { return IDCANCEL; });
        EXPECT_EQ(tfCompileFilter(record, nullptr), -1);
    }
    // This report never gets a control, so the call fails before any prompt and the test frees the
    // record itself.
    TFReportRecord* windowless = compile(kUnnamed);
    PromptScript script([](const PFPrompt&) { return IDOK; });
    EXPECT_EQ(tfCompileFilter(windowless, nullptr), -1);
    EXPECT_TRUE(script.seen.empty());
    tfFree(windowless);
}

TEST_F(FilterDialogTest, ModifyExpressionChecksAndReplacesTheText) {
    TFReportRecord* record = windowed();
    struct Case {
        const char16_t* typed;
        bool emptyAllowed;
        int16_t answer;
        std::vector<std::u16string> boxes;
        const char16_t* result;   // null: none
    };
    // Blank text is accepted as null when empty is allowed. Otherwise a box refuses it, the second
    // round cancels with -9, and the caller still has "old".
    const Case cases[] = {
        {u"id * 2", false, 0, {}, u"id * 2"},
        {u"  ", true, 0, {}, nullptr},
        {u"  ", false, -9, {u"NULL expression is not valid."}, u"old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptyAllowed);
        int round = 0;
        PromptScript script([&](const PFPrompt& p) {
            if (p.kind == PFPrompt::MessageBox) return IDOK;
            if (++round == 1) {
                EXPECT_EQ(pfWindowText(GetDlgItem(p.window, TF_EXPRESSION_EDIT)), u"old");
                SetDlgItemTextW(p.window, TF_EXPRESSION_EDIT, c.typed);
                return IDOK;
            }
            return IDCANCEL;   // a refused OK: the next answer cancels
        });
        char16_t* text = zvshrPoolStrDup(record->heap, u"old", record->groupTag);
        // The dialog may put another string in text without freeing the old one, so the first
        // pointer is kept for release.
        char16_t* original = text;
        EXPECT_EQ(tfExprDialog(control, nullptr, 0, &text, c.emptyAllowed), c.answer);
        EXPECT_EQ(script.boxes(), c.boxes);
        if (c.result) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::u16string(text), c.result);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        // After a refusal text may still be the original pointer, which must not be freed twice.
        if (text && text != original) zvshrPoolFree(record->heap, text);
        zvshrPoolFree(record->heap, original);
    }
}

TEST_F(FilterDialogTest, ANoPromptReportGetsNoExpressionDialog) {
    TFReportRecord* record = windowed();
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    PromptScript script([](const PFPrompt&) { return IDOK; });
    char16_t* text = nullptr;
    EXPECT_EQ(tfExprDialog(control, nullptr, 0, &text, 1), -9);
    // The missing text pointer is answered with -5 even though prompts are off, so that check
    // comes before the -9.
    EXPECT_EQ(tfExprDialog(control, nullptr, 0, nullptr, 1), -5);
    EXPECT_TRUE(script.seen.empty());
    EXPECT_EQ(tfControlStyleDlgProc(nullptr, 0x110, 0, 0), 1);
}

} // namespace
