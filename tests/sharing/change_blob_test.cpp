// Change blobs between reports: the bytes of a build, the merge of a block into an
// empty report and into one with the same rows, refusals of other columns, and
// blocks that are cut or damaged, which must change nothing, as must a value the
// large-value file refuses halfway through a merge.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/byte_blob.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "rows/blob_values.h"
#include "rows/item_access.h"
#include "rows/row_filter.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/value_file.h"
#include "sharing/change_blob.h"
#include "tests/rows/rows_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The tests name these columns by number, from 1 for id to 6 for ratio. The text must end with its
// closing bracket, since the large-value test cuts off that last character to add an option.
const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(20) name=name dbname=\"t.name\" update=yes)"
    u" column=(type=decimal(2) name=amount dbname=\"t.amount\" update=yes)"
    u" column=(type=date name=born dbname=\"t.born\" update=yes)"
    u" column=(type=number name=score dbname=\"t.score\" update=yes)"
    u" column=(type=real name=ratio dbname=\"t.ratio\" update=yes)"
    u" update=\"t\")";

// The result of the conversion is not checked, so pass only texts that are valid decimals.
TFDecimal decimalOf(const char16_t* text) {
    TFDecimal d;
    zvshrDecimalFromText(&d, text);
    return d;
}
// The month is given from 1 here but kept from 0 in the record. The hour is overwritten after the
// record is made, because the null hour marks a date without a time of day.
TFDateTime dateOf(int year, int month, int day) {
    TFDateTime d;
    zvshrDateTimeMake(&d, year, month, day, 0, 0, 0, 0);
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}

// Rows as a retrieve leaves them: unchanged, ids 1 to n.
void retrieve(RowsReport& r, int32_t rows = 4) {
    // InsertRowAt is called once per column with the same row index: the calls fill one row and do
    // not add six. Its rows count from 0 and its columns from 1. The values come from the report's
    // own heap.
    TFDataBuffer* p = r.primary();
    for (int32_t i = 0; i < rows; ++i) {
        const uint32_t at = uint32_t(i);
        p->InsertRowAt(at, 1, heapValue<int32_t>(r.get(), i + 1));
        std::u16string name = u"n" + std::u16string(1, char16_t(u'a' + i));
        p->InsertRowAt(at, 2, heapText(r.get(), name.c_str()));
        p->InsertRowAt(at, 3, heapValue(r.get(), decimalOf(u"10.25")));
        // The dates run from 29 February 2000 back to 26 February 2003 as i goes from 0 to 3, one
        // day less with each later year, so that all of them exist.
        p->InsertRowAt(at, 4, heapValue(r.get(), dateOf(2000 + i, 2, 29 - i)));
        p->InsertRowAt(at, 5, heapValue<double>(r.get(), 0.1 * i));
        // Row 3 gets no ratio, so the dumps also cover an item that is null from the start.
        if (i != 2) p->InsertRowAt(at, 6, heapValue<float>(r.get(), 1.5f));
    }
}

// Rows and columns both count from 1 here, unlike InsertRowAt, and the change marks the row as
// modified. ASSERT_EQ leaves only this helper, so the calling test goes on after a refused set.
void setText(RowsReport& r, int32_t row, int32_t column, const char16_t* text, int kind = 0) {
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), kind, 1, row, column, text), 0);
}
// A number is passed by its address with type 2, while a text is passed as the pointer itself with
// type 1.
void setNumber(RowsReport& r, int32_t row, int32_t column, double value) {
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 2, row, column, &value), 0);
}

// Asks for null first, so that a null item reads as "null" and not as the empty text the zeroed
// buffer would give. The row counts from 1, and a text must fit the 64 units of the buffer.
std::u16string itemText(RowsReport& r, int kind, int32_t row, int32_t column, bool original) {
    char16_t buffer[64] = {};
    char16_t* out = buffer;
    int isNull = 0;
    tfItemIsNull(r.table(), r.get(), kind, row, column, original, &isNull);
    if (isNull) return u"null";
    tfItemGetTextEx(r.table(), r.get(), kind, row, column, &out, original, 64, nullptr, nullptr, 0);
    return buffer;
}

