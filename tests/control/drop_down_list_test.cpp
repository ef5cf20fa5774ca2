// The current ddlb's list: filled from the column's code table, stepped through
// while closed, opened and closed from the keyboard, closed when the control moves,
// hides or loses the focus, and set to an entry by text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "control/child_windows.h"
#include "control/drop_down_list.h"
#include "model/editor_slots.h"
#include "model/paint_service_face.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/control/control_fixture.h"

namespace {

using controltest::ControlTest;

constexpr UINT kF4 = 0x73;

std::u16string definition(const std::u16string& style, const std::u16string& size = u"height=\"16\" width=\"80\"") {
    return u"release 11;\r\ndetail(height=20)\r\n"
           u"table(column=(type=char(10) name=dept dbname=\"t.dept\" values=\"Sales~t10/Support~t20/Sales~t30/Service~t40/\"))\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" " + size + u" tabsequence=10 name=dept " +
           style + u")\r\ndata(\"10\", \"20\")\r\n";
}

class DropDownList : public ControlTest {
protected:
    void open(const std::u16string& style = u"ddlb.limit=0", const std::u16string& size = u"height=\"16\" width=\"80\"") {
        record = compile(definition(style, size));
        ASSERT_NE(record, nullptr);
        control = makeControl(record);
        ASSERT_NE(control, nullptr);
        list = CreateWindowExW(0, u"zvtflb110", u"", WS_CHILD, 0, 0, 100, 100, control, nullptr, nullptr, record);
        ASSERT_NE(list, nullptr);
        // The column's editor slot holds the list as its drop-down.
        TFEditorSlots& slots = tfEditorSlots(record);
        slots.slots.emplace_back();
        slots.slots.back().dropDown = list;
        slots.slots.back().useCount = 1;
        TFTableBlock* table = record->table;
        ASSERT_GT(table->editCount, 0);
        table->editObjects[0]->editorSlot = int16_t(slots.slots.size() - 1);
        table->editCurrent = 0;
        table->currentRow = 0;
        const TFCodeTable* codes = tfColumnCodeTable(record, 1);
        ASSERT_NE(codes, nullptr);
        tfFillCodeTableList(record, *codes, list, 0);
    }
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        ControlTest::TearDown();
    }
    bool shown() const { return (GetWindowLongW(list, GWL_STYLE) & WS_VISIBLE) != 0; }
    int32_t selected() const { return int32_t(SendMessageW(list, TF_LB_SELECTED, 0, 0)); }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
    HWND list = nullptr;
};

TEST_F(DropDownList, ListsEachDisplayValueOnce) {
    open();
    EXPECT_EQ(SendMessageW(list, TF_LB_COUNT, 0, 0), 3);   // Sales, Support, Service
    EXPECT_EQ(tfSelectListEntry(record, u"Service"), 1);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(tfSelectListEntry(record, u"Marketing"), 0);
    EXPECT_EQ(selected(), 2);
}

TEST_F(DropDownList, UpAndDownStepThroughTheClosedList) {
    open();
    struct Step {
        UINT key;
        int32_t entry;
    } steps[] = {
        {VK_DOWN, 0},   // nothing selected: the first entry
        {VK_DOWN, 1}, {VK_DOWN, 2},
        {VK_DOWN, 2},   // the last stays
        {VK_UP, 1}, {VK_UP, 0},
        {VK_UP, 0},     // the first stays
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(tfStepDropDownSelection(record, s.key));
        EXPECT_EQ(selected(), s.entry);
    }
    EXPECT_FALSE(shown());
    record->state1 |= TF_STATE1_READONLY;
    EXPECT_TRUE(tfStepDropDownSelection(record, VK_DOWN));   // the key is used, nothing moves
    EXPECT_EQ(selected(), 0);
    record->table->editObjects[0]->editorSlot = -1;          // no drop-down: the key goes on
    EXPECT_FALSE(tfStepDropDownSelection(record, VK_DOWN));
}

TEST_F(DropDownList, F4AndAltDownOpenAndCloseTheList) {
    open();
    EXPECT_FALSE(tfHandleDropDownKey(record, VK_DOWN, false));   // Down alone is a step, not a toggle
    EXPECT_TRUE(tfHandleDropDownKey(record, kF4, false));
    EXPECT_TRUE(shown());
    EXPECT_TRUE(tfHandleDropDownKey(record, kF4, false));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(tfHandleDropDownKey(record, VK_DOWN, true));
    EXPECT_TRUE(shown());
    // Filling again keeps a list the keyboard opened, once.
    tfFillCodeTableList(record, *tfColumnCodeTable(record, 1), list, 0);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(tfHandleDropDownKey(record, VK_UP, true));
    EXPECT_FALSE(shown());
}

