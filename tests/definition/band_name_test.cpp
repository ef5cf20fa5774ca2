// The "band=" value of layout objects: every band name resolves as written.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/band_name.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "tabulaform.h"

namespace {

// The compiled report has two page headers and two group levels, so a number in brackets and a
// number after a dot can be told apart.
class BandName : public ::testing::Test {
protected:
    void SetUp() override {
        const char16_t* text =
            u"release 11;\r\nheader(height=1)\r\nheader[2](height=2)\r\n"
            u"table(column=(type=long name=a dbname=\"a\"))\r\n"
            u"group(level=1 by=(1))\r\ngroup(level=2 by=(1))\r\n";
        record = tfCompile(text, nullptr, nullptr, 0);
        ASSERT_NE(record, nullptr);
    }
    void TearDown() override { tfFree(record); }

    // The band a "band=" value names, or null when it names none.
    TFBandRecord* resolve(const char16_t* value, uint16_t compiling = 0) {
        TFParseContext ctx{};
        ctx.heap = record->heap;
        ctx.group = zvshrPoolNewGroup(record->heap);
        // The lexer sees only the value, without the "band=" in front of it.
        ctx.lexer = zvshrLexCreate(ctx.heap, ctx.group, value);
        ctx.record = record;
        // When set, group numbers are matched against the level field of the group records, as the
        // last test shows.
        ctx.compiling = compiling;
        int err = 0;
        TFBandRecord* band = tfParseBandName(&ctx, &err);
        zvshrLexDestroy(ctx.lexer);
        zvshrPoolFreeGroup(ctx.heap, ctx.group);
        // Every call also checks that the error flag is set exactly when no band comes back, so a
        // null result in the tests implies a reported error.
        EXPECT_EQ(err != 0, band == nullptr);
        return band;
    }

    TFReportRecord* record = nullptr;
};

TEST_F(BandName, ResolvesEveryKindOfName) {
    const TFGroupRecord* first = record->groups;
    const TFGroupRecord* second = first->next;
    EXPECT_EQ(resolve(u"detail"), record->detailBand);
    EXPECT_EQ(resolve(u"Footer"), record->footerBand);
    EXPECT_EQ(resolve(u"summary"), record->summaryBand);
    // A bare header is the same band as header[1]. Brackets count along the list of page headers,
    // while a dot picks the header or trailer of a group level.
    EXPECT_EQ(resolve(u"header"), record->headerBands);
    EXPECT_EQ(resolve(u"header[2]"), record->headerBands->next);
    EXPECT_EQ(resolve(u"header[1]"), record->headerBands);
    EXPECT_EQ(resolve(u"header.2"), second->header);
    EXPECT_EQ(resolve(u"trailer.1"), first->trailer);
    // The report has only two headers and two levels, detail takes no index, and levels start at
    // 1. The rest are an unknown word, an unclosed bracket and a number in place of a name.
    for (const char16_t* none : {u"header[3]", u"detail[1]", u"header.3", u"trailer.0", u"middle", u"header[", u"7"})
        EXPECT_EQ(resolve(none), nullptr) << zvshrUtf16ToUtf8(none);
}

TEST_F(BandName, LayersAreMadeOnFirstUse) {
    // The source text names no background, so the record starts without one. The first lookup
    // creates it and stores it in the record, and later lookups must answer the same band.
    EXPECT_EQ(record->backgroundBand, nullptr);
    TFBandRecord* background = resolve(u"background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(record->backgroundBand, background);
    EXPECT_EQ(resolve(u"background"), background);
    EXPECT_NE(resolve(u"foreground"), nullptr);
}

TEST_F(BandName, WhileCompilingGroupLevelsAreTheWrittenOnes) {
    TFGroupRecord* first = record->groups;
    // The levels are moved away from 1 and 2, so that position and level no longer agree: 7 now
    // finds the second group, and 2 finds none.
    first->level = 5;
    first->next->level = 7;
    EXPECT_EQ(resolve(u"header.7", 1), first->next->header);
    EXPECT_EQ(resolve(u"header.2", 1), nullptr);
}

} // namespace
