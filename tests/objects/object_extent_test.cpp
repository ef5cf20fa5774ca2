// How far across a report reaches: each object's right edge with its border's
// allowance when it is linked, a Modify that moves, sizes or re-borders an object,
// and the width computed again after a destroy.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/view_hooks.h"
#include "platform/metrics.h"
#include "report_fixture.h"

namespace {

using objtest::Report;

const std::u16string kHead =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=40)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\") column=(type=blob name=doc dbname=\"t.doc\"))\r\n";
const std::u16string kPlace = u"x=\"10\" y=\"0\" height=\"8\" width=\"20\" ";

std::string modify(TFReportRecord* record, const char16_t* request) {
    char16_t* error = tfModifyReport(record, request);
    std::string text = error ? zvshrUtf16ToUtf8(error) : "";
    tfReportTextFree(record, error);
    return text;
}

TEST(ObjectExtent, LinkingCountsTheRightEdgeAndTheBorderOfFramedKinds) {
    const int32_t frame = GetSystemMetrics(SM_CXFRAME);
    struct Case {
        std::u16string block;
        int32_t width;
    } cases[] = {
        {u"text(band=detail text=\"t\" " + kPlace + u")", 30},
        {u"text(band=detail text=\"t\" border=\"1\" " + kPlace + u")", 34},
        {u"text(band=detail text=\"t\" border=\"2\" " + kPlace + u")", 31},
        {u"text(band=detail text=\"t\" border=\"3\" " + kPlace + u")", 30 + frame},
        {u"text(band=detail text=\"t\" border=\"4\" " + kPlace + u")", 30},
        {u"text(band=detail text=\"t\" border=\"5\" " + kPlace + u")", 32},
        {u"text(band=detail text=\"t\" border=\"6\" " + kPlace + u")", 32},
        {u"text(band=detail text=\"t\" border=\"7\" " + kPlace + u")", 30},
        {u"column(band=detail id=1 border=\"1\" " + kPlace + u")", 34},
        {u"compute(band=detail expression=\"1\" border=\"2\" " + kPlace + u")", 31},
        {u"bitmap(band=detail border=\"5\" " + kPlace + u")", 32},
        {u"report(band=detail dataobject=\"child\" border=\"1\" " + kPlace + u")", 34},
        {u"inkpic(band=detail id=2 table=\"t\" keyclause=\"k\" backimage=\"b.bmp\" border=\"1\" " + kPlace + u")", 34},
        // The group box's border and the drawn kinds add nothing when linked.
        {u"groupbox(band=detail border=\"1\" " + kPlace + u")", 30},
        {u"rectangle(band=detail " + kPlace + u")", 30},
        {u"button(band=detail border=\"2\" " + kPlace + u")", 30},
        {u"line(band=detail x1=\"100\" y1=\"0\" x2=\"10\" y2=\"5\")", 100},
        // An edge past the 32-bit range is held at its largest value.
        {u"text(band=detail text=\"t\" border=\"1\" x=\"2147483647\" y=\"0\" width=\"1\" height=\"10\")", 2147483647},
    };
    for (const Case& c : cases) {
        Report r(kHead + c.block + u"\r\n");
        ASSERT_NE(r.get(), nullptr) << objtest::narrow(c.block) << ": " << r.error();
        EXPECT_EQ(r->reportWidth, c.width) << objtest::narrow(c.block);
    }
}

// Each request runs on the report as the previous ones left it.
TEST(ObjectExtent, ModifyWidensTheReportAndNeverNarrowsIt) {
    Report r(kHead + u"text(band=detail name=t text=\"t\" " + kPlace + u")\r\n" +
             u"groupbox(band=header name=g " + kPlace + u")\r\n" +
             u"rectangle(band=header name=r " + kPlace + u")\r\n" +
             u"line(band=header name=l x1=\"1\" y1=\"0\" x2=\"5\" y2=\"5\")\r\n" +
             u"column(band=detail id=1 name=c " + kPlace + u")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    struct Step {
        const char16_t* request;
        int32_t width;
    } steps[] = {
        {u"t.border=\"1\"", 34},
        {u"t.width=\"50\"", 64},           // 10 + 50 and the border's 4
        {u"t.x=\"0\"", 64},                // never narrower
        {u"g.border=\"5\" g.x=\"60\"", 82}, // a group box's border counts in a Modify
        {u"r.x=\"100\"", 120},
        {u"l.y2=\"500\"", 120},            // y moves nothing across
        {u"l.x2=\"300\"", 300},
        {u"c.width=\"400\"", 410},          // through the column's name
        {u"t.visible=\"0\"", 410},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(modify(r.get(), s.request), "") << objtest::narrow(s.request);
        EXPECT_EQ(r->reportWidth, s.width) << objtest::narrow(s.request);
    }
    // A Modify that fails widens nothing.
    EXPECT_NE(modify(r.get(), u"r.ellipseheight=\"900\""), "");
    EXPECT_EQ(r->reportWidth, 410);
}

int rangeUpdates = 0;

TEST(ObjectExtent, AWiderReportBringsTheViewsRangesUpToDate) {
    Report r(kHead + u"text(band=detail name=t text=\"t\" " + kPlace + u")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    TFViewHooks hooks{nullptr, nullptr, [](TFReportRecord*) { ++rangeUpdates; }, nullptr, nullptr, nullptr};
    r->viewHooks = &hooks;
    const struct {
        const char16_t* request;
        int updates;
    } steps[] = {
        {u"t.width=\"50\"", 1},
        {u"t.x=\"0\"", 0},             // narrower: the report keeps its width
        {u"t.visible=\"0\"", 0},
        {u"t.x=\"5\" t.width=\"90\"", 1},   // both widen, once for the request
    };
    for (const auto& s : steps) {
        rangeUpdates = 0;
        EXPECT_EQ(modify(r.get(), s.request), "") << objtest::narrow(s.request);
        EXPECT_EQ(rangeUpdates, s.updates) << objtest::narrow(s.request);
    }
    r->viewHooks = nullptr;
}

TEST(ObjectExtent, DestroyKeepsTheBorderOfWhatStays) {
    Report r(kHead + u"text(band=detail name=t text=\"t\" border=\"1\" " + kPlace + u")\r\n" +
             u"rectangle(band=header name=wide x=\"0\" y=\"0\" height=\"3\" width=\"900\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    EXPECT_EQ(r->reportWidth, 900);
    EXPECT_EQ(modify(r.get(), u"destroy wide"), "");
    EXPECT_EQ(r->reportWidth, 34);
}

} // namespace
