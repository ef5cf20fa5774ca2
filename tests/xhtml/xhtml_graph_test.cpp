// A graph on an XHTML page: with RENDERGRAPH on its cell holds the picture the host's
// image callback made of the drawn graph, read back by PIL at the bars; the page's
// picture element, read by python's XML reader, carries the host's address as given.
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
#include "xhtml/xhtml_page.h"

namespace {

constexpr int kRenderGraph = 0x25;

// savePicture is a plain function with no fixture to reach, so the test hands it the output path
// and reads back its call count through these globals.
std::string gPicturePath;
int gPictures = 0;

// Saves the bitmap as a PNG, then writes the address for the page into buffer. A null bitmap or
// failed write returns 0 before the count rises, so gPictures counts saved pictures only.
int32_t savePicture(void* bitmap, const char16_t* name, int32_t, char16_t* buffer) {
    if (!bitmap || !pfWriteBitmapPng(static_cast<HBITMAP>(bitmap), gPicturePath.c_str())) return 0;
    ++gPictures;
    // The ampersand and quotes must be escaped inside an XML attribute, so this address tests the
    // page's escaping. The name "gr" gives pictures/gr.png?a=1&b="2".
    const std::u16string address = std::u16string(u"pictures/") + (name ? name : u"") + u".png?a=1&b=\"2\"";
    address.copy(buffer, address.size());
    // copy() writes no terminator, so it is added here.
    buffer[address.size()] = 0;
    return 1;
}

class XhtmlGraph : public testtools::ScratchDirTest {
protected:
    XhtmlGraph() : ScratchDirTest("xhtml_graph_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        gPicturePath = (dir / "graph.png").string();
        // Without this reset, a count left by an earlier test in the same process would break the
        // exact comparisons.
        gPictures = 0;
    }
};

TEST_F(XhtmlGraph, AGraphCellHoldsThePictureTheHostMadeOfTheDrawnGraph) {
    CompiledReport report(
        u"release 11;\ntabulaform(units=1)\nheader(height=320)\ndetail(height=20)\n"
        u"table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
        u"graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" category=\"k\" "
        u"values=\"v\" title=\"Sales\")\nhtmlgen(generateJavaScript=\"0\")\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    const struct {
        const char16_t* k;
        double v;
    } rows[] = {{u"A", 250}, {u"B", 150}, {u"C", 200}, {u"D", 130}, {u"E", 100}};
    for (const auto& row : rows) {
        // The row count before the insert is the new row's zero-based index, so rows are appended
        // in order; columns count from 1.
        const uint32_t at = report.primary()->rowCount();
        report.primary()->InsertRowAt(at, 1, heapText(report.get(), row.k));
        report.primary()->SetItem(at, 2, heapValue(report.get(), row.v));
    }
    TFHtmlGenRuntime* runtime = tfEnsureWebBlockRecord(report.get(), TF_WEB_HTMLGEN)->runtime;
    // Set before the first page, so that a count of 0 there comes from the switch and not from an
    // absent callback.
    runtime->imageCallback = savePicture;
    // Without RENDERGRAPH the page leaves the graph out.
    std::u16string page;
    ASSERT_EQ(tfRendererGetXHTML(report.get(), &page), nullptr);
    EXPECT_EQ(page.find(u"<img"), std::u16string::npos);
    EXPECT_EQ(gPictures, 0);

    runtime->switches[kRenderGraph] = 1;
    page.clear();
    ASSERT_EQ(tfRendererGetXHTML(report.get(), &page), nullptr);
    EXPECT_EQ(gPictures, 1);
    // The temporary stream closes at the end of this statement, so python reads a complete file.
    std::ofstream(dir / "page.xml", std::ios::binary) << zvshrUtf16ToUtf8(page);
    // The XML reader undoes the escaping, so the raw address is expected. Joining stderr makes a
    // python error show up in the failed comparison.
    EXPECT_EQ(testtools::run("python3 -c \"import sys, xml.etree.ElementTree as E\n"
                             "for i in E.parse(sys.argv[1]).getroot().iter('img'): print(i.get('src'))\" '" +
                             (dir / "page.xml").string() + "' 2>&1"),
              "pictures/gr.png?a=1&b=\"2\"\n");
    // 400 and 300 repeat the graph's width and height, and the last five numbers repeat the row
    // values in order; change them together.
    std::istringstream lines(testtools::run("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/graph_pixels.py columns '" +
                                            gPicturePath + "' 0 0 400 300 250 250 150 200 130 100 2>&1"));
    std::string plot;
    std::getline(lines, plot);
    // Only the prefix is compared; the whole line is printed on failure.
    EXPECT_EQ(plot.rfind("plot ", 0), 0u) << plot;
    for (int j = 1; j <= 5; ++j) {
        std::string line;
        // If the script prints too few lines, line stays empty and the comparison fails.
        std::getline(lines, line);
        EXPECT_EQ(line, "bar " + std::to_string(j) + " centre 255,0,0 above 255,255,255 gap 255,255,255");
    }
}

}  // namespace
