// Reading data streams built from the stream layout alone: both text forms, either
// byte order, the older versions, row headers, the blob values of presented columns;
// and streams that do not hold together, which are refused whole while the report
// keeps the rows it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/report_record.h"
#include "model/table_block.h"
#include "reportfile/tlr_operations.h"
#include "rows/blob_values.h"
#include "rows/data_buffer.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "storage/stg_roots.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tests/tools/tlr_builder.h"
#include "tf_report_file.h"

namespace {

const char16_t* const kPairTable =
    u"table(column=(type=long name=n dbname=\"t.n\") column=(type=char(10) name=s dbname=\"t.s\")"
    u" retrieve=\"select n, s from t\")";
const char16_t* const kDecimalTable =
    u"table(column=(type=long name=n dbname=\"t.n\") column=(type=decimal(2) name=m dbname=\"t.m\")"
    u" retrieve=\"select n, m from t\")";

// A storage holding the streams.
class Streams {
public:
    Streams() { tfCreateTempStorage(nullptr, 0x1012, 0, &root_); }
    ~Streams() { root_->lpVtbl->Release(root_); }
    Streams& put(const std::u16string& name, const std::vector<uint8_t>& bytes) {
        putStream(root_, name, bytes);
        return *this;
    }
    IStorage* get() const { return root_; }

private:
    IStorage* root_ = nullptr;
};

TLRDataBuilder pairHeader(int version, bool ansi, bool swapped, uint32_t rows) {
    TLRDataBuilder b(version, ansi, swapped);
    b.header(3).column(u"", 26, 17, 0).column(u"n", 4, 12, 0).column(u"s", 11, 1, 0).u32(rows);
    return b;
}

// Three rows: (1, "one"), (2, "caf\u00e9"), (3, null).
std::vector<uint8_t> pairRows(int version, bool ansi, bool swapped) {
    TLRDataBuilder b = pairHeader(version, ansi, swapped, 3);
    b.null().longItem(1).text(u"one");
    b.null().longItem(2).text(u"caf\u00e9");
    b.null().longItem(3).null();
    return b.bytes();
}

const std::string kPairRows = "[0 c0 1 one][0 c0 2 caf\u00e9][0 c0 3 null]";

TEST(DataRead, BothFormsEitherByteOrderAndTheOlderVersionsRead) {
    struct Case {
        const char* what;
        int version;
        bool ansi;
        bool swapped;
    } cases[] = {
        {"UTF-16", 110, false, false},
        {"UTF-16 in the other byte order", 110, false, true},
        {"8-bit, version 81 (long records)", 81, true, false},
        {"8-bit, version 71 (long records)", 71, true, false},
        {"8-bit, version 61 (long records)", 61, true, false},
        {"8-bit, version 60 (short records)", 60, true, false},
    };
    for (const Case& c : cases) {
        FixtureReport report(kPairTable);
        Streams s;
        s.put(u"data", pairRows(c.version, c.ansi, c.swapped));
        EXPECT_EQ(tfLoadDataStorage(s.get(), report.get(), 0), 0) << c.what;
        EXPECT_EQ(describeRows(report.get(), 0, false), kPairRows) << c.what;
    }
}

TEST(DataRead, OlderDecimalsAreConvertedAndNewerTakenAsStored) {
    // 12.34 in the older layout (scale, sign byte, two zero bytes, mantissa) and -5.50
    // in the current one (mantissa, two zero bytes, flags, scale).
    const uint8_t older[16] = {2, 0, 0, 0, 0xD2, 0x04};
    const uint8_t olderNegative[16] = {1, 0x80, 0, 0, 7};
    const uint8_t current[16] = {0x26, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    struct Case {
        int version;
        const uint8_t* bytes;
        int16_t answer;
        std::string rows;
    } cases[] = {
        {104, older, 0, "[0 c0 1 12.34]"},
        {104, olderNegative, 0, "[0 c0 1 -0.7]"},
        {105, current, 0, "[0 c0 1 -5.50]"},
        {104, current, -8, ""},   // a current decimal is no older one: its sign byte is wrong
    };
    for (const Case& c : cases) {
        FixtureReport report(kDecimalTable);
        TLRDataBuilder b(c.version, false, false);
        b.header(3).column(u"", 26, 17, 0).column(u"n", 4, 12, 0).column(u"m", 16, 10, 2).u32(1);
        b.null().longItem(1).decimal(c.bytes);
        Streams s;
        s.put(u"data", b.bytes());
        EXPECT_EQ(tfLoadDataStorage(s.get(), report.get(), 0), c.answer) << c.version;
        EXPECT_EQ(describeRows(report.get(), 0, false), c.rows) << c.version;
    }
}

// A column shown by a table blob, one shown by an ink picture, and a blob column
// shown by neither.
const std::u16string kBlobTable =
    u"table(column=(type=long name=n dbname=\"t.n\") column=(type=blob name=doc dbname=\"t.doc\")"
    u" column=(type=blob name=ink dbname=\"t.ink\") column=(type=blob name=raw dbname=\"t.raw\"))\r\n"
    u"tableblob(band=detail id=2 x=\"0\" y=\"0\" height=\"10\" width=\"20\" table=\"t\" keyclause=\"k\""
    u" template=\"a.doc\" clientname=\"'c'\")\r\n"
    u"inkpic(band=detail id=3 x=\"30\" y=\"0\" height=\"10\" width=\"20\" table=\"t\" keyclause=\"k\""
    u" backimage=\"b.bmp\")\r\n";

// A blob value: the block {u32 n, n bytes}, the count in the stream's byte order.
void blob(TLRDataBuilder& b, const std::string& bytes) {
    b.u32(uint32_t(bytes.size() + 4)).u32(uint32_t(bytes.size()));
    for (char c : bytes) b.u8(uint8_t(c));
}

// The rows as "n doc ink raw", a null blob as "-".
std::vector<std::string> blobRows(TFReportRecord* record) {
    std::vector<std::string> out;
    const TFDataBuffer* rows = tfBufferByKind(record->table, 0);
    for (uint32_t r = 0; r < rows->rowCount(); ++r) {
        const void* n = rows->GetItem(r, 1);
        std::string line = n ? std::to_string(*static_cast<const int32_t*>(n)) : "null";
        rows->ReleaseItem(1, n);
        for (uint32_t c = 2; c <= 4; ++c) {
            const void* item = rows->GetItem(r, c);
            std::vector<uint8_t> bytes;
            EXPECT_TRUE(tfBlobValueBytes(record, c, item, &bytes));
            line += " " + (item ? std::string(bytes.begin(), bytes.end()) : "-");
            rows->ReleaseItem(c, item);
        }
        out.push_back(line);
    }
    return out;
}

// Two rows of the blob table: one with values in the blob columns, one without. An
// ink is followed by its picture: `picture` null writes none (the 8-bit form), empty
// a null one, as does an empty `raw`.
std::vector<uint8_t> blobStream(int version, bool ansi, bool swapped, const char* picture, const char* raw,
                                uint32_t width) {
    TLRDataBuilder b(version, ansi, swapped);
    b.header(5).column(u"", 26, 17, 0).column(u"n", 4, 12, 0);
    for (const char16_t* name : {u"doc", u"ink", u"raw"}) b.column(name, width, 7, 0);
    b.u32(2);
    for (bool values : {true, false}) {
        b.null().longItem(values ? 1 : 2);
        for (const char* bytes : {"abc", "xy", picture, raw}) {
            if (bytes == picture && !picture) continue;
            if (values && bytes && *bytes) blob(b, bytes);
            else b.null();
        }
    }
    return b.bytes();
}

// Blob values travel for the columns a table blob or an ink picture shows: in the
// UTF-16 form an ink is followed by its background picture, which the row's ink item
// keeps, in the 8-bit form it stands alone; every row of an ink picture's column gets
// an item, one without ink too; a column shown by neither keeps none. The engine
// writes the rows it read as the layout gives them, the ink's picture after it.
TEST(DataRead, BlobValuesOfPresentedColumnsReachTheRowsAndAreWrittenAgain) {
    struct Case {
        const char* what;
        int version;
        bool ansi;
        bool swapped;
        const char* picture;
    } cases[] = {
        {"UTF-16", 110, false, false, "pic"},
        {"UTF-16 in the other byte order", 110, false, true, "pic"},
        {"UTF-16 without a picture", 110, false, false, ""},
        {"8-bit", 81, true, false, nullptr},
    };
    const std::vector<std::string> expected = {"1 abc xy -", "2 -  -"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureReport report(kBlobTable);
        ASSERT_NE(report.get(), nullptr);
        const uint32_t width = report.get()->table->columns[2].width;
        Streams s;
        s.put(u"data", blobStream(c.version, c.ansi, c.swapped, c.picture, "r", width));
        ASSERT_EQ(tfLoadDataStorage(s.get(), report.get(), 0), 0);
        EXPECT_EQ(blobRows(report.get()), expected);
        const std::string picture = c.picture ? c.picture : "";
        std::vector<uint8_t> kept;
        const void* ink = tfBufferByKind(report.get()->table, 0)->GetItem(0, 3);
        EXPECT_TRUE(tfBlobValueBackground(report.get(), 3, ink, &kept));
        EXPECT_EQ(std::string(kept.begin(), kept.end()), picture);

        Streams saved;
        ASSERT_EQ(tfSaveReportToStorage(saved.get(), report.get(), false), 2);
        EXPECT_EQ(streamBytes(saved.get(), u"data"), blobStream(110, false, false, picture.c_str(), "", width));
        FixtureReport again(kBlobTable);
        ASSERT_EQ(tfLoadDataStorage(saved.get(), again.get(), 0), 0);
        EXPECT_EQ(blobRows(again.get()), expected);
    }
}

TEST(DataRead, StreamsThatDoNotHoldTogetherAreRefusedAndTheRowsStay) {
    auto rows = [](TLRDataBuilder b) { return b.bytes(); };
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int16_t answer;
    } cases[] = {
        {"a differing column name alone",
         rows(TLRDataBuilder(110, false, false).header(3).column(u"", 26, 17, 0).column(u"other", 4, 12, 0)
                  .column(u"s", 11, 1, 0).u32(1).null().longItem(9).text(u"nine")),
         0},
        {"two columns stored for a table of three",
         rows(TLRDataBuilder(110, false, false).header(2).column(u"", 26, 17, 0).column(u"n", 4, 12, 0).u32(0)), -8},
        {"a char type stored for a long column",
         rows(TLRDataBuilder(110, false, false).header(3).column(u"", 26, 17, 0).column(u"n", 4, 1, 0)
                  .column(u"s", 11, 1, 0).u32(0)),
         -8},
        {"another length word",
         rows(TLRDataBuilder(110, false, false).header(3).column(u"", 26, 17, 0).column(u"n", 4, 12, 0)
                  .column(u"s", 21, 1, 0).u32(0)),
         -8},
        {"an item of 3 bytes in a long column", rows(pairHeader(110, false, false, 1).null().raw(3, {1, 2, 3}).null()),
         -8},
        {"a char item of odd length", rows(pairHeader(110, false, false, 1).null().longItem(1).raw(3, {'a', 0, 0})),
         -8},
        {"a char item without its NUL", rows(pairHeader(110, false, false, 1).null().longItem(1).raw(2, {'a', 0})),
         -8},
        {"a value in column 0", rows(pairHeader(110, false, false, 1).longItem(1).longItem(1).null()), -8},
        {"an item longer than the stream", rows(pairHeader(110, false, false, 1).null().longItem(1).u32(1000)), -8},
        {"a row count beyond the bytes left", rows(pairHeader(110, false, false, 1000000).null().longItem(1).null()),
         -8},
        {"four zero bytes", {0, 0, 0, 0}, -8},
    };
    for (const Case& c : cases) {
        FixtureReport report(kPairTable);
        report.addRow(0, 7);
        const std::string before = describeRows(report.get(), 0);
        Streams s;
        s.put(u"data", c.data);
        EXPECT_EQ(tfLoadDataStorage(s.get(), report.get(), 0), c.answer) << c.what;
        if (c.answer != 0) {
            EXPECT_EQ(describeRows(report.get(), 0), before) << c.what;
        }
    }
}

TEST(DataRead, RowHeadersKeepIdentifiersAndRowsWithoutThemGetFreshOnes) {
    FixtureReport withHeaders(kPairTable);
    TLRDataBuilder b = pairHeader(110, false, false, 2);
    b.rowHeader(0x4000, 57, 57, 3, 0).null().longItem(1).text(u"a");
    b.rowHeader(0, 12, 12, 0, 0).null().longItem(2).null();
    Streams s;
    s.put(u"data", b.bytes());
    EXPECT_EQ(tfLoadDataStorage(s.get(), withHeaders.get(), 1), 0);
    EXPECT_EQ(describeRows(withHeaders.get(), 0), "[4000 id 57 c3 1 a][0 id 12 c0 2 null]");
    EXPECT_GE(withHeaders.get()->table->rowCounter, 57u);

    FixtureReport without(kPairTable);
    Streams plain;
    plain.put(u"data", pairRows(110, false, false));
    EXPECT_EQ(tfLoadDataStorage(plain.get(), without.get(), 0), 0);
    TFDataBuffer* rows = without.buffer(0);
    ASSERT_EQ(rows->rowCount(), 3u);
    EXPECT_NE(rows->row(0)->trailer.id, 0u);
    EXPECT_NE(rows->row(0)->trailer.id, rows->row(1)->trailer.id);
    EXPECT_NE(rows->row(1)->trailer.id, rows->row(2)->trailer.id);
    EXPECT_EQ(rows->FindRowById(rows->row(2)->trailer.id), 2);
}

// A row takes the identifier its header gives unless another row read holds it (a
// stream repeating one, a row of another buffer's stream with it) or it is 0 or the
// very last identifier, which would leave the counter no room: then it keeps a fresh
// one. The rows the read replaces give theirs up. Either way every row's change count
// and originals are its own.
TEST(DataRead, RowHeadersNamingAnIdentifierAnotherRowHoldsGiveFreshOnes) {
    struct Row {
        int kind;
        uint32_t id;
        uint32_t changes;
        bool keepsId;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
    } cases[] = {
        {"a repeated identifier", {{0, 57, 3, true}, {0, 57, 5, false}, {0, 12, 6, true}}},
        {"the primary rows' identifier in the deleted rows", {{0, 9, 2, true}, {1, 9, 4, false}}},
        {"identifiers 0 and the last", {{0, 0, 1, false}, {0, 0, 2, false}, {0, 0xFFFFFFFFu, 3, false}}},
        // The earlier row holding 57 moves to the next fresh identifier, 4, which the
        // file's second row names in turn.
        {"the identifier a replaced row moved to", {{0, 57, 3, true}, {0, 4, 5, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureReport report(kPairTable);
        // Rows of an earlier load, one with the identifier the file's first row has.
        report.addRow(0, 1);
        report.addRow(1, 2);
        report.buffer(0)->row(0)->trailer.id = c.rows[0].id;
        Streams s;
        for (int kind : {0, 1}) {
            uint32_t count = 0;
            for (const Row& row : c.rows) count += row.kind == kind;
            if (!count) continue;
            TLRDataBuilder data = kind == 0 ? pairHeader(110, false, false, count) : TLRDataBuilder(110, false, false);
            if (kind != 0) data.header(3).u32(count);
            TLRDataBuilder originals(110, false, false);
            originals.header(3).u32(count);
            for (const Row& row : c.rows) {
                if (row.kind != kind) continue;
                const std::u16string was = u"was" + std::u16string(1, char16_t(u'0' + row.changes));
                data.rowHeader(TF_ROW_MODIFIED, row.id, row.id, row.changes, 0).null().longItem(1).text(u"now");
                originals.null().u32(0xFFFFFFFF).text(was);
            }
            s.put(kind == 0 ? u"data" : u"data_deleted", data.bytes());
            s.put(kind == 0 ? u"original_data" : u"original_data_deleted", originals.bytes());
        }
        ASSERT_EQ(tfLoadDataStorage(s.get(), report.get(), 1), 0);
        std::vector<uint32_t> ids;
        uint32_t at[2] = {0, 0};
        for (const Row& row : c.rows) {
            TFDataBuffer* b = report.buffer(row.kind);
            ASSERT_LT(at[row.kind], b->rowCount());
            const uint32_t index = at[row.kind]++;
            const TFRow* r = b->row(index);
            if (row.keepsId) EXPECT_EQ(r->trailer.id, row.id);
            else EXPECT_NE(r->trailer.id, row.id);
            EXPECT_NE(r->trailer.id, 0u);
            EXPECT_EQ(std::count(ids.begin(), ids.end(), r->trailer.id), 0) << "identifier " << r->trailer.id;
            ids.push_back(r->trailer.id);
            EXPECT_EQ(tfRowChangeCount(b->cells(), r), row.changes);
            EXPECT_EQ(b->FindRowById(r->trailer.id), int64_t(index));
            const void* was = b->GetItemOriginal(index, 2, true);
            ASSERT_NE(was, nullptr);
            const std::u16string expected = u"was" + std::u16string(1, char16_t(u'0' + row.changes));
            EXPECT_EQ(std::u16string(static_cast<const char16_t*>(was)), expected);
            b->ReleaseItem(2, was);
        }
        // Fresh rows made afterwards take identifiers no row holds either.
        ASSERT_GE(tfInsertRow(report.get(), 0, 0, 0), 1);
        const TFDataBuffer* primary = report.buffer(0);
        const uint32_t last = primary->row(primary->rowCount() - 1)->trailer.id;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), last), 0);
    }
}

TEST(DataRead, OriginalValuesMustFitTheRowsRead) {
    TLRDataBuilder one = pairHeader(110, false, false, 1);
    one.null().longItem(1).text(u"now");
    auto originals = [](uint32_t rows) {
        TLRDataBuilder b(110, false, false);
        b.header(3).u32(rows);
        for (uint32_t r = 0; r < rows; ++r) b.null().u32(0xFFFFFFFE).text(u"was");
        return b.bytes();
    };
    struct Case {
        uint32_t rows;
        int16_t answer;
        std::string after;
    } cases[] = {{1, 0, "[0 c0 1 was null now was was]"}, {2, -8, "[0 c0 7 row 7]"}};
    for (const Case& c : cases) {
        FixtureReport report(kPairTable);
        report.addRow(0, 7);
        Streams s;
        s.put(u"data", one.bytes()).put(u"original_data", originals(c.rows));
        EXPECT_EQ(tfLoadDataStorage(s.get(), report.get(), 0), c.answer) << c.rows;
        EXPECT_EQ(describeRows(report.get(), 0, false), c.after) << c.rows;
    }
}

TEST(DataRead, AStreamCutAnywhereIsRefusedAndTheRowsStay) {
    TLRDataBuilder b = pairHeader(110, false, false, 2);
    b.rowHeader(0, 5, 5, 0, 0).null().longItem(1).text(u"one");
    b.rowHeader(0, 6, 6, 0, 0).null().longItem(2).null();
    const std::vector<uint8_t> whole = b.bytes();
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        FixtureReport report(kPairTable);
        report.addRow(0, 7);
        const std::string before = describeRows(report.get(), 0);
        Streams s;
        s.put(u"data", std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_EQ(tfLoadDataStorage(s.get(), report.get(), 1), -8) << cut;
        EXPECT_EQ(describeRows(report.get(), 0), before) << cut;
    }
}

} // namespace
