// Importing dBase II and III files written field by field here: deleted records, the
// end byte, dates in the regional order, field types that give nothing, blanks, extra
// header bytes, and damaged headers; and a file that LibreOffice writes from a CSV.
#include <gtest/gtest.h>

#include "import_fixture.h"
#include "tests/tools/office_convert.h"
#include "tests/tools/scratch_dir.h"

namespace {

// The writers cut or zero-fill the name to 11 bytes and store length in one byte, so a field holds
// at most 255 bytes.
struct DbfField {
    std::string name;
    char type;
    uint8_t length;
};

void put16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

// The low half goes first and put16() puts the low byte first within it, so the value is
// little-endian: 0x00010002 becomes 02 00 01 00.
void put32(std::string& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

// Longer text loses its tail and shorter text is filled, so the result has exactly length bytes;
// any other width would shift the fields after it in the record.
std::string padded(const std::string& text, size_t length, char fill = ' ') {
    std::string out = text.substr(0, length);
    out.resize(length, fill);
    return out;
}

// Counting starts at 1 for the deletion byte: kFields gives 1 + 8 + 8 + 6 + 1 = 24.
int recordLength(const std::vector<DbfField>& fields) {
    int length = 1;
    for (const DbfField& f : fields) length += f.length;
    return length;
}

// A dBase III file: records are given as their bytes after the deletion byte, with
// '*' or ' ' as their first character. extraHeader bytes follow the end byte.
std::string dbase3(const std::vector<DbfField>& fields, const std::vector<std::string>& records,
                   size_t extraHeader = 0, int recordLengthOverride = -1, uint8_t version = 3) {
    std::string out;
    out += char(version);
    out += "\x7C\x03\x05";   // last update: 2024-03-05
    put32(out, uint32_t(records.size()));
    // Fixed block, 32 bytes per field, the end byte and the extra bytes: 161 for kFields, or 424
    // with 263 extra. The first record starts at this offset.
    put16(out, uint16_t(32 + 32 * fields.size() + 1 + extraHeader));
    // The default is negative so that 0 can be written as a damaged record length.
    put16(out, uint16_t(recordLengthOverride >= 0 ? recordLengthOverride : recordLength(fields)));
    // Version, date, count and the two lengths take 12 bytes; these 20 complete the 32-byte block.
    out += std::string(20, '\0');
    for (const DbfField& f : fields) {
        // The pieces of a descriptor must add up to 32 bytes: 11 + 1 + 4 + 1 + 1 + 14. The header
        // length above and the offsets patched in RefusesDamagedFiles rely on it.
        out += padded(f.name, 11, '\0');
        out += f.type;
        out += std::string(4, '\0');
        out += char(f.length);
        out += '\0';
        out += std::string(14, '\0');
    }
    out += '\x0D';
    out += std::string(extraHeader, '\0');
    // No end byte follows the records; a test that wants one appends 0x1A itself.
    for (const std::string& r : records) out += r;
    return out;
}

// A dBase II file with the same records.
std::string dbase2(const std::vector<DbfField>& fields, const std::vector<std::string>& records) {
    std::string out;
    out += '\x02';
    put16(out, uint16_t(records.size()));
    out += "\x03\x05\x7C";
    put16(out, uint16_t(recordLength(fields)));
    // The header has a fixed size here: 8 bytes, 32 slots of 16 bytes and one closing byte, 521 in
    // total. Unused slots are written too, so that the records start at the same offset whatever
    // the number of fields.
    for (size_t slot = 0; slot < 32; ++slot) {
        std::string d(16, '\0');
        if (slot < fields.size()) {
            std::string name = padded(fields[slot].name, 11, '\0');
            d.replace(0, 11, name);
            d[11] = fields[slot].type;
            d[12] = char(fields[slot].length);
        } else if (slot == fields.size()) {
            // Ends the field list in the slot after the last field, which is slot 4 (from 0) for
            // kFields.
            d[0] = '\x0D';
        }
        out += d;
    }
    out += '\0';
    for (const std::string& r : records) out += r;
    return out;
}

// Columns: 1 name char(12), 2 born date, 3 amount number, 4 flag char(1) initial "-".
const char16_t* kTable =
    u"table(column=(type=char(12) name=name dbname=\"t.name\")\r\n"
    u" column=(type=date name=born dbname=\"t.born\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=char(1) name=flag dbname=\"t.flag\" initial=\"-\"))";

// Fields pair with the columns of kTable by position, not by name: OK feeds the column called
// flag. The widths must agree with those in record().
const std::vector<DbfField> kFields{{"NAME", 'C', 8}, {"BORN", 'D', 8}, {"AMOUNT", 'N', 6}, {"OK", 'L', 1}};

std::string record(const std::string& name, const std::string& born, const std::string& amount,
                   const std::string& ok, char deletion = ' ') {
    return deletion + padded(name, 8) + padded(born, 8) + padded(amount, 6) + padded(ok, 1);
}

TEST(ImportDbase, ReadsRecordsOfBothVersions) {
    ScopedRegional regional{{u"iDate", u"0"}, {u"sShortDate", u"MM/dd/yyyy"}};
    // The second record is marked deleted, so four records give three rows.
    const std::vector<std::string> records{
        record("  Ann", "20240305", "  12.5", "T"),
        record("Gone", "20240101", "1", "F", '*'),
        record("Bob", "2024    ", "-3", " "),
        record("", "        ", "", "F"),
    };
    // A text keeps its leading blanks and loses its trailing ones. The blank month and day after
    // 2024 become 1 and 1. A blank flag keeps its initial "-", while blank fields of columns
    // without an initial value become null.
    const std::vector<std::string> expected{"  Ann|2024-03-05|12.5|T", "Bob|2024-01-01|-3|-", "<null>|<null>|<null>|F"};
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"three.dbf", dbase3(kFields, records)},
        {"three_end.dbf", dbase3(kFields, records) + "\x1A"},
        {"three_extra.dbf", dbase3(kFields, records, 263)},
        {"three_83.dbf", dbase3(kFields, records, 0, -1, 0x83)},
        {"two.dbf", dbase2(kFields, records)},
        {"two_end.dbf", dbase2(kFields, records) + "\x1A"},
    };
    for (const Case& c : cases) {
        RowsReport r(kTable);
        ASSERT_TRUE(r.get()) << r.error();
        EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, writeFile(c.name, c.bytes)), 3) << c.name;
        EXPECT_EQ(rowTexts(r), expected) << c.name;
    }
}

