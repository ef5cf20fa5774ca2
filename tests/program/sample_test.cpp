// The main job on the bundled sample: the host program retrieves, sorts and filters
// the staff definition from a database made from examples/sample.sql, and prints the
// rows an equivalent SQL query gives, value for value. Also the usage of --retrieve.
#include <cairo.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "tests/platform/printer_profile.h"
#include "tests/program/in_process_run.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

using Rows = std::vector<std::vector<std::string>>;

// The sample database in a fresh file, made with the SQLite library itself.
class Sample : public ::testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() / ("tf_sample_" + std::to_string(getpid()) + ".db")).string();
        std::filesystem::remove(path);
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        std::string script = slurp(std::string(TF_SOURCE_DIR) + "/examples/sample.sql");
        ASSERT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    void TearDown() override {
        sqlite3_close(db);
        std::filesystem::remove(path);
    }

    Rows query(const std::string& sql) {
        Rows rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                auto* text = sqlite3_column_text(s, c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        return rows;
    }

    int run(std::vector<std::string> actions, std::string& out, std::string& err,
            const std::string& example = "staff.tfs") {
        actions.insert(actions.begin(), std::string(TF_SOURCE_DIR) + "/examples/" + example);
        testtools::HostRun result = programtest::runInProcess(actions);
        out = result.out;
        err = result.err;
        return result.status;
    }

    std::string path;
    sqlite3* db = nullptr;
};

Rows linesOf(const std::string& text) {
    Rows rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> row;
        std::string cell;
        std::istringstream cells(line);
        while (std::getline(cells, cell, '\t')) row.push_back(cell);
        while (row.size() < 6) row.push_back("");
        rows.push_back(row);
    }
    return rows;
}

// Two cells hold the same value: the same text, or the same number in other forms
// ("7680.00" and "7680").
bool sameValue(const std::string& a, const std::string& b) {
    if (a == b) return true;
    char* endA = nullptr;
    char* endB = nullptr;
    double x = std::strtod(a.c_str(), &endA);
    double y = std::strtod(b.c_str(), &endB);
    return !a.empty() && !b.empty() && *endA == 0 && *endB == 0 && x == y;
}

TEST_F(Sample, TheMainJobPrintsTheRowsOfTheEquivalentQuery) {
    std::string out, err;
    ASSERT_EQ(run({"--db", "sqlite:" + path, "--retrieve", "6000", "--sort", "salary d, id a", "--filter",
                   "rating >= 2", "--data"},
                  out, err),
              0)
        << err;
    Rows expected = query(
        "select e.id, e.name, d.name, e.salary, e.hired, e.rating from emp e join dept d on d.id = e.dept_id "
        "where (e.salary > 6000 or e.salary is null) and e.rating >= 2 "
        "order by e.salary is not null, e.salary desc, e.id");
    Rows got = linesOf(out);
    ASSERT_GT(expected.size(), 20u);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t r = 0; r < got.size(); ++r)
        for (size_t c = 0; c < 6; ++c)
            EXPECT_TRUE(sameValue(got[r][c], expected[r][c]))
                << "row " << r + 1 << " column " << c + 1 << ": " << got[r][c] << " against " << expected[r][c];
}

