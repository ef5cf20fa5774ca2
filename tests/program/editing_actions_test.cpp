/*
 * The host program editing in place on the shown report: a click puts the editor on
 * the item, typed text reaches the row when Tab leaves it, Escape takes an edit back,
 * a refused text keeps the item, --accept after a refused --accept edits its own item
 * (shown or window-less), a drop-down list stores the data value of the entry
 * chosen by keys and shows its display value, digits typed into a date mask fill its
 * positions, a click toggles a check box, and a PNG written straight after a click
 * shows the editor's text and the rest of the report. Cells are found from the objects' places,
 * which Describe reports.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "platform/window.h"
#include "tests/program/in_process_run.h"

namespace {

using Outcome = testtools::HostRun;

const char* kDefinition =
    "release 11;\ntabulaform(units=1)\nheader(height=0)\ndetail(height=24)\n"
    "table(column=(type=char(20) name=name dbname=\"e.name\" validation=\"gettext() <> 'Bad'\" "
    "validationmsg=\"'No bad names'\")\n"
    " column=(type=number name=dept dbname=\"e.dept\" values=\"Sales\t10/Support\t20/\")\n"
    " column=(type=date name=start dbname=\"e.start\")\n"
    " column=(type=char(1) name=active dbname=\"e.active\"))\n"
    "column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"100\" tabsequence=10 name=name_obj)\n"
    "column(band=detail id=2 x=\"110\" y=\"2\" height=\"20\" width=\"100\" tabsequence=20 name=dept_obj "
    "ddlb.allowedit=no)\n"
    "column(band=detail id=3 x=\"220\" y=\"2\" height=\"20\" width=\"100\" tabsequence=30 name=start_obj "
    "editmask.mask=\"yyyy-mm-dd\")\n"
    "column(band=detail id=4 x=\"330\" y=\"2\" height=\"20\" width=\"60\" tabsequence=40 name=active_obj "
    "checkbox.text=\"\" checkbox.on=\"Y\" checkbox.off=\"N\")\n"
    "data(\"Ann\", 10, 2020-01-01, \"Y\", \"Bob\", 10, 2021-05-05, \"N\")\n";

Outcome run(std::vector<std::string> actions, const std::string& definition = kDefinition) {
    actions.insert(actions.begin(), "-");
    return programtest::runInProcess(actions, definition);
}

// The client point inside an object on a row (from 1): its place as Describe gives
// it, a few pixels in.
std::vector<std::string> clickOn(const std::string& object, int row) {
    Outcome x = run({"--describe", object + ".x"});
    Outcome y = run({"--describe", object + ".y"});
    const int left = std::stoi(x.out), top = std::stoi(y.out);
    return {"--click", std::to_string(left + 5), std::to_string((row - 1) * 24 + top + 5)};
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A line of --data (rows from 1), its fields split at tabs.
std::vector<std::string> dataRow(const std::string& data, int row) {
    std::istringstream lines(data);
    std::string line;
    for (int i = 0; i < row; ++i) std::getline(lines, line);
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    return fields;
}

std::vector<std::string> row2(const std::string& data) { return dataRow(data, 2); }

TEST(HostEditingActions, EditorsTakeTypedTextIntoTheRow) {
    const int windowsBefore = pfLiveWindowCount();
    struct Case {
        const char* what;
        std::vector<std::string> actions;
        size_t field;
        std::string shown;
    } cases[] = {
        {"typed and left by Tab", join({{"--window"}, clickOn("name_obj", 2), {"--type", "Smith", "--key", "Tab"}}), 0,
         "Smith"},
        {"taken back by Escape", join({{"--window"}, clickOn("name_obj", 2), {"--type", "Jones", "--key", "Esc Tab"}}), 0,
         "Bob"},
        {"a list entry chosen by keys", join({{"--window"}, clickOn("dept_obj", 2), {"--key", "Alt+Down Down Enter Tab"}}),
         1, "20"},
        {"a check box toggled by a click", join({{"--window"}, clickOn("active_obj", 2)}), 3, "Y"},
        {"digits typed into a date mask", join({{"--window"}, clickOn("start_obj", 2), {"--type", "20240301", "--key", "Tab"}}),
         2, "3/1/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> actions = c.actions;
        actions.push_back("--data");
        Outcome r = run(actions);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> fields = row2(r.out);
        ASSERT_GT(fields.size(), c.field) << r.out;
        EXPECT_EQ(fields[c.field], c.shown) << r.out;
    }
    EXPECT_EQ(pfLiveWindowCount(), windowsBefore);
}

// The pixels of an object's cell on a row (from 1) in the PNG that `actions` write,
// as cairo's reader takes the file.
std::vector<uint32_t> cellPixels(std::vector<std::string> actions, const std::string& object, int row,
                                 const std::string& file) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / file).string();
    actions.insert(actions.end(), {"--png", path});
    Outcome r = run(actions);
    EXPECT_EQ(r.status, 0) << r.err;
    const int left = std::stoi(run({"--describe", object + ".x"}).out);
    const int top = (row - 1) * 24 + std::stoi(run({"--describe", object + ".y"}).out);
    const int width = std::stoi(run({"--describe", object + ".width"}).out);
    const int height = std::stoi(run({"--describe", object + ".height"}).out);
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    std::vector<uint32_t> pixels;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(png);
    EXPECT_FALSE(pixels.empty()) << path;
    return pixels;
}

TEST(HostEditingActions, AListEntryChosenByKeysShowsItsDisplayValue) {
    // The cell as it shows once 20 ("Support") is set directly, and as it shows 10
    // ("Sales"), the list reached by Tab from the name and the same keys after: the
    // chosen entry must look like the first.
    struct Case {
        const char* what;
        std::vector<std::string> after;   // the keys after the choice
    } cases[] = {
        {"the list still current", {}},
        {"the list left by Tab", {"--key", "Tab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chosen = cellPixels(
            join({{"--window"}, clickOn("dept_obj", 2), {"--key", "Alt+Down Down Enter"}, c.after}), "dept_obj", 2,
            "chosen.png");
        const auto support = cellPixels(
            join({{"--window", "--set", "2", "2", "20"}, clickOn("name_obj", 2), {"--key", "Tab"}, c.after}), "dept_obj",
            2, "support.png");
        const auto sales =
            cellPixels(join({{"--window"}, clickOn("name_obj", 2), {"--key", "Tab"}, c.after}), "dept_obj", 2, "sales.png");
        EXPECT_NE(support, sales);
        EXPECT_EQ(chosen, support);
    }
}

TEST(HostEditingActions, APngStraightAfterAClickShowsTheEditorAndTheReport) {
    // The report's first item is current once shown: a click on it and a click on
    // another item. The clicked cell shows its text in the editor (more than one
    // colour), and every other cell shows as it does before any click.
    struct Case {
        const char* what;
        int row;
    } cases[] = {
        {"a click on the current item", 1},
        {"a click on another item", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> clicked = join({{"--window"}, clickOn("name_obj", c.row)});
        const auto editor = cellPixels(clicked, "name_obj", c.row, "editor.png");
        EXPECT_NE(std::count(editor.begin(), editor.end(), editor.front()), std::ptrdiff_t(editor.size()));
        const int other = 3 - c.row;
        EXPECT_EQ(cellPixels(clicked, "name_obj", other, "clicked.png"),
                  cellPixels({"--window"}, "name_obj", other, "plain.png"));
        EXPECT_EQ(cellPixels(clicked, "dept_obj", c.row, "clicked.png"),
                  cellPixels({"--window"}, "dept_obj", c.row, "plain.png"));
    }
}

TEST(HostEditingActions, DigitsTypedIntoADateMaskReadInTheMasksOrder) {
    struct Case {
        const char* mask;
        const char* typed;
    } cases[] = {
        {"yyyy-mm-dd", "20240301"},
        {"dd.mm.yyyy", "01032024"},
        {"dd/mm/yy", "010324"},
        {"mm/dd/yyyy", "03012024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        std::string definition = kDefinition;
        const std::string from = "editmask.mask=\"yyyy-mm-dd\"";
        definition.replace(definition.find(from), from.size(), std::string("editmask.mask=\"") + c.mask + "\"");
        std::vector<std::string> actions = clickOn("start_obj", 2);
        actions.insert(actions.begin(), "--window");
        actions.insert(actions.end(), {"--type", c.typed, "--key", "Tab", "--data"});
        Outcome r = run(actions, definition);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> fields = row2(r.out);
        ASSERT_GT(fields.size(), 2u) << r.out;
        EXPECT_EQ(fields[2], "3/1/2024");
    }
}

TEST(HostEditingActions, ARefusedTextPrintsTheRuleAndKeepsTheItem) {
    Outcome r = run(join({{"--window"}, clickOn("name_obj", 2), {"--type", "Bad", "--key", "Tab", "--data"}}));
    EXPECT_NE(r.err.find("No bad names"), std::string::npos) << r.err;
    std::vector<std::string> fields = row2(r.out);
    ASSERT_FALSE(fields.empty()) << r.out;
    EXPECT_EQ(fields[0], "Bob");
}

TEST(HostEditingActions, AnAcceptAfterARefusedAcceptEditsItsOwnItem) {
    // A refused text must not stay pending: the next --accept would find its move
    // refused by it, or write into the refused item.
    struct Case {
        const char* what;
        std::vector<std::string> first;
    } cases[] = {
        {"window-less", {"--keep-going"}},
        {"shown", {"--keep-going", "--window"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> actions = c.first;
        actions.insert(actions.end(), {"--accept", "2", "name", "Bad", "--accept", "1", "name", "Zed", "--accept", "2",
                                       "dept", "20", "--data"});
        Outcome r = run(actions);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("No bad names"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--accept: the text was refused"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("--accept: no row"), std::string::npos) << r.err;
        const std::vector<std::string> first = dataRow(r.out, 1), second = row2(r.out);
        ASSERT_GT(first.size(), 1u) << r.out;
        ASSERT_GT(second.size(), 1u) << r.out;
        EXPECT_EQ(first[0], "Zed");
        EXPECT_EQ(first[1], "10");
        EXPECT_EQ(second[0], "Bob");
        EXPECT_EQ(second[1], "20");
    }
}

}  // namespace
