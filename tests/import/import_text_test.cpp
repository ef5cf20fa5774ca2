// Importing tab- and comma-separated text: fields, quotes and line ends, the row and
// column ranges, code tables, conversion with the regional separators, the question
// after a value that does not convert, and the encodings of a file.
#include <gtest/gtest.h>

#include "expr/eval.h"
#include "import/import_text.h"
#include "import_fixture.h"
#include "model/report_expr.h"
#include "platform/clipboard.h"
#include "rows/edit_list.h"
#include "rows/report_eval.h"
#include "rows/row.h"

namespace {

// Columns: 1 id long, 2 name char(20) initial "-", 3 amount decimal(2), 4 when date.
const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\" initial=\"-\")\r\n"
    u" column=(type=decimal(2) name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\"))";

// With TF_IMPORT_STRING the source argument is the text itself, not a path.
constexpr uint16_t kTabString = TF_IMPORT_STRING | TF_IMPORT_TAB;
constexpr uint16_t kCsvString = TF_IMPORT_STRING | TF_IMPORT_CSV;

TEST(ImportText, ReadsFieldsQuotesAndLineEnds) {
    struct Case {
        const char* what;
        uint16_t flags;
        const char16_t* source;
        // The number of rows imported, or a negative code when there are none.
        int32_t answer;
        std::vector<std::string> rows;
    };
    // Text between a closing quote and the next separator is dropped, so "7"yz gives 7. A line end
    // after the last line starts no further row. Fields beyond the fourth column are still parsed
    // with their quotes; otherwise the line break inside "x\ny" would begin a row of its own.
    // Columns that a short line does not reach keep their initial value or null.
    const Case cases[] = {
        {"doubled quote", kTabString, u"1\t\"a\"\"b\"", 1, {"1|a\"b|<null>|<null>"}},
        {"quoted line break", kCsvString, u"1,\"two\r\nlines\",3\r\n2,x", 2,
         {"1|two\r\nlines|3.00|<null>", "2|x|<null>|<null>"}},
        {"text after a closing quote", kCsvString, u"\"7\"yz,next", 1, {"7|next|<null>|<null>"}},
        {"empty field keeps the initial value", kCsvString, u"1,,2.5", 1, {"1|-|2.50|<null>"}},
        {"last line without a line end", kTabString, u"1\ta\n2\tb", 2, {"1|a|<null>|<null>", "2|b|<null>|<null>"}},
        {"line ends CR LF, LF and CR", kCsvString, u"1\r\n2\n3\r4\r\n", 4,
         {"1|-|<null>|<null>", "2|-|<null>|<null>", "3|-|<null>|<null>", "4|-|<null>|<null>"}},
        {"more fields than columns", kCsvString, u"1,a,2,2024-03-05,extra,\"x\ny\"\n2", 2,
         {"1|a|2.00|2024-03-05", "2|-|<null>|<null>"}},
        {"byte-order mark of a string", kTabString, u"\uFEFF5\tz", 1, {"5|z|<null>|<null>"}},
        {"an empty source", kTabString, u"", -1, {}},
    };
    for (const Case& c : cases) {
        // An import appends to the rows already there, so each case needs a new report.
        RowsReport r(kTable);
        ASSERT_TRUE(r.get()) << r.error();
        EXPECT_EQ(importInto(r, c.flags, c.source), c.answer) << c.what;
        EXPECT_EQ(rowTexts(r), c.rows) << c.what;
    }
}

TEST(ImportText, KeepsToTheRowAndColumnRanges) {
    struct Case {
        const char* what;
        const char16_t* source;
        // Ranges count from 1 and include both ends; an end of 0 means no limit. The first two
        // pairs select lines and fields of the source, while reportStartColumn is the report
        // column that takes the first selected field.
        int32_t startRow, endRow, startColumn, endColumn, reportStartColumn;
        int32_t answer;
        std::vector<std::string> rows;
    };
    // Columns 2 to 3 of "9,1,a,8" put 1 into id and a into name. Report start column 2 puts a into
    // name and 4.5 into amount, leaving id null. A start beyond the last line finds no rows (-1),
    // while a start after its end is refused as an argument (-3).
    const Case cases[] = {
        {"start row 3 of three lines", u"1\n2\n3", 3, 0, 1, 0, 1, 1, {"3|-|<null>|<null>"}},
        {"start row 3 of two lines", u"1\n2", 3, 0, 1, 0, 1, -1, {}},
        {"end row", u"1\n2\n3", 2, 2, 1, 0, 1, 1, {"2|-|<null>|<null>"}},
        {"start and end column", u"9,1,a,8", 1, 0, 2, 3, 1, 1, {"1|a|<null>|<null>"}},
        {"report start column", u"a,4.5", 1, 0, 1, 0, 2, 1, {"<null>|a|4.50|<null>"}},
        {"start column after end column", u"1", 1, 0, 3, 2, 1, -3, {}},
        {"start row after end row", u"1", 4, 2, 1, 0, 1, -3, {}},
    };
    for (const Case& c : cases) {
        RowsReport r(kTable);
        EXPECT_EQ(importInto(r, kCsvString, c.source, c.startRow, c.endRow, c.startColumn, c.endColumn,
                             c.reportStartColumn),
                  c.answer)
            << c.what;
        EXPECT_EQ(rowTexts(r), c.rows) << c.what;
    }
}

TEST(ImportText, MarksImportedRowsNewAndModified) {
    RowsReport r(kTable);
    // Stops the test on a wrong count, since the loop below reads rows 0 and 1 directly.
    ASSERT_EQ(importInto(r, kCsvString, u"1,a\n2,b"), 2);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(r.primary()->row(i)->trailer.status & (TF_ROW_NEW | TF_ROW_MODIFIED), TF_ROW_NEW | TF_ROW_MODIFIED);
    }
    EXPECT_TRUE(r.table()->tableFlags & TF_TABLE_ROWS_CHANGED);
    // A second import appends.
    EXPECT_EQ(importInto(r, kCsvString, u"3,c"), 1);
    // The second call answers 1, its own rows and not the total, and its row comes after the first
    // two.
    EXPECT_EQ(rowTexts(r).back(), "3|c|<null>|<null>");
}

