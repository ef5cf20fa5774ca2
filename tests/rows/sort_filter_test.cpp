// Sorting by sort specifications and filtering, on a window-less report whose rows
// come with the definition.
#include <gtest/gtest.h>

#include <unicode/coll.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "rows_fixture.h"

namespace {

class Report : public NamedNumbersReport {
public:
    using NamedNumbersReport::NamedNumbersReport;

    // The items of one column, top to bottom, null shown as "-".
    std::string column(int32_t c) const {
        std::string out;
        char16_t text[64];
        for (int32_t r = 1; r <= DS_RowCount(get()); ++r) {
            if (r > 1) out += ",";
            DS_GetItemFormatted(get(), r, c, text, 64);
            out += text[0] == 0 ? "-" : zvshrUtf16ToUtf8(text);
        }
        return out;
    }
};

const char16_t* kRows = u"\"b\", 2, 1.5, \"B\", null, 3, \"a\", 3, null, \"A\", 1, 2, null, 4, 0";

TEST(Sort, SpecificationsOrderTheRows) {
    struct Case {
        const char16_t* spec;
        int column;
        const char* expected;
    } cases[] = {
        {u"2A", 2, "-,1,2,3,4"},               // nulls first ascending
        {u"2D", 2, "-,4,3,2,1"},               // and descending
        {u"n desc", 2, "-,4,3,2,1"},           // the full form's order words
        {u"name a", 1, "-,a,A,b,B"},           // collation: lower case before upper case
        {u"name s", 1, "-,A,B,a,b"},           // code units
        {u"name ds", 1, "-,b,a,B,A"},
        {u"name d", 1, "-,B,b,A,a"},           // blanks after a name, letter in either case
        {u"3A", 3, "-,0,1.5,2,3"},
        {u"-n", 2, "-,4,3,2,1"},               // an expression key, evaluated per row
        {u"if(isnull(n), 0, 1), x d", 3, "3,-,2,1.5,0"},
        {u"if(isnull(n), 0, 1) a x d ", 3, "3,-,2,1.5,0"},   // an order word alone ends a key
        {u"n - x Descending", 2, "-,3,4,2,1"},              // null differences first
    };
    for (const Case& c : cases) {
        Report report(kRows);
        ASSERT_EQ(DS_SetSort(report.get(), c.spec), 1) << zvshrUtf16ToUtf8(c.spec);
        EXPECT_EQ(DS_Sort(report.get()), 1);
        EXPECT_EQ(report.column(c.column), c.expected) << zvshrUtf16ToUtf8(c.spec);
    }
}

TEST(Sort, TwoKeysAndTheSimpleFormsLimits) {
    Report report(u"\"a\", 1, 1, \"a\", 1, 2, \"b\", 0, 5, \"a\", 2, 1");
    TFTableBlock* table = report.get()->table;
    ASSERT_EQ(DS_SetSort(report.get(), u"1A,3D"), 1);
    ASSERT_EQ(table->sortKeyCount, 2);
    EXPECT_EQ(table->sortKeys[1].order, 1);
    DS_Sort(report.get());
    EXPECT_EQ(report.column(3), "2,1,1,5");

    // Not readable by either form: -1 and the keys stay. Only a picture key, which
    // has no order, says why.
    std::vector<std::u16string> boxes;
    PFPromptHandler previous = pfSetPromptHandler([&boxes](const PFPrompt& p) {
        boxes.push_back(p.title + u": " + p.text);
        return IDOK;
    });
    EXPECT_EQ(DS_SetSort(report.get(), u"nosuch A"), -1);
    EXPECT_EQ(DS_SetSort(report.get(), u"n +"), -1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(DS_SetSort(report.get(), u"n a, bitmap('a.bmp') A"), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(zvshrUtf16ToUtf8(boxes[0]), "Tabulaform: Expecting BITMAP expression.");
    report.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(DS_SetSort(report.get(), u"bitmap('a.bmp')"), -1);
    report.get()->state2 &= ~TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(boxes.size(), 1u);
    pfSetPromptHandler(previous);
    EXPECT_EQ(table->sortKeyCount, 2);
    // A blank between number and letter is the full form: the constant 1 as a key.
    EXPECT_EQ(DS_SetSort(report.get(), u"1 A"), 1);
    EXPECT_EQ(table->sortKeyCount, 1);
    // An empty text removes the keys; then there is nothing to sort.
    EXPECT_EQ(DS_SetSort(report.get(), u""), 1);
    EXPECT_EQ(table->sortKeyCount, 0);
    EXPECT_EQ(table->sortKeys, nullptr);
    EXPECT_EQ(DS_Sort(report.get()), 0);
}

TEST(Sort, RowsEqualInEveryKeyKeepTheirOrder) {
    Report report(u"\"x\", 1, 1, \"y\", 1, 2, \"z\", 0, 3, \"w\", 1, 4");
    ASSERT_EQ(DS_SetSort(report.get(), u"2A"), 1);
    DS_Sort(report.get());
    EXPECT_EQ(report.column(1), "z,x,y,w");
}

// Many ties in each key, so that every later key decides within runs of the keys
// before it: the order must be that of a stable sort comparing whole values, texts
// by the collator itself (or by code units for "s").
TEST(Sort, LaterKeysDecideOnlyWithinTiesOfTheEarlierOnes) {
    const char* names[] = {"a", "A", "b", "B", "\xc3\xa4", "ab", "Ab", nullptr};
    const char* numbers[] = {"0", "1", "2", nullptr};
    std::u16string rows;
    struct Row {
        const char* name;
        const char* n;
        int x;
    };
    std::vector<Row> expected;
    for (int i = 0; i < 96; ++i) {
        Row row{names[(i * 5) % 8], numbers[(i * 7) % 4], i};
        expected.push_back(row);
        if (i > 0) rows += u", ";
        rows += row.name ? u"\"" + zvshrUtf8ToUtf16(row.name) + u"\"" : u"null";
        rows += u", " + (row.n ? zvshrUtf8ToUtf16(row.n) : u"null") + u", " + zvshrUtf8ToUtf16(std::to_string(i));
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    ASSERT_TRUE(U_SUCCESS(status));
    collator->setStrength(icu::Collator::TERTIARY);
    // -1, 0, 1 for two possibly null values; nulls first whatever the direction.
    auto nullsFirst = [](const void* a, const void* b, int* r) {
        if (a && b) return false;
        *r = a == b ? 0 : (a ? 1 : -1);
        return true;
    };
    auto byName = [&](const Row& a, const Row& b, bool collated, bool descending) {
        int r;
        if (nullsFirst(a.name, b.name, &r)) return r;
        const std::u16string x = zvshrUtf8ToUtf16(a.name), y = zvshrUtf8ToUtf16(b.name);
        r = collated ? collator->compare(icu::UnicodeString(x.data(), int32_t(x.size())),
                                         icu::UnicodeString(y.data(), int32_t(y.size())))
                     : x.compare(y);
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        return descending ? -r : r;
    };
    auto byNumber = [&](const Row& a, const Row& b, bool descending) {
        int r;
        if (nullsFirst(a.n, b.n, &r)) return r;
        r = std::atoi(a.n) - std::atoi(b.n);
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        return descending ? -r : r;
    };
    using Compare = std::function<int(const Row&, const Row&)>;
    struct Case {
        const char16_t* spec;
        std::vector<Compare> keys;
    } cases[] = {
        {u"n a, name a", {[&](auto& a, auto& b) { return byNumber(a, b, false); },
                          [&](auto& a, auto& b) { return byName(a, b, true, false); }}},
        {u"name d, n d", {[&](auto& a, auto& b) { return byName(a, b, true, true); },
                          [&](auto& a, auto& b) { return byNumber(a, b, true); }}},
        {u"n d, name s", {[&](auto& a, auto& b) { return byNumber(a, b, true); },
                          [&](auto& a, auto& b) { return byName(a, b, false, false); }}},
        {u"-n a, name a, x d", {[&](auto& a, auto& b) { return byNumber(a, b, true); },
                                [&](auto& a, auto& b) { return byName(a, b, true, false); },
                                [&](auto& a, auto& b) { return b.x - a.x; }}},
    };
    for (const Case& c : cases) {
        std::vector<Row> order = expected;
        std::stable_sort(order.begin(), order.end(), [&c](const Row& a, const Row& b) {
            for (const Compare& key : c.keys)
                if (int r = key(a, b)) return r < 0;
            return false;
        });
        std::string want;
        for (const Row& row : order) want += (want.empty() ? "" : ",") + std::to_string(row.x);
        Report report(rows);
        ASSERT_EQ(DS_SetSort(report.get(), c.spec), 1) << zvshrUtf16ToUtf8(c.spec);
        EXPECT_EQ(DS_Sort(report.get()), 1);
        EXPECT_EQ(report.column(3), want) << zvshrUtf16ToUtf8(c.spec);
    }
}

TEST(Filter, RowsMoveBetweenPrimaryAndFilterBuffers) {
    Report report(kRows);
    TFReportRecord* r = report.get();
    ASSERT_EQ(DS_SetFilter(r, u"n > 1"), 0);
    EXPECT_EQ(DS_Filter(r), 2);   // the null and the 1
    EXPECT_EQ(DS_FilteredCount(r), 2);
    EXPECT_EQ(report.column(2), "2,3,4");
    // Applying the same filter again examines only the primary rows.
    EXPECT_EQ(DS_Filter(r), 2);
    // A new filter first brings every filtered row back.
    ASSERT_EQ(DS_SetFilter(r, u"n < 3"), 0);
    EXPECT_EQ(DS_Filter(r), 3);
    EXPECT_EQ(report.column(2), "2,1");
    // No filter: everything comes back.
    ASSERT_EQ(DS_SetFilter(r, u""), 0);
    EXPECT_EQ(DS_Filter(r), 0);
    EXPECT_EQ(DS_RowCount(r), 5);
    // A filter that does not compile leaves the old one.
    r->state2 |= TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(DS_SetFilter(r, u"n >"), -1);
}

TEST(Filter, EveryRowMovedEitherWayCountsOneChange) {
    // More rows hidden than the passes find ahead.
    std::u16string rows;
    for (int i = 0; i < 40; ++i) rows += (i ? u", \"r\", " : u"\"r\", ") + zvshrUtf8ToUtf16(std::to_string(i)) + u", 0";
    Report report(rows.c_str());
    TFReportRecord* r = report.get();
    ASSERT_EQ(DS_SetFilter(r, u"n >= 14"), 0);
    EXPECT_EQ(DS_Filter(r), 14);
    ASSERT_EQ(DS_SetFilter(r, u""), 0);
    EXPECT_EQ(DS_Filter(r), 0);
    const TFDataBuffer* primary = report.primary();
    ASSERT_EQ(primary->rowCount(), 40u);
    const std::string numbers = report.column(2) + ",";
    size_t at = 0;
    for (uint32_t i = 0; i < 40; ++i) {
        const size_t comma = numbers.find(',', at);
        const int n = std::stoi(numbers.substr(at, comma - at));
        at = comma + 1;
        EXPECT_EQ(tfRowChangeCount(primary->cells(), primary->row(i)), n < 14 ? 2u : 0u) << "n " << n;
    }
}

TEST(Filter, FilteringEverythingOutLeavesNoCurrentRow) {
    Report report(kRows);
    TFReportRecord* r = report.get();
    ASSERT_EQ(DS_SetFilter(r, u"n > 100"), 0);
    EXPECT_EQ(DS_Filter(r), 5);
    EXPECT_EQ(DS_RowCount(r), 0);
    EXPECT_EQ(DS_FilteredCount(r), 5);
    EXPECT_EQ(r->table->currentRow, -1);
}

TEST(Filter, FilterThenSortAgreesWithSortThenFilter) {
    Report first(kRows);
    Report second(kRows);
    ASSERT_EQ(DS_SetFilter(first.get(), u"x >= 1"), 0);
    DS_Filter(first.get());
    ASSERT_EQ(DS_SetSort(first.get(), u"name a"), 1);
    DS_Sort(first.get());
    ASSERT_EQ(DS_SetSort(second.get(), u"name a"), 1);
    DS_Sort(second.get());
    ASSERT_EQ(DS_SetFilter(second.get(), u"x >= 1"), 0);
    DS_Filter(second.get());
    EXPECT_EQ(first.column(1), second.column(1));
    EXPECT_EQ(first.column(1), "A,b,B");
    // Rows that come back with a new filter are sorted again.
    ASSERT_EQ(DS_SetFilter(first.get(), u""), 0);
    DS_Filter(first.get());
    EXPECT_EQ(first.column(1), "-,a,A,b,B");
}

TEST(Filter, TrailingExactMarkComparesByCodeUnits) {
    Report collated(kRows);
    ASSERT_EQ(DS_SetFilter(collated.get(), u"name < 'a'"), 0);
    DS_Filter(collated.get());
    EXPECT_EQ(collated.column(1), "");   // nothing collates before "a"

    Report exact(kRows);
    ASSERT_EQ(DS_SetFilter(exact.get(), u"name < 'a' \\s  "), 0);
    DS_Filter(exact.get());
    EXPECT_EQ(exact.column(1), "B,A");   // upper case letters come before "a" by code unit
}

}  // namespace

namespace {

TEST(DefinitionOrder, TheDefinitionsSortAndFilterApplyAfterSetUp) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=n dbname=\"n\") update=\"t\" sort=\"n D\" filter=\"n <> 2\")\r\n"
        u"data(1, 2, 3)\r\n",
        error, nullptr, 0);
    ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    ASSERT_EQ(tfCreateControl(object), 1);
    EXPECT_EQ(record->table->sortKeyCount, 1);
    EXPECT_EQ(record->state1 & TF_STATE1_SYNTAX_MODIFIED, 0u);
    DS_Filter(record);
    DS_Sort(record);
    char16_t text[16];
    ASSERT_EQ(DS_RowCount(record), 2);
    DS_GetItemFormatted(record, 1, 1, text, 16);
    EXPECT_EQ(std::u16string(text), u"3");
    DS_Destroy(record);
}

}  // namespace
