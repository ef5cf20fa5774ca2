// Colours, drawing tools and symbols of graphs: system colours resolved and
// re-resolved, the default cycle, the shared brushes and pens, the fill and line of a
// style on colour and monochrome devices, and the symbol bitmaps of the module.
#include <string>

#include "tests/graph/graph_fixture.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/fill_select.h"
#include "graph/engine/painter_context.h"
#include "platform/gdi.h"
#include "platform/dib.h"
#include "platform/journal.h"
#include "platform/syscolors.h"

using namespace graphtest;

namespace {

// A memory device over a bitmap of the given depth, white, with a journal.
struct Device {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    Device(int bits, int size = 64) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(size, size, 1, UINT(bits), nullptr);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        pfStartJournal(dc);
    }
    ~Device() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // The brush a rectangle is filled with after the selection.
    std::string FillBrush(BGRFillStyle* style, int32_t part) {
        BGRDCState state{};
        EXPECT_EQ(BGRSelectFill(style, dc, dc, &state, part, nullptr), 0);
        Rectangle(dc, 0, 0, 10, 10);
        BGRRestoreFill(&state, dc);
        return pfJournal(dc).back().brush;
    }
};

TEST(GraphColours, SystemColoursResolveAndKeepTheirFlags) {
    struct Case {
        int32_t value, expected;
    } cases[] = {
        {0x4000000, int32_t(0x4000000 | GetSysColor(COLOR_BTNFACE))},
        {0x8000000 + 15, int32_t(0x8000000 | GetSysColor(15))},
        {0x8000000 + 0xFFFF, 0x8000000},                              // index -1: no colour
        {0x2000000, int32_t(0x2000000 | GetSysColor(COLOR_WINDOWTEXT))},
        {0x40000000, int32_t(0x40000000 | GetSysColor(COLOR_WINDOW))},
        {int32_t(0x80000000u), int32_t(0x80000000u | GetSysColor(COLOR_BACKGROUND))},
        {0x20000000 | 0x123456, 0x20000000 | 0x123456},               // transparent: not resolved
        {0x00ABCDEF, 0x00ABCDEF},
    };
    for (const Case& c : cases) EXPECT_EQ(BGRResolveColor(c.value), c.expected) << std::hex << c.value;
    EXPECT_EQ(BGRDefaultColor(3), 0xFF0000);
    EXPECT_EQ(BGRShadeOf(BGRDefaultColor(3)), 0x7F0000);
    EXPECT_EQ(BGRDefaultColor(14), BGRDefaultColor(0));
    EXPECT_EQ(BGRDefaultColor(-1), 0);
}

