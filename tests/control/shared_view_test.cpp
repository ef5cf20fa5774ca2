// Shown reports and shared or applied rows: a shown sharer lays out and edits the
// rows it shares; before the owner's rows are written, the sharer's pending text is
// accepted into the shared row, and a text the sharer refuses stops it; rows that
// come with applied changes are laid out in the report and in its sharers, and a
// shown report runs on a table replaced by Modify. An item changed through one report
// shows in the other's editor, and a value that sizes its row moves the rows below;
// the sharer's editor follows the rows it is given. Rows a script assigns as one array
// are laid out once in the report that shows them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "control/report_entries.h"
#include "api/object_storage.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "host/vm/array.h"
#include "host/vm/object.h"
#include "host/vm/path_walker.h"
#include "model/editor_slots.h"
#include "model/report_record.h"
#include "model/view_hooks.h"
#include "model/table_block.h"
#include "paint/view_geometry.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/paint.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"
#include "sharing/change_blob.h"
#include "tests/control/control_fixture.h"
#include "tabulaform.h"
#include "tf_current.h"
#include "tf_datastore.h"
#include "tf_properties.h"

namespace {

using controltest::ControlTest;

const char16_t* kReport =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=24)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\" validation=\"len(gettext()) < 5\" validationmsg=\"Long\")"
    u" column=(type=char(10) name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"18\" width=\"60\" tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"70\" y=\"2\" height=\"18\" width=\"60\" tabsequence=20)\r\n";

// The same columns in a detail band that grows with the text of "b".
const char16_t* kGrowing =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=24 height.autosize=yes)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\") column=(type=char(80) name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"18\" width=\"60\" tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"70\" y=\"2\" height=\"18\" width=\"40\" tabsequence=20 height.autosize=yes)\r\n";

std::u16string windowText(HWND window) {
    char16_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

class SharedView : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        if (owner) DS_Destroy(owner);
        pfResetInput();
        ControlTest::TearDown();
    }
    // A window-less owner with two rows, shown through a sharer whose first item is
    // current and focused.
    // A window-less report of the columns with new rows, as a change block.
    std::vector<unsigned char> newRows(int count) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* sender = tfCompile(kReport, error, nullptr, 0);
        EXPECT_EQ(tfSetUpWindowless(sender), 1);
        for (int i = 0; i < count; ++i) {
            const std::u16string a = u"n" + std::u16string(1, char16_t(u'0' + i));
            DS_SetItem(sender, DS_InsertRow(sender, 0), 1, a.c_str(), 1);
        }
        void* block = nullptr;
        int32_t rows = 0;
        const int32_t size = tfBuildChangeBlob(sender, &block, &rows);
        EXPECT_GT(size, 0);
        std::vector<unsigned char> bytes(static_cast<unsigned char*>(block), static_cast<unsigned char*>(block) + size);
        tfFreeChangeBlock(sender, block);
        DS_Destroy(sender);
        return bytes;
    }
    void show(const char16_t* definition = kReport, bool pickItem = true) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        owner = tfCompile(definition, error, nullptr, 0);
        ASSERT_NE(owner, nullptr) << zvshrUtf16ToUtf8(error);
        ASSERT_EQ(tfSetUpWindowless(owner), 1);
        for (const char16_t* a : {u"x1", u"x2"}) {
            const int32_t row = DS_InsertRow(owner, 0);
            ASSERT_EQ(DS_SetItem(owner, row, 1, a, 1), 0);
        }
        sharer = compile(definition);
        ASSERT_NE(sharer, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(sharer, WS_VISIBLE, 400, 200);
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(tfShareRows(owner, sharer), 0);
        SetFocus(control);
        if (pickItem) {
            ASSERT_EQ(tfSetCurrentRowCol(control, 1, 1), 0);
        }
        pfRunUntilIdle();
    }
    std::string ownerItem(int32_t row) {
        char16_t out[32] = {};
        DS_GetItemFormatted(owner, row, 1, out, 32);
        return zvshrUtf16ToUtf8(out);
    }
    void type(const char16_t* text) {
        pfPressKey(VK_END, false);
        pfType(text);
        pfRunUntilIdle();
    }

    TFReportRecord* owner = nullptr;
    TFReportRecord* sharer = nullptr;
    HWND control = nullptr;
};

TEST_F(SharedView, TheSharersPendingTextReachesTheOwnersRow) {
    show();
    EXPECT_EQ(tfAcceptTextInSharers(owner), 1) << "nothing pending";
    type(u"y");
    EXPECT_NE(sharer->editFlags & TF_EDIT_TEXT_CHANGED, 0u) << "the sharer shows the rows and takes the edit";
    EXPECT_EQ(ownerItem(1), "x1");
    EXPECT_EQ(tfAcceptTextInSharers(owner), 1);
    EXPECT_EQ(ownerItem(1), "x1y");
    EXPECT_EQ(ownerItem(2), "x2");
}

