// The ink edit column's editor as a pen user and a keyboard user drive it through
// the stand-in ink control: recognitions reach the control only when they changed
// the text and are cut to the edit limit, the keys leave or stay in the editor, a
// read-only report swallows editing, a second press makes a double click, key events
// reach the owner, focus loss waits for a recognition, and the text colour,
// alignment and scroll bars follow the column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/controls.h"
#include "platform/ink_edit.h"
#include "platform/input.h"
#include "tests/control/control_fixture.h"
#include "tf_current.h"
#include "tf_items.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

constexpr uint16_t kEventKeyDown = 0x916;
constexpr uint16_t kEventTextChanged = 0x90C;
constexpr uint16_t kEventDoubleClick = 0x500;
constexpr uint16_t kEventFocusLost = 0x905;

std::u16string u16(const std::string& s) { return zvshrUtf8ToUtf16(s); }

// One ink edit column over two rows, tall enough for two lines unless `oneLine`
// (where Enter leaves the editor).
std::u16string inkReport(const std::string& settings, const std::string& data, bool oneLine) {
    return u16("release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=44)\r\n"
               "table(column=(type=char(40) name=a dbname=\"t.a\"))\r\n"
               "column(band=detail id=1 x=\"0\" y=\"2\" height=\"" + std::string(oneLine ? "18" : "40") +
               "\" width=\"160\" tabsequence=10 "
               "inkedit.factoid=\"\" " +
               settings + ")\r\ndata(" + data + ")\r\n");
}

class InkEditControl : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfInstallRecordingInkEdit(false);
        pfInkEditCalls().clear();
        pfResetInput();
        owner().heard.clear();
        ControlTest::TearDown();
    }
    // Shows the report focused, with row 1 current in the ink editor.
    void show(const std::string& settings, const std::string& data = "\"one\", \"two\"", bool oneLine = false) {
        pfInstallRecordingInkEdit(true);
        record = compile(inkReport(settings, data, oneLine));
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 400, 200);
        ASSERT_NE(control, nullptr);
        SetFocus(control);
        ASSERT_EQ(tfSetCurrentRowCol(control, 1, 1), 0);
        pfRunUntilIdle();
        ink = record->currentEditor;
        ASSERT_NE(ink, nullptr);
        ASSERT_NE(tfEditorSlot(record, record->currentSlot)->inkControl, nullptr);
        ASSERT_EQ(GetFocus(), ink);
        owner().heard.clear();
    }
    std::u16string inkText() const { return tfWindowTextOf(ink); }
    static std::u16string tfWindowTextOf(HWND window) {
        char16_t text[256] = {};
        GetWindowTextW(window, text, 256);
        return text;
    }
    std::string item(int row) {
        char16_t buffer[64] = {};
        char16_t* text = buffer;
        EXPECT_EQ(tfGetItemString(control, row, 1, &text, 64, nullptr, 0), 0);
        return zvshrUtf16ToUtf8(buffer);
    }
    TFInkEditRecord* settings() const {
        return static_cast<TFInkEditRecord*>(record->table->editObjects[0]->editRecord);
    }
    bool strokeMark() const { return (settings()->flags & TF_INKEDIT_STROKE) != 0; }
    size_t heard(uint16_t code) const {
        size_t n = 0;
        for (const auto& e : owner().heard) n += e.code == code;
        return n;
    }
    void listen(uint32_t bits) { record->eventMask[0] |= bits; }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
    HWND ink = nullptr;
};

