// A report's graphs as outside readers see them: the PNGs of its window read by PIL
// (the plot found from the drawn axis lines, the bars where the bar metrics put them,
// the areas and scatter points where their values put them), the printed PDF read by
// pdftotext and the Windows metafile read by wmf2svg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"

namespace {

// One series of stored rows, A to E, in a 400 x 300 graph at (10, 10).
const std::string kColumns =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" category=\"k\" "
    "values=\"v\" title=\"Sales\")\n"
    "data(\"A\", 250, \"B\", 150, \"C\", 200, \"D\", 130, \"E\", 100)\n";

class GraphOutputs : public testtools::ScratchDirTest {
protected:
    GraphOutputs() : ScratchDirTest("graph-outputs-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        ASSERT_EQ(testtools::run("sqlite3 '" + file("g.db") + "' 'create table t (k text, v real); "
                                 "insert into t values (\"A\", 1);'"),
                  "");
    }
    std::string file(const std::string& name) { return (dir / name).string(); }
    testtools::HostRun host(const std::vector<std::string>& actions) {
        std::vector<std::string> words{"-"};
        words.insert(words.end(), actions.begin(), actions.end());
        return programtest::runInProcess(words, kColumns);
    }
};

// A pie of three items, A 1, B 1, C 2, without a legend.
const std::string kPie =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"13\" category=\"k\" "
    "values=\"v\" legend=\"0\")\n"
    "data(\"A\", 1, \"B\", 1, \"C\", 2)\n";

// An area graph over an axis fixed from 10 to 50, with D alone between two nulls.
const std::string kAreas =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"1\" category=\"k\" "
    "values=\"v\" values.autoscale=\"0\" values.minimumvalue=\"10\" values.maximumvalue=\"50\")\n"
    "data(\"A\", 30, \"B\", 50, \"C\", null, \"D\", 20, \"E\", null, \"F\", 40)\n";

// A scatter graph of x and y with drop lines to the horizontal axis.
const std::string kPoints =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=number name=x dbname=\"t.x\")\n column=(type=number name=y dbname=\"t.y\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"14\" category=\"x\" "
    "values=\"y\" category.droplines=\"1\")\n"
    "data(1, 10, 4, 40, 2, 30, 5, 20, 6, 35)\n";

// Two regions as columns side by side under an overlay series, Target, of 8 a month
// (an overlay's name carries the prefix "@OVERLAY" and a tab), without a legend.
const std::string kOverlay =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(20) name=s dbname=\"t.s\")\n column=(type=long name=m dbname=\"t.m\")\n"
    " column=(type=number name=v dbname=\"t.v\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" series=\"s\" "
    "category=\"m\" values=\"sum(v for graph)\" legend=\"0\")\n"
    "data(\"@OVERLAY~tTarget\", 1, 8, \"@OVERLAY~tTarget\", 2, 8, \"@OVERLAY~tTarget\", 3, 8, \"North\", 1, 10, "
    "\"South\", 1, 7, \"North\", 2, 12, \"South\", 2, 9, \"North\", 3, 5, \"South\", 3, 11)\n";

// Fixture C as a 3D column graph whose value axis shades its wall in grey.
const std::string kColumns3D =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"8\" category=\"k\" "
    "values=\"v\" values.shadebackedge=\"1\" shadecolor=\"8421504\" title=\"Sales\")\n"
    "data(\"A\", 250, \"B\", 150, \"C\", 200, \"D\", 130, \"E\", 100)\n";