TEST_F(SharedView, ATextTheSharerRefusesStopsTheAccept) {
    show();
    std::vector<std::u16string> boxes;
    PFPromptHandler before = pfSetPromptHandler([&](const PFPrompt& p) {
        boxes.push_back(p.text);
        return 1;
    });
    type(u"long");
    EXPECT_EQ(tfAcceptTextInSharers(owner), 0);
    pfSetPromptHandler(before);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ownerItem(1), "x1");
}

TEST_F(SharedView, AppliedRowsAreLaidOutInTheReportAndInItsSharers) {
    show();
    std::vector<unsigned char> block = newRows(3);
    // Through the sharer the rows go to the owner (rows 1 and 2 by their identifiers,
    // the third added), and the sharer shows them.
    ASSERT_EQ(tfApplyChangeBlob(sharer, block.data(), uint32_t(block.size())), 0);
    EXPECT_EQ(DS_RowCount(owner), 3);
    EXPECT_EQ(ownerItem(3), "n2");
    EXPECT_EQ(sharer->table->firstVisibleRow, 0);
    EXPECT_EQ(sharer->table->lastVisibleRow, 2);
    // A shown report alone lays out what it takes.
    DestroyWindow(control);
    control = nullptr;
    TFReportRecord* alone = compile(kReport);
    ASSERT_NE(alone, nullptr);
    control = makeControl(alone, WS_VISIBLE, 400, 200);
    pfRunUntilIdle();
    ASSERT_EQ(tfApplyChangeBlob(alone, block.data(), uint32_t(block.size())), 0);
    EXPECT_EQ(alone->table->lastVisibleRow, 2);
}

// A shown report whose table is replaced lays out and edits the new rows: the
// column object of "b" follows its column to the first place.
TEST_F(SharedView, AShownReportRunsOnAReplacedTable) {
    TFReportRecord* shown = compile(kReport);
    ASSERT_NE(shown, nullptr);
    ShowWindow(ownerWindow, SW_SHOW);
    control = makeControl(shown, WS_VISIBLE, 400, 200);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(DS_InsertRow(shown, 0), 1);
    char16_t* error = tfModifyReport(shown, u"table(column=(type=char(10) name=b dbname=\"t.b\")"
                                            u" column=(type=long name=n dbname=\"t.n\"))");
    EXPECT_EQ(error, nullptr);
    tfReportTextFree(shown, error);
    EXPECT_EQ(DS_RowCount(shown), 0);
    for (const char16_t* b : {u"p", u"q"}) ASSERT_EQ(DS_SetItem(shown, DS_InsertRow(shown, 0), 1, b, 1), 0);
    pfRunUntilIdle();
    SetFocus(control);
    ASSERT_EQ(tfSetCurrentRowCol(control, 2, 1), 0);
    pfRunUntilIdle();
    type(u"r");
    ASSERT_EQ(tfSetCurrentRowCol(control, 1, 1), 0);
    char16_t out[16] = {};
    DS_GetItemFormatted(shown, 2, 1, out, 16);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "qr");
    EXPECT_EQ(shown->table->lastVisibleRow, 1);
}

