// In-place editors of a shown report: which editor window each edit style gets and
// which columns share one, the editor following the current item, texts going in
// and out of the editor and through acceptance, the keys the editor keeps or hands
// to the control, and the keyboard layout each column edits with.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "control/child_windows.h"
#include "control/editor_text.h"
#include "control/editor_windows.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/heap.h"
#include "host/shr/mask_edit.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/view_geometry.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/recorded_stubs.h"
#include "rows/row_operations.h"
#include "tests/control/control_fixture.h"
#include "tabulaform.h"
#include "tf_current.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_items.h"
#include "tf_requests.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

std::u16string u16(const std::string& s) { return zvshrUtf8ToUtf16(s); }
std::string u8(const std::u16string& s) { return zvshrUtf16ToUtf8(s); }

// A pixel report of the given table columns and column objects, with rows.
std::u16string report(const std::string& columns, const std::string& objects, const std::string& data) {
    return u16("release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=24)\r\ntable(" + columns +
               ")\r\n" + objects + data + "\r\n");
}

std::string object(int id, int x, const std::string& extra) {
    return "column(band=detail id=" + std::to_string(id) + " x=\"" + std::to_string(x) +
           "\" y=\"2\" height=\"18\" width=\"60\" tabsequence=" + std::to_string(id * 10) + extra + ")\r\n";
}

std::u16string windowText(HWND window) {
    char16_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::u16string className(HWND window) {
    char16_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

class InPlaceEditor : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        pfResetKeyboardLayouts();
        ControlTest::TearDown();
    }
    // Shows the report focused, its first item current.
    void show(const std::u16string& definition) {
        record = compile(definition);
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 400, 200);
        ASSERT_NE(control, nullptr);
        SetFocus(control);
        tfSetCurrentRowCol(control, 1, 1);
        pfRunUntilIdle();
    }
    TFColumnRecord* objectOf(int column) const {
        const TFTableBlock* t = record->table;
        for (uint16_t i = 0; i < t->editCount; ++i)
            if (t->editObjects[i]->columnId == column) return t->editObjects[i];
        return nullptr;
    }
    const TFEditorSlot* slotOf(int column) const { return tfColumnSlot(record, objectOf(column)); }
    int16_t slotIndex(int column) const { return objectOf(column)->editorSlot; }
    int32_t currentColumn() const {
        const TFTableBlock* t = record->table;
        return t->editCurrent == TF_NO_EDIT_OBJECT ? 0 : t->editObjects[t->editCurrent]->columnId;
    }
    std::string item(int row, int column) {
        char16_t buffer[256] = {};
        char16_t* text = buffer;
        const int16_t answer = tfGetItemString(control, row, column, &text, 256, nullptr, 0);
        return answer == -6 ? "<null>" : u8(buffer);
    }
    void press(int vk, bool shift = false) {
        pfPressKey(vk, shift);
        pfRunUntilIdle();
    }
    void type(const char16_t* text) {
        pfType(text);
        pfRunUntilIdle();
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

// Which editor each style gets and which columns share one.
TEST_F(InPlaceEditor, SlotsByEditStyle) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\")"
                " column=(type=char(10) name=c dbname=\"t.c\")"
                " column=(type=char(10) name=d dbname=\"t.d\" values=\"A\ta/B\tb/\")"
                " column=(type=char(10) name=e dbname=\"t.e\" values=\"A\ta/B\tb/\")"
                " column=(type=char(10) name=f dbname=\"t.f\" values=\"Yes\tY/No\tN/\")",
                object(1, 0, "") + object(2, 70, "") + object(3, 140, " background.mode=\"0\" background.color=\"255\"") +
                    object(4, 210, " ddlb.allowedit=no") + object(5, 280, " ddlb.allowedit=no") +
                    object(6, 350, " checkbox.on=\"Y\" checkbox.off=\"N\" checkbox.text=\"f\""),
                "data(\"x\", \"y\", \"z\", \"a\", \"b\", \"Y\")"));
    // No edit style: a plain edit; the two alike share it, another background has its own.
    ASSERT_NE(slotOf(1), nullptr);
    EXPECT_EQ(slotOf(1)->flags & 0x7F, uint32_t(TF_STYLE_EDIT));
    EXPECT_EQ(className(slotOf(1)->editor), u"edit");
    EXPECT_EQ(slotIndex(1), slotIndex(2));
    EXPECT_EQ(slotOf(1)->useCount, 2);
    EXPECT_NE(slotIndex(3), slotIndex(1));
    ASSERT_NE(slotOf(3), nullptr);
    EXPECT_EQ(slotOf(3)->backColour, 255u);
    // Two drop-down lists never share; each has a static editor and a list.
    EXPECT_NE(slotIndex(4), slotIndex(5));
    for (int column : {4, 5}) {
        ASSERT_NE(slotOf(column), nullptr);
        EXPECT_TRUE(slotOf(column)->flags & TF_STYLE_DDLB);
        EXPECT_EQ(className(slotOf(column)->editor), u"zvtfst110");
        EXPECT_EQ(className(slotOf(column)->dropDown), u"zvtflb110");
        EXPECT_EQ(GetDlgCtrlID(slotOf(column)->editor), slotIndex(column) + 10);
    }
    // A check box is painted: a slot without a window.
    ASSERT_NE(slotOf(6), nullptr);
    EXPECT_EQ(slotOf(6)->editor, nullptr);
    // A list of the control takes the brush of the current slot.
    tfSetCurrentRowCol(control, 1, 3);
    ASSERT_NE(slotOf(3)->brush, nullptr);
    HDC dc = GetDC(control);
    EXPECT_EQ(SendMessageW(control, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), 0),
              reinterpret_cast<LRESULT>(slotOf(3)->brush));
    ReleaseDC(control, dc);
}

