/*
 * Paper and screen agree: a scene drawn on a "pdf" printer page is played
 * back from the page's journal into an image (the same replay that writes the
 * PDF) and compared pixel by pixel with the same scene drawn on a screen
 * bitmap. Hatch brushes in every style and background mode, pattern brushes,
 * clip regions (rectangles, complex regions, SaveDC/RestoreDC), the viewport
 * and brush origins, the DRAWPATTERNRECT escape, and the calls that combine
 * with the page (inverting, focus frames) or set single pixels.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/gdi.h"
#include "platform/journal.h"
#include "platform/printer.h"
#include "platform/printer_replay.h"
#include "platform/profile.h"
#include "platform/region.h"
#include "tests/platform/printer_profile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 96;
using Pixels = std::vector<uint32_t>;
using Scene = std::function<void(HDC)>;

Pixels readSurface(cairo_surface_t* s) {
    cairo_surface_flush(s);
    Pixels out(size_t(kSide) * kSide);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            out[size_t(y) * kSide + size_t(x)] = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
    return out;
}

// The scene on a white screen bitmap, read back through GetPixel.
Pixels onScreen(const Scene& scene) {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    RECT all{0, 0, kSide, kSide};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    scene(mem);
    Pixels out(size_t(kSide) * kSide);
    SelectClipRgn(mem, nullptr);
    SetViewportOrgEx(mem, 0, 0, nullptr);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            COLORREF c = GetPixel(mem, x, y);
            out[size_t(y) * kSide + size_t(x)] = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    return out;
}

// Entries replayed onto white paper as a printer's raster sees them
// (device pixels, no smoothing).
Pixels onPaper(const std::vector<PFJournalEntry>& entries) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    pfReplayJournal(cr, entries);
    cairo_destroy(cr);
    Pixels out = readSurface(s);
    cairo_surface_destroy(s);
    return out;
}

int differing(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

uint32_t at(const Pixels& px, int x, int y) { return px[size_t(y) * kSide + size_t(x)]; }

// The differing pixels that are not on an edge of the screen's image (no
// neighbour of another colour there): a curve or slope may fall on either side
// of an edge pixel, but a wrong fill shows away from the edges.
int differingOffEdges(const Pixels& screen, const Pixels& paper) {
    int n = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (at(screen, x, y) == at(paper, x, y)) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    edge = nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && at(screen, nx, ny) != at(screen, x, y);
                }
            n += !edge;
        }
    return n;
}

class PrintFidelityTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tffidelity-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        pdfPath = (dir / "page.pdf").string();
        std::u16string entry = u"pdf," + std::u16string(pdfPath.begin(), pdfPath.end());
        previous = pftest::listPrinters({{u"PDF", entry}, {u"Recorder", u"record,none"}});
        pfClearPrintedDocuments();
    }
    void TearDown() override {
        pfSetProfileReader(previous);
        pfClearPrintedDocuments();
        fs::remove_all(dir);
        EXPECT_EQ(pfLiveDCCount(), 0);
    }

    // Prints the scene as one page of a small custom paper on the "pdf"
    // driver and answers the page's journal as the driver played it; the
    // PDF must have been written.
    std::vector<PFJournalEntry> printed(const Scene& scene) {
        DEVMODEW dm{};
        dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH;
        dm.dmPaperWidth = 300;   // 30 mm: a printable square of 408 pixels at 600 dpi
        dm.dmPaperLength = 300;
        HDC hdc = CreateDCW(nullptr, u"PDF", nullptr, &dm);
        EXPECT_NE(hdc, nullptr);
        DOCINFOW di{sizeof(DOCINFOW), u"fidelity", nullptr, nullptr, 0};
        EXPECT_GT(StartDocW(hdc, &di), 0);
        StartPage(hdc);
        scene(hdc);
        std::vector<PFJournalEntry> page = pfJournal(hdc);
        EXPECT_GT(EndPage(hdc), 0);
        EXPECT_GT(EndDoc(hdc), 0);
        DeleteDC(hdc);
        std::ifstream pdf(pdfPath, std::ios::binary);
        pdfText.assign(std::istreambuf_iterator<char>(pdf), std::istreambuf_iterator<char>());
        EXPECT_EQ(pdfText.substr(0, 5), "%PDF-");
        return page;
    }

    fs::path dir;
    std::string pdfPath, pdfText;   // the file the last page went to
    PFProfileReader previous;
};

// Fills with a brush made by `make`: through FillRect and FrameRect, and
// selected for PatBlt and rectangles with and without a pen; the background mode and colour
// set first.
Scene brushScene(std::function<HBRUSH()> make, int bkMode, POINT brushOrg = {0, 0}, POINT viewport = {0, 0}) {
    return [=](HDC hdc) {
        SetBkMode(hdc, bkMode);
        SetBkColor(hdc, RGB(255, 255, 0));
        SetTextColor(hdc, RGB(0, 0, 160));
        SetBrushOrgEx(hdc, brushOrg.x, brushOrg.y, nullptr);
        SetViewportOrgEx(hdc, viewport.x, viewport.y, nullptr);
        HBRUSH b = make();
        RECT rc{3, 5, 61, 47};
        FillRect(hdc, &rc, b);
        RECT frame{66, 46, 94, 94};
        FrameRect(hdc, &frame, b);
        HGDIOBJ oldBrush = SelectObject(hdc, b);
        PatBlt(hdc, 3, 50, 17, 40, PATCOPY);
        HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        Rectangle(hdc, 20, 50, 90, 90);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
        SelectObject(hdc, pen);
        Rectangle(hdc, 64, 4, 92, 44);
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
        DeleteObject(pen);
        DeleteObject(b);
    };
}

HBRUSH patternBrush(bool mono) {
    // A checkerboard of 2 x 2 cells with one odd pixel, so that a tile laid
    // from the wrong corner shows.
    HBITMAP bm = CreateBitmap(8, 8, 1, mono ? 1 : 32, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = ((x / 2) + (y / 2)) % 2 == 0 || (x == 7 && y == 0);
            SetPixel(mem, x, y, on ? RGB(0, 0, 0) : mono ? RGB(255, 255, 255) : RGB(0, 200, 90));
        }
    SelectObject(mem, old);
    DeleteDC(mem);
    HBRUSH b = CreatePatternBrush(bm);
    DeleteObject(bm);
    return b;
}

TEST_F(PrintFidelityTest, HatchAndPatternBrushesPrintAsTheScreenPaintsThem) {
    struct Case {
        std::string name;
        Scene scene;
    };
    std::vector<Case> cases;
    const char* hatchNames[] = {"horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch)
        for (int mode : {OPAQUE, TRANSPARENT})
            cases.push_back({std::string(hatchNames[hatch]) + (mode == OPAQUE ? " opaque" : " transparent"),
                             brushScene([hatch] { return CreateHatchBrush(hatch, RGB(0, 128, 0)); }, mode)});
    cases.push_back({"hatch moved by brush and viewport origins",
                     brushScene([] { return CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)); }, OPAQUE, {3, 5}, {2, 1})});
    cases.push_back({"colour pattern", brushScene([] { return patternBrush(false); }, OPAQUE)});
    cases.push_back({"monochrome pattern in the text and background colours",
                     brushScene([] { return patternBrush(true); }, TRANSPARENT)});
    cases.push_back({"pattern moved by the brush origin", brushScene([] { return patternBrush(false); }, OPAQUE, {5, 3})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels screen = onScreen(c.scene);
        Pixels paper = onPaper(printed(c.scene));
        EXPECT_EQ(differing(screen, paper), 0);
        EXPECT_NE(pdfText.find("/PatternType 1"), std::string::npos);   // tiled on paper too
    }
}

TEST_F(PrintFidelityTest, ClippingPrintsAsTheScreenClips) {
    auto ellipse = [](HDC hdc) {
        HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
        HGDIOBJ old = SelectObject(hdc, red);
        Ellipse(hdc, 4, 4, 92, 92);
        SelectObject(hdc, old);
        DeleteObject(red);
    };
    struct Case {
        const char* name;
        Scene scene;
        POINT clippedAway, shown;   // a pixel the ellipse covers that the clip removes, and one it keeps
    };
    const Case cases[] = {
        {"intersect and exclude rectangles",
         [&](HDC hdc) {
             IntersectClipRect(hdc, 10, 10, 80, 80);
             ExcludeClipRect(hdc, 40, 40, 60, 60);
             ellipse(hdc);
         },
         {50, 50}, {30, 48}},
        {"complex region of two rectangles",
         [&](HDC hdc) {
             HRGN a = CreateRectRgn(0, 0, 48, 48), b = CreateRectRgn(48, 48, 96, 96);
             CombineRgn(a, a, b, RGN_OR);
             SelectClipRgn(hdc, a);
             DeleteObject(a);
             DeleteObject(b);
             ellipse(hdc);
         },
         {70, 30}, {30, 30}},
        {"clip of a saved state comes back with RestoreDC",
         [&](HDC hdc) {
             IntersectClipRect(hdc, 0, 0, 48, 96);
             int saved = SaveDC(hdc);
             IntersectClipRect(hdc, 0, 0, 20, 20);
             RestoreDC(hdc, saved);
             ellipse(hdc);
         },
         {70, 48}, {30, 48}},
        {"round rectangle and polygons under a clip rectangle",
         [](HDC hdc) {
             HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
             HGDIOBJ old = SelectObject(hdc, red);
             IntersectClipRect(hdc, 0, 0, 96, 60);
             RoundRect(hdc, 4, 50, 92, 94, 30, 20);
             POINT arrow[] = {{10, 90}, {48, 52}, {86, 90}, {48, 70}};
             Polygon(hdc, arrow, 4);
             // A self-crossing outline: its inner pentagon is a hole under
             // the alternate rule and filled under the winding rule.
             POINT star[] = {{20, 8}, {30, 40}, {4, 20}, {36, 20}, {10, 40}};
             Polygon(hdc, star, 5);
             SetPolyFillMode(hdc, WINDING);
             for (POINT& p : star) p.x += 50;
             Polygon(hdc, star, 5);
             SelectObject(hdc, old);
             DeleteObject(red);
         },
         {48, 65}, {48, 55}},
        {"clip moves with the viewport origin it was set under",
         [&](HDC hdc) {
             SetViewportOrgEx(hdc, 10, 0, nullptr);
             IntersectClipRect(hdc, 0, 0, 38, 96);   // device 10 .. 48
             SetViewportOrgEx(hdc, 0, 0, nullptr);
             ellipse(hdc);
         },
         {70, 48}, {30, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels screen = onScreen(c.scene);
        Pixels paper = onPaper(printed(c.scene));
        EXPECT_EQ(at(screen, c.clippedAway.x, c.clippedAway.y), 0xFFFFFFu);
        EXPECT_EQ(at(paper, c.clippedAway.x, c.clippedAway.y), 0xFFFFFFu);
        EXPECT_EQ(at(screen, c.shown.x, c.shown.y), 0xDC0000u);
        EXPECT_EQ(at(paper, c.shown.x, c.shown.y), 0xDC0000u);
        EXPECT_EQ(differingOffEdges(screen, paper), 0);
        EXPECT_LE(differing(screen, paper), 80);
    }
}

// Three bands of colour for the calls below to combine with: black, a
// colour whose channels are all 0 or 255, and white.
void colourBands(HDC hdc) {
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 0, 255), RGB(255, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        HBRUSH b = CreateSolidBrush(colours[i]);
        RECT band{0, i * 32, kSide, i * 32 + 32};
        FillRect(hdc, &band, b);
        DeleteObject(b);
    }
}

TEST_F(PrintFidelityTest, PixelsInvertedRectanglesAndFocusFramesPrintAsTheScreenDrawsThem) {
    const struct {
        const char* name;
        Scene scene;
    } cases[] = {
        {"single pixels keep their colours, also under a moved viewport",
         [](HDC hdc) {
             SetPixel(hdc, 3, 4, RGB(220, 0, 0));
             SetPixel(hdc, 90, 90, RGB(1, 2, 3));
             SetViewportOrgEx(hdc, 5, 7, nullptr);
             SetPixel(hdc, 0, 0, RGB(0, 128, 255));
             SetPixel(hdc, 40, 41, RGB(0, 0, 0));
         }},
        {"inverted rectangle over three colours, twice over in the middle",
         [](HDC hdc) {
             colourBands(hdc);
             RECT across{10, 10, 86, 86}, middle{30, 20, 60, 80};
             InvertRect(hdc, &across);
             InvertRect(hdc, &middle);
         }},
        {"focus frames in the default colours, odd and even corners",
         [](HDC hdc) {
             colourBands(hdc);
             SetTextColor(hdc, RGB(0, 0, 0));
             SetBkColor(hdc, RGB(255, 255, 255));
             RECT even{4, 4, 90, 90}, odd{11, 20, 50, 71}, thin{60, 10, 61, 80};
             DrawFocusRect(hdc, &even);
             DrawFocusRect(hdc, &odd);
             DrawFocusRect(hdc, &thin);
         }},
        {"focus frame in other colours under a moved viewport",
         [](HDC hdc) {
             colourBands(hdc);
             SetTextColor(hdc, RGB(255, 0, 0));
             SetBkColor(hdc, RGB(0, 255, 255));
             SetViewportOrgEx(hdc, 3, 0, nullptr);
             RECT rc{2, 2, 80, 93};
             DrawFocusRect(hdc, &rc);
         }},
        {"focus frame drawn twice leaves nothing, clipped once",
         [](HDC hdc) {
             colourBands(hdc);
             RECT rc{6, 6, 70, 70};
             DrawFocusRect(hdc, &rc);
             IntersectClipRect(hdc, 0, 0, 40, 96);
             DrawFocusRect(hdc, &rc);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels screen = onScreen(c.scene);
        Pixels paper = onPaper(printed(c.scene));
        EXPECT_EQ(differing(screen, paper), 0);
    }
}

TEST_F(PrintFidelityTest, DrawPatternRectIsSupportedJournalledAndPrintedLikeAGridLine) {
    int asked = DRAWPATTERNRECT;
    for (const char16_t* printer : {u"PDF", u"Recorder"}) {
        HDC ic = CreateICW(nullptr, printer, nullptr, nullptr);
        EXPECT_EQ(Escape(ic, QUERYESCSUPPORT, sizeof asked, &asked, nullptr), 1);
        DeleteDC(ic);
    }
    HDC screen = CreateCompatibleDC(nullptr);
    EXPECT_EQ(Escape(screen, QUERYESCSUPPORT, sizeof asked, &asked, nullptr), 0);
    DeleteDC(screen);

    // The grid line from (8, 30) to (88, 30) drawn with a pen on the screen
    // and as a pattern rectangle 1 high on paper.
    auto line = [](HDC hdc) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(hdc, pen);
        MoveToEx(hdc, 8, 30, nullptr);
        LineTo(hdc, 88, 30);
        MoveToEx(hdc, 50, 4, nullptr);
        LineTo(hdc, 50, 90);
        SelectObject(hdc, old);
        DeleteObject(pen);
    };
    auto patternRects = [](HDC hdc) {
        PRECT_STRUCT across{{8, 30}, {80, 1}, 0, 0}, down{{50, 4}, {1, 86}, 0, 0};
        EXPECT_EQ(Escape(hdc, DRAWPATTERNRECT, sizeof across, &across, nullptr), 1);
        EXPECT_EQ(Escape(hdc, DRAWPATTERNRECT, sizeof down, &down, nullptr), 1);
        PRECT_STRUCT unknownStyle{{0, 0}, {4, 4}, 7, 0};
        EXPECT_EQ(Escape(hdc, DRAWPATTERNRECT, sizeof unknownStyle, &unknownStyle, nullptr), 0);
        EXPECT_EQ(Escape(hdc, DRAWPATTERNRECT, 4, &across, nullptr), 0);   // too short a record
    };
    Pixels paper = onPaper(printed(patternRects));
    EXPECT_EQ(differing(onScreen(line), paper), 0);
    EXPECT_EQ(at(paper, 20, 30), 0u);

    // The record driver keeps the rectangles in its page journal, grey ones too.
    HDC rec = CreateDCW(nullptr, u"Recorder", nullptr, nullptr);
    DOCINFOW di{sizeof(DOCINFOW), u"rects", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(rec, &di), 0);
    StartPage(rec);
    PRECT_STRUCT grey{{10, 20}, {100, 1}, 2, 50};
    EXPECT_EQ(Escape(rec, DRAWPATTERNRECT, sizeof grey, &grey, nullptr), 1);
    std::vector<PFJournalEntry> page = pfJournal(rec);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].brush, "solid #808080");
    EndPage(rec);
    EndDoc(rec);
    DeleteDC(rec);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].pages[0], "DrawPatternRect(10,20,110,21 2,50)\n");
}

} // namespace
