// Change blobs between reports: the bytes of a build, the merge of a block into an
// empty report and into one with the same rows, refusals of other columns, and
// blocks that are cut or damaged, which must change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/byte_blob.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "rows/item_access.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "sharing/change_blob.h"
#include "tests/rows/rows_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(20) name=name dbname=\"t.name\" update=yes)"
    u" column=(type=decimal(2) name=amount dbname=\"t.amount\" update=yes)"
    u" column=(type=date name=born dbname=\"t.born\" update=yes)"
    u" column=(type=number name=score dbname=\"t.score\" update=yes)"
    u" column=(type=real name=ratio dbname=\"t.ratio\" update=yes)"
    u" update=\"t\")";

TFDecimal decimalOf(const char16_t* text) {
    TFDecimal d;
    zvshrDecimalFromText(&d, text);
    return d;
}
TFDateTime dateOf(int year, int month, int day) {
    TFDateTime d;
    zvshrDateTimeMake(&d, year, month, day, 0, 0, 0, 0);
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}

// Rows as a retrieve leaves them: unchanged, ids 1 to n.
void retrieve(RowsReport& r, int32_t rows = 4) {
    TFDataBuffer* p = r.primary();
    for (int32_t i = 0; i < rows; ++i) {
        const uint32_t at = uint32_t(i);
        p->InsertRowAt(at, 1, heapValue<int32_t>(r.get(), i + 1));
        std::u16string name = u"n" + std::u16string(1, char16_t(u'a' + i));
        p->InsertRowAt(at, 2, heapText(r.get(), name.c_str()));
        p->InsertRowAt(at, 3, heapValue(r.get(), decimalOf(u"10.25")));
        p->InsertRowAt(at, 4, heapValue(r.get(), dateOf(2000 + i, 2, 29 - i)));
        p->InsertRowAt(at, 5, heapValue<double>(r.get(), 0.1 * i));
        if (i != 2) p->InsertRowAt(at, 6, heapValue<float>(r.get(), 1.5f));
    }
}

