// The label style's copies: one copy of each detail object per cell of the sheet,
// moved into its cell (across first or down first), cut to the cell, reading the row
// of its cell and hidden past the last row; the sources hidden while the copies stand;
// no copies without labels across or down, or past the count the copies can number;
// a second build copies only the sources, and removal gives the sources back.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "control/report_entries.h"
#include "definition/label_report.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "rows/item_access.h"
#include "tf_changes.h"
#include "platform/prompt.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "tf_requests.h"
#include "tests/layout/layout_fixture.h"

namespace {

using layouttest::Report;

std::u16string sheet(int across, int down, bool topDown = false) {
    return u"processing=2 label.width=100 label.height=50 label.columns=" + zvshrUtf8ToUtf16(std::to_string(across)) +
           u" label.rows=" + zvshrUtf8ToUtf16(std::to_string(down)) +
           u" label.columns.spacing=10 label.rows.spacing=5 label.topdown=" + (topDown ? u"yes" : u"no");
}

const std::u16string kObjects =
    u"column(band=detail id=1 name=g_obj x=\"2\" y=\"3\" height=\"16\" width=\"40\")\r\n"
    u"text(band=detail name=wide x=\"10\" y=\"20\" height=\"16\" width=\"200\" text=\"wide\")\r\n"
    u"text(band=detail name=outside x=\"150\" y=\"0\" height=\"16\" width=\"20\" text=\"out\")\r\n";

std::vector<TFObjectRecord*> copiesOf(const Report& report) {
    std::vector<TFObjectRecord*> out;
    for (TFObjectRecord* o = report->detailBand->firstObject; o; o = o->next)
        if (o->flags & TF_OBJF_GENERATED_COPY) out.push_back(o);
    return out;
}

int32_t value(const Report& report, TFAttrValue* attr, int32_t row = 0) {
    if (!attr) return -1;
    if (!attr->expr) return attr->constant.whole;
    TFRecordAttrReport attrs(report.get(), row);
    attrs.get()->scale = TFUnitScale{};
    return tfEvalAttrLong(attrs.get(), attr);
}

TEST(LabelCopies, CellsAreNumberedAcrossOrDown) {
    struct Case {
        int across, down;
        bool topDown;
        int32_t cell, column, row;
    };
    const Case cases[] = {
        {2, 3, true, 4, 1, 1}, {2, 3, true, 5, 1, 2}, {3, 2, false, 5, 2, 1}, {3, 2, false, 2, 2, 0},
    };
    for (const Case& c : cases) {
        Report report(sheet(c.across, c.down, c.topDown), u"height=50", {1});
        ASSERT_TRUE(report.ok()) << report.error();
        int32_t column = -1, row = -1;
        TFLabelTF::CellOf(report.get(), c.cell, &column, &row);
        EXPECT_EQ(column, c.column) << c.cell;
        EXPECT_EQ(row, c.row) << c.cell;
    }
}

TEST(LabelCopies, EachCellGetsItsCopiesMovedCutAndReadingItsRow) {
    Report report(sheet(3, 2), u"height=50", {1, 2, 3, 4}, kObjects);
    ASSERT_TRUE(report.ok()) << report.error();
    const std::vector<TFObjectRecord*> copies = copiesOf(report);
    ASSERT_EQ(copies.size(), 3u * 6u);
    EXPECT_EQ(tfRowsAcross(report.get()), 6);
    EXPECT_EQ(report->detailBand->height, (50 + 5) * 2);
    // The sources are hidden while the copies stand.
    for (TFObjectRecord* o = report->detailBand->firstObject; o != copies.front(); o = o->next)
        EXPECT_EQ(value(report, o->visible), 0);
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        const int32_t x0 = (100 + 10) * (cell % 3), y0 = (50 + 5) * (cell / 3);
        auto* column = reinterpret_cast<TFColumnRecord*>(copies[size_t(cell)]);
        EXPECT_EQ(value(report, column->x), x0 + 2);
        EXPECT_EQ(value(report, column->y), y0 + 3);
        EXPECT_EQ(column->rowInDetail, cell);
        // The wide text is cut to the label's width plus one unit.
        auto* wide = reinterpret_cast<TFTextRecord*>(copies[size_t(6 + cell)]);
        EXPECT_EQ(value(report, wide->x), x0 + 10);
        EXPECT_EQ(value(report, wide->width), 100 + 1 - 10);
        // Four rows on six cells: the last two cells show nothing on the first sheet.
        EXPECT_EQ(value(report, wide->header.visible, 0), cell < 4 ? 1 : 0);
        // The text right of its cell is hidden in every copy.
        EXPECT_EQ(value(report, copies[size_t(12 + cell)]->visible, 0), 0);
    }
}

