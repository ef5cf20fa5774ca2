// Sparse columns on the screen: an object named by the sparse names is left out
// where its value repeats the row above, compared by the column's type; the list's
// first object that differs brings back every object after it; the first row shown
// and the first row of a group show every value; the names follow Modify and a
// saved image; an item change repaints the row below it, new names the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/report_image.h"
#include "model/report_record.h"
#include "paint/view_geometry.h"
#include "platform/paint.h"
#include "rows/row_insert.h"
#include "tests/paint/painted_report.h"
#include "tf_items.h"
#include "tf_library.h"
#include "tf_requests.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kRowHeight = 20;

// Rows of a (long) and b (text) shown as a red box, a green box, and a blue box for
// the computed field c = a * 10, each filled with its background where it is drawn.
const std::u16string kThreeObjects =
    u"detail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\") column=(type=char(10) name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"20\" width=\"50\" name=a"
    u" background.mode=\"0\" background.color=\"255\")\r\n"
    u"column(band=detail id=2 x=\"60\" y=\"0\" height=\"20\" width=\"50\" name=b"
    u" background.mode=\"0\" background.color=\"65280\")\r\n"
    u"compute(band=detail x=\"120\" y=\"0\" height=\"20\" width=\"50\" expression=\"a * 10\" name=c"
    u" background.mode=\"0\" background.color=\"16711680\")\r\n";

// Six rows: b changes where a repeats (row 2), a changes where b repeats (row 3), and
// two nulls follow each other in b (rows 4 and 5).
const std::u16string kSixRows = u"data(1, \"x\", 1, \"x\", 1, \"y\", 2, \"y\", 2, null, 2, null)\r\n";

std::u16string sparse(const std::u16string& names) { return u"sparse(names=\"" + names + u"\")\r\n"; }

// Which rows show the box whose left edge is at x in its colour, as "1" and "0".
std::string shown(PaintedReport& r, int x, COLORREF colour, int rows) {
    std::string out;
    for (int row = 0; row < rows; ++row) out += r.pixel(x + 45, row * kRowHeight + 10) == colour ? '1' : '0';
    return out;
}

// The answer of a Describe or the error of a Modify ("" for none), freed.
std::string request(HWND window, char16_t* (*call)(HWND__*, const char16_t*), const std::u16string& text) {
    char16_t* answer = call(window, text.c_str());
    const std::string out = answer ? zvshrUtf16ToUtf8(answer) : "";
    if (answer) tfStgFree(window, answer);
    return out;
}

class SparseColumns : public painttest::PaintTest {};

TEST_F(SparseColumns, ARepeatedValueIsLeftOutUntilAnEarlierNameDiffers) {
    const struct {
        std::u16string names;
        std::string a, b, c;
    } cases[] = {
        {u"a\tb", "100100", "101110", "111111"},
        // b first: where b differs, a shows even though it repeats.
        {u"b\ta", "101110", "101010", "111111"},
        {u"c", "111111", "111111", "100100"},
        // A column number stands for its column object.
        {u"2", "111111", "101010", "111111"},
        // Names of nothing and numbers past the columns are skipped.
        {u"nothing\t99\t0", "111111", "111111", "111111"},
    };
    for (const auto& c : cases) {
        const std::string names = zvshrUtf16ToUtf8(c.names);
        PaintedReport r(definition(u"", kThreeObjects + kSixRows + sparse(c.names)));
        ASSERT_TRUE(r.ok()) << r.error();
        r.paint();
        EXPECT_EQ(shown(r, 0, kRed, 6), c.a) << names;
        EXPECT_EQ(shown(r, 60, kGreen, 6), c.b) << names;
        EXPECT_EQ(shown(r, 120, kBlue, 6), c.c) << names;
    }
}

