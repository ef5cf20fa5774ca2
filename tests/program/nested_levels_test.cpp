// Nested reports three levels deep through the host program: departments, each with
// its staff, each employee with the employee's orders, the children kept in a report
// library. Every department's grandchildren are painted and printed, not only the
// first department's: each order is a red box in the window's picture (read by cairo)
// and a line on the printed page (read by pdftotext).
#include <cairo.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"

namespace {

namespace fs = std::filesystem;

// Three departments of two employees, each with two orders.
const char* const kSchema =
    "create table dept(id integer primary key, name text);"
    "create table emp(id integer primary key, name text, dept_id integer);"
    "create table orders(id integer primary key, emp_id integer);"
    "insert into dept values (1, 'Sales'), (2, 'Research'), (3, 'Support');"
    "insert into emp values (1, 'ann', 1), (2, 'bob', 1), (3, 'cy', 2), (4, 'dee', 2), (5, 'eve', 3), (6, 'fay', 3);"
    "insert into orders values (11, 1), (12, 1), (21, 2), (22, 2), (31, 3), (32, 3), (41, 4), (42, 4),"
    " (51, 5), (52, 5), (61, 6), (62, 6);";

// Spliced into the definitions below, so it carries its own quotes but no blank at either end; the
// literals around it supply the spaces.
const char* const kFont = "font.face=\"DejaVu Sans\" font.height=\"-10\"";

// Each level's definition: a row of 20 pixels, the next level nested below it.
struct Level {
    // The library entry the level is saved under, which the level above names in its report's
    // dataobject.
    const char* name;
    std::string text;
};

// Innermost level first, so each report's dataobject names an entry saved before it. A parent
// hands its id down through nest_arguments, which fills :dept or :emp in the child's retrieve. The
// report objects start with height 0 and grow with their rows: an employee takes 20 + 2 * 20 = 60
// pixels, a department 20 + 2 * 60 = 140, the three together 420.
std::vector<Level> levels() {
    // A std::string, because a literal and a const char* cannot be joined with +.
    const std::string font = kFont;
    return {
        {"orders",
         "release 11;\ntabulaform(units=1)\ndetail(height=20)\n"
         "table(column=(type=long name=id dbname=\"orders.id\" key=yes)"
         " retrieve=\"select id from orders where emp_id = :emp order by id\" arguments=((\"emp\", number)))\n"
         "rectangle(band=detail x=\"0\" y=\"2\" width=\"10\" height=\"14\" pen.color=\"255\" brush.hatch=\"6\""
         " brush.color=\"255\")\n"
         "compute(band=detail name=o x=\"20\" y=\"2\" height=\"16\" width=\"120\" " + font +
             " expression=\"'order ' + string(id)\")\n"},
        {"staff",
         "release 11;\ntabulaform(units=1)\ndetail(height=20 height.autosize=yes)\n"
         "table(column=(type=long name=id dbname=\"emp.id\" key=yes)"
         " column=(type=char(20) name=name dbname=\"emp.name\")"
         " retrieve=\"select id, name from emp where dept_id = :dept order by id\" arguments=((\"dept\", number)))\n"
         "column(band=detail id=2 name=name x=\"0\" y=\"2\" height=\"16\" width=\"120\" " + font + ")\n"
         "report(band=detail x=\"20\" y=\"20\" width=\"300\" height=\"0\" height.autosize=yes border=\"0\""
         " dataobject=\"orders\" nest_arguments=((\"id\")))\n"},
        {"departments",
         "release 11;\ntabulaform(units=1 color=16777215)\ndetail(height=20 height.autosize=yes)\n"
         "table(column=(type=long name=id dbname=\"dept.id\" key=yes)"
         " column=(type=char(20) name=name dbname=\"dept.name\")"
         " retrieve=\"select id, name from dept order by id\")\n"
         "column(band=detail id=2 name=name x=\"0\" y=\"2\" height=\"16\" width=\"120\" " + font + ")\n"
         "report(band=detail x=\"20\" y=\"20\" width=\"400\" height=\"0\" height.autosize=yes border=\"0\""
         " dataobject=\"staff\" nest_arguments=((\"id\")))\n"},
    };
}

// Builds the database and the library anew for each test, as GoogleTest makes a fixture object per
// test. A fatal failure in SetUp skips the test body, while TearDown still removes the folder.
class NestedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::path(::testing::TempDir()) / ("tf_nested_levels_" + std::to_string(getpid()));
        fs::create_directories(dir);
        db = (dir / "levels.db").string();
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        // One call runs the whole list of statements. The plain create table statements need an
        // empty database, which TearDown leaves for the next test by removing the folder.
        ASSERT_EQ(sqlite3_exec(handle, kSchema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        library = (dir / "levels.tfl").string();
        // Three separate runs write to one library path; the tests can reach all three levels only
        // if each save keeps the entries already there.
        for (const Level& level : levels()) {
            const testtools::HostRun saved =
                programtest::runInProcess({"-", "--save-library", library, level.name}, level.text);
            ASSERT_EQ(saved.status, 0) << level.name << ": " << saved.err;
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // The departments loaded from the library and retrieved, then the actions.
    testtools::HostRun run(std::vector<std::string> actions) {
        // Put in front, so that the caller's actions come after the load and the retrieve. The
        // database is the file SetUp filled.
        actions.insert(actions.begin(), {std::string(TF_SOURCE_DIR) + "/examples/blank.tfs", "--load-library", library,
                                         "departments", "--db", "sqlite:" + db, "--retrieve"});
        return programtest::runInProcess(actions);
    }

    fs::path dir;
    std::string db, library;
};

TEST_F(NestedLevels, EveryDepartmentsOrdersArePainted) {
    const std::string png = (dir / "levels.png").string();
    // The 420 pixels of rows fit well within the height of 800, so no order is cut off.
    const testtools::HostRun r = run({"--png", png, "600", "800"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Cairo returns a surface object even when the file cannot be read, so the failure shows in
    // the status and not as a null pointer.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(surface);
    // Down the middle of the orders' boxes, 40 pixels in (two levels of 20): one run
    // of red for each order, in every department.
    int boxes = 0;
    // Whether the pixel above was red, so a box counts once, at its first row. The first two boxes
    // cover y 42 to 55 and 62 to 75; the gap of 6 keeps them apart.
    bool inBox = false;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        // The stride is in bytes and may exceed four times the width, so the row is found in bytes
        // before the cast to pixels.
        const unsigned char* bytes = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        const auto* row = reinterpret_cast<const uint32_t*>(bytes);
        // Column 45 is the indents of 20 and 20 plus half the box's width of 10. The mask drops
        // the top byte, which holds no colour. The definition's 255 has red in its low byte, while
        // cairo's pixel has it in the third.
        const bool red = (row[45] & 0xFFFFFF) == 0xFF0000;
        boxes += red && !inBox;
        inBox = red;
    }
    cairo_surface_destroy(surface);
    // 3 departments * 2 employees * 2 orders; a department without its grandchildren would bring
    // the count down by 4.
    EXPECT_EQ(boxes, 12);
}

TEST_F(NestedLevels, EveryDepartmentsOrdersArePrintedUnderTheirEmployee) {
    const std::string pdf = (dir / "levels.pdf").string();
    const testtools::HostRun r = run({"--print", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream text(testtools::run("pdftotext -layout '" + pdf + "' -"));
    std::vector<std::string> words;
    // Splitting at white space makes the comparison depend on the order of the words, not on their
    // spacing.
    for (std::string w; text >> w;) words.push_back(w);
    std::vector<std::string> expected;
    const char* const departments[] = {"Sales", "Research", "Support"};
    const char* const staff[] = {"ann", "bob", "cy", "dee", "eve", "fay"};
    for (int d = 0; d < 3; ++d) {
        expected.push_back(departments[d]);
        // Department d has the employees at 2d and 2d + 1, and the one at e has the orders 10 * (e
        // + 1) + 1 and + 2. For d = 1 the first is e = 2: "cy" with orders 31 and 32.
        for (int e = 2 * d; e < 2 * d + 2; ++e) {
            expected.push_back(staff[e]);
            for (int o = 1; o <= 2; ++o) expected.insert(expected.end(), {"order", std::to_string(10 * (e + 1) + o)});
        }
    }
    // Comparing the whole list also catches a word printed twice or under the wrong employee.
    EXPECT_EQ(words, expected);
}

}  // namespace
