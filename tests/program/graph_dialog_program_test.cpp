// The host program's --graph-dialog: the graph's property sheet answered by
// --answer, read back with --graph-info and the printed prompts, and what the
// sheet stored seen from outside in the PNG (PIL) and the printed PDF (pdftotext).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"

namespace {

// Builds a small graph report in memory, runs the host program on it in this process with a
// scripted set of dialog answers, and compares the graph's properties, the messages and the exit
// status afterwards. The first two tests go through answerSheet, which feeds the report text to
// the run and turns its output into a Sheet. The last test runs the host directly on a fixed
// one-series report, because it needs files that outside tools can read. Every run starts from
// report text again, so no case depends on what an earlier one stored.
std::string report(const std::string& graphType) {
    // The rows are dept, m, amount triples in no sorted order. B has month 2 twice, so the graph
    // sums 10 + 3 = 13 there, giving two series over two categories.
    return "release 11;\ntabulaform(units=1 processing=0)\ndetail(height=20)\nsummary(height=200)\n"
           "table(column=(type=char(10) name=dept dbname=\"t.dept\")\n"
           " column=(type=long name=m dbname=\"t.m\")\n"
           " column=(type=number name=amount dbname=\"t.amount\"))\n"
           "graph(band=summary x=\"0\" y=\"0\" height=\"100\" width=\"100\" name=gr graphtype=\"" +
           graphType + "\" series=\"dept\" category=\"m\" values=\"sum(amount for graph)\")\n" +
           "data(\"B\", 2, 10, \"A\", 1, 5, \"B\", 1, 7, \"A\", 2, 1, \"B\", 2, 3)\n";
}

// What one run leaves behind: info holds the graph's properties by key as they stand after the
// sheet closed, err the prompts and refusals.
struct Sheet {
    int status;
    std::map<std::string, std::string> info;
    std::string err;
};

// The order of the actions matters: --answer comes before the dialog that uses it, and
// --graph-info after it, to read the result. --keep-going lets that reading happen even when the
// dialog fails, while the status still reports the failure.
Sheet answerSheet(const std::string& graphType, const std::string& answer, const std::string& page) {
    const testtools::HostRun run = programtest::runInProcess(
        {"-", "--keep-going", "--window", "--answer", answer, "--graph-dialog", "gr", page, "--graph-info", "gr"},
        report(graphType));
    Sheet sheet{run.status, {}, run.err};
    std::istringstream lines(run.out);
    // Each property is a key, a tab and a value, split at the first tab so that a value may hold
    // further tabs. Lines without a tab are dropped, and a repeated key keeps its last value.
    for (std::string line; std::getline(lines, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            sheet.info[line.substr(0, tab)] = line.substr(tab + 1);
    return sheet;
}

// Graph types as the definition writes them: 1 area, 2 bar, 7 column, 8 3D
// column, 3 3D bar.
TEST(GraphDialogProgram, TheSheetsFieldsReachTheGraphAsTheGraphTakesThem) {
    // An answer is a list of steps parted by semicolons, either field=value or a bare word such as
    // help or ok. Properties left out of expected are not checked. A font height of 20 points
    // reads back as -27: 20 * 96 / 72 = 26.7, rounded, and negative as a character height.
    const struct {
        const char* graphType;
        std::string answer, page;
        std::map<std::string, std::string> expected;
        std::vector<std::string> printed, notPrinted;
    } cases[] = {
        {"7", "graph type=3D Column", "graph", {{"type", "7"}, {"3d", "1"}}, {}, {}},
        {"2", "overlap (% of width)=150", "graph", {{"overlap", "100"}}, {}, {"not valid"}},
        {"7", "spacing (% of width)=1000", "graph", {{"gap", "999"}},
         {"Entry '1000' not valid!", "Gap must be a whole percentage."}, {}},
        {"8", "depth (% width)=5;perspective=+1", "graph", {{"depth", "10"}, {"perspective", "3"}},
         {"Entry '5' not valid!", "Depth must be a whole number between 10 and 500."}, {}},
        {"3", "#1558=+1", "graph", {{"overlap", "0"}}, {}, {"--answer"}},
        {"7", "autoscale=no;minimum=0;maximum=1000", "values",
         {{"values.autoscale", "0"}, {"values.min", "0"}, {"values.max", "1000"}}, {}, {}},
        {"7", "autoscale=no;minimum=10;maximum=10", "values", {},
         {"Entry '10' not valid!", "Maximum Value must be a valid value greater than Minimum Value."}, {}},
        {"7", "major divisions/number=4;minor divisions/number=2;primary=(None)", "values",
         {{"values.divisions", "4"}, {"values.minordivisions", "2"}, {"values.primaryline", "5"}}, {}, {}},
        {"7", "font=DejaVu Sans;font style=Bold;autosize=no;height=20;display expression=abc", "text:9",
         {{"text[1].face", "DejaVu Sans"}, {"text[1].weight", "700"}, {"text[1].height", "-27"},
          {"text[1].expression", "\"abc\""}},
         {}, {}},
        {"7", "page=Text;text=Legend;formats...=0.00", "graph", {{"text[8].format", "0.00"}}, {}, {}},
        // A format typed into the editable box stays; refilled for a time value, the
        // box shows the time's own in place of one it does not list.
        {"7", "display format=0.00", "text:1", {{"text[1].format", "0.00"}}, {}, {}},
        {"7", "display format=0.00;display expression=time('10:00:00')", "text:1",
         {{"text[1].format", "[TIME]"}, {"text[1].expression", "time('10:00:00')"}}, {}, {}},
        {"7", "help;ok", "graph", {}, {"help: 171"}, {}},
        {"7", "help;ok", "category", {}, {"help: 174"}, {}},
        {"7", "help;ok", "text", {}, {"help: 312"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer + " on " + c.page);
        const Sheet sheet = answerSheet(c.graphType, c.answer, c.page);
        // An entry out of range does not fail the run: a spacing of 1000 is reported, stored as
        // 999, and the status is still 0.
        EXPECT_EQ(sheet.status, 0) << sheet.err;
        // A missing key compares as "(none)", so it shows as an ordinary mismatch instead of at()
        // throwing and ending the remaining cases.
        for (const auto& [key, value] : c.expected) EXPECT_EQ(sheet.info.count(key) ? sheet.info.at(key) : "(none)", value) << key;
        for (const std::string& text : c.printed) EXPECT_NE(sheet.err.find(text), std::string::npos) << text << "\n" << sheet.err;
        for (const std::string& text : c.notPrinted) EXPECT_EQ(sheet.err.find(text), std::string::npos) << text << "\n" << sheet.err;
        // The first and last positions agree when the words occur once, and also when they do not
        // occur, since both searches then return npos.
        EXPECT_EQ(sheet.err.find("not valid"), sheet.err.rfind("not valid")) << "one report a failure";
    }
}

TEST(GraphDialogProgram, ARefusedOrCancelledSheetFailsAndLeavesTheGraphAsItWas) {
    // A sheet cancelled without changes gives the baseline, and cancelling already counts as a
    // failed action.
    const Sheet before = answerSheet("7", "cancel", "graph");
    EXPECT_NE(before.status, 0);
    // The definition's type 7 reads back as 6. Stopping here if it does not also keeps the
    // comparisons below from passing on two empty maps.
    ASSERT_EQ(before.info.at("type"), "6");
    const struct {
        // An empty text is found in any string, so the cancelled case checks no message.
        std::string answer, page, printed;
    } cases[] = {
        {"graph type=3D Column;title=Changed;cancel", "graph", ""},
        {"graph type=Pie;page=Value Axis", "graph", "--answer: the sheet offers no page Value Axis"},
        {"label=x", "series", "--answer: the field label is disabled"},
        {"no such field=1", "graph", "--answer: the page has no field no such field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const Sheet sheet = answerSheet("7", c.answer, c.page);
        EXPECT_NE(sheet.status, 0);
        // The whole map must match, so steps accepted before the refusal are dropped too: Pie is
        // chosen before the missing page is asked for, yet the type stays 6.
        EXPECT_EQ(sheet.info, before.info);
        EXPECT_NE(sheet.err.find(c.printed), std::string::npos) << sheet.err;
    }
}

// One series, A to E, in a 400 x 300 column graph at (10, 10).
const std::string kColumns =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" category=\"k\" "
    "values=\"v\" title=\"Sales\")\n"
    "data(\"A\", 250, \"B\", 150, \"C\", 200, \"D\", 130, \"E\", 100)\n";

class GraphDialogOutputs : public testtools::ScratchDirTest {
protected:
    GraphDialogOutputs() : ScratchDirTest("graph-dialog-outputs-") {}
    // Only composes a path in the test's scratch directory; the host run creates the file.
    std::string file(const std::string& name) { return (dir / name).string(); }
};

// A value axis fixed by the sheet from 0 to 1000 draws each bar at its value / 1000
// of the plot: PIL finds the bar's middle red and the pixels 3 above its top white.
// A title's display expression typed as a plain word prints as that word.
TEST_F(GraphDialogOutputs, TheSheetsScaleAndTitleShowInThePictureAndThePrint) {
    // The 420 x 330 picture holds the whole graph, whose right and bottom edges lie at 410 and
    // 310.
    const testtools::HostRun scaled = programtest::runInProcess(
        {"-", "--window", "--answer", "autoscale=no;minimum=0;maximum=1000", "--graph-dialog", "gr", "values", "--png",
         file("c.png"), "420", "330"},
        kColumns);
    ASSERT_EQ(scaled.status, 0) << scaled.err;
    // The script gets the graph's rectangle, the axis maximum and the five values. A's 250 should
    // reach a quarter of the plot; on an axis ending at 250 it would fill the plot, and the pixel
    // tested above its expected top would be red.
    const std::string seen = testtools::run("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/graph_pixels.py columns '" +
                                            file("c.png") + "' 10 10 400 300 1000 250 150 200 130 100");
    std::istringstream lines(seen);
    std::string plot;
    std::getline(lines, plot);
    // Searching backwards from position 0 tests the prefix alone.
    EXPECT_EQ(plot.rfind("plot ", 0), 0u) << seen;
    for (int j = 1; j <= 5; ++j) {
        // Declared inside the loop so that output ending early compares as an empty line, not as
        // the previous bar's.
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "bar " + std::to_string(j) + " centre 255,0,0 above 255,255,255 gap 255,255,255") << seen;
    }

    const testtools::HostRun titled = programtest::runInProcess(
        {"-", "--window", "--answer", "display expression=abc", "--graph-dialog", "gr", "text:9", "--print",
         file("t.pdf")},
        kColumns);
    ASSERT_EQ(titled.status, 0) << titled.err;
    const std::string text = testtools::run("pdftotext '" + file("t.pdf") + "' -");
    EXPECT_NE(text.find("abc"), std::string::npos) << text;
    // The typed word must replace the stored title, not print beside it.
    EXPECT_EQ(text.find("Sales"), std::string::npos) << text;
}

} // namespace