// An open list closes when the control moves, hides or loses the focus to a window
// outside it; not without an editor, nor when the focus goes to the list.
TEST_F(DropDownList, AnOpenListClosesWhenTheControlMovesHidesOrLosesTheFocus) {
    open();
    HWND editor = CreateWindowExW(0, u"edit", u"", WS_CHILD, 0, 0, 80, 16, control, nullptr, nullptr, nullptr);
    tfEditorSlots(record).slots.back().editor = editor;
    record->editorState &= ~TF_EDITOR_MUST_SHOW;   // the editor shows
    const std::function<void()> leaves[] = {
        [&] { SendMessageW(control, WM_MOVE, 0, 0); },
        [&] { SendMessageW(control, WM_SHOWWINDOW, FALSE, 0); },
        [&] { SendMessageW(control, WM_KILLFOCUS, reinterpret_cast<WPARAM>(ownerWindow), 0); },
    };
    for (const auto& leave : leaves) {
        record->currentEditor = nullptr;
        ASSERT_TRUE(tfHandleDropDownKey(record, kF4, false) && shown());
        leave();
        EXPECT_TRUE(shown()) << "no editor shows";
        record->currentEditor = editor;
        SendMessageW(control, WM_KILLFOCUS, reinterpret_cast<WPARAM>(list), 0);
        EXPECT_TRUE(shown()) << "the focus went into the list";
        leave();
        EXPECT_FALSE(shown());
    }
    record->currentEditor = nullptr;
}

TEST_F(DropDownList, AShownListIsNotToggled) {
    open(u"ddlb.limit=0 ddlb.showlist=yes");
    EXPECT_FALSE(tfHandleDropDownKey(record, kF4, false));
    EXPECT_FALSE(tfHandleDropDownKey(record, VK_DOWN, true));
}

// A press on the current drop-down's button opens its list and a second closes it; a
// press on the text of a list that allows editing is the editor's; a press outside
// the item closes an open list; a list always shown has nothing to open.
TEST_F(DropDownList, APressOnTheItemOpensAndClosesItsList) {
    struct Case {
        const char16_t* style;
        bool onButton;
        bool opened;
    } cases[] = {
        {u"ddlb.limit=0", true, true},
        {u"ddlb.limit=0", false, true},
        {u"ddlb.limit=0 ddlb.allowedit=yes", true, true},
        {u"ddlb.limit=0 ddlb.allowedit=yes", false, false},
        {u"ddlb.limit=0 ddlb.showlist=yes", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style, c.style + std::char_traits<char16_t>::length(c.style)));
        open(c.style, u"height=\"100\" width=\"600\"");   // wide enough for text beside the button
        SetFocus(control);
        ShowWindow(list, SW_HIDE);
        RECT item{};
        ASSERT_TRUE(tfGetItemRect(record, &item, 0, 0, true));
        const int32_t x = c.onButton ? item.right - 3 : item.left + 3;
        const int32_t y = (item.top + item.bottom) / 2;
        ITFPaintService* paint = tfPaintService(record->reportObject);
        paint->OpenDropDown(x, y);
        EXPECT_EQ(shown(), c.opened);
        if (c.opened) {
            paint->OpenDropDown(x, y);
            EXPECT_FALSE(shown());
            paint->OpenDropDown(x, y);
            paint->OpenDropDown(item.right + 50, item.bottom + 50);
            EXPECT_FALSE(shown());
        }
        DestroyWindow(control);
        control = nullptr;
    }
}

// A ddtf column whose child report lists departments.
class DropDownChildList : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        record = compile(u"release 11;\r\ndetail(height=20)\r\n"
                         u"table(column=(type=long name=dept dbname=\"t.dept\"))\r\n"
                         u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 name=dept "
                         u"ddtf.name=\"depts\" ddtf.displaycolumn=\"name\" ddtf.datacolumn=\"code\")\r\n"
                         u"data(10)\r\n");
        ASSERT_NE(record, nullptr);
        control = makeControl(record);
        ASSERT_NE(control, nullptr);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        child = tfCompile(u"release 11;\r\ndetail(height=20)\r\n"
                          u"table(column=(type=long name=code dbname=\"d.code\") column=(type=char(20) name=name dbname=\"d.name\"))\r\n"
                          u"data(10, \"Sales\", 20, \"Support\", 30, \"Service\", 40, \"Marketing\")\r\n",
                          error, nullptr, 0);
        ASSERT_NE(child, nullptr);
        TFTabulaform* object = nullptr;
        ASSERT_TRUE(tfReportObjectFromRecord(child, &object));
        tfCreateControl(object);
        childWindow = CreateWindowExW(0, u"static", u"", WS_CHILD, 0, 0, 10, 10, control, nullptr, nullptr, nullptr);
        editor = CreateWindowExW(0, u"edit", u"", WS_CHILD, 0, 0, 80, 16, control, nullptr, nullptr, nullptr);
        TFEditorSlots& slots = tfEditorSlots(record);
        slots.slots.emplace_back();
        slots.slots.back().dropDown = childWindow;
        slots.slots.back().dropDownReport = child;
        slots.slots.back().editor = editor;
        slots.slots.back().useCount = 1;
        record->table->editObjects[0]->editorSlot = int16_t(slots.slots.size() - 1);
        record->table->editCurrent = 0;
        record->currentEditor = editor;
        child->table->currentRow = 0;
    }
    void TearDown() override {
        if (record) record->currentEditor = nullptr;
        if (control && IsWindow(control)) DestroyWindow(control);
        tfFree(child);
        ControlTest::TearDown();
    }
    std::u16string editorText() const {
        char16_t text[64] = {};
        GetWindowTextW(editor, text, 64);
        return text;
    }
    int32_t selectedRow() const {
        int32_t found = 0;
        TFTableRows* rows = tfTableRows(child->table);
        for (uint32_t i = 0; i < rows->primary->rowCount(); ++i)
            if (rows->primary->row(i)->trailer.status & TF_ROW_SELECTED) {
                EXPECT_EQ(found, 0) << "a second selected row";
                found = int32_t(i) + 1;
            }
        return found;
    }

    TFReportRecord* record = nullptr;
    TFReportRecord* child = nullptr;
    HWND control = nullptr;
    HWND childWindow = nullptr;
    HWND editor = nullptr;
};