TEST(ImportText, SkipsComputedColumnsAndMapsCodeTables) {
    // Column 2 is computed and takes no field, so the second field of a line goes to column 3 and
    // the third to column 4.
    RowsReport r(u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
                 u" column=(type=number name=twice compute=\"id * 2\")\r\n"
                 u" column=(type=char(10) name=state dbname=\"t.state\" initial=\"x\""
                 u" values=\"Open\topen/Closed\tclosed/None\tNULL!/\")\r\n"
                 u" column=(type=char(10) name=note dbname=\"t.note\"))");
    ASSERT_TRUE(r.get()) << r.error();
    EXPECT_EQ(importInto(r, kCsvString, u"1,Closed,n1\n2,None,n2\n3,other,n3"), 3);
    std::vector<std::string> rows;
    // Column 2 is left out because its value comes from its expression, not from the source.
    for (uint32_t row = 1; row <= 3; ++row) rows.push_back(itemText(r, row, 1) + "|" + itemText(r, row, 3) + "|" +
                                                         itemText(r, row, 4));
    // Closed is replaced by its data value, and None maps to NULL!, which gives null rather than
    // the initial "x". A text the table does not hold passes unchanged, as no edit style asks for
    // a check here.
    EXPECT_EQ(rows, (std::vector<std::string>{"1|closed|n1", "2|<null>|n2", "3|other|n3"}));
}