void setText(RowsReport& r, int32_t row, int32_t column, const char16_t* text, int kind = 0) {
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), kind, 1, row, column, text), 0);
}
void setNumber(RowsReport& r, int32_t row, int32_t column, double value) {
    ASSERT_EQ(tfSetItemRaw(r.table(), r.get(), 0, 2, row, column, &value), 0);
}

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
        TFDataBuffer* b = r.buffer(kind);
        for (uint32_t i = 0; b && i < b->rowCount(); ++i) {
            const TFRow* row = b->row(i);
            all += zvshrUtf8ToUtf16(std::to_string(row->trailer.status & ~TF_ROW_DELETED)) + u":";
            for (uint32_t c = 1; c < r.table()->descriptorCount; ++c) {
                all += itemText(r, kind, int32_t(i + 1), int32_t(c), false) + u"|";
                all += tfRowHasOriginal(row, c) ? itemText(r, kind, int32_t(i + 1), int32_t(c), true) : u"-";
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
    int32_t size;
    explicit Changes(RowsReport& r) : report(r), size(tfBuildChangeBlob(r.get(), &block, &rows)) {}
    ~Changes() { tfFreeChangeBlock(report.get(), block); }
    Bytes bytes() const {
        const unsigned char* b = static_cast<const unsigned char*>(block);
        return size > 0 ? Bytes(b, b + size) : Bytes{};
    }
};

// A report with rows in every buffer: row 1 changed, row 2 deleted, row 4 changed
// (and, when asked, filtered out), and a new row.
void makeChanges(RowsReport& a, bool filter = true) {
    retrieve(a);
    setText(a, 1, 2, u"O'Brien \u00e9");
    setNumber(a, 1, 5, 42.5);
    ASSERT_EQ(tfItemSetNull(a.table(), a.get(), 0, 11, 4, 6), 0);
    ASSERT_EQ(tfDeleteRow(a.get(), 2, 0), 1);
    ASSERT_EQ(tfInsertRow(a.get(), 0, 0, 0), 4);
    setText(a, 4, 2, u"new");
    const int32_t id = 9;
    ASSERT_EQ(tfSetItemRaw(a.table(), a.get(), 0, 12, 4, 1, &id), 0);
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
    a.primary()->InsertRowAt(0, 1, heapText(a.get(), u"old"));
    setText(a, 1, 1, u"new");
    Changes changes(a);
    std::ifstream golden(TF_TEST_DATA "/changes/one_modified_text.bin", std::ios::binary);
    const Bytes expected{std::istreambuf_iterator<char>(golden), {}};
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
    ASSERT_GT(b.size(), record + 18);
    EXPECT_EQ(b[record] & 0x80, 0x80);
    const Bytes items(b.begin() + long(record + 18), b.begin() + long(record + 18 + 8));
    EXPECT_EQ(items, (Bytes{0, 0, 0, 0, 7, 4, 1, 4})) << "the long 7, then the null text, each marker 4";
}

TEST(ChangeBlob, AppliedToAnEmptyReportRowsLandInTheirBuffers) {
    RowsReport a(kTable);
    makeChanges(a);
    Changes changes(a);
    ASSERT_GT(changes.size, 0);
    EXPECT_EQ(changes.rows, 4);
    RowsReport b(kTable);
    ASSERT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(b.primary()->rowCount(), 2u);
    EXPECT_EQ(b.buffer(1)->rowCount(), 1u);
    EXPECT_EQ(b.buffer(2)->rowCount(), 1u);
    EXPECT_TRUE(b.buffer(1)->row(0)->trailer.status & TF_ROW_DELETED);
    EXPECT_EQ(b.primary()->row(0)->trailer.status, TF_ROW_MODIFIED);
    EXPECT_EQ(itemText(b, 0, 1, 2, false), u"O'Brien \u00e9");
    EXPECT_EQ(itemText(b, 0, 1, 2, true), u"na");
    EXPECT_EQ(itemText(b, 2, 1, 6, true), u"1.5");
    EXPECT_FALSE(tfRowHasOriginal(b.primary()->row(0), 1)) << "an unchanged item keeps no original";
}

TEST(ChangeBlob, AppliedToTheSameRowsItRepeatsTheChanges) {
    RowsReport a(kTable), b(kTable);
    retrieve(b);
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
    ASSERT_EQ(tfSetItemRaw(a.table(), a.get(), 0, 4, 1, 2, &day), 0);
    Changes changes(a);
    for (const Case& c : cases) {
        RowsReport b(u"table(" + std::u16string(c.columns) + u" update=\"t\")");
        EXPECT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), c.answer)
            << zvshrUtf16ToUtf8(c.columns);
        EXPECT_EQ(b.primary()->rowCount(), c.answer == 0 ? 1u : 0u);
    }
    RowsReport b(kTable);
    EXPECT_EQ(tfApplyChangeBlob(b.get(), changes.block, 0), -1);
    EXPECT_EQ(tfApplyChangeBlob(b.get(), nullptr, 10), -5);
}

TEST(ChangeBlob, ARowFoundInTheFilterBufferMovesToPrimaryWithItsOldValues) {
    RowsReport a(kTable), b(kTable);
    retrieve(a);
    retrieve(b);
    setText(a, 3, 2, u"changed");
    ASSERT_EQ(tfCompileFilter(b.get(), u"id <> 3"), 0);
    ASSERT_EQ(tfApplyFilter(b.get()), 1);
    ASSERT_EQ(tfCompileFilter(b.get(), u""), 0);
    Changes changes(a);
    ASSERT_EQ(tfApplyChangeBlob(b.get(), changes.block, uint32_t(changes.size)), 0);
    EXPECT_EQ(b.buffer(2)->rowCount(), 0u);
    ASSERT_EQ(b.primary()->rowCount(), 4u);
    EXPECT_EQ(itemText(b, 0, 4, 1, false), u"3");
    EXPECT_EQ(itemText(b, 0, 4, 2, false), u"nc");
    EXPECT_EQ(b.primary()->row(3)->trailer.status, TF_ROW_MODIFIED);
}

