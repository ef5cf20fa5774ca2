// Describe and Modify of band and group attributes, as the request engine routes
// them: the value follows in the request text.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/describe_context.h"
#include "model/group.h"
#include "model/group_record.h"
#include "model/modify_context.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tabulaform.h"

namespace {

// Each test compiles its own small report, so a Modify in one cannot reach another. The tests get
// at the bands and groups through the report object and send requests through modify() and
// describe(), which build the contexts by hand.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The header has a plain colour, the detail band has none and the group trailer has an
        // expression, so Describe can be tried on all three kinds of value. The "~t" in the
        // trailer colour is two characters here and is read back as one tab.
        const char16_t* text =
            u"release 11;\r\nheader(height=10 color=\"255\")\r\ndetail(height=64 pointer=\"Arrow!\")\r\n"
            u"table(column=(type=long name=a dbname=\"a\"))\r\n"
            u"group(level=1 header.height=8 trailer.height=6 by=(1) trailer.color=\"0~tif(a > 1, 1, 2)\")\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(text, error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        report = record->reportObject;
    }
    void TearDown() override { tfFree(record); }

    // Runs one Modify with the request rest (" = value"); answers the status.
    template <typename Target>
    int modify(Target& target, const char16_t* attribute, const char16_t* rest) {
        // The lexer is given a pointer to this copy, which must stay unchanged until the lexer is
        // destroyed.
        request = rest;
        TFModifyContext ctx{};
        ctx.heap = record->heap;
        ctx.group = zvshrPoolNewGroup(record->heap);
        ctx.lexer = zvshrLexCreate(ctx.heap, ctx.group, request.c_str());
        ctx.record = record;
        ctx.exprContext = record->exprContext;
        // The status is 1 when the value was taken, 0 when the attribute is known but the request
        // is refused, and -1 when the attribute does not belong to the target.
        int status = target.Modify(ctx, attribute);
        // The context ends with this call, so the flag is kept in the fixture for the test to look
        // at.
        relayout = ctx.relayout;
        // The lexer was created in the group, so it is destroyed before the group is freed.
        zvshrLexDestroy(ctx.lexer);
        zvshrPoolFreeGroup(ctx.heap, ctx.group);
        return status;
    }

    template <typename Target>
    std::u16string describe(Target& target, const char16_t* attribute, int* status = nullptr) {
        TFDescribeContext ctx{};
        ctx.record = record;
        ctx.answer.heap = record->heap;
        int s = target.Describe(ctx, attribute);
        if (status) *status = s;
        // The answer lies in the record's heap, so it is copied before the free below. A null text
        // is read as empty and must come with a length of zero.
        std::u16string answer(ctx.answer.text ? ctx.answer.text : u"", ctx.answer.length);
        zvshrPoolFree(record->heap, ctx.answer.text);
        return answer;
    }

    TFReportRecord* record = nullptr;
    TFTabulaform* report = nullptr;
    std::u16string request;
    uint16_t relayout = 0;
};

using BandAccess = Fixture;
using GroupAccess = Fixture;

TEST_F(BandAccess, DescribesItsAttributes) {
    TFBand& detail = *report->detailBand();
    TFBand& header = *report->headerBands()[0];
    EXPECT_EQ(describe(detail, u"height"), u"64");
    EXPECT_EQ(describe(detail, u"pointer"), u"\"Arrow!\"") << "a text with \"!\" is quoted";
    // A question mark stands for a colour that was not set; the summary of the value is a bare
    // number or a quoted text otherwise.
    EXPECT_EQ(describe(detail, u"color"), u"?");
    // The attribute name is matched without regard to case.
    EXPECT_EQ(describe(header, u"COLOR"), u"255");
    EXPECT_EQ(describe(header, u"height.autosize"), u"no");
    int status = 0;
    describe(detail, u"width", &status);
    EXPECT_EQ(status, -1) << "not a band attribute: the routing goes on";
    describe(*report->summaryBand(), u"text", &status);
    EXPECT_EQ(status, -1) << "the summary band has no text";
}