TEST(ImportText, ChecksTextsByTheColumnObjectsEditStyle) {
    // The column object with edit.validatecode=yes makes the difference from the test before: a
    // text outside the code table is now refused instead of stored.
    RowsReport r(u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
                 u" column=(type=char(10) name=state dbname=\"t.state\" values=\"Open\topen/Closed\tclosed/\"))\r\n"
                 u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"40\" edit.validatecode=yes)\r\n");
    ASSERT_TRUE(r.get()) << r.error();
    tfBuildEditList(r.get());
    // With prompts off a refused text ends the import with -4 and no question.
    r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
    // A display value becomes its data value, which the code table holds; a text it
    // does not hold is refused, and the import stops in its row.
    EXPECT_EQ(importInto(r, kCsvString, u"1,Open\n2,closed\n3,ajar"), -4);
    // The data value closed is accepted as well as the display value Open. The third row stays
    // with the id it took before its state was refused.
    EXPECT_EQ(rowTexts(r), (std::vector<std::string>{"1|open", "2|closed", "3|<null>"}));
}

TEST(ImportText, ConvertsNumbersWithTheRegionalSeparators) {
    ScopedRegional regional{{u"sDecimal", u","}, {u"sThousand", u"."}};
    RowsReport r(kTable);
    // Tabs separate the fields because the comma is the decimal sign here; as CSV the amount would
    // fall apart into 1.234 and 5.
    EXPECT_EQ(importInto(r, kTabString, u"1\ta\t1.234,5"), 1);
    EXPECT_EQ(itemText(r, 1, 3), "1234.50");
}

TEST(ImportText, AsksWhetherToGoOnAfterAValueThatDoesNotConvert) {
    const std::u16string source = u"1,a\n2,b\nabc,c\n4,d";
    const std::string question = "Item validation error on IMPORT. Continue IMPORT?";
    // Collects the titles of the prompts that carry the question. Other prompts are passed over,
    // so the result shows both how often it was asked and under which title.
    auto questions = [&](const RecordingPrompts& p) {
        std::vector<std::string> titles;
        for (const PFPrompt& prompt : p.prompts)
            if (zvshrUtf16ToUtf8(prompt.text) == question) titles.push_back(zvshrUtf16ToUtf8(prompt.title));
        return titles;
    };
    {
        // No: the rows before stay, and so does the row it stopped in, with the
        // values it took before the refused one, marked as an imported row.
        RecordingPrompts prompts({IDOK, IDNO});
        RowsReport r(kTable);
        // The title is copied into the report's own heap, and the question must then appear under
        // it.
        r.get()->messageTitle = zvshrPoolStrDup(r.get()->heap, u"Staff import", 0);
        EXPECT_EQ(importInto(r, kCsvString, u"1,a\n2,b\n3,c,abc,2024-01-02\n4,d"), -4);
        EXPECT_EQ(questions(prompts), std::vector<std::string>{"Staff import"});
        EXPECT_EQ(rowTexts(r),
                  (std::vector<std::string>{"1|a|<null>|<null>", "2|b|<null>|<null>", "3|c|<null>|<null>"}));
        EXPECT_EQ(r.primary()->row(2)->trailer.status & (TF_ROW_NEW | TF_ROW_MODIFIED), TF_ROW_NEW | TF_ROW_MODIFIED);
    }
    {
        // Yes: the item keeps its initial value and the import goes on.
        RecordingPrompts prompts({IDOK, IDYES});
        RowsReport r(kTable);
        // All four lines count, including the one with the refused value.
        EXPECT_EQ(importInto(r, kCsvString, source), 4);
        // With no messageTitle set, the question falls back to this title.
        EXPECT_EQ(questions(prompts), std::vector<std::string>{"Tabulaform Error"});
        // The id has no initial value, so keeping it means null; the field after the refused one
        // is still read.
        EXPECT_EQ(rowTexts(r)[2], "<null>|c|<null>|<null>");
    }
    {
        // Without prompting the import stops at once.
        RecordingPrompts prompts;
        RowsReport r(kTable);
        r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
        EXPECT_EQ(importInto(r, kCsvString, source), -4);
        EXPECT_TRUE(prompts.prompts.empty());
        // The third row exists although its first value was refused, and the fourth line was not
        // reached.
        EXPECT_EQ(r.primary()->rowCount(), 3u);
    }
}

