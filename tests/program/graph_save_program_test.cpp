// One graph of a report saved alone as a PDF through --graph-save-as: the page read
// by pdfinfo and pdftotext holds the graph's title and ticks and not the text placed
// beside it, also when the report's PDF settings name the XSL-FO method, whose
// renderer draws no graph; an unknown graph writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"

namespace {

// A column graph of A to E beside a text, with the XSL-FO method for its PDFs.
const std::string kGraphBesideText =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
    "export.pdf(method=1 xslfop.print=\"0\")\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" category=\"k\" "
    "values=\"v\" title=\"Quarterly Sales\")\n"
    "text(band=header x=\"450\" y=\"10\" height=\"20\" width=\"200\" text=\"Beside the graph\" name=note)\n"
    "data(\"Alpha\", 250, \"Beta\", 150, \"Gamma\", 200, \"Delta\", 130, \"Epsilon\", 100)\n";

class GraphSaveProgram : public testtools::ScratchDirTest {
protected:
    GraphSaveProgram() : ScratchDirTest("graph-save-") {}
    std::string file(const std::string& name) { return (dir / name).string(); }
};

TEST_F(GraphSaveProgram, OneGraphAloneIsSavedAsAPdf) {
    const testtools::HostRun saved =
        programtest::runInProcess({"-", "--graph-save-as", "gr", "pdf", file("g.pdf")}, kGraphBesideText);
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(testtools::run("pdfinfo '" + file("g.pdf") + "' | grep -c '^Pages: *1$'"), "1\n");
    const std::string text = testtools::run("pdftotext '" + file("g.pdf") + "' -");
    for (const char* shown : {"Quarterly Sales", "Alpha", "Epsilon", "250"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    EXPECT_EQ(text.find("Beside"), std::string::npos) << text;

    const testtools::HostRun unknown =
        programtest::runInProcess({"-", "--graph-save-as", "note", "pdf", file("n.pdf")}, kGraphBesideText);
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.err.find("--graph-save-as: -1"), std::string::npos) << unknown.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "n.pdf"));
}

// An empty FILE opens the graph's save dialog, which --answer fills in or cancels;
// the dialog opens on text in UTF-16 little-endian, headed by the axis labels.
TEST_F(GraphSaveProgram, AnEmptyFileAsksInTheGraphsSaveDialog) {
    const testtools::HostRun cancelled = programtest::runInProcess(
        {"-", "--answer", "file=" + file("d.txt") + ";cancel", "--graph-save-as", "gr", "text", ""}, kGraphBesideText);
    EXPECT_EQ(cancelled.status, 0) << cancelled.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "d.txt"));
    const testtools::HostRun chosen = programtest::runInProcess(
        {"-", "--answer", "file=" + file("d.txt"), "--graph-save-as", "gr", "text", ""}, kGraphBesideText);
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(testtools::run("iconv -f UTF-16 -t UTF-8 '" + file("d.txt") + "' | sed -n 2p"),
              "\tAlpha\t250\r\n");
}

// Slot 24 answers the part under the pointer where --click left it, as the last
// drawing shows it at that point; slot 3 puts the graph's picture on the clipboard.
TEST_F(GraphSaveProgram, ThePartUnderThePointerAndThePictureOnTheClipboard) {
    // A bar: the first point of a row across the plot that the drawing shows as an item.
    std::vector<std::string> words{"-", "--window", "--png", file("a.png"), "700", "400"};
    for (int x = 40; x <= 400; x += 8) words.insert(words.end(), {"--graph-hit", "gr", std::to_string(x), "250"});
    const testtools::HostRun hits = programtest::runInProcess(words, kGraphBesideText);
    ASSERT_EQ(hits.status, 0) << hits.err;
    std::string x, hit;
    std::istringstream lines(hits.out);
    int at = 40;
    for (std::string line; x.empty() && std::getline(lines, line); at += 8)
        if (line.rfind("2\t", 0) == 0) x = std::to_string(at), hit = line;
    ASSERT_FALSE(x.empty()) << hits.out;
    const std::string seriesAndItem = hit.substr(hit.find('\t', 2) + 1);
    const testtools::HostRun pointed = programtest::runInProcess(
        {"-", "--window", "--png", file("b.png"), "700", "400", "--click", x, "250", "--graph-call", "gr",
         "ObjectAtPointer", "--graph-call", "gr", "Clipboard"},
        kGraphBesideText);
    ASSERT_EQ(pointed.status, 0) << pointed.err;
    EXPECT_EQ(pointed.out, "2\t" + seriesAndItem + "\n0\n");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(GetClipboardData(CF_BITMAP) != nullptr);
    CloseClipboard();
}

}  // namespace
