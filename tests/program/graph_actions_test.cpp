// Graph objects as the host program shows them: the "graph(" block read, described,
// modified and written back, kept in libraries and report files, and the engine graph
// it fills from the rows (--graph-data) with its attributes applied (--graph-info).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/program/in_process_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = testtools::HostRun;

// Rows of departments, months and amounts; GRAPH stands for the graph block.
std::string definition(const std::string& graph, const std::string& data = "") {
    return "release 11;\ntabulaform(units=1 processing=0)\ndetail(height=20)\nsummary(height=200)\n"
           "table(column=(type=char(10) name=dept dbname=\"t.dept\")\n"
           " column=(type=long name=m dbname=\"t.m\")\n"
           " column=(type=number name=amount dbname=\"t.amount\"))\n" +
           graph + "\n" +
           (data.empty() ? "data(\"B\", 2, 10, \"A\", 1, 5, \"B\", 1, 7, \"A\", 2, 1, \"B\", 2, 3)\n" : data);
}

std::string graphBlock(const std::string& attributes) {
    return "graph(band=summary x=\"0\" y=\"0\" height=\"100\" width=\"100\" name=gr " + attributes + ")";
}

Outcome run(const std::string& input, const std::vector<std::string>& actions) {
    std::vector<std::string> words{"-"};
    words.insert(words.end(), actions.begin(), actions.end());
    return programtest::runInProcess(words, input);
}

std::string out(const std::string& input, const std::vector<std::string>& actions) {
    const Outcome o = run(input, actions);
    EXPECT_EQ(o.status, 0) << o.err;
    return o.out;
}

// The KEY<TAB>VALUE lines of --graph-info.
std::map<std::string, std::string> info(const std::string& input, const std::vector<std::string>& before = {}) {
    std::vector<std::string> actions = before;
    actions.insert(actions.end(), {"--graph-info", "gr"});
    std::istringstream lines(out(input, actions));
    std::map<std::string, std::string> keys;
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) keys[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return keys;
}

const std::string kSums = "series=\"dept\" category=\"m\" values=\"sum(amount for graph)\"";