// Every row of the three buffers: status, then each item with its kept original
// ("-" when none is kept). Identifiers are left out: a report numbers its own rows.
std::string dump(RowsReport& r) {
    std::u16string all;
    for (int kind = 0; kind < 3; ++kind) {
        all += u"[" + std::u16string(1, char16_t(u'0' + kind)) + u"]";
        // The kinds are 0 for primary, 1 for deleted and 2 for filtered rows. A report may lack
        // one of these buffers, so the pointer is tested before its rows are counted.
        TFDataBuffer* b = r.buffer(kind);
        for (uint32_t i = 0; b && i < b->rowCount(); ++i) {
            const TFRow* row = b->row(i);
            // The deleted bit is masked out, so two dumps agree whether or not it is set. A test
            // that cares about the bit must look at the trailer itself.
            all += zvshrUtf8ToUtf16(std::to_string(row->trailer.status & ~TF_ROW_DELETED)) + u":";
            // Descriptor 0 is not a column, so the columns are 1 to descriptorCount - 1.
            for (uint32_t c = 1; c < r.table()->descriptorCount; ++c) {
                all += itemText(r, kind, int32_t(i + 1), int32_t(c), false) + u"|";
                all += tfRowHasOriginal(b->cells(), row, c) ? itemText(r, kind, int32_t(i + 1), int32_t(c), true) : u"-";
                all += u" ";
            }
            all += u"; ";
        }
    }
    return zvshrUtf16ToUtf8(all);
}

// The report's block, given back to its heap at the end.
struct Changes {
    RowsReport& report;
    void* block = nullptr;
    int32_t rows = 0;
    // Must stay the last member. Members are set in the order they are declared, and the build
    // that gives the size also fills block and rows; if size came first, their own initial values
    // would then wipe out what the build stored.
    int32_t size;
    explicit Changes(RowsReport& r) : report(r), size(tfBuildChangeBlob(r.get(), &block, &rows)) {}
    // The block belongs to the report's heap, so a Changes must be declared after its report and
    // go before it.
    ~Changes() { tfFreeChangeBlock(report.get(), block); }
    Bytes bytes() const {
        const unsigned char* b = static_cast<const unsigned char*>(block);
        // A build with nothing to send gives a size of -1, which must not be used as a length, so
        // the result is empty.
        return size > 0 ? Bytes(b, b + size) : Bytes{};
    }
};

// A report with rows in every buffer: row 1 changed, row 2 deleted, row 4 changed
// (and, when asked, filtered out), and a new row.
void makeChanges(RowsReport& a, bool filter = true) {
    // The steps depend on their order, because row numbers shift. The item of id 4 is set to null
    // while that row is still number 4. Deleting row 2 then moves it to 3, and the inserted row
    // becomes the new number 4, which takes id 9.
    retrieve(a);
    setText(a, 1, 2, u"O'Brien \u00e9");
    setNumber(a, 1, 5, 42.5);
    ASSERT_EQ(tfItemSetNull(a.table(), a.get(), 0, 11, 4, 6), 0);
    ASSERT_EQ(tfDeleteRow(a.get(), 2, 0), 1);
    ASSERT_EQ(tfInsertRow(a.get(), 0, 0, 0), 4);
    setText(a, 4, 2, u"new");
    const int32_t id = 9;
    ASSERT_EQ(tfSetItemRaw(a.table(), a.get(), 0, 12, 4, 1, &id), 0);
    // Without the filter the changed row with id 4 stays in primary. With it that row goes to the
    // filter buffer, and primary keeps ids 1, 3 and 9.
    if (!filter) return;
    ASSERT_EQ(tfCompileFilter(a.get(), u"id <> 4"), 0);
    ASSERT_GE(tfApplyFilter(a.get()), 0);
}

TEST(ChangeBlob, AReportWithoutChangesGivesNoBlock) {
    RowsReport a(kTable);
    retrieve(a);
    Changes changes(a);
    EXPECT_EQ(changes.size, -1);
    EXPECT_EQ(changes.block, nullptr);
    EXPECT_EQ(changes.rows, 0);
}

TEST(ChangeBlob, OneModifiedTextRowGivesTheBytesOfItsLayout) {
    RowsReport a(u"table(column=(type=char(10) name=name dbname=\"t.name\" update=yes) update=\"t\")");
    // The old text is put in as a retrieve would do it, so the set that follows counts as a
    // modification and keeps "old" as the original.
    a.primary()->InsertRowAt(0, 1, heapText(a.get(), u"old"));
    setText(a, 1, 1, u"new");
    Changes changes(a);
    std::ifstream golden(TF_TEST_DATA "/changes/one_modified_text.bin", std::ios::binary);
    const Bytes expected{std::istreambuf_iterator<char>(golden), {}};
    // A file that cannot be opened reads as empty, and so does a failed build; without this check
    // the two would compare equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(changes.bytes(), expected);
    EXPECT_EQ(changes.rows, 1);
}

