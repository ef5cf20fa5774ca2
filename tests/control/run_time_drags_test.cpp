// Moving and resizing at run time on a shown report: the cursor arms the drag of what
// lies under the pointer, a dragged object lands where its last frame was drawn and
// its definition follows in report units (event 0x935), a row dragged at its bottom
// border gets its own height, and the inverted feedback leaves the window as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cursor_resources.h"
#include "base/module_instance.h"
#include "control/selection.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "paint/column_sheet.h"
#include "paint/view_geometry.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/paint.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tf_window.h"
#include "tests/control/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

constexpr uint16_t kObjectsChanged = 0x935;

// A box of 100 x 60 pixels at (40, 20) in each 100-pixel row; a plain box at the
// bottom right of the row.
constexpr const char16_t* kBoxes =
    u"release 11;\r\ntabulaform(units=1 row.resize=1)\r\nheader(height=0)\r\ndetail(height=100)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
    u"rectangle(band=detail x=\"40\" y=\"20\" height=\"60\" width=\"100\" name=box moveable=1 resizeable=1 "
    u"pointer=\"Cross!\")\r\n"
    u"rectangle(band=detail x=\"200\" y=\"90\" height=\"10\" width=\"40\" name=plain)\r\n"
    u"data(1, 2, 3)\r\n";

// The same geometry in thousandths of an inch: the box at (96, 48) pixels, 96 x 48.
constexpr const char16_t* kInches =
    u"release 11;\r\ntabulaform(units=2)\r\nheader(height=0)\r\ndetail(height=1500)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
    u"rectangle(band=detail x=\"1000\" y=\"500\" height=\"500\" width=\"1000\" name=box moveable=1 resizeable=1)\r\n"
    u"line(band=detail x1=\"3000\" y1=\"1000\" x2=\"2000\" y2=\"500\" name=slope moveable=1)\r\n"
    u"data(1, 2)\r\n";

// Rows of 20 pixels whose stretching items follow a row's own height.
constexpr const char16_t* kRows =
    u"release 11;\r\ntabulaform(units=1 row.resize=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\")\r\n column=(type=long name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"40\" name=a edit.limit=0)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"2\" height=\"16\" width=\"40\" name=b ddlb.allowedit=yes)\r\n"
    u"compute(band=detail expression=\"a + b\" x=\"100\" y=\"4\" height=\"12\" width=\"40\" name=total)\r\n"
    u"data(1, 1, 2, 2, 3, 3)\r\n";

// A grid of columns a (x 2, 50 wide), b (54, 80) and c (136, 30) under a 20-pixel
// header with b's heading.
constexpr const char16_t* kGrid =
    u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0 grid.columnmove=yes)\r\n"
    u"header(height=20)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\")"
    u" column=(type=long name=c dbname=\"t.c\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"15\" width=\"50\" name=a)\r\n"
    u"column(band=detail id=2 x=\"60\" y=\"0\" height=\"15\" width=\"80\" name=b)\r\n"
    u"column(band=detail id=3 x=\"200\" y=\"0\" height=\"15\" width=\"30\" name=c)\r\n"
    u"text(band=header x=\"60\" y=\"0\" height=\"15\" width=\"80\" text=\"B\" name=b_t)\r\n"
    u"data(1, 2, 3)\r\n";

