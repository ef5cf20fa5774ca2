// The large-value file: its signature and record layout, conversions between memory
// and disk storage, its removal, and a full disk that refuses a write.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "rows/item_access.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/value_file.h"
#include "rows_fixture.h"
#include "tests/host/scoped_variable.h"

namespace {

const char16_t* kColumns =
    u"table(column=(type=char(10) name=name dbname=\"t.name\" update=yes)\r\n"
    u" column=(type=long name=n dbname=\"t.n\" update=yes)\r\n"
    u" column=(type=decimal(2) name=d dbname=\"t.d\" update=yes)\r\n"
    u" column=(type=date name=day dbname=\"t.day\" update=yes)\r\n"
    u" update=\"t\"";

std::u16string tableText(bool disk) { return std::u16string(kColumns) + (disk ? u" data.storage=disk)" : u")"); }

std::vector<unsigned char> fileBytes(const TFValueFile* file) {
    off_t size = ::lseek(file->fd, 0, SEEK_END);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    EXPECT_EQ(::pread(file->fd, bytes.data(), bytes.size(), 0), size);
    return bytes;
}

size_t openDescriptors() {
    size_t n = 0;
    DIR* dir = ::opendir("/proc/self/fd");
    while (dirent* e = ::readdir(dir)) n += e->d_name[0] != '.';
    ::closedir(dir);
    return n;
}

std::u16string textAt(RowsReport& r, int32_t row, int32_t column, bool original) {
    char16_t buffer[64];
    char16_t* out = buffer;
    int rc = tfItemGetTextEx(r.table(), r.get(), 0, row, column, &out, original, 64, nullptr, nullptr, 0);
    return rc == TF_ITEM_NULL ? u"<null>" : std::u16string(buffer);
}

// Two retrieved rows: one changed (with originals, one of them null), one as fetched.
void fill(RowsReport& r) {
    TFDataBuffer* b = r.primary();
    TFDecimal d;
    zvshrDecimalFromText(&d, u"12.50");
    b->InsertRowAt(0, 1, heapText(r.get(), u"Ann"));
    b->InsertRowAt(0, 2, heapValue<int32_t>(r.get(), 7));
    b->InsertRowAt(0, 3, heapValue(r.get(), d));
    b->InsertRowAt(1, 1, heapText(r.get(), u""));
    TFTableBlock* t = r.table();
    EXPECT_EQ(tfSetItemRaw(t, r.get(), 0, 1, 1, 1, u"Bea"), 0);
    int32_t n = 8;
    EXPECT_EQ(tfSetItemRaw(t, r.get(), 0, 12, 1, 2, &n), 0);
    TFDateTime day{};
    zvshrParseDateTime(&day, u"2024-02-29", 2);
    EXPECT_EQ(tfSetItemRaw(t, r.get(), 0, 4, 1, 4, &day), 0);
}

void expectFilled(RowsReport& r) {
    EXPECT_EQ(textAt(r, 1, 1, false), u"Bea");
    EXPECT_EQ(textAt(r, 1, 1, true), u"Ann");
    EXPECT_EQ(textAt(r, 1, 2, false), u"8");
    EXPECT_EQ(textAt(r, 1, 2, true), u"7");
    EXPECT_EQ(textAt(r, 1, 3, false), u"12.50");
    EXPECT_EQ(textAt(r, 1, 4, false), u"2024-02-29");
    EXPECT_EQ(textAt(r, 1, 4, true), u"<null>");
    EXPECT_EQ(textAt(r, 2, 1, false), u"");   // an empty text is not null
    EXPECT_EQ(textAt(r, 2, 2, false), u"<null>");
}

TEST(ValueFile, StartsWithItsSignatureAndHoldsATextAsCountAndUnits) {
    RowsReport r(tableText(true));
    ASSERT_TRUE(r.get()) << r.error();
    TFValueFile* file = tfValueFileOf(r.get());
    ASSERT_TRUE(file);
    std::vector<unsigned char> start = fileBytes(file);
    ASSERT_EQ(start.size(), 4u);
    EXPECT_EQ(std::memcmp(start.data(), "TFTM", 4), 0);

    r.primary()->InsertRowAt(0, 1, heapText(r.get(), u"abc"));
    std::vector<unsigned char> bytes = fileBytes(file);
    ASSERT_EQ(bytes.size(), 14u);   // a 3-character text is a 10-byte record
    const unsigned char record[10] = {6, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0};
    EXPECT_EQ(std::memcmp(bytes.data() + 4, record, 10), 0);
    // The item's cell holds the offset of the count.
    EXPECT_EQ(tfCellWord(r.primary()->cells(), r.primary()->row(0)->image(), 1), 4u);

    // A changed value is appended again; the old record stays.
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 1, 1, 1, u"de"), 0);
    EXPECT_EQ(fileBytes(file).size(), 14u + 8u);
    EXPECT_EQ(textAt(r, 1, 1, true), u"abc");

    // Discarding every row leaves the file its signature alone, for the next rows.
    tfDiscardAllRows(r.get());
    EXPECT_EQ(fileBytes(file).size(), 4u);
    EXPECT_EQ(file->end, 4u);
    r.primary()->InsertRowAt(0, 1, heapText(r.get(), u"xy"));
    EXPECT_EQ(fileBytes(file).size(), 4u + 8u);
    EXPECT_EQ(textAt(r, 1, 1, false), u"xy");
}

