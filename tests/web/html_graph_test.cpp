// Graphs on HTML pages: with RENDERGRAPH on a graph's cell holds the picture the
// host's image callback made of the drawn graph (read back by PIL, outside the
// engine, at the bars), in the table and positioned layouts and on the page of a
// grid report whose one named object is the graph; without a callback the picture
// has no source.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "definition/web_blocks.h"
#include "host/shr/wstr.h"
#include "platform/paint.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/html_page.h"

namespace {

constexpr int kRenderGraph = 0x25;

// One series A to E in a 400 x 300 column graph at (10, 10) of the header.
std::u16string columnsReport(const char16_t* processing, const char16_t* settings) {
    return std::u16string(u"release 11;\ntabulaform(units=1 processing=") + processing +
           u")\nheader(height=320)\ndetail(height=20)\n"
           u"table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
           u"graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" category=\"k\" "
           u"values=\"v\" title=\"Sales\")\n" +
           settings;
}

void addRows(CompiledReport& report) {
    const struct {
        const char16_t* k;
        double v;
    } rows[] = {{u"A", 250}, {u"B", 150}, {u"C", 200}, {u"D", 130}, {u"E", 100}};
    TFDataBuffer* primary = report.primary();
    for (const auto& row : rows) {
        const uint32_t at = primary->rowCount();
        primary->InsertRowAt(at, 1, heapText(report.get(), row.k));
        primary->SetItem(at, 2, heapValue(report.get(), row.v));
    }
}

// The picture the callback is handed, written where the test reads it.
std::string gPicturePath;
int gPictures = 0;

int32_t savePicture(void* bitmap, const char16_t* name, int32_t, char16_t* buffer) {
    if (!bitmap || !pfWriteBitmapPng(static_cast<HBITMAP>(bitmap), gPicturePath.c_str())) return 0;
    ++gPictures;
    const std::u16string address = std::u16string(u"pictures/") + (name ? name : u"") + u".png?a=1&b=\"2\"";
    address.copy(buffer, address.size());
    buffer[address.size()] = 0;
    return 1;
}

class HtmlGraph : public testtools::ScratchDirTest {
protected:
    HtmlGraph() : ScratchDirTest("html_graph_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        gPicturePath = (dir / "graph.png").string();
        gPictures = 0;
    }
    static void renderGraphs(TFReportRecord* record, TFWebImageCallback callback) {
        TFHtmlGenRuntime* runtime = tfEnsureWebBlockRecord(record, TF_WEB_HTMLGEN)->runtime;
        runtime->switches[kRenderGraph] = 1;
        runtime->imageCallback = callback;
    }
    std::string page(TFReportRecord* record) {
        std::u16string title, body;
        const char16_t* missing = tfRendererGetHTML(record, false, true, &title, &body);
        EXPECT_EQ(missing, nullptr) << (missing ? zvshrUtf16ToUtf8(missing) : "");
        return zvshrUtf16ToUtf8(body.c_str());
    }
    // The IMG sources python's parser reads from the page.
    std::string sources(const std::string& html) {
        std::ofstream(dir / "page.html", std::ios::binary) << "<html><body>" << html << "</body></html>";
        std::ofstream(dir / "read.py") << "import html.parser, sys\n"
                                          "class P(html.parser.HTMLParser):\n"
                                          "    def handle_starttag(self, tag, attrs):\n"
                                          "        if tag == 'img': print(dict(attrs).get('src'))\n"
                                          "P().feed(open(sys.argv[1], encoding='utf-8').read())\n";
        return testtools::run("python3 '" + (dir / "read.py").string() + "' '" + (dir / "page.html").string() +
                              "' 2>&1");
    }
    // The five bars' colours as PIL reads them from the picture.
    std::string bars() {
        return testtools::run("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/graph_pixels.py columns '" +
                              gPicturePath + "' 0 0 400 300 250 250 150 200 130 100 2>&1");
    }
};

TEST_F(HtmlGraph, AGraphCellHoldsThePictureTheHostMadeOfTheDrawnGraph) {
    const struct {
        const char* layout;
        const char16_t* processing;
        const char16_t* settings;
    } cases[] = {
        {"table", u"0", u""},
        {"positioned", u"0", u"htmlgen(htmlVersion=\"4.0\")\n"},
        // A grid whose one named object is the graph: the graph's own page.
        {"single graph", u"1", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        CompiledReport report(columnsReport(c.processing, c.settings));
        ASSERT_NE(report.get(), nullptr) << report.error();
        addRows(report);
        renderGraphs(report.get(), savePicture);
        const std::string html = page(report.get());
        EXPECT_EQ(gPictures, 1);
        // The host's address is attribute-escaped as every address of the page.
        EXPECT_EQ(sources(html), "pictures/gr.png?a=1&b=\"2\"\n") << html;
        std::ofstream(dir / "lint.html", std::ios::binary) << "<html><body>" << html << "</body></html>";
        EXPECT_EQ(testtools::run("xmllint --html --noout '" + (dir / "lint.html").string() + "' 2>&1"), "") << html;
        std::istringstream lines(bars());
        std::string plot;
        std::getline(lines, plot);
        EXPECT_EQ(plot.rfind("plot ", 0), 0u) << plot;
        for (int j = 1; j <= 5; ++j) {
            std::string line;
            std::getline(lines, line);
            EXPECT_EQ(line, "bar " + std::to_string(j) + " centre 255,0,0 above 255,255,255 gap 255,255,255");
        }
        gPictures = 0;
    }
}

TEST_F(HtmlGraph, WithoutTheHostsPictureTheGraphHasNoSource) {
    CompiledReport report(columnsReport(u"0", u""));
    ASSERT_NE(report.get(), nullptr) << report.error();
    renderGraphs(report.get(), nullptr);
    EXPECT_EQ(sources(page(report.get())), "\n");
    // A callback that declines gives no source either.
    renderGraphs(report.get(), [](void*, const char16_t*, int32_t, char16_t*) { return int32_t(0); });
    EXPECT_EQ(sources(page(report.get())), "\n");
}

TEST_F(HtmlGraph, WithRenderGraphOffAGraphIsNotWritten) {
    CompiledReport report(columnsReport(u"0", u""));
    ASSERT_NE(report.get(), nullptr) << report.error();
    renderGraphs(report.get(), savePicture);
    tfEnsureWebBlockRecord(report.get(), TF_WEB_HTMLGEN)->runtime->switches[kRenderGraph] = 0;
    EXPECT_EQ(sources(page(report.get())), "");
    EXPECT_EQ(gPictures, 0);
}

}  // namespace

namespace {

TEST_F(HtmlGraph, AGraphsPictureCarriesItsClickOnlyForButtonRendering) {
    constexpr int kButtonRendering = 0x1e;
    for (const bool buttons : {false, true}) {
        // Scripts off: only button rendering gives the picture its events.
        CompiledReport report(columnsReport(u"0", u"htmlgen(generateJavaScript=\"0\")\n"));
        ASSERT_NE(report.get(), nullptr) << report.error();
        addRows(report);
        renderGraphs(report.get(), savePicture);
        tfEnsureWebBlockRecord(report.get(), TF_WEB_HTMLGEN)->runtime->switches[kButtonRendering] = buttons;
        const std::string html = page(report.get());
        const size_t image = html.find("<IMG");
        ASSERT_NE(image, std::string::npos) << html;
        const std::string tag = html.substr(image, html.find('>', image) - image);
        EXPECT_EQ(tag.find("onClick=\"if (typeof htmltf != 'undefined') return htmltf.itemClicked(") !=
                      std::string::npos,
                  buttons)
            << tag;
        EXPECT_EQ(html.find("onClick") != std::string::npos, buttons) << html;
    }
}

}  // namespace
