/*
 * The demo: a window that paints a small grid of texts and lines, written as
 * a PNG to the build folder so that a person can look at what the layer draws.
 */
#include "window_fixture.h"

#include <cstdio>
#include <string>

#include "platform/region.h"
#include "platform/syscolor_brush.h"
#include "platform/text.h"

using namespace pftest;

namespace {

// Paints a table of four columns and five rows into a real window and saves the window as a
// picture. The test installs a hook that answers WM_PAINT by calling paintGrid, invalidates the
// window and runs the message loop, so the painting is done before a pixel is read or the file
// written. The count of live GDI objects taken at the start must be reached again at the end,
// which holds paintGrid to deleting what it creates.
class Demo : public WindowTest {};

void paintGrid(HDC dc, const RECT& client) {
    const char16_t* heads[] = {u"Region", u"Quarter", u"Revenue", u"Status"};
    const char16_t* rows[][4] = {
        {u"North", u"Q1", u"12,400.50", u"\u2714"},
        {u"South", u"Q1", u"9,870.00", u""},
        {u"East & West", u"Q2", u"1,234,567.89", u"\u2714"},
        {u"A region whose name is too long", u"Q3", u"0.00", u""},
    };
    const int widths[] = {150, 70, 110, 60};
    const int rowHeight = 22;
    HFONT body = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    HFONT bold = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    HFONT check = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, u"Wingdings");
    HPEN grid = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HBRUSH head = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    // The first object of each kind that SelectObject returns is kept, because the DC must have it
    // back before the pens and fonts made here are deleted.
    HGDIOBJ oldPen = SelectObject(dc, grid);
    HGDIOBJ oldFont = SelectObject(dc, bold);
    int x = 10;
    for (int c = 0; c < 4; ++c) {
        RECT cell{x, 10, x + widths[c], 10 + rowHeight};
        FillRect(dc, &cell, head);
        RECT text{cell.left + 4, cell.top, cell.right - 4, cell.bottom};
        DrawTextW(dc, heads[c], -1, &text, DT_SINGLELINE | DT_VCENTER | (c == 2 ? DT_RIGHT : DT_LEFT));
        x += widths[c];
    }
    for (int r = 0; r < 4; ++r) {
        x = 10;
        // Row 0 of the data starts at 32, just below the heading row, which covers 10 to 32.
        int top = 10 + rowHeight * (r + 1);
        for (int c = 0; c < 4; ++c) {
            RECT text{x + 4, top, x + widths[c] - 4, top + rowHeight};
            if (c == 3) {
                SelectObject(dc, check);
                SetTextColor(dc, RGB(0, 128, 0));
                // The cell's own string only tells whether the row is marked; the mark itself is
                // this character in the symbol font.
                DrawTextW(dc, rows[r][c][0] ? u"\u00fc" : u"", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
                // Back to black, or the texts of the next row would be green too.
                SetTextColor(dc, 0);
            } else {
                SelectObject(dc, body);
                // DT_NOPREFIX keeps the ampersand of "East & West", which would otherwise be taken
                // as a mnemonic prefix.
                DrawTextW(dc, rows[r][c], -1, &text,
                          DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | (c == 2 ? DT_RIGHT : DT_LEFT));
            }
            x += widths[c];
        }
    }
    int right = 10 + 150 + 70 + 110 + 60, bottom = 10 + rowHeight * 5;
    for (int r = 0; r <= 5; ++r) {
        MoveToEx(dc, 10, 10 + rowHeight * r, nullptr);
        // LineTo leaves out its end point, so the line goes to 401 for the pixel at x = 400 to be
        // drawn.
        LineTo(dc, right + 1, 10 + rowHeight * r);
    }
    x = 10;
    for (int c = 0; c <= 4; ++c) {
        MoveToEx(dc, x, 10, nullptr);
        LineTo(dc, x, bottom + 1);
        // Five lines bound four columns; the last one has no width to add.
        if (c < 4) x += widths[c];
    }
    // Frames the second data row, which starts at 54: 55 to 76 and from x = 11 stays inside the
    // grid lines.
    RECT focus{11, 10 + rowHeight * 2 + 1, right, 10 + rowHeight * 3};
    SetTextColor(dc, 0);
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
    SelectObject(dc, body);
    RECT note{10, bottom + 8, right, bottom + 60};
    DrawTextW(dc, u"Drawn by the platform layer: &Lines end before their last pixel, texts are "
                  u"DejaVu substitutes of the faces that reports name.",
              -1, &note, DT_WORDBREAK);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    DeleteObject(body);
    DeleteObject(bold);
    DeleteObject(check);
    DeleteObject(grid);
    DeleteObject(head);
}

TEST_F(Demo, GridOfTextsAndLinesIsWrittenAsPng) {
    int before = pfLiveGdiObjectCount();
    HWND top = CreateWindowExW(0, logClass, u"demo", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 422, 190, nullptr,
                               nullptr, nullptr, nullptr);
    nameWindow(top, "demo");
    setHook([](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT client;
        GetClientRect(h, &client);
        paintGrid(dc, client);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
    InvalidateRect(top, nullptr, TRUE);
    pfRunUntilIdle();
    EXPECT_EQ(pfWindowPixel(top, 10, 10), GetSysColor(COLOR_BTNSHADOW));   // a grid corner
    std::string path = std::string(TF_BINARY_DIR) + "/platform_demo.png";
    // A file left by an earlier run must not pass for this one's.
    std::remove(path.c_str());
    ASSERT_TRUE(pfWriteWindowPng(top, path.c_str()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // Byte 0 of a PNG signature is not a letter; the name follows in bytes 1 to 3.
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    DestroyWindow(top);
    EXPECT_EQ(pfLiveGdiObjectCount(), before);
}

} // namespace