// The table's data.storage Modify moves the rows between memory and the file.
TEST(ValueFile, MemoryToDiskAndBackKeepsValuesAndOriginals) {
    RowsReport r(tableText(false));
    fill(r);
    ASSERT_EQ(tfModifyReport(r.get(), u"tabulaform.table.data.storage=disk"), nullptr);
    ASSERT_TRUE(tfValueFileOf(r.get()));
    EXPECT_EQ(r.primary()->storage(), 1);
    EXPECT_GT(fileBytes(tfValueFileOf(r.get())).size(), 4u);
    expectFilled(r);
    ASSERT_EQ(tfModifyReport(r.get(), u"tabulaform.table.data.storage=memory"), nullptr);
    EXPECT_FALSE(tfValueFileOf(r.get()));
    EXPECT_EQ(r.table()->dataStorage, 0);
    EXPECT_EQ(r.primary()->storage(), 0);
    expectFilled(r);
}

// The file is one of the platform's temporary files, in its temporary directory,
// unlinked at once; where that directory is missing the table keeps memory storage.
TEST(ValueFile, IsATemporaryFileThatIsGoneWithItsReportAndNeverHasAName) {
    char scratch[] = "/tmp/tfvalueXXXXXX";
    ASSERT_NE(::mkdtemp(scratch), nullptr);
    size_t before = openDescriptors();
    {
        ScopedVariable tmpdir("TMPDIR", scratch);
        RowsReport r(tableText(true));
        TFValueFile* file = tfValueFileOf(r.get());
        ASSERT_TRUE(file);
        EXPECT_EQ(openDescriptors(), before + 1);
        const std::string name = zvshrUtf16ToUtf8(file->name);
        EXPECT_EQ(name.rfind(std::string(scratch) + "/ZVT", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
        EXPECT_NE(::access(name.c_str(), F_OK), 0);   // unlinked at creation
        r.primary()->InsertRowAt(0, 1, heapText(r.get(), u"x"));
    }
    EXPECT_EQ(openDescriptors(), before);
    {
        ScopedVariable tmpdir("TMPDIR", (std::string(scratch) + "/missing").c_str());
        RowsReport r(tableText(true));
        EXPECT_FALSE(tfValueFileOf(r.get()));
        EXPECT_EQ(r.table()->dataStorage, 0);
    }
    EXPECT_EQ(::rmdir(scratch), 0) << "nothing is left in the directory";
}

TEST(ValueFile, AFullDiskIsAnErrorAndKeepsTheOldValue) {
    RowsReport r(tableText(true));
    TFValueFile* file = tfValueFileOf(r.get());
    ASSERT_TRUE(file);
    r.primary()->InsertRowAt(0, 1, heapText(r.get(), u"old"));
    r.primary()->InsertRowAt(0, 2, heapValue<int32_t>(r.get(), 1));

    // Writes to /dev/full fail as on a full disk.
    int saved = ::dup(file->fd);
    int full = ::open("/dev/full", O_RDWR);
    ASSERT_GE(full, 0);
    ::dup2(full, file->fd);
    ::close(full);
    int32_t n = 2;
    int rcText = tfSetItemRaw(r.table(), r.get(), 0, 1, 1, 1, u"new");
    int rcLong = tfSetItemRaw(r.table(), r.get(), 0, 12, 1, 2, &n);
    ::dup2(saved, file->fd);
    ::close(saved);

    EXPECT_EQ(rcText, TF_ITEM_WRITE_FAILED);
    EXPECT_EQ(rcLong, TF_ITEM_WRITE_FAILED);
    EXPECT_EQ(textAt(r, 1, 1, false), u"old");
    EXPECT_EQ(textAt(r, 1, 2, false), u"1");
    EXPECT_EQ(r.primary()->row(0)->trailer.status, 0);
    EXPECT_EQ(tfRowOriginals(r.primary()->cells(), r.primary()->row(0)), nullptr);
    EXPECT_EQ(file->end, 4u + 10u + 4u);
    // The file takes writes again afterwards.
    EXPECT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 1, 1, 1, u"new"), 0);
    EXPECT_EQ(textAt(r, 1, 1, false), u"new");
}

