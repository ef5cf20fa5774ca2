// The control's list and static children, driven through their messages: entries
// found exactly and by prefix, the selected text cut to the caller's buffer, a list
// whose entries fit ignoring its scroll bar, and type-ahead in the static with its
// one-second pause on the layer's virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/child_windows.h"
#include "model/report_record.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "tests/control/control_fixture.h"

namespace {

using controltest::ControlTest;

// Each test gets a control window made from the default report, and creates the list and static
// windows as children of it.
class ChildWindows : public ControlTest {
protected:
    // The base class makes the owner window that makeControl uses as parent, so its SetUp must
    // come first.
    void SetUp() override {
        ControlTest::SetUp();
        record = compile();
        ASSERT_NE(record, nullptr);
        control = makeControl(record);
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        // The tick source captures a local of the test body, which is gone by now, so it is
        // removed before anything else is torn down. The base TearDown comes last because it
        // counts the windows still alive.
        pfSetTickSource(nullptr);
        if (control && IsWindow(control)) DestroyWindow(control);
        ControlTest::TearDown();
    }
    // The record is handed over as the creation parameter. Entries keep the order given, so an
    // index in a test is the position in its initializer, from 0. The height decides whether the
    // entries fit.
    HWND makeList(const std::vector<std::u16string>& entries, int height = 200, DWORD style = WS_VSCROLL) {
        HWND list = CreateWindowExW(0, u"zvtflb110", u"", WS_CHILD | style, 0, 0, 100, height, control, nullptr,
                                    nullptr, record);
        for (const std::u16string& e : entries) SendMessageW(list, TF_LB_ADD, 0, reinterpret_cast<LPARAM>(e.c_str()));
        return list;
    }
    static LRESULT send(HWND w, UINT m, WPARAM wp, const char16_t* text) {
        return SendMessageW(w, m, wp, reinterpret_cast<LPARAM>(text));
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(ChildWindows, EntriesAreFoundExactlyOrByPrefix) {
    HWND list = makeList({u"alpha", u"Abacus", u"ab", u"beta"});
    EXPECT_EQ(SendMessageW(list, TF_LB_COUNT, 0, 0), 4);
    // The exact search respects case and length: "ab" passes over "Abacus" and finds entry 2, "AB"
    // finds nothing, and empty text matches no entry.
    EXPECT_EQ(send(list, TF_LB_FIND_EXACT, 0, u"ab"), 2);
    EXPECT_EQ(send(list, TF_LB_FIND_EXACT, 0, u"AB"), -1);
    EXPECT_EQ(send(list, TF_LB_FIND_EXACT, 0, u""), -1);
    // A prefix answers the entry and selects nothing; the exact text selects it.
    EXPECT_EQ(send(list, TF_LB_FIND_PREFIX, 0, u"ab"), 1);
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECTED, 0, 0), -1);
    // The first argument is where the search starts, and that entry is included. From 0, "ab"
    // meets "Abacus" first, since prefixes ignore case; from 2 it meets the entry that is exactly
    // "ab" and selects it.
    EXPECT_EQ(send(list, TF_LB_FIND_PREFIX, 2, u"ab"), 2);
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECTED, 0, 0), 2);
    // From the selected entry 2 the next one with this initial is "beta" at 3, so initials ignore
    // case too.
    EXPECT_EQ(SendMessageW(list, TF_LB_NEXT_INITIAL, 'B', 0), 3);
    // With four entries the last index is 3, so 4 is the first one refused.
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECT, 4, 0), -1);
    DestroyWindow(list);
}

TEST_F(ChildWindows, TheSelectedTextIsCutToTheBuffer) {
    const std::u16string longText(600, u'x');
    HWND list = makeList({u"short", longText});
    std::vector<char16_t> buffer(512, u'?');
    // With nothing selected the answer is -1 and the buffer still becomes an empty string.
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECTED_TEXT, 512, reinterpret_cast<LPARAM>(buffer.data())), -1);
    EXPECT_EQ(buffer[0], 0);
    // A successful selection answers 0, not the index that was selected.
    ASSERT_EQ(SendMessageW(list, TF_LB_SELECT, 1, 0), 0);
    // One element more than the capacity passed below, so that a write past the end would show in
    // buffer[512].
    buffer.assign(513, u'?');
    // The answer is the full length of the entry, 600, even though only 511 characters and the
    // terminator fit.
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECTED_TEXT, 512, reinterpret_cast<LPARAM>(buffer.data())), 600);
    EXPECT_EQ(std::u16string(buffer.data()), std::u16string(511, u'x'));
    EXPECT_EQ(buffer[512], u'?');   // nothing past the capacity
    buffer.assign(4, u'?');
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECTED_TEXT, 0, reinterpret_cast<LPARAM>(buffer.data())), 600);
    EXPECT_EQ(buffer[0], u'?');   // no capacity, nothing copied
    DestroyWindow(list);
}

