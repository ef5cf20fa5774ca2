// The table-data writer: each format read back by an independent reader where one
// is at hand (python's csv module, xlrd, sqlite3), byte layouts where the reader is
// the format's definition, the limits that refuse an open, saves that fail
// without touching the old file, and a large workbook written without a second
// copy of it in memory.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/dbi.h"
#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "platform/clipboard.h"
#include "tests/host/file_size_limit.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"

namespace {

// The SQL writer's values written as the database interface writes them on a record
// connected to nothing.
void useDatabaseLiterals(ZVDataWriter* w) {
    static ZVDbiTransaction unconnected;
    zvshrDataWriterSetLiteralWriter(w, [](int32_t kind, const void* value, std::u16string& out) {
        ZVDbiBind bind;
        bind.value = value;
        bind.length = kind == ZV_DATA_KIND_TEXT ? int32_t(wcslen(static_cast<const char16_t*>(value))) : 16;
        bind.type = kind == ZV_DATA_KIND_TEXT      ? ZV_DBI_BIND_TEXT
                    : kind == ZV_DATA_KIND_NUMBER  ? ZV_DBI_BIND_DOUBLE
                    : kind == ZV_DATA_KIND_DECIMAL ? ZV_DBI_BIND_DECIMAL
                    : kind == ZV_DATA_KIND_DATE    ? ZV_DBI_BIND_DATE
                    : kind == ZV_DATA_KIND_TIME    ? ZV_DBI_BIND_TIME
                                                   : ZV_DBI_BIND_DATETIME;
        return zvshrDbiLiteral(&unconnected, bind, out) == ZV_DBI_OK;
    });
}

// One cell of the fixture: a text, a number, a date-time value or a decimal, or null.
struct Cell {
    const char16_t* text = nullptr;
    const double* number = nullptr;
    const TFDateTime* when = nullptr;
    const TFDecimal* decimal = nullptr;
    const void* value() const {
        return text ? static_cast<const void*>(text)
               : number ? static_cast<const void*>(number)
               : when ? static_cast<const void*>(when)
                      : static_cast<const void*>(decimal);
    }
};

struct Column {
    const char16_t* name;
    uint32_t width;
    int32_t kind;
};

TFDateTime dateTime(int y, int mo, int d, int h, int mi, int s, uint32_t us = 0) {
    TFDateTime t{};
    zvshrDateTimeMake(&t, y, mo, d, h, mi, s, us);
    return t;
}

const double kPi = 3.25, kBig = 4294967295.0;
const TFDateTime kWhen = dateTime(2009, 7, 4, 13, 5, 0);
const TFDateTime kTime = dateTime(1900, 1, 1, 10, 20, 30, 120000);
TFDecimal decimalOf(const char16_t* text) {
    TFDecimal d{};
    zvshrDecimalFromText(&d, text);
    return d;
}
const TFDecimal kAmount = decimalOf(u"1234.50");

const std::vector<Column> kColumns = {
    {u"label", 20, ZV_DATA_KIND_TEXT},   {u"amount", 8, ZV_DATA_KIND_NUMBER}, {u"stamp", 12, ZV_DATA_KIND_DATETIME},
    {u"day", 12, ZV_DATA_KIND_DATE},     {u"at", 12, ZV_DATA_KIND_TIME},      {u"price", 2, ZV_DATA_KIND_DECIMAL},
};

// Texts that every format must carry whole: an accented letter, the separators,
// quotes, blanks at the ends; a row of nulls of every kind.
const std::vector<std::vector<Cell>> kRows = {
    {{u"caf\u00e9, \"ok\""}, {nullptr, &kPi}, {nullptr, nullptr, &kWhen}, {nullptr, nullptr, &kWhen},
     {nullptr, nullptr, &kTime}, {nullptr, nullptr, nullptr, &kAmount}},
    {{u" tab\there "}, {nullptr, &kBig}, {}, {}, {}, {}},
    {{u"two\r\nlines"}, {}, {}, {}, {}, {}},
    {{}, {}, {}, {}, {}, {}},
};

class DataWriter : public testtools::ScratchDirTest {
protected:
    DataWriter() : ScratchDirTest("data_writer_") {}
    ~DataWriter() override { zvshrHeapDestroy(heap); }
    ZVHeap* heap = zvshrHeapCreate(0);

    bool wholeRows = false;   // saves write a row in one call, not cell by cell
    // With wholeRows, a text of an even row (from 0) whose units all lie below 0x100
    // goes one byte a unit (a narrow cell) to a writer that takes such texts: the
    // same text comes in both forms.
    bool narrowTexts = false;

    // Writes the fixture (or `rows` copies of its first row, or the given columns)
    // in the format; answers whether open, every column and value and the close
    // succeeded.
    bool save(int32_t format, const std::string& name, uint32_t flags = ZV_DATA_HEADINGS,
              int32_t encoding = ZV_ENCODING_UTF8, const std::vector<Column>& columns = kColumns,
              const std::vector<std::vector<Cell>>& rows = kRows) {
        ZVDataWriter* w = zvshrDataWriterCreate(format);
        if (!w) return false;
        useDatabaseLiterals(w);
        const std::u16string target = name.empty() ? u"" : path(name);
        bool ok = zvshrDataWriterOpen(w, heap, 0, target.c_str(), uint32_t(rows.size()), uint32_t(columns.size()),
                                      flags, encoding);
        for (const Column& c : columns) ok = ok && zvshrDataWriterAddColumn(w, c.name, c.width, c.kind);
        const bool takesNarrow = narrowTexts && zvshrDataWriterTakesNarrowText(w);
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::vector<Cell>& row = rows[r];
            const bool narrow = takesNarrow && r % 2 == 0;
            std::vector<ZVDataCell> cells(columns.size());
            std::vector<std::string> narrowed(columns.size());
            for (size_t i = 0; i < columns.size(); ++i) {
                cells[i].value = i < row.size() ? row[i].value() : nullptr;
                if (!wholeRows) ok = ok && zvshrDataWriterWriteValue(w, cells[i].value);
                const char16_t* text = i < row.size() ? row[i].text : nullptr;
                if (!narrow || !text || columns[i].kind != ZV_DATA_KIND_TEXT) continue;
                for (const char16_t* u = text; *u && *u < 0x100; ++u) narrowed[i] += char(*u);
                if (text[narrowed[i].size()] != 0) continue;
                cells[i].value = narrowed[i].c_str();
                cells[i].narrow = true;
            }
            if (wholeRows) ok = ok && zvshrDataWriterWriteRow(w, cells.data());
        }
        ok = zvshrDataWriterClose(w) && ok;
        zvshrDataWriterFree(w);
        return ok;
    }
    std::string bytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) { return std::filesystem::exists(dir / name); }
    std::string python(const std::string& script) {
        std::ofstream(dir / "read.py") << script;
        return testtools::run("cd '" + dir.string() + "' && /usr/bin/python3 read.py 2>&1");
    }
};