TEST_F(Sample, RetrieveArgumentsFromTheCommandLine) {
    std::string out, err;
    // An argument that does not read as its declared type is a usage error.
    EXPECT_EQ(run({"--db", "sqlite:" + path, "--retrieve", "lots", "--data"}, out, err), 2);
    EXPECT_NE(err.find("'lots' is not a value of argument 1"), std::string::npos) << err;
    EXPECT_EQ(run({"--db", "sqlite:" + path, "--retrieve", "1", "2"}, out, err), 2);
    // No argument for a definition that declares one: a DataStore asks no one and the
    // retrieve fails at once; in a window the argument dialog asks, no answer is
    // queued, nothing is retrieved.
    EXPECT_EQ(run({"--db", "sqlite:" + path, "--retrieve", "--data"}, out, err), 1);
    EXPECT_EQ(err, "--retrieve: -1\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(run({"--window", "--db", "sqlite:" + path, "--retrieve", "--data"}, out, err), 1);
    EXPECT_EQ(err.rfind("Specify Retrieval Arguments: ", 0), 0u) << err;
    EXPECT_NE(err.find("minsalary"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    // So for the criteria a column asks for: a DataStore shows no criteria dialog and
    // its retrieve ends; in a window the dialog asks.
    const std::vector<std::string> criteria = {"--db", "sqlite:" + path, "--modify", "name.criteria.dialog=yes",
                                               "--retrieve", "6000", "--data"};
    EXPECT_EQ(run(criteria, out, err), 1);
    EXPECT_EQ(err, "--retrieve: -1\n");
    std::vector<std::string> inWindow = criteria;
    inWindow.insert(inWindow.begin(), "--window");
    EXPECT_EQ(run(inWindow, out, err), 1);
    EXPECT_EQ(err.rfind("Specify Retrieval Criteria: ", 0), 0u) << err;
    // Without a database the engine's message is shown once, and nothing follows it.
    EXPECT_EQ(run({"--retrieve", "1"}, out, err), 1);
    EXPECT_EQ(err,
              "Staff: Database transaction information not available.\n\n"
              "Call SetTrans or SetTransObject function.\n");
}

// The departments as a tree that starts collapsed: one group header under the other,
// each with its expand box at the level's place, and no staff row between them.
TEST_F(Sample, ATreeStartsWithItsGroupsCollapsedOneUnderAnother) {
    const std::string png = path + ".png";
    std::string out, err;
    ASSERT_EQ(run({"--db", "sqlite:" + path, "--retrieve", "--png", png}, out, err, "dept_tree.tfs"), 0) << err;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(surface);
    auto pixel = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    };
    // Group headers of 24 pixels under a header band of 20; the box of 9 pixels is
    // centred 16 pixels in and halfway down each header.
    for (int group = 0; group < 5; ++group) {
        SCOPED_TRACE(group);
        const int centreY = 20 + 24 * group + 12;
        EXPECT_EQ(pixel(12, centreY), 0x808080u);        // the box's left edge
        EXPECT_EQ(pixel(20, centreY - 4), 0x808080u);    // its top right corner
        EXPECT_EQ(pixel(16, centreY), 0x000000u);        // the minus of the sign
        EXPECT_EQ(pixel(16, centreY - 2), 0x000000u);    // and the plus: collapsed
        EXPECT_EQ(pixel(14, centreY - 2), 0xFFFFFFu);
        // The department's name is written in the header.
        bool text = false;
        for (int y = centreY - 8; y < centreY + 8; ++y)
            for (int x = 30; x < 150; ++x) text |= pixel(x, y) != 0xFFFFFFu;
        EXPECT_TRUE(text);
    }
    // Below the last group the rows end.
    for (int x = 0; x < 200; ++x) EXPECT_EQ(pixel(x, 20 + 24 * 5 + 10), 0xFFFFFFu) << x;
    cairo_surface_destroy(surface);
    std::filesystem::remove(png);
}

// A report shown in a window before its rows come shows them once the retrieve is
// done: the window's picture is the picture of the DataStore that retrieved the same
// rows, the tree's groups and the staff's rows written in it.
TEST_F(Sample, AWindowShowsTheRowsItsRetrieveBrought) {
    for (const char* example : {"dept_tree.tfs", "staff_report.tfs"}) {
        SCOPED_TRACE(example);
        std::vector<uint32_t> pictures[2];
        for (const bool window : {false, true}) {
            const std::string png = path + (window ? ".window.png" : ".datastore.png");
            std::vector<std::string> actions = {"--db", "sqlite:" + path, "--retrieve", "--png", png};
            if (window) actions.insert(actions.begin(), "--window");
            std::string out, err;
            ASSERT_EQ(run(actions, out, err, example), 0) << err;
            cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
            ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
            cairo_surface_flush(surface);
            for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                                    y * cairo_image_surface_get_stride(surface));
                for (int x = 0; x < cairo_image_surface_get_width(surface); ++x)
                    pictures[window].push_back(row[x] & 0xFFFFFF);
            }
            cairo_surface_destroy(surface);
            std::filesystem::remove(png);
        }
        // The rows below the header band hold writing.
        const size_t below = 60 * 800;
        EXPECT_TRUE(std::any_of(pictures[0].begin() + below, pictures[0].end(), [](uint32_t c) { return c == 0; }));
        EXPECT_TRUE(pictures[1] == pictures[0]) << "the window shows what the DataStore paints";
    }
}

}  // namespace

namespace {

// In print preview the rows are laid out on the printer's pages: as many rows fit a
// page as the printable height holds rows of the detail band's height in printer
// pixels, and page() and pagecount() answer from that layout.
TEST_F(Sample, PrintPreviewCountsThePagesOfThePrinter) {
    auto previous = pftest::listPrinters();
    HDC printer = CreateDCW(u"record", u"Recorder", u"none", nullptr);
    ASSERT_NE(printer, nullptr);
    const int dpi = GetDeviceCaps(printer, LOGPIXELSY);
    const int space = GetDeviceCaps(printer, VERTRES);
    DeleteDC(printer);
    // The detail band is 20 base units: 1/384 inch each on a 96-dpi screen, then
    // scaled to the printer.
    const int rowHeight = (96 * 20 + 192) / 384 * dpi / 96;
    const int rows = std::stoi(query("select count(*) from emp e join dept d on d.id = e.dept_id "
                                     "where e.salary > 0 or e.salary is null")[0][0]);
    const int perPage = space / rowHeight;
    const int pages = (rows + perPage - 1) / perPage;
    ASSERT_GT(pages, 1);

    std::string out, err;
    const int status = run({"--db", "sqlite:" + path, "--retrieve", "0", "--modify", "tabulaform.print.preview=yes",
                            "--describe", "evaluate('pagecount()',1)", "--describe", "evaluate('page()',1)",
                            "--describe", "evaluate('page()'," + std::to_string(perPage) + ")",
                            "--describe", "evaluate('page()'," + std::to_string(perPage + 1) + ")",
                            "--describe", "evaluate('page()'," + std::to_string(rows) + ")"},
                           out, err);
    pfSetProfileReader(previous);
    ASSERT_EQ(status, 0) << err;
    const std::string p = std::to_string(pages);
    EXPECT_EQ(out, p + "\n1\n1\n2\n" + p + "\n");
}

} // namespace

