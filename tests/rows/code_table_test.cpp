// Code tables: the reading of values texts, the lookups both ways, and the table a
// report keeps per column as its values change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/column_operations.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/table_block.h"
#include "rows/code_table.h"
#include "rows_fixture.h"

namespace {

// Owns a heap for one test. Declared before the table that uses it, it is destroyed after that
// table.
class HeapHolder {
public:
    HeapHolder() : heap_(zvshrHeapCreate(0)) {}
    ~HeapHolder() { zvshrHeapDestroy(heap_); }
    ZVHeap* get() const { return heap_; }

private:
    ZVHeap* heap_;
};

// A values text and the entries expected from it, in order.
struct ValuesCase {
    const char16_t* values;
    std::vector<TFCodeEntry> entries;
};

TEST(CodeTable, ReadsValuesTexts) {
    // The rules shown: a tab splits display from data, and only the first one does, so
    // "Keep\tk\tk2" has the data "k\tk2". Without a tab the data equals the display. A slash ends
    // an entry and a doubled slash stands for one in the text, paired from the left: "a///b" is
    // "a/" and then "b". Empty pieces between slashes give no entry, but a lone tab gives one with
    // two empty texts.
    const ValuesCase cases[] = {
        {u"A\t1/B\t2", {{u"A", u"1"}, {u"B", u"2"}}},
        {u"x//y\t3/", {{u"x/y", u"3"}}},
        {u"A/B", {{u"A", u"A"}, {u"B", u"B"}}},
        {u"/A\ta/", {{u"A", u"a"}}},
        {u"a///b", {{u"a/", u"a/"}, {u"b", u"b"}}},
        {u"\t/Keep\tk\tk2", {{u"", u""}, {u"Keep", u"k\tk2"}}},
        {u"", {}},
    };
    HeapHolder heap;
    for (const ValuesCase& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.values));
        TFCodeTable table(c.values, TF_COL_CHAR, heap.get());
        // Must stop the test on a mismatch, because the loop below indexes the expected entries by
        // the table's count.
        ASSERT_EQ(table.count(), c.entries.size());
        for (uint32_t i = 0; i < table.count(); ++i) {
            EXPECT_EQ(table.entry(i).display, c.entries[i].display);
            EXPECT_EQ(table.entry(i).data, c.entries[i].data);
        }
        // The free function reads the same text without a heap or a column type and must find as
        // many entries.
        EXPECT_EQ(tfCodeTableEntries(c.values).size(), c.entries.size());
    }
}

TEST(CodeTable, WrittenTextReadsBackTheSameEntries) {
    // The awkward spots for the writer: a slash inside a display, an empty display, data ending in
    // slashes just where the separator follows, and data equal to its display. The form of the
    // text isn't checked, only what it reads back as.
    const std::vector<TFCodeEntry> entries = {{u"a/b", u"1"}, {u"", u"x//"}, {u"c", u"c"}};
    const std::u16string text = tfCodeTableText(entries);
    HeapHolder heap;
    TFCodeTable table(text.c_str(), TF_COL_CHAR, heap.get());
    ASSERT_EQ(table.count(), entries.size());
    for (uint32_t i = 0; i < table.count(); ++i) {
        EXPECT_EQ(table.entry(i).display, entries[i].display);
        EXPECT_EQ(table.entry(i).data, entries[i].data);
    }
}

struct LookupCase {
    const char* what;
    // Decides how data values compare: "1" finds "1.0" in a number column but not in a char
    // column.
    uint8_t type;
    const char16_t* values;
    const char16_t* data;      // looked up among the data values
    const char16_t* display;   // the display text expected, null for none
};