// A value set through one report reaches the editor of the other when the editor is
// on that item (dropping what was typed there); an editor on another item keeps its
// text and its pending edit.
TEST_F(SharedView, AnItemChangedElsewhereShowsInTheSharersEditor) {
    struct Case {
        bool throughOwner;
        int32_t row, column;
        const char* editor;
        bool pending;
    } cases[] = {
        {true, 1, 1, "z", false},
        {false, 1, 1, "z", false},   // a set item of the sharer's own
        {true, 2, 1, "x1y", true},
        {true, 1, 2, "x1y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + (c.throughOwner ? " owner" : " sharer"));
        show();
        type(u"y");
        ASSERT_EQ(zvshrUtf16ToUtf8(windowText(sharer->currentEditor)), "x1y");
        ASSERT_EQ(DS_SetItem(c.throughOwner ? owner : sharer, c.row, c.column, u"z", 1), 0);
        EXPECT_EQ(zvshrUtf16ToUtf8(windowText(sharer->currentEditor)), c.editor);
        EXPECT_EQ((sharer->editFlags & TF_EDIT_TEXT_CHANGED) != 0, c.pending);
        DestroyWindow(control);
        control = nullptr;
        DS_Destroy(owner);
        owner = nullptr;
    }
}

// A text that wraps makes its row taller in every report that shows it, through
// whichever report it is set: the next row moves down, and back when it is short again.
TEST_F(SharedView, AValueThatSizesItsRowMovesTheRowsBelow) {
    show(kGrowing);
    auto secondTop = [&] {
        RECT rect{};
        EXPECT_EQ(tfGetRowRect(sharer, &rect, 1), 1);
        return rect.top;
    };
    const LONG top = secondTop();
    ASSERT_EQ(DS_SetItem(owner, 1, 2, u"one two three four five six", 1), 0);
    const LONG grown = secondTop();
    EXPECT_GT(grown, top);
    ASSERT_EQ(DS_SetItem(sharer, 1, 2, u"one", 1), 0);
    EXPECT_EQ(secondTop(), top);
}

// The layout passes of the report whose view hooks countPasses took over.
int gLayoutPasses = 0;
TFViewHooks gCountingHooks{};
const TFViewHooks* gViewHooks = nullptr;
void countPass(TFReportRecord* record) {
    ++gLayoutPasses;
    gViewHooks->laidOut(record);
}
void countPasses(TFReportRecord* record) {
    gViewHooks = record->viewHooks;
    gCountingHooks = *gViewHooks;
    gCountingHooks.laidOut = countPass;
    record->viewHooks = &gCountingHooks;
    gLayoutPasses = 0;
}

// How often the editor hooks of the report whose hooks countNotices took over were
// told of a change of each item (row, column).
std::map<std::pair<int32_t, uint16_t>, int> gEditorNotices;
TFEditorHooks gCountingEditorHooks{};
const TFEditorHooks* gEditorHooks = nullptr;
void countNotice(TFReportRecord* record, int32_t row, uint16_t column) {
    ++gEditorNotices[{row, column}];
    gEditorHooks->itemChanged(record, row, column);
}
void countNotices(TFReportRecord* record) {
    gEditorHooks = record->editorHooks;
    gCountingEditorHooks = *gEditorHooks;
    gCountingEditorHooks.itemChanged = countNotice;
    record->editorHooks = &gCountingEditorHooks;
    gEditorNotices.clear();
}

// Rows a script assigns as one array grow with their texts: the shown report lays them
// out once, repaints, and its editor shows the value assigned to its item, also below
// the first assigned row, told of each item once. The array goes to the shown sharer, to the window-less owner
// whose rows it shows, or to a shown report that owns its rows and shares none. Rows
// given to a sharer anew put its editor on the first; rows that replace a report's
// whole buffer in place leave it no current row, and the editor that showed the old
// text hides at once.
TEST_F(SharedView, AnArrayOfRowsIsLaidOutOnceWhereItShows) {
    const ZVVMPropertyFunctions functions = {tfGetProperty, tfGetPropertyItem, tfSetProperty, tfSetPropertyItem,
                                             tfInvokeMethod};
    constexpr int kRows = 40;
    enum Through { Sharer, Owner, Alone };
    struct Case {
        Through through;
        const char16_t* path;
        int32_t editorRow;
        const char* editor;   // null: no row is current and no editor shows
    } cases[] = {
        {Sharer, u"data", 2, "n1"},
        {Sharer, u"data[1,1,40,2]", 2, "n2"},
        {Owner, u"data", 2, "n1"},
        {Owner, u"data[1,1,40,2]", 1, "n1"},
        {Alone, u"data", 2, nullptr},
        {Alone, u"data[1,1,40,2]", 2, "n2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.path) + " through " + std::to_string(int(c.through)) + ", editor on " +
                     std::to_string(c.editorRow));
        if (c.through == Alone) {
            sharer = compile(kGrowing);
            ASSERT_NE(sharer, nullptr);
            for (const char16_t* a : {u"x1", u"x2"}) ASSERT_EQ(DS_SetItem(sharer, DS_InsertRow(sharer, 0), 1, a, 1), 0);
            ShowWindow(ownerWindow, SW_SHOW);
            control = makeControl(sharer, WS_VISIBLE, 400, 200);
            ASSERT_NE(control, nullptr);
            SetFocus(control);
        } else {
            show(kGrowing, false);
        }
        ASSERT_EQ(tfSetCurrentRowCol(control, c.editorRow, 1), 0);
        pfRunUntilIdle();
        RECT second{};
        ASSERT_EQ(tfGetRowRect(sharer, &second, 1), 1);
        ZVVM* vm = zvvmCreate();
        zvvmSetClassDestroyFunction(vm, ZVVM_CLASS_PROPERTY, tfDestroyObjectStorage);
        ZVVMObject* host = zvvmCreateDataStore(vm, c.through == Owner ? owner : sharer, nullptr);
        auto* storage = static_cast<TFObjectStorage*>(tfCreateObjectStorage(nullptr, host, vm));
        ASSERT_TRUE(storage);
        zvvmSetObjectField(vm, host, 1, storage);
        std::vector<ZVVMHostValue> rows;
        for (int i = 1; i <= kRows; ++i) {
            const ZVVMArrayBounds bounds{1, 2};
            ZVVMArray* row = zvvmCreateArray(vm, ZVVM_ANY, 1, &bounds, 0);
            const std::string a = "n" + std::to_string(i);
            *zvvmArrayItem(vm, row, 1) = zvvmTextValue(vm, std::u16string(a.begin(), a.end()).c_str());
            *zvvmArrayItem(vm, row, 2) = zvvmTextValue(vm, u"one two three four five six");
            rows.push_back(zvvmArrayValue(row));
        }
        const ZVVMArrayBounds bounds{1, kRows};
        ZVVMArray* array = zvvmCreateArray(vm, ZVVM_ANY, 1, &bounds, 0);
        for (int i = 0; i < kRows; ++i) *zvvmArrayItem(vm, array, i + 1) = rows[size_t(i)];
        ZVVMHostValue value = zvvmArrayValue(array);
        ValidateRect(control, nullptr);
        HWND editorBefore = sharer->currentEditor;
        ASSERT_NE(editorBefore, nullptr);
        countPasses(sharer);
        countNotices(sharer);
        ZVVMWalkOutcome outcome = zvvmWalkSet(vm, host, c.path, value, functions);
        EXPECT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
        EXPECT_EQ(gLayoutPasses, 1);
        sharer->viewHooks = gViewHooks;
        sharer->editorHooks = gEditorHooks;
        for (const auto& [item, times] : gEditorNotices)
            EXPECT_EQ(times, 1) << "the editor told of row " << item.first << " column " << item.second;
        EXPECT_TRUE(GetUpdateRect(control, nullptr, FALSE));
        EXPECT_EQ(tfTableBufferRowCount(sharer->table, TF_BUFFER_PRIMARY), uint32_t(kRows));
        RECT grown{};
        ASSERT_EQ(tfGetRowRect(sharer, &grown, 1), 1);
        EXPECT_GT(grown.top, second.top);
        if (c.editor) {
            ASSERT_NE(sharer->currentEditor, nullptr);
            EXPECT_EQ(zvshrUtf16ToUtf8(windowText(sharer->currentEditor)), c.editor);
        } else {
            EXPECT_EQ(sharer->table->currentRow, -1);
            EXPECT_FALSE(IsWindowVisible(editorBefore));
            EXPECT_TRUE(sharer->currentEditor == nullptr || !IsWindowVisible(sharer->currentEditor));
        }
        zvvmReleaseValue(vm, &value);
        tfFreeObjectStorage(vm, storage);
        zvvmDestroy(vm);
        DestroyWindow(control);
        control = nullptr;
        if (owner) DS_Destroy(owner);
        owner = nullptr;
    }
}

// The sharer's editor goes to the first row when it starts to share, leaves with the
// rows, and comes back to the first row when rows come again.
TEST_F(SharedView, TheSharersEditorFollowsTheRowsItIsGiven) {
    show(kReport, false);
    EXPECT_EQ(sharer->table->currentRow, 0);
    ASSERT_NE(sharer->currentEditor, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(windowText(sharer->currentEditor)), "x1");
    EXPECT_TRUE(IsWindowVisible(sharer->currentEditor));
    ASSERT_EQ(tfResetReport(owner), 1);
    pfRunUntilIdle();
    EXPECT_EQ(sharer->table->currentRow, -1);
    EXPECT_TRUE(sharer->currentEditor == nullptr || !IsWindowVisible(sharer->currentEditor));
    std::vector<unsigned char> block = newRows(2);
    ASSERT_EQ(tfApplyChangeBlob(owner, block.data(), uint32_t(block.size())), 0);
    pfRunUntilIdle();
    EXPECT_EQ(sharer->table->currentRow, 0);
    ASSERT_NE(sharer->currentEditor, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(windowText(sharer->currentEditor)), "n0");
}

// A shown report whose rows are all discarded shows its empty view from the top.
TEST_F(SharedView, AShownReportThatIsResetShowsItsEmptyViewFromTheTop) {
    TFReportRecord* shown = compile(controltest::pixelReport() + controltest::dataRows(40));
    ASSERT_NE(shown, nullptr);
    control = makeControl(shown, WS_VSCROLL | WS_VISIBLE);
    SendMessageW(control, WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_GT(shown->scrollTop, 0);
    ASSERT_EQ(tfResetReport(shown), 1);
    EXPECT_EQ(shown->scrollTop, 0);
    EXPECT_EQ(shown->scrollTopMax, 0);
    EXPECT_EQ(shown->table->lastVisibleRow, -1);
}

}  // namespace