// Rows as text read each value of a disk table as a copy from the file and give every
// copy back, a column without a text form included (here a four-byte value column of
// a type no definition text names, which the text leaves empty).
TEST(ValueFile, RowsAsTextGiveBackEveryValueReadFromTheFile) {
    RowsReport r(tableText(true));
    ASSERT_TRUE(tfValueFileOf(r.get()));
    fill(r);
    r.table()->columns[2].type = 9;
    auto describe = [&] {
        char16_t* text = tfDescribeReport(r.get(), u"tabulaform.data");
        std::u16string answer = text ? text : u"<none>";
        tfReportTextFree(r.get(), text);
        return answer;
    };
    EXPECT_EQ(describe(), u"Bea\t\t12.50\t2024-02-29\r\n\t\t\t");
    const size_t settled = zvshrHeapBlockCount(r.get()->heap);
    for (int i = 0; i < 5; ++i) describe();
    EXPECT_EQ(zvshrHeapBlockCount(r.get()->heap), settled);
    r.table()->columns[2].type = TF_COL_LONG;
}

// Filters and sorts read the values from the file, kept originals too, and give back
// every copy they read.
TEST(ValueFile, FiltersAndSortsReadValuesAndOriginalsFromTheFile) {
    RowsReport r(tableText(true));
    fill(r);
    struct FilterCase {
        const char16_t* filter;
        const char16_t* firstName;   // of the one row that stays
    };
    const FilterCase filters[] = {
        {u"n > 7", u"Bea"},
        {u"#2.original = 7", u"Bea"},
        {u"name like 'B%' and d > 12", u"Bea"},
        {u"#1.original like 'A%'", u"Bea"},
        {u"name like '' and #1.original like ''", u""},
    };
    auto filterAndSort = [&] {
        for (const FilterCase& c : filters) {
            ASSERT_EQ(tfCompileFilter(r.get(), c.filter), 0);
            EXPECT_EQ(tfApplyFilter(r.get()), 1) << zvshrUtf16ToUtf8(c.filter);
            EXPECT_EQ(textAt(r, 1, 1, false), c.firstName) << zvshrUtf16ToUtf8(c.filter);
            ASSERT_EQ(tfCompileFilter(r.get(), u""), 0);
            EXPECT_EQ(tfApplyFilter(r.get()), 0);
        }
        // Keys the sort evaluates and keys it reads from the column; the last leaves
        // the rows as filled.
        const struct {
            const char16_t* keys;
            const char16_t* first;
            const char16_t* second;
        } sorts[] = {
            {u"len(#1.original) * -1 a", u"Bea", u""},
            {u"name a", u"", u"Bea"},
            {u"name d", u"Bea", u""},
        };
        for (const auto& sort : sorts) {
            ASSERT_EQ(DS_SetSort(r.get(), sort.keys), 1);
            EXPECT_EQ(DS_Sort(r.get()), 1);
            EXPECT_EQ(textAt(r, 1, 1, false), sort.first) << zvshrUtf16ToUtf8(sort.keys);
            EXPECT_EQ(textAt(r, 2, 1, false), sort.second) << zvshrUtf16ToUtf8(sort.keys);
        }
    };
    filterAndSort();
    const size_t settled = zvshrHeapBlockCount(r.get()->heap);
    filterAndSort();
    EXPECT_EQ(zvshrHeapBlockCount(r.get()->heap), settled);
    expectFilled(r);
}

}  // namespace