TEST_F(SparseColumns, ValuesCompareByTheColumnsType) {
    const struct {
        std::u16string type, first, second;
        bool repeats;
    } cases[] = {
        {u"long", u"5", u"5", true},
        {u"long", u"5", u"6", false},
        {u"long", u"null", u"null", true},
        {u"long", u"null", u"0", false},
        {u"number", u"1.5", u"1.5", true},
        {u"number", u"1.5", u"1.25", false},
        // Equal values, though written differently.
        {u"decimal(2)", u"2.50", u"2.5", true},
        {u"decimal(2)", u"2.5", u"2.51", false},
        {u"real", u"0.5", u"0.5", true},
        {u"ulong", u"4294967295", u"4294967295", true},
        {u"ulong", u"4294967295", u"4294967294", false},
        {u"date", u"2024-01-31", u"2024-01-31", true},
        {u"date", u"2024-01-31", u"2024-02-01", false},
        {u"datetime", u"2024-01-31 10:00:00", u"2024-01-31 10:00:00", true},
        {u"datetime", u"2024-01-31 10:00:00", u"2024-01-31 10:00:01", false},
        {u"time", u"10:00:00", u"10:00:00", true},
        {u"time", u"10:00:00", u"11:00:00", false},
        {u"char(10)", u"\"abc\"", u"\"abc\"", true},
        // Collation tells the cases apart.
        {u"char(10)", u"\"abc\"", u"\"Abc\"", false},
    };
    for (const auto& c : cases) {
        const std::string label = zvshrUtf16ToUtf8(c.type + u" " + c.first + u" " + c.second);
        PaintedReport r(definition(
            u"", u"detail(height=20)\r\ntable(column=(type=" + c.type + u" name=v dbname=\"t.v\"))\r\n"
                 u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"20\" width=\"50\" name=v"
                 u" background.mode=\"0\" background.color=\"255\")\r\n"
                 u"data(" + c.first + u", " + c.second + u")\r\n" + sparse(u"v")));
        ASSERT_TRUE(r.ok()) << r.error() << label;
        r.paint();
        EXPECT_EQ(shown(r, 0, kRed, 2), c.repeats ? "10" : "11") << label;
    }
}

TEST_F(SparseColumns, TheFirstRowShownAndTheFirstRowOfAGroupShowEveryValue) {
    const std::u16string fourRows = u"data(1, \"x\", 1, \"x\", 1, \"y\", 1, \"y\")\r\n";
    {
        // The view starts at row 2.
        PaintedReport r(definition(u"", kThreeObjects + fourRows + sparse(u"a")), 800, 40);
        ASSERT_TRUE(r.ok()) << r.error();
        r->scrollTop = 2 * kRowHeight;
        tfComputeVisibleRows(r.get());
        r.paint();
        EXPECT_EQ(shown(r, 0, kRed, 2), "10");
    }
    {
        // Grouped by b: a group starts at row 2.
        PaintedReport r(definition(u"", kThreeObjects + u"group(level=1 header.height=0 trailer.height=0 by=(2))\r\n" +
                                             fourRows + sparse(u"a")));
        ASSERT_TRUE(r.ok()) << r.error();
        r.paint();
        EXPECT_EQ(shown(r, 0, kRed, 4), "1010");
    }
}