TEST_F(InPlaceEditor, AColumnWithoutAStyleWordEditsPlainOrByItsValuesList) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\" values=\"A\ta/B\tb/\")"
                " column=(type=char(10) name=b dbname=\"t.b\")",
                object(1, 0, "") + object(2, 70, ""), "data(\"a\", \"b\")"));
    for (int column : {1, 2}) objectOf(column)->editStyle = 0;
    EXPECT_EQ(tfEffectiveEditStyle(record, objectOf(1)), 0x40000002u);
    EXPECT_EQ(tfEffectiveEditStyle(record, objectOf(2)), uint32_t(TF_STYLE_EDIT));
    tfRebindChangedEditors(record);
    ASSERT_NE(slotOf(1), nullptr);
    EXPECT_EQ(className(slotOf(1)->editor), u"edit");
    EXPECT_EQ(className(slotOf(1)->dropDown), u"zvtflb110");
}

TEST_F(InPlaceEditor, AnEmptiedSlotIsTakenByTheNextListOrMaskBoundAnew) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\" values=\"A\ta/\")"
                " column=(type=char(10) name=b dbname=\"t.b\" values=\"B\tb/\")"
                " column=(type=char(10) name=c dbname=\"t.c\" values=\"C\tc/\")",
                object(1, 0, " ddlb.allowedit=no") + object(2, 70, " ddlb.allowedit=no") +
                    object(3, 140, " ddlb.allowedit=no"),
                "data(\"a\", \"b\", \"c\")"));
    const int16_t first = slotIndex(1);
    const size_t slots = record->editorSlots->slots.size();
    // c and a become alike edits: a shares c's editor and its list slot is emptied.
    tfModify(control, u"c.edit.case=any");
    tfModify(control, u"a.edit.case=any");
    EXPECT_EQ(slotIndex(1), slotIndex(3));
    EXPECT_EQ(tfEditorSlot(record, first), nullptr);
    // b bound anew as an edit mask takes the emptied slot; nothing is appended.
    char16_t* answer = tfModify(control, u"b.editmask.mask=\"xxx\"");
    EXPECT_EQ(answer ? u8(answer) : "", "");
    EXPECT_EQ(slotIndex(2), first);
    ASSERT_NE(slotOf(2), nullptr);
    EXPECT_EQ(className(slotOf(2)->editor), u"zvedit110");
    EXPECT_EQ(record->editorSlots->slots.size(), slots);
}

TEST_F(InPlaceEditor, EverySlotReadChecksTheIndex) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\")", object(1, 0, ""), "data(\"a\")"));
    TFColumnRecord* column = objectOf(1);
    for (int16_t stale : {int16_t(-1), int16_t(5), int16_t(INT16_MAX)}) {
        column->editorSlot = stale;
        EXPECT_EQ(tfColumnSlot(record, column), nullptr) << stale;
        EXPECT_EQ(tfEditorSlot(record, stale), nullptr) << stale;
    }
    column->editorSlot = 0;
    EXPECT_EQ(tfColumnSlot(record, nullptr), nullptr);
}

