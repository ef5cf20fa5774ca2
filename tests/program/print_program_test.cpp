// The host program's --print on the bundled staff report: the PDF it writes, read
// by an independent reader (pdfinfo, pdftotext), has the pages preview counts, the
// page size the settings ask, the title on every page, each page's number in its
// footer and every name once in row order, on the page preview puts its row on, at
// every margin.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "tests/program/in_process_run.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string command(const std::string& line) {
    std::string out;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::string field(const std::string& info, const std::string& name) {
    const size_t at = info.find(name + ":");
    if (at == std::string::npos) return "";
    const size_t start = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

class PrintProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("tf_print_" + std::to_string(getpid()));
        fs::create_directories(dir);
        db = (dir / "sample.db").string();
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        const std::string script = slurp(std::string(TF_SOURCE_DIR) + "/examples/sample.sql");
        ASSERT_EQ(sqlite3_exec(handle, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(handle, "select e.name from emp e join dept d on d.id = e.dept_id order by e.id", -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close(handle);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(std::vector<std::string> actions, std::string& out, std::string& err) {
        actions.insert(actions.begin(), {std::string(TF_SOURCE_DIR) + "/examples/staff_report.tfs", "--db",
                                         "sqlite:" + db, "--retrieve"});
        testtools::HostRun result = programtest::runInProcess(actions);
        out = result.out;
        err = result.err;
        return result.status;
    }
    fs::path dir;
    std::string db;
    std::vector<std::string> names;
};

TEST_F(PrintProgram, TheStaffReportPrintsIntoAPdf) {
    struct Case {
        std::string settings;
        std::string pageSize;
    } cases[] = {
        {"", "595.2 x 841.8 pts (A4)"},
        {"tabulaform.print.paper.size=1", "612 x 792 pts (letter)"},
        {"tabulaform.print.orientation=1", "841.8 x 595.2 pts (A4)"},
        // Margins wider than the unprintable strip move what a page shows, its bands'
        // clips with it: a top margin taller than the header, and one with a left margin.
        {"tabulaform.print.margin.top=60", "595.2 x 841.8 pts (A4)"},
        {"tabulaform.print.margin.top=200 tabulaform.print.margin.left=100", "595.2 x 841.8 pts (A4)"},
    };
    // Rows whose pages preview and print must agree on.
    const int sampled[] = {1, 60, 150, 300};
    for (const Case& c : cases) {
        const std::string pdf = (dir / "out.pdf").string();
        fs::remove(pdf);
        std::vector<std::string> actions;
        if (!c.settings.empty()) actions = {"--modify", c.settings};
        std::vector<std::string> print = actions;
        print.insert(print.end(), {"--print", pdf, "--describe", "tabulaform.syntax.modified"});
        std::string out, err;
        ASSERT_EQ(run(print, out, err), 0) << err;
        EXPECT_EQ(out, "no\n");   // the print file leaves the definition unmodified
        const std::string info = command("pdfinfo '" + pdf + "'");
        EXPECT_EQ(field(info, "Page size"), c.pageSize) << c.settings;
        const int pages = std::atoi(field(info, "Pages").c_str());

        // Preview counts as many pages on the same printer, and puts the sampled rows
        // on the pages that print them.
        std::vector<std::string> preview = actions;
        preview.insert(preview.end(), {"--modify", "tabulaform.print.preview=yes", "--describe",
                                       "evaluate('pagecount()',1)"});
        for (const int row : sampled)
            preview.insert(preview.end(), {"--describe", "evaluate('page()'," + std::to_string(row) + ")"});
        ASSERT_EQ(run(preview, out, err), 0) << err;
        std::istringstream answers(out);
        int previewPages = 0;
        answers >> previewPages;
        EXPECT_EQ(previewPages, pages) << c.settings;
        ASSERT_GT(pages, 1) << c.settings;

        std::string all;
        std::vector<std::string> texts;
        for (int n = 1; n <= pages; ++n) {
            const std::string text =
                command("pdftotext -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + pdf + "' -");
            EXPECT_NE(text.find("Staff"), std::string::npos) << "page " << n << ", " << c.settings;
            EXPECT_NE(text.find("Page " + std::to_string(n) + "\n"), std::string::npos) << "page " << n;
            texts.push_back(text);
            all += text;
        }
        for (const int row : sampled) {
            int page = 0;
            answers >> page;
            ASSERT_GE(page, 1) << "row " << row << ", " << c.settings;
            ASSERT_LE(page, pages) << "row " << row << ", " << c.settings;
            EXPECT_NE(texts[size_t(page - 1)].find("\n" + names[size_t(row - 1)] + "\n"), std::string::npos)
                << "row " << row << " on page " << page << ", " << c.settings;
        }
        size_t from = 0;
        for (const std::string& name : names) {
            const size_t at = all.find("\n" + name + "\n", from);
            ASSERT_NE(at, std::string::npos) << name << " in order, " << c.settings;
            from = at + 1;
        }
    }
}

TEST_F(PrintProgram, APrinterThatIsNotInstalledFailsThePrint) {
    const std::string pdf = (dir / "none.pdf").string();
    std::string out, err;
    EXPECT_EQ(run({"--modify", "tabulaform.print.printername=\"Nowhere\"", "--print", pdf}, out, err), 1);
    EXPECT_NE(err.find("not printed"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(pdf));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("none.pdf"), std::string::npos) << entry.path();
}

} // namespace

namespace {

// A word of `pdftotext -bbox` output: its left edge and height in points.
struct PrintedWord {
    double left = -1, height = -1;
};
PrintedWord printedWord(const std::string& boxes, const std::string& word) {
    const size_t at = boxes.find(">" + word + "</word>");
    if (at == std::string::npos) return {};
    const size_t start = boxes.rfind("<word", at);
    auto number = [&](const char* name) {
        const size_t p = boxes.find(name, start);
        return p < at ? std::atof(boxes.c_str() + p + std::strlen(name)) : -1.0;
    };
    return {number("xMin=\""), number("yMax=\"") - number("yMin=\"")};
}

TEST_F(PrintProgram, ObjectsStandOnThePageWhereTheyStandOnTheScreen) {
    const std::string pdf = (dir / "placed.pdf").string();
    std::string out, err;
    ASSERT_EQ(run({"--print", pdf}, out, err), 0) << err;
    const std::string boxes = command("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    // The first row's name, department and salary columns, 44, 168 and 292 screen
    // pixels right of the quarter-inch margin: three quarters of a point a pixel.
    const struct {
        const char* word;
        double left;
    } cases[] = {{"bo-1", 18 + 44 * 0.75}, {"Research", 18 + 168 * 0.75}, {"2537.25", 18 + 292 * 0.75}};
    for (const auto& c : cases) {
        const PrintedWord w = printedWord(boxes, c.word);
        EXPECT_NEAR(w.left, c.left, 1.0) << c.word;
        // A 9-point font, not its size in printer dots.
        EXPECT_GT(w.height, 7.0) << c.word;
    }
}

// Eight rows on a sheet of three labels across and two down: one sheet to a page of
// the label paper, the cells filled across first, every cell's row on paper. A sheet
// of labels shows as its print preview, before the print and after it.
TEST_F(PrintProgram, LabelsPrintASheetToAPageInAcrossOrder) {
    const std::string definition =
        "release 11;\n"
        "tabulaform(units=1 processing=2 label.width=200 label.height=300 label.columns=3 label.rows=2"
        " label.columns.spacing=10 label.rows.spacing=10 label.shape=rectangle)\n"
        "detail(height=300)\n"
        "table(column=(type=long name=a dbname=\"t.a\"))\n"
        "column(band=detail id=1 name=a x=\"20\" y=\"20\" height=\"20\" width=\"100\")\n"
        "data(11, 12, 13, 14, 15, 16, 17, 18)\n";
    const std::string pdf = (dir / "labels.pdf").string();
    const testtools::HostRun run = programtest::runInProcess(
        {"-", "--describe", "tabulaform.print.preview", "--print", pdf, "--describe", "tabulaform.print.preview"},
        definition);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "yes\nyes\n");
    EXPECT_EQ(field(command("pdfinfo '" + pdf + "'"), "Pages"), "2");
    auto words = [&](int page) {
        std::istringstream text(command("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                        " '" + pdf + "' -"));
        std::vector<std::string> all;
        for (std::string w; text >> w;) all.push_back(w);
        return all;
    };
    EXPECT_EQ(words(1), (std::vector<std::string>{"11", "12", "13", "14", "15", "16"}));
    EXPECT_EQ(words(2), (std::vector<std::string>{"17", "18"}));
}

// A sparse column prints its value on the first row of every page and where it
// changes, never on a row that repeats the one above on the same page.
TEST_F(PrintProgram, ASparseColumnPrintsItsValueAtEachPageTopAndChange) {
    std::string definition =
        "release 11;\n"
        "tabulaform(units=1)\n"
        "detail(height=200)\n"
        "table(column=(type=char(10) name=g dbname=\"t.g\") column=(type=long name=n dbname=\"t.n\"))\n"
        "column(band=detail id=1 name=g x=\"20\" y=\"20\" height=\"20\" width=\"100\")\n"
        "column(band=detail id=2 name=n x=\"200\" y=\"20\" height=\"20\" width=\"100\")\n"
        "sparse(names=\"g\")\n"
        "data(";
    // Rows 1 to 14 of "same", then 15 and 16 of "other".
    auto group = [](int n) { return std::string(n <= 14 ? "same" : "other"); };
    for (int n = 1; n <= 16; ++n) definition += (n > 1 ? ", \"" : "\"") + group(n) + "\", " + std::to_string(n);
    definition += ")\n";
    const std::string pdf = (dir / "sparse.pdf").string();
    const testtools::HostRun run = programtest::runInProcess({"-", "--print", pdf}, definition);
    ASSERT_EQ(run.status, 0) << run.err;
    const int pages = std::atoi(field(command("pdfinfo '" + pdf + "'"), "Pages").c_str());
    ASSERT_GT(pages, 2) << "the rows fill several pages";
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        std::istringstream text(command("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                        std::to_string(page) + " '" + pdf + "' -"));
        std::vector<std::string> words, expected;
        for (std::string w; text >> w;) words.push_back(w);
        const int first = next;
        for (const std::string& w : words)
            if (std::isdigit(static_cast<unsigned char>(w[0]))) next = std::atoi(w.c_str()) + 1;
        for (int n = first; n < next; ++n) {
            if (n == first || group(n) != group(n - 1)) expected.push_back(group(n));
            expected.push_back(std::to_string(n));
        }
        EXPECT_EQ(words, expected) << "page " << page;
    }
    EXPECT_EQ(next, 17) << "every row printed";
}

// A crosstab saved as PDF takes the PDF settings of its source report, not its own:
// an XSL-FO method in the crosstab's definition does not stop the distill.
TEST_F(PrintProgram, ACrosstabSavesAsPdfBySettingsOfItsSource) {
    const std::string definition =
        slurp(std::string(TF_SOURCE_DIR) + "/examples/orders_crosstab.tfs") + "\nexport.pdf(method=1)\n";
    const std::string pdf = (dir / "crosstab.pdf").string();
    std::istringstream in(definition);
    std::ostringstream out, err;
    ASSERT_EQ(tabulaform::runHostProgram({"-", "--db", "sqlite:" + db, "--retrieve", "--save-as", "pdf", pdf}, in, out,
                                         err),
              0)
        << err.str();
    EXPECT_GE(std::atoi(field(command("pdfinfo '" + pdf + "'"), "Pages").c_str()), 1);
    EXPECT_NE(command("pdftotext '" + pdf + "' -").find("Dept"), std::string::npos);
}

// A print leaves the screen as it was: the window written as a PNG after --print
// (with or without a PNG before it) is the PNG of a run that never printed, for the
// staff report and for the crosstab whose columns a print lays out for its pages.
TEST_F(PrintProgram, ThePngAfterAPrintIsThePngWithoutIt) {
    const struct {
        const char* sample;
        std::vector<std::string> actions;
    } cases[] = {
        {"staff_report", {"--print", "P", "--png", "O"}},
        {"staff_report", {"--png", "B", "--print", "P", "--png", "O"}},
        {"orders_crosstab", {"--print", "P", "--png", "O"}},
        {"orders_crosstab", {"--png", "B", "--print", "P", "--png", "O"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + std::to_string(c.actions.size()) + " actions");
        const std::string sample = std::string(TF_SOURCE_DIR) + "/examples/" + c.sample + ".tfs";
        // No file of an earlier case may stand in for one this case fails to write.
        for (const char* name : {"A.out", "B.out", "O.out", "P.out"}) std::filesystem::remove(dir / name);
        auto runWith = [&](std::vector<std::string> actions) {
            for (std::string& word : actions)
                if (word.size() == 1) word = (dir / (word + ".out")).string();
            actions.insert(actions.begin(), {sample, "--db", "sqlite:" + db, "--retrieve"});
            std::istringstream in;
            std::ostringstream out, err;
            EXPECT_EQ(tabulaform::runHostProgram(actions, in, out, err), 0) << err.str();
        };
        runWith({"--png", "A"});
        runWith(c.actions);
        const std::string alone = slurp((dir / "A.out").string());
        ASSERT_FALSE(alone.empty());
        EXPECT_TRUE(slurp((dir / "O.out").string()) == alone);
        EXPECT_GE(std::atoi(field(command("pdfinfo '" + (dir / "P.out").string() + "'"), "Pages").c_str()), 1);
    }
}

} // namespace