class RunTimeDrags : public ControlTest {
protected:
    void show(const char16_t* definition, uint32_t style = 0) {
        record = compile(definition);
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);   // the mouse finds shown windows only
        control = makeControl(record, WS_VISIBLE | style, 300, 300);
        ASSERT_NE(control, nullptr);
        pfResetInput();
        owner().heard.clear();
    }
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    std::u16string describe(const std::u16string& request) {
        char16_t* answer = tfDescribe(control, request.c_str());
        std::u16string text = answer ? answer : u"(null)";
        if (answer) tfStgFree(control, answer);
        return text;
    }
    int heardCount(uint16_t code) const {
        int n = 0;
        for (const auto& e : owner().heard) n += e.code == code;
        return n;
    }
    std::vector<COLORREF> pixels(const std::vector<POINT>& at) {
        HDC dc = GetDC(control);
        std::vector<COLORREF> colours;
        for (const POINT& p : at) colours.push_back(GetPixel(dc, p.x, p.y));
        ReleaseDC(control, dc);
        return colours;
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(RunTimeDrags, TheCursorArmsTheDragOfWhatLiesUnderThePointer) {
    show(kBoxes);
    HCURSOR rowResize = LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(5));
    HCURSOR arrow = reinterpret_cast<HCURSOR>(GetClassLongPtrW(control, GCLP_HCURSOR));
    struct Case {
        int x, y;
        uint16_t action;
        HCURSOR cursor;
    } cases[] = {
        {38, 50, 4, LoadCursorW(nullptr, IDC_SIZEWE)},     {142, 50, 5, LoadCursorW(nullptr, IDC_SIZEWE)},
        {90, 18, 1, LoadCursorW(nullptr, IDC_SIZENS)},     {90, 82, 6, LoadCursorW(nullptr, IDC_SIZENS)},
        {38, 18, 2, LoadCursorW(nullptr, IDC_SIZENWSE)},   {142, 82, 8, LoadCursorW(nullptr, IDC_SIZENWSE)},
        {142, 21, 3, LoadCursorW(nullptr, IDC_SIZENESW)},  {38, 79, 7, LoadCursorW(nullptr, IDC_SIZENESW)},
        {90, 50, 9, LoadCursorW(nullptr, IDC_CROSS)},      // inside: the object's own pointer
        {90, 150, 9, LoadCursorW(nullptr, IDC_CROSS)},     // the box of the second row
        {270, 98, 10, rowResize},                          // the row's bottom border
        {220, 98, 0, arrow},                               // the same border under another object
        {270, 50, 0, arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        pfMouseMove(control, c.x, c.y);
        EXPECT_EQ(record->mouseAction, c.action);
        EXPECT_EQ(GetCursor(), c.cursor);
    }
    // Without row.resize the border is a plain point.
    tfModify(control, u"tabulaform.row.resize=0");
    pfMouseMove(control, 270, 98);
    EXPECT_EQ(record->mouseAction, 0);
}

TEST_F(RunTimeDrags, AMovedObjectLandsWhereItsFrameWasInReportUnits) {
    show(kInches);
    pfDrag(control, 140, 70, 155, 77);   // +15, +7 pixels
    // 111 and 55 pixels at 96 dots per inch, the size kept.
    EXPECT_EQ(describe(u"box.x"), u"1156");
    EXPECT_EQ(describe(u"box.y"), u"572");
    EXPECT_EQ(describe(u"box.width"), u"1000");
    EXPECT_EQ(describe(u"box.height"), u"500");
    EXPECT_EQ(heardCount(kObjectsChanged), 1);

    // Moved away and back to where it started: nothing changes, nobody is told.
    owner().heard.clear();
    pfMouseDown(control, 150, 75);
    pfMouseMove(control, 180, 90);
    pfMouseMove(control, 150, 75);
    pfMouseUp(control, 150, 75);
    EXPECT_EQ(describe(u"box.x"), u"1156");
    EXPECT_EQ(heardCount(kObjectsChanged), 0);
    EXPECT_EQ(record->objectDrag, nullptr);
}

TEST_F(RunTimeDrags, AResizeKeepsTheLastFrameThatWasNotEmpty) {
    show(kInches);
    // The right edge (x 192) dragged left past the left edge (96) in steps of 36:
    // widths 60 and 24 are drawn, then nothing further.
    pfDrag(control, 193, 70, 49, 70, 4);
    EXPECT_EQ(describe(u"box.x"), u"1000");
    EXPECT_EQ(describe(u"box.width"), u"250");
    EXPECT_EQ(heardCount(kObjectsChanged), 1);
}

TEST_F(RunTimeDrags, AMovedLineTakesBothEndsAlong) {
    show(kInches);
    // The line runs from (288, 96) back up to (192, 48); grabbed in its middle.
    pfDrag(control, 240, 72, 230, 82);
    EXPECT_EQ(describe(u"slope.x1"), u"2895");   // 278 pixels
    EXPECT_EQ(describe(u"slope.y1"), u"1104");   // 106
    EXPECT_EQ(describe(u"slope.x2"), u"1895");   // 182
    EXPECT_EQ(describe(u"slope.y2"), u"604");    // 58
}

TEST_F(RunTimeDrags, ARowDraggedAtItsBorderGetsItsOwnHeight) {
    show(kRows);
    auto rowHeight = [&](int row) { return describe(u"evaluate('rowheight()', " + std::u16string(1, char16_t(u'0' + row)) + u")"); };
    pfDrag(control, 250, 18, 250, 28);   // row 1 grows by 10
    EXPECT_EQ(rowHeight(1), u"30");
    EXPECT_EQ(rowHeight(2), u"20");
    RECT second{};
    ASSERT_TRUE(tfGetRowRect(record, &second, 1));
    EXPECT_EQ(second.top, 30);
    // The first resize made the stretching items follow their row; the plain column
    // keeps its height.
    EXPECT_EQ(describe(u"a.height"), u"\"16\trowheight()-(2)\"");
    EXPECT_EQ(describe(u"total.height"), u"\"12\trowheight()-(4)\"");
    EXPECT_EQ(describe(u"b.height"), u"16");

    // A second resize changes only that row's height.
    pfDrag(control, 250, 48, 250, 43);   // row 2's border, up by 5
    EXPECT_EQ(rowHeight(2), u"15");
    EXPECT_EQ(describe(u"a.height"), u"\"16\trowheight()-(2)\"");
    // Released above the row's top: the row keeps no height, not a negative one.
    pfDrag(control, 250, 62, 250, 15);
    EXPECT_EQ(rowHeight(3), u"0");
    // A resize by nothing changes nothing.
    pfDrag(control, 250, 28, 250, 28);
    EXPECT_EQ(rowHeight(1), u"30");
}

TEST_F(RunTimeDrags, TheInvertedFeedbackLeavesTheWindowAsItWas) {
    show(kBoxes);
    // Points of the frame drawn 20 right and 40 down (the box grown by the frame's 4
    // pixels, a pen of 3 inside), and of the frame where the box stands.
    std::vector<POINT> moved, start;
    for (int x = 60; x <= 160; x += 5) moved.push_back({x, 122});
    for (int y = 60; y <= 120; y += 5) moved.push_back({57, y});
    for (int x = 40; x <= 140; x += 5) start.push_back({x, 17});
    pfMouseDown(control, 90, 50);
    UpdateWindow(control);   // what the press repaints, before the first frame
    const std::vector<COLORREF> movedBefore = pixels(moved), startBefore = pixels(start);
    pfMouseMove(control, 110, 90);
    EXPECT_NE(pixels(moved), movedBefore);
    pfMouseMove(control, 90, 50);   // back: the frame moves to the box
    EXPECT_EQ(pixels(moved), movedBefore);
    EXPECT_NE(pixels(start), startBefore);
    pfMouseUp(control, 90, 50);   // nothing moved: the frame goes
    EXPECT_EQ(pixels(start), startBefore);
    EXPECT_EQ(heardCount(kObjectsChanged), 0);
}

TEST_F(RunTimeDrags, AGridColumnIsResizedAndMovedByItsHeader) {
    show(kGrid);
    pfDrag(control, 134, 10, 154, 10);   // b's right border, 20 to the right
    EXPECT_EQ(describe(u"b.width"), u"100");
    EXPECT_EQ(describe(u"b_t.width"), u"100");
    EXPECT_EQ(describe(u"c.x"), u"156");
    EXPECT_EQ(heardCount(0x935), 1);
    EXPECT_EQ(heardCount(0x936), 1);

    // a's header dragged past b's middle: a goes after b.
    owner().heard.clear();
    pfDrag(control, 25, 10, 130, 10);
    EXPECT_EQ(describe(u"b.x"), u"2");
    EXPECT_EQ(describe(u"a.x"), u"104");
    EXPECT_EQ(heardCount(0x935), 1);
    // A press on a header that does not move moves nothing.
    owner().heard.clear();
    pfClick(control, 130, 10);
    EXPECT_EQ(describe(u"a.x"), u"104");
    EXPECT_EQ(heardCount(0x935), 0);
    EXPECT_EQ(record->spreadSheet->pointerState, 0);
}

// A moved or resized column is shown as it now stands as soon as the button comes up:
// the window then looks as it does when painted anew.
TEST_F(RunTimeDrags, AColumnMovedOrResizedIsShownAtOnce) {
    const struct {
        const char* what;
        int fromX, toX;
        const char16_t* request;   // what the drag changed
        const char16_t* answer;
    } cases[] = {
        {"move", 25, 130, u"a.x", u"84"},     // a's header, past b's middle
        {"resize", 134, 104, u"b.width", u"50"},  // b's right border, 30 to the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show(kGrid);
        std::vector<POINT> client;
        for (int y = 0; y < 40; y += 2)
            for (int x = 0; x < 200; x += 2) client.push_back({x, y});
        const std::vector<COLORREF> before = pixels(client);
        pfDrag(control, c.fromX, 10, c.toX, 10);
        ASSERT_EQ(describe(c.request), c.answer);
        RECT pending;
        EXPECT_FALSE(GetUpdateRect(control, &pending, FALSE));
        const std::vector<COLORREF> shown = pixels(client);
        EXPECT_NE(shown, before);
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        EXPECT_EQ(shown, pixels(client));
        DestroyWindow(control);
        control = nullptr;
    }
}

// A resize is laid out at once: rows whose height follows a column's text are
// measured again in its new width, and the grid scrolls across as far as it now
// reaches past the window.
TEST_F(RunTimeDrags, AResizedColumnLaysOutItsRowsAndTheScrollRange) {
    show(u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0)\r\n"
         u"header(height=20)\r\ndetail(height=20 height.autosize=yes)\r\n"
         u"table(column=(type=char(100) name=s dbname=\"t.s\") column=(type=long name=t dbname=\"t.t\"))\r\n"
         u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"15\" width=\"200\" height.autosize=yes name=s)\r\n"
         u"column(band=detail id=2 x=\"210\" y=\"0\" height=\"15\" width=\"100\" name=t)\r\n"
         u"data(\"one two three four five six\", 1, \"one\", 2)\r\n");
    auto secondRowTop = [&] {
        RECT rc{};
        EXPECT_EQ(tfGetRowRect(record, &rc, 1), 1);
        return rc.top;
    };
    const LONG before = secondRowTop();
    ASSERT_GT(record->scrollLeftMax, 0) << "t reaches past the window";
    pfDrag(control, 202, 10, 42, 10);   // s's right border: 40 pixels wide
    ASSERT_EQ(describe(u"s.width"), u"40");
    EXPECT_GT(secondRowTop(), before) << "the first row wraps its words";
    EXPECT_EQ(record->scrollLeftMax, 0) << "t ends at 144";
    pfDrag(control, 42, 10, 242, 10);
    ASSERT_EQ(describe(u"s.width"), u"240");
    EXPECT_GT(record->scrollLeftMax, 0) << "t ends at 344";
}

