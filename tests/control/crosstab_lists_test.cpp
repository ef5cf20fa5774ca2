// A crosstab's definition lists for the host painter: the source columns (a name
// with a leading digit offered as "#" and its part before "="), the items of rows,
// columns and values, the answers for a report that is no crosstab and for a list
// that names nothing, the slot's arrays; and the filter dialog offering the source
// columns of a crosstab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/external_slots.h"
#include "control/filter_dialog.h"
#include "control/window_record.h"
#include "control_fixture.h"
#include "crosstab/crosstab_lists.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "prompt_script.h"
#include "scratch_database.h"
#include "tf_database.h"

namespace {

using Names = std::vector<std::u16string>;

std::u16string crosstabReport(const std::u16string& values) {
    return u"release 11;\r\ntabulaform(units=1 processing=4 crosstab.dynamic=yes)\r\n"
           u"table(column=(type=char(20) name=dept dbname=\"dept\")\r\n"
           u" column=(type=number name=amount dbname=\"amount\")\r\n"
           u" retrieve=\"select dept, placed, amount from orders\")\r\n"
           u"detail(height=20)\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=dept)\r\n"
           u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" name=amount)\r\n"
           u"crosstab(band=foreground columns=\"month(placed)\" rows=\"dept\" values=\"" + values + u"\""
           u" sourcenames=\"dept\")\r\n";
}

class CrosstabListsTest : public controltest::ControlTest {
protected:
    controltest::ScratchDatabase db{"crosstablists",
                                    "create table orders(dept text, placed date, amount numeric);"
                                    "insert into orders values ('Sales', '2024-01-05', 10), "
                                    "('Sales', '2024-02-05', 20), ('Support', '2024-01-09', 5);"};
    TFReportRecord* connected(const std::u16string& definition) {
        control = makeControl(compile(definition));
        tfSetTrans(control, db.transaction());
        return tfRecordOfWindow(control);
    }
    HWND control = nullptr;
};

TEST_F(CrosstabListsTest, TheSourceColumnsAndTheThreeLists) {
    TFReportRecord* record = connected(crosstabReport(u"sum(amount for crosstab), count(amount for crosstab)"));
    TFCrosstabNameLists names;
    ASSERT_EQ(tfGetCrosstabLists(record, &names), 1);
    EXPECT_EQ(names.sources, (Names{u"dept", u"placed", u"amount"}));
    EXPECT_EQ(names.rows, (Names{u"dept"}));
    EXPECT_EQ(names.columns, (Names{u"month(placed)"}));
    EXPECT_EQ(names.values, (Names{u"sum(amount for crosstab)", u"count(amount for crosstab)"}));

    // The slot hands them out as arrays on the record's heap, sources, rows, columns
    // and values.
    char16_t** lists[4] = {};
    int32_t counts[4] = {-1, -1, -1, -1};
    int32_t result = 0;
    ASSERT_EQ(tfexternal::GetCrosstabLists(nullptr, record, &lists[0], &lists[1], &lists[2], &lists[3], &counts[0],
                                           &counts[1], &counts[2], &counts[3], &result),
              1);
    EXPECT_EQ(result, 1);
    const Names* expected[4] = {&names.sources, &names.rows, &names.columns, &names.values};
    for (int l = 0; l < 4; ++l) {
        ASSERT_EQ(counts[l], int32_t(expected[l]->size()));
        for (int32_t i = 0; i < counts[l]; ++i) {
            EXPECT_EQ(std::u16string(lists[l][i]), (*expected[l])[size_t(i)]);
            zvshrPoolFree(record->heap, lists[l][i]);
        }
        zvshrPoolFree(record->heap, lists[l]);
    }
    EXPECT_EQ(tfexternal::GetCrosstabLists(nullptr, nullptr, &lists[0], &lists[1], &lists[2], &lists[3], &counts[0],
                                           &counts[1], &counts[2], &counts[3], &result),
              0);
}

TEST(CrosstabSourceItemName, ALeadingDigitGivesTheNumberBeforeTheEqualsSign) {
    const std::u16string longName = u"7" + std::u16string(500, u'x');
    struct Case {
        std::u16string name, item;
    };
    const Case cases[] = {
        {u"dept", u"dept"},
        {u"a=b", u"a=b"},
        {u"2x=y=z", u"#2x"},
        {u"31", u"#31"},
        {longName, u"#" + longName.substr(0, 388)},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(tfCrosstabSourceItemName(c.name.c_str()), c.item);
}

TEST_F(CrosstabListsTest, NoCrosstabOrAListThatNamesNothing) {
    struct Case {
        std::u16string definition;
        int32_t answer;
    };
    const Case cases[] = {
        {controltest::pixelReport(), -1},
        {crosstabReport(u" "), -2},
        {crosstabReport(u"sum(nosuch for crosstab)"), -2},
    };
    for (const Case& c : cases) {
        TFReportRecord* record = connected(c.definition);
        const TFTableBlock* table = record->table;
        TFCrosstabNameLists names;
        names.sources = {u"kept"};
        EXPECT_EQ(tfGetCrosstabLists(record, &names), c.answer);
        EXPECT_EQ(record->table, table);
        EXPECT_EQ(names.sources, (Names{u"kept"}));
        DestroyWindow(control);
    }
}

TEST_F(CrosstabListsTest, TheFilterDialogListsTheSourceColumns) {
    TFReportRecord* record = connected(crosstabReport(u"sum(amount for crosstab)"));
    ASSERT_EQ(tfGetCrosstabLists(record, nullptr), 1);   // the source is made
    Names columns;
    controltest::PromptScript script([&](const PFPrompt& p) {
        HWND list = GetDlgItem(p.window, TF_FILTER_COLUMNS);
        for (int i = 0; i < int(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
            char16_t text[64] = {};
            SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            columns.push_back(text);
        }
        return IDCANCEL;
    });
    EXPECT_EQ(tfFilterDialog(record), nullptr);
    EXPECT_EQ(columns, (Names{u"dept", u"placed", u"amount"}));
}

} // namespace