TEST(ImportDbase, StopsAtTheEndByte) {
    // The header counts one record, because dbase3() was given one; the second is appended behind
    // the end byte and must not become a row.
    std::string bytes = dbase3(kFields, {record("A", "", "", "")}) + "\x1A" + record("After", "", "", "");
    RowsReport r(kTable);
    EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, writeFile("end_byte.dbf", bytes)), 1);
    EXPECT_EQ(rowTexts(r), std::vector<std::string>{"A|<null>|<null>|-"});
}

TEST(ImportDbase, ReadsDatesInTheRegionalOrder) {
    struct Case {
        const char16_t* order;
        const char16_t* shortDate;
    };
    const Case cases[] = {{u"0", u"MM/dd/yyyy"}, {u"1", u"dd/MM/yyyy"}, {u"2", u"yyyy/MM/dd"}};
    for (const Case& c : cases) {
        ScopedRegional regional{{u"iDate", c.order}, {u"sShortDate", c.shortDate}};
        RowsReport r(kTable);
        // Both dates would change if day and month were swapped: 2024-03-05 into 2024-05-03, and
        // 2024-01-12, whose blank month counts as 1, into 2024-12-01.
        std::string bytes = dbase3(kFields, {record("d", "20240305", "", ""), record("e", "2024  12", "", "")});
        EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, writeFile("dates.dbf", bytes)), 2);
        EXPECT_EQ(itemText(r, 1, 2), "2024-03-05") << zvshrUtf16ToUtf8(c.order);
        EXPECT_EQ(itemText(r, 2, 2), "2024-01-12") << zvshrUtf16ToUtf8(c.order);
    }
}

TEST(ImportDbase, MemoAndFloatFieldsImportNothing) {
    const std::vector<DbfField> fields{{"NAME", 'C', 4}, {"MEMO", 'M', 10}, {"F", 'F', 6}, {"OK", 'L', 1}};
    // One deletion byte, then 4, 10, 6 and 1 bytes, matching the record length of 22.
    std::string bytes = dbase3(fields, {" abcd0000000001 1.500Y"});
    RowsReport r(u"table(column=(type=char(4) name=name dbname=\"t.name\")\r\n"
                 u" column=(type=char(10) name=memo dbname=\"t.memo\" initial=\"m\")\r\n"
                 u" column=(type=number name=f dbname=\"t.f\")\r\n"
                 u" column=(type=char(1) name=ok dbname=\"t.ok\"))");
    EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, writeFile("memo.dbf", bytes)), 1);
    // The memo column keeps its initial "m" and the number stays null, yet Y reaches the fourth
    // column: a skipped field still uses up its bytes and its column.
    EXPECT_EQ(rowTexts(r), std::vector<std::string>{"abcd|m|<null>|Y"});
}