// The editor shows over the current item with its text, follows Tab, and what is
// typed reaches the row through acceptance.
TEST_F(InPlaceEditor, TypedTextGoesThroughAcceptanceIntoTheRow) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\")",
                object(1, 0, "") + object(2, 70, ""), "data(\"x1\", \"y1\", \"x2\", \"y2\")"));
    HWND editor = slotOf(1)->editor;
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(windowText(editor), u"x1");
    press(VK_END);
    type(u"z\t");   // a typed tab character is never typed
    EXPECT_EQ(windowText(editor), u"x1z");
    press(VK_TAB);
    EXPECT_EQ(item(1, 1), "x1z");
    EXPECT_EQ(currentColumn(), 2);
    EXPECT_EQ(windowText(editor), u"y1");   // the shared editor moved to b
    type(u"q");
    press(VK_ESCAPE);   // Escape puts the item's text back
    EXPECT_EQ(windowText(editor), u"y1");
    type(u"r");   // so does the host's cancel message
    ASSERT_NE(record->editFlags & TF_EDIT_TEXT_CHANGED, 0u);
    EXPECT_EQ(SendMessageW(control, 0x516, 0, 0), 0);
    EXPECT_EQ(windowText(editor), u"y1");
    EXPECT_EQ(record->editFlags & TF_EDIT_TEXT_CHANGED, 0u);
    press(VK_TAB);
    EXPECT_EQ(item(1, 2), "y1");
    EXPECT_EQ(record->table->currentRow, 1);
}

// Each typed change reaches the owner with the row, the column and the editor's text;
// a text the control puts into the editor does not.
TEST_F(InPlaceEditor, TheOwnerHearsTheTypedText) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\")",
                object(1, 0, "") + object(2, 70, ""), "data(\"x1\", \"y1\")"));
    HWND editor = slotOf(1)->editor;
    std::vector<std::u16string> texts;
    owner().hook = [&](uint16_t code, HWND) {
        if (code == 0x90C) texts.push_back(reinterpret_cast<const char16_t*>(tfGetNotifyArgs(nullptr, record)->words[2]));
        return false;
    };
    owner().heard.clear();
    press(VK_END);
    type(u"z");
    ASSERT_EQ(texts, std::vector<std::u16string>{u"x1z"});
    const controltest::HeardEvent& changed = owner().heard.back();
    EXPECT_EQ(changed.code, 0x90C);
    EXPECT_EQ(changed.words[0], 1u);
    EXPECT_EQ(changed.words[3], 1u);
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u) << "the caret stays after the typed character";
    press(VK_TAB);   // the editor takes b's text
    EXPECT_EQ(texts.size(), 1u);
    record->eventMask[0] &= ~0x40000000u;
    type(u"w");
    EXPECT_EQ(texts.size(), 1u) << "not asked for";
    owner().hook = nullptr;
}

// Scrolled out of view the editor hides and the control keeps the focus; a typed
// character brings the current row back and arrives in the editor.
TEST_F(InPlaceEditor, ACharacterTypedWhileTheEditorIsOutOfViewReachesIt) {
    std::string data = "data(";
    for (int r = 0; r < 30; ++r) data += (r ? ", \"x" : "\"x") + std::to_string(r) + "\"";
    show(report("column=(type=char(10) name=a dbname=\"t.a\")", object(1, 0, ""), data + ")"));
    HWND editor = slotOf(1)->editor;
    press(VK_END);
    SendMessageW(control, WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageW(control, WM_VSCROLL, SB_PAGEDOWN, 0);
    pfRunUntilIdle();
    ASSERT_GT(record->table->firstVisibleRow, 0);
    ASSERT_FALSE(IsWindowVisible(editor));
    ASSERT_EQ(GetFocus(), control);
    type(u"q");
    EXPECT_EQ(record->table->firstVisibleRow, 0) << "the current row is in view again";
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(windowText(editor), u"x0q") << "typed where the caret was";
}

// The editor writes in the column's colour for the row on the item's background.
TEST_F(InPlaceEditor, TheEditorWritesInTheColumnsColours) {
    show(report("column=(type=long name=a dbname=\"t.a\")",
                object(1, 0, " color=\"255~tif(a > 1, 255, 16711680)\" background.mode=\"0\" background.color=\"65280\""),
                "data(1, 2)"));
    HWND editor = slotOf(1)->editor;
    HDC dc = GetDC(control);
    for (const auto& [row, text] : {std::pair{1, COLORREF(16711680)}, std::pair{2, COLORREF(255)}}) {
        tfSetCurrentRowCol(control, row, 1);
        EXPECT_EQ(SendMessageW(control, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(editor)),
                  reinterpret_cast<LRESULT>(slotOf(1)->brush));
        EXPECT_EQ(GetTextColor(dc), text) << row;
        EXPECT_EQ(GetBkColor(dc), COLORREF(65280)) << row;
    }
    ReleaseDC(control, dc);
}

// The focus that comes to the control goes on to its editor.
TEST_F(InPlaceEditor, TheFocusGoesOnToTheEditor) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\")", object(1, 0, ""), "data(\"x1\")"));
    HWND editor = slotOf(1)->editor;
    ASSERT_EQ(GetFocus(), editor);
    SetFocus(ownerWindow);
    SetFocus(control);
    pfRunUntilIdle();
    EXPECT_EQ(GetFocus(), editor);
}

