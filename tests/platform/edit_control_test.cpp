/*
 * The edit control: notifications per change, selection with the keyboard,
 * the text limit, case and read-only styles, the modify flag, undo, and the
 * line messages of a multi-line edit, and the word wrap of one without
 * horizontal scrolling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/control_font.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "tests/platform/window_fixture.h"

namespace {

class EditTest : public pftest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = makeTop("parent", 300, 200);
        pftest::setHook([this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
            if (message == WM_COMMAND) notes.push_back(HIWORD(wParam));
            return false;
        });
    }
    HWND makeEdit(DWORD style, const char16_t* text = u"") {
        HWND e = CreateWindowExW(0, u"edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 60, parent,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
        SetFocus(e);
        notes.clear();
        return e;
    }
    int count(int code) const { return int(std::count(notes.begin(), notes.end(), code)); }
    static std::pair<int, int> sel(HWND e) {
        DWORD a = 0, b = 0;
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {int(a), int(b)};
    }
    HWND parent = nullptr;
    std::vector<int> notes;
};

TEST_F(EditTest, EachTypedCharacterGivesOneChangeAndSetsTheModifyFlag) {
    HWND e = makeEdit(ES_AUTOHSCROLL);
    EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    pfType(u"abc");
    EXPECT_EQ(pfWindowText(e), u"abc");
    EXPECT_EQ(count(EN_CHANGE), 3);
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    // A key that changes nothing (Backspace at the start) tells nothing.
    pfPressKey(VK_HOME);
    notes.clear();
    pfPressKey(VK_BACK);
    EXPECT_EQ(count(EN_CHANGE), 0);
    // Setting the text tells one change and clears the flag.
    SetWindowTextW(e, u"new");
    EXPECT_EQ(count(EN_CHANGE), 1);
    EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    SendMessageW(e, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, ShiftWithCursorKeysSelects) {
    HWND e = makeEdit(ES_AUTOHSCROLL, u"hello world");
    pfPressKey(VK_HOME);
    pfPressKey(VK_RIGHT);
    pfPressKey(VK_END, true);
    EXPECT_EQ(sel(e), std::make_pair(1, 11));
    pfPressKey(VK_LEFT, true, true);   // Ctrl+Shift+Left: back one word
    EXPECT_EQ(sel(e), std::make_pair(1, 6));
    pfType(u"X");
    EXPECT_EQ(pfWindowText(e), u"hXworld");
    pfPressKey(VK_BACK);
    pfPressKey(VK_DELETE);
    EXPECT_EQ(pfWindowText(e), u"horld");
    EXPECT_TRUE(SendMessageW(e, EM_UNDO, 0, 0));
    EXPECT_EQ(pfWindowText(e), u"hworld");
}

TEST_F(EditTest, TheLimitStopsTypingAndTellsIt) {
    // Without auto-scroll a single line takes what its width shows.
    HWND narrow = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE, 10, 80, 30, 20, parent, nullptr, nullptr,
                                  nullptr);
    SetFocus(narrow);
    notes.clear();
    pfType(u"wwwwwwwwww");
    int kept = GetWindowTextLengthW(narrow);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 10);
    EXPECT_EQ(count(EN_MAXTEXT), 10 - kept);
    DestroyWindow(narrow);
    HWND e = makeEdit(ES_AUTOHSCROLL);
    SendMessageW(e, EM_LIMITTEXT, 4, 0);
    pfType(u"abcdef");
    EXPECT_EQ(pfWindowText(e), u"abcd");
    EXPECT_EQ(count(EN_CHANGE), 4);
    EXPECT_EQ(count(EN_MAXTEXT), 2);
    // A replacement is cut to what fits.
    SendMessageW(e, EM_SETSEL, 1, 2);
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"XYZ"));
    EXPECT_EQ(pfWindowText(e), u"aXcd");
}

TEST_F(EditTest, CaseStylesReadOnlyAndPassword) {
    struct Case {
        DWORD style;
        const char16_t* typed;
        const char16_t* expected;
    } cases[] = {
        {ES_UPPERCASE, u"abC1", u"ABC1"},
        {ES_LOWERCASE, u"AbC1", u"abc1"},
        {ES_READONLY, u"abc", u""},
        {ES_NUMBER, u"a1b2", u"12"},
        {ES_PASSWORD, u"pw", u"pw"},
    };
    for (const Case& c : cases) {
        HWND e = makeEdit(c.style);
        pfType(c.typed);
        EXPECT_EQ(pfWindowText(e), c.expected) << c.style;
        DestroyWindow(e);
    }
    HWND p = makeEdit(ES_PASSWORD);
    EXPECT_EQ(SendMessageW(p, EM_GETPASSWORDCHAR, 0, 0), u'*');
    HWND u = makeEdit(ES_UPPERCASE);
    SetWindowTextW(u, u"set");
    EXPECT_EQ(pfWindowText(u), u"SET");
}

TEST_F(EditTest, MultiLineKeepsLinesAndAnswersTheLineMessages) {
    HWND e = makeEdit(ES_MULTILINE | ES_WANTRETURN);
    pfType(u"ab");
    pfPressKey(VK_RETURN);
    pfType(u"cde");
    EXPECT_EQ(pfWindowText(e), u"ab\r\ncde");
    EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, 1, 0), 4);
    EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, 5, 0), 1);
    EXPECT_EQ(SendMessageW(e, EM_LINELENGTH, 4, 0), 3);
    char16_t line[8] = {8};
    EXPECT_EQ(SendMessageW(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
    EXPECT_EQ(std::u16string(line, 3), u"cde");
    pfPressKey(VK_UP);   // the column is kept where the line allows
    pfType(u"X");
    EXPECT_EQ(pfWindowText(e), u"abX\r\ncde");
    pfPressKey(VK_RIGHT);   // one step over the line break
    EXPECT_EQ(sel(e), std::make_pair(5, 5));
}

TEST_F(EditTest, AMultiLineEditScrollsByItsBar) {
    HWND e = makeEdit(ES_MULTILINE | WS_VSCROLL);   // 60 pixels: three lines show
    SetWindowTextW(e, u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(e, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 3u);
    RECT rc;
    GetClientRect(e, &rc);
    pfClick(e, rc.right + 8, rc.bottom - 4);   // the bar's down arrow
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 1);
    SendMessageW(e, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 7);
}

// Made at no size, a wrapping edit puts each character on a line of its own and
// scrolls the caret's line into view; once it is given its size its text must show
// from the first line again, whatever was scrolled to.
TEST_F(EditTest, AnEditGivenItsSizeShowsItsTextFromTheFirstLine) {
    struct Case {
        const char* what;
        DWORD style;
        int firstLine;
    } cases[] = {
        {"one line of text", ES_MULTILINE, 0},
        {"more lines than show", ES_MULTILINE | WS_VSCROLL, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND e = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 0, 0, parent, nullptr,
                                 nullptr, nullptr);
        SetWindowTextW(e, c.firstLine ? u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10" : u"Bob");
        SendMessageW(e, EM_SETSEL, 0, -1);
        SendMessageW(e, EM_SCROLLCARET, 0, 0);
        MoveWindow(e, 10, 10, 200, 60, TRUE);   // three lines show
        EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), c.firstLine);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, TheParentChoosesTheColoursAndReadOnlyAsksAsStatic) {
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0)), cyan = CreateSolidBrush(RGB(0, 255, 255));
    std::vector<UINT> asked;
    pftest::setHook([&](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
        asked.push_back(message);
        *result = reinterpret_cast<LRESULT>(message == WM_CTLCOLOREDIT ? yellow : cyan);
        return true;
    });
    HWND e = makeEdit(0);
    UpdateWindow(parent);
    EXPECT_EQ(pfWindowPixel(e, 150, 40), RGB(255, 255, 0));
    SendMessageW(e, EM_SETREADONLY, TRUE, 0);
    UpdateWindow(parent);
    EXPECT_EQ(pfWindowPixel(e, 150, 40), RGB(0, 255, 255));
    EXPECT_EQ(asked.back(), UINT(WM_CTLCOLORSTATIC));
    pftest::setHook(nullptr);
    DestroyWindow(e);
    DeleteObject(yellow);
    DeleteObject(cyan);
}

// The rows a multi-line edit answers through its line messages.
std::vector<std::u16string> rowsOf(HWND e) {
    std::vector<std::u16string> rows;
    int n = int(SendMessageW(e, EM_GETLINECOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        int start = int(SendMessageW(e, EM_LINEINDEX, WPARAM(i), 0));
        int length = int(SendMessageW(e, EM_LINELENGTH, WPARAM(start), 0));
        char16_t buffer[256] = {256};
        EXPECT_EQ(SendMessageW(e, EM_GETLINE, WPARAM(i), reinterpret_cast<LPARAM>(buffer)), length);
        rows.emplace_back(buffer, size_t(length));
    }
    return rows;
}

int widthIn(HWND e, const std::u16string& t) {
    HDC hdc = GetDC(e);
    HGDIOBJ old = pfSelectControlFont(e, hdc);
    SIZE size{};
    GetTextExtentPoint32W(hdc, t.data(), int(t.size()), &size);
    SelectObject(hdc, old);
    ReleaseDC(e, hdc);
    return size.cx;
}

TEST_F(EditTest, AMultiLineEditWithoutAutoScrollWrapsAtItsWidth) {
    const std::u16string words = u"one two three four five six seven eight nine ten eleven twelve thirteen";
    const std::u16string longWord(120, u'w');
    HWND e = makeEdit(ES_MULTILINE, (words + u"\r\n" + longWord + u"\r\nend").c_str());
    RECT rc;
    GetClientRect(e, &rc);
    int width = int(rc.right - rc.left) - 2;
    std::vector<std::u16string> rows = rowsOf(e);
    ASSERT_GT(rows.size(), 4u);
    // The rows give back the text; a wrapped row of words ends with the space it
    // broke after, fits, and could not take the next word.
    std::u16string joined, hard;
    size_t i = 0;
    for (; joined.size() < words.size(); ++i) {
        joined += rows[i];
        EXPECT_LE(widthIn(e, rows[i].substr(0, rows[i].find_last_not_of(u' ') + 1)), width) << i;
        if (joined.size() == words.size()) break;
        EXPECT_EQ(rows[i].back(), u' ');
        std::u16string next = rows[i + 1].substr(0, rows[i + 1].find(u' '));
        EXPECT_GT(widthIn(e, rows[i] + next), width) << i;
    }
    EXPECT_EQ(joined, words);
    // A word wider than the edit is broken inside, every piece within the width.
    for (++i; hard.size() < longWord.size(); ++i) {
        EXPECT_LE(widthIn(e, rows[i]), width);
        hard += rows[i];
    }
    EXPECT_EQ(hard, longWord);
    EXPECT_EQ(rows.back(), u"end");
    // Auto-scroll turns the wrap off: three lines again.
    HWND plain = makeEdit(ES_MULTILINE | ES_AUTOHSCROLL, (words + u"\r\n" + longWord + u"\r\nend").c_str());
    EXPECT_EQ(SendMessageW(plain, EM_GETLINECOUNT, 0, 0), 3);
    DestroyWindow(plain);
}

TEST_F(EditTest, TheCaretFollowsTheWrappedRows) {
    HWND e = makeEdit(ES_MULTILINE);
    pfType(u"alpha beta gamma delta epsilon zeta eta theta iota kappa");
    ASSERT_GE(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 2);   // typing rewraps
    SendMessageW(e, EM_SETSEL, 0, 0);
    int second = int(SendMessageW(e, EM_LINEINDEX, 1, 0));
    // End stops on the first row, before the space it broke after.
    pfPressKey(VK_END);
    EXPECT_EQ(sel(e), std::make_pair(second - 1, second - 1));
    EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, WPARAM(-1), 0), 0);
    // Down goes to the next row, keeping the column where the row allows; Home
    // goes to where that row starts.
    pfPressKey(VK_HOME);
    pfPressKey(VK_RIGHT);
    pfPressKey(VK_DOWN);
    EXPECT_EQ(sel(e), std::make_pair(second + 1, second + 1));
    EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, WPARAM(-1), 0), second);
    pfPressKey(VK_HOME, true);
    EXPECT_EQ(sel(e), std::make_pair(second, second + 1));
    pfPressKey(VK_UP);
    EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, WPARAM(-1), 0), 0);
}

} // namespace
