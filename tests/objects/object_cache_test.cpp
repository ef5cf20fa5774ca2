// The stale marks an object's cached values get when the rows or attributes change:
// geometry, the pen's width, the font's height and width, nest arguments, and the
// re-create flags of pen, brush and font; the other values keep their cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "model/object_record.h"
#include "objects/gob.h"
#include "objects/object_lookup.h"
#include "report_fixture.h"

namespace {

using objtest::Report;

// Each name here is what tfFindLayoutObject looks an object up by, and each block's kind must
// match the record type its result is cast to. The nested report gives two arguments, the second
// an expression over the first column, because the test reads values[0] and values[1] after
// checking for a count of 2.
const std::u16string kDefinition =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=40)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
    u"roundrectangle(name=rr band=header x=\"1\" y=\"2\" height=\"3\" width=\"4\" ellipseheight=\"5\" "
    u"ellipsewidth=\"6\" pen.width=\"2\" pen.color=\"7\" brush.color=\"8\")\r\n"
    u"line(name=ln band=header x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" pen.width=\"2\" pen.color=\"7\")\r\n"
    u"groupbox(name=gb band=detail x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"g\" color=\"9\" "
    u"font.height=\"-9\" font.width=\"3\" font.face=\"Arial\")\r\n"
    u"report(name=nr band=detail x=\"1\" y=\"2\" height=\"3\" width=\"4\" dataobject=\"child\" "
    u"nest_arguments=((\"id\"),(\"id * 2\")))\r\n";

// Every value of the object as a test sees it, with its stale mark cleared first.
void clearStale(std::initializer_list<TFAttrValue*> values) {
    // An attribute the object lacks comes in as null and is skipped, so that it is reported by
    // name in the case table's null check instead of crashing here.
    for (TFAttrValue* v : values)
        if (v) v->stale = 0;
}

// The gob is only a short-lived wrapper: the marks it sets land in the record's own values, so
// they can be read after the gob is gone. A failed ASSERT leaves this helper only, and the calling
// test goes on.
void invalidate(TFReportRecord* record, TFObjectRecord* object) {
    std::unique_ptr<TFGob> gob(tfCreateGob(record, object));
    ASSERT_TRUE(gob);
    gob->InvalidateCache();
}

TEST(ObjectCache, InvalidateMarksWhatFollowsTheRowAndKeepsTheRest) {
    Report r(kDefinition);
    ASSERT_NE(r.get(), nullptr) << r.error();

    // The lookup gives the common object header, and the casts hold because that header stands at
    // the start of each record; the loop that invalidates takes the same headers back out.
    auto* rr = reinterpret_cast<TFRoundRectRecord*>(tfFindLayoutObject(r.get(), u"rr"));
    auto* ln = reinterpret_cast<TFLineRecord*>(tfFindLayoutObject(r.get(), u"ln"));
    auto* gb = reinterpret_cast<TFGroupBoxRecord*>(tfFindLayoutObject(r.get(), u"gb"));
    auto* nr = reinterpret_cast<TFNestedReportRecord*>(tfFindLayoutObject(r.get(), u"nr"));
    // The font and the argument list are separate records behind pointers, so both are checked
    // before the lines below reach through them.
    ASSERT_TRUE(rr && ln && gb && nr && gb->font && nr->arguments);
    ASSERT_EQ(nr->arguments->count, 2);

    TFRectRecord& rect = rr->rect;
    // With the marks at 0 beforehand, a 1 in the table can come only from InvalidateCache, and a 0
    // shows that the call left that value alone.
    clearStale({rect.x, rect.y, rect.height, rect.width, rr->ellipseHeight, rr->ellipseWidth, rect.pen.width,
                rect.pen.color, rect.brush.color});
    clearStale({ln->x1, ln->y1, ln->x2, ln->y2, ln->pen.width, ln->pen.color});
    clearStale({gb->x, gb->y, gb->height, gb->width, gb->color, gb->font->values[TF_FONT_HEIGHT],
                gb->font->values[TF_FONT_WIDTH], gb->font->values[TF_FONT_FACE]});
    clearStale({nr->x, nr->y, nr->height, nr->width, nr->arguments->values[0], nr->arguments->values[1]});
    // The re-create flags belong to the pen, brush and font records and not to one value, so
    // clearStale does not reach them.
    rect.pen.recreate = rect.brush.recreate = ln->pen.recreate = gb->font->recreate = 0;

    // All four objects are invalidated before anything is checked, so the table sees the state
    // after the last call.
    for (TFObjectRecord* o : {&rect.header, &ln->header, &gb->header, &nr->header}) invalidate(r.get(), o);

    // The expected mark differs within one record: for the round rectangle's pen the width must
    // read 1 and the colour 0. A newly cached attribute needs a row here and an entry in the
    // clearStale calls above.
    struct Case {
        const char* what;
        const TFAttrValue* value;
        uint16_t stale;
    } cases[] = {
        {"rr.x", rect.x, 1}, {"rr.y", rect.y, 1}, {"rr.height", rect.height, 1}, {"rr.width", rect.width, 1},
        {"rr.ellipseheight", rr->ellipseHeight, 1}, {"rr.ellipsewidth", rr->ellipseWidth, 1},
        {"rr.pen.width", rect.pen.width, 1}, {"rr.pen.color", rect.pen.color, 0},
        {"rr.brush.color", rect.brush.color, 0},
        {"ln.x1", ln->x1, 1}, {"ln.y1", ln->y1, 1}, {"ln.x2", ln->x2, 1}, {"ln.y2", ln->y2, 1},
        {"ln.pen.width", ln->pen.width, 1}, {"ln.pen.color", ln->pen.color, 0},
        {"gb.x", gb->x, 1}, {"gb.width", gb->width, 1}, {"gb.color", gb->color, 0},
        {"gb.font.height", gb->font->values[TF_FONT_HEIGHT], 1},
        {"gb.font.width", gb->font->values[TF_FONT_WIDTH], 1},
        {"gb.font.face", gb->font->values[TF_FONT_FACE], 0},
        {"nr.y", nr->y, 1}, {"nr.height", nr->height, 1},
        {"nr argument 1", nr->arguments->values[0], 1}, {"nr argument 2", nr->arguments->values[1], 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.value, nullptr) << c.what;
        EXPECT_EQ(c.value->stale, c.stale) << c.what;
    }
    // The drawing tools are to be made again even where no value went stale: brush.color keeps its
    // mark at 0 while the brush's re-create flag becomes 1.
    EXPECT_EQ(rect.pen.recreate, 1);
    EXPECT_EQ(rect.brush.recreate, 1);
    EXPECT_EQ(ln->pen.recreate, 1);
    EXPECT_EQ(gb->font->recreate, 1);
}

} // namespace