TEST(ChangeBlob, ACutBlockChangesNothing) {
    RowsReport a(kTable);
    makeChanges(a);
    Changes changes(a);
    const Bytes whole = changes.bytes();
    for (bool withRows : {false, true}) {
        RowsReport b(kTable);
        if (withRows) retrieve(b);
        const std::string before = dump(b);
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            Bytes part(whole.begin(), whole.begin() + long(cut));
            part.push_back(0);   // a block of `cut` bytes, readable even when empty
            ASSERT_EQ(tfApplyChangeBlob(b.get(), part.data(), uint32_t(cut)), -1) << cut;
        }
        EXPECT_EQ(dump(b), before);
        Bytes longer = whole;
        longer.push_back(0);
        EXPECT_EQ(tfApplyChangeBlob(b.get(), longer.data(), uint32_t(longer.size())), -1) << "a byte too many";
        EXPECT_EQ(dump(b), before);
    }
}

// A block of one DATA record over the columns long, decimal and date, written field
// by field with the values a case puts in.
struct Record {
    uint16_t status = TF_ROW_MODIFIED;
    uint8_t nullFlag = 0;
    uint8_t marker = 4;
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
    for (uint32_t word : {4u, 17u, 4u, 12u, 10u, 4u}) blob->WriteU32(word);
    blob->WriteString(r.section);
    blob->WriteU32(1);
    blob->WriteU16(r.status);
    for (uint32_t word : {1u, 1u, 1u, 0u}) blob->WriteU32(word);
    if (r.status & TF_ROW_SENT) {
        blob->WriteByte(r.nullFlag);
    } else {
        blob->WriteByte(r.nullFlag);
        blob->WriteU32(9);
        blob->WriteByte(r.marker);
        blob->WriteByte(0);
        blob->WriteDecimal(&r.amount);
        blob->WriteByte(4);
        blob->WriteByte(0);
        blob->WriteDateTime(&r.born);
        blob->WriteByte(4);
    }
    for (const char16_t* name : {u"DELETE", u"FILTER"}) {
        blob->WriteString(name);
        blob->WriteU32(0);
    }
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
        b.primary()->InsertRowAt(0, 1, heapValue<int32_t>(b.get(), 1));
        EXPECT_EQ(tfApplyChangeBlob(b.get(), block.data(), uint32_t(block.size())), c.answer) << c.what;
        const bool applied = c.answer == 0 && !(record.status & TF_ROW_SENT);
        EXPECT_EQ(itemText(b, 0, 1, 1, false), applied ? u"9" : u"1") << c.what;
        EXPECT_EQ(b.primary()->row(0)->trailer.status, applied ? TF_ROW_MODIFIED : 0) << c.what;
    }
}

TEST(FindRowInBuffers, SearchesTheBuffersInOrderOrOnlyTheOneAsked) {
    RowsReport r(kTable);
    retrieve(r);
    ASSERT_EQ(tfDeleteRow(r.get(), 2, 0), 1);
    ASSERT_EQ(tfCompileFilter(r.get(), u"id <> 4"), 0);
    ASSERT_EQ(tfApplyFilter(r.get()), 1);
    struct Case {
        int kind;
        uint32_t id;
        bool onlyThis;
        int64_t index;
        int found;
    };
    const Case cases[] = {
        {0, 3, false, 1, 0}, {2, 2, false, 0, 1}, {0, 4, false, 0, 2}, {0, 4, true, -1, 0xFFFF},
        {1, 2, true, 0, 1},  {0, 9, false, -1, 0xFFFF},
    };
    for (const Case& c : cases) {
        int found = -2;
        EXPECT_EQ(tfFindRowInBuffers(r.table(), c.kind, c.id, c.onlyThis, &found), c.index) << c.id;
        EXPECT_EQ(found, c.found) << c.id;
    }
}

}  // namespace