TEST_F(InkEditControl, ARecognitionReachesTheControlOnlyWhenItChangedTheTextAndWithinTheLimit) {
    show("inkedit.limit=5", "\"abc\", \"two\"", true);
    listen(0x40000000);   // the text-changed event
    record->editorState &= ~uint32_t(TF_EDITOR_MODIFIED);

    // Recognised as the very text it replaces: the control hears nothing.
    SendMessageW(ink, EM_SETSEL, 0, -1);
    pfInkEditWriteStroke(ink);
    EXPECT_TRUE(strokeMark());
    pfInkEditRecognize(ink, u"abc");
    EXPECT_FALSE(strokeMark());
    EXPECT_EQ(inkText(), u"abc");
    EXPECT_EQ(heard(kEventTextChanged), 0u);
    EXPECT_FALSE(record->editorState & TF_EDITOR_MODIFIED);

    // Longer than the limit: cut to it, the caret within, told to the control once.
    SendMessageW(ink, EM_SETSEL, 0, -1);
    pfInkEditWriteStroke(ink);
    pfInkEditRecognize(ink, u"abcdefghij");
    EXPECT_EQ(inkText(), u"abcde");
    DWORD start = 0, end = 0;
    SendMessageW(ink, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(heard(kEventTextChanged), 1u);
    EXPECT_TRUE(record->editorState & TF_EDITOR_MODIFIED);
    ASSERT_EQ(GetFocus(), ink);
    pfPressKey(VK_RETURN);
    EXPECT_EQ(record->table->currentRow, 1);
    EXPECT_EQ(item(1), "abcde");

    // The colour and alignment of the column went to the ink control with the change.
    const std::vector<std::string>& calls = pfInkEditCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "put_TextColor 0x000000"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "put_TextAlignment 0"), calls.end());
}

