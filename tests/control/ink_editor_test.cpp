// Ink edit editors: the ink columns of a report share one ink editor, set up for each
// item it moves to with that column's lock, background, recognition settings and
// factoid; typed text goes through it into the row; where the system has no ink
// support an ink column edits in a plain edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/module_instance.h"
#include "control/ink_ax_host.h"
#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/ink_edit.h"
#include "platform/input.h"
#include "tests/control/control_fixture.h"
#include "tf_current.h"
#include "tf_items.h"

namespace {

using controltest::ControlTest;

std::u16string u16(const std::string& s) { return zvshrUtf8ToUtf16(s); }

// Three char columns with the given column-object settings, one row.
std::u16string inkReport(const std::string& a, const std::string& b, const std::string& c) {
    std::string text = "release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=24)\r\n"
                       "table(column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\")"
                       " column=(type=char(10) name=c dbname=\"t.c\"))\r\n";
    const std::string extras[] = {a, b, c};
    for (int id = 1; id <= 3; ++id)
        text += "column(band=detail id=" + std::to_string(id) + " x=\"" + std::to_string((id - 1) * 70) +
                "\" y=\"2\" height=\"18\" width=\"60\" tabsequence=" + std::to_string(id * 10) + " " +
                extras[id - 1] + ")\r\n";
    text += "data(\"x\", \"y\", \"z\")\r\n";
    return u16(text);
}

class InkEditor : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfInstallRecordingInkEdit(false);
        pfInkEditCalls().clear();
        pfResetInput();
        ControlTest::TearDown();
    }
    void show(const std::u16string& definition) {
        record = compile(definition);
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 400, 200);
        ASSERT_NE(control, nullptr);
        SetFocus(control);
        pfRunUntilIdle();
    }
    const TFEditorSlot* slotOf(int column) const {
        return tfColumnSlot(record, record->table->editObjects[column - 1]);
    }
    // The settings the ink editor gets when the item (row 1, column) becomes current.
    std::vector<std::string> settingsFor(int column) {
        pfInkEditCalls().clear();
        EXPECT_EQ(tfSetCurrentRowCol(control, 1, column), 0);
        pfRunUntilIdle();
        return pfInkEditCalls();
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(InkEditor, InkColumnsShareOneEditorSetUpForEachItem) {
    pfInstallRecordingInkEdit(true);
    show(inkReport("inkedit.factoid=\"a+b+c\" inkedit.inkmode=2 inkedit.recognitiontimer=1500",
                   "inkedit.factoid=\"a+\" inkedit.inkmode=1 inkedit.recognitiontimer=900 inkedit.displayonly=yes"
                   " background.mode=\"0\" background.color=\"255\"",
                   "inkedit.factoid=\"\" inkedit.inkmode=0 inkedit.recognitiontimer=0 inkedit.usemouseforinput=yes"
                   " ink.color=255 ink.height=3 ink.width=4 ink.pentip=1 ink.transparency=9 ink.ignorepressure=yes"));
    ASSERT_NE(slotOf(1), nullptr);
    EXPECT_EQ(record->table->editObjects[0]->editorSlot, record->table->editObjects[1]->editorSlot);
    EXPECT_EQ(record->table->editObjects[0]->editorSlot, record->table->editObjects[2]->editorSlot);
    EXPECT_EQ(slotOf(1)->useCount, 3);
    ASSERT_NE(slotOf(1)->inkControl, nullptr);
    EXPECT_EQ(slotOf(1)->editor, slotOf(1)->inkControl->get_hWnd());
    // The control stands in a container window of the ink host's own class.
    char16_t className[32] = {};
    GetClassNameW(slotOf(1)->inkControl->hostWindow(), className, 32);
    EXPECT_EQ(_wcsicmp(className, TFAxInkEdit::kClassName), 0) << zvshrUtf16ToUtf8(className);

    struct Move {
        int column;
        std::vector<std::string> calls;
    } moves[] = {
        // Another background goes with the item; a display-only column locks the editor.
        {2,
         {"put_Locked 1", "put_BackColor 0x0000FF", "put_RTL 0", "put_RecognitionTimeout 900", "put_InkMode 1",
          "put_Factoid a+", "put_InkInsertMode 0", "put_UseMouseForInput 0"}},
        {3,
         {"put_Locked 0", "put_BackColor 0xFFFFFF", "put_RTL 0", "put_RecognitionTimeout 0", "put_InkMode 0",
          "put_Factoid DEFAULT", "put_InkInsertMode 0", "put_UseMouseForInput 1", "put_InkAntiAliased 1",
          "put_IgnorePressure 1", "put_InkColor 0x0000FF", "put_InkHeight 3", "put_InkWidth 4", "put_PenTip 1",
          "put_InkTransparency 9"}},
        // The same background as before: it is not sent again.
        {1,
         {"put_Locked 0", "put_RTL 0", "put_RecognitionTimeout 1500", "put_InkMode 2", "put_Factoid a|b|c",
          "put_InkInsertMode 0", "put_UseMouseForInput 0"}},
    };
    for (Move& move : moves) {
        // The item's text loaded into the editor brings the column's text colour and alignment.
        move.calls.insert(move.calls.end(), {"put_TextColor 0x000000", "put_TextAlignment 0"});
        EXPECT_EQ(settingsFor(move.column), move.calls) << "column " << move.column;
    }

    // Typing into the ink editor edits the item.
    ASSERT_EQ(tfSetCurrentText(control, u"Smith"), 0);
    SendMessageW(control, 0x53A, 0, 0);
    char16_t buffer[32] = {};
    char16_t* text = buffer;
    ASSERT_EQ(tfGetItemString(control, 1, 1, &text, 32, nullptr, 0), 0);
    EXPECT_EQ(std::u16string(buffer), u"Smith");
}

// Each host destroys its own container window; the class lives as long as a host.
TEST_F(InkEditor, EveryInkHostTakesItsContainerWindowAlongAndTheLastItsClass) {
    WNDCLASSW cls{};
    auto registered = [&cls] { return GetClassInfoW(tfModuleInstance(), TFAxInkEdit::kClassName, &cls) != 0; };
    EXPECT_EQ(tfCreateAxInkEdit(RECT{0, 0, 10, 10}, ownerWindow, WS_CHILD), nullptr) << "no ink support";
    EXPECT_FALSE(registered());
    pfInstallRecordingInkEdit(true);
    PFInkEdit* first = tfCreateAxInkEdit(RECT{0, 0, 10, 10}, ownerWindow, WS_CHILD);
    PFInkEdit* second = tfCreateAxInkEdit(RECT{0, 0, 10, 10}, ownerWindow, WS_CHILD);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(registered());
    const HWND firstWindows[] = {first->hostWindow(), first->get_hWnd()};
    const HWND secondWindows[] = {second->hostWindow(), second->get_hWnd()};
    delete first;
    for (HWND w : firstWindows) EXPECT_FALSE(IsWindow(w));
    for (HWND w : secondWindows) EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(registered());
    delete second;
    for (HWND w : secondWindows) EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(registered());
}

TEST_F(InkEditor, WithoutInkSupportAnInkColumnEditsInAPlainEdit) {
    show(inkReport("inkedit.factoid=\"a+b\"", "", ""));
    const TFEditorSlot* slot = slotOf(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->inkControl, nullptr);
    EXPECT_EQ(slot->flags & TF_STYLE_MASK, uint32_t(TF_STYLE_EDIT));
    ASSERT_NE(slot->editor, nullptr);
    char16_t name[16] = {};
    GetClassNameW(slot->editor, name, 16);
    EXPECT_EQ(std::u16string(name), u"edit");
    EXPECT_EQ(record->table->editObjects[0]->editStyle & TF_STYLE_MASK, uint32_t(TF_STYLE_EDIT));
    EXPECT_TRUE(pfInkEditCalls().empty());
    // The column's settings are a plain edit's now: its item loads and takes typing.
    pfClick(control, 10, 10);
    ASSERT_EQ(record->currentEditor, slot->editor);
    pfType(u"Ann");
    pfPressKey(VK_TAB);
    char16_t buffer[32] = {};
    char16_t* text = buffer;
    ASSERT_EQ(tfGetItemString(control, 1, 1, &text, 32, nullptr, 0), 0);
    EXPECT_EQ(std::u16string(buffer), u"Ann");
}

}  // namespace