// What python's csv module reads from the fixture, a row a line, cells by "|".
const std::string kCsvRead =
    "label|amount|stamp|day|at|price\n"
    "caf\u00e9, \"ok\"|3.25|2009-07-04 13:05:00|2009-07-04|10:20:30.12|1234.50\n"
    " tab\there |4294967295||||\n"
    "two\r\nlines|||||\n"
    "|||||\n";

std::string csvReader(const std::string& file, const std::string& delimiter) {
    return "import csv, sys\n"
           "rows = list(csv.reader(open('" + file + "', newline='', encoding='utf-8'), delimiter='" + delimiter +
           "'))\n"
           "sys.stdout.write(''.join('|'.join(r) + '\\n' for r in rows))\n";
}

TEST_F(DataWriter, SeparatedTextReadsBackWholeInEveryEncoding) {
    const struct {
        int32_t encoding;
        const char* iconvFrom;
    } encodings[] = {{ZV_ENCODING_UTF8, "UTF-8"}, {ZV_ENCODING_ANSI, "CP1252"}, {ZV_ENCODING_UTF16LE, "UTF-16"},
                     {ZV_ENCODING_UTF16BE, "UTF-16"}};
    for (const auto& e : encodings) {
        for (const auto& [format, delimiter] : {std::pair{ZV_DATA_CSV, ","}, std::pair{ZV_DATA_TAB_TEXT, "\\t"}}) {
            SCOPED_TRACE(std::to_string(format) + " in " + std::to_string(e.encoding));
            ASSERT_TRUE(save(format, "rows.txt", ZV_DATA_HEADINGS, e.encoding));
            // iconv takes the UTF-16 files by their byte-order mark.
            ASSERT_EQ(testtools::run("iconv -f " + std::string(e.iconvFrom) + " -t UTF-8 '" + (dir / "rows.txt").string() +
                                     "' > '" + (dir / "utf8.txt").string() + "'"),
                      "");
            EXPECT_EQ(python(csvReader("utf8.txt", delimiter)), kCsvRead);
        }
    }
}