TEST(ChangeBlob, ANewRowKeepsNoOriginals) {
    RowsReport a(u"table(column=(type=long name=n dbname=\"t.n\") column=(type=char(4) name=s dbname=\"t.s\") update=\"t\")");
    ASSERT_EQ(tfInsertRow(a.get(), 0, 0, 0), 1);
    const int32_t n = 7;
    ASSERT_EQ(tfSetItemRaw(a.table(), a.get(), 0, 12, 1, 1, &n), 0);
    Changes changes(a);
    const Bytes b = changes.bytes();
    // magic 52, version 30, four words 20 (two columns), "DATA" 14 and its count 4.
    const size_t record = 52 + 30 + 20 + 14 + 4;
    // A record starts with 18 bytes ahead of its items: the 16-bit status and four 32-bit words.
    ASSERT_GT(b.size(), record + 18);
    // The status is written big-endian, so the first byte of the record holds its upper half and
    // this tests bit 0x8000.
    EXPECT_EQ(b[record] & 0x80, 0x80);
    // Eight bytes hold both items: a null flag 0, the four bytes of 7 and the marker 4, then a
    // null flag 1 and a marker 4. A null item has no value bytes between the two.
    const Bytes items(b.begin() + long(record + 18), b.begin() + long(record + 18 + 8));
    EXPECT_EQ(items, (Bytes{0, 0, 0, 0, 7, 4, 1, 4})) << "the long 7, then the null text, each marker 4";
}

TEST(ChangeBlob, AppliedToAnEmptyReportRowsLandInTheirBuffers) {
    RowsReport a(kTable);
    makeChanges(a);
    Changes changes(a);
    ASSERT_GT(changes.size, 0);
    // The four rows are the changed id 1, the new id 9, the deleted id 2 and the filtered id 4. Id
    // 3 was not touched and does not travel, which is why primary ends with two rows and not
    // three.
    EXPECT_EQ(changes.rows, 4);
    RowsReport b(kTable);
    ASSERT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(b.primary()->rowCount(), 2u);
    EXPECT_EQ(b.buffer(1)->rowCount(), 1u);
    EXPECT_EQ(b.buffer(2)->rowCount(), 1u);
    EXPECT_TRUE(b.buffer(1)->row(0)->trailer.status & TF_ROW_DELETED);
    EXPECT_EQ(b.primary()->row(0)->trailer.status, TF_ROW_MODIFIED);
    EXPECT_EQ(itemText(b, 0, 1, 2, false), u"O'Brien \u00e9");
    // Originals travel with the changes, so a report that never held the row still knows the "na"
    // that was there before the edit.
    EXPECT_EQ(itemText(b, 0, 1, 2, true), u"na");
    // Id 4 is the only filtered row. Its ratio is null now, and the retrieved 1.5 survives as the
    // original.
    EXPECT_EQ(itemText(b, 2, 1, 6, true), u"1.5");
    EXPECT_FALSE(tfRowHasOriginal(b.primary()->cells(), b.primary()->row(0), 1)) << "an unchanged item keeps no original";
}

TEST(ChangeBlob, AppliedToTheSameRowsItRepeatsTheChanges) {
    RowsReport a(kTable), b(kTable);
    retrieve(b);
    // No filter here: both reports then keep the same rows in primary, and the whole dumps can be
    // compared.
    makeChanges(a, false);
    Changes changes(a);
    ASSERT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(dump(b), dump(a));
    EXPECT_EQ(b.primary()->rowCount(), 4u);
    EXPECT_EQ(b.buffer(1)->rowCount(), 1u);
    // Applied twice, the block finds every row it carries, the new one included.
    ASSERT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(b.primary()->rowCount(), 4u);
}

TEST(ChangeBlob, DateAndDatetimeAgreeOtherTypesDoNot) {
    struct Case {
        const char16_t* columns;
        int32_t answer;
    };
    // The sender has a long and a date column. A datetime may stand in for the date, but a number
    // may not stand in for the long, and one column fewer or more is refused as well. The answer
    // for each mismatch is -3, with no row added.
    const Case cases[] = {
        {u"column=(type=long name=a dbname=\"a\") column=(type=datetime name=b dbname=\"b\")", 0},
        {u"column=(type=number name=a dbname=\"a\") column=(type=date name=b dbname=\"b\")", -3},
        {u"column=(type=long name=a dbname=\"a\")", -3},
        {u"column=(type=long name=a dbname=\"a\") column=(type=date name=b dbname=\"b\") "
         u"column=(type=long name=c dbname=\"c\")", -3},
    };
    RowsReport a(u"table(column=(type=long name=a dbname=\"a\") column=(type=date name=b dbname=\"b\") update=\"t\")");
    const TFDateTime day = dateOf(1999, 12, 31);
    a.primary()->InsertRowAt(0, 1, heapValue<int32_t>(a.get(), 1));
    // The date was null when the row was put in, so this set makes the row modified; without it
    // there would be no block to apply.
    ASSERT_EQ(tfSetItemRaw(a.table(), a.get(), 0, 4, 1, 2, &day), 0);
    Changes changes(a);
    for (const Case& c : cases) {
        RowsReport b(u"table(" + std::u16string(c.columns) + u" update=\"t\")");
        EXPECT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), c.answer)
            << zvshrUtf16ToUtf8(c.columns);
        EXPECT_EQ(b.primary()->rowCount(), c.answer == 0 ? 1u : 0u);
    }
    RowsReport b(kTable);
    // A size of 0 counts as a damaged block, -1, while a null block has its own answer, -5,
    // whatever size comes with it.
    EXPECT_EQ(tfApplyChangeBlob(b.get(), changes.block, 0), -1);
    EXPECT_EQ(tfApplyChangeBlob(b.get(), nullptr, 10), -5);
}