// After the current row is deleted the editor shows the row that took its place.
TEST_F(InPlaceEditor, TheEditorFollowsTheCurrentRowADeleteMoves) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\")", object(1, 0, ""), "data(\"x1\", \"x2\", \"x3\")"));
    HWND editor = slotOf(1)->editor;
    ASSERT_EQ(windowText(editor), u"x1");
    ASSERT_EQ(tfDeleteRow(record, 1, 0), 1);
    pfRunUntilIdle();
    EXPECT_EQ(record->table->currentRow, 0);
    EXPECT_EQ(windowText(editor), u"x2");
    EXPECT_TRUE(IsWindowVisible(editor));
}

// An editable drop-down list selects the entry equal to what is typed and no entry
// once the text matches none.
TEST_F(InPlaceEditor, ADropDownListFollowsTheTypedText) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\" values=\"Apple\ta/Banana\tb/Cherry\tc/\")",
                object(1, 0, " ddlb.allowedit=yes"), "data(\"\")"));
    HWND list = slotOf(1)->dropDown;
    ASSERT_NE(list, nullptr);
    type(u"Banana");
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECTED, 0, 0), 1);
    type(u"s");
    EXPECT_EQ(SendMessageW(list, TF_LB_SELECTED, 0, 0), -1);
}

TEST_F(InPlaceEditor, ARefusedTextKeepsTheItemTheTextAndTheChangedFlag) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\" validation=\"len(gettext()) < 3\" "
                "validationmsg=\"Too long\") column=(type=char(10) name=b dbname=\"t.b\")",
                object(1, 0, "") + object(2, 70, ""), "data(\"x\", \"y\")"));
    std::vector<std::u16string> boxes;
    PFPromptHandler before = pfSetPromptHandler([&](const PFPrompt& p) {
        boxes.push_back(p.text);
        return 1;
    });
    HWND editor = slotOf(1)->editor;
    press(VK_END);
    type(u"long");
    EXPECT_EQ(tfSetCurrentRowCol(control, 1, 2), -1);
    press(VK_TAB);
    pfSetPromptHandler(before);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(currentColumn(), 1);
    EXPECT_EQ(windowText(editor), u"xlong");
    EXPECT_TRUE(record->editFlags & TF_EDIT_TEXT_CHANGED);
    EXPECT_EQ(item(1, 1), "x");
}

// Texts into and out of the editor by edit style.
TEST_F(InPlaceEditor, TextRoadsByEditStyle) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\" values=\"(none)\tnull!/One\t1/\")"
                " column=(type=number name=b dbname=\"t.b\" values=\"Sales\t10/Support\t20/\")"
                " column=(type=char(10) name=c dbname=\"t.c\") column=(type=char(10) name=d dbname=\"t.d\")"
                " column=(type=date name=e dbname=\"t.e\")",
                object(1, 0, " edit.codetable=yes") + object(2, 70, " ddlb.allowedit=yes") + object(3, 140, "") +
                    object(4, 210, " edit.nilisnull=yes") + object(5, 280, ""),
                "data(null, 10, \"c\", \"d\", 2024-03-01)"));
    struct Case {
        int column;
        const char16_t* typed;     // put into the editor; null: only loaded
        const char* loaded;        // the editor's text after the load
        const char* read;          // what the editor reads back ("<null>" for null)
    } cases[] = {
        {1, nullptr, "(none)", "<null>"},
        {2, nullptr, "Sales", "10"},
        {2, u"Support", "Sales", "20"},
        {2, u"Other", "Sales", "Other"},
        {3, u"", "c", ""},
        {4, u"", "d", "<null>"},
        {5, u"", nullptr, "<null>"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(tfSetCurrentRowCol(control, 1, c.column), 0) << c.column;
        if (c.loaded) {
            EXPECT_EQ(u8(windowText(record->currentEditor)), c.loaded) << c.column;
        }
        if (c.typed) SetWindowTextW(record->currentEditor, c.typed);
        char16_t* text = tfGetEditText(record);
        EXPECT_EQ(text ? u8(text) : "<null>", c.read) << c.column;
        if (text) zvshrPoolFree(record->heap, text);
        tfSetCurrentText(control, nullptr);
        record->editFlags &= ~TF_EDIT_TEXT_CHANGED;
    }
}

