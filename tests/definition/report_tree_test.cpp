// The object-tree build: block keywords, bracket numbers, header order, the small
// blocks, groups and the report object's class by processing style.
#include <gtest/gtest.h>

#include <string>

#include "definition/crosstab_report.h"
#include "definition/label_report.h"
#include "definition/richtext_report.h"
#include "expr/attr_value.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/group.h"
#include "model/group_record.h"
#include "model/report_record.h"
#include "tabulaform.h"

namespace {

const std::u16string kTable =
    u"table(column=(type=long name=a dbname=\"a\") column=(type=char(4) name=b dbname=\"b\"))\r\n";

// A compiled report, freed at the end of the scope.
class Report {
public:
    explicit Report(const std::u16string& blocks) {
        std::u16string text = u"release 11;\r\n" + blocks;
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
    }
    ~Report() { tfFree(record_); }
    TFReportRecord* operator->() const { return record_; }
    TFReportRecord* get() const { return record_; }
    std::u16string error() const { return error_; }

private:
    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

TEST(ReportTree, HeaderBlocksLinkInNumberOrder) {
    Report r(u"header(height=10)\r\nheader[3](height=30)\r\nheader[2](height=20)\r\n" + kTable);
    ASSERT_NE(r.get(), nullptr) << std::string(r.error().begin(), r.error().end());
    int heights[3] = {};
    int n = 0;
    const TFBandRecord* previous = nullptr;
    for (const TFBandRecord* b = r->headerBands; b; b = b->next) {
        ASSERT_LT(n, 3);
        EXPECT_EQ(b->previous, previous);
        EXPECT_EQ(b->headerNumber, n);
        heights[n++] = b->height;
        previous = b;
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(heights[0], 10);
    EXPECT_EQ(heights[1], 20);
    EXPECT_EQ(heights[2], 30);
    EXPECT_EQ(r->reportObject->headerBands().size(), 3u);
}

TEST(ReportTree, BlockErrorsReportTheirPosition) {
    struct Case { const char16_t* blocks; const char16_t* error; };
    const Case cases[] = {
        {u"detail[2](height=3)\n", u"Line 2  Column 11: incorrect syntax."},
        {u"summary(height=3 width=4)\n", u"Line 2  Column 18: incorrect syntax."},
        {u"combine(x=1)\n", u"Line 2  Column 9: incorrect syntax."},
        {u"tablecolumn(name=a)\n", u"Line 2  Column 13: incorrect syntax."},
        {u"ole(name=a)\n", u"Line 2  Column 11: incorrect syntax."},         // no geometry
        {u"ellipse(name=a)\n", u"Line 2  Column 15: incorrect syntax."},   // no geometry
        {u"nonsense(a=1)\n", u"Line 2  Column 1: incorrect syntax."},
        {u"header[](height=1)\n", u"Line 2  Column 8: incorrect syntax."},
        {u"header[*2](height=1)\n", u"Line 2  Column 8: incorrect syntax."},
        {u"detail(height=1\n", u"Line 3  Column 1: incorrect syntax."},
        {u"detail(text=\"rich\")\n", u"Line 2  Column 19: incorrect syntax."},
    };
    for (const Case& c : cases) {
        Report r(std::u16string(c.blocks) + kTable);
        EXPECT_EQ(r.get(), nullptr);
        EXPECT_EQ(r.error(), c.error) << std::string(c.blocks, c.blocks + std::u16string(c.blocks).size());
    }
}

TEST(ReportTree, WithoutTableBlockFailsAtTheEnd) {
    Report r(u"detail(height=12)\r\n\r\n");
    EXPECT_EQ(r.error(), u"Line 4  Column 1: incorrect syntax.");
}

TEST(ReportTree, EmptyCombineAndSparseBlocksAreRead) {
    Report r(u"combine()\nsparse(names=\"a\tb\")\nsparse(names=\"b\")\n" + kTable);
    ASSERT_NE(r.get(), nullptr);
    EXPECT_EQ(std::u16string(r->sparseNames), u"b");
    Report bad(u"sparse(other=\"a\")\n" + kTable);
    EXPECT_EQ(bad.get(), nullptr);
}

TEST(ReportTree, BandAttributesAreKept) {
    Report r(u"detail(height=64 color=\"536870912~tif(a>1,255,0)\" pointer=\"HyperLink!\" height.autosize=yes)\n"
             u"footer(height=5)\nsummary(height=7)\n" + kTable);
    ASSERT_NE(r.get(), nullptr);
    const TFBandRecord* detail = r->detailBand;
    EXPECT_EQ(detail->height, 64);
    EXPECT_EQ(detail->heightAutosize, 1);
    ASSERT_NE(detail->color, nullptr);
    EXPECT_EQ(std::u16string(tfAttrText(detail->color)), u"536870912\tif(a>1,255,0)");
    EXPECT_TRUE(tfAttrHasExpr(detail->color));
    EXPECT_FALSE(tfAttrIsCompileLater(detail->color));
    ASSERT_NE(detail->pointer, nullptr);
    EXPECT_EQ(std::u16string(tfAttrText(detail->pointer)), u"HyperLink!");
    EXPECT_EQ(detail->colorToken, nullptr);
    EXPECT_EQ(detail->flag1, 1);
    EXPECT_EQ(r->footerBand->height, 5);
    EXPECT_EQ(r->footerBand->flag1, 0);
    EXPECT_EQ(r->summaryBand->height, 7);
    EXPECT_NE(r->flags & TF_RECORD_BAND_POINTER, 0u);
}

TEST(ReportTree, EqualBandColoursShareOneValue) {
    Report r(u"header(color=\"0~tif(b = 'x', 255, 0)\")\nfooter(color=\"0~tif(b = 'x', 255, 0)\")\n"
             u"summary(color=\"0~tif(b = 'y', 255, 0)\")\n" + kTable);
    ASSERT_NE(r.get(), nullptr) << std::string(r.error().begin(), r.error().end());
    EXPECT_EQ(r->headerBands->color, r->footerBand->color);
    EXPECT_NE(r->headerBands->color, r->summaryBand->color);
    EXPECT_TRUE(r->headerBands->color->shared);
}

TEST(ReportTree, ValuesNamingUnknownColumnsStayConstants) {
    Report r(u"group(level=1 by=(\"nosuch + 1\") header.color=\"0~tif(nosuch > 1, 1, 2)\")\n" + kTable);
    ASSERT_NE(r.get(), nullptr) << std::string(r.error().begin(), r.error().end());
    EXPECT_TRUE(tfAttrIsCompileLater(r->groups->by[0].value));
    EXPECT_TRUE(tfAttrIsCompileLater(r->groups->header->color));
    EXPECT_EQ(std::u16string(tfAttrText(r->groups->header->color)), u"0\tif(nosuch > 1, 1, 2)");
}

TEST(ReportTree, RichTextStyleTakesOnlyBandText) {
    Report ok(u"tabulaform(processing=7)\ndetail(text=\"body\")\n" + kTable);
    ASSERT_NE(ok.get(), nullptr) << std::string(ok.error().begin(), ok.error().end());
    EXPECT_EQ(std::u16string(ok->detailBand->text), u"body");
    Report bad(u"tabulaform(processing=7)\ndetail(height=3)\n" + kTable);
    EXPECT_EQ(bad.get(), nullptr);
}

TEST(ReportTree, ProcessingStyleChoosesTheClassAndMouseSelection) {
    for (int style = 0; style <= 9; ++style) {
        std::u16string block = u"tabulaform(processing=" + std::u16string(1, char16_t(u'0' + style)) + u")\n";
        Report r(block + kTable);
        ASSERT_NE(r.get(), nullptr);
        TFTabulaform* object = r->reportObject;
        EXPECT_EQ(dynamic_cast<TFLabelTF*>(object) != nullptr, style == 2);
        EXPECT_EQ(dynamic_cast<TFCrosstabTF*>(object) != nullptr, style == 4);
        EXPECT_EQ(dynamic_cast<TFRichTextTF*>(object) != nullptr, style == 7);
        EXPECT_EQ(object->IsColumnOfKind(1, 1), 0);
        bool gridLike = style == 1 || style == 4 || style == 9;
        EXPECT_EQ((r->state1 & TF_STATE1_SELECTED_MOUSE) != 0, gridLike) << style;
    }
    Report off(u"tabulaform(processing=1 selected.mouse=no)\n" + kTable);
    EXPECT_EQ(off->state1 & TF_STATE1_SELECTED_MOUSE, 0u);
    Report on(u"tabulaform(selected.mouse=yes)\n" + kTable);
    EXPECT_NE(on->state1 & TF_STATE1_SELECTED_MOUSE, 0u);
    Report bad(u"tabulaform(processing=10)\n" + kTable);
    EXPECT_EQ(bad.get(), nullptr);
}

TEST(Groups, ReadInLevelOrderWithTheirBands) {
    Report r(kTable + u"group(level=2 header.height=8 trailer.height=9 by=(\"a+b\") newpage=yes)\n"
                      u"group(level=1 header.height=4 by=(1, \"a+b\") header.suppress=yes header.height.autosize=yes"
                      u" trailer.color=\"255\" sort=\"a D\")\n");
    ASSERT_NE(r.get(), nullptr) << std::string(r.error().begin(), r.error().end());
    const TFGroupRecord* first = r->groups;
    ASSERT_NE(first, nullptr);
    const TFGroupRecord* second = first->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(second->previous, first);
    EXPECT_EQ(first->level, 0);
    EXPECT_EQ(second->level, 1);
    ASSERT_EQ(first->byCount, 2);
    EXPECT_EQ(first->by[0].column, 1);
    ASSERT_NE(first->by[0].value, nullptr);
    EXPECT_TRUE(tfAttrHasExpr(first->by[0].value));
    EXPECT_EQ(first->by[1].column, 0);
    ASSERT_NE(first->by[1].value, nullptr);
    EXPECT_EQ(std::u16string(tfAttrText(first->by[1].value)), u"a+b");
    EXPECT_TRUE(tfAttrHasExpr(first->by[1].value));
    EXPECT_EQ(std::u16string(first->sortText), u"a D");
    EXPECT_EQ(std::u16string(tfAttrText(first->trailer->color)), u"255");
    EXPECT_EQ(second->newpage, 1);
    EXPECT_EQ(second->header->height, 8);
    EXPECT_EQ(second->trailer->height, 9);
    EXPECT_EQ(r->groupCount, 2);
    EXPECT_EQ(r->groupHeaderHeights, 12);
    TFGroup* group = r->reportObject->firstGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->record(), first);
    EXPECT_EQ(group->headerBand()->IsKind(), TF_BAND_GROUP_HEADER);
    EXPECT_EQ(group->trailerBand()->IsKind(), TF_BAND_GROUP_TRAILER);
    EXPECT_EQ(r->reportObject->groupSummary(), (1u << 31) | (1u << 30));
}

TEST(Groups, RefuseIncompleteBlocks) {
    const char16_t* blocks[] = {
        u"group(level=1)",
        u"group(by=(1))",
        u"group(level=0 by=(1))",
        u"group(level=1 by=(0))",
        u"group(level=1 by=(3))",
        u"group(level=1 by=(1 2))",
        u"group(level=1 by=1)",
        u"group(level=1 by=(1) width=3)",
        u"group(level=1 by=(1) newpage=maybe)",
    };
    for (const char16_t* block : blocks) {
        Report r(kTable + block + u"\n");
        EXPECT_EQ(r.get(), nullptr) << std::string(block, block + std::u16string(block).size());
    }
}

} // namespace
