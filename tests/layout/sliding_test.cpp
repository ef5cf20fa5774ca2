// Sliding objects over measurements the test sets: objects follow the growth of the
// autosizing objects above them, stay where nothing above autosizes or overlaps,
// ignore hidden neighbours and stop at a column showing a row past the last, resolve
// mutual neighbours, share results along chains, and rebuild their neighbours after
// a Modify, a column move or a column resize changes the objects.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "definition/request_engine.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "objects/gob.h"
#include "objects/object_lookup.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/layout/object_bounds.h"
#include "paint/layout/sliding.h"
#include "rows/report_eval.h"
#include "tests/layout/layout_fixture.h"

namespace {

using layouttest::keys;
using layouttest::Report;

// Declared places from the test, measured heights from the test, and a count of
// the places asked for.
class FakeMeasure : public TFObjectMeasure {
public:
    struct Place {
        int32_t y = 0, height = 0, measured = -1;
        bool visible = true;
        int32_t x = 0, width = 0, rowWidth = -1;   // rowWidth: the width on the row, -1 as declared
    };
    std::map<const TFObjectRecord*, Place> places;
    int asked = 0;
    int32_t DeclaredX(TFObjectRecord* o, int32_t) override { return places[o].x; }
    int32_t DeclaredWidth(TFObjectRecord* o, int32_t) override {
        const Place& p = places[o];
        return p.rowWidth >= 0 ? p.rowWidth : p.width;
    }
    int32_t DesignX(TFObjectRecord* o) override { return places[o].x; }
    int32_t DesignWidth(TFObjectRecord* o) override { return places[o].width; }
    int32_t DeclaredY(TFObjectRecord* o, int32_t) override {
        ++asked;
        return places[o].y;
    }
    int32_t DeclaredHeight(TFObjectRecord* o, int32_t) override { return places[o].height; }
    int32_t MeasuredHeight(TFObjectRecord* o, int32_t) override {
        const Place& p = places[o];
        return p.measured >= 0 ? p.measured : p.height;
    }
    bool Visible(TFObjectRecord* o, int32_t) override { return places[o].visible; }
};

std::u16string number(int n) { return zvshrUtf8ToUtf16(std::to_string(n)); }

std::u16string text(const char16_t* name, int x, int y, int height, const char16_t* extra) {
    return u"text(band=detail x=\"" + number(x) + u"\" y=\"" + number(y) + u"\" height=\"" + number(height) +
           u"\" width=\"100\" text=\"t\" name=" + name + u" " + extra + u")\r\n";
}

TEST(Sliding, AnObjectFollowsTheGrowthOfTheObjectsAbove) {
    const struct {
        const char16_t* aboveExtra;
        int aboveX;
        const char16_t* slide;
        int32_t measured;
        bool aboveVisible;
        int32_t y;
    } cases[] = {
        {u"height.autosize=yes", 0, u"slideup=allabove", 40, true, 50},
        {u"height.autosize=yes", 0, u"slideup=allabove", 0 + 1, true, 11},
        {u"height.autosize=yes", 0, u"slideup=directlyabove", 40, true, 50},
        {u"", 0, u"slideup=allabove", 40, true, 30},                          // nothing above autosizes
        {u"height.autosize=yes", 300, u"slideup=directlyabove", 40, true, 30},  // not overlapping
        {u"height.autosize=yes", 300, u"slideup=allabove", 40, true, 50},
        {u"height.autosize=yes", 0, u"slideup=allabove", 40, false, 30},        // hidden neighbour
    };
    for (const auto& c : cases) {
        Report r(u"", u"height=60 height.autosize=yes", keys(1),
                 text(u"a", c.aboveX, 0, 20, c.aboveExtra) + text(u"b", 0, 30, 10, c.slide));
        ASSERT_TRUE(r.ok()) << r.error();
        TFObjectRecord* a = tfFindLayoutObject(r.get(), u"a");
        TFObjectRecord* b = tfFindLayoutObject(r.get(), u"b");
        FakeMeasure measure;
        measure.places[a] = {0, 20, c.measured, c.aboveVisible};
        measure.places[b] = {30, 10};
        TFSlidingObject sliding(r.get(), measure);
        EXPECT_EQ(sliding.SlideUpY(b, 0), c.y) << zvshrUtf16ToUtf8(c.slide) << " measured " << c.measured;
    }
}

TEST(Sliding, AnObjectFollowsTheWidthOfTheObjectsToItsLeft) {
    // a declared at 0..100, b at 120 sliding left behind it, c at 200 behind b.
    const struct {
        int32_t aWidthOnRow;
        int32_t aY, aX;
        bool aVisible;
        int32_t b, c;
    } cases[] = {
        {60, 0, 0, true, 80, 160},     // a narrower on the row: both move left by 40
        {140, 0, 0, true, 160, 240},   // wider: both move right
        {100, 0, 0, true, 120, 200},   // as declared
        {60, 100, 0, true, 120, 200},  // a lies below: no neighbour
        {60, 0, 0, false, 120, 200},   // a hidden on the row
        {60, 0, 300, true, 120, 200},  // a lies to the right
    };
    for (const auto& c : cases) {
        Report r(u"", u"height=200", keys(1),
                 text(u"a", c.aX, c.aY, 20, u"") + text(u"b", 120, 0, 20, u"slideleft=yes") +
                     text(u"c", 200, 0, 20, u"slideleft=yes"));
        ASSERT_TRUE(r.ok()) << r.error();
        TFObjectRecord* a = tfFindLayoutObject(r.get(), u"a");
        TFObjectRecord* b = tfFindLayoutObject(r.get(), u"b");
        TFObjectRecord* o = tfFindLayoutObject(r.get(), u"c");
        FakeMeasure measure;
        measure.places[a] = {c.aY, 20, -1, c.aVisible, c.aX, 100, c.aWidthOnRow};
        measure.places[b] = {0, 20, -1, true, 120, 50};
        measure.places[o] = {0, 20, -1, true, 200, 50};
        TFSlidingObject sliding(r.get(), measure);
        EXPECT_EQ(sliding.SlideLeftX(b, 0), c.b) << "a " << c.aWidthOnRow << " wide at " << c.aX << "," << c.aY;
        EXPECT_EQ(sliding.SlideLeftX(o, 0), c.c) << "a " << c.aWidthOnRow << " wide at " << c.aX << "," << c.aY;
    }
}

// Where a nested report's child starts when it begins a page of its own: nothing
// above it that autosizes (or no sliding at all) puts it at the top, a hidden
// neighbour leaves its own y, a nested neighbour's bottom or another neighbour's
// bottom, height and y place it. The neighbour stands at 10, declared 20 high,
// measured 60 on the row; the object at 50.
TEST(Sliding, ANestedChildsTopFollowsWhatLiesAboveIt) {
    const std::u16string nested =
        u"report(band=detail x=\"0\" y=\"10\" height=\"20\" width=\"100\" dataobject=\"kid\" "
        u"height.autosize=yes name=a)\r\n";
    const struct {
        const char* what;
        std::u16string above;
        const char16_t* slide;
        bool aboveVisible;
        int32_t top;
    } cases[] = {
        {"no sliding", text(u"a", 0, 10, 20, u"height.autosize=yes"), u"", true, 0},
        {"nothing autosizes", text(u"a", 0, 10, 20, u""), u"slideup=allabove", true, 0},
        {"a hidden neighbour", text(u"a", 0, 10, 20, u"height.autosize=yes"), u"slideup=allabove", false, 50},
        {"below a text", text(u"a", 0, 10, 20, u"height.autosize=yes"), u"slideup=allabove", true, 60 + 10 + 20 - 10},
        {"below a nested report", nested, u"slideup=allabove", true, 10 + 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Report r(u"", u"height=200 height.autosize=yes", keys(1), c.above + text(u"n", 0, 50, 10, c.slide));
        ASSERT_TRUE(r.ok()) << r.error();
        TFObjectRecord* a = tfFindLayoutObject(r.get(), u"a");
        TFObjectRecord* n = tfFindLayoutObject(r.get(), u"n");
        ASSERT_NE(a, nullptr);
        FakeMeasure measure;
        measure.places[a] = {10, 20, 60, c.aboveVisible};
        measure.places[n] = {50, 10};
        TFSlidingObject sliding(r.get(), measure);
        EXPECT_EQ(sliding.NestedTopOffset(n, 0), c.top);
        // While the band is prepared the answer is kept for the row.
        sliding.PrepareBand(r->detailBand, true);
        EXPECT_EQ(sliding.NestedTopOffset(n, 0), c.top);
        measure.places[a].measured = 90;
        EXPECT_EQ(sliding.NestedTopOffset(n, 0), c.top);
        sliding.PrepareBand(r->detailBand, false);
    }
}

// A slide service that moves every object it is asked about by a fixed distance.
class ShiftingSlide : public TFSlideService {
public:
    int32_t SlideUpY(TFObjectRecord* object, int32_t) override { return declared(object, false) + 7; }
    int32_t SlideLeftX(TFObjectRecord* object, int32_t) override { return declared(object, true) - 30; }

private:
    int32_t declared(TFObjectRecord* object, bool x) {
        TFObjectBounds b;
        EXPECT_TRUE(tfObjectBounds(object, &b));
        return (x ? b.x : b.y)->constant.whole;
    }
};

TEST(Sliding, RowPositionsSlideOnlyWhenTheObjectSays) {
    const struct {
        std::u16string object;
        int32_t x, y;   // for the row, with the shifting service
    } cases[] = {
        {u"text(band=detail name=o x=\"40\" y=\"5\" height=\"10\" width=\"20\" text=\"t\")", 40, 5},
        {u"text(band=detail name=o x=\"40\" y=\"5\" height=\"10\" width=\"20\" text=\"t\" slideleft=yes)", 10, 5},
        {u"text(band=detail name=o x=\"40\" y=\"5\" height=\"10\" width=\"20\" text=\"t\" "
         u"slideup=allabove)", 40, 12},
        // A line answers its left and upper end, moved as far as its first end point.
        {u"line(band=detail name=o x1=\"100\" y1=\"50\" x2=\"10\" y2=\"60\" slideleft=yes)", -20, 50},
        {u"line(band=detail name=o x1=\"100\" y1=\"50\" x2=\"10\" y2=\"20\" slideup=directlyabove)", 10, 27},
    };
    for (const auto& c : cases) {
        Report r(u"", u"height=200", keys(1), c.object + u"\r\n");
        ASSERT_TRUE(r.ok()) << r.error();
        TFGob* gob = tfCreateGob(r.get(), tfFindLayoutObject(r.get(), u"o"));
        ASSERT_NE(gob, nullptr);
        ShiftingSlide slide;
        TFRecordAttrReport attrs(r.get(), 0);
        EXPECT_EQ(gob->GetXForRow(attrs.get(), &slide, 0), c.x) << zvshrUtf16ToUtf8(c.object);
        EXPECT_EQ(gob->GetYForRow(attrs.get(), &slide, 0), c.y) << zvshrUtf16ToUtf8(c.object);
        delete gob;
    }
}

// The second copy of an n-up line's column stands first among the neighbours of a
// text sliding left and of one sliding up: on the last line, where that copy shows
// a row past the last, the walk ends there and the text behind it is not looked at.
TEST(Sliding, AColumnShowingARowPastTheLastEndsTheWalk) {
    Report r(u"rows_per_detail=2", u"height=60 height.autosize=yes", keys(3),
             u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"20\" width=\"100\" row_in_detail=2 "
             u"height.autosize=yes name=a)\r\n" +
                 text(u"z", 0, 0, 20, u"height.autosize=yes") + text(u"l", 120, 0, 20, u"slideleft=yes") +
                 text(u"u", 0, 30, 10, u"slideup=allabove"));
    ASSERT_TRUE(r.ok()) << r.error();
    TFObjectRecord* a = tfFindLayoutObject(r.get(), u"a");
    TFObjectRecord* z = tfFindLayoutObject(r.get(), u"z");
    TFObjectRecord* l = tfFindLayoutObject(r.get(), u"l");
    TFObjectRecord* u = tfFindLayoutObject(r.get(), u"u");
    ASSERT_TRUE(a && z && l && u);
    const struct {
        int32_t row;   // the line's first row
        int32_t x, y;  // of l and u
    } cases[] = {
        {0, 80, 50},    // a shows row 1: a and z are 60 wide and 40 high on the row
        {2, 120, 30},   // a would show row 3 of 3
    };
    for (const auto& c : cases) {
        FakeMeasure measure;
        measure.places[a] = {0, 20, 40, true, 0, 100, 60};
        measure.places[z] = {0, 20, 40, true, 0, 100, 60};
        measure.places[l] = {0, 20, -1, true, 120, 50};
        measure.places[u] = {30, 10, -1, true, 0, 100};
        TFSlidingObject sliding(r.get(), measure);
        EXPECT_EQ(sliding.SlideLeftX(l, c.row), c.x) << "row " << c.row;
        EXPECT_EQ(sliding.SlideUpY(u, c.row), c.y) << "row " << c.row;
    }
}

TEST(Sliding, MutualNeighboursResolve) {
    // Two objects of no height at one y, both sliding: each would lie above the other.
    Report r(u"", u"height=60 height.autosize=yes", keys(1),
             text(u"a", 0, 10, 0, u"slideup=allabove height.autosize=yes") +
                 text(u"b", 0, 10, 0, u"slideup=allabove height.autosize=yes"));
    ASSERT_TRUE(r.ok()) << r.error();
    TFObjectRecord* a = tfFindLayoutObject(r.get(), u"a");
    TFObjectRecord* b = tfFindLayoutObject(r.get(), u"b");
    FakeMeasure measure;
    measure.places[a] = {10, 0};
    measure.places[b] = {10, 0};
    TFSlidingObject sliding(r.get(), measure);
    EXPECT_EQ(sliding.SlideUpY(a, 0), 10);
    EXPECT_EQ(sliding.SlideUpY(b, 0), 10);
    const TFGobSideBlock* sa = static_cast<const TFGobSideBlock*>(a->sideBlock);
    const TFGobSideBlock* sb = static_cast<const TFGobSideBlock*>(b->sideBlock);
    EXPECT_FALSE(sa->above.count && sb->above.count) << "only one may lie above the other";
}

TEST(Sliding, ChainsAreEvaluatedOncePerObject) {
    auto asked = [](int links) {
        std::u16string objects;
        for (int i = 0; i < links; ++i)
            objects += text(zvshrUtf8ToUtf16("o" + std::to_string(i)).c_str(), 0, i * 20, 10,
                            i ? u"slideup=allabove height.autosize=yes" : u"height.autosize=yes");
        Report r(u"", u"height=2000 height.autosize=yes", keys(1), objects);
        EXPECT_TRUE(r.ok()) << r.error();
        FakeMeasure measure;
        for (int i = 0; i < links; ++i)
            measure.places[tfFindLayoutObject(r.get(), zvshrUtf8ToUtf16("o" + std::to_string(i)).c_str())] = {i * 20, 10, 15};
        TFSlidingObject sliding(r.get(), measure);
        TFObjectRecord* last = tfFindLayoutObject(r.get(), zvshrUtf8ToUtf16("o" + std::to_string(links - 1)).c_str());
        sliding.PrepareBand(r->detailBand, true);
        const int32_t y = sliding.SlideUpY(last, 0);
        sliding.PrepareBand(r->detailBand, false);
        EXPECT_EQ(y, (links - 1) * 20 + (links - 1) * 5) << "each link grew by 5";
        return measure.asked;
    };
    const int ten = asked(10), twenty = asked(20);
    // Building the lists looks at every pair once; the walks themselves stay linear.
    EXPECT_LT(twenty, 5 * ten) << ten << " then " << twenty;
}

// a grows by 20 on the row and b slides below it; a Modify then takes a away, moves
// it below b, makes it reach over b, or adds a text above b that grows instead.
TEST(Sliding, AModifyThatChangesTheObjectsRebuildsTheLists) {
    const struct {
        const char16_t* request;
        FakeMeasure::Place a, n;   // a's and the created n's places after the Modify
        int32_t y;
    } cases[] = {
        {u"destroy a", {}, {}, 30},
        {u"a.y=100", {100, 20, 40}, {}, 30},
        {u"a.height=40", {0, 40, 60}, {}, 30},
        {u"create text(band=detail x='0' y='0' height='20' width='100' text='t' name=n height.autosize=yes)",
         {0, 20, 20}, {0, 20, 40}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.request));
        Report r(u"", u"height=60 height.autosize=yes", keys(1),
                 text(u"a", 0, 0, 20, u"height.autosize=yes") + text(u"b", 0, 30, 10, u"slideup=allabove"));
        ASSERT_TRUE(r.ok()) << r.error();
        TFObjectRecord* b = tfFindLayoutObject(r.get(), u"b");
        {
            FakeMeasure measure;
            measure.places[tfFindLayoutObject(r.get(), u"a")] = {0, 20, 40};
            measure.places[b] = {30, 10};
            TFSlidingObject sliding(r.get(), measure);
            ASSERT_EQ(sliding.SlideUpY(b, 0), 50);
        }
        char16_t* error = tfModifyInternal(&r.object(), c.request);
        ASSERT_EQ(error, nullptr) << zvshrUtf16ToUtf8(error);
        FakeMeasure measure;
        measure.places[b] = {30, 10};
        if (TFObjectRecord* a = tfFindLayoutObject(r.get(), u"a")) measure.places[a] = c.a;
        if (TFObjectRecord* n = tfFindLayoutObject(r.get(), u"n")) measure.places[n] = c.n;
        TFSlidingObject sliding(r.get(), measure);
        EXPECT_EQ(sliding.SlideUpY(b, 0), c.y);
    }
}

// In a grid, b slides left behind a, which is 60 wide on the row against 100 declared;
// a column move or resize writes new x and widths, and the lists are built again: a
// now lies right of b and is no neighbour of it.
TEST(Sliding, AColumnMoveOrResizeRebuildsTheLists) {
    const struct {
        const char* name;
        void (*change)(TFReportRecord*);
    } cases[] = {
        {"move", [](TFReportRecord* r) {
             TFSpreadSheet* sheet = r->spreadSheet;
             sheet->pickedColumn = 0;
             sheet->targetPosition = 2;
             ASSERT_EQ(sheet->MoveColumn(), 1);
         }},
        {"resize", [](TFReportRecord* r) {
             TFSpreadSheet* sheet = r->spreadSheet;
             sheet->moveMode = 0;
             sheet->sizingColumn = 0;
             sheet->lineX = 60;
             TFGridStyleService(r).EndColumnDrag();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Report r(u"processing=1", u"height=20", keys(1),
                 u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"15\" width=\"100\" name=a)\r\n"
                 u"column(band=detail id=1 x=\"120\" y=\"0\" height=\"15\" width=\"50\" name=b slideleft=yes)\r\n");
        ASSERT_TRUE(r.ok()) << r.error();
        ASSERT_NE(r->spreadSheet, nullptr);
        TFObjectRecord* a = tfFindLayoutObject(r.get(), u"a");
        TFObjectRecord* b = tfFindLayoutObject(r.get(), u"b");
        {
            FakeMeasure measure;
            measure.places[a] = {0, 15, -1, true, 0, 100, 60};
            measure.places[b] = {0, 15, -1, true, 120, 50};
            TFSlidingObject sliding(r.get(), measure);
            ASSERT_EQ(sliding.SlideLeftX(b, 0), 80);
        }
        c.change(r.get());
        FakeMeasure measure;
        measure.places[a] = {0, 15, -1, true, 300, 100, 60};
        measure.places[b] = {0, 15, -1, true, 120, 50};
        TFSlidingObject sliding(r.get(), measure);
        EXPECT_EQ(sliding.SlideLeftX(b, 0), 120);
    }
}

} // namespace
