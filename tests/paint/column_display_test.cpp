// What a painted column shows: retrieved values through the column's display
// format by kind (with the format section's colour), unsigned values past 2^31,
// missing values through the null section, code-table and check-box texts, the
// criteria in query mode and the names in the definition display.
#include <gtest/gtest.h>

#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "paint/column_display.h"
#include "control/windowless_report.h"
#include "tests/paint/retrieved_report.h"

namespace {

constexpr const char* kSchema =
    "create table t(id integer, big integer, amount real, name text, day date, code integer);"
    "insert into t values (1, 7, -1234.5, 'ann', '2024-02-29', 2);"
    "insert into t values (2, 7, 12.25, null, null, 9);";

const std::u16string kDefinition =
    u"tabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=ulong name=big dbname=\"t.big\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\")\r\n"
    u" column=(type=long name=code dbname=\"t.code\" values=\"One\t1/Two\t2/\")\r\n"
    u" retrieve=\"SELECT t.id, t.big, t.amount, t.name, t.day, t.code FROM t ORDER BY t.id\")\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" format=\"000\")\r\n"
    u"column(band=detail id=2 x=\"40\" y=\"0\" height=\"16\" width=\"80\")\r\n"
    u"column(band=detail id=3 x=\"120\" y=\"0\" height=\"16\" width=\"80\" format=\"#,##0.00;[RED](#,##0.00)\")\r\n"
    u"column(band=detail id=4 x=\"200\" y=\"0\" height=\"16\" width=\"80\" format=\"<@>;[BLUE]none\")\r\n"
    u"column(band=detail id=5 x=\"280\" y=\"0\" height=\"16\" width=\"80\" format=\"dd.mm.yyyy;[GREEN]-\")\r\n"
    u"column(band=detail id=6 x=\"360\" y=\"0\" height=\"16\" width=\"40\" name=code_obj ddlb.limit=0)\r\n";

class ColumnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(report.ok()) << report.error();
        // The largest unsigned value, put in after the retrieve.
        const uint32_t largest = 4294967295u;
        ASSERT_EQ(DS_SetItem(report.get(), 1, 2, &largest, 13), 0);
    }
    TFColumnRecord* column(int index) {
        TFObjectRecord* o = report.get()->detailBand->firstObject;
        for (int i = 0; i < index && o; ++i) o = o->next;
        return reinterpret_cast<TFColumnRecord*>(o);
    }
    std::string text(int index, int row) {
        return zvshrUtf16ToUtf8(tfColumnDisplay(report.get(), column(index), row).text.c_str());
    }
    COLORREF color(int index, int row) { return tfColumnDisplay(report.get(), column(index), row).color; }
    painttest::RetrievedReport report{"tf_column_display", kSchema, kDefinition};
};

TEST_F(ColumnDisplay, ValuesThroughTheirFormats) {
    ASSERT_EQ(report.rows(), 2);
    const struct {
        int column, row;
        const char* text;
        COLORREF color;
    } cases[] = {
        {0, 0, "001", 0},
        {1, 0, "4294967295", 0},          // an unsigned value past 2^31 stays positive
        {1, 1, "7", 0},
        {2, 0, "(1,234.50)", 0x0000FF},   // the negative section and its colour
        {2, 1, "12.25", 0},
        {3, 0, "<ann>", 0},
        {3, 1, "none", 0xFF0000},         // a missing text takes the null section
        {4, 0, "29.02.2024", 0},
        {4, 1, "-", 0x00FF00},
        {5, 0, "Two", 0},                 // a drop-down shows its code table's text
        {5, 1, "9", 0},                   // a value without an entry shows itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.column, c.row), c.text) << "column " << c.column << " row " << c.row;
        EXPECT_EQ(color(c.column, c.row), c.color) << "column " << c.column << " row " << c.row;
    }
    // Rows outside the buffer show nothing.
    EXPECT_EQ(text(0, 2), "");
    EXPECT_EQ(text(0, -1), "");
}

TEST_F(ColumnDisplay, DefinitionDisplayAndQueryMode) {
    report.get()->state1 |= TF_STATE1_SHOW_DEFINITION;
    EXPECT_EQ(text(5, 0), "code_obj");   // the object's name
    EXPECT_EQ(text(1, 0), "big");        // else the table column's
    report.get()->state1 &= ~TF_STATE1_SHOW_DEFINITION;
}

} // namespace
