// The report's shared small operations: the host's file-name resolver, row heights,
// the drop-down chain, the editor's rectangle, the ink and blob items of picture
// columns (a blob comes as a copy on the report's heap, given back once), and the
// message text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/report_callbacks.h"
#include "control/report_item_helpers.h"
#include "paint/editor_focus.h"
#include "control/row_heights.h"
#include "control/windowless_report.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/data_buffer.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "tests/control/control_fixture.h"
#include "tf_window.h"

namespace {

using controltest::ControlTest;

class ReportHelpers : public ControlTest {};

std::u16string resolverSaw;

int32_t resolver(const char16_t* name, char16_t* buffer, uint32_t capacity, uintptr_t, uintptr_t) {
    resolverSaw = name;
    std::u16string resolved = u"/base/" + resolverSaw;
    if (resolved.size() + 1 > capacity) return 0;
    resolved.copy(buffer, resolved.size());
    return 1;
}

TEST_F(ReportHelpers, TheResolverGetsTheNameAsGiven) {
    TFReportRecord* record = compile();
    char16_t buffer[32] = {u'x'};
    EXPECT_EQ(tfHasResolver(record), 0);
    EXPECT_EQ(tfResolveFileName(record, u"a/b.txt", buffer, 32, 0, 0), 0);
    EXPECT_EQ(buffer[0], u'x');   // untouched without a resolver
    record->fileResolver = reinterpret_cast<void*>(resolver);
    EXPECT_EQ(tfHasResolver(record), 1);
    EXPECT_EQ(tfResolveFileName(record, u"a/b.txt", buffer, 32, 0, 0), 1);
    EXPECT_EQ(resolverSaw, u"a/b.txt");
    EXPECT_EQ(std::u16string(buffer), u"/base/a/b.txt");
    EXPECT_EQ(tfResolveFileName(record, u"a/b.txt", buffer, 8, 0, 0), 0);
    EXPECT_EQ(buffer[0], 0);      // cleared for the resolver
    tfFree(record);
}

TEST_F(ReportHelpers, WithoutSizedGroupHeadersARowIsItsDetail) {
    const std::u16string definition =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
        u"group(level=1 header.height=7 trailer.height=3 by=(\"id\"))\r\n";
    TFReportRecord* record = compile(definition);
    for (int32_t row : {-1, 0, 5}) EXPECT_EQ(tfGetRowHeight(record, row), tfDetailHeightPixels(record));
    EXPECT_EQ(tfGetDetailHeightForRow(record, 3), tfDetailHeightPixels(record));
    tfFree(record);
}

TEST_F(ReportHelpers, TheDropDownChainIgnoresCase) {
    TFReportRecord* parent = compile();
    TFReportRecord* child = compile();
    char16_t parentName[] = u"Staff_List";
    char16_t childName[] = u"Depts";
    parent->styleWord = TF_STYLE_DROPDOWN;
    parent->dropDownName = parentName;
    child->styleWord = TF_STYLE_DROPDOWN;
    child->dropDownName = childName;
    child->dropDownParent = parent;
    EXPECT_EQ(tfIsDropDownNameInChain(child, u"DEPTS"), 1);
    EXPECT_EQ(tfIsDropDownNameInChain(child, u"staff_list"), 1);
    EXPECT_EQ(tfIsDropDownNameInChain(child, u"other"), 0);
    EXPECT_EQ(tfIsDropDownNameInChain(child, nullptr), 0);
    parent->styleWord = 0;   // no drop-down: the chain ends before it
    EXPECT_EQ(tfIsDropDownNameInChain(child, u"staff_list"), 0);
    parent->dropDownName = nullptr;
    child->dropDownName = nullptr;
    tfFree(parent);
    tfFree(child);
}

TEST_F(ReportHelpers, EditorRectangleAndPictureItems) {
    TFReportRecord* record = compile(controltest::kReport);
    HWND window = makeControl(record);
    ASSERT_EQ(tfSendMessage(window, 0x520, 0, 0), 1);
    RECT rect{};
    record->table->editCurrent = TF_NO_EDIT_OBJECT;
    EXPECT_EQ(tfGetEditorRect(record, &rect), 0);
    const TFColumnRecord* text = record->table->editObjects[1];
    void* block = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(tfGetBlobItem(record, text, 0, &block), -1);   // a text column holds no pictures
    EXPECT_EQ(block, reinterpret_cast<void*>(0x1));
    EXPECT_EQ(tfResetInk(record, text->columnId, 0), -1);
    EXPECT_EQ(tfResetInk(record, text->columnId, 2), -1);               // past the rows: nothing repainted
    // The message text is the report's own, or a new empty text; never null.
    char16_t* empty = tfGetMessageText(window);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    tfStgFree(window, empty);
    DestroyWindow(window);
}

// The editor's rectangle is the current item's, one pixel larger all round: a plain
// edit that can be typed into, the text part of a check box or drop-down. None while
// the control lacks the focus, in preview, or for a protected edit without a limit.
TEST_F(ReportHelpers, TheEditorRectangleFollowsTheCurrentItemsStyle) {
    const std::u16string head = u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=30)\r\n"
                                u"table(column=(type=char(20) name=name dbname=\"t.name\" values=\"Y~tY/N~tN/\"))\r\n"
                                u"column(band=detail id=1 x=\"10\" y=\"2\" height=\"20\" width=\"120\" tabsequence=10 ";
    struct Case {
        const char16_t* column;
        bool focus;
        int expected;
        bool wholeItem;   // the rectangle is the whole item grown by one pixel
    } cases[] = {
        {u"edit.limit=0", true, 1, true},
        {u"edit.limit=0", false, 0, false},
        {u"edit.limit=0 protect=\"1\"", true, 0, false},
        {u"edit.limit=5 protect=\"1\"", true, 1, true},
        {u"checkbox.text=\"Yes\" checkbox.on=\"Y\" checkbox.off=\"N\"", true, 1, false},
        {u"ddlb.limit=0", true, 1, false},
        {u"editmask.mask=\"###\" editmask.readonly=yes", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column, c.column + std::char_traits<char16_t>::length(c.column)));
        TFReportRecord* record = compile(head + c.column + u")\r\ndata(\"Y\")\r\n");
        ASSERT_NE(record, nullptr);
        HWND window = makeControl(record);
        record->table->editCurrent = 0;
        record->table->currentRow = 0;
        record->hasFocus = c.focus;
        RECT rect{};
        EXPECT_EQ(tfGetEditorRect(record, &rect), c.expected);
        if (c.expected) {
            EXPECT_GE(rect.left, 10 - 1);
            EXPECT_LE(rect.right, 130 + 1);
            EXPECT_GT(rect.right, rect.left);
            if (c.wholeItem) {
                EXPECT_EQ(rect.left, 9);
                EXPECT_EQ(rect.right, 131);
            } else {
                EXPECT_TRUE(rect.left > 9 || rect.right < 131);
            }
            record->state1 |= TF_STATE1_PRINT_PREVIEW;
            EXPECT_EQ(tfGetEditorRect(record, &rect), 0);
            record->state1 &= ~TF_STATE1_PRINT_PREVIEW;
        }
        DestroyWindow(window);
    }
}