TEST_F(InPlaceEditor, TheCurrentTextExportsReadWhatTheEditorHolds) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\" values=\"Sales\tS/Support\tU/\")"
                " column=(type=char(10) name=b dbname=\"t.b\")",
                object(1, 0, " ddlb.allowedit=yes ddlb.nilisnull=yes") + object(2, 70, ""), "data(\"S\", \"b\")"));
    char16_t buffer[8] = {};
    EXPECT_EQ(tfGetCurrentTextLength(control), 1);   // the data value of the shown "Sales"
    ASSERT_EQ(tfSetCurrentText(control, u"U"), 0);  // loaded as its display text
    EXPECT_EQ(windowText(record->currentEditor), u"Support");
    ASSERT_EQ(tfGetCurrentText(control, buffer, 8), 0);
    EXPECT_EQ(std::u16string(buffer), u"U");
    ASSERT_EQ(tfSetCurrentText(control, u""), 0);
    EXPECT_EQ(tfGetCurrentText(control, buffer, 8), -6);   // nilisnull: the null value
    EXPECT_EQ(tfGetCurrentText(control, nullptr, 8), -5);
    ASSERT_EQ(tfSetCurrentRowCol(control, 1, 2), 0);
    EXPECT_EQ(item(1, 1), "<null>");
    ASSERT_EQ(tfSetCurrentText(control, u"a much longer text"), 0);
    ASSERT_EQ(tfGetCurrentText(control, buffer, 8), 0);
    EXPECT_EQ(std::u16string(buffer), u"a much ");   // cut to the buffer
}

// The editor draws in the font its column is painted with; columns with other fonts
// sharing the editor switch it, and an edit mask gets its column's font as well.
TEST_F(InPlaceEditor, TheEditorTakesTheColumnsFont) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\")"
                " column=(type=date name=c dbname=\"t.c\")",
                object(1, 0, " font.face=\"Arial\" font.height=\"-20\"") +
                    object(2, 70, " font.face=\"Arial\" font.height=\"-11\"") +
                    object(3, 140, " editmask.mask=\"yyyy-mm-dd\" font.face=\"Arial\" font.height=\"-17\""),
                "data(\"x\", \"y\", 2024-03-01)"));
    ASSERT_EQ(slotIndex(1), slotIndex(2));
    std::vector<LONG> heights;
    for (int column : {1, 2, 3, 1}) {
        SCOPED_TRACE(column);
        ASSERT_EQ(tfSetCurrentRowCol(control, 1, column), 0);
        pfRunUntilIdle();
        HWND editor = slotOf(column)->editor;
        ASSERT_NE(editor, nullptr);
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(editor, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW got{}, painted{};
        ASSERT_GT(GetObjectW(font, sizeof got, &got), 0);
        ASSERT_TRUE(tfColumnFontKey(objectOf(column), &painted));
        EXPECT_EQ(got.lfHeight, painted.lfHeight);
        EXPECT_EQ(std::u16string(got.lfFaceName), std::u16string(painted.lfFaceName));
        heights.push_back(got.lfHeight);
    }
    EXPECT_NE(heights[0], heights[1]);
    EXPECT_NE(heights[1], heights[2]);
    EXPECT_EQ(heights[3], heights[0]);
}

// A calendar left open under an edit mask closes when the mask becomes current on
// another row.
TEST_F(InPlaceEditor, AnEditMaskBecomingCurrentClosesItsCalendar) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=date name=b dbname=\"t.b\")",
                object(1, 0, "") + object(2, 70, " editmask.mask=\"yyyy-mm-dd\" editmask.ddcalendar=yes"),
                "data(\"x\", 2024-03-01, \"y\", 2024-04-01)"));
    ASSERT_EQ(tfSetCurrentRowCol(control, 1, 2), 0);
    pfRunUntilIdle();
    HWND mask = slotOf(2)->editor;
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(zvshrMaskEditDropCalendar(mask), 1);
    ASSERT_NE(zvshrMaskEditCalendar(mask), nullptr);
    ASSERT_EQ(tfSetCurrentRowCol(control, 2, 2), 0);
    pfRunUntilIdle();
    ASSERT_EQ(slotOf(2)->editor, mask);
    EXPECT_EQ(zvshrMaskEditCalendar(mask), nullptr);
}

TEST_F(InPlaceEditor, TheOwnerHearsWhenAnotherItemBecomesCurrent) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\")",
                object(1, 0, "") + object(2, 70, ""), "data(\"x\", \"y\", \"z\", \"w\")"));
    const struct {
        int32_t row, column;
        bool heard;
    } moves[] = {{1, 2, true}, {1, 2, false}, {2, 2, true}, {2, 1, true}};
    for (const auto& move : moves) {
        owner().heard.clear();
        ASSERT_EQ(tfSetCurrentRowCol(control, move.row, move.column), 0);
        pfRunUntilIdle();
        std::vector<controltest::HeardEvent> items;
        for (const auto& event : owner().heard)
            if (event.code == 0x700) items.push_back(event);
        ASSERT_EQ(items.size(), move.heard ? 1u : 0u) << move.row << "," << move.column;
        if (!move.heard) continue;
        EXPECT_EQ(items[0].words[0], uintptr_t(move.row));
        EXPECT_EQ(items[0].words[2], uintptr_t(move.column));
    }
    // Without its mask bit the event is not sent.
    record->eventMask[0] &= ~0x00100000u;
    owner().heard.clear();
    tfSetCurrentRowCol(control, 1, 1);
    pfRunUntilIdle();
    for (const auto& event : owner().heard) EXPECT_NE(event.code, 0x700);
}