TEST_F(BandAccess, HeightMustBeAWholeNumberNotBelowZero) {
    TFBand& detail = *report->detailBand();
    EXPECT_EQ(modify(detail, u"height", u"= 80"), 1);
    EXPECT_EQ(detail.height(), 80);
    EXPECT_EQ(relayout, 1);
    // The refused forms are a negative number, a word, digits with a letter behind them, a value
    // without the equals sign and an equals sign without a value. None of them may touch the
    // stored 80.
    for (const char16_t* rest : {u"= -3", u"= abc", u"= \"1x\"", u"80", u"="}) {
        EXPECT_EQ(modify(detail, u"height", rest), 0) << zvshrUtf16ToUtf8(rest);
        EXPECT_EQ(detail.height(), 80) << zvshrUtf16ToUtf8(rest);
    }
    // Quotes and a plus sign are accepted, and the number is stored as 12.
    EXPECT_EQ(modify(detail, u"height", u"= \"+12\""), 1);
    EXPECT_EQ(detail.height(), 12);
    EXPECT_EQ(modify(detail, u"nonsense", u"= 1"), -1);
}

TEST_F(BandAccess, ColourAndPointerCompileTheirValues) {
    TFBand& detail = *report->detailBand();
    EXPECT_EQ(modify(detail, u"color", u"= \"0~tif(a > 2, 255, 0)\""), 1);
    // The request holds "~t", while the answer holds a real tab between the default and the
    // expression.
    EXPECT_EQ(describe(detail, u"color"), u"\"0\tif(a > 2, 255, 0)\"");
    EXPECT_EQ(modify(detail, u"color", u"= 65535"), 1);
    EXPECT_EQ(describe(detail, u"color"), u"65535");
    // No column is called nosuch, so the expression does not compile.
    EXPECT_EQ(modify(detail, u"color", u"= \"0~tif(nosuch, 1, 2)\""), 0);
    EXPECT_EQ(describe(detail, u"color"), u"65535") << "a failed Modify keeps the old value";
    EXPECT_EQ(modify(detail, u"height.autosize", u"= yes"), 1);
    EXPECT_EQ(describe(detail, u"height.autosize"), u"yes");
    EXPECT_EQ(modify(detail, u"height.autosize", u"= maybe"), 0);
}

TEST_F(GroupAccess, DescribesBandAttributesOnly) {
    TFGroup& group = *report->firstGroup();
    EXPECT_EQ(describe(group, u"header.height"), u"8");
    EXPECT_EQ(describe(group, u"trailer.height"), u"6");
    EXPECT_EQ(describe(group, u"trailer.color"), u"\"0\tif(a > 1, 1, 2)\"");
    EXPECT_EQ(describe(group, u"header.color"), u"?");
    EXPECT_EQ(describe(group, u"header.suppress"), u"no");
    int status = 0;
    // These group attributes are recognised but can be neither read nor changed here, so the
    // status is 0. The width below gets -1, as the group does not know it at all.
    for (const char16_t* attribute : {u"by", u"level", u"newpage", u"sort"}) {
        describe(group, attribute, &status);
        EXPECT_EQ(status, 0) << zvshrUtf16ToUtf8(attribute);
        EXPECT_EQ(modify(group, attribute, u"= 1"), 0) << zvshrUtf16ToUtf8(attribute);
    }
    describe(group, u"width", &status);
    EXPECT_EQ(status, -1);
}

TEST_F(GroupAccess, HeightsAreStoredAsGivenButMustBeReadable) {
    TFGroup& group = *report->firstGroup();
    // Unlike the height of a band, a group height may be negative; only text that is no number is
    // refused. With a single group, groupHeaderHeights equals this one height.
    EXPECT_EQ(modify(group, u"header.height", u"= -3"), 1);
    EXPECT_EQ(record->groups->header->height, -3);
    EXPECT_EQ(record->groupHeaderHeights, -3);
    EXPECT_EQ(modify(group, u"header.height", u"= tall"), 0);
    EXPECT_EQ(record->groups->header->height, -3);
    EXPECT_EQ(modify(group, u"trailer.height", u"= 9"), 1);
    EXPECT_EQ(record->groups->trailer->height, 9);
    EXPECT_EQ(modify(group, u"header.height.autosize", u"= yes"), 1);
    EXPECT_EQ(modify(group, u"header.suppress", u"= yes"), 1);
    // Bit 30 follows header.suppress: switched on, the result is 0xC0000000; switched off again,
    // 0x80000000 remains.
    EXPECT_EQ(report->groupSummary(), (1u << 31) | (1u << 30));
    EXPECT_EQ(modify(group, u"header.suppress", u"= no"), 1);
    EXPECT_EQ(report->groupSummary(), 1u << 31);
}

} // namespace