TEST(LabelCopies, NoLabelsAcrossOrDownOrTooManyMakeNoCopies) {
    for (auto [across, down] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{200, 200}}) {
        SCOPED_TRACE(std::to_string(across) + " x " + std::to_string(down));
        Report report(sheet(across, down), u"height=50", {1, 2}, kObjects);
        ASSERT_TRUE(report.ok()) << report.error();
        EXPECT_TRUE(copiesOf(report).empty());
        EXPECT_EQ(tfRowsAcross(report.get()), 1);
    }
}

TEST(LabelCopies, AStoredSheetPastTheCountIsToldOnceAtLayout) {
    for (auto [across, down, told] : {std::tuple{200, 200, true}, std::tuple{3, 2, false}}) {
        SCOPED_TRACE(std::to_string(across) + " x " + std::to_string(down));
        std::vector<std::string> prompts;
        const PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text.c_str()));
            return 1;
        });
        Report report(sheet(across, down), u"height=50", {1, 2, 3, 4}, kObjects);
        ASSERT_TRUE(report.ok()) << report.error();
        EXPECT_TRUE(prompts.empty()) << "compiling and creating the control tell nothing";
        report.print(1000);
        report.print(1000);
        pfSetPromptHandler(previous);
        if (!told) {
            EXPECT_TRUE(prompts.empty());
            continue;
        }
        ASSERT_EQ(prompts.size(), 1u) << "told once, however often it is laid out";
        EXPECT_NE(prompts[0].find("200 labels across and 200 down"), std::string::npos) << prompts[0];
        EXPECT_TRUE(copiesOf(report).empty());
    }
}

TEST(LabelCopies, ASecondBuildCopiesOnlyTheSourcesAndRemovalGivesThemBack) {
    Report report(sheet(2, 2), u"height=50", {1, 2, 3}, kObjects);
    ASSERT_TRUE(report.ok()) << report.error();
    ASSERT_EQ(copiesOf(report).size(), 3u * 4u);
    report.object().BuildLabelCopies();
    EXPECT_EQ(copiesOf(report).size(), 2u * 3u * 4u);
    report.object().RemoveLabelCopies();
    EXPECT_TRUE(copiesOf(report).empty());
    // Each source has its own visibility again: none.
    int sources = 0;
    for (TFObjectRecord* o = report->detailBand->firstObject; o; o = o->next, ++sources) EXPECT_EQ(o->visible, nullptr);
    EXPECT_EQ(sources, 3);
    report.object().BuildLabelCopies();
    EXPECT_EQ(copiesOf(report).size(), 3u * 4u);
}