TEST(GraphData, EachCaseOfTheRowsFillsItsItems) {
    const struct {
        const char* what;
        std::string attributes;
        std::string data;
        std::string expected;
    } cases[] = {
        {"sorted sums", kSums + " category.sort=\"1\"", "", "A\t1\t5\nA\t2\t1\nB\t1\t7\nB\t2\t13\n"},
        // Grouped only: the series and categories in the order of their first rows,
        // each series' items at their categories' positions.
        {"grouped sums", kSums + " category.sort=\"0\"", "", "B\t2\t13\nB\t1\t7\nA\t2\t1\nA\t1\t5\n"},
        // Without an aggregate or a series list one item per row, a repeated category
        // taking its last row's value.
        {"row mode", "category=\"m\" values=\"amount\"", "", "\t2\t3\n\t1\t7\n"},
        // Two series expressions share the one category and values expression.
        {"two series", "series=\"dept, 'all'\" category=\"m\" values=\"sum(amount for graph)\" category.sort=\"1\"", "",
         "A\t1\t5\nA\t2\t1\nB\t1\t7\nB\t2\t13\nall\t1\t12\nall\t2\t14\n"},
        // A scatter graph keeps every row a point of its own, in row order, also rows
        // equal in series and category.
        {"scatter", "graphtype=\"14\" " + kSums + " category.sort=\"1\"",
         "data(\"A\", 1, 5, \"A\", 1, 6, \"A\", 1, 4, \"A\", 0, 9)\n", "A\t0\t9\nA\t1\t5\nA\t1\t6\nA\t1\t4\n"},
        // A null value is an item marked null in its place.
        {"null value", "series=\"dept\" category=\"m\" values=\"amount\"", "data(\"A\", 1, null, \"A\", 2, 4)\n",
         "A\t1\t\nA\t2\t4\n"},
        {"no values list", "series=\"dept\" category=\"m\"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(out(definition(graphBlock(c.attributes), c.data), {"--graph-data", "gr"}), c.expected) << c.what;
}

// Many distinct series and categories, in no order among the rows: each pair is
// one item, the series and categories in ascending order, each sum its own row's.
TEST(GraphData, ManyDistinctKeysInNoOrderAreEachAnItemOfTheirOwn) {
    constexpr int kSeries = 20, kCategories = 25, kRows = kSeries * kCategories;
    const auto name = [](int s) { return std::string("d") + char('0' + s / 10) + char('0' + s % 10); };
    std::string data = "data(";
    for (int i = 0; i < kRows; ++i) {
        const int row = (i * 7) % kRows, s = row / kCategories, c = row % kCategories;
        data += (i ? ", \"" : "\"") + name(s) + "\", " + std::to_string(c) + ", " + std::to_string(row);
    }
    data += ")\n";
    std::string expected;
    for (int s = 0; s < kSeries; ++s)
        for (int c = 0; c < kCategories; ++c)
            expected += name(s) + "\t" + std::to_string(c) + "\t" + std::to_string(s * kCategories + c) + "\n";
    EXPECT_EQ(out(definition(graphBlock(kSums + " category.sort=\"1\""), data), {"--graph-data", "gr"}), expected);
}

// Times and date-times are categories of their own by every field: 00:00:16 and
// 00:01:00, or 2156-01-01 00:00 and 1900-01-01 01:00, are not one category.
TEST(GraphData, TimesAndDateTimesDifferingInAnyFieldAreCategoriesOfTheirOwn) {
    const auto input = [](const char* type, const char* data) {
        return std::string("release 11;\ntabulaform(units=1 processing=0)\ndetail(height=20)\nsummary(height=200)\n"
                           "table(column=(type=char(10) name=dept dbname=\"t.dept\")\n column=(type=") +
               type + " name=t dbname=\"t.t\")\n column=(type=number name=amount dbname=\"t.amount\"))\n" +
               graphBlock("series=\"dept\" category=\"t\" values=\"sum(amount for graph)\" category.sort=\"1\"") +
               "\ndata(" + data + ")\n";
    };
    EXPECT_EQ(out(input("time", "\"A\", 00:00:16, 1, \"A\", 00:01:00, 2, \"A\", 00:01:00, 4"), {"--graph-data", "gr"}),
              "A\t00:00:16\t1\nA\t00:01:00\t6\n");
    const std::string dates =
        out(input("datetime", "\"A\", 2156-01-01 00:00:00, 1, \"A\", 1900-01-01 01:00:00, 2"), {"--graph-data", "gr"});
    EXPECT_EQ(std::count(dates.begin(), dates.end(), '\n'), 2) << dates;
    EXPECT_NE(dates.find("1900 01:00:00\t2\n"), std::string::npos) << dates;
}

TEST(GraphData, ANameThatIsNoGraphFails) {
    for (const char* name : {"nothing", "dept"}) {
        const Outcome o = run(definition(graphBlock(kSums)), {"--graph-data", name});
        EXPECT_NE(o.status, 0) << name;
        EXPECT_NE(o.err.find("--graph-data: -14"), std::string::npos) << o.err;
    }
    // A name longer than any object name finds nothing, not the object its first
    // characters name.
    const std::string longName(390, 'g');
    const std::string named = definition("graph(band=summary x=\"0\" y=\"0\" height=\"10\" width=\"10\" name=" + longName +
                                         " " + kSums + ")");
    EXPECT_EQ(run(named, {"--graph-data", longName}).status, 0);
    EXPECT_NE(run(named, {"--graph-data", longName + "x"}).status, 0);
}

TEST(GraphData, AHeldGraphIsKeptUntilItsRowsGo) {
    const std::string input = definition(graphBlock(kSums + " category.sort=\"1\""));
    const std::string before = "A\t1\t5\nA\t2\t1\nB\t1\t7\nB\t2\t13\n";
    // Range 0 builds the graph once: a changed amount reaches it only after a release.
    EXPECT_EQ(out(input, {"--graph-data", "gr", "--set", "2", "amount", "100", "--graph-data", "gr"}),
              before + before);
    EXPECT_EQ(out(input, {"--graph-data", "gr", "--filter", "amount > 4", "--graph-data", "gr"}),
              before + "A\t1\t5\nB\t1\t7\nB\t2\t10\n");
    // Imported rows let the graph go too.
    const std::string csv = (fs::path(::testing::TempDir()) / ("tf_graph_import_" + std::to_string(getpid()) + ".csv")).string();
    {
        std::ofstream(csv) << "C,1,4\n";
    }
    EXPECT_EQ(out(input, {"--graph-data", "gr", "--import", "csv", csv, "--graph-data", "gr"}),
              before + before + "C\t1\t4\n");
    fs::remove(csv);
    // With a range of 1 every look-up builds it again.
    const std::string ranged = definition(graphBlock(kSums + " category.sort=\"1\" range=1"));
    EXPECT_EQ(out(ranged, {"--set", "2", "amount", "100", "--graph-data", "gr"}),
              "A\t1\t100\nA\t2\t1\nB\t1\t7\nB\t2\t13\n");
}

// Changes applied from a change block reach the graph, which lets go of the rows it was
// made from.
TEST(GraphData, AChangeBlockLetsTheGraphGo) {
    const std::string input =
        "release 11;\ntabulaform(units=1 processing=0)\ndetail(height=20)\nsummary(height=200)\n"
        "table(column=(type=char(10) name=dept dbname=\"t.dept\" key=yes update=yes)\n"
        " column=(type=long name=m dbname=\"t.m\" key=yes update=yes)\n"
        " column=(type=number name=amount dbname=\"t.amount\" update=yes) update=\"t\")\n" +
        graphBlock(kSums + " category.sort=\"1\"") + "\ndata(\"B\", 2, 10, \"A\", 1, 5)\n";
    const std::string changes =
        (fs::path(::testing::TempDir()) / ("tf_graph_changes_" + std::to_string(getpid()) + ".bin")).string();
    out(input, {"--set", "2", "amount", "100", "--get-changes", changes});
    EXPECT_EQ(out(input, {"--graph-data", "gr", "--set-changes", changes, "--graph-data", "gr"}),
              "A\t1\t5\nB\t1\t\nB\t2\t10\nA\t1\t100\nB\t1\t\nB\t2\t10\n");
    fs::remove(changes);
}

TEST(GraphText, EveryAttributeIsWrittenBackAndReadsAgainTheSame) {
    const std::string all =
        "graph(band=summary x=\"1\" y=\"2\" height=\"30\" width=\"40\" name=gr visible=\"1~tm > 0\" tag=\"t\" "
        "graphtype=\"8\" title=\"T\" color=\"255\" backcolor=\"16777215\" shadecolor=\"8355711\" border=\"2\" "
        "depth=\"50\" elevation=\"20\" rotation=\"-20\" perspective=\"2\" legend=\"3\" overlappercent=\"10\" "
        "spacing=\"100\" plotnulldata=\"1\" series=\"dept\" series.sort=\"1\" category=\"m, m + 1\" "
        "category.sort=\"2\" values=\"sum(amount for graph), amount\" sizetodisplay=1 moveable=1 resizeable=1 "
        "accessiblename=\"n\" accessibledescription=\"d\" accessiblerole=5 range=2 "
        "values.maxvaldatetime=\"2026-01-02 03:04:05\" values.minvaldatetime=\"2025-01-01 00:00:00\" "
        "values.maximumvalue=\"100\" values.roundto=\"5\" values.roundtounit=\"3\" values.label=\"Amount\" "
        "category.majortic=\"2\" category.displayeverynlabels=\"2\" series.shadebackedge=\"1\" " +
        std::string("title.dispattr.font.face=\"Arial\" title.dispattr.font.height=\"-12\" ") +
        "pie.dispattr.textcolor=\"255\" legend.dispattr.alignment=\"2\" category.dispattr.format=\"[general]\" "
        "category.labeldispattr.autosize=\"1\" values.dispattr.backcolor=\"536870912\" "
        "values.labeldispattr.font.escapement=\"900\" series.dispattr.font.weight=\"700\" "
        "series.labeldispattr.displayexpression=\"'s'\")";
    const std::string first = out(definition(all), {"--syntax"});
    ASSERT_NE(first.find("graph("), std::string::npos) << first;
    EXPECT_EQ(out(first, {"--syntax"}), first);
    for (const char* part : {" range=2 ", "accessiblerole=5 ", "values.maxvaldatetime=", "values.minvaldatetime=",
                             "series.labeldispattr.displayexpression=", "category=\"m, m + 1\""})
        EXPECT_NE(first.find(part), std::string::npos) << part;
    // Range is always written, the accessible role only when it is not 0.
    const std::string plain = out(definition(graphBlock(kSums)), {"--syntax"});
    EXPECT_NE(plain.find(" range=0 "), std::string::npos) << plain;
    EXPECT_EQ(plain.find("accessiblerole"), std::string::npos) << plain;

    // A library entry, a report file and the loaded image give the same text back,
    // the date-time bounds of the axes included.
    const fs::path dir = fs::path(::testing::TempDir()) / ("tf_graph_text_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string library = (dir / "g.tfl").string(), file = (dir / "g.tlr").string();
    EXPECT_EQ(out(first, {"--save-library", library, "g", "--load-library", library, "g", "--syntax"}), first);
    EXPECT_EQ(out(first, {"--save-report", file, "--load-report", file, "--syntax"}), first);
    fs::remove_all(dir);
}

TEST(GraphText, ModifyChangesOnlyWhatItNames) {
    const std::string input = definition(graphBlock(kSums + " title=\"T\" pie.dispattr.textcolor=\"1\""));
    const std::string text =
        out(input, {"--modify", "gr.title.dispattr.font.face='Courier'", "--describe", "gr.title.dispattr.font.face",
                    "--describe", "gr.legend.dispattr.font.face", "--syntax"});
    EXPECT_EQ(text.rfind("Courier\n?\n", 0), 0u) << text;
    const size_t title = text.find("title=\"T\" "), face = text.find("title.dispattr.font.face=\"Courier\""),
                 pie = text.find("pie.dispattr.");
    ASSERT_NE(face, std::string::npos) << text;
    EXPECT_LT(title, face);
    EXPECT_LT(face, pie);
    // The name and the band are not changed by Modify; the range set to what it is
    // changes nothing.
    for (const char* request : {"gr.name=other", "gr.band=detail"}) {
        const Outcome o = run(input, {"--modify", request});
        EXPECT_NE(o.status, 0) << request;
    }
    EXPECT_EQ(out(input, {"--modify", "gr.range=0", "--syntax"}), out(input, {"--syntax"}));
}

TEST(GraphText, ABlockThatCannotBeReadFailsTheCompile) {
    for (const char* block : {
             "graph(band=summary x=\"0\" y=\"0\" width=\"10\" name=gr)",                          // no height
             "graph(band=summary x=\"0\" y=\"0\" height=\"1\" width=\"10\" name=gr nosuch=\"1\")",  // unknown keyword
             "graph(band=summary x=\"0\" y=\"0\" height=\"1\" width=\"10\" name=gr type=\"graph\")",
             "graph(band=summary x=\"0\" y=\"0\" height=\"1\" width=\"10\" name=gr attributes=\"x\")",
             "graph(band=summary x=\"0\" y=\"0\" height=\"1\" width=\"10\" name=gr title.dispattr.nosuch=\"1\")",
         }) {
        const Outcome o = run(definition(block), {"--syntax"});
        EXPECT_NE(o.status, 0) << block;
        EXPECT_FALSE(o.err.empty()) << block;
    }
}

TEST(GraphText, DescribeAnswersEveryKeyword) {
    const std::string input = definition("graph(band=summary x=\"0\" y=\"0\" height=\"1\" width=\"10\" name=gr)");
    EXPECT_EQ(out(input, {"--describe", "gr.type", "--describe", "gr.visible", "--describe",
                          "gr.values.dispattr.font.face"}),
              "graph\n1\n?\n");
    std::istringstream names(out(input, {"--describe", "gr.attributes"}));
    std::vector<std::string> listed;
    for (std::string name; std::getline(names, name, '\t');) listed.push_back(name);
    if (!listed.empty() && !listed.back().empty() && listed.back().back() == '\n') listed.back().pop_back();
    EXPECT_EQ(listed.size(), 108u + 9u * 18u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "hidesnaked"), 0);
    for (const char* name : {"values.maxvaldatetime", "pie.dispattr.font.face", "category.labeldispattr.textcolor",
                             "series.dispattr.displayexpression"})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name;
}

TEST(GraphInfo, TheAttributesAreTranslatedForTheEngine) {
    const struct {
        std::string attributes;
        std::string key, value;
    } cases[] = {
        {"graphtype=\"17\"", "type", "14"},
        {"graphtype=\"15\"", "type", "15"},
        {"graphtype=\"16\"", "type", "16"},
        {"graphtype=\"0\"", "type", "1"},
        {"graphtype=\"18\"", "type", "1"},
        {"legend=\"-1\"", "legend", "4"},
        {"legend=\"7\"", "legend", "4"},
        {"category.majortic=\"3\"", "category.majortic", "2"},
        {"values.majorgridline=\"0\"", "values.majorgridline", "5"},
        {"title.dispattr.font.height=\"-10\"", "text[1].height", "-13"},
        // A size past what 16 bits hold is held at their end, not wrapped.
        {"title.dispattr.font.height=\"-30000\"", "text[1].height", "-32768"},
        {"elevation=\"65516\" graphtype=\"8\"", "elevation", "90"},
        // A graph written without its background and shade colours keeps the engine's
        // white background and grey shade, not black.
        {"", "bkcolor", "16777215"},
        {"", "text[1].autosize", "1"},
    };
    for (const auto& c : cases) {
        auto keys = info(definition(graphBlock(kSums + " " + c.attributes)));
        EXPECT_EQ(keys[c.key], c.value) << c.attributes;
    }
    const auto zoomed = info(definition(graphBlock(kSums + " title.dispattr.font.height=\"-10\"")),
                             {"--modify", "tabulaform.zoom=150"});
    EXPECT_EQ(zoomed.at("text[1].height"), "-19");
    // The maximum alone sets the maximum only.
    const auto base = info(definition(graphBlock(kSums)));
    const auto bounded = info(definition(graphBlock(kSums + " values.autoscale=\"0\" values.maximumvalue=\"50\"")));
    EXPECT_EQ(bounded.at("values.max"), "50");
    EXPECT_EQ(bounded.at("values.min"), base.at("values.min"));
    // The data types follow the lists' expressions.
    const auto types = info(definition(graphBlock(kSums)));
    EXPECT_EQ(types.at("series.datatype"), "1");
    EXPECT_EQ(types.at("category.datatype"), "2");
    EXPECT_EQ(types.at("values.datatype"), "2");
}

// The attributes are evaluated for the current row, and after the report's columns
// change each expression reads the column of its name in the new table.
TEST(GraphInfo, ExpressionsFollowTheColumnsAfterTheTableChanges) {
    const std::string input = definition(
        graphBlock("category=\"m\" values=\"amount\" title=\"x~tstring(m)\" legend=\"0~tm\" shadecolor=\"0~tm\" "
                   "category.displayeverynlabels=\"0~tm\""),
        "data(\"A\", 2, 5)\n");
    const auto before = info(input);
    EXPECT_EQ(before.at("title"), "2");
    EXPECT_EQ(before.at("legend"), "2");
    const auto after = info(input, {"--modify",
                                    "table(column=(type=long name=m dbname=\"t.m\") column=(type=number name=amount "
                                    "dbname=\"t.amount\") column=(type=char(10) name=dept dbname=\"t.dept\"))",
                                    "--insert", "0", "--set", "1", "m", "3", "--set", "1", "amount", "1"});
    for (const char* key : {"title", "legend", "shadecolor", "category.every"}) EXPECT_EQ(after.at(key), "3") << key;
}

}  // namespace