TEST_F(RunTimeDrags, AHeaderTakenForAMoveSelectsItsColumn) {
    struct Case {
        int key;                 // held through the drag, 0 none
        const char16_t* before;  // the selection the drag starts from
        const char16_t* after;
    } cases[] = {
        {0, u"", u"1/3/a"},
        {0, u"1/2/c", u"1/3/a"},
        {VK_CONTROL, u"1/2/c", u"1/2/c;1/3/a"},
        {VK_CONTROL, u"", u"1/3/a"},
        {VK_SHIFT, u"2/3/c", u"1/3/a/b/c"},   // from the selection's column to a
    };
    // The grid with three rows.
    std::u16string grid = kGrid;
    grid.replace(grid.find(u"data("), std::u16string::npos, u"data(1, 2, 3, 4, 5, 6, 7, 8, 9)\r\n");
    for (const Case& c : cases) {
        show(grid.c_str());
        ASSERT_EQ(tfSetSelection(record, c.before), 1);
        if (c.key) pfKeyDown(c.key);
        pfDrag(control, 25, 10, 130, 10);   // a's header, past b's middle
        if (c.key) pfKeyUp(c.key);
        EXPECT_EQ(zvshrUtf16ToUtf8(tfGetSelection(record)), zvshrUtf16ToUtf8(c.after))
            << c.key << " " << zvshrUtf16ToUtf8(c.before);
        EXPECT_EQ(describe(u"a.x"), u"84") << "the column still moves after b";
        DestroyWindow(control);
        control = nullptr;
    }
}

TEST_F(RunTimeDrags, TheSplitBoxIsDraggedWhereTheViewSplits) {
    show(u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
         u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
         u"column(band=detail id=1 x=\"900\" y=\"0\" height=\"16\" width=\"300\" name=far)\r\ndata(1, 2)\r\n",
         uint32_t(WS_VSCROLL | WS_HSCROLL) | uint32_t(TF_STYLE_SPLIT_SCROLL));
    HWND box = GetDlgItem(control, 4);
    ASSERT_NE(box, nullptr);
    RECT rect{};
    GetWindowRect(box, &rect);
    POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ScreenToClient(control, &middle);
    pfMouseMove(control, middle.x, middle.y);
    EXPECT_EQ(GetCursor(), tfModuleCursor(TF_CURSOR_SPLIT));
    pfDrag(control, middle.x, middle.y, 150, 50);
    EXPECT_EQ(record->splitPosition, 149);
    EXPECT_EQ(record->rightPaneScrollLeft, 154);
    EXPECT_FALSE(record->splitDragging);
}

}  // namespace
