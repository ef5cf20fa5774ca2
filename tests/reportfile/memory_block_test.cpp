// A report's whole state through a memory block: the block holds the report as a
// report file with row headers, and the report made again from it gets back its
// buffers, statuses, identifiers, originals and argument, and its answer says how it
// compares with the report it replaces.
#include <gtest/gtest.h>

#include "host/shr/heap.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "reportfile/memory_block.h"
#include "rows/data_buffer.h"
#include "storage/stg_roots.h"
#include "tabulaform.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tf_report_file.h"

namespace {

// `bytes` comes from the pool of the report that was saved, so it is given back with zvshrPoolFree
// on that report's heap, while that report is still alive.
struct Block {
    void* bytes = nullptr;
    int64_t size = -1;
    int32_t saved = 0;
};

Block saveBlock(TFReportRecord* record) {
    Block b;
    b.size = tfSaveToMemoryBlock(record->reportObject, &b.bytes, &b.saved);
    return b;
}

TEST(MemoryBlock, RestoresBuffersStatusesIdentifiersOriginalsAndTheArgument) {
    FixtureReport source;
    source.fillStandard();
    source.buffer(0)->row(2)->trailer.id = 57;
    const std::string rows[3] = {describeRows(source.get(), 0), describeRows(source.get(), 1),
                                 describeRows(source.get(), 2)};
    // Without an original in the source, the comparison below would prove nothing about originals.
    ASSERT_NE(rows[0].find("was row 2"), std::string::npos) << rows[0];

    Block block = saveBlock(source.get());
    ASSERT_GT(block.size, 0);
    // The count covers the primary buffer's three rows; the delete buffer's row is in the block
    // but not in this number.
    EXPECT_EQ(block.saved, 3);

    TFReportRecord* loaded = nullptr;
    IStorage* storage = nullptr;
    EXPECT_EQ(tfLoadFromMemoryBlock(nullptr, block.bytes, nullptr, size_t(block.size), &loaded, &storage), 3);
    // The block is freed before the rows are loaded, so `storage` must no longer depend on these
    // bytes.
    zvshrPoolFree(source.get()->heap, block.bytes);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(tfLoadDataStorage(storage, loaded, 1), 0);
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(describeRows(loaded, kind), rows[kind]) << kind;
    // The third row came in with identifier 57, so the counter may not stand below it.
    EXPECT_GE(loaded->table->rowCounter, 57u);
    ASSERT_EQ(loaded->table->keptArgumentCount, 1);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(loaded->table->keptArguments[0].value)), u"key");
    tfFree(loaded);
}

TEST(MemoryBlock, EveryRowCarriesItsHeaderWithTheSecondIdentifierItsOwn) {
    FixtureReport source;
    source.fillStandard();
    Block block = saveBlock(source.get());
    ASSERT_GT(block.size, 0);
    IStorage* root = nullptr;
    ASSERT_EQ(tfStgFromMemory(block.bytes, size_t(block.size), nullptr, 0, nullptr, 0, &root), S_OK);
    zvshrPoolFree(source.get()->heap, block.bytes);
    const std::vector<uint8_t> data = streamBytes(root, u"data");
    // The delete buffer's stream says the table holds arguments, and holds no list:
    // the round trip above reads it.
    const std::vector<uint8_t> deleted = streamBytes(root, u"data_deleted");
    root->lpVtbl->Release(root);
    ASSERT_GT(deleted.size(), 12u);
    // The size expected next is that of a single row: 12 + 4 + 18 + 4 + 8 + 16 + 12 + 16 + 20 =
    // 110 bytes. Text takes two bytes a unit and includes its terminator, so "row 5" fills 12. The
    // sum has no column records, unlike the primary buffer's stream.
    EXPECT_EQ(deleted[7], 1);
    // Header, row count, the row's header and its items (column 0, n, "row 5", x, d, m).
    EXPECT_EQ(deleted.size(), 12u + 4 + 18 + 4 + (4 + 4) + (4 + 12) + (4 + 8) + (4 + 12) + (4 + 16));
    // Header, six column records of 530 bytes, the row count.
    size_t at = 12 + 6 * 530;
    // Column 0 has a record too, which makes six for five columns. The row count therefore lies at
    // 12 + 3180 = 3192 and the first row at 3196.
    ASSERT_GT(data.size(), at + 4);
    ASSERT_EQ(u32At(data, at), 3u);
    at += 4;
    const uint16_t statuses[3] = {0, TF_ROW_MODIFIED, 0};
    // Each pass must leave `at` on the next row's header. That header is 18 bytes: a two-byte
    // status, then four-byte fields at 2, 6, 10 and 14.
    for (int r = 0; r < 3; ++r) {
        const TFRow* row = source.buffer(0)->row(uint32_t(r));
        EXPECT_EQ(u16At(data, at), statuses[r]) << r;
        EXPECT_EQ(u32At(data, at + 2), row->trailer.id) << r;
        EXPECT_EQ(u32At(data, at + 6), row->trailer.id) << r;
        EXPECT_EQ(u32At(data, at + 10), tfRowChangeCount(source.buffer(0)->cells(), row)) << r;
        EXPECT_EQ(u32At(data, at + 14), 0u) << r;
        at += 18;
        EXPECT_EQ(u32At(data, at), 0xFFFFFFFFu) << "column 0 of row " << r;
        // The marker of column 0 has no bytes after it, so it is stepped over and not added as a
        // length.
        at += 4;
        // An item is a four-byte length and that many bytes, so n takes 4 + 4 = 8. Columns 1 to 5
        // need a value in each row, since a marker added as a length would throw the position far
        // off.
        for (int c = 1; c <= 5; ++c) at += 4 + u32At(data, at);
    }
}