TEST_F(InPlaceEditor, ADropDownsEditorLeavesItsButtonFree) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\" values=\"A\ta/B\tb/\")"
                " column=(type=char(10) name=b dbname=\"t.b\")",
                object(1, 0, " ddlb.allowedit=yes") + object(2, 70, ""), "data(\"a\", \"y\")"));
    // Column 1 is current: its editor sits a pixel inside the item, left of the button.
    const struct {
        int column;
        bool leavesButton;
    } items[] = {{1, true}, {2, false}};
    for (const auto& item : items) {
        tfSetCurrentRowCol(control, 1, item.column);
        pfRunUntilIdle();
        HWND editor = slotOf(item.column)->editor;
        ASSERT_NE(editor, nullptr);
        RECT cell{}, placed{};
        ASSERT_NE(tfGetItemRect(record, &cell, 0, item.column - 1, true), 0);
        GetWindowRect(editor, &placed);
        POINT corner{placed.left, placed.top};
        ScreenToClient(control, &corner);
        const int32_t right = corner.x + (placed.right - placed.left);
        if (item.leavesButton) {
            EXPECT_EQ(corner.x, cell.left + 1) << item.column;
            EXPECT_LT(right, cell.right - 4) << item.column;
        } else {
            EXPECT_EQ(corner.x, cell.left) << item.column;
            EXPECT_EQ(right, cell.right) << item.column;
        }
    }
}

TEST_F(InPlaceEditor, APressOnTheCalendarButtonOpensTheCalendar) {
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=date name=d dbname=\"t.d\")",
                object(1, 0, "") + object(2, 70, " editmask.mask=\"yyyy-mm-dd\" editmask.ddcalendar=yes"),
                "data(\"x\", 2024-03-01)"));
    ASSERT_NE(slotOf(2), nullptr);
    HWND editor = slotOf(2)->editor;
    ASSERT_NE(editor, nullptr);
    // The item spans x 70 to 130; the button is its rightmost strip.
    const struct {
        int x;
        bool opens;
    } presses[] = {{128, true}, {75, false}, {20, false}};
    for (const auto& press : presses) {
        tfSetCurrentRowCol(control, 1, 1);
        pfRunUntilIdle();
        pfClick(control, press.x, 10);
        pfRunUntilIdle();
        EXPECT_EQ(zvshrMaskEditCalendar(editor) != nullptr, press.opens) << press.x;
    }
}

