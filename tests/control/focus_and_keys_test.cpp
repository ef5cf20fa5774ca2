// Focus and characters on a shown control: the owner hears the focus come and go
// (not when it moves into the control's own list), Alt with a column's accelerator
// makes that column current and with any other letter reaches the owner, the
// mnemonics of check boxes, radio buttons and buttons work them, a child report run
// past its edge moves the current column, the space bar presses the current row or
// works a current check box, bringing it back into view first.
#include <gtest/gtest.h>

#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "control/focus_and_keys.h"
#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "tests/control/control_fixture.h"
#include "tf_current.h"
#include "tf_items.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

constexpr const char16_t* kKeys =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\")\r\n column=(type=long name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"40\" tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"2\" height=\"16\" width=\"40\" tabsequence=20 accelerator=\"k\")\r\n"
    u"data(1, 1, 2, 2)\r\n";

// One row: a number, a check box, radio buttons side by side and a button, each
// with its mnemonic.
const std::u16string kWorkedObjects =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=40)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\")\r\n"
    u" column=(type=char(1) name=b dbname=\"t.b\")\r\n"
    u" column=(type=char(1) name=c dbname=\"t.c\" values=\"&Red\tR/&Green\tG/\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"40\" tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"2\" height=\"16\" width=\"60\" tabsequence=20"
    u" checkbox.on=\"Y\" checkbox.off=\"N\" checkbox.text=\"&Yes\")\r\n"
    u"column(band=detail id=3 x=\"120\" y=\"2\" height=\"36\" width=\"120\" tabsequence=30"
    u" radiobuttons.columns=2)\r\n"
    u"button(band=detail x=\"250\" y=\"2\" height=\"16\" width=\"40\" text=\"&Push\" action=\"0\" name=push)\r\n"
    u"data(1, \"N\", \"R\")\r\n";

class FocusAndKeys : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        record = compile(kKeys);
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 300, 200);
        ASSERT_NE(control, nullptr);
        pfResetInput();
        owner().heard.clear();
    }
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    int count(uint16_t code) const {
        int n = 0;
        for (uint16_t c : heardCodes()) n += c == code;
        return n;
    }
    std::string item(int32_t row, uint16_t column) {
        char16_t buffer[16] = {};
        char16_t* text = buffer;
        tfGetItemString(control, row, column, &text, 16, nullptr, 0);
        return zvshrUtf16ToUtf8(buffer);
    }
    // Shows the report focused with row 6 from 1 current in the given column (in a
    // report of two rows across, the second copy of line 3); false when that failed.
    bool showRowSix(const std::u16string& text, uint16_t column) {
        if (control && IsWindow(control)) DestroyWindow(control);
        record = compile(text);
        if (!record) return false;
        control = makeControl(record, WS_VISIBLE | WS_VSCROLL, 300, 100);
        if (!control) return false;
        SetFocus(control);
        SendMessageW(control, 0x544, 0, column);   // the current column
        SendMessageW(control, 0x523, 0, 6);        // the current row, from 1
        pfRunUntilIdle();
        const TFTableBlock* table = record->table;
        return table->editCurrent < table->editCount &&
               table->currentRow + table->editObjects[table->editCurrent]->rowInDetail == 5;
    }
    void altKey(int vk) {
        pfKeyDown(VK_MENU);
        pfPressKey(vk);
        pfKeyUp(VK_MENU);
        pfRunUntilIdle();
    }
    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(FocusAndKeys, TheOwnerHearsTheFocusComeAndGo) {
    SetFocus(control);
    EXPECT_EQ(count(0x906), 1);
    HWND list = CreateWindowExW(0, u"zvtflb110", u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, control, nullptr, nullptr,
                                record);
    SetFocus(list);   // into the control's own child
    SetFocus(control);
    EXPECT_EQ(count(0x905), 0);
    EXPECT_EQ(count(0x906), 1);
    SetFocus(ownerWindow);
    EXPECT_EQ(count(0x905), 1);
    DestroyWindow(list);
}

TEST_F(FocusAndKeys, AltWithALetter) {
    SetFocus(control);
    owner().heard.clear();
    altKey('K');   // the accelerator of column b
    const TFTableBlock* table = record->table;
    ASSERT_NE(table->editCurrent, TF_NO_EDIT_OBJECT);
    EXPECT_EQ(table->editObjects[table->editCurrent]->columnId, 2);
    EXPECT_EQ(count(0x912), 0);
    altKey('Q');   // a letter no object uses
    EXPECT_EQ(count(0x912), 1);
}

