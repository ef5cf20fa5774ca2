// Computed fields: an expression may name a compute object (at compile, after a
// Modify of its expression, and in a filter), and item access reaches the fields by
// their id from 1001 as text, typed values and null states.
#include <gtest/gtest.h>

#include <cstring>

#include "control/report_entries.h"
#include "model/object_record.h"
#include "objects/object_lookup.h"
#include "rows/computed_fields.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_filter.h"
#include "rows/row_insert.h"
#include "rows_fixture.h"
#include "tf_requests.h"

namespace {

const char16_t* kReport =
    u"table(column=(type=number name=salary dbname=\"t.salary\")\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\"))\r\n"
    u"compute(name=bonus band=detail x=\"0\" y=\"0\" height=\"16\" width=\"40\" expression=\"salary / 10\")\r\n"
    u"compute(name=doubled band=detail x=\"50\" y=\"0\" height=\"16\" width=\"40\" expression=\"bonus * 2\")\r\n"
    u"compute(name=label band=detail x=\"100\" y=\"0\" height=\"16\" width=\"40\" expression=\"name + '!'\")\r\n";

// A report with rows of salary 100, 400 and null, names "a", "b" and null.
class FieldReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(report.get(), nullptr) << report.error();
        const double salaries[] = {100, 400};
        for (int row = 1; row <= 3; ++row) {
            ASSERT_EQ(tfInsertRowAt(report.get(), 0, 0, 0), row);
            if (row == 3) continue;
            ASSERT_EQ(tfReportSetItem(report.get(), row, 1, 0, &salaries[row - 1], 2), 0);
            ASSERT_EQ(tfReportSetItem(report.get(), row, 2, 0, row == 1 ? u"a" : u"b", 1), 0);
        }
    }
    int32_t idOf(const char16_t* name) {
        return tfComputedFieldIdOf(report.get(), tfFindLayoutObject(report.get(), name));
    }
    RowsReport report{kReport};
};

TEST_F(FieldReport, AnExpressionNamesAComputeObject) {
    // "doubled" names "bonus", which compiles only when the compile knows the field.
    const int32_t doubled = idOf(u"doubled");
    double value = 0;
    ASSERT_EQ(tfGetComputedFieldDouble(report.get(), doubled, &value, 1), 0);
    EXPECT_EQ(value, 80);
    // A filter names it too.
    ASSERT_EQ(tfCompileFilter(report.get(), u"bonus * 2 > 50"), 0);
    EXPECT_EQ(tfApplyFilter(report.get()), 2);
    // A Modify of the field's expression is what later expressions see.
    char16_t* error = tfModifyReport(report.get(), u"bonus.expression='salary'");
    EXPECT_EQ(error, nullptr);
    ASSERT_EQ(tfCompileFilter(report.get(), u"bonus > 300"), 0);
    EXPECT_EQ(tfApplyFilter(report.get()), 2);   // 100 and null stay out, now by the new value
    ASSERT_EQ(tfGetComputedFieldDouble(report.get(), doubled, &value, 0), 0);
    EXPECT_EQ(value, 800);
}

TEST_F(FieldReport, ItemAccessReachesTheFieldsByTheirIds) {
    EXPECT_EQ(tfReportGetItemType(report.get(), 1001), -2);   // no field entered yet
    const int32_t label = idOf(u"label");
    const int32_t bonus = idOf(u"bonus");
    EXPECT_EQ(label, 1001);
    EXPECT_EQ(bonus, 1002);
    EXPECT_EQ(idOf(u"label"), 1001);   // entered once
    EXPECT_EQ(tfReportGetItemType(report.get(), label), 1);
    EXPECT_EQ(tfReportGetItemType(report.get(), bonus), 2);
    char16_t out[16];
    ASSERT_EQ(tfReportGetItemString(report.get(), 2, label, out, 16, 0, false), 0);
    EXPECT_EQ(std::u16string(out), u"b!");
    EXPECT_EQ(tfReportGetItemLength(report.get(), 2, label, 0, false), 2);
    ASSERT_EQ(tfReportGetItemString(report.get(), 2, bonus, out, 16, 0, false), 0);
    EXPECT_EQ(std::u16string(out), u"40");
    double value = 0;
    ASSERT_EQ(tfReportGetItemValue(report.get(), 1, bonus, &value, 2, 0, false), 0);
    EXPECT_EQ(value, 10);
    int isNull = -1;
    ASSERT_EQ(tfReportIsItemNull(report.get(), 3, bonus, 0, false, &isNull), 0);
    EXPECT_EQ(isNull, 1);
    ASSERT_EQ(tfReportIsItemNull(report.get(), 1, bonus, 0, false, &isNull), 0);
    EXPECT_EQ(isNull, 0);
    EXPECT_EQ(tfReportGetItemString(report.get(), 4, bonus, out, 16, 0, false), -1);
    EXPECT_EQ(tfReportGetItemString(report.get(), 1, 1003, out, 16, 0, false), -2);
}

TEST_F(FieldReport, TextReadsHandOutOrCopyAndRefuseWhatTheyCannotWrite) {
    const int32_t label = idOf(u"label");
    char16_t* text = nullptr;
    ASSERT_EQ(tfGetComputedFieldString(report.get(), label, &text, 0, 0, report.get()->heap, 0), 0);
    EXPECT_EQ(std::u16string(text), u"a!");
    zvshrPoolFree(report.get()->heap, text);
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    char16_t* into = buffer + 1;
    // Length 0 without a heap has nowhere to put the text: nothing is written.
    EXPECT_EQ(tfGetComputedFieldString(report.get(), label, &into, 0, 0, nullptr, 0), -5);
    EXPECT_EQ(tfGetComputedFieldValueText(report.get(), label, &into, 0, 0, nullptr, 0), -5);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(buffer[1], u'x');
    // Two characters: one and the terminator.
    ASSERT_EQ(tfGetComputedFieldValueText(report.get(), label, &into, 0, 2, nullptr, 0), 0);
    EXPECT_EQ(std::u16string(into), u"a");
    EXPECT_EQ(buffer[3], u'x');
    // A null value has no plain text.
    EXPECT_EQ(tfGetComputedFieldValueText(report.get(), label, &into, 2, 3, nullptr, 0), -6);
}

}  // namespace
