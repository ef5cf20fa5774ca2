// The base of the HTML layouts: element names per row, the ids of band elements,
// the tab indexes of a wide report's cells deep into its rows, the event attributes
// of regions and texts as the page's switches and browser ask for them, the row
// attributes of a nested child's page, and the event sections run in a browser
// with and without the page's client object.
#include <gtest/gtest.h>

#include <set>

#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "base/web_template_resource.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/cell_style.h"
#include "web/html_gen_args.h"
#include "web/html_table_renderer.h"
#include "web/html_template_args.h"

namespace {

const char16_t* const kBands =
    u"release 11;\r\ntabulaform(units=1)\r\n"
    u"header[1](height=20)\r\nheader[2](height=20)\r\n"
    u"summary(height=20)\r\nfooter(height=20)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(20) name=dept dbname=\"dept\") column=(type=long name=price dbname=\"price\"))\r\n"
    u"group(level=1 header.height=20 trailer.height=20 by=(\"dept\"))\r\n"
    u"text(band=header[1] x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"Price\" name=heading)\r\n"
    u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=price"
    u" html.appendedhtml=\"title=~\"p~\"\")\r\n";

std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

TFObjectRecord* objectNamed(TFReportRecord* record, const char16_t* name) {
    for (TFBandRecord* band : tfReportBands(record))
        for (TFObjectRecord* object = band->firstObject; object; object = object->next)
            if (object->name && std::u16string_view(object->name) == name) return object;
    return nullptr;
}

// A table renderer over a report at a row, with the page's arguments to change.
struct RendererAt {
    RendererAt(TFReportRecord* record, int32_t row) : args(record), renderer(args) {
        renderer.BeginReport(record);
        renderer.BeginRow(row, 0);
    }
    TFHTMLGenArgs args;
    TFHTMLTableRenderer renderer;
};

TEST(HtmlElementNames, NameObjectsPerRowInTheDetailBandOnly) {
    CompiledReport report(kBands);
    ASSERT_NE(report.get(), nullptr) << report.error();
    RendererAt page(report.get(), 3);
    TFObjectRecord* price = objectNamed(report.get(), u"price");
    TFObjectRecord* heading = objectNamed(report.get(), u"heading");
    ASSERT_TRUE(price && heading);
    EXPECT_EQ(utf8(page.renderer.GetElementName(price, -1)), "price_3");
    EXPECT_EQ(utf8(page.renderer.GetElementName(price, 1)), "price_1_3");
    EXPECT_EQ(utf8(page.renderer.GetElementName(heading, -1)), "heading");
    EXPECT_EQ(utf8(page.renderer.GetReportElementId()), "htmltf_tabulaform");

    // An unnamed object has a name of its own at each call, with the row after it.
    TFObjectRecord unnamed{};
    unnamed.band = report.get()->detailBand;
    unnamed.kind = TF_OBJ_TEXT;
    const std::string first = utf8(page.renderer.GetElementName(&unnamed, -1));
    const std::string second = utf8(page.renderer.GetElementName(&unnamed, -1));
    EXPECT_EQ(first.rfind("no_name_", 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 2), "_3");
    EXPECT_NE(first, second);

    // A name of any length is kept whole.
    std::u16string longName(600, u'x');
    unnamed.name = longName.data();
    EXPECT_EQ(utf8(page.renderer.GetElementName(&unnamed, 12)), utf8(longName) + "_12_3");
}

TEST(HtmlElementNames, BandIdsFollowTheBandsKind) {
    CompiledReport report(kBands);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFReportRecord* record = report.get();
    RendererAt page(record, 0);
    TFBandRecord stray{};
    const struct {
        const TFBandRecord* band;
        int32_t row;
        const char* id;
        int32_t kind;
    } cases[] = {
        {record->detailBand, 3, "htmltf_detail_3", 0},
        {record->headerBands, 3, "htmltf_header", 1},
        {record->headerBands->next, 3, "htmltf_header1", 1},
        {record->footerBand, 3, "htmltf_footer", 2},
        {record->summaryBand, 3, "htmltf_summary", 3},
        {record->groups->header, 5, "htmltf_groupheader1_5", 4},
        {record->groups->trailer, 5, "htmltf_grouptrailer1_5", 5},
        // A band the report does not hold has no id.
        {&stray, 5, "", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(page.renderer.GetBandElementId(c.band, c.row)), c.id);
        int32_t kind = -1, level = -1;
        page.renderer.GetBandKind(c.band, &kind, &level);
        EXPECT_EQ(kind, c.kind) << c.id;
        EXPECT_EQ(level, 0) << c.id;
    }
    page.args.objectName = u"shop";
    EXPECT_EQ(utf8(page.renderer.GetBandElementId(record->detailBand, 7)), "shop_detail_7");
}

// Eight columns, three of them with tab orders 10, 20 and 30 in that order.
const char16_t* const kWide =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=c1 dbname=\"c1\") column=(type=long name=c2 dbname=\"c2\")"
    u" column=(type=long name=c3 dbname=\"c3\") column=(type=long name=c4 dbname=\"c4\")"
    u" column=(type=long name=c5 dbname=\"c5\") column=(type=long name=c6 dbname=\"c6\")"
    u" column=(type=long name=c7 dbname=\"c7\") column=(type=long name=c8 dbname=\"c8\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=c1 tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" name=c2 tabsequence=20)\r\n"
    u"column(band=detail id=3 x=\"100\" y=\"0\" height=\"16\" width=\"40\" name=c3 tabsequence=30)\r\n"
    u"column(band=detail id=4 x=\"150\" y=\"0\" height=\"16\" width=\"40\" name=c4 tabsequence=32766)\r\n";