// A system colour chosen by index keeps following that index: read twice, set back as
// read, copied into another graph, and after the system colour changed.
TEST_F(GraphTest, ASystemColourByIndexStaysThatColour) {
    ASSERT_EQ(BGR_SetBkColor(graph, 0x8000000 + COLOR_BTNSHADOW), 0);
    const int32_t shadow = int32_t(0x8000000 | GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(BGR_GetBkColor(graph), shadow);
    EXPECT_EQ(BGR_GetBkColor(graph), shadow);
    EXPECT_EQ(BGR_SetBkColor(graph, BGR_GetBkColor(graph)), 1);
    const int32_t s = BGR_CreateSeries(graph, u"s", 0);
    ASSERT_EQ(BGR_SetColor(graph, 0x8000000 + COLOR_HIGHLIGHT), 0);
    BGR_DestroySeries(graph, s);
    BGR_CreateSeries(graph, u"t", 0);
    BGRGraph* copy = BGR_CopyGraph(graph);
    const int element = COLOR_BTNSHADOW;
    const COLORREF old = GetSysColor(element), changed = RGB(9, 8, 7);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    EXPECT_EQ(BGR_GetBkColor(graph), int32_t(0x8000000 | changed));
    EXPECT_EQ(BGR_GetBkColor(copy), int32_t(0x8000000 | changed));
    SetSysColors(1, &element, &old);
    int32_t background = 0;
    BGR_GetSeriesBkColor(copy, 1, &background);
    EXPECT_EQ(background, int32_t(0x8000000 | GetSysColor(COLOR_HIGHLIGHT)));
    BGR_DestroyGraph(copy);
}

// A colour object whose system colour changed resolves anew at its next read and
// lets go of the brushes and pens it made for the old colour.
TEST_F(GraphTest, ASystemColourChangeReleasesTheToolsOfTheOldColour) {
    BGRColor& colour = graph->Style()->colour;
    ASSERT_EQ(colour.Set(0x4000000), 0);
    const int before = pfLiveGdiObjectCount();
    HBRUSH brush = colour.Brush(false);
    HPEN pen = colour.Pen(0x0201, false);
    ASSERT_TRUE(brush && pen);
    EXPECT_EQ(pfLiveGdiObjectCount(), before + 2);
    EXPECT_EQ(colour.Brush(false), brush);
    EXPECT_EQ(colour.Pen(0x0201, false), pen);
    EXPECT_EQ(pfLiveGdiObjectCount(), before + 2);

    const int face = COLOR_BTNFACE;
    const COLORREF old = GetSysColor(face), changed = RGB(1, 2, 3);
    ASSERT_TRUE(SetSysColors(1, &face, &changed));
    EXPECT_EQ(colour.Value(), 0x4000000 | int32_t(changed));
    EXPECT_EQ(pfLiveGdiObjectCount(), before);
    EXPECT_EQ(BGR_GetColor(graph), 0x4000000 | int32_t(changed));
    SetSysColors(1, &face, &old);
}

// Setting the resolved colour again changes nothing and makes no system object.
TEST_F(GraphTest, SettingTheCurrentColourAgainChangesNothing) {
    const int32_t s = BGR_CreateSeries(graph, u"s", 0);
    BGRFillStyle* style = graph->SeriesAt(s)->Style();
    HBRUSH brush = style->colour.Brush(false);
    const int objects = pfLiveGdiObjectCount();
    EXPECT_EQ(BGR_SetSeriesColor(graph, s, 0x0000FF), 1);
    EXPECT_EQ(BGR_SetColor(graph, BGR_GetColor(graph)), 1);
    EXPECT_EQ(style->colour.Brush(false), brush);
    EXPECT_EQ(pfLiveGdiObjectCount(), objects);
    EXPECT_EQ(BGR_SetSeriesColor(graph, s, 0x00FF00), 0);
    EXPECT_EQ(pfLiveGdiObjectCount(), objects - 1);
}

// Series colours follow their positions; a pie slice never coloured answers the cycle
// colour of its own position.
TEST_F(GraphTest, SeriesAndPieItemsTakeTheCycleOfTheirPositions) {
    for (int i = 0; i < 14; ++i) BGR_CreateSeries(graph, (u"s" + std::u16string(1, char16_t(u'a' + i))).c_str(), 0);
    int32_t colour = 0, shade = 0;
    BGR_GetSeriesColor(graph, 3, &colour);
    BGR_GetSeriesShadeColor(graph, 3, &shade);
    EXPECT_EQ(colour, 0xFF0000);
    EXPECT_EQ(shade, 0x7F0000);
    BGR_GetSeriesColor(graph, 14, &colour);
    EXPECT_EQ(colour, 0x808080);

    BGR_Reset(graph, 0);
    BGR_SetGraphType(graph, 12);
    const int32_t s = BGR_CreateSeries(graph, u"pie", 0);
    for (const char16_t* c : {u"a", u"b", u"c"}) BGR_SetItem(graph, s, 0, 1, c);
    EXPECT_EQ(BGR_GetItemColor(graph, s, 3, &colour), 0);
    EXPECT_EQ(colour, 0xFF0000);
    BGR_GetItemShadeColor(graph, s, 3, &shade);
    EXPECT_EQ(shade, 0x7F0000);
    EXPECT_EQ(BGR_SetItemColor(graph, s, 3, 0x00FFFF), 0);
    BGR_GetItemColor(graph, s, 3, &colour);
    EXPECT_EQ(colour, 0x00FFFF);
    EXPECT_EQ(BGR_GetItemColor(graph, s, 9, &colour), -1);
}

// On a device of one plane, one bit and two colours a colour becomes a black hatch
// (red, cycle entry 1, the vertical one), and white or transparent stays white; a
// colour device takes the colour, or the background colour's hatch for a pattern.
TEST_F(GraphTest, FillsOnMonochromeAndColourDevices) {
    const int32_t s = BGR_CreateSeries(graph, u"red", 0);
    BGRFillStyle* red = graph->SeriesAt(s)->OwnStyle();
    Device mono(1), colour(32);
    ASSERT_TRUE(BGRIsMonochrome(mono.dc));
    ASSERT_FALSE(BGRIsMonochrome(colour.dc));
    EXPECT_EQ(mono.FillBrush(red, 0), "hatch 1 #000000");
    EXPECT_EQ(colour.FillBrush(red, 0), "solid #FF0000");
    EXPECT_EQ(colour.FillBrush(red, 2), "solid #7F0000");
    red->colour.Set(0xFFFFFF);
    EXPECT_EQ(mono.FillBrush(red, 0), "solid #FFFFFF");
    red->colour.Set(kBGRTransparent | 0x0000FF);
    EXPECT_EQ(mono.FillBrush(red, 0), "solid #FFFFFF");
    red->colour.Set(0x0000FF);
    red->SetPattern(5);
    const int32_t background = red->background.Value();
    EXPECT_EQ(colour.FillBrush(red, 0), "hatch 4 " + pfJournalColorText(COLORREF(bgrRgb(background))));
    EXPECT_EQ(pfJournal(colour.dc).back().bkColor, 0x0000FFu);
    // A line takes the part's colour and the style word; black on a monochrome device.
    for (Device* device : {&colour, &mono}) {
        BGRDCState line{};
        ASSERT_EQ(BGRSelectLine(red, device->dc, device->dc, &line, 2, 0x0200, nullptr), 0);
        MoveToEx(device->dc, 0, 20, nullptr);
        LineTo(device->dc, 30, 20);
        BGRRestoreLine(&line, device->dc);
        EXPECT_EQ(pfJournal(device->dc).back().pen, device == &mono ? "0,2,#000000" : "0,2,#7F0000");
    }
    BGRDCState state{};
    EXPECT_EQ(BGRSelectFill(red, colour.dc, colour.dc, &state, 3, nullptr), -1);
    EXPECT_EQ(BGRSelectLine(red, colour.dc, colour.dc, &state, 3, 0, nullptr), -1);
}

// The thirteen numbered symbols and the named ones are 8-bit bitmaps of the module
// with black and white as their first palette entries; a number that names no
// bitmap answers -2, and 77 (a symbol given by name) is refused by number.
TEST_F(GraphTest, SymbolBitmapsLoadFromTheModule) {
    BGR_SetGraphType(graph, 11);
    const int32_t s = BGR_CreateSeries(graph, u"s", 0);
    const int sizes[14] = {0, 32, 65, 32, 65, 65, 32, 65, 32, 65, 65, 65, 65, 65};
    HDC dc = CreateCompatibleDC(nullptr);
    for (int32_t n = 1; n <= 13; ++n) {
        ASSERT_EQ(BGR_SetSeriesBitmapEnum(graph, s, n), 0) << n;
        int32_t symbol = 0;
        BGR_GetSeriesBitmapEnum(graph, s, &symbol);
        EXPECT_EQ(symbol, n);
        const BGRSymbolBitmap* bitmap = graph->SeriesAt(s)->bitmap;
        ASSERT_NE(bitmap, nullptr) << n;
        EXPECT_EQ(bitmap->description.bmBitsPixel, 8) << n;
        EXPECT_EQ(bitmap->description.bmWidth, sizes[n]) << n;
        EXPECT_EQ(bitmap->description.bmHeight, sizes[n]) << n;
        HGDIOBJ old = SelectObject(dc, bitmap->bitmap);
        RGBQUAD table[2] = {};
        ASSERT_EQ(GetDIBColorTable(dc, 0, 2, table), 2u);
        EXPECT_EQ(table[0].rgbRed | table[0].rgbGreen | table[0].rgbBlue, 0) << n;
        EXPECT_EQ(table[1].rgbRed & table[1].rgbGreen & table[1].rgbBlue, 255) << n;
        SelectObject(dc, old);
    }
    DeleteDC(dc);
    EXPECT_EQ(BGR_SetSeriesBitmapEnum(graph, s, 14), -2);
    EXPECT_EQ(BGR_SetSeriesBitmapEnum(graph, s, 77), -1);
    BGRSeries* series = graph->SeriesAt(s);
    ASSERT_EQ(series->SetSymbolBitmap(u"BGRSYMST"), 0);
    EXPECT_EQ(series->symbol, 77);
    EXPECT_EQ(series->bitmap->description.bmWidth, 15);
    EXPECT_EQ(series->SetSymbolBitmap(u"NOSUCHBITMAP"), -1);
    EXPECT_EQ(BGR_SetItemBitmapEnum(graph, s, 1, 77), -1);
}

// A symbol is drawn in its colour where its bitmap is black and leaves the rest of
// the target as it was.
TEST_F(GraphTest, SymbolsDrawInTheirColour) {
    BGRSymbolBitmap* box = graph->painterContext->symbols->Load(u"BGRSOLBX");
    BGRSymbolBitmap* ring = graph->painterContext->symbols->Load(u"BGRHOLCR");
    ASSERT_TRUE(box && ring);
    Device colour(32);
    EXPECT_EQ(BGRDrawSymbol(box, colour.dc, colour.dc, 32, 32, 20, 20, 0x0000FF), 0);
    EXPECT_EQ(GetPixel(colour.dc, 32, 32), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(colour.dc, 27, 37), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(colour.dc, 20, 20), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(colour.dc, 45, 45), RGB(255, 255, 255));
    SetTextColor(colour.dc, RGB(0, 128, 0));
    BGRDrawSymbol(ring, colour.dc, colour.dc, 10, 10, 16, 16, -1);
    EXPECT_EQ(GetPixel(colour.dc, 10, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(colour.dc, 10, 3), RGB(0, 128, 0));
    EXPECT_EQ(GetTextColor(colour.dc), RGB(0, 128, 0));
    graph->painterContext->symbols->Release(box);
    graph->painterContext->symbols->Release(ring);
}

}  // namespace
