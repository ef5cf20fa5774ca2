// The embedded objects painted into a memory bitmap: an ink picture's live ink
// control paints its strokes inside the object's border, clipped to it; a blob or
// a nested report without its owner shows its border alone.
#include <gtest/gtest.h>

#include "host/vm/machine.h"
#include "host/vm/ole.h"
#include "model/band_record.h"
#include "model/ink_sites.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "tests/paint/context_paint_fixture.h"

namespace {

using painttest::kBlack;
using painttest::kRed;
using painttest::kWhite;
using painttest::ContextPaintedReport;

const std::u16string kBands = u"header(height=60)\r\ndetail(height=20)\r\n"
                              u"table(column=(type=long name=id dbname=\"t.id\") "
                              u"column=(type=blob name=doc dbname=\"t.doc\"))\r\n";
const std::u16string kBox = u"x=\"10\" y=\"5\" width=\"60\" height=\"30\" border=\"2\" ";

TEST(EmbeddedPaint, AnInkPictureShowsItsStrokesInsideItsBorder) {
    ContextPaintedReport r(u"color=16777215",
                    kBands + u"inkpic(band=header id=2 " + kBox + u"table=\"t\" keyclause=\"k\" backimage=\"b.bmp\")\r\n",
                    200, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    auto* ink = reinterpret_cast<TFInkPicRecord*>(r->headerBands->firstObject);
    ink->inkColor = int32_t(kRed);
    ZVVM* vm = zvvmCreate();
    ZVVMSite* site = zvvmInkSiteCreate(vm);
    zvvmInkSiteSetStrokes(vm, site, {{{5, 5}, {25, 5}}, {{0, 20}, {200, 20}}});
    TFInkSites sites;
    sites.vm = vm;
    sites.rows = {{TFInkSite{2, site, 0}}};
    r->table->inkSites = &sites;
    r.paint();
    // The strokes start at the object's top left (10, 5).
    EXPECT_EQ(r.at(15, 10), kRed);
    EXPECT_EQ(r.at(34, 10), kRed);
    EXPECT_EQ(r.at(35, 10), kWhite);
    EXPECT_EQ(r.at(69, 25), kRed);
    // The long stroke stops at the object's edge; the border lies just outside.
    EXPECT_EQ(r.at(70, 25), kBlack);
    EXPECT_EQ(r.at(71, 25), kWhite);
    const auto paints = zvvmInkSitePaints(vm, site);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rect.left, 10);
    EXPECT_EQ(paints[0].rect.bottom, 35);

    // A row without a live control shows the border alone.
    sites.rows = {{}};
    r.paint();
    EXPECT_EQ(r.at(15, 10), kWhite);
    EXPECT_EQ(r.at(70, 25), kBlack);
    r->table->inkSites = nullptr;
    zvvmDestroy(vm);
}

TEST(EmbeddedPaint, ObjectsWithoutTheirOwnerShowTheirBorderAlone) {
    const std::u16string objects[] = {
        u"tableblob(band=header id=2 " + kBox + u"table=\"t\" keyclause=\"k\" template=\"a.doc\" clientname=\"'c'\")",
        u"report(band=header " + kBox + u"dataobject=\"child\")",
    };
    for (const std::u16string& object : objects) {
        ContextPaintedReport r(u"color=16777215", kBands + object + u"\r\n", 200, 100);
        ASSERT_TRUE(r.ok()) << r.error();
        r.paint();
        EXPECT_EQ(r.at(9, 20), kBlack);
        EXPECT_EQ(r.at(70, 20), kBlack);
        EXPECT_EQ(r.at(40, 35), kBlack);
        EXPECT_EQ(r.at(40, 20), kWhite);
    }
}

} // namespace