// Keys typed on the static that shows the item search the child report for the
// prefix typed so far, and for the last key alone when the prefix finds nothing.
TEST_F(DropDownChildList, KeysTypedOnTheStaticSearchTheChildReport) {
    HWND text = CreateWindowExW(0, u"zvtfst110", u"", WS_CHILD, 0, 0, 80, 16, control, nullptr, nullptr, record);
    ASSERT_NE(text, nullptr);
    SendMessageW(text, TF_ST_SET_LIST, reinterpret_cast<WPARAM>(childWindow), 1);
    const struct {
        char16_t key;
        int32_t row;
        const char16_t* shown;
    } keys[] = {
        {u's', 1, u"Sales"},
        {u'u', 2, u"Support"},     // "su"
        {u'm', 4, u"Marketing"},   // "sum" finds nothing, "m" does
        {u'x', 4, u"Marketing"},   // neither "mx" nor "x": nothing moves
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(char(k.key));
        SendMessageW(text, WM_CHAR, k.key, 0);
        EXPECT_EQ(selectedRow(), k.row);
        EXPECT_EQ(editorText(), k.shown);
    }
    DestroyWindow(text);
}

TEST_F(DropDownChildList, TypingFindsTheNextMatchingRow) {
    struct Step {
        const char16_t* prefix;
        int found;
        int32_t row;
        const char16_t* shown;
    } steps[] = {
        {u"s", 1, 1, u"Sales"},      // from the current row
        {u"s", 1, 2, u"Support"},    // the same letter again: the next match
        {u"s", 1, 3, u"Service"},
        {u"s", 1, 1, u"Sales"},      // past the last it starts over
        {u"m", 1, 4, u"Marketing"},
        {u"x", 0, 4, u"Marketing"},  // no match: nothing moves
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(s.prefix));
        EXPECT_EQ(tfTypeAheadFind(record, childWindow, s.prefix), s.found);
        EXPECT_EQ(selectedRow(), s.row);
        EXPECT_EQ(editorText(), s.shown);
    }
    EXPECT_EQ(tfTypeAheadFind(record, editor, u"s"), 0);   // not the item's drop-down
    EXPECT_EQ(tfTypeAheadFindText(record, childWindow, u"SUP"), 2);
    EXPECT_EQ(tfTypeAheadFindText(record, childWindow, u"s.rv"), 0);   // "." is no wildcard
}

// What is typed into the editor leads the child: a row showing that text becomes the
// only selected and the current row; a row beginning with it only the current one.
TEST_F(DropDownChildList, TheChildFollowsTheTypedText) {
    const struct {
        const char16_t* text;
        int32_t selected;
        int32_t current;   // from 1
    } steps[] = {
        {u"Support", 2, 2},
        {u"Ser", 0, 3},
        {u"zz", 0, 3},   // nothing begins so: nothing moves
        {u"Marketing", 4, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(step.text));
        tfFollowTypedText(record, step.text);
        EXPECT_EQ(selectedRow(), step.selected);
        EXPECT_EQ(child->table->currentRow + 1, step.current);
    }
}

TEST_F(DropDownChildList, UpAndDownStepThroughTheChildRows) {
    const struct {
        UINT key;
        int32_t row;
    } steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_UP, 1}, {VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 4}, {VK_DOWN, 4}};
    for (const auto& s : steps) {
        EXPECT_TRUE(tfStepDropDownSelection(record, s.key));
        EXPECT_EQ(selectedRow(), s.row);
    }
}

}  // namespace