TEST_F(GraphOutputs, ThePngsShowBarsSlicesAreasAndPointsWhereTheyBelong) {
    const testtools::HostRun areas =
        programtest::runInProcess({"-", "--png", file("a.png"), "420", "330", "--graph-info", "gr"}, kAreas);
    ASSERT_EQ(areas.status, 0) << areas.err;
    EXPECT_NE(areas.out.find("values.min\t10\n"), std::string::npos) << areas.out;
    EXPECT_NE(areas.out.find("values.max\t50\n"), std::string::npos);
    const testtools::HostRun points =
        programtest::runInProcess({"-", "--png", file("s.png"), "420", "330", "--graph-info", "gr"}, kPoints);
    ASSERT_EQ(points.status, 0) << points.err;
    for (const char* range : {"category.min\t0\n", "category.max\t6\n", "values.min\t0\n", "values.max\t40\n"})
        EXPECT_NE(points.out.find(range), std::string::npos) << range << points.out;
    const testtools::HostRun pie = programtest::runInProcess({"-", "--png", file("p.png"), "420", "330"}, kPie);
    ASSERT_EQ(pie.status, 0) << pie.err;
    // A generated graph report's graph sizes to the display: in print preview the page
    // within its margins, in the graph's background colour (255, 255, 192).
    const testtools::HostRun preview = programtest::runInProcess(
        {TF_SOURCE_DIR "/examples/blank.tfs", "--db", "sqlite:" + file("g.db"), "--generate", "style(type=graph)",
         "select k, v from t", "--modify", "gr_1.backcolor=12648447", "--preview-png", file("pv.png"), "1"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    std::string turned = kColumns3D;
    turned.replace(turned.find("title="), 0, "rotation=\"20\" ");
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"w1.png", kColumns3D}, {"w2.png", turned}}) {
        const testtools::HostRun walls = programtest::runInProcess({"-", "--png", file(name), "420", "330"}, text);
        ASSERT_EQ(walls.status, 0) << walls.err;
    }
    const testtools::HostRun overlaid =
        programtest::runInProcess({"-", "--png", file("o.png"), "420", "330", "--graph-info", "gr"}, kOverlay);
    ASSERT_EQ(overlaid.status, 0) << overlaid.err;
    EXPECT_NE(overlaid.out.find("values.max\t15\n"), std::string::npos) << overlaid.out;
    const testtools::HostRun run = host({"--png", file("c.png"), "420", "330", "--graph-info", "gr"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("values.min\t0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("values.max\t250\n"), std::string::npos);
    EXPECT_NE(run.out.find("text[6].height\t15\n"), std::string::npos);
    EXPECT_NE(run.out.find("text[1].height\t22\n"), std::string::npos);

    const std::string seen = testtools::run("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/graph_pixels.py columns '" +
                                            file("c.png") + "' 10 10 400 300 250 250 150 200 130 100 -- pie '" +
                                            file("p.png") + "' 10 10 400 300 -- fill '" + file("pv.png") +
                                            "' 255,255,192 -- areas '" + file("a.png") +
                                            "' 10 10 400 300 10 50 30 50 null 20 null 40 -- points '" + file("s.png") +
                                            "' 10 10 400 300 0 6 0 40 1 10 4 40 2 30 5 20 6 35 -- walls '" + file("w1.png") +
                                            "' 10 10 400 300 -- walls '" + file("w2.png") + "' 10 10 400 300 -- overlay '" +
                                            file("o.png") + "' 10 10 400 300 15 2 8 8 8");
    std::istringstream lines(seen);
    std::string plot;
    std::getline(lines, plot);
    EXPECT_EQ(plot.rfind("plot ", 0), 0u) << seen;
    for (int j = 1; j <= 5; ++j) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "bar " + std::to_string(j) + " centre 255,0,0 above 255,255,255 gap 255,255,255") << seen;
    }
    std::string slices;
    std::getline(lines, slices);
    EXPECT_EQ(slices, "pie up-right 255,0,0 down-right 0,255,0 left 0,0,255") << seen;
    std::string page;
    std::getline(lines, page);
    EXPECT_NE(page.find("left 255,255,255 top 255,255,255"), std::string::npos) << seen;

    // The areas fill down to the pixel of 10, the axis's low end, and no lower; a null
    // leaves a gap; an item alone between nulls, and the last one after a null, show a
    // narrow area of their own.
    std::string areaPlot, base;
    std::getline(lines, areaPlot);
    std::getline(lines, base);
    int ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
    ASSERT_EQ(std::sscanf(areaPlot.c_str(), "plot %d %d %d %d", &ax1, &ay1, &ax2, &ay2), 4) << seen;
    EXPECT_EQ(base, "base " + std::to_string(ay1 - 1)) << seen;
    const char* shown[] = {
        "segment 2 centre 255,0,0 floor 255,0,0 below 255,255,255 above 255,255,255",
        "segment 3 centre 255,255,255 floor 255,255,255 below 255,255,255",
        "alone 4 centre 255,0,0 beside 255,255,255 255,255,255",
        "segment 4 centre 255,255,255 floor 255,255,255 below 255,255,255",
        "segment 5 centre 255,255,255 floor 255,255,255 below 255,255,255",
        "alone 6 centre 255,0,0 beside 255,255,255 255,255,255",
        "segment 6 centre 255,255,255 floor 255,255,255 below 255,255,255",
    };
    for (const char* expected : shown) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, expected) << seen;
    }
    // Each scatter point carries its symbol where its x and y put it, its drop line
    // below it.
    std::string pointPlot;
    std::getline(lines, pointPlot);
    EXPECT_EQ(pointPlot.rfind("plot ", 0), 0u) << seen;
    for (int j = 1; j <= 5; ++j) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "point " + std::to_string(j) + " red yes drop 0,0,0 beside 255,255,255") << seen;
    }
    // The 3D columns' shaded wall: turned -20 degrees it stands left of the first bar,
    // turned 20 right of the last.
    std::string leftWall, rightWall;
    std::getline(lines, leftWall);
    std::getline(lines, rightWall);
    EXPECT_EQ(leftWall.rfind("walls left 128,128,128 ", 0), 0u) << seen;
    EXPECT_NE(rightWall.find(" right 128,128,128"), std::string::npos) << seen;
    // The overlay's red line and marks stand over the middle of each month's pair
    // of bars, North's green left of it and South's blue right: the overlay takes no
    // bar's place.
    std::string overlayPlot;
    std::getline(lines, overlayPlot);
    EXPECT_EQ(overlayPlot.rfind("plot ", 0), 0u) << seen;
    for (int j = 1; j <= 3; ++j) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "overlay " + std::to_string(j) + " red yes left 0,255,0 right 0,0,255") << seen;
    }
    // The item alone is found at its narrow area.
    const double step = (ax2 - 1 - ax1 - 1) / 5.0;
    const std::string itemD = std::to_string(ax1 + int(3 * step + 0.5));
    const testtools::HostRun areaHit = programtest::runInProcess(
        {"-", "--png", file("a.png"), "420", "330", "--graph-hit", "gr", itemD, std::to_string(ay1 - 10)}, kAreas);
    ASSERT_EQ(areaHit.status, 0) << areaHit.err;
    EXPECT_EQ(areaHit.out, "2\tItem\t1\t4\n");

    // What the drawing shows at the bars and labels found there, in client points.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(plot.c_str(), "plot %d %d %d %d", &x1, &y1, &x2, &y2), 4) << plot;
    const double length = x2 - x1, width = std::floor(length / 11), gap = (length - 5 * width) / 6;
    auto centre = [&](int j) { return std::to_string(int(x1 + gap + (j - 1) * (width + gap) + 0.5 + width / 2)); };
    const std::string labels = std::to_string(y1 + 12);   // below the tics (300 / 75 * 3 / 2 = 6)
    const testtools::HostRun hits = host({"--png", file("c.png"), "420", "330", "--graph-hit", "gr", centre(3),
                                          std::to_string((y1 + y2) / 2 + 60), "--graph-hit", "gr", centre(3), labels,
                                          "--graph-hit", "gr",
                                          std::to_string((std::stoi(centre(3)) + std::stoi(centre(4))) / 2), labels});
    ASSERT_EQ(hits.status, 0) << hits.err;
    EXPECT_EQ(hits.out, "2\tItem\t1\t3\n3\tCategory\t0\t3\n10\tCategory Axis\t0\t0\n");
    const testtools::HostRun outside = host({"--png", file("c.png"), "420", "330", "--graph-hit", "gr", "5", "5"});
    EXPECT_NE(outside.status, 0);
    EXPECT_NE(outside.err.find("--graph-hit: -1"), std::string::npos) << outside.err;
}

