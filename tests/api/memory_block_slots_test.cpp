// The slots of memory blocks and memory images: a report saved into a block and made
// again from it, without a window or with a control window modelled on another, and
// a report's state saved into a memory image and loaded back.
#include <string>

#include "control/report_entries.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tests/api/api_fixture.h"
#include "tf_datastore.h"
#include "tf_window.h"

namespace apitest {
namespace {

class MemoryBlocks : public ApiTest {
protected:
    std::u16string item(TFReportRecord* record, int32_t row, int32_t column) {
        char16_t buffer[64] = {};
        char16_t* text = buffer;
        int32_t r = 0;
        semantic->table->GetItemString(semantic, record, row, column, &text, 64, nullptr, 0, &r);
        return r < 0 ? u"?" : std::u16string(text);
    }
};

TEST_F(MemoryBlocks, AReportIsMadeAgainFromItsBlock) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    int32_t r = 0;
    EXPECT_EQ(t->SetItemFromText(semantic, ds, 2, 2, u"Bert", 0, &r), 1);
    void* block = nullptr;
    size_t size = 0;
    EXPECT_EQ(t->SaveToMemoryBlock(semantic, ds, &block, &size, &r), 1);
    ASSERT_TRUE(block);
    EXPECT_GT(size, 0u);
    EXPECT_EQ(r, 3);

    IStorage* storage = reinterpret_cast<IStorage*>(1);
    TFReportRecord* made = reinterpret_cast<TFReportRecord*>(1);
    EXPECT_EQ(t->CreateFromMemoryBlock(semantic, ds, block, size, &storage, &made, &r), 1);
    ASSERT_TRUE(made);
    EXPECT_EQ(r, 1);   // the same columns and style as the old report
    // The host gives the report its control, then its rows from the storage.
    EXPECT_EQ(external->table->CreateControl(external, made), 1);
    EXPECT_EQ(external->table->LoadDataStorage(external, made, storage), 1);
    int32_t rows = 0;
    EXPECT_EQ(t->RowCount(semantic, made, &rows), 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(item(made, 2, 2), u"Bert");
    int32_t status = -1;
    EXPECT_EQ(t->GetItemStatus(semantic, made, 2, 2, 0, &status), 1);
    EXPECT_EQ(status, 1);   // still a change to send
    DS_Destroy(made);

    // Without a block, or an out, nothing is made: outs null, -1, the answer 0.
    storage = reinterpret_cast<IStorage*>(1);
    made = reinterpret_cast<TFReportRecord*>(1);
    EXPECT_EQ(t->CreateFromMemoryBlock(semantic, nullptr, nullptr, size, &storage, &made, &r), 0);
    EXPECT_EQ(storage, nullptr);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(t->CreateFromMemoryBlock(semantic, nullptr, block, size, &storage, nullptr, &r), 0);
    // A block that holds no report.
    const char junk[64] = "not a report";
    EXPECT_EQ(t->CreateFromMemoryBlock(semantic, nullptr, junk, sizeof junk, &storage, &made, &r), 1);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(r, -1);
    zvshrPoolFree(ds->heap, block);
}

TEST_F(MemoryBlocks, AReportFromABlockGetsItsControl) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    int32_t r = 0;
    void* block = nullptr;
    size_t size = 0;
    ASSERT_EQ(t->SaveToMemoryBlock(semantic, ds, &block, &size, &r), 1);

    // As a DataStore, while DataStores get no hidden window: the window-less
    // control, no window.
    int32_t hidden = 0;
    external->table->SetDataStoreHWndBehavior(external, 0, &hidden);
    IStorage* storage = nullptr;
    TFReportRecord* made = nullptr;
    HWND__* window = reinterpret_cast<HWND__*>(1);
    EXPECT_EQ(t->CreateFromMemoryBlockWithWindow(semantic, ds, nullptr, block, size, 1, 0, 0, 0, &storage, &made,
                                                 &window, &r),
              1);
    ASSERT_TRUE(made);
    EXPECT_EQ(window, nullptr);
    int32_t rows = 0;
    EXPECT_EQ(t->RowCount(semantic, made, &rows), 1);
    EXPECT_EQ(rows, 3);
    DS_Destroy(made);
    external->table->SetDataStoreHWndBehavior(external, hidden, nullptr);

    // With a window modelled on a control window: a child of the model's parent, at
    // its place, showing the rows.
    HWND parent = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* shown = tfCompile(kStaff, error, nullptr, 0);
    ASSERT_TRUE(shown);
    HWND model = tfCreateWindow(nullptr, nullptr, WS_CHILD, 10, 20, 200, 100, parent, 9, nullptr, shown);
    ASSERT_TRUE(model);
    made = nullptr;
    EXPECT_EQ(t->CreateFromMemoryBlockWithWindow(semantic, nullptr, model, block, size, 0, 0, 0, 0, &storage, &made,
                                                 &window, &r),
              1);
    ASSERT_TRUE(made);
    ASSERT_TRUE(window);
    EXPECT_EQ(GetParent(window), parent);
    RECT place{};
    GetWindowRect(window, &place);
    RECT modelPlace{};
    GetWindowRect(model, &modelPlace);
    EXPECT_EQ(place.left, modelPlace.left);
    EXPECT_EQ(place.bottom - place.top, 100);
    EXPECT_EQ(tfGetProgram(window), made);
    EXPECT_EQ(t->RowCount(semantic, made, &rows), 1);
    EXPECT_EQ(rows, 3);
    DestroyWindow(window);
    DestroyWindow(model);
    DestroyWindow(parent);
    zvshrPoolFree(ds->heap, block);
}

TEST_F(MemoryBlocks, AMemoryImageCarriesTheRowsState) {
    TFReportRecord* ds = dataStore();
    TFReportRecord* other = dataStore();
    auto* t = external->table;
    int32_t r = 0;
    EXPECT_EQ(semantic->table->SetItemFromText(semantic, ds, 1, 2, u"Anne", 0, &r), 1);
    EXPECT_EQ(semantic->table->DeleteRow(semantic, ds, 3, 0, &r), 1);
    void* block = nullptr;
    size_t size = 0;
    EXPECT_EQ(t->SaveToMemoryImage(external, ds, &block, &size, &r), 1);
    ASSERT_TRUE(block);
    EXPECT_GE(r, 0);
    EXPECT_EQ(t->LoadFromMemoryImage(external, other, block, size, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(item(other, 1, 2), u"Anne");
    int32_t rows = 0, deleted = 0, status = 0;
    semantic->table->RowCount(semantic, other, &rows);
    semantic->table->DeletedCount(semantic, other, &deleted);
    semantic->table->GetItemStatus(semantic, other, 1, 2, 0, &status);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(status, 1);
    zvshrPoolFree(ds->heap, block);

    // Missing outs, blocks or sizes, and bytes that are no image.
    EXPECT_EQ(t->SaveToMemoryImage(external, ds, nullptr, &size, &r), 0);
    EXPECT_EQ(r, -5);
    EXPECT_EQ(t->LoadFromMemoryImage(external, other, nullptr, 10, &r), 0);
    EXPECT_EQ(r, -1);
    const char junk[32] = "junk";
    EXPECT_EQ(t->LoadFromMemoryImage(external, other, junk, sizeof junk, &r), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(item(other, 1, 2), u"Anne");
}

}  // namespace
}  // namespace apitest