TEST(MemoryBlock, TheAnswerComparesTheNewReportWithTheOld) {
    FixtureReport source;
    source.fillStandard();
    Block block = saveBlock(source.get());
    ASSERT_GT(block.size, 0);

    FixtureReport same;
    same.get()->currentRow = 2;
    same.get()->table->currentRow = 2;
    FixtureReport wider(
        u"table(column=(type=long name=n dbname=\"t.n\") column=(type=char(20) name=s dbname=\"t.s\")"
        u" column=(type=number name=x dbname=\"t.x\") column=(type=date name=d dbname=\"t.d\")"
        u" column=(type=decimal(2) name=m dbname=\"t.m\") column=(type=long name=extra dbname=\"t.e\")"
        u" retrieve=\"select n, s, x, d, m, e from t\")");
    // The old report decides the answer: 1 when its definition is the same, 2 when it has a column
    // more, 3 when there is none. A `currentRow` of -1 means the loaded value is not checked.
    struct Case {
        TFReportRecord* old;
        int32_t answer;
        int32_t currentRow;
    } cases[] = {{same.get(), 1, 2}, {wider.get(), 2, -1}, {nullptr, 3, -1}};
    for (const Case& c : cases) {
        TFReportRecord* loaded = nullptr;
        IStorage* storage = nullptr;
        EXPECT_EQ(tfLoadFromMemoryBlock(c.old, block.bytes, nullptr, size_t(block.size), &loaded, &storage), c.answer);
        ASSERT_NE(loaded, nullptr);
        if (c.currentRow >= 0) {
            EXPECT_EQ(loaded->table->currentRow, c.currentRow);
        }
        tfFree(loaded);
    }
    // One block serves all three loads, so it is freed only after the last.
    zvshrPoolFree(source.get()->heap, block.bytes);
}

TEST(MemoryBlock, TheReportNameTravelsCutToItsField) {
    FixtureReport source;
    // 62 units and a surrogate pair make 64, and the terminator a 65th, but the field has (132 -
    // 4) / 2 = 64. A plain cut after 63 units would keep half of the pair.
    const std::u16string name = std::u16string(62, u'n') + u"\U0001F600";
    source.get()->libraryEntry = zvshrPoolStrDup(source.get()->heap, name.c_str(), 0);
    Block block = saveBlock(source.get());
    ASSERT_GT(block.size, 0);
    IStorage* root = nullptr;
    ASSERT_EQ(tfStgFromMemory(block.bytes, size_t(block.size), nullptr, 0, nullptr, 0, &root), S_OK);
    const std::vector<uint8_t> info = streamBytes(root, u"FSInfo");
    root->lpVtbl->Release(root);
    ASSERT_EQ(info.size(), 132u);
    EXPECT_EQ(u16At(info, 0), 132);
    EXPECT_EQ(u16At(info, 2), 110);
    // 62 units and the terminator: the pair that would be split is left out.
    EXPECT_EQ(u16At(info, 4 + 2 * 61), u'n');
    EXPECT_EQ(u16At(info, 4 + 2 * 62), 0);
    TFReportRecord* loaded = nullptr;
    IStorage* storage = nullptr;
    ASSERT_EQ(tfLoadFromMemoryBlock(nullptr, block.bytes, nullptr, size_t(block.size), &loaded, &storage), 3);
    zvshrPoolFree(source.get()->heap, block.bytes);
    ASSERT_NE(loaded->libraryEntry, nullptr);
    EXPECT_EQ(std::u16string(loaded->libraryEntry), std::u16string(62, u'n'));
    tfFree(loaded);
}

TEST(MemoryBlock, BytesThatHoldNoReportAnswerMinusOne) {
    const uint8_t junk[16] = {1, 2, 3};
    // Both pointers start out non-null, so the checks below show that a failed load sets them to
    // null itself.
    TFReportRecord* loaded = reinterpret_cast<TFReportRecord*>(1);
    IStorage* storage = reinterpret_cast<IStorage*>(1);
    EXPECT_EQ(tfLoadFromMemoryBlock(nullptr, junk, nullptr, sizeof junk, &loaded, &storage), -1);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(storage, nullptr);
}

} // namespace
