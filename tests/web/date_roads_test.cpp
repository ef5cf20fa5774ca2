// The same date texts on the roads a text takes into a date column: what one road
// that reads user text takes, every other takes too, and the roads of program text
// read numeric dates year first whatever the regional order. The roads disagreed:
// the data array took no month names, the host program nothing but the canonical
// forms.
#include <gtest/gtest.h>

#include <string>

#include "host/program/typed_value.h"
#include "rows/initial_value.h"
#include "rows/item_value.h"
#include "rows/report_items.h"
#include "rows/value_text.h"
#include "tests/import/import_fixture.h"
#include "tf_save_rows.h"
#include "web/data_array.h"

namespace {

struct Case {
    const char16_t* text;
    const char* user;      // as every user-text road reads it; "" refused
    const char* program;   // as the roads of program text read it
};

// Under a day-first regional order.
const Case kCases[] = {
    {u"2024-03-05", "2024-03-05", "2024-03-05"},
    {u"March 5, 2024", "2024-03-05", "2024-03-05"},
    {u"5 Mar 2024", "2024-03-05", "2024-03-05"},
    {u"05/03/2024", "2024-03-05", ""},
    {u"31/12/24", "2024-12-31", ""},
    {u"2024/03/05", "2024-03-05", "2024-03-05"},
    {u"13/13/2024", "", ""},
    {u"soon", "", ""},
};

std::string dateText(TFReportRecord* record, const void* value) {
    if (!value) return "";
    char16_t* text = tfValueToText(record->heap, 0, TF_COL_DATE, value);
    std::string out = text ? zvshrUtf16ToUtf8(text) : "";
    zvshrPoolFree(record->heap, text);
    return out;
}

std::u16string escaped(const char16_t* text) {
    std::u16string out;
    for (const char16_t* p = text; *p; ++p) {
        if (*p == u'"' || *p == u'~') out += u'~';
        out += *p;
    }
    return out;
}

TEST(DateRoads, EveryRoadOfUserTextTakesWhatAnotherTakes) {
    ScopedRegional regional{{u"iDate", u"1"}, {u"sShortDate", u"dd/MM/yyyy"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        // A text cell of a host data array.
        {
            RowsReport r(u"table(column=(type=date name=d dbname=\"d\"))\r\n");
            ASSERT_NE(r.get(), nullptr) << r.error();
            std::vector<const void*> cells{c.text};
            std::vector<TFHostColumnType> types{{0, 1}};
            const void* const* rows[] = {cells.data()};
            const TFHostDataArray array{1, 1, rows, types.data(), 0};
            const int32_t answer = tfRendererSetDataArray(r.get(), array);
            EXPECT_EQ(answer == 0, *c.user != 0) << "data array";
            EXPECT_EQ(answer == 0 ? itemText(r, 1, 1) : "", c.user) << "data array";
        }
        // A report item set from a text.
        {
            RowsReport r(u"table(column=(type=date name=d dbname=\"d\"))\r\n");
            r.primary()->MakeRowAt(0);
            const int answer = tfReportSetItemFromText(r.get(), 1, 1, c.text);
            EXPECT_EQ(answer >= 0, *c.user != 0) << "report item " << answer;
            EXPECT_EQ(answer >= 0 ? itemText(r, 1, 1) : "", c.user) << "report item";
        }
        // A column's initial value.
        {
            RowsReport r(u"table(column=(type=date name=d dbname=\"d\" initial=\"" + escaped(c.text) + u"\"))\r\n");
            ASSERT_NE(r.get(), nullptr) << r.error();
            void* value = tfInitialValue(r.get(), r.table()->columns[1]);
            EXPECT_EQ(dateText(r.get(), value), c.user) << "initial value";
            if (value) zvshrPoolFree(r.get()->heap, value);
        }
    }
}

// The host program's values are program text: the free forms too, numeric dates year
// first only, whatever the regional order.
TEST(DateRoads, ProgramTextReadsNumericDatesYearFirstOnly) {
    ScopedRegional regional{{u"iDate", u"1"}, {u"sShortDate", u"dd/MM/yyyy"}};
    RowsReport r(u"table(column=(type=date name=d dbname=\"d\"))\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    for (const Case& c : kCases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        tabulaform::TypedValue typed;
        const bool read = tabulaform::readTypedValue(zvshrUtf16ToUtf8(c.text), TF_COL_DATE, typed);
        EXPECT_EQ(read, *c.program != 0);
        EXPECT_EQ(read ? dateText(r.get(), &typed.dateTime) : "", c.program);
    }
}

}  // namespace