TEST(ChangeBlob, ARowFoundInTheFilterBufferMovesToPrimaryWithItsOldValues) {
    RowsReport a(kTable), b(kTable);
    retrieve(a);
    retrieve(b);
    setText(a, 3, 2, u"changed");
    // Moves only id 3 of the receiver to its filter buffer, the same row the sender has changed.
    ASSERT_EQ(tfCompileFilter(b.get(), u"id <> 3"), 0);
    ASSERT_EQ(tfApplyFilter(b.get()), 1);
    // Emptying the filter text does not bring the row back, since no apply follows. The merge
    // itself has to move it.
    ASSERT_EQ(tfCompileFilter(b.get(), u""), 0);
    Changes changes(a);
    ASSERT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(b.buffer(2)->rowCount(), 0u);
    ASSERT_EQ(b.primary()->rowCount(), 4u);
    // The row that was third comes back as the last one, number 4. Its name is still the
    // receiver's "nc", not the "changed" of the block, yet its status says modified.
    EXPECT_EQ(itemText(b, 0, 4, 1, false), u"3");
    EXPECT_EQ(itemText(b, 0, 4, 2, false), u"nc");
    EXPECT_EQ(b.primary()->row(3)->trailer.status, TF_ROW_MODIFIED);
}

TEST(ChangeBlob, ACutBlockChangesNothing) {
    RowsReport a(kTable);
    makeChanges(a);
    Changes changes(a);
    const Bytes whole = changes.bytes();
    // The cuts run against an empty report and against one that holds the rows, so both adding and
    // updating are shown to leave nothing behind.
    for (bool withRows : {false, true}) {
        RowsReport b(kTable);
        if (withRows) retrieve(b);
        const std::string before = dump(b);
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            // The added byte also keeps data() from being null at a cut of 0, which would answer
            // -5 instead of -1. The size passed on stays the cut.
            Bytes part(whole.begin(), whole.begin() + long(cut));
            part.push_back(0);   // a block of `cut` bytes, readable even when empty
            ASSERT_EQ(tfApplyChangeBlob(b.get(), part.data(), uint32_t(cut)), -1) << cut;
        }
        // One report takes all the cut blocks in turn, so a change made by a single one of them
        // would still show here.
        EXPECT_EQ(dump(b), before);
        Bytes longer = whole;
        longer.push_back(0);
        EXPECT_EQ(tfApplyChangeBlob(b.get(), longer.data(), uint32_t(longer.size())), -1) << "a byte too many";
        EXPECT_EQ(dump(b), before);
    }
}