TEST(Mnemonic, TheCharacterAfterTheLastSingleAmpersand) {
    const struct {
        const char16_t* text;
        char16_t expected;
    } cases[] = {
        {u"&Go", u'G'}, {u"s&ave", u'A'}, {u"Fish && &chips", u'C'}, {u"Fish && chips", 0},
        {u"&a&b", u'B'},  {u"end&", 0},      {u"", 0},                    {nullptr, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(tfMnemonicOf(c.text), c.expected) << (c.text ? zvshrUtf16ToUtf8(c.text) : "null");
}

// Alt with the letter a check box's text, a radio button's text or a button's
// caption marks works that object.
TEST_F(FocusAndKeys, MnemonicsOfCheckBoxesRadioButtonsAndButtons) {
    DestroyWindow(control);
    record = compile(kWorkedObjects);
    ASSERT_NE(record, nullptr);
    control = makeControl(record, WS_VISIBLE, 300, 200);
    ASSERT_NE(control, nullptr);
    SetFocus(control);
    const TFTableBlock* table = record->table;
    altKey('Y');
    ASSERT_NE(table->editCurrent, TF_NO_EDIT_OBJECT);
    EXPECT_EQ(table->editObjects[table->editCurrent]->columnId, 2);
    EXPECT_EQ(item(1, 2), "Y") << "the check box toggles";
    altKey('G');
    EXPECT_EQ(table->editObjects[table->editCurrent]->columnId, 3);
    EXPECT_EQ(item(1, 3), "G") << "the radio button marked G is chosen";
    owner().heard.clear();
    altKey('P');   // the button's caption
    EXPECT_EQ(count(0x933), 1);
    EXPECT_EQ(count(0x912), 0);
    EXPECT_EQ(record->pressedButton, nullptr);
    altKey('O');   // no object's mnemonic
    EXPECT_EQ(count(0x912), 1);
    // The control's message asks for a mnemonic too, and gives the control the focus.
    SetFocus(ownerWindow);
    EXPECT_EQ(SendMessageW(control, 0x545, u'p', 0), 1);
    EXPECT_EQ(count(0x933), 2);
    EXPECT_NE(GetFocus(), ownerWindow);
    EXPECT_EQ(SendMessageW(control, 0x545, u'o', 0), 0);
}

// A child report that ran past its last (first) row moves the current item a column
// right (left); past the last item, the owner hears 0x900.
TEST_F(FocusAndKeys, AChildReportPastItsEdgeMovesTheCurrentColumn) {
    SetFocus(control);
    tfSetCurrentRowCol(control, 2, 1);   // the last row
    owner().heard.clear();
    auto childEvent = [&](WORD id, WORD code) { return SendMessageW(control, WM_COMMAND, MAKEWPARAM(id, code), 0); };
    const TFTableBlock* table = record->table;
    auto column = [&] { return table->editCurrent < table->editCount ? table->editObjects[table->editCurrent]->columnId : 0; };
    ASSERT_EQ(column(), 1);
    EXPECT_EQ(childEvent(10, 0x903), 0);
    EXPECT_EQ(column(), 2);
    EXPECT_EQ(count(0x900), 0);
    EXPECT_EQ(childEvent(10, 0x903), 1) << "no item beyond the last row's b";
    EXPECT_EQ(count(0x900), 1);
    EXPECT_EQ(childEvent(5, 0x902), 0) << "the control's own children are not child reports";
    EXPECT_EQ(column(), 2);
    EXPECT_EQ(childEvent(11, 0x902), 0);
    EXPECT_EQ(column(), 1);
}

// On radio buttons Left and Right choose the button before or after; Up and Down
// only in a report of one row, else they move to the other row.
TEST_F(FocusAndKeys, ArrowKeysChooseRadioButtons) {
    for (const bool oneRow : {true, false}) {
        SCOPED_TRACE(oneRow);
        DestroyWindow(control);
        std::u16string text = kWorkedObjects;
        const std::u16string oneRowData = u"data(1, \"N\", \"R\")";
        if (!oneRow) text.replace(text.find(oneRowData), oneRowData.size(), u"data(1, \"N\", \"R\", 2, \"N\", \"R\")");
        record = compile(text);
        ASSERT_NE(record, nullptr);
        control = makeControl(record, WS_VISIBLE, 300, 200);
        SetFocus(control);
        tfSetCurrentRowCol(control, 1, 3);
        pfPressKey(VK_RIGHT);
        pfRunUntilIdle();
        EXPECT_EQ(item(1, 3), "G");
        EXPECT_EQ(record->table->editObjects[record->table->editCurrent]->columnId, 3) << "the column stays";
        pfPressKey(VK_UP);
        pfRunUntilIdle();
        EXPECT_EQ(item(1, 3), oneRow ? "R" : "G");
        EXPECT_EQ(record->table->currentRow, 0);
        pfPressKey(VK_DOWN);
        pfRunUntilIdle();
        EXPECT_EQ(record->table->currentRow, oneRow ? 0 : 1);
    }
}

TEST_F(FocusAndKeys, TheSpaceBarPressesTheCurrentRow) {
    SetFocus(control);
    SendMessageW(control, 0x523, 0, 2);
    owner().heard.clear();
    pfType(u" ");
    pfRunUntilIdle();
    ASSERT_EQ(count(0x501), 1);
    for (const auto& e : owner().heard) {
        if (e.code != 0x501) continue;
        EXPECT_EQ(e.words[2], 2u);
    }
}

// Two rows across, a check box in each copy, the view scrolled away from the current
// item (the second copy, row 6 from 1): the space bar brings the item back into view
// and toggles that row's box, the current copy kept. In a report of one row across
// the row is brought back the same way.
TEST_F(FocusAndKeys, TheSpaceBarBringsACheckBoxBackAndTogglesIt) {
    for (const bool twoAcross : {true, false}) {
        SCOPED_TRACE(twoAcross ? "two across" : "one across");
        std::u16string text = u"release 11;\r\ntabulaform(units=1";
        text += twoAcross ? u" rows_per_detail=2" : u"";
        text += u")\r\nheader(height=0)\r\ndetail(height=20)\r\n"
                u"table(column=(type=char(1) name=b dbname=\"t.b\"))\r\n"
                u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"40\" tabsequence=10"
                u" checkbox.on=\"Y\" checkbox.off=\"N\" checkbox.text=\"\")\r\n";
        if (twoAcross)
            text += u"column(band=detail id=1 x=\"50\" y=\"2\" height=\"16\" width=\"40\" tabsequence=20 row_in_detail=2"
                    u" checkbox.on=\"Y\" checkbox.off=\"N\" checkbox.text=\"\")\r\n";
        text += u"data(";
        for (int r = 0; r < 60; ++r) text += r ? u", \"N\"" : u"\"N\"";
        text += u")\r\n";
        ASSERT_TRUE(showRowSix(text, 1));
        TFTableBlock* table = record->table;
        const int32_t itemRow = 5;
        const auto tab = table->editCurrent;
        SendMessageW(control, WM_VSCROLL, SB_BOTTOM, 0);
        pfRunUntilIdle();
        ASSERT_GT(table->firstVisibleRow, itemRow);
        pfType(u" ");
        pfRunUntilIdle();
        EXPECT_EQ(table->editCurrent, tab) << "the current copy stays";
        EXPECT_LE(table->firstVisibleRow, itemRow);
        EXPECT_GE(table->lastVisibleRow, itemRow);
        EXPECT_EQ(item(6, 1), "Y");
        EXPECT_EQ(item(5, 1), "N");
        EXPECT_EQ(item(7, 1), "N");
    }
}

// Two rows across, an edit in each copy, the view scrolled away from the current
// item (the second copy, row 6 from 1): a typed letter brings that item back and
// reaches its editor after the row's own text, the current copy kept (the line's
// first copy holds row 5).
TEST_F(FocusAndKeys, ALetterTypedOutOfViewReachesTheCurrentCopy) {
    std::u16string text =
        u"release 11;\r\ntabulaform(units=1 rows_per_detail=2)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(8) name=a dbname=\"t.a\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"40\" tabsequence=10)\r\n"
        u"column(band=detail id=1 x=\"50\" y=\"2\" height=\"16\" width=\"40\" tabsequence=20 row_in_detail=2)\r\n"
        u"data(";
    for (int r = 1; r <= 60; ++r) {
        const std::string value = "r" + std::to_string(r);
        text += (r > 1 ? u", \"" : u"\"") + zvshrUtf8ToUtf16(value) + u"\"";
    }
    text += u")\r\n";
    ASSERT_TRUE(showRowSix(text, 1));
    TFTableBlock* table = record->table;
    const int32_t itemRow = 5;
    const auto tab = table->editCurrent;
    pfPressKey(VK_END);   // the caret after the text
    SendMessageW(control, WM_VSCROLL, SB_BOTTOM, 0);
    pfRunUntilIdle();
    ASSERT_GT(table->firstVisibleRow, itemRow);
    ASSERT_EQ(GetFocus(), control);
    pfType(u"q");
    pfRunUntilIdle();
    EXPECT_EQ(table->editCurrent, tab) << "the current copy stays";
    EXPECT_EQ(table->currentRow + table->editObjects[table->editCurrent]->rowInDetail, itemRow);
    EXPECT_LE(table->firstVisibleRow, itemRow);
    EXPECT_GE(table->lastVisibleRow, itemRow);
    ASSERT_NE(record->currentEditor, nullptr);
    EXPECT_EQ(GetFocus(), record->currentEditor);
    char16_t typed[16] = {};
    GetWindowTextW(record->currentEditor, typed, 16);
    EXPECT_EQ(zvshrUtf16ToUtf8(typed), "r6q");
}

}  // namespace
