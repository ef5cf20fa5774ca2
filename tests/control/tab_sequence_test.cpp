// The tab sequence of a report shown in a control: the column objects sorted by tab
// order, the objects that are no tab stop behind the stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tests/control/control_fixture.h"
#include "host/shr/wstr.h"
#include "tf_current.h"
#include "tf_requests.h"

namespace {

using controltest::ControlTest;

class TabSequence : public ControlTest {};

TEST_F(TabSequence, StopsOrderByTabOrderAndNonStopsFollow) {
    struct Case {
        const char16_t* style;
        const char16_t* firstOrder;
        const char16_t* secondOrder;
        const char16_t* firstBand;
        std::vector<uint16_t> columns;   // the sequence's column numbers
        uint16_t stops;
    };
    const Case cases[] = {
        {u"", u"20", u"10", u"detail", {2, 1}, 2},
        {u"", u"10", u"20", u"header", {2, 1}, 1},        // a header column is no stop
        {u"", u"0", u"20", u"detail", {2, 1}, 1},         // order 0 is no stop
        {u"processing=2 ", u"10", u"20", u"detail", {1, 2}, 0},   // labels have no stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::u16string(c.firstOrder).size() * 10 + std::u16string(c.firstBand).size());
        const std::u16string text = std::u16string(u"release 11;\r\ntabulaform(units=1 ") + c.style +
                                    u")\r\nheader(height=20)\r\ndetail(height=20)\r\n"
                                    u"table(column=(type=long name=a dbname=\"t.a\")\r\n"
                                    u" column=(type=long name=b dbname=\"t.b\"))\r\n"
                                    u"column(band=" + c.firstBand + u" id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=" +
                                    c.firstOrder + u")\r\n"
                                    u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" tabsequence=" +
                                    c.secondOrder + u")\r\n";
        TFReportRecord* record = compile(text);
        ASSERT_NE(record, nullptr);
        HWND control = makeControl(record);
        ASSERT_NE(control, nullptr);
        const TFTableBlock* table = record->table;
        std::vector<uint16_t> columns;
        for (uint16_t i = 0; i < table->editCount; ++i) columns.push_back(table->editObjects[i]->columnId);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(table->tabStopCount, c.stops);
        DestroyWindow(control);
    }
}

// A Modify of the tab sequence orders the stops again: a column taken out of the
// order goes behind the stops, and the others are still reached.
TEST_F(TabSequence, AModifiedTabSequenceOrdersTheStopsAgain) {
    TFReportRecord* record = compile(controltest::pixelReport() + controltest::dataRows(2));
    ASSERT_NE(record, nullptr);
    HWND control = makeControl(record);
    ASSERT_NE(control, nullptr);
    const auto order = [&] {
        std::vector<uint16_t> columns;
        for (uint16_t i = 0; i < record->table->editCount; ++i)
            columns.push_back(record->table->editObjects[i]->columnId);
        return columns;
    };
    EXPECT_EQ(order(), (std::vector<uint16_t>{1, 2}));
    for (const auto& [request, expected] : {std::pair{u"#1.tabsequence=30", std::vector<uint16_t>{2, 1}},
                                            std::pair{u"#2.tabsequence=40", std::vector<uint16_t>{1, 2}},
                                            std::pair{u"#1.tabsequence=0", std::vector<uint16_t>{2, 1}}}) {
        char16_t* error = tfModify(control, request);
        EXPECT_EQ(error, nullptr);
        if (error) tfStgFree(control, error);
        EXPECT_EQ(order(), expected) << zvshrUtf16ToUtf8(request);
    }
    EXPECT_EQ(record->table->tabStopCount, 1);
    EXPECT_EQ(tfSetCurrentRowCol(control, 1, 2), 0);
    ASSERT_LT(record->table->editCurrent, record->table->editCount);
    EXPECT_EQ(record->table->editObjects[record->table->editCurrent]->columnId, 2);
    DestroyWindow(control);
}

}  // namespace
