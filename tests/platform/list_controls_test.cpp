/*
 * The list box and the drop-down combo box: sorting, item data, finding,
 * selection by mouse and keys with their notifications, the horizontal
 * extent, and the combo box's list opening and choosing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "tests/platform/window_fixture.h"

namespace {

// Drives list boxes and combo boxes with window messages and simulated mouse and keys, then
// compares the state they report and the notifications they send. The fixture creates a parent
// window and a hook that logs the notification code of each WM_COMMAND it sees. Its make() creates
// a control under that parent and empties the log, so counts cover what happened since the last
// control was made. A derived fixture sets a hook of its own that also answers the measuring and
// drawing requests of owner-drawn combo boxes.
class ListControlsTest : public pftest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = makeTop("parent", 300, 300);
        // Returning false lets the message go on to its normal handling, so the hook only listens.
        // The high word of wParam is the notification code.
        pftest::setHook([this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
            if (message == WM_COMMAND) notes.push_back(HIWORD(wParam));
            return false;
        });
    }
    // For a child window the menu argument is its control number, here 9, which the owner-draw
    // test finds again in CtlID. All controls are made at the same place, so a second one lies
    // over the first unless that is destroyed.
    HWND make(const char16_t* cls, DWORD style, int h = 100) {
        HWND c = CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, h, parent,
                                 reinterpret_cast<HMENU>(9), nullptr, nullptr);
        notes.clear();
        return c;
    }
    // Serves list boxes by default and combo boxes when given their two messages. The reported
    // length leaves out the closing null, so the buffer is one longer and the null is cut off
    // afterwards. The index must name an existing item, since an error answer is no length.
    static std::u16string text(HWND list, int i, UINT get = LB_GETTEXT, UINT len = LB_GETTEXTLEN) {
        std::u16string t(size_t(SendMessageW(list, len, WPARAM(i), 0)) + 1, u'\0');
        SendMessageW(list, get, WPARAM(i), reinterpret_cast<LPARAM>(t.data()));
        t.pop_back();
        return t;
    }
    HWND parent = nullptr;
    std::vector<int> notes;
};

TEST_F(ListControlsTest, ASortedListKeepsItsOrderAndItemData) {
    HWND list = make(u"listbox", LBS_SORT | LBS_NOTIFY);
    for (const char16_t* s : {u"pear", u"Apple", u"banana"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    EXPECT_EQ(text(list, 0), u"Apple");
    EXPECT_EQ(text(list, 1), u"banana");
    EXPECT_EQ(text(list, 2), u"pear");
    // The data is put on banana while it is item 1. Inserting at 0 moves it to 2, and the 42 has
    // to move along with it.
    SendMessageW(list, LB_SETITEMDATA, 1, 42);
    SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"zzz"));   // insert keeps the place asked
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 2, 0), 42);
    // A start of -1 searches from the top. LB_FINDSTRING matches a beginning without regard to
    // case, while the exact form needs the whole text, so "ban" finds nothing.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(u"BAN")), 2);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(u"ban")), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 9, 0), LB_ERR);
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 400, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 400);
    EXPECT_TRUE(notes.empty());   // nothing the user did
}

TEST_F(ListControlsTest, ClicksAndKeysSelectAndNotify) {
    HWND list = make(u"listbox", LBS_NOTIFY);
    for (const char16_t* s : {u"a", u"b", u"c"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // The row height is asked from the control, so h + 2 falls just inside the second row whatever
    // the font is.
    int h = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    pfClick(list, 5, h + 2);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    pfPressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    pfPressKey(VK_DOWN);   // already at the end: no change, no note
    pfDoubleClick(list, 5, 2);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), LBN_DBLCLK), 1);
    // One each for the click, the first Down and the double click, which moves the selection from
    // 2 to 0. The second Down changes nothing and adds none.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), LBN_SELCHANGE), 3);
}

// The selected items of a multiple-selection list, through LB_GETSELITEMS.
std::vector<int> selectedItems(HWND list) {
    // Eight places are more than the five items these tests use. The -1 filling would show up if
    // the control counted more items than it wrote.
    std::vector<int> out(8, -1);
    LRESULT n = SendMessageW(list, LB_GETSELITEMS, WPARAM(out.size()), reinterpret_cast<LPARAM>(out.data()));
    // A single-selection list answers with an error below zero, which becomes an empty result.
    out.resize(n < 0 ? 0 : size_t(n));
    return out;
}

TEST_F(ListControlsTest, AMultipleSelectionListFlipsItemsAndAnExtendedOneTakesRanges) {
    HWND multi = make(u"listbox", LBS_NOTIFY | LBS_MULTIPLESEL);
    for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e"}) SendMessageW(multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    int h = int(SendMessageW(multi, LB_GETITEMHEIGHT, 0, 0));
    pfClick(multi, 5, h + 2);
    pfClick(multi, 5, 3 * h + 2);
    EXPECT_EQ(selectedItems(multi), (std::vector<int>{1, 3}));
    // Item 1 is switched off and keeps the caret. Down takes the caret to 2 and Space flips that
    // item, which with 3 from before gives 2 and 3.
    pfClick(multi, 5, h + 2);      // flips back
    pfPressKey(VK_DOWN);           // the caret moves, the selection stays
    pfPressKey(VK_SPACE);
    EXPECT_EQ(selectedItems(multi), (std::vector<int>{2, 3}));
    EXPECT_EQ(SendMessageW(multi, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(multi, LB_GETSEL, 2, 0), 1);
    // Three clicks and one Space. Moving the caret with Down is not a change of selection.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), LBN_SELCHANGE), 4);
    // Index -1 stands for all items, so this clears the whole selection.
    EXPECT_EQ(SendMessageW(multi, LB_SETSEL, FALSE, -1), 0);
    EXPECT_EQ(SendMessageW(multi, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(multi, LB_SETCURSEL, 1, 0), LB_ERR);   // one selection only for single lists
    DestroyWindow(multi);   // the next list takes its place under the mouse

    HWND ext = make(u"listbox", LBS_EXTENDEDSEL);
    for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e"}) SendMessageW(ext, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // A plain click also sets the anchor, here item 1. The click on item 3 with Shift held then
    // selects everything from 1 to 3.
    pfClick(ext, 5, h + 2);
    pfKeyDown(VK_SHIFT);
    pfClick(ext, 5, 3 * h + 2);
    // The key stays down until it is released, and would turn the next clicks into range
    // selections.
    pfKeyUp(VK_SHIFT);
    EXPECT_EQ(selectedItems(ext), (std::vector<int>{1, 2, 3}));
    pfKeyDown(VK_CONTROL);
    pfClick(ext, 5, 2 * h + 2);    // Ctrl flips one
    pfKeyUp(VK_CONTROL);
    EXPECT_EQ(selectedItems(ext), (std::vector<int>{1, 3}));
    pfClick(ext, 5, 2);            // a plain click selects it alone
    EXPECT_EQ(selectedItems(ext), (std::vector<int>{0}));
    pfPressKey(VK_DOWN, true);     // Shift+Down extends from the anchor
    EXPECT_EQ(selectedItems(ext), (std::vector<int>{0, 1}));
    HWND single = make(u"listbox", 0);
    EXPECT_EQ(SendMessageW(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
}

TEST_F(ListControlsTest, TheComboBoxOpensItsListAndTakesAChoice) {
    HWND combo = make(u"combobox", CBS_DROPDOWNLIST, 22);
    for (const char16_t* s : {u"one", u"two", u"three"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    // Adding strings selects nothing, so the box starts without a choice.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    pfClick(combo, 20, 10);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT rc;
    GetWindowRect(combo, &rc);
    // WindowFromPoint takes screen coordinates. The opened list hangs below the box, so a point 20
    // pixels under the bottom edge finds it without knowing its handle.
    HWND list = WindowFromPoint(POINT{rc.left + 5, rc.bottom + 20});
    ASSERT_TRUE(list);
    POINT p{rc.left + 5, rc.bottom + 20};
    // The click is given in the list's own coordinates, so the same screen point is converted.
    ScreenToClient(list, &p);
    pfClick(list, p.x, p.y);   // the second row
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text(combo, 1, CB_GETLBTEXT, CB_GETLBTEXTLEN), u"two");
    // The focus has to be at the combo box and not at the closed list, because the next key press
    // goes to the focused window.
    EXPECT_EQ(GetFocus(), combo);
    pfPressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    // One change comes from the click in the list and one from Down on the closed box, which moves
    // the choice from 1 to 2 without opening the list again.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), CBN_SELCHANGE), 2);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), CBN_DROPDOWN), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), CBN_CLOSEUP), 1);
}

} // namespace

namespace {

// Owner-drawn combo boxes: what the parent is asked to measure and draw.
class OwnerDrawnComboTest : public ListControlsTest {
protected:
    void SetUp() override {
        // The base sets its own hook, so this one is set after it and has to log WM_COMMAND
        // itself.
        ListControlsTest::SetUp();
        pftest::setHook([this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            if (message == WM_COMMAND) notes.push_back(HIWORD(wParam));
            if (message == WM_MEASUREITEM) {
                auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                // Copied before the height is filled in, so the log keeps the request as it
                // arrived.
                measured.push_back(*m);
                // The field asks with item -1 and gets 20, the list rows get 24. Different heights
                // show which answer was used where.
                m->itemHeight = m->itemID == UINT(-1) ? 20 : 24;
                *result = TRUE;
                return true;
            }
            if (message == WM_DRAWITEM) {
                // The structure is only good while the message is handled, so a copy is kept.
                // Later checks read its plain values and do not draw with its device context.
                drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                *result = TRUE;
                return true;
            }
            return false;
        });
    }
    HWND makeCombo(DWORD kind, int h = 100) {
        HWND c = make(u"combobox", kind | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, h);
        for (const char16_t* t : {u"Solid", u"Dash", u"Dot"}) {
            const LRESULT i = SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
            // Index plus one keeps the data of the first item apart from the zero of an item that
            // was never given any.
            SendMessageW(c, CB_SETITEMDATA, WPARAM(i), LPARAM(i + 1));
        }
        // Only the drawing log is emptied. The measuring requests come while the box is being
        // created, and a test wants to see them.
        drawn.clear();
        return c;
    }
    // Looks through the direct children only and gives null when none of them is a list box.
    static HWND listOf(HWND combo) {
        for (HWND w = GetWindow(combo, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char16_t cls[16] = {};
            GetClassNameW(w, cls, 16);
            if (std::u16string(cls) == u"listbox") return w;
        }
        return nullptr;
    }
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
};

TEST_F(OwnerDrawnComboTest, ADropDownListHasItsFieldAndItemsMeasuredAndDrawnByItsParent) {
    HWND combo = makeCombo(CBS_DROPDOWNLIST);
    // With rows of one fixed height there is one request for the field and one for all items,
    // however many strings are added.
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].itemID, UINT(-1));
    EXPECT_EQ(measured[0].CtlType, UINT(ODT_COMBOBOX));
    EXPECT_EQ(measured[0].CtlID, 9u);
    EXPECT_EQ(measured[1].itemID, 0u);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 24);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), 20);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    // Paints at once instead of waiting for the message loop, so the drawing request is in the log
    // on the next line.
    UpdateWindow(combo);
    ASSERT_FALSE(drawn.empty());
    // A reference into the log, good only until the log is emptied before the list is opened.
    const DRAWITEMSTRUCT& field = drawn.back();
    EXPECT_EQ(field.itemID, 1u);
    // Item 1 was given the data 1 + 1.
    EXPECT_EQ(field.itemData, 2u);
    EXPECT_TRUE(field.itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(field.hwndItem, combo);
    // Opened, its list's items are drawn as the combo box's, each its row of 24.
    drawn.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    pfRunUntilIdle();
    std::vector<UINT> items;
    // The field may be drawn again while the list opens, so its entries are told apart by the edit
    // state and left out.
    for (const DRAWITEMSTRUCT& d : drawn)
        if (!(d.itemState & ODS_COMBOBOXEDIT)) items.push_back(d.itemID);
    EXPECT_EQ(items, (std::vector<UINT>{0, 1, 2}));
    for (const DRAWITEMSTRUCT& d : drawn) {
        if (d.itemState & ODS_COMBOBOXEDIT) continue;
        EXPECT_EQ(d.hwndItem, combo);
        EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, 24);
        EXPECT_EQ(d.itemData, ULONG_PTR(d.itemID + 1));
        EXPECT_EQ(bool(d.itemState & ODS_SELECTED), d.itemID == 1);
    }
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(OwnerDrawnComboTest, ASimpleBoxShowsItsListAndAChoiceFillsItsEditField) {
    HWND combo = makeCombo(CBS_SIMPLE, 120);
    // In this style the list is a child of the box and is shown from the start, so it is found
    // through the children and not by opening anything.
    HWND list = listOf(combo);
    ASSERT_TRUE(list);
    EXPECT_TRUE(IsWindowVisible(list));
    ASSERT_TRUE(GetDlgItem(combo, pfComboEditId));
    pfRunUntilIdle();
    EXPECT_FALSE(drawn.empty()) << "the list's items drawn by the parent";
    // A click on the second row chooses it.
    RECT row{};
    // The row is asked in the list's coordinates, the ones the click needs, and its middle is sure
    // to lie inside the row.
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    pfClick(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(pfWindowText(combo), u"Dash");
    EXPECT_NE(std::find(notes.begin(), notes.end(), CBN_SELCHANGE), notes.end());
    // Typing into the field is told, and the text is the combo box's.
    notes.clear();
    SetFocus(combo);
    // A position past the end is brought back to the end of the text. The typed letters are then
    // added to "Dash" and do not replace a selected part of it.
    SendMessageW(GetDlgItem(combo, pfComboEditId), EM_SETSEL, 99, 99);
    pfType(u"Do");
    EXPECT_EQ(pfWindowText(combo), u"DashDo");
    EXPECT_NE(std::find(notes.begin(), notes.end(), CBN_EDITCHANGE), notes.end());
    SetWindowTextW(combo, u"12");
    // Text set on the box arrives in its edit field, so both always answer alike here.
    EXPECT_EQ(pfWindowText(GetDlgItem(combo, pfComboEditId)), u"12");
}

TEST_F(ListControlsTest, ADropDownComboHasAnEditFieldAndItsListOnRequest) {
    HWND combo = make(u"combobox", CBS_DROPDOWN | CBS_HASSTRINGS);
    for (const char16_t* t : {u"[General]", u"0.00"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    // Choosing by message copies the item's text into the edit field.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(pfWindowText(combo), u"0.00");
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // This text is not in the list. It changes the field alone, and the chosen index remains 1.
    SetWindowTextW(combo, u"#,##0");
    EXPECT_EQ(pfWindowText(combo), u"#,##0");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1) << "typing leaves the selection";
}

} // namespace