TEST_F(InPlaceEditor, EnterStaysInATallCharItemUnlessTheOwnerSaysNo) {
    show(report("column=(type=char(40) name=a dbname=\"t.a\") column=(type=char(40) name=b dbname=\"t.b\")"
                " column=(type=number name=n dbname=\"t.n\")",
                object(1, 0, "") + "column(band=detail id=2 x=\"70\" y=\"0\" height=\"60\" width=\"60\" tabsequence=20)\r\n" +
                    "column(band=detail id=3 x=\"140\" y=\"0\" height=\"60\" width=\"60\" tabsequence=30)\r\n",
                "data(\"a\", \"b\", 1)"));
    tfSetEventFlags(control, 0x80, 0, nullptr);
    struct Case {
        int column;
        int32_t ownerAnswer;
        int wants;
    } cases[] = {{1, 0, 0}, {2, 0, 1}, {2, 1, 0}, {3, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(tfSetCurrentRowCol(control, 1, c.column), 0);
        owner().answer = c.ownerAnswer;
        EXPECT_EQ(tfWantsReturn(record), c.wants) << c.column << " " << c.ownerAnswer;
    }
}

// The keys the editor keeps and those it hands to the control.
TEST_F(InPlaceEditor, UpLeavesAMultiLineEditOnlyFromItsFirstLine) {
    show(report("column=(type=char(40) name=a dbname=\"t.a\")",
                "column(band=detail id=1 x=\"0\" y=\"0\" height=\"60\" width=\"100\" tabsequence=10 "
                "edit.autovscroll=yes)\r\n",
                "data(\"one\", \"two\")"));
    ASSERT_EQ(tfSetCurrentRowCol(control, 2, 1), 0);
    HWND editor = record->currentEditor;
    SetWindowTextW(editor, u"first\r\nsecond");
    SendMessageW(editor, EM_SETSEL, 10, 10);   // on the second line
    press(VK_UP);
    EXPECT_EQ(record->table->currentRow, 1);
    EXPECT_EQ(SendMessageW(editor, EM_LINEFROMCHAR, WPARAM(-1), 0), 0);
    press(VK_UP);
    EXPECT_EQ(record->table->currentRow, 0);
}

TEST_F(InPlaceEditor, TheKeypadDecimalKeyTypesTheRegionalSeparator) {
    show(report("column=(type=char(20) name=a dbname=\"t.a\")", object(1, 0, ""), "data(\"\")"));
    record->decimalChar = u',';
    HWND editor = record->currentEditor;
    SendMessageW(editor, WM_KEYDOWN, 0x6E, 0);
    SendMessageW(editor, WM_CHAR, u'.', 0);
    SendMessageW(editor, WM_CHAR, u'5', 0);
    EXPECT_EQ(windowText(editor), u",5");
}

TEST_F(InPlaceEditor, AReadOnlyReportSwallowsTyping) {
    show(report("column=(type=char(20) name=a dbname=\"t.a\")", object(1, 0, ""), "data(\"abc\")"));
    HWND editor = record->currentEditor;
    record->state1 |= TF_STATE1_READONLY;
    SendMessageW(editor, EM_SETSEL, 3, 3);
    for (int vk : {VK_BACK, VK_DELETE}) SendMessageW(editor, WM_KEYDOWN, WPARAM(vk), 0);
    SendMessageW(editor, WM_CHAR, u'x', 0);
    SendMessageW(editor, WM_CHAR, u'\b', 0);
    EXPECT_EQ(windowText(editor), u"abc");
}

// The keyboard each column edits with.
TEST_F(InPlaceEditor, ARightToLeftColumnAsksForRightToLeftInputAndKeepsItsLanguage) {
    const HKL hebrew = reinterpret_cast<HKL>(uintptr_t(0x040D040D));
    const HKL french = reinterpret_cast<HKL>(uintptr_t(0x040C040C));
    pfInstallKeyboardLayout(hebrew, true);
    pfInstallKeyboardLayout(french, false);
    show(report("column=(type=char(20) name=a dbname=\"t.a\") column=(type=char(20) name=b dbname=\"t.b\")",
                object(1, 0, " righttoleft=1") + object(2, 70, ""), "data(\"a\", \"b\")"));
    EXPECT_EQ(GetKeyboardLayout(0), hebrew);
    EXPECT_EQ(objectOf(1)->savedLayout, hebrew);
    ASSERT_EQ(tfSetCurrentRowCol(control, 1, 2), 0);
    ASSERT_EQ(GetFocus(), record->currentEditor);
    // The user switches while editing b: kept for b.
    ActivateKeyboardLayout(french, KLF_ACTIVATE);
    EXPECT_EQ(objectOf(2)->savedLayout, french);
    ASSERT_EQ(tfSetCurrentRowCol(control, 1, 1), 0);
    EXPECT_EQ(GetKeyboardLayout(0), hebrew);
    ASSERT_EQ(tfSetCurrentRowCol(control, 1, 2), 0);
    EXPECT_EQ(GetKeyboardLayout(0), french);
}

TEST_F(InPlaceEditor, OnlyYesSwitchesToTheDefaultLayout) {
    const HKL french = reinterpret_cast<HKL>(uintptr_t(0x040C040C));
    struct Case {
        const char16_t* setting;
        bool switches;
    } cases[] = {{u"YES", true}, {u"yes", true}, {u"1", false}, {u"TRUE", false}};
    for (const Case& c : cases) {
        pfResetKeyboardLayouts();
        pfInstallKeyboardLayout(french, false);
        ActivateKeyboardLayout(french, KLF_ACTIVATE);
        zvshrSetProfileString(u"Tabula Form", u"useDefaultKeyboardLayout", c.setting);
        show(report("column=(type=char(20) name=a dbname=\"t.a\")", object(1, 0, ""), "data(\"a\")"));
        EXPECT_EQ(GetKeyboardLayout(0) != french, c.switches) << u8(c.setting);
        DestroyWindow(control);
        control = nullptr;
    }
    zvshrSetProfileString(u"Tabula Form", u"useDefaultKeyboardLayout", nullptr);
}

}  // namespace