// Copies share their source's values: a Modify of the source (a new colour, an object
// destroyed) makes the copies again from what the source then holds, so nothing reads
// a freed value.
TEST(LabelCopies, AModifiedOrDestroyedSourceIsCopiedAgain) {
    Report report(sheet(2, 2), u"height=50", {1, 2, 3}, kObjects);
    ASSERT_TRUE(report.ok()) << report.error();
    char16_t* error = tfModifyReport(report.get(), u"wide.color=\"255\" outside.color=\"65280\"");
    EXPECT_EQ(error, nullptr);
    tfReportTextFree(report.get(), error);
    std::vector<TFObjectRecord*> copies = copiesOf(report);
    ASSERT_EQ(copies.size(), 3u * 4u);
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(value(report, reinterpret_cast<TFTextRecord*>(copies[size_t(4 + cell)])->color), 255);
    report.layOut();
    // The source's own visibility is what a Modify replaces, never the copies' hiding.
    error = tfModifyReport(report.get(), u"outside.visible=\"1\"");
    EXPECT_EQ(error, nullptr);
    tfReportTextFree(report.get(), error);
    EXPECT_EQ(copiesOf(report).size(), 3u * 4u);
    report.layOut();
    error = tfModifyReport(report.get(), u"destroy wide");
    EXPECT_EQ(error, nullptr);
    tfReportTextFree(report.get(), error);
    copies = copiesOf(report);
    EXPECT_EQ(copies.size(), 2u * 4u);
    report.layOut();
}

// The definition written while copies stand is the one compiled: it names each source
// once with its own visibility, compiles again and makes the same copies; the report's
// copies stand again after the writing.
// A sheet without labels across has no copies, but its sources are hidden all the same.
TEST(LabelCopies, TheWrittenDefinitionLeavesTheCopiesOut) {
    for (auto [across, copies] : {std::pair{2, 3u * 4u}, std::pair{0, 0u}}) {
        SCOPED_TRACE(std::to_string(across) + " across");
        Report report(sheet(across, 2), u"height=50", {1, 2, 3}, kObjects);
        ASSERT_TRUE(report.ok()) << report.error();
        ASSERT_EQ(copiesOf(report).size(), copies);
        char16_t* text = tfDescribeReport(report.get(), u"tabulaform.syntax");
        ASSERT_NE(text, nullptr);
        const std::u16string written = text;
        tfReportTextFree(report.get(), text);
        EXPECT_EQ(copiesOf(report).size(), copies);
        EXPECT_EQ(value(report, report->detailBand->firstObject->visible), 0) << "the sources are hidden again";
        size_t columns = 0;
        for (size_t at = written.find(u"\ncolumn("); at != std::u16string::npos; at = written.find(u"\ncolumn(", at + 1))
            ++columns;
        EXPECT_EQ(columns, 1u) << zvshrUtf16ToUtf8(written);
        EXPECT_EQ(written.find(u"visible=\"0\""), std::u16string::npos) << zvshrUtf16ToUtf8(written);
        char16_t error[512] = {};
        TFReportRecord* again = tfCompile(written.c_str(), error, nullptr, 0);
        ASSERT_NE(again, nullptr) << zvshrUtf16ToUtf8(error);
        DS_Destroy(again);
    }
}

// Changes applied from a block meet the definition as compiled and leave the copies
// standing once, afterwards, with the sources hidden.
TEST(LabelCopies, AppliedChangesLeaveTheCopiesStanding) {
    Report report(sheet(2, 2), u"height=50", {1, 2, 3}, kObjects);
    ASSERT_TRUE(report.ok()) << report.error();
    const double nine = 9;
    ASSERT_EQ(tfSetItemRaw(report->table, report.get(), 0, 2, 2, 1, &nine), 0);
    void* block = nullptr;
    int32_t rows = 0;
    const int32_t size = tfGetChanges(report.get(), &block, &rows);
    ASSERT_GT(size, 0);
    EXPECT_EQ(tfSetChanges(report.get(), block, uint32_t(size)), 0);
    tfFreeChanges(report.get(), block);
    const std::vector<TFObjectRecord*> copies = copiesOf(report);
    ASSERT_EQ(copies.size(), 3u * 4u);
    EXPECT_EQ(value(report, report->detailBand->firstObject->visible), 0);
    report.layOut();
}

}  // namespace