namespace {

// The three-level sample kept in a library: departments, their staff and the staff's
// orders. Each department's row is its own line of 24 pixels and its staff below,
// each employee a line of 20 pixels over 16 for each of the employee's orders; the
// picture shows department 2 where its first employee's line is written. The sample
// is laid out as on a screen with no printer: a printer an earlier print or preview
// of the process installed is not seen.
TEST_F(Sample, TheThreeLevelSampleShowsADepartmentsStaffUnderIt) {
    auto previous = pftest::listPrinters({});
    struct Restore {
        PFProfileReader reader;
        ~Restore() { pfSetProfileReader(reader); }
    } restore{previous};
    const std::string library = path + ".tfl", png = path + ".png";
    std::string out, err;
    for (const char* name : {"dept_orders", "dept_staff", "departments"})
        ASSERT_EQ(run({"--save-library", library, name}, out, err, std::string(name) + ".tfs"), 0) << name << err;
    ASSERT_EQ(run({"--load-library", library, "departments", "--db", "sqlite:" + path, "--retrieve", "--png", png,
                   "800", "4000"},
                  out, err, "blank.tfs"),
              0)
        << err;
    const int staff = std::stoi(query("select count(*) from emp where dept_id = 1")[0][0]);
    const int orders = std::stoi(query("select count(*) from orders o join emp e on e.id = o.emp_id "
                                       "where e.dept_id = 1")[0][0]);
    ASSERT_GT(staff, 0);
    const int department2 = 24 + 20 * staff + 16 * orders;
    const int firstChildRow = department2 + 24;
    ASSERT_LT(firstChildRow + 20, 4000);

    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(surface);
    auto pixel = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    };
    const uint32_t bandColour = 0xF0F0F0;  // the departments' detail colour, unfilled as in print preview
    auto written = [&](int top, int left, int right) {
        for (int y = top; y < top + 16; ++y)
            for (int x = left; x < right; ++x)
                if ((pixel(x, y) & 0xFF) < 0x80) return true;
        return false;
    };
    struct Line {
        const char* what;
        int top, left, right;
    };
    const Line lines[] = {
        {"department 2's own line", department2 + 2, 0, 80},
        {"its first employee, indented", firstChildRow + 2, 20, 80},
    };
    for (const Line& line : lines) {
        EXPECT_TRUE(written(line.top, line.left, line.right)) << line.what;
        EXPECT_NE(pixel(line.left + 2, line.top + 8), bandColour) << line.what;
    }
    // The employee's line is indented: nothing is written left of it.
    EXPECT_FALSE(written(firstChildRow + 2, 0, 18));
    cairo_surface_destroy(surface);
    std::filesystem::remove(png);
    std::filesystem::remove(library);
}

// A crosstab placeholder need not name its source columns: the crosstab samples without
// their source names retrieve the same crosstab, and write back without them.
TEST_F(Sample, TheCrosstabSamplesNeedNoSourceNames) {
    for (const std::string name : {"orders_crosstab", "orders_crosstab_static"}) {
        SCOPED_TRACE(name);
        std::string text = slurp(std::string(TF_SOURCE_DIR) + "/examples/" + name + ".tfs");
        const size_t from = text.find(" sourcenames = \"");
        ASSERT_NE(from, std::string::npos);
        text.erase(from, text.find('"', from + 16) + 1 - from);
        const std::string unnamed = path + "." + name + ".tfs";
        std::ofstream(unnamed, std::ios::binary) << text;
        std::string expected, out, err;
        ASSERT_EQ(run({"--db", "sqlite:" + path, "--retrieve", "--data"}, expected, err, name + ".tfs"), 0) << err;
        ASSERT_FALSE(expected.empty());
        const testtools::HostRun retrieved =
            programtest::runInProcess({unnamed, "--db", "sqlite:" + path, "--retrieve", "--data"});
        EXPECT_EQ(retrieved.status, 0) << retrieved.err;
        EXPECT_EQ(retrieved.out, expected);
        const testtools::HostRun written = programtest::runInProcess({unnamed, "--syntax"});
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_NE(written.out.find("crosstab(columns="), std::string::npos) << written.out;
        EXPECT_EQ(written.out.find("sourcenames"), std::string::npos);
        std::filesystem::remove(unnamed);
    }
}

} // namespace