// The value file takes only so many more bytes (a file size limit, with the signal
// it would raise ignored), so that the merge is refused at each of its writes in
// turn; every refusal leaves the report as it was.
TEST(ChangeBlob, AValueTheLargeValueFileRefusesUndoesTheWholeMerge) {
    RowsReport a(kTable);
    makeChanges(a);
    Changes changes(a);
    // Cuts the closing bracket off the table text and appends the disk storage option with a new
    // bracket, so that the columns stay the same as in kTable.
    const std::u16string disk = std::u16string(kTable).substr(0, std::u16string(kTable).size() - 1) +
                                u" data.storage=disk)";
    for (bool withRows : {false, true}) {
        // The same merge without a size limit gives the dump that the limited report must reach in
        // the end, after all its refusals.
        RowsReport expected(disk);
        if (withRows) retrieve(expected);
        ASSERT_EQ(tfApplyChangeBlob(expected.get(), changes.block, uint32_t(changes.size)), 0);
        const std::string merged = dump(expected);

        RowsReport b(disk);
        ASSERT_TRUE(tfValueFileOf(b.get()));
        if (withRows) retrieve(b);
        const std::string before = dump(b);
        const int fd = tfValueFileOf(b.get())->fd;
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the limit raises SIGXFSZ, which would end the process. Ignored, it leaves a
        // write that fails with an error the merge can answer.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        int refusals = 0;
        // Starts with no room at all and adds 4 bytes a round, so the first failing write moves
        // further into the merge. The loop ends with the first merge that succeeds.
        for (rlim_t room = 0;; room += 4) {
            struct stat st{};
            // The limit is a position in the file, not a count of new bytes. The size is therefore
            // read again in each round, as a refused merge may have left the file longer.
            ASSERT_EQ(::fstat(fd, &st), 0);
            rlimit limit = saved;
            // Only the soft limit is lowered. The hard limit stays, so an ordinary process may
            // raise the soft one again.
            limit.rlim_cur = rlim_t(st.st_size) + room;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            const int32_t answer = tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size));
            // Put back before the answer is looked at: the limit holds for the whole process, and
            // a failure message written to a file could run into it too.
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
            if (answer == 0) break;
            ASSERT_EQ(answer, -1) << room;
            ASSERT_EQ(dump(b), before) << "refused with room for " << room << " bytes";
            ++refusals;
        }
        std::signal(SIGXFSZ, oldHandler);
        // More than three refusals show that the merge was stopped at several points, not only at
        // its first write.
        EXPECT_GT(refusals, 3);
        EXPECT_EQ(dump(b), merged);
    }
}

// A block of one DATA record over the columns long, decimal and date, written field
// by field with the values a case puts in.
struct Record {
    // The defaults describe a valid modified row, so each case has to change only the field it is
    // about. The null flag and the marker belong to the first item, the long.
    uint16_t status = TF_ROW_MODIFIED;
    uint8_t nullFlag = 0;
    // A marker of 4 means that no original follows, so the next byte is already the null flag of
    // the next item.
    uint8_t marker = 4;
    // A count other than 0 is written alone in place of the whole magic text, with no units behind
    // it.
    uint32_t textCount = 0;   // 0: the magic is written as it is
    TFDecimal amount = decimalOf(u"1.5");
    TFDateTime born = dateOf(2001, 1, 1);
    const char16_t* section = u"DATA";
};

Bytes blockOf(const Record& r) {
    TFByteBlob* blob = new TFByteBlob;
    blob->AddRef();
    if (r.textCount)
        blob->WriteU32(r.textCount);
    else
        blob->WriteString(u"zelvantorium changeblob");
    blob->WriteString(u"Version 9.0");
    // Three words and then one for each column: six for the three columns here, as five for two
    // columns and seven for four in the tests that count the bytes.
    for (uint32_t word : {4u, 17u, 4u, 12u, 10u, 4u}) blob->WriteU32(word);
    blob->WriteString(r.section);
    blob->WriteU32(1);
    blob->WriteU16(r.status);
    // With the 16-bit status these four words make up the 18 bytes ahead of the items.
    for (uint32_t word : {1u, 1u, 1u, 0u}) blob->WriteU32(word);
    // A row with this status bit carries no items, only one byte that must be the deletion mark 5.
    // The null flag's field is used again to hold it.
    if (r.status & TF_ROW_SENT) {
        blob->WriteByte(r.nullFlag);
    } else {
        blob->WriteByte(r.nullFlag);
        // The receiving row holds 1 in this column, so a 9 found there later proves that the
        // record was applied.
        blob->WriteU32(9);
        blob->WriteByte(r.marker);
        blob->WriteByte(0);
        blob->WriteDecimal(&r.amount);
        blob->WriteByte(4);
        blob->WriteByte(0);
        blob->WriteDateTime(&r.born);
        blob->WriteByte(4);
    }
    // Both sections are written even when they have no rows, each as its name and a count of 0.
    for (const char16_t* name : {u"DELETE", u"FILTER"}) {
        blob->WriteString(name);
        blob->WriteU32(0);
    }
    // The byte blob's own header is not part of a change block, which starts with the magic. The
    // bytes are copied out here because the blob's memory must not be used after the release
    // below.
    Bytes out(blob->data() + TF_BLOB_HEADER, blob->data() + blob->GetLength());
    out.insert(out.end(), 10, 0);
    blob->Release();
    return out;
}