TEST(CodeTable, FindsDataValuesByTextAndByValue) {
    // In typed columns the values compare, so "-0" finds "0" and a date without a time equals its
    // midnight, while one second later matches nothing. A text that is no number finds nothing in
    // a number column. The null text matches in upper or lower case, and a null entry isn't found
    // by "0".
    const LookupCase cases[] = {
        {"text exact", TF_COL_CHAR, u"Sales\t10/Support\t20", u"20", u"Support"},
        {"text is not a number", TF_COL_CHAR, u"One\t1.0", u"1", nullptr},
        {"number by value", TF_COL_NUMBER, u"One\t1.0/Two\t2", u"1", u"One"},
        {"decimal by value", TF_COL_DECIMAL, u"Half\t0.50", u"0.5", u"Half"},
        {"negative zero", TF_COL_LONG, u"Zero\t0", u"-0", u"Zero"},
        {"number that is none", TF_COL_NUMBER, u"One\t1", u"one", nullptr},
        {"midnight by date", TF_COL_DATETIME, u"Start\t2024-03-01 00:00:00", u"2024-03-01", u"Start"},
        {"midnight by date-time", TF_COL_DATETIME, u"Start\t2024-03-01", u"2024-03-01 00:00:00.000000", u"Start"},
        {"another moment", TF_COL_DATETIME, u"Start\t2024-03-01", u"2024-03-01 00:00:01", nullptr},
        {"time by value", TF_COL_TIME, u"Noon\t12:00", u"12:00:00", u"Noon"},
        {"null in any case", TF_COL_CHAR, u"None\tnull!/Some\ts", u"NULL!", u"None"},
        {"null is no number", TF_COL_NUMBER, u"None\tnull!", u"0", nullptr},
    };
    HeapHolder heap;
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        TFCodeTable table(c.values, c.type, heap.get());
        const TFCodeEntry* entry = table.byData(c.data);
        if (!c.display) {
            EXPECT_EQ(entry, nullptr);
            // No entry was expected, so there is no display to compare.
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->display, c.display);
    }
}

TEST(CodeTable, ListsEachDisplayAndDataValueOnce) {
    HeapHolder heap;
    // The second A repeats a display and C repeats the data 1, so both are passed over, although
    // each differs from the earlier entry in its other text. B and D are new in both.
    TFCodeTable table(u"A\t1/B\t2/A\t3/C\t1/D\t4", TF_COL_CHAR, heap.get());
    std::vector<std::u16string> listed;
    for (uint32_t i = 0; i < table.count(); ++i)
        if (table.firstOfItsTexts(i)) listed.push_back(table.entry(i).display);
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"A", u"B", u"D"}));
    EXPECT_EQ(table.byDisplay(u"A")->data, u"1");   // the first entry of a text answers
}

TEST(CodeTable, KeepsLongTextsAndManyEntriesWhole) {
    const std::u16string longData(600, u'q');
    std::u16string values = u"Long\t" + longData + u"/";
    // More entries than a 16-bit count or index can hold (65535).
    const uint32_t many = 70000;
    for (uint32_t i = 0; i < many; ++i) {
        const std::u16string n = zvshrUtf8ToUtf16(std::to_string(i));
        values += u"d" + n + u"\t" + n + u"/";
    }
    HeapHolder heap;
    TFCodeTable table(values.c_str(), TF_COL_CHAR, heap.get());
    // The long entry comes on top of the numbered ones: 70001 in all. The closing slash adds none.
    ASSERT_EQ(table.count(), many + 1);
    EXPECT_EQ(table.byDisplay(u"Long")->data, longData);
    EXPECT_EQ(table.byData(longData.c_str())->display, u"Long");
    for (uint32_t i = 0; i < many; ++i) {
        const std::u16string n = zvshrUtf8ToUtf16(std::to_string(i));
        const TFCodeEntry* entry = table.byData(n.c_str());
        // Asserting stops at the first miss and avoids up to 70000 messages; the number tells
        // which entry it was.
        ASSERT_NE(entry, nullptr) << i;
        ASSERT_EQ(entry->display, u"d" + n);
        // Compares addresses: display and data are unique here, so both lookups must lead to the
        // same entry.
        ASSERT_EQ(table.byDisplay((u"d" + n).c_str()), entry);
    }
}

