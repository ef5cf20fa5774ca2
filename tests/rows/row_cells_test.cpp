// Item cells inside row records: zero values that are not null, a table wide enough
// that the present bits leave the trailer, originals and the switch between the
// storages of such rows, and the cell pool that rows and texts come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "rows/item_access.h"
#include "rows/value_file.h"
#include "rows/value_pool.h"
#include "rows_fixture.h"

namespace {

// Twenty columns: long, number, real, ulong, decimal, date, char, long, ... so that
// every kind of cell appears more than once and the present bits need three bytes.
std::u16string wideTable() {
    const char16_t* types[] = {u"long", u"number", u"real", u"ulong", u"decimal(2)", u"date", u"char(8)"};
    std::u16string text = u"table(";
    for (int c = 1; c <= 20; ++c) {
        std::u16string n = zvshrUtf8ToUtf16(std::to_string(c));
        text += u"column=(type=" + std::u16string(types[(c - 1) % 7]) + u" name=c" + n + u" dbname=\"t.c" + n +
                u"\" update=yes)\r\n";
    }
    return text + u" update=\"t\")";
}

// Zero in every fixed-size form (a decimal of zero bytes is zero too).
const unsigned char kZeroBytes[16] = {};
const TFDateTime kZeroDate = [] {
    TFDateTime d{};
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}();

std::u16string textAt(RowsReport& r, int32_t row, int32_t column, bool original = false) {
    char16_t buffer[64];
    char16_t* out = buffer;
    int rc = tfItemGetTextEx(r.table(), r.get(), 0, row, column, &out, original, 64, nullptr, nullptr, 0);
    return rc == TF_ITEM_NULL ? u"<null>" : std::u16string(buffer);
}

// Row 1 gets zero values in the odd columns, row 2 in the even ones, as retrieval
// stores them (untracked); the rest stay null. Texts get the empty text, which is not
// null either.
void fillZeros(RowsReport& r) {
    TFDataBuffer* b = r.primary();
    for (uint32_t row = 0; row < 2; ++row) {
        b->MakeRowAt(row);
        for (uint32_t c = 1; c <= 20; ++c) {
            if (c % 2 == row) continue;
            const void* zero = (c - 1) % 7 == 6 ? static_cast<const void*>(u"")
                               : (c - 1) % 7 == 5 ? static_cast<const void*>(&kZeroDate)
                                                  : static_cast<const void*>(&kZeroBytes);
            ASSERT_TRUE(b->PutItem(row, c, zero)) << "column " << c;
        }
    }
}

void expectZeros(RowsReport& r) {
    for (int32_t row = 1; row <= 2; ++row)
        for (int32_t c = 1; c <= 20; ++c) {
            int isNull = -1;
            ASSERT_EQ(tfItemIsNull(r.table(), r.get(), 0, row, c, false, &isNull), 0);
            bool expectNull = (c % 2) == row - 1;
            EXPECT_EQ(isNull, expectNull ? 1 : 0) << "row " << row << " column " << c;
            if (!expectNull && (c - 1) % 7 <= 3) {
                EXPECT_EQ(textAt(r, row, c), u"0") << "column " << c;
            }
        }
}

TEST(RowCells, ZeroIsNotNullInEveryKindOfCell) {
    RowsReport r(wideTable());
    ASSERT_TRUE(r.get()) << r.error();
    fillZeros(r);
    expectZeros(r);
    ASSERT_EQ(tfSetDataStorage(r.get(), 1), 0);
    expectZeros(r);
    ASSERT_EQ(tfSetDataStorage(r.get(), 0), 0);
    expectZeros(r);
}

TEST(RowCells, OriginalsOfAWideRowSurviveBothStorages) {
    RowsReport r(wideTable());
    fillZeros(r);
    // Row 2 is a retrieved row (not new): changing its items keeps originals, a null
    // original among them.
    int32_t seven = 7;
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 12, 2, 8, &seven), 0);    // long, was 0
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 12, 2, 4, &seven), 0);    // ulong, was 0
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 12, 2, 15, &seven), 0);   // long, was null
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 1, 2, 14, u"text"), 0);   // char, was ""
    auto expectChanged = [&] {
        EXPECT_EQ(textAt(r, 2, 8), u"7");
        EXPECT_EQ(textAt(r, 2, 8, true), u"0");
        EXPECT_EQ(textAt(r, 2, 4, true), u"0");
        EXPECT_EQ(textAt(r, 2, 15), u"7");
        EXPECT_EQ(textAt(r, 2, 15, true), u"<null>");
        EXPECT_EQ(textAt(r, 2, 14), u"text");
        EXPECT_EQ(textAt(r, 2, 14, true), u"");
        EXPECT_EQ(tfItemGetStatus(r.table(), r.get(), 0, 2, 15), 1);
        EXPECT_EQ(tfItemGetStatus(r.table(), r.get(), 0, 2, 16), 0);
    };
    expectChanged();
    ASSERT_EQ(tfSetDataStorage(r.get(), 1), 0);
    expectChanged();
    ASSERT_EQ(tfSetDataStorage(r.get(), 0), 0);
    expectChanged();
}