// The words of `pdftotext -bbox-layout` with their left and top edges.
struct Word {
    std::string text;
    double x, y;
};
std::vector<Word> words(const std::string& bbox) {
    std::vector<Word> out;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    return out;
}

TEST_F(GraphOutputs, ThePrintedGraphShowsTitleTicksAndCategoriesInOrder) {
    const testtools::HostRun run = host({"--print", file("c.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, Word> at;
    for (const Word& w : words(testtools::run("pdftotext -bbox-layout '" + file("c.pdf") + "' -"))) at[w.text] = w;
    for (const char* text : {"Sales", "0", "50", "100", "150", "200", "250", "A", "B", "C", "D", "E"})
        ASSERT_TRUE(at.count(text)) << text;
    const char* categories[] = {"A", "B", "C", "D", "E"};
    for (int j = 1; j < 5; ++j) EXPECT_LT(at[categories[j - 1]].x, at[categories[j]].x) << categories[j];
    for (const char* k : categories) EXPECT_GT(at[k].y, at["0"].y) << k;
    EXPECT_GT(at["0"].y, at["250"].y);
    EXPECT_LT(at["Sales"].y, at["250"].y);
}

// Fixture C with its category labels in a fixed 12-point face beside a report text
// of the same face and size.
const std::string kFixedFonts =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=k dbname=\"t.k\")\n column=(type=number name=v dbname=\"t.v\"))\n"
    "text(band=header x=\"430\" y=\"10\" height=\"30\" width=\"60\" text=\"Ref\" name=r font.face=\"Tahoma\" "
    "font.height=\"-12\" font.weight=\"400\")\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" category=\"k\" "
    "values=\"v\" title=\"Sales\" category.dispattr.autosize=\"0\" category.dispattr.font.face=\"Tahoma\" "
    "category.dispattr.font.height=\"-12\")\n"
    "data(\"A\", 250, \"B\", 150, \"C\", 200, \"D\", 130, \"E\", 100)\n";

// The category labels' font height as the engine graph holds it after the actions.
std::string labelHeight(const std::vector<std::string>& actions) {
    std::vector<std::string> words{"-"};
    words.insert(words.end(), actions.begin(), actions.end());
    words.insert(words.end(), {"--graph-info", "gr"});
    const testtools::HostRun run = programtest::runInProcess(words, kFixedFonts);
    if (run.status != 0) return "failed: " + run.err;
    std::smatch found;
    std::regex_search(run.out, found, std::regex("text\\[6\\]\\.height\\t(-?[0-9]+)\\n"));
    return found.empty() ? "none in: " + run.out : found[1].str();
}

TEST_F(GraphOutputs, FixedFontHeightsFollowThePrinterAndThePreviewZoom) {
    // Printed after a paint on the screen, the graph's 12-point labels are as tall on
    // paper as the report's own 12-point text.
    const std::string pdf = file("f.pdf");
    const testtools::HostRun run =
        programtest::runInProcess({"-", "--png", file("f.png"), "520", "330", "--print", pdf}, kFixedFonts);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bbox = testtools::run("pdftotext -bbox-layout '" + pdf + "' -");
    std::map<std::string, double> tall;
    const std::regex word(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
        tall[(*it)[3]] = std::stod((*it)[2]) - std::stod((*it)[1]);
    for (const char* text : {"Ref", "A", "E"}) ASSERT_TRUE(tall.count(text)) << text << bbox;
    EXPECT_NEAR(tall["A"], tall["Ref"], 0.05 * tall["Ref"]) << bbox;
    EXPECT_NEAR(tall["E"], tall["Ref"], 0.05 * tall["Ref"]) << bbox;

    // 12 points are 16 pixels on the screen; the preview scales them by its zoom, also
    // for a graph made before and when the zoom changes, and leaving the preview or
    // the printer gives the screen's heights back.
    const std::string png = file("f.png");
    auto zoom = [](const char* percent) { return std::string("tabulaform.print.preview.zoom=") + percent; };
    const struct {
        std::vector<std::string> actions;
        const char* height;
    } cases[] = {
        {{"--png", png, "520", "330"}, "-16"},
        {{"--modify", zoom("100"), "--preview-png", png, "1"}, "-16"},
        {{"--modify", zoom("50"), "--preview-png", png, "1"}, "-8"},
        {{"--png", png, "520", "330", "--modify", zoom("50"), "--preview-png", png, "1"}, "-8"},
        {{"--modify", zoom("50"), "--preview-png", png, "1", "--modify", zoom("200"), "--preview-png", png, "1"}, "-32"},
        {{"--modify", zoom("50"), "--preview-png", png, "1", "--modify", "tabulaform.print.preview=no", "--png", png,
          "520", "330"},
         "-16"},
        {{"--print", pdf, "--png", png, "520", "330"}, "-16"},
    };
    for (const auto& c : cases) {
        std::string said;
        for (const std::string& w : c.actions) said += w + " ";
        EXPECT_EQ(labelHeight(c.actions), c.height) << said;
    }
}

// Two series over three months with the legend at the bottom.
const std::string kRegions =
    "release 11;\ntabulaform(units=1 processing=0)\nheader(height=320)\ndetail(height=0)\n"
    "table(column=(type=char(10) name=s dbname=\"t.s\")\n column=(type=long name=m dbname=\"t.m\")\n"
    " column=(type=number name=v dbname=\"t.v\"))\n"
    "graph(band=header x=\"10\" y=\"10\" height=\"300\" width=\"400\" name=gr graphtype=\"7\" series=\"s\" "
    "category=\"m\" values=\"sum(v for graph)\" legend=\"4\")\n"
    "data(\"North\", 1, 10, \"South\", 1, 7, \"North\", 2, 12, \"South\", 2, 9, \"North\", 3, 5, \"South\", 3, 11)\n";

TEST_F(GraphOutputs, TheLegendNamesTheSeriesBelowTheMonths) {
    const std::string pdf = file("l.pdf");
    const testtools::HostRun run = programtest::runInProcess({"-", "--print", pdf}, kRegions);
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, Word> at;
    for (const Word& w : words(testtools::run("pdftotext -bbox-layout '" + pdf + "' -"))) at[w.text] = w;
    for (const char* text : {"North", "South", "1", "2", "3"}) ASSERT_TRUE(at.count(text)) << text;
    EXPECT_LT(at["North"].x, at["South"].x);
    for (const char* month : {"1", "2", "3"}) {
        EXPECT_GT(at["North"].y, at[month].y) << month;
        EXPECT_GT(at["South"].y, at[month].y) << month;
    }

    // One series shows no legend, whatever its position.
    std::string single = kRegions.substr(0, kRegions.find("data("));
    single += "data(\"North\", 1, 10, \"North\", 2, 12, \"North\", 3, 5)\n";
    const testtools::HostRun one = programtest::runInProcess({"-", "--print", pdf}, single);
    ASSERT_EQ(one.status, 0) << one.err;
    const std::string text = testtools::run("pdftotext '" + pdf + "' -");
    EXPECT_EQ(text.find("North"), std::string::npos) << text;
}

TEST_F(GraphOutputs, A3DGraphNamesItsSeriesAlongTheDepthBesideThePlot) {
    // The two regions as 3D columns, one behind the other, without a legend.
    std::string deep = kRegions;
    deep.replace(deep.find("graphtype=\"7\""), 13, "graphtype=\"8\"");
    deep.replace(deep.find("legend=\"4\""), 10, "legend=\"0\" series.label=\"Region\"");
    const std::string pdf = file("s3.pdf");
    const testtools::HostRun run = programtest::runInProcess({"-", "--print", pdf}, deep);
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, Word> at;
    for (const Word& w : words(testtools::run("pdftotext -bbox-layout '" + pdf + "' -"))) at[w.text] = w;
    for (const char* text : {"North", "South", "Region", "3", "0"}) ASSERT_TRUE(at.count(text)) << text;
    // Right of the last month, the back series further back: higher and further right.
    EXPECT_GT(at["North"].x, at["3"].x);
    EXPECT_GT(at["South"].x, at["North"].x);
    EXPECT_LT(at["South"].y, at["North"].y);
    EXPECT_GT(at["Region"].x, at["North"].x);
}

TEST_F(GraphOutputs, ThreeDBarsSeenFromBelowHaveTheirValueTicksAbove) {
    std::string bars = kColumns3D;
    bars.replace(bars.find("graphtype=\"8\""), 14, "graphtype=\"3\" elevation=\"-20\"");
    const std::string pdf = file("b3.pdf");
    const testtools::HostRun printed = programtest::runInProcess({"-", "--print", pdf}, bars);
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::map<std::string, Word> at;
    for (const Word& w : words(testtools::run("pdftotext -bbox-layout '" + pdf + "' -"))) at[w.text] = w;
    for (const char* text : {"0", "250", "A", "E"}) ASSERT_TRUE(at.count(text)) << text;
    for (const char* tick : {"0", "250"}) EXPECT_LT(at[tick].y, at["E"].y) << tick;
    EXPECT_LT(at["E"].y, at["A"].y);
}

TEST_F(GraphOutputs, ThePrintedPieLabelsEachSliceWithItsShare) {
    const std::string pdf = file("p.pdf");
    const testtools::HostRun run = programtest::runInProcess({"-", "--print", pdf}, kPie);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = testtools::run("pdftotext '" + pdf + "' -");
    size_t quarters = 0;
    for (size_t at = text.find("25.00%"); at != std::string::npos; at = text.find("25.00%", at + 1)) ++quarters;
    EXPECT_EQ(quarters, 2u) << text;
    EXPECT_NE(text.find("50.00%"), std::string::npos) << text;
}

TEST_F(GraphOutputs, TheWindowsMetafileHoldsTheBarsAsRedPolygons) {
    const testtools::HostRun run = host({"--save-as", "wmf", file("c.wmf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = testtools::run("cd '" + dir.string() + "' && wmf2svg c.wmf");
    const std::regex red(R"re(<polygon[^>]*style="[^"]*fill:red)re");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), red), std::sregex_iterator()), 5) << svg;
}

}  // namespace