TEST(ImportText, ReadsEveryEncodingOfAFileAlike) {
    const std::vector<std::string> expected{"1|café|<null>|<null>", "2|x|<null>|<null>"};
    // Builds the bytes by hand, mark first, so that the result does not depend on the byte order
    // of the machine running the test.
    auto utf16 = [](bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : std::u16string(u"1\tcaf\u00E9\r\n2\tx")) {
            char lo = char(c & 0xFF), hi = char(c >> 8);
            // A string built from two chars keeps zero bytes: U+0031 gives 31 00 in little-endian
            // order. Appending them as a C string would stop at the zero.
            bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The mark in utf8bom.txt is a separate literal because the digit 1 right after \xBF would be
    // taken into the hex escape. In cp1252.txt the byte E9 is followed by CR, which is not valid
    // UTF-8, so that file has to be read by code page.
    const Case cases[] = {
        {"utf8.txt", "1\tcaf\xC3\xA9\r\n2\tx"},
        {"utf8bom.txt", "\xEF\xBB\xBF" "1\tcaf\xC3\xA9\r\n2\tx"},
        {"utf16le.txt", utf16(false)},
        {"utf16be.txt", utf16(true)},
        {"cp1252.txt", "1\tcaf\xE9\r\n2\tx"},
    };
    for (const Case& c : cases) {
        RowsReport r(kTable);
        EXPECT_EQ(importFile(r, TF_IMPORT_TAB, writeFile(c.name, c.bytes)), 2) << c.name;
        EXPECT_EQ(rowTexts(r), expected) << c.name;
    }
}

TEST(ImportText, AnswersForMissingSourcesAndPicksTheFormatByExtension) {
    RowsReport r(kTable);
    EXPECT_EQ(importFile(r, TF_IMPORT_TAB, scratchPath("missing.txt")), -2);
    // A directory answers like a missing file.
    EXPECT_EQ(importFile(r, TF_IMPORT_TAB, ::testing::TempDir()), -2);
    std::string csv = writeFile("by_extension.CSV", "1,a\n");
    // Goes through importInto(), since importFile() would add TF_IMPORT_FILE to the flags. The
    // upper-case extension must still select CSV.
    EXPECT_EQ(importInto(r, TF_IMPORT_BY_EXTENSION, zvshrUtf8ToUtf16(csv)), 1);
    EXPECT_EQ(rowTexts(r), std::vector<std::string>{"1|a|<null>|<null>"});
    EXPECT_EQ(importInto(r, TF_IMPORT_BY_EXTENSION, zvshrUtf8ToUtf16(writeFile("other.dat", "1"))), -3);
    // The dot belongs to the directory, so the file has no extension and the answer is 0, no
    // format.
    EXPECT_EQ(tfImportFormatByExtension(u"dir.txt/file"), 0);
    EXPECT_EQ(tfImportFormatByExtension(u"a.Dbf"), TF_IMPORT_DBASE);
    // The clipboard without text, and with a byte-order mark before its text.
    pfSetClipboardText(u"");
    EXPECT_EQ(importInto(r, TF_IMPORT_CLIPBOARD | TF_IMPORT_TAB, u""), -2);
    pfSetClipboardText(u"\uFEFF9\tclip");
    // The source argument stays empty because the text comes from the clipboard. Its byte-order
    // mark must be dropped, or the first field would not convert to the number 9.
    EXPECT_EQ(importInto(r, TF_IMPORT_CLIPBOARD | TF_IMPORT_TAB, u""), 1);
    EXPECT_EQ(rowTexts(r).back(), "9|clip|<null>|<null>");
    pfSetClipboardText(u"");
}

TEST(ImportText, ReadsFieldsAndLinesWithoutAReport) {
    // A graph's data import walks the source itself: three columns, its own heap.
    TFImportOptions options;
    // The options keep a bare pointer to this text, so it has to outlive the importer.
    const std::u16string source = u"skip\n\"a,1\",2,3,4\nb,5";
    options.source = source.c_str();
    options.flags = kCsvString;
    options.startRow = 2;
    TFImportDataTXT importer(nullptr, options);
    EXPECT_EQ(importer.importableColumns(), 3);
    // No end column was set, yet the limit is 4 for three importable columns, which is why the
    // first line below yields a fourth field.
    EXPECT_EQ(importer.endColumn(), 4);
    ASSERT_EQ(importer.Open(), 0);
    std::vector<std::vector<std::u16string>> lines;
    // Open() already stands on the first selected line, so fields are read before NextLine() is
    // called. A nonzero answer ends the fields of a line, or the lines of the source.
    do {
        std::vector<std::u16string> fields;
        char16_t* text = nullptr;
        while (importer.NextField(&text) == 0) fields.emplace_back(text);
        lines.push_back(fields);
    } while (importer.NextLine() == 0);
    EXPECT_EQ(lines, (std::vector<std::vector<std::u16string>>{{u"a,1", u"2", u"3", u"4"}, {u"b", u"5"}}));
    EXPECT_EQ(importer.Close(), 0);
}

// Rows imported into an empty grouped report, never laid out, break where their key
// changes: each group's sum covers its own rows only, in a table by a text key and
// one by a number key, with the key in the first or the last column.
TEST(ImportText, GroupSumsCoverEachGroupOfTheImportedRows) {
    struct Case {
        const char* what;
        const char16_t* table;
        const char16_t* source;
        // One expected sum per row, so its size is also the expected row count.
        std::vector<double> sums;
    };
    // In the second case key 1 appears at both ends of the rows. Groups follow neighbouring rows,
    // so these are two groups with sums 5 and 8, not one with 13; the 13 is 6 + 7 for key 2.
    const Case cases[] = {
        {"text key first",
         u"table(column=(type=char(10) name=d dbname=\"t.d\") column=(type=long name=n dbname=\"t.n\"))\r\n"
         u"group(level=1 header.height=20 trailer.height=20 by=(\"d\"))",
         u"a\t1\na\t2\nb\t10\n", {3, 3, 10}},
        {"number key last",
         u"table(column=(type=long name=n dbname=\"t.n\") column=(type=long name=k dbname=\"t.k\"))\r\n"
         u"group(level=1 header.height=20 trailer.height=20 by=(\"k\"))",
         u"5\t1\n6\t2\n7\t2\n8\t1\n", {5, 13, 13, 8}},
    };
    for (const Case& c : cases) {
        RowsReport r(c.table);
        ASSERT_TRUE(r.get()) << r.error();
        ASSERT_EQ(importInto(r, kTabString, c.source), int32_t(c.sums.size())) << c.what;
        TFAttrValue* sum = tfCompileReportExpr(r.get(), u"sum(n for group 1)", TF_ATTR_ANY, true);
        ASSERT_NE(sum, nullptr) << c.what;
        TFReportRows rows(r.primary());
        TFRecordServices services(r.get());
        TFEvalReport frame = tfReportEvalFrame(r.get());
        // The frame holds a pointer to the local services object, which must live as long as the
        // evaluations below.
        frame.services = &services;
        std::vector<double> sums;
        for (int32_t row = 0; row < int32_t(r.primary()->rowCount()); ++row) {
            // Rows count from 0 here, unlike the row numbers of itemText().
            TFEvalContext ctx{&frame, &rows, row};
            sums.push_back(tfEvalDouble(sum->expr, &ctx));
        }
        EXPECT_EQ(sums, c.sums) << c.what;
        // The expression is released to the report's heap while the report still exists.
        tfFreeExpr(r.get()->heap, sum);
    }
}

}  // namespace