TEST_F(InkEditControl, TypingAndDeletingReachTheControlAndAReadOnlyReportSwallowsThem) {
    show("", "\"abc\", \"two\"");
    listen(0x40000000);
    SendMessageW(ink, EM_SETSEL, 3, 3);
    SendMessageW(ink, WM_CHAR, u'd', 0);
    EXPECT_EQ(inkText(), u"abcd");
    EXPECT_EQ(heard(kEventTextChanged), 1u);
    // Delete at the end of the text changes nothing.
    SendMessageW(ink, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(heard(kEventTextChanged), 1u);
    SendMessageW(ink, WM_KEYDOWN, VK_BACK, 0);
    SendMessageW(ink, WM_CHAR, u'\b', 0);
    EXPECT_EQ(inkText(), u"abc");
    EXPECT_GE(heard(kEventTextChanged), 2u);

    record->state1 |= TF_STATE1_READONLY;
    SendMessageW(ink, EM_SETSEL, 1, 1);
    for (int vk : {VK_BACK, VK_DELETE}) SendMessageW(ink, WM_KEYDOWN, WPARAM(vk), 0);
    for (char16_t c : {u'x', u'\b'}) SendMessageW(ink, WM_CHAR, c, 0);
    EXPECT_EQ(inkText(), u"abc");
}

TEST_F(InkEditControl, UpLeavesTheEditorOnlyFromItsFirstLine) {
    show("");
    ASSERT_EQ(tfSetCurrentRowCol(control, 2, 1), 0);
    ink = record->currentEditor;
    SetWindowTextW(ink, u"first\r\nsecond");
    SendMessageW(ink, EM_SETSEL, 10, 10);   // on the second line
    pfPressKey(VK_UP);
    EXPECT_EQ(record->table->currentRow, 1);
    EXPECT_EQ(SendMessageW(ink, EM_LINEFROMCHAR, WPARAM(-1), 0), 0);
    pfPressKey(VK_UP);
    EXPECT_EQ(record->table->currentRow, 0);
    // Down on the last line of the first row's one line goes to the next row.
    pfPressKey(VK_DOWN);
    EXPECT_EQ(record->table->currentRow, 1);
}

TEST_F(InkEditControl, TheKeypadDecimalKeyTypesTheRegionalSeparatorAndSwallowsItsPoint) {
    show("", "\"\", \"\"");
    record->decimalChar = u',';
    pfPressKey(0x90);   // Num Lock on
    pfKeyDown(0x6E);   // the keypad's decimal key, held
    SendMessageW(ink, WM_CHAR, u'.', 0);
    pfKeyUp(0x6E);
    SendMessageW(ink, WM_CHAR, u'5', 0);
    SendMessageW(ink, WM_CHAR, u'.', 0);   // a point of the main keyboard is typed
    EXPECT_EQ(inkText(), u",5.");
}

TEST_F(InkEditControl, AKeyDownRaisesTheKeyEventWithTheShiftState) {
    show("");
    listen(0x00040000);
    pfPressKey(VK_HOME, true);
    pfPressKey('A', false, true);
    SendMessageW(ink, 0x500, VK_END, 0);   // replayed by the control: no event
    std::vector<std::pair<uintptr_t, uintptr_t>> seen;
    for (const auto& e : owner().heard)
        if (e.code == kEventKeyDown) seen.emplace_back(e.words[0], e.words[1]);
    const std::vector<std::pair<uintptr_t, uintptr_t>> expected = {{VK_SHIFT, 1}, {VK_HOME, 1}, {VK_CONTROL, 2}, {'A', 2}};
    EXPECT_EQ(seen, expected);
}

TEST_F(InkEditControl, ASecondPressWithinTheDoubleClickTimeIsTheControlsDoubleClick) {
    show("");
    listen(0x00008000);
    // Without the control's own press just before, a press stays the ink control's.
    pfMouseDown(ink, 5, 5);
    pfMouseUp(ink, 5, 5);
    EXPECT_EQ(heard(kEventDoubleClick), 0u);
    // A click on row 2 makes it current; the press on its editor that follows is the second click.
    pfClick(control, 20, 60);
    ASSERT_EQ(record->table->currentRow, 1);
    ASSERT_EQ(heard(kEventDoubleClick), 0u);
    ink = record->currentEditor;
    pfMouseDown(ink, 5, 5);
    pfMouseUp(ink, 5, 5);
    EXPECT_EQ(heard(kEventDoubleClick), 1u);
}

TEST_F(InkEditControl, FocusLossWaitsWhileInkIsWritten) {
    show("");
    listen(0x00020000);
    pfInkEditWriteStroke(ink);
    SetFocus(ownerWindow);
    EXPECT_TRUE(record->hasFocus);
    EXPECT_EQ(heard(kEventFocusLost), 0u);
    pfInkEditRecognize(ink, u"");
    SetFocus(ink);
    SetFocus(ownerWindow);
    EXPECT_FALSE(record->hasFocus);
    EXPECT_EQ(heard(kEventFocusLost), 1u);
}

TEST_F(InkEditControl, TheTextAlignmentIsLeftRightOrCentre) {
    const std::pair<const char*, std::string> cases[] = {{"1", "put_TextAlignment 1"}, {"2", "put_TextAlignment 2"},
                                                         {"3", "put_TextAlignment 0"}};
    for (const auto& [alignment, call] : cases) {
        show(std::string("alignment=\"") + alignment + "\"");
        pfInkEditCalls().clear();
        SendMessageW(ink, WM_CHAR, u'x', 0);
        const std::vector<std::string>& calls = pfInkEditCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << alignment;
        DestroyWindow(control);
    }
}

TEST_F(InkEditControl, TheScrollBarsFollowTheColumnOnAResizeRequest) {
    show("inkedit.vscrollbar=yes inkedit.hscrollbar=no");
    auto bars = [&] {
        const LONG style = GetWindowLongW(ink, GWL_STYLE);
        return std::pair<bool, bool>((style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0);
    };
    EXPECT_EQ(bars(), std::make_pair(true, false));
    ShowScrollBar(ink, SB_VERT, FALSE);
    ShowScrollBar(ink, SB_HORZ, TRUE);
    // A change asks for a resize where the event mask asks for it: the bars come back.
    SendMessageW(ink, WM_CHAR, u'x', 0);
    EXPECT_EQ(bars(), std::make_pair(true, false));
}

}  // namespace