TEST(HtmlTabIndex, CountsTheColumnsPlaceAndTheRowsBeforeIt) {
    CompiledReport report(kWide);
    ASSERT_NE(report.get(), nullptr) << report.error();
    RendererAt page(report.get(), 3);
    page.args.tabIndexBase = 100;
    auto* second = reinterpret_cast<TFColumnRecord*>(objectNamed(report.get(), u"c2"));
    auto* noStop = reinterpret_cast<TFColumnRecord*>(objectNamed(report.get(), u"c4"));
    ASSERT_TRUE(second && noStop);
    // Second place, three rows of eight columns before it, the base.
    EXPECT_EQ(page.renderer.TabIndexOf(second, 3), 126);
    // The cell of the column on that row carries it.
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    page.renderer.PrepareCellAttributes(&second->header, &cell, 3);
    EXPECT_EQ(cell.tabIndex, 126);

    // Deep into a long page the index neither wraps nor reaches the values that
    // mark a cell without focus.
    int32_t previous = 0;
    for (int32_t row = 3000; row <= 5000; ++row) {
        const int32_t index = page.renderer.TabIndexOf(second, row);
        ASSERT_GT(index, 0) << row;
        ASSERT_LT(index, 32765) << row;
        ASSERT_GE(index, previous) << row;
        previous = index;
    }

    // Without tab stop: no focus where read-only controls show, no index elsewhere.
    page.args.switches.javaScript40 = true;
    EXPECT_EQ(page.renderer.TabIndexOf(noStop, 3), 0x7FFE);
    page.args.switches.javaScript40 = false;
    EXPECT_EQ(page.renderer.TabIndexOf(noStop, 3), 0xFFFF);
}

TEST(HtmlEvents, RegionsAndTextsGetTheEventsThePageAsksFor) {
    CompiledReport report(kBands);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFReportRecord* record = report.get();
    TFObjectRecord* price = objectNamed(record, u"price");
    const auto region = [&](auto change) {
        RendererAt page(record, 3);
        change(page.args);
        std::u16string out;
        page.renderer.WriteRegionEvents(&out, record->detailBand);
        return utf8(out);
    };
    const auto text = [&](auto change) {
        RendererAt page(record, 3);
        change(page.args);
        std::u16string out;
        page.renderer.WriteObjectEvents(&out, price, nullptr);
        return utf8(out);
    };
    const std::string clicked =
        " onClick=\"if (typeof htmltf != 'undefined') return htmltf.itemClicked(3, -1, 'tabulaform', 0, 0);\"";
    const std::string appended = " title=\"p\"";

    EXPECT_EQ(region([](TFHTMLGenArgs&) {}), clicked);
    EXPECT_EQ(region([](TFHTMLGenArgs& a) { a.generateJavaScript = false; }), "");
    EXPECT_EQ(region([](TFHTMLGenArgs& a) { a.doubleClickedEvent = a.rButtonDownEvent = true; }),
              clicked + " onDblClick=\"if (typeof htmltf != 'undefined') htmltf.itemDoubleClicked(3, -1, "
                        "'tabulaform', 0);\" onMouseDown=\"if (typeof htmltf != 'undefined') "
                        "htmltf.itemRButtonDown(3, -1, 'tabulaform', 0);\"");
    // The client hooks the events itself in Internet Explorer: plain attributes, and
    // none on a nested child, whose parent hooks them.
    const auto hook = [](bool ie, bool suppressed) {
        return [=](TFHTMLGenArgs& a) {
            a.switches.dynamicEventHook = true;
            a.browser.internetExplorer = ie;
            a.browser.netscape = !ie;
            a.hookSuppression = suppressed;
        };
    };
    EXPECT_EQ(region(hook(true, false)), " rowno=3 bandid=0 grouplevel=0");
    EXPECT_EQ(region(hook(true, true)), "");
    EXPECT_EQ(region(hook(false, false)), clicked);

    // Texts have events on an interactive page only; their appended markup always.
    EXPECT_EQ(text([](TFHTMLGenArgs&) {}), appended);
    const std::string textClicked =
        " onClick=\"if (typeof htmltf != 'undefined') return htmltf.itemClicked(3, -1, 'price', 0, 0);\"";
    EXPECT_EQ(text([](TFHTMLGenArgs& a) { a.pageMode = true; }), textClicked + appended);
    EXPECT_EQ(text([](TFHTMLGenArgs& a) { a.pageMode = true, a.generateJavaScript = false; }), appended);
    EXPECT_EQ(text([](TFHTMLGenArgs& a) { a.pageMode = true, a.switches.clientEvents = false; }), appended);
    EXPECT_EQ(text([&](TFHTMLGenArgs& a) { a.pageMode = true, hook(true, false)(a); }),
              " rowno=3 gobname=\"price\" bandid=0 grouplevel=0" + appended);
}