// python's XML parser reads the rows back: an element a row, a child element a cell
// named by its heading, the texts whole; the encoding is the request's under flag 8,
// else UTF-8.
TEST_F(DataWriter, XmlRowsReadBackByAnXmlParser) {
    const std::string reader =
        "import sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse('rows.xml').getroot()\n"
        "print(root.tag)\n"
        "for row in root:\n"
        "    print(row.tag + ':' + '|'.join(c.tag + '=' + (c.text or '') for c in row))\n";
    const std::string texts =
        "row:label=caf\u00e9, \"ok\"|amount=3.25|stamp=2009-07-04 13:05:00|day=2009-07-04|at=10:20:30.12|price=1234.50\n"
        "row:label= tab\there |amount=4294967295|stamp=|day=|at=|price=\n"
        "row:label=two\r\nlines|amount=|stamp=|day=|at=|price=\n"
        "row:label=|amount=|stamp=|day=|at=|price=\n";
    const struct {
        uint32_t flags;
        int32_t encoding;
        const char* declared;
    } cases[] = {
        {ZV_DATA_HEADINGS, ZV_ENCODING_UTF16LE, "UTF-8"},
        {ZV_DATA_HEADINGS | ZV_DATA_REQUEST_ENCODING, ZV_ENCODING_UTF16LE, "UTF-16"},
        {ZV_DATA_HEADINGS | ZV_DATA_REQUEST_ENCODING, ZV_ENCODING_ANSI, "windows-1252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        ASSERT_TRUE(save(ZV_DATA_XML, "rows.xml", c.flags, c.encoding));
        EXPECT_EQ(python(reader), "data\n" + texts);
        const bool wide = std::string(c.declared) == "UTF-16";
        EXPECT_EQ(testtools::run("head -c 120 '" + (dir / "rows.xml").string() + "' | iconv -f " +
                                 (wide ? "UTF-16" : "CP1252") + " -t UTF-8 | head -1 | grep -c 'encoding=\"" +
                                 c.declared + "\"'"),
                  "1\n");
    }
    // Headings made XML names, and c1, c2 ... without headings.
    const std::vector<Column> named = {
        {u"2 nd", 4, ZV_DATA_KIND_TEXT}, {u"a<b", 4, ZV_DATA_KIND_TEXT}, {u"", 4, ZV_DATA_KIND_TEXT},
        {u"xmlish", 4, ZV_DATA_KIND_TEXT}};
    const std::vector<std::vector<Cell>> one = {{{u"1"}, {u"<&>"}, {u"3"}, {u"4"}}};
    ASSERT_TRUE(save(ZV_DATA_XML, "rows.xml", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, named, one));
    EXPECT_EQ(python(reader), "data\nrow:_2_nd=1|a_b=<&>|c3=3|_xmlish=4\n");
    ASSERT_TRUE(save(ZV_DATA_XML, "rows.xml", 0, ZV_ENCODING_UTF8, named, one));
    EXPECT_EQ(python(reader), "data\nrow:c1=1|c2=<&>|c3=3|c4=4\n");
}

TEST_F(DataWriter, SeparatedTextQuotesOnlyWhatItMust) {
    const double one = 1;
    const std::vector<Column> columns = {{u"t", 20, ZV_DATA_KIND_TEXT}, {u"n", 8, ZV_DATA_KIND_NUMBER}};
    const struct {
        const char16_t* text;
        const char* csv;
        const char* tab;
    } cases[] = {
        {u"plain", "plain,1\r\n", "plain\t1\r\n"},
        {u"a\"b", "\"a\"\"b\",1\r\n", "a\"b\t1\r\n"},
        {u"\"lead", "\"\"\"lead\",1\r\n", "\"\"\"lead\"\t1\r\n"},
        {u"x,y", "\"x,y\",1\r\n", "x,y\t1\r\n"},
        {u"x\ty", "x\ty,1\r\n", "\"x\ty\"\t1\r\n"},
        {u"end ", "\"end \",1\r\n", "end \t1\r\n"},
        {u"", ",1\r\n", "\t1\r\n"},
    };
    for (const auto& c : cases) {
        const std::vector<std::vector<Cell>> rows = {{{c.text}, {nullptr, &one}}};
        ASSERT_TRUE(save(ZV_DATA_CSV, "q.csv", 0, ZV_ENCODING_UTF8, columns, rows));
        EXPECT_EQ(bytes("q.csv"), c.csv);
        ASSERT_TRUE(save(ZV_DATA_TAB_TEXT, "q.txt", 0, ZV_ENCODING_UTF8, columns, rows));
        EXPECT_EQ(bytes("q.txt"), c.tab);
    }
}

TEST_F(DataWriter, TheClipboardTakesTabSeparatedRecordsAndNoFile) {
    pfSetClipboardText(u"before");
    ASSERT_TRUE(save(ZV_DATA_CLIPBOARD, ""));
    std::ofstream(dir / "clip.txt", std::ios::binary) << zvshrUtf16ToUtf8(pfClipboardText());
    EXPECT_EQ(python(csvReader("clip.txt", "\\t")), kCsvRead);
    EXPECT_EQ(pfClipboardText().find(u'\uFEFF'), std::u16string::npos);
}

TEST_F(DataWriter, SqlStatementsRunIntoAMatchingTable) {
    ASSERT_TRUE(save(ZV_DATA_SQL, "staff.sql"));
    EXPECT_EQ(bytes("staff.sql").rfind("INSERT INTO \"staff\" (\"label\", \"amount\"", 0), 0u) << bytes("staff.sql");
    const std::string db = (dir / "t.db").string();
    const std::string out = testtools::run(
        "sqlite3 '" + db + "' \"create table staff(label, amount, stamp, day, at, price);\" '.read " +
        (dir / "staff.sql").string() + "' \"select quote(label), amount, stamp, day, at, price from staff;\"");
    // The shell reads the file a line at a time and drops the CR of a line end, also
    // inside a literal.
    EXPECT_EQ(out,
              "'caf\u00e9, \"ok\"'|3.25|2009-07-04 13:05:00|2009-07-04|10:20:30.120000|1234.5\n"
              "' tab\there '|4294967295||||\n"
              "'two\nlines'|||||\n"
              "NULL|||||\n");
    // Without headings the column list is left out; a quote in a name is doubled.
    const std::vector<Column> columns = {{u"o'k", 4, ZV_DATA_KIND_TEXT}};
    const std::vector<std::vector<Cell>> rows = {{{u"it's"}}};
    ASSERT_TRUE(save(ZV_DATA_SQL, "t.sql", 0, ZV_ENCODING_UTF8, columns, rows));
    EXPECT_EQ(bytes("t.sql"), "INSERT INTO \"t\" VALUES ('it''s');\r\n");
}

TEST_F(DataWriter, SqlLiteralsOfTheDatabaseStandAndOtherTextsAreQuoted) {
    const std::vector<Column> columns = {{u"d", 12, ZV_DATA_KIND_DATE}};
    const struct {
        const char16_t* literal;
        const char* written;
    } cases[] = {
        {u"DATE '2024-03-01'", "DATE '2024-03-01'"},
        {u"'2024-03-01'", "'2024-03-01'"},
        {u"TIMESTAMP '2024-03-01 10:00:00'", "TIMESTAMP '2024-03-01 10:00:00'"},
        {u"2024-03-01'); drop table x; --", "'2024-03-01''); drop table x; --'"},
    };
    for (const auto& c : cases) {
        ZVDataWriter* w = zvshrDataWriterCreate(ZV_DATA_SQL);
        useDatabaseLiterals(w);
        const std::u16string target = path("x.sql");
        ASSERT_TRUE(zvshrDataWriterOpen(w, heap, 0, target.c_str(), 1, 1, 0, ZV_ENCODING_UTF8));
        ASSERT_TRUE(zvshrDataWriterAddColumn(w, u"d", 12, ZV_DATA_KIND_DATE));
        ASSERT_TRUE(zvshrDataWriterWriteLiteral(w, c.literal));
        ASSERT_TRUE(zvshrDataWriterClose(w));
        zvshrDataWriterFree(w);
        EXPECT_EQ(bytes("x.sql"), "INSERT INTO \"x\" VALUES (" + std::string(c.written) + ");\r\n");
    }
}

TEST_F(DataWriter, SylkAndDifKeepTheirLayouts) {
    const std::vector<Column> columns = {{u"t", 8, ZV_DATA_KIND_TEXT}, {u"n", 8, ZV_DATA_KIND_NUMBER}};
    const double two = 2.5;
    const std::vector<std::vector<Cell>> rows = {{{u"a;b\nc\"d"}, {nullptr, &two}}, {{}, {}}};
    ASSERT_TRUE(save(ZV_DATA_SYLK, "s.slk", ZV_DATA_HEADINGS, ZV_ENCODING_ANSI, columns, rows));
    EXPECT_EQ(bytes("s.slk"),
              "ID;PTABULAFORM\r\nB;Y3;X2\r\nC;Y1;X1;K\"t\"\r\nC;Y1;X2;K\"n\"\r\n"
              "C;Y2;X1;K\"a;;b\x1B :c\"d\"\r\nC;Y2;X2;K2.5\r\nE\r\n");
    ASSERT_TRUE(save(ZV_DATA_DIF, "s.dif", 0, ZV_ENCODING_ANSI, columns, rows));
    EXPECT_EQ(bytes("s.dif"),
              "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,2\r\n\"\"\r\nTUPLES\r\n0,2\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
              "-1,0\r\nBOT\r\n1,0\r\n\"a;b c\"\"d\"\r\n0,2.5\r\nV\r\n"
              "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n1,0\r\n\"\"\r\n-1,0\r\nEOD\r\n");
}

TEST_F(DataWriter, WorksheetRecordsCarryLabelsNumbersAndTheirVersion) {
    for (const auto& [format, version] : {std::pair{ZV_DATA_WKS, 0x0404}, std::pair{ZV_DATA_WK1, 0x0406}}) {
        ASSERT_TRUE(save(format, "w.wk"));
        const std::string b = bytes("w.wk");
        auto u16 = [&](size_t at) { return unsigned(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
        EXPECT_EQ(u16(0), 0u);
        EXPECT_EQ(u16(4), unsigned(version));
        // Walk the records: every length stays inside the file, the last is EOF, and
        // the labels and numbers are where the fixture puts them.
        size_t at = 0, labels = 0, numbers = 0;
        unsigned last = 0;
        while (at + 4 <= b.size()) {
            last = u16(at);
            const size_t length = u16(at + 2);
            ASSERT_LE(at + 4 + length, b.size());
            if (last == 0x000F) {
                ++labels;
                EXPECT_EQ(b[at + 4], char(0x71));
                EXPECT_EQ(b[at + 9], '\'');
                EXPECT_EQ(b[at + 4 + length - 1], '\0');
            }
            if (last == 0x000E) ++numbers;
            at += 4 + length;
        }
        EXPECT_EQ(at, b.size());
        EXPECT_EQ(last, 0x0001u);
        EXPECT_EQ(labels, 6u + 3u + 3u);   // headings, texts, the date and time texts of row 1
        EXPECT_EQ(numbers, 2u + 1u);       // amount twice, price once
        EXPECT_NE(b.find("\x0F\x00\x0F\x00\x71\x00\x00\x01\x00'caf\xE9, \"ok\"", 0, 0), std::string::npos);
    }
}

TEST_F(DataWriter, ExcelTwoSheetReadsBackWithItsTypes) {
    ASSERT_TRUE(save(ZV_DATA_EXCEL2, "s.xls"));
    EXPECT_EQ(bytes("s.xls").substr(0, 8), std::string("\x09\x00\x04\x00\x02\x00\x10\x00", 8));
    EXPECT_EQ(python("import xlrd\n"
                     "s = xlrd.open_workbook('s.xls').sheet_by_index(0)\n"
                     "for r in range(s.nrows):\n"
                     "    print('|'.join('%d:%s' % (c.ctype, c.value) for c in s.row(r)))\n"),
              "1:label|1:amount|1:stamp|1:day|1:at|1:price\n"
              "1:caf\u00e9, \"ok\"|2:3.25|1:2009-07-04 13:05:00|1:2009-07-04|1:10:20:30.12|2:1234.5\n"
              "1: tab\there |2:4294967295.0|0:|0:|0:|0:\n"
              "1:two\r\nlines|0:|0:|0:|0:|0:\n");   // the row of nulls has no cell
}

TEST_F(DataWriter, ExcelTwoCutsLongLabelsAndWidensColumnsTo255) {
    const std::u16string accents(300, u'\u00e9'), heading(300, u'h');
    const std::vector<Column> columns = {{heading.c_str(), 4, ZV_DATA_KIND_TEXT}, {u"n", 300, ZV_DATA_KIND_TEXT}};
    const std::vector<std::vector<Cell>> rows = {{{accents.c_str()}, {u"x"}}};
    ASSERT_TRUE(save(ZV_DATA_EXCEL2, "w.xls", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, columns, rows));
    const std::string b = bytes("w.xls");
    // COLWIDTH records: both columns 255 characters (the heading, then the width).
    EXPECT_NE(b.find(std::string("\x24\x00\x04\x00\x00\x00\x00\xFF", 8)), std::string::npos);
    EXPECT_NE(b.find(std::string("\x24\x00\x04\x00\x01\x01\x00\xFF", 8)), std::string::npos);
    // The heading label is centred and boxed; the data label is cut to 255 bytes.
    EXPECT_NE(b.find(std::string("\x04\x00\x07\x01\x00\x00\x00\x00\x00\x00\x7A\xFF", 12)), std::string::npos);
    EXPECT_NE(b.find(std::string("\x04\x00\x07\x01\x01\x00\x00\x00\x00\x00\x00\xFF", 12) + std::string(255, '\xE9')),
              std::string::npos);
}

TEST_F(DataWriter, ExcelWorkbooksReadBackWithDatesAsDates) {
    // A date before 1900-03-01 is kept as its text.
    const TFDateTime early = dateTime(1900, 2, 28, 0, 0, 0);
    std::vector<std::vector<Cell>> rows = kRows;
    rows[1][3] = {nullptr, nullptr, &early};
    const std::string reader =
        "import sys, xlrd, olefile\n"
        "print(olefile.OleFileIO(sys.argv[1]).listdir())\n"
        "b = xlrd.open_workbook(sys.argv[1])\n"
        "s = b.sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        "    cells = []\n"
        "    for c in s.row(r):\n"
        "        v = xlrd.xldate_as_tuple(c.value, b.datemode) if c.ctype == 3 else c.value\n"
        "        cells.append('%d:%s' % (c.ctype, v))\n"
        "    print('|'.join(cells))\n";
    for (const auto& [format, stream] : {std::pair{ZV_DATA_EXCEL5, "Book"}, std::pair{ZV_DATA_EXCEL8, "Workbook"}}) {
        SCOPED_TRACE(stream);
        ASSERT_TRUE(save(format, "w.xls", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, kColumns, rows));
        std::ofstream(dir / "read.py") << reader;
        EXPECT_EQ(testtools::run("/usr/bin/python3 '" + (dir / "read.py").string() + "' '" + (dir / "w.xls").string() +
                                 "' 2>&1"),
                  "[['" + std::string(stream) + "']]\n"
                  "1:label|1:amount|1:stamp|1:day|1:at|1:price\n"
                  "1:caf\u00e9, \"ok\"|2:3.25|3:(2009, 7, 4, 13, 5, 0)|3:(2009, 7, 4, 0, 0, 0)|3:(0, 0, 0, 10, 20, 30)|2:1234.5\n"
                  "1: tab\there |2:4294967295.0|0:|1:1900-02-28|0:|0:\n"
                  "1:two\r\nlines|0:|0:|0:|0:|0:\n");   // the row of nulls has no cell
    }
}

TEST_F(DataWriter, ExcelDateSerialsAreTheDaysAfterTheSheetsDayZero) {
    // Dates across the calendar, and the edges of the sheet's own: before 1900-03-01
    // a date stays text, from there on it is its days after 1899-12-30.
    const TFDateTime dayZero = dateTime(1899, 12, 30, 0, 0, 0);
    const std::vector<TFDateTime> dates = {
        dateTime(1, 1, 1, 0, 0, 0),     dateTime(1899, 12, 31, 0, 0, 0), dateTime(1900, 2, 28, 0, 0, 0),
        dateTime(1900, 3, 1, 0, 0, 0),  dateTime(1900, 12, 31, 0, 0, 0), dateTime(1904, 2, 29, 0, 0, 0),
        dateTime(1969, 12, 31, 0, 0, 0), dateTime(1970, 1, 1, 0, 0, 0),  dateTime(2000, 2, 29, 0, 0, 0),
        dateTime(2000, 3, 1, 0, 0, 0),  dateTime(2100, 2, 28, 0, 0, 0), dateTime(2100, 3, 1, 0, 0, 0),
        dateTime(2400, 12, 31, 0, 0, 0), dateTime(9999, 12, 31, 0, 0, 0)};
    std::vector<std::vector<Cell>> rows;
    std::string expected;
    for (const TFDateTime& d : dates) {
        rows.push_back({{nullptr, nullptr, &d}});
        char16_t text[48];
        zvshrDateTimeToText(&d, text, 48);
        const int32_t days = zvshrDaysAfter(&d, &dayZero);
        // The date column's text is the date part of the value's canonical text.
        expected += days < 61 /* 1900-03-01 */ ? "1:" + zvshrUtf16ToUtf8(text).substr(0, 10) + "\n"
                                                : "3:" + std::to_string(days) + "\n";
    }
    const std::string reader =
        "import sys, xlrd\n"
        "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        "    c = s.cell(r, 0)\n"
        "    print('%d:%s' % (c.ctype, int(c.value) if c.ctype == 3 else c.value))\n";
    std::ofstream(dir / "read.py") << reader;
    for (int32_t format : {ZV_DATA_EXCEL5, ZV_DATA_EXCEL8}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(save(format, "d.xls", 0, ZV_ENCODING_UTF8, {{u"day", 12, ZV_DATA_KIND_DATE}}, rows));
        EXPECT_EQ(testtools::run("/usr/bin/python3 '" + (dir / "read.py").string() + "' '" +
                                 (dir / "d.xls").string() + "' 2>&1"),
                  expected);
    }
}

TEST_F(DataWriter, ExcelEightSharesLongTextsAcrossContinueRecords) {
    // Enough texts to pass one record, and one that alone spans several.
    std::vector<std::u16string> texts;
    for (int i = 0; i < 600; ++i) texts.push_back(u"text \u00e9 number " + zvshrUtf8ToUtf16(std::to_string(i)));
    texts.push_back(std::u16string(20000, u'\u20ac'));
    texts.push_back(std::u16string(40000, u'z'));   // cut to 32767 characters
    std::vector<std::vector<Cell>> rows;
    for (const std::u16string& t : texts) rows.push_back({{t.c_str()}});
    ASSERT_TRUE(save(ZV_DATA_EXCEL8, "long.xls", 0, ZV_ENCODING_UTF8, {{u"t", 40, ZV_DATA_KIND_TEXT}}, rows));
    EXPECT_EQ(python("import xlrd\n"
                     "s = xlrd.open_workbook('long.xls').sheet_by_index(0)\n"
                     "v = s.col_values(0)\n"
                     "print(len(v), v[0], v[599], v[600] == '\\u20ac' * 20000, v[601] == 'z' * 32767)\n"),
              "602 text \u00e9 number 0 text \u00e9 number 599 True True\n");
}

TEST_F(DataWriter, ExcelEightKeepsEachTextOnceAmongItsSharedStrings) {
    // Texts that come again, the heading among them, in rows enough to be found in
    // several batches; one byte a character or two, and the empty text.
    const char16_t* const kinds[] = {u"a", u"b", u"\u20acx", u"\u00e4", u""};
    std::vector<std::vector<Cell>> rows;
    for (int i = 0; i < 70; ++i) rows.push_back({{kinds[i % 5]}});
    ASSERT_TRUE(save(ZV_DATA_EXCEL8, "shared.xls", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, {{u"a", 4, ZV_DATA_KIND_TEXT}},
                     rows));
    // The SST's counts: the texts used, the texts kept.
    EXPECT_EQ(python("import struct, xlrd, olefile\n"
                     "d = olefile.OleFileIO('shared.xls').openstream('Workbook').read()\n"
                     "at = 0\n"
                     "while struct.unpack_from('<H', d, at)[0] != 0xFC: at += 4 + struct.unpack_from('<H', d, at + 2)[0]\n"
                     "kinds = ['a', 'b', '\\u20acx', '\\u00e4', '']\n"
                     "v = xlrd.open_workbook('shared.xls').sheet_by_index(0).col_values(0)\n"
                     "print(struct.unpack_from('<II', d, at + 4), v == ['a'] + [kinds[i % 5] for i in range(70)])\n"),
              "(71, 5) True\n");
}

TEST_F(DataWriter, ExcelEightSharesATextAlikeInEitherOfItsForms) {
    // The same texts as UTF-16 and one byte a unit, mixed in one sheet: even and odd
    // lengths, upper Latin-1 letters, the empty text, the heading, and texts cut at
    // the sheet's limit (also amid a pair of units that are hashed together).
    const std::u16string longEven(40000, u'y'), longOdd = u"x" + std::u16string(39999, u'\u00e9');
    const char16_t* const kinds[] = {u"a", u"ab", u"abc", u"\u00e4\u00ff", u"", u"\u20acx", longEven.c_str(),
                                     longOdd.c_str()};
    std::vector<std::vector<Cell>> rows;
    for (int i = 0; i < 80; ++i) rows.push_back({{kinds[i % 8]}, {kinds[(i / 3) % 8]}});
    const std::vector<Column> columns = {{u"a", 4, ZV_DATA_KIND_TEXT}, {u"\u00e4\u00ff", 4, ZV_DATA_KIND_TEXT}};
    wholeRows = true;
    ASSERT_TRUE(save(ZV_DATA_EXCEL8, "wide.xls", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, columns, rows));
    narrowTexts = true;
    ASSERT_TRUE(save(ZV_DATA_EXCEL8, "narrow.xls", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, columns, rows));
    EXPECT_EQ(bytes("narrow.xls"), bytes("wide.xls"));
    EXPECT_EQ(python("import xlrd\n"
                     "s = xlrd.open_workbook('narrow.xls').sheet_by_index(0)\n"
                     "print(s.cell_value(1, 0), s.cell_value(4, 0) == '\\u00e4\\u00ff', s.cell_value(7, 0) == 'y' * 32767,"
                     " s.cell_value(8, 0) == 'x' + '\\u00e9' * 32766)\n"),
              "a True True True\n");
}

TEST_F(DataWriter, DbaseHeadersFollowTheirVersionsLayout) {
    ASSERT_TRUE(save(ZV_DATA_DBASE3, "t3.dbf"));
    const std::string b3 = bytes("t3.dbf");
    auto u16 = [](const std::string& b, size_t at) { return unsigned(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    EXPECT_EQ(b3[0], 3);
    EXPECT_EQ(u16(b3, 4), 4u);                       // rows (u32)
    EXPECT_EQ(u16(b3, 8), 32u * 6 + 33);             // header length
    EXPECT_EQ(u16(b3, 10), 1u + 20 + 20 + 26 + 8 + 15 + 20);
    EXPECT_EQ(b3[29], 3);                            // code page 1252
    EXPECT_EQ(b3.substr(32, 11), std::string("LABEL\0\0\0\0\0\0", 11));
    EXPECT_EQ(b3[32 + 11], 'C');
    EXPECT_EQ(b3[32 + 32 + 11], 'N');
    EXPECT_EQ(b3[32 + 3 * 32 + 11], 'D');
    EXPECT_EQ(b3[32 + 5 * 32 + 17], 2);              // the decimal's places
    EXPECT_EQ(b3[32 * 7], '\x0D');
    EXPECT_EQ(b3.back(), '\x1A');
    EXPECT_EQ(b3.size(), 32u * 6 + 33 + 4 * 110 + 1);

    ASSERT_TRUE(save(ZV_DATA_DBASE2, "t2.dbf"));
    const std::string b2 = bytes("t2.dbf");
    EXPECT_EQ(b2[0], 2);
    EXPECT_EQ(u16(b2, 1), 4u);
    EXPECT_EQ(u16(b2, 6), 112u);
    EXPECT_EQ(b2.substr(8, 6), std::string("LABEL\0", 6));
    EXPECT_EQ(b2[8 + 3 * 16 + 11], 'C');             // dates are texts in dBase II
    EXPECT_EQ(b2[8 + 6 * 16], '\x0D');               // the first free descriptor slot
    EXPECT_EQ(b2[520], '\x0D');
    EXPECT_EQ(b2.substr(521, 21), " caf\xE9, \"ok\"          ");
    EXPECT_EQ(b2.size(), 521u + 4 * 112 + 1);
}

TEST_F(DataWriter, DbaseNamesAreUpperCaseShortAndUnique) {
    const std::vector<Column> columns = {{u"averyverylongname", 4, ZV_DATA_KIND_TEXT},
                                         {u"averyverylongname", 4, ZV_DATA_KIND_TEXT},
                                         {u"id", 4, ZV_DATA_KIND_TEXT}};
    ASSERT_TRUE(save(ZV_DATA_DBASE3, "n.dbf", 0, ZV_ENCODING_UTF8, columns, {}));
    const std::string b = bytes("n.dbf");
    EXPECT_EQ(b.substr(32, 11), std::string("AVERYVERYL\0", 11));
    EXPECT_EQ(b.substr(64, 11), std::string("AVERYVERY1\0", 11));
    EXPECT_EQ(b.substr(96, 11), std::string("ID\0\0\0\0\0\0\0\0\0", 11));
    // A number too wide for its field fails the save.
    const double huge = 1e30;
    EXPECT_FALSE(save(ZV_DATA_DBASE3, "wide.dbf", 0, ZV_ENCODING_UTF8, {{u"n", 8, ZV_DATA_KIND_NUMBER}},
                      {{{nullptr, &huge}}}));
    EXPECT_FALSE(exists("wide.dbf"));
}

TEST_F(DataWriter, ARowWrittenInOneCallGivesTheFileOfItsCells) {
    const int32_t formats[] = {ZV_DATA_EXCEL2, ZV_DATA_TAB_TEXT, ZV_DATA_CSV,    ZV_DATA_SYLK,   ZV_DATA_WKS,
                               ZV_DATA_WK1,    ZV_DATA_DIF,      ZV_DATA_DBASE3, ZV_DATA_SQL,    ZV_DATA_EXCEL5,
                               ZV_DATA_EXCEL8};
    for (const int32_t format : formats)
        for (const uint32_t flags : {0u, uint32_t(ZV_DATA_HEADINGS)})
            for (const int32_t encoding : {ZV_ENCODING_UTF8, ZV_ENCODING_ANSI, ZV_ENCODING_UTF16LE}) {
                SCOPED_TRACE(std::to_string(format) + " flags " + std::to_string(flags) + " in " +
                             std::to_string(encoding));
                // One name for both: the SQL statements name their table by it.
                wholeRows = false;
                ASSERT_TRUE(save(format, "rows", flags, encoding));
                const std::string cells = bytes("rows");
                wholeRows = true;
                ASSERT_TRUE(save(format, "rows", flags, encoding));
                EXPECT_GT(cells.size(), 0u);
                EXPECT_EQ(bytes("rows"), cells);
            }
}

TEST_F(DataWriter, TheWidestRowsOfTheLongestRecordsComeWholeEitherWay) {
    // Every column a sheet holds, each cell its format's longest record: a text past
    // the cut (a long LABEL in Excel 5), a number, a date the sheet does not count
    // (a label again). Written whole and cell by cell, the files agree, and the
    // last row reads back to its last cell.
    const std::u16string longText(300, u'\u00e9');
    const double number = 2.5;
    const TFDateTime early = dateTime(1899, 12, 31, 0, 0, 0);
    std::vector<std::u16string> names;
    std::vector<Column> columns;
    std::vector<Cell> row;
    for (int c = 0; c < 256; ++c) {
        names.push_back(u"c" + zvshrUtf8ToUtf16(std::to_string(c)));
        const int kind = c % 3 == 0 ? ZV_DATA_KIND_TEXT : c % 3 == 1 ? ZV_DATA_KIND_NUMBER : ZV_DATA_KIND_DATE;
        row.push_back(kind == ZV_DATA_KIND_TEXT     ? Cell{longText.c_str()}
                      : kind == ZV_DATA_KIND_NUMBER ? Cell{nullptr, &number}
                                                    : Cell{nullptr, nullptr, &early});
        columns.push_back({nullptr, 300, kind});
    }
    for (int c = 0; c < 256; ++c) columns[c].name = names[c].c_str();
    const std::vector<std::vector<Cell>> rows(3, row);
    for (const auto& [format, cut] : {std::pair{ZV_DATA_EXCEL5, 255}, std::pair{ZV_DATA_EXCEL8, 300}}) {
        SCOPED_TRACE(format);
        wholeRows = false;
        ASSERT_TRUE(save(format, "cells.xls", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, columns, rows));
        wholeRows = true;
        ASSERT_TRUE(save(format, "rows.xls", ZV_DATA_HEADINGS, ZV_ENCODING_UTF8, columns, rows));
        EXPECT_EQ(bytes("rows.xls"), bytes("cells.xls"));
        const std::string text = "'\\u00e9' * " + std::to_string(cut);
        EXPECT_EQ(python("import xlrd\n"
                         "s = xlrd.open_workbook('rows.xls').sheet_by_index(0)\n"
                         "print(s.nrows, s.ncols, s.cell_value(3, 0) == " + text +
                         ", s.cell_value(3, 253), s.cell_value(3, 254), s.cell_value(3, 255) == " + text + ")\n"),
                  "4 256 True 2.5 1899-12-31 True\n");
    }
}

TEST_F(DataWriter, ARowStartsOnlyWhereTheLastEnded) {
    // A row after the first of its cells, and a row past the last: both refused, and
    // the save fails with the old file left.
    for (const int rowsWritten : {0, 1}) {
        SCOPED_TRACE(rowsWritten);
        std::ofstream(dir / "old.csv") << "old";
        ZVDataWriter* w = zvshrDataWriterCreate(ZV_DATA_CSV);
        ASSERT_TRUE(zvshrDataWriterOpen(w, heap, 0, path("old.csv").c_str(), 1, 2, 0, ZV_ENCODING_UTF8));
        ASSERT_TRUE(zvshrDataWriterAddColumn(w, u"a", 4, ZV_DATA_KIND_TEXT));
        ASSERT_TRUE(zvshrDataWriterAddColumn(w, u"b", 4, ZV_DATA_KIND_TEXT));
        const ZVDataCell row[2] = {{u"x", nullptr}, {u"y", nullptr}};
        if (rowsWritten == 0) ASSERT_TRUE(zvshrDataWriterWriteValue(w, u"x"));
        else ASSERT_TRUE(zvshrDataWriterWriteRow(w, row));
        EXPECT_FALSE(zvshrDataWriterWriteRow(w, row));
        EXPECT_FALSE(zvshrDataWriterClose(w));
        zvshrDataWriterFree(w);
        EXPECT_EQ(bytes("old.csv"), "old");
    }
}

TEST_F(DataWriter, PastAFormatsLimitsTheOpenRefusesAndMakesNoFile) {
    const std::vector<std::vector<Cell>> one = {{{u"x"}}};
    auto rowsOf = [&](size_t n) { return std::vector<std::vector<Cell>>(n, one[0]); };
    const std::vector<Column> text = {{u"t", 4, ZV_DATA_KIND_TEXT}};
    const struct {
        int32_t format;
        size_t rows;
        uint32_t flags;
        size_t columns;
        bool saved;
    } cases[] = {
        {ZV_DATA_WKS, 2048, 0, 1, true},       {ZV_DATA_WKS, 2048, ZV_DATA_HEADINGS, 1, false},
        {ZV_DATA_WKS, 2049, 0, 1, false},      {ZV_DATA_WK1, 8193, 0, 1, false},
        {ZV_DATA_WKS, 1, 0, 257, false},       {ZV_DATA_EXCEL2, 65535, 0, 1, true},
        {ZV_DATA_EXCEL2, 65535, ZV_DATA_HEADINGS, 1, false},
        {ZV_DATA_EXCEL2, 1, 0, 257, false},    {ZV_DATA_DBASE2, 1, 0, 32, true},
        {ZV_DATA_DBASE2, 1, 0, 33, false},     {ZV_DATA_DBASE3, 1, 0, 129, false},
        {ZV_DATA_DBASE2, 65535, ZV_DATA_HEADINGS, 1, true}, {ZV_DATA_DBASE2, 65536, 0, 1, false},
        {ZV_DATA_EXCEL5, 16384, 0, 1, true},   {ZV_DATA_EXCEL5, 16384, ZV_DATA_HEADINGS, 1, false},
        {ZV_DATA_EXCEL8, 65536, ZV_DATA_HEADINGS, 1, false}, {ZV_DATA_EXCEL8, 1, 0, 257, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + ": " + std::to_string(c.rows) + " x " + std::to_string(c.columns));
        std::filesystem::remove(dir / "limit");
        const std::vector<Column> columns(c.columns, text[0]);
        std::vector<std::vector<Cell>> rows = rowsOf(c.rows);
        for (auto& row : rows) row.resize(c.columns, one[0][0]);
        EXPECT_EQ(save(c.format, "limit", c.flags, ZV_ENCODING_UTF8, columns, rows), c.saved);
        EXPECT_EQ(exists("limit"), c.saved);
    }
}

TEST_F(DataWriter, AFailedSaveLeavesTheOldFileByteForByte) {
    // The text formats write the host's file, the workbooks a compound file of the
    // platform's storage: either way the old file stays until the save is complete.
    for (int32_t format : {ZV_DATA_CSV, ZV_DATA_EXCEL5, ZV_DATA_EXCEL8}) {
        SCOPED_TRACE(format);
        std::ofstream(dir / "old.csv", std::ios::binary) << "old contents\r\n";
        const std::u16string big(100000, u'x');
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.active());
            EXPECT_FALSE(save(format, "old.csv", 0, ZV_ENCODING_UTF8, {{u"t", 4, ZV_DATA_KIND_TEXT}},
                              std::vector<std::vector<Cell>>(40, {{big.c_str()}})));
        }
        EXPECT_EQ(bytes("old.csv"), "old contents\r\n");
        // A save that stops before its last cell keeps the old file too.
        ZVDataWriter* w = zvshrDataWriterCreate(format);
        const std::u16string target = path("old.csv");
        ASSERT_TRUE(zvshrDataWriterOpen(w, heap, 0, target.c_str(), 2, 1, 0, ZV_ENCODING_UTF8));
        ASSERT_TRUE(zvshrDataWriterAddColumn(w, u"t", 4, ZV_DATA_KIND_TEXT));
        ASSERT_TRUE(zvshrDataWriterWriteValue(w, u"one"));
        EXPECT_FALSE(zvshrDataWriterClose(w));
        zvshrDataWriterFree(w);
        EXPECT_EQ(bytes("old.csv"), "old contents\r\n");
        // A writer freed without its close, as well.
        w = zvshrDataWriterCreate(format);
        ASSERT_TRUE(zvshrDataWriterOpen(w, heap, 0, target.c_str(), 1, 1, 0, ZV_ENCODING_UTF8));
        zvshrDataWriterFree(w);
        EXPECT_EQ(bytes("old.csv"), "old contents\r\n");
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
        EXPECT_EQ(files, 1u) << "no new file is left beside the old one";
        // A target that cannot take a file refuses the open.
        w = zvshrDataWriterCreate(format);
        EXPECT_FALSE(zvshrDataWriterOpen(w, heap, 0, u"/dev/full", 1, 1, 0, ZV_ENCODING_UTF8));
        zvshrDataWriterFree(w);
    }
}

// A large workbook reaches its file from the writer's own bytes, never copied whole:
// its close runs in a process whose address space may grow by far less than the
// workbook stream (3,250,000 numbers, 58 MB), and the file is complete. The sanitizer's
// shadow memory takes no limit on the address space, so its build has no such case.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(DataWriter, AWorkbookIsWrittenWithoutASecondCopyOfItInMemory) {
    constexpr uint32_t kRows = 65000, kColumns = 50;
    constexpr size_t kRoom = 16 << 20;
    const std::u16string target = path("big.xls");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only saves and ends: a failure, or memory refused, is its status.
        try {
            ZVDataWriter* w = zvshrDataWriterCreate(ZV_DATA_EXCEL8);
            bool ok = zvshrDataWriterOpen(w, heap, 0, target.c_str(), kRows, kColumns, 0, ZV_ENCODING_UTF8);
            for (uint32_t c = 0; c < kColumns; ++c)
                ok = ok && zvshrDataWriterAddColumn(w, u"n", 0, ZV_DATA_KIND_NUMBER);
            std::vector<double> values(kColumns);
            std::vector<ZVDataCell> cells(kColumns);
            for (uint32_t r = 0; ok && r < kRows; ++r) {
                for (uint32_t c = 0; c < kColumns; ++c) {
                    values[c] = r * 100.0 + c + 0.5;
                    cells[c].value = &values[c];
                }
                ok = zvshrDataWriterWriteRow(w, cells.data());
            }
            size_t pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t mapped = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
            const rlimit limit{mapped + kRoom, mapped + kRoom};
            ok = ok && setrlimit(RLIMIT_AS, &limit) == 0;
            ok = zvshrDataWriterClose(w) && ok;
            _exit(ok ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the close failed within the room, status " << status;
    EXPECT_EQ(python("import olefile, struct\n"
                     "f = olefile.OleFileIO('big.xls')\n"
                     "print(f.get_size('Workbook') > 58500000)\n"
                     "d = f.openstream('Workbook').read()\n"
                     "print(struct.unpack('<HH', d[-4:]), d.count(struct.pack('<d', 6499949.5)))\n"),
              "True\n(10, 0) 1\n");
}
#endif

}  // namespace