TEST(ChangeBlob, FieldsOutOfRangeRefuseTheWholeBlock) {
    const char16_t* table =
        u"table(column=(type=long name=n dbname=\"n\") column=(type=decimal(2) name=a dbname=\"a\")"
        u" column=(type=date name=d dbname=\"d\") update=\"t\")";
    struct Case {
        const char* what;
        void (*change)(Record&);
        int32_t answer;
    };
    // Most refusals sit one step past a limit: scale 28 passes and 29 does not. Months are kept
    // from 0, so 12 is the thirteenth, and month 1 with day 30 is February 30. The microseconds
    // case also sets an hour, so that the date has a time of day. The magic count 0x80000001 would
    // wrap to 2 bytes if doubled in 32 bits.
    const Case cases[] = {
        {"as written (the magic in small letters, an older version)", [](Record&) {}, 0},
        {"a status bit no row carries", [](Record& r) { r.status |= 0x0400; }, -1},
        {"a deletion mark other than 5", [](Record& r) { r.status = TF_ROW_SENT; r.nullFlag = 4; }, -1},
        {"the deletion mark", [](Record& r) { r.status = TF_ROW_SENT; r.nullFlag = 5; }, 0},
        {"a null flag of 2", [](Record& r) { r.nullFlag = 2; }, -1},
        {"an original marker of 5", [](Record& r) { r.marker = 5; }, -1},
        {"a decimal scale of 29", [](Record& r) { r.amount.bytes[15] = 29; }, -1},
        {"a decimal scale of 28", [](Record& r) { r.amount.bytes[15] = 28; }, 0},
        {"decimal byte 12 set", [](Record& r) { r.amount.bytes[12] = 1; }, -1},
        {"decimal byte 13 set", [](Record& r) { r.amount.bytes[13] = 1; }, -1},
        {"month 13", [](Record& r) { r.born.month = 12; }, -1},
        {"February 30", [](Record& r) { r.born.month = 1; r.born.day = 30; }, -1},
        {"hour 24", [](Record& r) { r.born.hour = 24; }, -1},
        {"a million microseconds", [](Record& r) { r.born.hour = 1; r.born.microseconds = 1000000; }, -1},
        {"a magic count that wraps", [](Record& r) { r.textCount = 0x80000001u; }, -1},
        {"another section name", [](Record& r) { r.section = u"DATA2"; }, -1},
    };
    for (const Case& c : cases) {
        Record record;
        c.change(record);
        const Bytes block = blockOf(record);
        RowsReport b(table);
        // Only the long is filled, with 1, and the status stays 0, so both an applied and a
        // refused block can be told from this one row.
        b.primary()->InsertRowAt(0, 1, heapValue<int32_t>(b.get(), 1));
        EXPECT_EQ(tfApplyChangeBlob(b.get(), block.data(), uint32_t(block.size())), c.answer) << c.what;
        // The deletion mark is accepted with 0 but brings no items, so the row in primary must
        // still read 1 and have no status bit.
        const bool applied = c.answer == 0 && !(record.status & TF_ROW_SENT);
        EXPECT_EQ(itemText(b, 0, 1, 1, false), applied ? u"9" : u"1") << c.what;
        EXPECT_EQ(b.primary()->row(0)->trailer.status, applied ? TF_ROW_MODIFIED : 0) << c.what;
    }
}

}  // namespace