TEST(ValuePool, HandsFreedCellsOutAgainZeroedAndLargeOnesToTheHeap) {
    ZVHeap* heap = zvshrHeapCreate(0);
    {
        TFValuePool pool(heap);
        auto* a = static_cast<unsigned char*>(pool.Alloc(40));
        std::fill(a, a + 40, 0xAB);
        pool.Free(a, 40);
        // A cell of the same size class comes back zero-filled.
        auto* b = static_cast<unsigned char*>(pool.Alloc(36));
        for (int i = 0; i < 40; ++i) EXPECT_EQ(b[i], 0) << i;
        pool.Free(b, 36);

        size_t blocks = zvshrHeapBlockCount(heap);
        void* large = pool.Alloc(5000);
        EXPECT_EQ(zvshrHeapBlockCount(heap), blocks + 1);
        pool.Free(large, 5000);
        EXPECT_EQ(zvshrHeapBlockCount(heap), blocks);

        char16_t* text = pool.CopyText(u"twenty characters ok");
        EXPECT_EQ(std::u16string(text), u"twenty characters ok");
        pool.FreeText(text);
        EXPECT_EQ(pool.CopyText(nullptr), nullptr);
    }
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

// Enough cells to fill chunks of every size up to the largest: each is zeroed, none
// overlaps another, the pool counts the bytes it cut, and it gives every chunk back
// when it goes.
TEST(ValuePool, CellsOfGrowingChunksStayApartAndGoWithThePool) {
    ZVHeap* heap = zvshrHeapCreate(0);
    {
        TFValuePool pool(heap);
        constexpr size_t kCell = 1000, kCells = 24000;   // about 24 MB
        std::vector<unsigned char*> cells;
        for (size_t i = 0; i < kCells; ++i) {
            auto* cell = static_cast<unsigned char*>(pool.Alloc(kCell));
            ASSERT_EQ(cell[0] | cell[kCell - 1], 0) << i;
            std::fill(cell, cell + kCell, static_cast<unsigned char>(i * 7 + 1));
            cells.push_back(cell);
        }
        for (size_t i = 0; i < kCells; ++i) {
            const auto expected = static_cast<unsigned char>(i * 7 + 1);
            ASSERT_EQ(cells[i][0], expected) << i;
            ASSERT_EQ(cells[i][kCell - 1], expected) << i;
        }
        EXPECT_LT(zvshrHeapBlockCount(heap), 20u);   // a few large chunks, not thousands
        // What the pool says it cut is what was asked, within the chunks it took.
        EXPECT_EQ(pool.CarvedBytes(), kCell * kCells);
        EXPECT_GE(pool.ChunkBytes(), pool.CarvedBytes());
    }
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

// Texts of every length up to beyond the largest class, among ordinary cells: no text
// runs into another or into a cell, cells stay 8-byte aligned, a freed text's cell
// comes back for the next text of its length, and a long text is a heap block.
TEST(ValuePool, TextsOfEveryLengthStayApartFromEachOtherAndFromCells) {
    ZVHeap* heap = zvshrHeapCreate(0);
    {
        TFValuePool pool(heap);
        constexpr size_t kLengths = 80;
        const auto textOf = [](size_t length, char16_t c) { return std::u16string(length, c); };
        std::vector<char16_t*> texts;
        std::vector<unsigned char*> cells;
        for (size_t n = 0; n < kLengths; ++n) {
            texts.push_back(pool.CopyText(textOf(n, char16_t(u'a' + n % 26)).c_str()));
            auto* cell = static_cast<unsigned char*>(pool.Alloc(20));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(cell) % 8, 0u) << n;
            std::fill(cell, cell + 20, 0xCD);
            cells.push_back(cell);
        }
        // Every other text goes and comes back in other letters.
        for (size_t n = 1; n < kLengths; n += 2) {
            char16_t* freed = texts[n];
            pool.FreeText(freed);
            texts[n] = pool.CopyText(textOf(n, u'Z').c_str());
            if (n >= 4) {
                EXPECT_EQ(texts[n], freed) << "a text of " << n;
            }
        }
        for (size_t n = 0; n < kLengths; ++n) {
            EXPECT_EQ(std::u16string(texts[n]), textOf(n, n % 2 ? u'Z' : char16_t(u'a' + n % 26))) << n;
            EXPECT_EQ(std::count(cells[n], cells[n] + 20, 0xCD), 20) << n;
        }
        const size_t blocks = zvshrHeapBlockCount(heap);
        char16_t* longText = pool.CopyText(textOf(600, u'q').c_str());
        EXPECT_EQ(zvshrHeapBlockCount(heap), blocks + 1);
        EXPECT_EQ(std::u16string(longText), textOf(600, u'q'));
        pool.FreeText(longText);
        EXPECT_EQ(zvshrHeapBlockCount(heap), blocks);
    }
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

}  // namespace