// Column 1 is text and has an entry for null, column 2 is a number. The tests below rely on these
// positions and on the three entries of column 1.
const char16_t* kDepartments =
    u"table(column=(type=char(10) name=dept dbname=\"t.dept\" values=\"Sales\t10/Support\t20/None\tnull!/\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\" values=\"One\t1/Two\t2/\"))\r\n";

// Takes over a text from the record's heap: copies it, then frees it, so the caller must not use
// the pointer again. Null becomes "<null>" and nothing is freed.
std::u16string takeText(TFReportRecord* record, char16_t* text) {
    std::u16string out = text ? std::u16string(text) : u"<null>";
    if (text) zvshrPoolFree(record->heap, text);
    return out;
}

TEST(CodeTable, EnteredTextsTranslateThroughTheColumnsTable) {
    RowsReport report(kDepartments);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFReportRecord* r = report.get();
    struct Case {
        const char16_t* text;
        const char16_t* stored;
    } cases[] = {
        {u"Support", u"20"},
        {u"None", u"<null>"},   // the entry whose data is the null text
        {u"none", u"none"},     // display texts compare exactly
        {u"Marketing", u"Marketing"},
        {u"10", u"10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        // The input is a pool copy handed to the call and only the result is freed here. A text
        // that is no display value comes back unchanged, which holds for "10" too, as it is a data
        // value.
        EXPECT_EQ(takeText(r, tfCodeTableDataOf(r, 1, zvshrPoolStrDup(r->heap, c.text, 0))), c.stored);
    }
    EXPECT_EQ(tfCodeTableDataOf(r, 1, nullptr), nullptr);
    ASSERT_NE(tfCodeTableDisplayOf(r, 1, nullptr), nullptr);
    // Null data finds the entry whose data is the null text, the reverse of "None" giving null
    // above.
    EXPECT_EQ(*tfCodeTableDisplayOf(r, 1, nullptr), u"None");
    ASSERT_NE(tfCodeTableDisplayOf(r, 2, u"2.0"), nullptr);
    // Column 2 compares as numbers, so "2.0" finds the entry with data "2".
    EXPECT_EQ(*tfCodeTableDisplayOf(r, 2, u"2.0"), u"Two");
}

TEST(CodeTable, TheReportsTableFollowsItsColumnsValues) {
    RowsReport report(kDepartments);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFReportRecord* r = report.get();
    ASSERT_NE(tfColumnCodeTable(r, 1), nullptr);
    EXPECT_EQ(tfColumnCodeTable(r, 1)->count(), 3u);
    // Two replacements without a lookup between them: the second text may take the
    // first one's place in memory, and must still be read afresh.
    ASSERT_EQ(tfPutColumnValue(r, 1, u"Sales\t11", 1), 0);
    ASSERT_EQ(tfPutColumnValue(r, 1, u"Sales\t12", 1), 0);
    ASSERT_NE(tfCodeTableDisplayOf(r, 1, u"12"), nullptr);
    // The data of the replaced first entry must be gone; finding it would mean an outdated table
    // answered.
    EXPECT_EQ(tfCodeTableDisplayOf(r, 1, u"10"), nullptr);
    // Position 4 is one past the three entries, so this adds an entry and replaces none.
    ASSERT_EQ(tfPutColumnValue(r, 1, u"Service\t30", 4), 0);
    EXPECT_EQ(*tfCodeTableDisplayOf(r, 1, u"30"), u"Service");
    ASSERT_EQ(tfClearColumnValues(r, 1), 0);
    // A column without values has no table at all, and a lookup in it answers null.
    EXPECT_EQ(tfColumnCodeTable(r, 1), nullptr);
    EXPECT_EQ(tfCodeTableDisplayOf(r, 1, u"30"), nullptr);
    // Columns count from 1 and the report has two, so 0 and 3 lie just outside and give null.
    EXPECT_EQ(tfColumnCodeTable(r, 0), nullptr);
    EXPECT_EQ(tfColumnCodeTable(r, 3), nullptr);
}

}  // namespace
