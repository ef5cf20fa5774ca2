// A tree report through the host program: expanded, it prints its rows on the pages
// the same report without its tree prints them on, and each group's header once
// above the group's first row, at the top of the page the group starts; isexpanded()
// answers the state its nodes are drawn in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"

namespace {

namespace fs = std::filesystem;

// Departments A and B, A with `rows` rows of 100 pixels under a header of 60, B with
// two; as a tree of the group level opened to its rows, or as plain groups.
std::string departments(int rows, bool tree) {
    std::string data;
    for (int i = 1; i <= rows; ++i) data += "\"A\", \"a" + std::to_string(i) + "\", ";
    data += "\"B\", \"b1\", \"B\", \"b2\"";
    return "release 11;\n"
           "tabulaform(units=1 color=16777215" + std::string(tree ? " processing=8" : "") + ")\n"
           "detail(height=100)\n"
           "table(column=(type=char(20) name=dept dbname=\"t.dept\")"
           " column=(type=char(20) name=name dbname=\"t.name\"))\n"
           "group(level=1 header.height=60 trailer.height=0 by=(\"dept\"))\n" +
           std::string(tree ? "tree(type=1 indent=20 defaultexpandtolevel=2 showconnectlines=yes)\n" : "") +
           "column(band=header.1 id=1 name=dept x=\"30\" y=\"4\" height=\"16\" width=\"120\")\n"
           "column(band=detail id=2 name=name x=\"50\" y=\"2\" height=\"16\" width=\"120\")\n"
           "data(" + data + ")\n";
}

// The words of each page of the PDF, as pdftotext reads them.
std::vector<std::vector<std::string>> pageWords(const std::string& pdf) {
    std::vector<std::vector<std::string>> pages;
    for (int n = 1;; ++n) {
        const std::string page = std::to_string(n);
        const std::string text = testtools::run("pdftotext -q -f " + page + " -l " + page + " '" + pdf + "' -");
        if (text.find("(exit ") != std::string::npos) break;
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        pages.push_back(words);
    }
    return pages;
}

TEST(TreeProgram, AGroupStartingAPagePrintsItsHeaderAtTheTopOfThatPage) {
    const fs::path dir = fs::path(::testing::TempDir()) / "tf_tree_print";
    fs::create_directories(dir);
    bool startedAPage = false;
    // As many rows of A as fill a page short of B's header and its first row, and more.
    for (int rows = 6; rows <= 12; ++rows) {
        SCOPED_TRACE(std::to_string(rows) + " rows of A");
        std::vector<std::vector<std::string>> printed[2];
        for (const bool tree : {false, true}) {
            const std::string pdf = (dir / (tree ? "tree.pdf" : "groups.pdf")).string();
            fs::remove(pdf);
            const testtools::HostRun run = programtest::runInProcess({"-", "--print", pdf}, departments(rows, tree));
            ASSERT_EQ(run.status, 0) << run.err;
            printed[tree] = pageWords(pdf);
            ASSERT_FALSE(printed[tree].empty());
        }
        // The rows stand on the pages they stand on without the tree ...
        auto rowsOnly = [](std::vector<std::vector<std::string>> pages) {
            for (auto& words : pages) std::erase_if(words, [](const std::string& w) { return w == "A" || w == "B"; });
            return pages;
        };
        EXPECT_EQ(rowsOnly(printed[1]), rowsOnly(printed[0]));
        // ... and each group's header once, above its first row (the tree repeats none
        // at the top of a page).
        std::vector<std::string> all, expected = {"A"};
        for (const auto& words : printed[1]) all.insert(all.end(), words.begin(), words.end());
        for (int i = 1; i <= rows; ++i) expected.push_back("a" + std::to_string(i));
        expected.insert(expected.end(), {"B", "b1", "b2"});
        EXPECT_EQ(all, expected);
        for (size_t page = 1; page < printed[1].size(); ++page)
            startedAPage |= !printed[1][page].empty() && printed[1][page].front() == "B";
    }
    EXPECT_TRUE(startedAPage) << "on some page B's header comes first";
    fs::remove_all(dir);
}

// Rows a1 and a2 of team x and a3 of team y in department A, b1 of team z in B.
std::string teams(int openTo) {
    return "release 11;\n"
           "tabulaform(units=1 processing=8)\n"
           "detail(height=20)\n"
           "table(column=(type=char(10) name=dept dbname=\"t.dept\") column=(type=char(10) name=team dbname=\"t.team\")"
           " column=(type=char(10) name=name dbname=\"t.name\"))\n"
           "group(level=1 header.height=20 by=(\"dept\"))\n"
           "group(level=2 header.height=20 by=(\"team\"))\n"
           "tree(type=1 indent=20 defaultexpandtolevel=" + std::to_string(openTo) + ")\n"
           "column(band=detail id=3 name=name x=\"60\" y=\"2\" height=\"16\" width=\"80\")\n"
           "data(\"A\", \"x\", \"a1\", \"A\", \"x\", \"a2\", \"A\", \"y\", \"a3\", \"B\", \"z\", \"b1\")\n";
}

TEST(TreeProgram, IsExpandedAnswersTheStateOfTheGroupNodeAboveARow) {
    struct Case {
        int openTo;
        const char* expression;
        int row;   // the row evaluate() evaluates it for
        const char* answer;
    } const cases[] = {
        {2, "isexpanded(1,1)", 1, "true"},    // the departments are open
        {2, "isexpanded(4,1)", 1, "true"},
        {2, "isexpanded(1,2)", 1, "false"},   // the teams are not
        {2, "isexpanded(1)", 1, "true"},      // the first level when none is named
        {2, "isexpanded()", 3, "true"},       // the row evaluated when none is named
        {2, "isexpanded(3,3)", 1, "false"},   // the rows themselves are no group node
        {2, "isexpanded(9,1)", 1, "false"},   // past the last row
        {3, "isexpanded(3,2)", 1, "true"},
        {1, "isexpanded(1,1)", 1, "false"},   // everything starts collapsed
        {1, "isexpanded()", 2, "false"},
    };
    for (const Case& c : cases) {
        const std::string request = "evaluate('" + std::string(c.expression) + "'," + std::to_string(c.row) + ")";
        const testtools::HostRun run = programtest::runInProcess({"-", "--describe", request}, teams(c.openTo));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.answer) + "\n") << c.expression << " opened to " << c.openTo;
    }
    // A report without a tree has no node to be open.
    std::string plain = teams(2);
    plain.replace(plain.find("tree("), plain.find('\n', plain.find("tree(")) + 1 - plain.find("tree("), "");
    const testtools::HostRun run =
        programtest::runInProcess({"-", "--describe", "evaluate('isexpanded(1,1)',1)"}, plain);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "false\n");
}

}  // namespace