TEST(ImportDbase, ConvertsCodePage1252Text) {
    RowsReport r(kTable);
    // Byte 0x80 is the euro sign in code page 1252 but a control character in Latin-1, so it tells
    // the two apart.
    std::string bytes = dbase3(kFields, {record("caf\xE9\x80", "", "", "")});
    EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, writeFile("ansi.dbf", bytes)), 1);
    EXPECT_EQ(itemText(r, 1, 1), "café€");
}

TEST(ImportDbase, RefusesDamagedFiles) {
    std::string good = dbase3(kFields, {record("A", "", "", "")});
    std::string noEnd = good;
    noEnd[32 + 32 * 4] = 'X';   // the end byte becomes the start of a fifth descriptor
    // With a record length of 10, NAME ends at byte 9 and BORN would run to byte 17, past the
    // record.
    std::string pastRecord = dbase3(kFields, {record("A", "", "", "")}, 0, 10);
    std::string shortHeader = dbase3(kFields, {record("A", "", "", "")});
    shortHeader[8] = char(40);
    shortHeader[9] = 0;   // header length 40: less than the descriptors
    struct Case {
        const char* name;
        std::string bytes;
        int32_t answer;
    };
    // Damage answers -7, an unsupported version -10 and a file without records -1. Cutting at 50
    // ends inside the first descriptor, which covers bytes 32 to 63; dropping 3 bytes leaves 21 of
    // the record's 24.
    const Case cases[] = {
        {"truncated.dbf", good.substr(0, 50), -7},
        {"field_past_record.dbf", pastRecord, -7},
        {"zero_record.dbf", dbase3(kFields, {}, 0, 0), -7},
        {"no_end_byte.dbf", noEnd, -7},
        {"short_header.dbf", shortHeader, -7},
        {"short_record.dbf", good.substr(0, good.size() - 3), -7},
        {"version30.dbf", dbase3(kFields, {record("A", "", "", "")}, 0, -1, 0x30), -10},
        {"empty_data.dbf", dbase3(kFields, {}), -1},
    };
    for (const Case& c : cases) {
        RowsReport r(kTable);
        EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, writeFile(c.name, c.bytes)), c.answer) << c.name;
        EXPECT_EQ(r.primary()->rowCount(), 0u) << c.name;
    }
    RowsReport r(kTable);
    // A missing dBase file answers -5, unlike a missing text file, which answers -2.
    EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, scratchPath("missing.dbf")), -5);
}

class ImportDbaseOffice : public testtools::ScratchDirTest {
protected:
    ImportDbaseOffice() : ScratchDirTest("import_dbase_office_") {}
};

TEST_F(ImportDbaseOffice, AFileTheIndependentWriterMadeFromACsvImportsTheCsvsRows) {
    if (!testtools::officeAvailable()) GTEST_SKIP() << testtools::kOfficeMissing;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // conversion reads it. Binary mode keeps the line ends and the UTF-8 bytes as written.
    std::ofstream(dir / "rows.csv", std::ios::binary) << "NAME,BORN,AMOUNT,FLAG\r\n"
                                                         "  Ann,2024-03-05,12.5,T\r\n"
                                                         "caf\xC3\xA9 au lait,1999-12-31,-3,F\r\n"
                                                         "Bob,,,\r\n";
    const std::string printed = testtools::officeConvert(
        dir, "dbf:dBase:1", {{"Text - txt - csv (StarCalc):44,34,76,1,,0,false,true", {dir / "rows.csv"}}});
    const std::string bytes = testtools::officeConverted(dir, dir / "rows.csv", ".dbf");
    // Must come before bytes[0] is read, and shows the converter's output when no file came out.
    ASSERT_FALSE(bytes.empty()) << printed;
    ASSERT_EQ(bytes[0], '\x03') << "a dBase III file";
    ScopedRegional regional{{u"iDate", u"1"}, {u"sShortDate", u"dd/MM/yyyy"}};
    RowsReport r(kTable);
    ASSERT_TRUE(r.get()) << r.error();
    EXPECT_EQ(importFile(r, TF_IMPORT_DBASE, (dir / "converted" / "rows.dbf").string()), 3);
    // The writer stores an empty number as 0.0 and an empty date as blanks.
    const std::vector<std::string> expected{"  Ann|2024-03-05|12.5|T", "caf\u00e9 au lait|1999-12-31|-3|F",
                                            "Bob|<null>|0|-"};
    EXPECT_EQ(rowTexts(r), expected);
}

}  // namespace