TEST(HtmlEvents, ANestedChildsRowsAndCellsCarryTheirPlaceForTheParentsScript) {
    CompiledReport report(kBands);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFReportRecord* record = report.get();
    RendererAt page(record, 4);
    page.args.nestedMode = true;
    std::u16string row, cell;
    page.renderer.WriteRegionAttributes(&row, record->groups->trailer);
    EXPECT_EQ(utf8(row), " rowno=4 bandid=5 grouplevel=0");
    EXPECT_TRUE(page.renderer.WriteCellAttributes(&cell, objectNamed(record, u"price"), nullptr));
    EXPECT_EQ(utf8(cell), " rowno=4 gobname=\"price\" bandid=0 grouplevel=0");
    // The page's own bands carry no such attributes, only their events.
    page.args.nestedMode = false;
    row.clear();
    page.renderer.WriteRegionAttributes(&row, record->detailBand);
    EXPECT_EQ(utf8(row).find("rowno"), std::string::npos) << utf8(row);
}

class HtmlEventSections : public testtools::ScratchDirTest {
protected:
    HtmlEventSections() : ScratchDirTest("html_events_") {}
};

// Every event section on an element of its own, fired in a browser before the page
// has a client object and after: no script error, then each reports to the object.
TEST_F(HtmlEventSections, CallTheClientObjectOnlyWhenThePageHasOne) {
    const struct {
        const char16_t* section;
        const char* fire;   // the event the driver dispatches
    } sections[] = {
        {u"RegionEvents", "click"},  {u"TextEvents", "click"},       {u"ComputeEvents", "click"},
        {u"AnchorEvents", "click"},  {u"ImgEvents", "click"},        {u"DoubleClickedEvent", "dblclick"},
        {u"RButtonDownEvent", "mousedown"},
    };
    TFWebGenSwitches switches;
    TFHTMLTemplateArgs args(&switches, u"htmltf", u"");
    ZVHeap* heap = zvshrHeapCreate(0);
    std::string body, fire = "var fired = [";
    {
        TFHTML32 writer(heap, false, false, false);
        int n = 0;
        for (const auto& s : sections) {
            args.Reset(7, 2, u"price", 0);
            args.numbers[1] = 4;
            args.numbers[2] = 1;
            TFTextBuffer out{heap, 0, nullptr, 0, 0};
            writer.WriteTemplateSection(tfWebTemplate(), s.section, &args, &out);
            ASSERT_NE(out.text, nullptr) << utf8(s.section);
            body += "<span id=\"e" + std::to_string(n) + "\"" + zvshrUtf16ToUtf8(out.text) + ">x</span>\n";
            fire += std::string(n ? ", " : "") + "['e" + std::to_string(n) + "', '" + s.fire + "']";
            ++n;
            zvshrPoolFree(heap, out.text);
        }
    }
    zvshrHeapDestroy(heap);
    fire += "];\n";
    testtools::BrowserPage page;
    page.name = "events";
    page.body = body;
    page.driver = fire + R"(
function fireAll() {
  fired.forEach(function (f) {
    document.getElementById(f[0]).dispatchEvent(new MouseEvent(f[1], {bubbles: true, button: 2}));
  });
}
fireAll();
var before = tfErrors.length, calls = [];
window.htmltf = {
  itemClicked: function () { calls.push('click ' + Array.prototype.join.call(arguments, ',')); return true; },
  itemDoubleClicked: function () { calls.push('dbl ' + Array.prototype.join.call(arguments, ',')); },
  itemRButtonDown: function () { calls.push('right ' + Array.prototype.join.call(arguments, ',')); }
};
fireAll();
tfReport({before: String(before), calls: calls.join('|')});
)";
    auto findings = testtools::runBrowserPages(dir, {page})["events"];
    EXPECT_EQ(findings["before"], "0");
    EXPECT_EQ(findings["errors"], "");
    EXPECT_EQ(findings["calls"],
              "click 7,-1,price,4,1|click 7,-1,price,4,1|click 7,-1,price,4,1|click 7,-1,price,4,1|"
              "click 7,-1,price,4,1|dbl 7,2,price,4|right 7,2,price,4");
}

}  // namespace