TEST_F(ChildWindows, AListWhoseEntriesFitIgnoresItsScrollBar) {
    std::vector<std::u16string> many;
    for (int i = 0; i < 40; ++i) many.push_back(u"entry " + std::u16string(1, char16_t(u'A' + i % 26)));
    HWND fits = makeList({u"one", u"two"});
    HWND scrolls = makeList(many, 100);
    for (HWND list : {fits, scrolls}) {
        // Both lists are scrolled to the bottom and back first, so the line-down steps below start
        // from position 0.
        SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
        SendMessageW(list, TF_LB_SHOW, WPARAM(-1), 0);   // back to the top, no selection
    }
    int lo = -1, hi = -1;
    GetScrollRange(fits, SB_VERT, &lo, &hi);
    // An upper limit of 0 means there is nowhere to scroll, and the line-down on this list leaves
    // its position at 0.
    EXPECT_EQ(hi, 0);
    GetScrollRange(scrolls, SB_VERT, &lo, &hi);
    EXPECT_GT(hi, 0);
    SendMessageW(fits, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetScrollPos(fits, SB_VERT), 0);
    SendMessageW(scrolls, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetScrollPos(scrolls, SB_VERT), 1);
    DestroyWindow(fits);
    DestroyWindow(scrolls);
}

TEST_F(ChildWindows, TypeAheadInTheStaticContinuesWithinASecond) {
    DWORD now = 5000;
    // The clock reads now by reference, so adding to the variable is what makes time pass.
    pfSetTickSource([&] { return now; });
    HWND list = makeList({u"apple", u"abc", u"abd", u"banana", u"b"});
    HWND text = CreateWindowExW(0, u"zvtfst110", u"", WS_CHILD, 0, 0, 100, 20, control, nullptr, nullptr, record);
    SendMessageW(text, TF_ST_SET_LIST, reinterpret_cast<WPARAM>(list), 0);
    auto selected = [&] { return SendMessageW(list, TF_LB_SELECTED, 0, 0); };
    SendMessageW(text, WM_CHAR, 'a', 0);
    EXPECT_EQ(selected(), 0);
    now += 500;
    SendMessageW(text, WM_CHAR, 'b', 0);
    // The second key came 500 ms after the first and extends the text to "ab", which moves the
    // selection from "apple" to "abc".
    EXPECT_EQ(selected(), 1);   // "ab"
    now += 1100;
    SendMessageW(text, WM_CHAR, 'b', 0);
    // After 1100 ms the text starts afresh. "b" takes the first entry it begins, "banana" at 3,
    // not the exact "b" at 4.
    EXPECT_EQ(selected(), 3);   // a pause: "b" alone
    now += 100;
    SendMessageW(text, WM_CHAR, 'x', 0);
    EXPECT_EQ(selected(), 3);   // "bx" nor "x" names an entry
    // The static keeps its text and cuts it to the caller's buffer.
    SendMessageW(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"shown"));
    char16_t small[4] = {u'?', u'?', u'?', u'?'};
    // The capacity counts the terminator: 3 leaves room for "sh", and the answer is the 2
    // characters copied.
    EXPECT_EQ(SendMessageW(text, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_EQ(std::u16string(small), u"sh");
    small[0] = u'?';
    EXPECT_EQ(SendMessageW(text, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(small[0], u'?');
    // The short reads didn't change the stored text, which still has its five characters.
    EXPECT_EQ(SendMessageW(text, WM_GETTEXTLENGTH, 0, 0), 5);
    DestroyWindow(text);
    DestroyWindow(list);
}

TEST(ListSortOrder, IsOrdinal) {
    // The order goes by character code: 'B' is 0x42 and 'a' is 0x61.
    EXPECT_LT(tfLBSortCmp(u"B", u"a"), 0);   // upper case before lower
    EXPECT_GT(tfLBSortCmp(u"ab", u"a"), 0);
    // A null text compares equal to an empty one.
    EXPECT_EQ(tfLBSortCmp(nullptr, u""), 0);
}

}  // namespace