namespace {

// A report without a window binds its columns to slots but makes no window, brush or
// list; its slots' pending texts stand for the editor, and an edit mask formats
// through a mask object.
// In query mode a column that overrides its edit style for criteria (a check box
// here) edits in the query edit window, a column without the override in its own
// editor, and the sort row in the sort-order static, whose list gives the orders.
TEST_F(InPlaceEditor, QueryModeEditsCriteriaInItsOwnWindows) {
    constexpr int kVkF4 = 0x73;
    show(report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\")"
                " retrieve=\"select t.a, t.b from t\"",
                object(1, 0, " checkbox.text=\"\" checkbox.on=\"Y\" checkbox.off=\"N\" criteria.override_edit=yes") +
                    object(2, 70, ""),
                "data(\"Y\", \"y1\")"));
    char16_t* answer = tfModify(control, u"tabulaform.querymode=yes");
    ASSERT_EQ(answer, nullptr);
    tfSetCurrentRowCol(control, 1, 1);
    pfRunUntilIdle();
    ASSERT_NE(record->editChild, nullptr);
    EXPECT_EQ(record->currentEditor, record->editChild);
    EXPECT_TRUE(IsWindowVisible(record->editChild));
    EXPECT_EQ(GetFocus(), record->editChild);
    type(u"in ('Y', 'N')");
    press(VK_TAB);
    EXPECT_EQ(item(1, 1), "in ('Y', 'N')");
    EXPECT_EQ(currentColumn(), 2);
    EXPECT_EQ(record->currentEditor, slotOf(2)->editor);
    EXPECT_FALSE(IsWindowVisible(record->editChild));
    type(u"> 'x'");
    press(VK_TAB);
    EXPECT_EQ(item(1, 2), "> 'x'");

    // The sort row: the static shows the order, F4 opens and closes its list, and an
    // order chosen there is the cell's.
    answer = tfModify(control, u"tabulaform.querysort=yes");
    ASSERT_EQ(answer, nullptr);
    tfSetCurrentRowCol(control, 1, 2);
    pfRunUntilIdle();
    EXPECT_EQ(record->currentEditor, record->staticChild);
    EXPECT_TRUE(IsWindowVisible(record->staticChild));
    EXPECT_EQ(windowText(record->staticChild), u"(not sorted)");
    press(kVkF4);
    EXPECT_TRUE(IsWindowVisible(record->listChild));
    SendMessageW(record->listChild, 0x407, 1, 0);
    SendMessageW(control, WM_COMMAND, MAKEWPARAM(7, 1), reinterpret_cast<LPARAM>(record->listChild));
    pfRunUntilIdle();
    EXPECT_EQ(item(1, 2), "Descending");
    EXPECT_EQ(windowText(record->staticChild), u"Descending");
    press(kVkF4);
    EXPECT_FALSE(IsWindowVisible(record->listChild));
    EXPECT_EQ(item(2, 1), "in ('Y', 'N')") << "the criteria moved below the sort row";

    // Out of query mode the columns' own editors edit again.
    answer = tfModify(control, u"tabulaform.querymode=no");
    ASSERT_EQ(answer, nullptr);
    tfSetCurrentRowCol(control, 1, 2);
    pfRunUntilIdle();
    EXPECT_FALSE(IsWindowVisible(record->staticChild));
    EXPECT_FALSE(IsWindowVisible(record->editChild));
    EXPECT_EQ(record->currentEditor, slotOf(2)->editor);
    EXPECT_EQ(windowText(slotOf(2)->editor), u"y1");
}

TEST(WindowlessEditors, PendingTextsStandForTheEditor) {
    const std::u16string definition =
        report("column=(type=char(10) name=a dbname=\"t.a\") column=(type=date name=d dbname=\"t.d\")"
               " column=(type=char(10) name=l dbname=\"t.l\" values=\"A\ta/B\tb/\")",
               object(1, 0, "") + object(2, 70, " editmask.mask=\"yyyy-mm-dd\"") + object(3, 140, " ddlb.allowedit=no"),
               "data(\"x\", 2024-03-01, \"a\")");
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    ASSERT_EQ(tfCreateControl(object), 1);
    TFTableBlock* table = record->table;
    for (uint16_t i = 0; i < table->editCount; ++i) {
        const TFEditorSlot* slot = tfColumnSlot(record, table->editObjects[i]);
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->editor, nullptr);
        EXPECT_EQ(slot->dropDown, nullptr);
        EXPECT_EQ(slot->brush, nullptr);
        EXPECT_EQ(slot->maskObject != nullptr, i == 1) << i;
    }
    struct Case {
        uint16_t tab;
        const char16_t* put;     // null: the item's own value is loaded
        const char* pending;     // the slot's pending text afterwards
        const char* read;        // what the editor reads as ("<null>")
    } cases[] = {
        {0, u"typed", "typed", "typed"},
        {1, nullptr, "2024-03-01", "3/1/2024"},
        {1, u"not a date", "", "<null>"},
        {2, u"b", "B", "b"},
    };
    for (const Case& c : cases) {
        table->currentRow = 0;
        table->editCurrent = c.tab;
        tfSyncCurrentEditor(record);
        if (c.put) tfLoadEditorText(record, c.put);
        else tfLoadItemIntoEditor(record);
        const TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(u8(slot->pendingText), c.pending) << c.tab;
        char16_t* text = tfGetEditText(record);
        EXPECT_EQ(text ? u8(text) : "<null>", c.read) << c.tab;
        if (text) zvshrPoolFree(record->heap, text);
    }
    DS_Destroy(record);
}

}  // namespace