TEST_F(ReportHelpers, APictureItemComesAsACopyOnTheReportsHeapGivenBackOnce) {
    TFReportRecord* record = compile(u"release 11;\r\ndetail(height=20)\r\n"
                                     u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
                                     u" column=(type=blob name=pic dbname=\"t.pic\"))\r\n"
                                     u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n");
    HWND window = makeControl(record);
    ASSERT_EQ(tfSendMessage(window, 0x520, 0, 0), 1);
    TFColumnRecord picture{};
    picture.columnId = 2;
    void* block = nullptr;
    EXPECT_EQ(tfGetBlobItem(record, &picture, 0, &block), -1);   // a null item has no block
    EXPECT_EQ(block, nullptr);

    const uint8_t bytes[] = {4, 0, 0, 0, 'P', 'N', 'G', 0};
    void* value = zvshrPoolAlloc(record->heap, sizeof bytes, 0);
    std::memcpy(value, bytes, sizeof bytes);
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    ASSERT_TRUE(primary->SetItem(0, 2, value));
    const size_t blocksBefore = zvshrHeapBlockCount(record->heap);
    ASSERT_EQ(tfGetBlobItem(record, &picture, 0, &block), 1);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block, value);   // a copy: the item keeps its own
    EXPECT_EQ(std::memcmp(block, bytes, sizeof bytes), 0);
    EXPECT_EQ(zvshrHeapBlockCount(record->heap), blocksBefore + 1);   // on the report's heap
    tfStgFree(window, block);
    EXPECT_EQ(zvshrHeapBlockCount(record->heap), blocksBefore);
    tfStgFree(window, block);   // a second give-back is ignored, never a second free
    EXPECT_EQ(zvshrHeapBlockCount(record->heap), blocksBefore);
    EXPECT_EQ(std::memcmp(primary->GetItemOriginal(0, 2, false), bytes, sizeof bytes), 0);
    DestroyWindow(window);
}

}  // namespace