namespace {

// Blob columns: "doc" shown by a table blob, "ink" by an ink picture, "raw" by nothing
// (its items stay home).
const char16_t* kBlobs =
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=blob name=doc dbname=\"t.doc\")"
    u" column=(type=blob name=ink dbname=\"t.ink\")"
    u" column=(type=blob name=raw dbname=\"t.raw\") update=\"t\")\r\n"
    u"tableblob(band=detail id=2 x=\"1\" y=\"2\" height=\"10\" width=\"20\" table=\"t\" keyclause=\"k\""
    u" template=\"a.doc\" clientname=\"'c'\")\r\n"
    u"inkpic(band=detail id=3 x=\"30\" y=\"2\" height=\"10\" width=\"20\" table=\"t\" keyclause=\"k\""
    u" backimage=\"b.bmp\")\r\n";

// A value of the blob column holding the bytes (a table-blob item or an ink's block).
void* blobOf(RowsReport& r, uint32_t column, const Bytes& bytes) {
    // The value is made for one report and one column, so it must be put into that same report and
    // column, which then keep it.
    return tfBlobValueFromBytes(r.get(), column, 0, 0, bytes.data(), uint32_t(bytes.size()));
}

// The bytes of a blob item; "null" as one byte 0xEE stands for none.
Bytes blobAt(RowsReport& r, int kind, uint32_t row, uint32_t column) {
    const TFDataBuffer* b = r.buffer(kind);
    // The row counts from 0 here, while itemText counts from 1. An item that is got must be
    // released again, and the bytes are copied out before that.
    const void* item = b->GetItem(row, column);
    // An empty blob gives no bytes and a missing one gives 0xEE, so the two differ. No test may
    // therefore store a blob of the single byte 0xEE.
    if (!item) return Bytes{0xEE};
    Bytes out;
    EXPECT_TRUE(tfBlobValueBytes(r.get(), column, item, &out));
    b->ReleaseItem(column, item);
    return out;
}

void retrieveBlobs(RowsReport& r, int32_t rows, unsigned char mark) {
    for (int32_t i = 0; i < rows; ++i) {
        const uint32_t at = uint32_t(i);
        ASSERT_TRUE(r.primary()->InsertRowAt(at, 1, heapValue<int32_t>(r.get(), i + 1)));
        // The second byte is the row index, which tells the rows apart. Column 3, the ink, is left
        // out and stays null.
        ASSERT_TRUE(r.primary()->InsertRowAt(at, 2, blobOf(r, 2, {mark, uint8_t(i)})));
        ASSERT_TRUE(r.primary()->InsertRowAt(at, 4, blobOf(r, 4, {mark})));
    }
}

// Where the blob items of the first DATA record of a kBlobs block start: the header
// (magic 52, version 30, seven words 28, "DATA" 14, count 4), the record's 18 bytes and
// the long item (6).
constexpr size_t kFirstBlobItem = 52 + 30 + 28 + 14 + 4 + 18 + 6;

TEST(ChangeBlob, BlobsShownByTheirObjectsTravelWithTheirBytes) {
    RowsReport a(kBlobs);
    ASSERT_NE(a.get(), nullptr) << a.error();
    ASSERT_EQ(tfInsertRow(a.get(), 0, 0, 0), 1);
    const int32_t id = 7;
    ASSERT_EQ(tfSetItemRaw(a.table(), a.get(), 0, 12, 1, 1, &id), 0);
    ASSERT_TRUE(a.primary()->SetItem(0, 2, blobOf(a, 2, {0xAA, 0xBB, 0xCC})));
    ASSERT_TRUE(a.primary()->SetItem(0, 4, blobOf(a, 4, {0x11})));
    Changes changes(a);
    const Bytes b = changes.bytes();
    ASSERT_GT(b.size(), kFirstBlobItem + 18);
    const Bytes items(b.begin() + long(kFirstBlobItem), b.begin() + long(kFirstBlobItem + 18));
    // The doc item takes 13 bytes: a presence byte 0, the big-endian length L, the little-endian
    // inner count, the data and a closing 0. L covers the inner count too, so 4 + 3 = 7. The ink
    // has no data and takes 5 bytes: the presence byte 1 and an L of 0xFFFFFFFF.
    EXPECT_EQ(items, (Bytes{0, 0, 0, 0, 7, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0,   // doc: L 7, count 3 little-endian
                            1, 0xFF, 0xFF, 0xFF, 0xFF}))                      // ink: none; raw: nothing
        << "then the sections DELETE and FILTER";
    // After the items come two empty sections, each an 18-byte name and a 4-byte count, and then
    // 10 closing bytes.
    EXPECT_EQ(b.size(), kFirstBlobItem + 18 + 18 + 4 + 18 + 4 + 10);

    // Into an empty report the row comes with its data; into one that holds the row,
    // the data replace the item's, and an item the block has no data for stays.
    RowsReport empty(kBlobs), held(kBlobs);
    ASSERT_EQ(tfApplyChangeBlob(empty.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(blobAt(empty, 0, 0, 2), (Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(blobAt(empty, 0, 0, 3), Bytes{0xEE});
    EXPECT_EQ(blobAt(empty, 0, 0, 4), Bytes{0xEE}) << "a blob no object shows stays home";
    EXPECT_EQ(empty.primary()->row(0)->trailer.status & TF_ROW_NEW, TF_ROW_NEW);
    // The second time the block finds the row it added itself and replaces the data, so there is
    // still one row.
    ASSERT_EQ(tfApplyChangeBlob(empty.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(empty.primary()->rowCount(), 1u);
    EXPECT_EQ(blobAt(empty, 0, 0, 2), (Bytes{0xAA, 0xBB, 0xCC})) << "applied twice over its own row";

    retrieveBlobs(held, 2, 0x50);
    // An ink that only the receiver has. The sender's row has none, so the merge must leave this
    // one alone.
    ASSERT_TRUE(held.primary()->SetItem(1, 3, blobOf(held, 3, {0x77})));
    RowsReport sender(kBlobs);
    retrieveBlobs(sender, 2, 0x50);
    const int32_t newId = 20;
    // Changes the id, which is the key column. The receiver must still find its row 2, which then
    // takes the new id 20.
    ASSERT_EQ(tfSetItemRaw(sender.table(), sender.get(), 0, 12, 2, 1, &newId), 0);
    // The row's item goes with its file before the empty data take its place.
    tfReleaseBlobData(sender.get(), 2, const_cast<void*>(sender.primary()->GetItem(1, 2)));
    // Comes after the call above, which needs the item, and before SetItem puts the new value into
    // the freed place.
    sender.primary()->FreeItem(1, 2);
    ASSERT_TRUE(sender.primary()->SetItem(1, 2, blobOf(sender, 2, {})));
    // The raw column is shown by no object, so this 0x99 is not sent and the receiver keeps its
    // 0x50.
    ASSERT_TRUE(sender.primary()->SetItem(1, 4, blobOf(sender, 4, {0x99})));
    Changes modified(sender);
    ASSERT_EQ(modified.rows, 1);
    ASSERT_EQ(tfApplyChangeBlob(held.get(), modified.block, uint32_t(modified.size)), 0);
    EXPECT_EQ(itemText(held, 0, 2, 1, false), u"20");
    EXPECT_EQ(blobAt(held, 0, 1, 2), Bytes{}) << "an empty blob is data too";
    EXPECT_EQ(blobAt(held, 0, 1, 3), Bytes{0x77});
    EXPECT_EQ(blobAt(held, 0, 1, 4), Bytes{0x50});
    // Row 1 was not changed by the sender, so it is not in the block and must keep its own bytes.
    EXPECT_EQ(blobAt(held, 0, 0, 2), (Bytes{0x50, 0}));
}

TEST(ChangeBlob, BlobItemsWhoseCountsDisagreeRefuseTheWholeBlock) {
    RowsReport a(kBlobs);
    ASSERT_EQ(tfInsertRow(a.get(), 0, 0, 0), 1);
    const int32_t id = 1;
    ASSERT_EQ(tfSetItemRaw(a.table(), a.get(), 0, 12, 1, 1, &id), 0);
    ASSERT_TRUE(a.primary()->SetItem(0, 2, blobOf(a, 2, {0xAA, 0xBB, 0xCC})));
    ASSERT_TRUE(a.primary()->SetItem(0, 3, blobOf(a, 3, {0x10, 0x20})));
    Changes changes(a);
    const Bytes whole = changes.bytes();
    // The ink starts 13 bytes further on: 1 for presence, 4 for L, 4 for the inner count, 3 for
    // the data and the closing 0.
    const size_t doc = kFirstBlobItem, ink = kFirstBlobItem + 13;
    struct Case {
        const char* what;
        size_t at;
        Bytes bytes;
    };
    // Each case overwrites bytes in place, so the block keeps its size. Offset 1 of an item is L
    // and offset 5 the lowest byte of the inner count. For the doc, L is 7, so the inner count has
    // to be 3. The last case turns only the presence byte to 1 and leaves the ink's own L of 4 + 2
    // = 6, which no longer fits.
    const Case cases[] = {
        {"a presence byte of 2", doc, {2}},
        {"an inner count one short of L - 4", doc + 5, {2}},
        {"an inner count one past L - 4", doc + 5, {4}},
        {"an inner count in the other byte order", doc + 5, {0, 0, 0, 3}},
        {"L below 4", doc + 1, {0, 0, 0, 3}},
        {"L of 0xFFFFFFFF with data", doc + 1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"L past the bytes left", doc + 1, {0x7F, 0xFF, 0xFF, 0xFE}},
        {"no data but an L", ink, {1, 0, 0, 0, 6}},
    };
    RowsReport b(kBlobs);
    retrieveBlobs(b, 1, 0x50);
    // The undamaged block has to be accepted first, so that the refusals below are due to the
    // changed bytes alone. It finds the row by its id 1 and fills the ink that was null.
    ASSERT_EQ(tfApplyChangeBlob(b.get(), whole.data(), uint32_t(whole.size())), 0) << "as built";
    EXPECT_EQ(blobAt(b, 0, 0, 3), (Bytes{0x10, 0x20}));
    for (const Case& c : cases) {
        RowsReport target(kBlobs);
        // The target holds a row with the same id, so a damaged block that got through would
        // replace its doc bytes 0x50, 0.
        retrieveBlobs(target, 1, 0x50);
        Bytes damaged = whole;
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + long(c.at));
        EXPECT_EQ(tfApplyChangeBlob(target.get(), damaged.data(), uint32_t(damaged.size())), -1) << c.what;
        EXPECT_EQ(target.primary()->rowCount(), 1u) << c.what;
        EXPECT_EQ(blobAt(target, 0, 0, 2), (Bytes{0x50, 0})) << c.what;
    }
    // The cuts also fall inside the blob items, between L, the inner count and the data, and each
    // must be refused as a whole.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + long(cut));
        part.push_back(0);
        ASSERT_EQ(tfApplyChangeBlob(b.get(), part.data(), uint32_t(cut)), -1) << cut;
    }
}

}  // namespace
