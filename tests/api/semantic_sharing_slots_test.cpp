// The semantic slots of shared rows and change blobs: a report shares another's rows
// and lets go of them, and its changes travel to a third report through the table.
#include <gtest/gtest.h>

#include "api_fixture.h"
#include "control/windowless_report.h"
#include "model/table_block.h"
#include "tf_changes.h"
#include "tf_datastore.h"

namespace apitest {
namespace {

// Each test makes two like reports and works on them through the semantic table. The first links
// the sharer to the owner's rows and unlinks it again; the second edits one report, packs the edit
// into a blob and applies it to the other. The slots return whether the call was answered and put
// the outcome in the result.
class SharingSlots : public ApiTest {};

TEST_F(SharingSlots, ShareDataShowsTheOwnersRowsUntilShareDataOff) {
    TFReportRecord* owner = dataStore();
    TFReportRecord* sharer = dataStore();
    auto* t = semantic->table;
    int32_t r = 99;
    EXPECT_EQ(t->ShareData(semantic, owner, sharer, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(DS_RowCount(sharer), 3);
    EXPECT_EQ(sharer->table->owner, owner);
    // Sharing with itself is answered with 1 and refused with -5, while a null sharer gives 0 and
    // -13.
    EXPECT_EQ(t->ShareData(semantic, owner, owner, &r), 1);
    EXPECT_EQ(r, -5);
    EXPECT_EQ(t->ShareData(semantic, owner, nullptr, &r), 0);
    EXPECT_EQ(r, -13);
    EXPECT_EQ(t->ShareDataOff(semantic, sharer, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(DS_RowCount(sharer), 0);
    EXPECT_EQ(DS_RowCount(owner), 3);
}

TEST_F(SharingSlots, ChangesTravelThroughTheTable) {
    TFReportRecord* from = dataStore();
    TFReportRecord* to = dataStore();
    auto* t = semantic->table;
    int32_t r = 0;
    void* blob = nullptr;
    int32_t rows = -1;
    EXPECT_EQ(t->GetChangeBlob(semantic, from, &blob, &rows, 0, &r), 1);
    EXPECT_EQ(r, -1) << "rows given with the definition are no changes";
    EXPECT_EQ(blob, nullptr);
    EXPECT_EQ(t->SetItemFromText(semantic, from, 2, 2, u"Bea", 0, &r), 1);
    // On success the result is the blob's size, which SetChanges needs later, and the changed rows
    // are counted separately.
    EXPECT_EQ(t->GetChangeBlob(semantic, from, &blob, &rows, 0, &r), 1);
    ASSERT_GT(r, 0);
    EXPECT_EQ(rows, 1);
    const int32_t size = r;
    EXPECT_EQ(t->SetChanges(semantic, to, blob, size, 0, &r), 1);
    EXPECT_EQ(r, 0);
    char16_t out[16] = {};
    DS_GetItemFormatted(to, 2, 2, out, 16);
    EXPECT_EQ(std::u16string(out), u"Bea");
    EXPECT_EQ(t->SetChanges(semantic, to, blob, 0, 0, &r), 1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(t->SetChanges(semantic, to, nullptr, size, 0, &r), 1);
    EXPECT_EQ(r, -5);
    // The blob is the caller's to free, through the report that made it.
    tfFreeChanges(from, blob);
}

}  // namespace
}  // namespace apitest