TEST_F(SparseColumns, TheNamesFollowModifyAndASavedImage) {
    PaintedReport r(definition(u"", kThreeObjects + kSixRows + sparse(u"a")));
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    ASSERT_EQ(shown(r, 0, kRed, 6), "100100");

    // The old names' objects show again; the new ones hide their repeats.
    EXPECT_EQ(request(r.window(), tfModify, u"tabulaform.sparse='b'"), "");
    EXPECT_EQ(request(r.window(), tfDescribe, u"tabulaform.sparse"), "b");
    r.paint();
    EXPECT_EQ(shown(r, 0, kRed, 6), "111111");
    EXPECT_EQ(shown(r, 60, kGreen, 6), "101010");

    // A saved image keeps the names and hides the same repeats when loaded.
    std::vector<uint8_t> image;
    ASSERT_TRUE(tfWriteReportImage(r.get(), [&](const void* data, size_t size) {
        image.insert(image.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        return true;
    }));
    {
        PaintedReport loaded(tfLoadMemory(image.data(), image.size()), 800, 600);
        ASSERT_TRUE(loaded.ok());
        EXPECT_EQ(request(loaded.window(), tfDescribe, u"tabulaform.sparse"), "b");
        // The image holds no rows: three are given.
        const char16_t* texts[] = {u"x", u"x", u"y"};
        for (int row = 1; row <= 3; ++row) {
            tfTableAppendNewRow(loaded->table, 0);
            ASSERT_EQ(tfSetItemLong(loaded.window(), row, 1, 1), 0);
            ASSERT_EQ(tfSetItemString(loaded.window(), row, 2, texts[row - 1]), 0);
        }
        tfComputeVisibleRows(loaded.get());
        loaded.paint();
        EXPECT_EQ(shown(loaded, 0, kRed, 3), "111");
        EXPECT_EQ(shown(loaded, 60, kGreen, 3), "101");
    }

    // A destroyed sparse object leaves the list; the others keep hiding their repeats.
    EXPECT_EQ(request(r.window(), tfModify, u"tabulaform.sparse='a~tb' destroy b"), "");
    EXPECT_EQ(r->sparseCount, 1);
    r.paint();
    EXPECT_EQ(shown(r, 0, kRed, 6), "100100");
    EXPECT_EQ(shown(r, 60, kGreen, 6), "000000");
}

TEST_F(SparseColumns, AChangedItemRepaintsTheRowBelowItAndNewNamesTheWindow) {
    PaintedReport r(definition(u"", kThreeObjects + kSixRows + sparse(u"a")), 800, 600, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    ValidateRect(r.window(), nullptr);
    // Row 1 (from 0) takes a new value: row 2 no longer repeats it.
    ASSERT_EQ(tfSetItemDouble(r.window(), 2, 1, 7), 0);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(r.window(), &update, FALSE));
    EXPECT_LE(update.top, 1 * kRowHeight);
    EXPECT_GE(update.bottom, 3 * kRowHeight);
    r.paint();
    EXPECT_EQ(shown(r, 0, kRed, 6), "111100");

    // New names repaint the whole window.
    ValidateRect(r.window(), nullptr);
    const painttest::PaintWatch watch(r.window());
    EXPECT_EQ(request(r.window(), tfModify, u"tabulaform.sparse='b'"), "");
    EXPECT_EQ(watch.paints(), 1);
    EXPECT_EQ(watch.box().top, 0);
    EXPECT_EQ(watch.box().bottom, 600);
}

TEST_F(SparseColumns, AChangedItemRepaintsTheRowBelowOnlyWhenASparseObjectReadsIt) {
    const struct {
        std::u16string names;
        int column;           // 1 a, 2 b
        bool rowBelow;        // the row below row 1 repaints too
    } cases[] = {
        {u"a", 1, true},
        // The computed field reads a.
        {u"c", 1, true},
        // No sparse object reads b: only its own row repaints.
        {u"a", 2, false},
        {u"c", 2, false},
        {u"b", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.names.c_str()) + " column " + std::to_string(c.column));
        PaintedReport r(definition(u"", kThreeObjects + kSixRows + sparse(c.names)), 800, 600, WS_POPUP | WS_VISIBLE);
        ASSERT_TRUE(r.ok()) << r.error();
        r.paint();
        ValidateRect(r.window(), nullptr);
        ASSERT_EQ(c.column == 1 ? tfSetItemDouble(r.window(), 2, 1, 7) : tfSetItemString(r.window(), 2, 2, u"z"), 0);
        RECT update{};
        ASSERT_TRUE(GetUpdateRect(r.window(), &update, FALSE));
        EXPECT_LE(update.top, 1 * kRowHeight);
        if (c.rowBelow) EXPECT_GE(update.bottom, 3 * kRowHeight);
        else EXPECT_LT(update.bottom, 2 * kRowHeight + kRowHeight / 2);  // the object's edge pixel aside
    }
}

} // namespace
