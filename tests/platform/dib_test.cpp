/*
 * Device-independent bitmaps: DIB sections of every depth both ways up (bits
 * the owner writes show in drawing, drawing shows in the bits), reading and
 * writing bits of bitmaps with colour tables, and drawing bits stretched or
 * in bands.
 */
#include "window_fixture.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/dib.h"
#include "platform/journal.h"
#include "platform/resources.h"
#include "platform/cursor.h"
#include "platform/syscolor_brush.h"

using namespace pftest;

namespace {

constexpr COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), red = RGB(255, 0, 0);

RGBQUAD quad(COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }

// A BITMAPINFO with room for a full colour table.
struct Info {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};
    Info(int w, int h, int bits, std::vector<COLORREF> table = {}) {
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = WORD(bits);
        header.biCompression = BI_RGB;
        for (size_t i = 0; i < table.size(); ++i) colors[i] = quad(table[i]);
    }
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// The file layout written out by hand: rows padded to 32 bits, the first row in
// memory the bottom one for a positive height; `value` is an index for 8 bits
// or fewer, else 0x00RRGGBB.
struct Bits {
    int w, h, depth;
    bool bottomUp;
    int stride() const { return ((w * depth + 31) / 32) * 4; }
    uint8_t* row(void* base, int y) const {
        return static_cast<uint8_t*>(base) + size_t(bottomUp ? h - 1 - y : y) * size_t(stride());
    }
    void put(void* base, int x, int y, uint32_t value) const {
        uint8_t* r = row(base, y);
        switch (depth) {
        case 1: r[x / 8] = uint8_t((r[x / 8] & ~(0x80 >> (x % 8))) | ((value & 1) << (7 - x % 8))); break;
        case 4: r[x / 2] = uint8_t(x % 2 ? (r[x / 2] & 0xF0) | (value & 0xF) : (r[x / 2] & 0x0F) | (value << 4)); break;
        case 8: r[x] = uint8_t(value); break;
        default: {
            uint8_t* p = r + x * (depth / 8);
            p[0] = uint8_t(value);
            p[1] = uint8_t(value >> 8);
            p[2] = uint8_t(value >> 16);
        }
        }
    }
    uint32_t get(const void* base, int x, int y) const {
        const uint8_t* r = row(const_cast<void*>(base), y);
        switch (depth) {
        case 1: return (r[x / 8] >> (7 - x % 8)) & 1;
        case 4: return x % 2 ? r[x / 2] & 0xF : r[x / 2] >> 4;
        case 8: return r[x];
        default: {
            const uint8_t* p = r + x * (depth / 8);
            return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
        }
    }
};

COLORREF fromPixel(uint32_t p) { return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF); }

class Dib : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        liveBefore_ = pfLiveGdiObjectCount();
        screen_ = GetDC(nullptr);
    }
    void TearDown() override {
        ReleaseDC(nullptr, screen_);
        EXPECT_EQ(pfLiveGdiObjectCount(), liveBefore_);
        WindowTest::TearDown();
    }
    int liveBefore_ = 0;
    HDC screen_ = nullptr;
};

// Every depth both ways up, at an odd width so that rows are padded: what the
// owner writes into the bits is what GDI reads, and what GDI draws lands in the
// bits (nearest table entry for indexed depths).
TEST_F(Dib, SectionBitsAndDrawingAgreeAtEveryDepthAndOrientation) {
    for (int depth : {1, 4, 8, 24, 32}) {
        const std::vector<COLORREF> table =
            depth == 1 ? std::vector<COLORREF>{black, white} : std::vector<COLORREF>{black, red, RGB(0, 0, 255), white};
        for (bool bottomUp : {true, false}) {
            SCOPED_TRACE(testing::Message() << depth << (bottomUp ? " bottom-up" : " top-down"));
            const int w = 5, h = 3;
            Info info(w, bottomUp ? h : -h, depth, table);
            Bits layout{w, h, depth, bottomUp};
            void* bits = nullptr;
            HBITMAP section = CreateDIBSection(screen_, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_NE(section, nullptr);
            ASSERT_NE(bits, nullptr);
            bool indexed = depth <= 8;
            int colours = depth == 1 ? 2 : 4;
            // The expected colour of value v written by hand.
            auto colourOf = [&](uint32_t v) { return indexed ? table[v] : fromPixel(v); };
            auto valueAt = [&](int x, int y) -> uint32_t {
                uint32_t i = uint32_t(x + y * 2) % uint32_t(colours);
                return indexed ? i : uint32_t(GetRValue(table[i])) << 16 | uint32_t(GetGValue(table[i])) << 8 | GetBValue(table[i]);
            };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) layout.put(bits, x, y, valueAt(x, y));
            HDC mem = CreateCompatibleDC(screen_);
            HGDIOBJ old = SelectObject(mem, section);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) EXPECT_EQ(GetPixel(mem, x, y), colourOf(valueAt(x, y))) << x << "," << y;
            // Drawing: the top row white, then a pixel in a colour the table
            // lacks (dark red goes to red, or to black with two entries).
            RECT top{0, 0, w, 1};
            FillRect(mem, &top, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SetPixel(mem, 4, 2, RGB(150, 10, 10));
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(colourOf(layout.get(bits, x, 0)), white) << x;
            COLORREF nearest = !indexed ? RGB(150, 10, 10) : depth == 1 ? black : red;
            EXPECT_EQ(colourOf(layout.get(bits, 4, 2)), nearest);
            EXPECT_EQ(layout.get(bits, 3, 2), valueAt(3, 2));  // untouched pixels keep their bits
            BITMAP bm{};
            ASSERT_EQ(GetObjectW(section, sizeof bm, &bm), int(sizeof bm));
            EXPECT_EQ(bm.bmWidth, w);
            EXPECT_EQ(bm.bmHeight, h);
            EXPECT_EQ(bm.bmBitsPixel, depth);
            EXPECT_EQ(bm.bmWidthBytes, layout.stride());
            EXPECT_EQ(bm.bmBits, bits);
            SelectObject(mem, old);
            DeleteDC(mem);
            DeleteObject(section);
        }
    }
}

TEST_F(Dib, SectionsOutsideTheLayoutsHeldAreRefused) {
    struct Case {
        int w, h, depth;
        DWORD compression;
        UINT usage;
    } cases[] = {
        {4, 4, 16, BI_RGB, DIB_RGB_COLORS}, {4, 4, 8, 1, DIB_RGB_COLORS},      {0, 4, 8, BI_RGB, DIB_RGB_COLORS},
        {4, 0, 8, BI_RGB, DIB_RGB_COLORS},  {4, 4, 8, BI_RGB, DIB_PAL_COLORS}, {40000, 4, 8, BI_RGB, DIB_RGB_COLORS},
    };
    for (const Case& k : cases) {
        Info info(k.w, k.h, k.depth, {black, white});
        info.header.biCompression = k.compression;
        void* bits = nullptr;
        EXPECT_EQ(CreateDIBSection(screen_, info.get(), k.usage, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
}

// The format query, then reads of a colour bitmap as 8 bits with the standard
// table and as 24 bits bottom-up, and of a monochrome bitmap as 1 bit.
TEST_F(Dib, GetDIBitsReadsTheFormatAndTheBitsWithAColourTable) {
    HBITMAP colour = CreateCompatibleBitmap(screen_, 3, 2);
    HDC mem = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(mem, colour);
    SetPixel(mem, 0, 0, red);
    SetPixel(mem, 1, 0, white);
    SetPixel(mem, 2, 0, black);
    for (int x = 0; x < 3; ++x) SetPixel(mem, x, 1, RGB(0, 0, 255));
    SelectObject(mem, old);

    Info format(0, 0, 0);
    ASSERT_NE(GetDIBits(screen_, colour, 0, 0, nullptr, format.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(format.header.biWidth, 3);
    EXPECT_EQ(format.header.biHeight, 2);
    EXPECT_EQ(format.header.biBitCount, 32);
    EXPECT_EQ(format.header.biSizeImage, 24u);

    Info indexed(3, 2, 8);
    std::vector<uint8_t> bits8(2 * 4, 0xEE);
    ASSERT_EQ(GetDIBits(screen_, colour, 0, 2, bits8.data(), indexed.get(), DIB_RGB_COLORS), 2);
    Bits l8{3, 2, 8, true};
    auto tableColour = [&](uint32_t i) {
        const RGBQUAD& q = indexed.colors[i];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    EXPECT_EQ(tableColour(l8.get(bits8.data(), 0, 0)), red);
    EXPECT_EQ(tableColour(l8.get(bits8.data(), 1, 0)), white);
    EXPECT_EQ(tableColour(l8.get(bits8.data(), 2, 0)), black);
    EXPECT_EQ(tableColour(l8.get(bits8.data(), 1, 1)), RGB(0, 0, 255));
    EXPECT_EQ(bits8[3], 0);  // padding is cleared

    Info rgb(3, 2, 24);
    std::vector<uint8_t> bits24(2 * 12);
    ASSERT_EQ(GetDIBits(screen_, colour, 0, 2, bits24.data(), rgb.get(), DIB_RGB_COLORS), 2);
    // The first row in memory is the bottom one: blue, as blue, green, red bytes.
    EXPECT_EQ(bits24[0], 255);
    EXPECT_EQ(bits24[2], 0);
    EXPECT_EQ(bits24[12 + 2], 255);  // top left red

    HBITMAP mono = CreateBitmap(9, 1, 1, 1, nullptr);
    SelectObject(mem, mono);
    SetPixel(mem, 8, 0, white);
    SelectObject(mem, old);
    Info one(9, 1, 1);
    uint8_t bits1[4] = {};
    ASSERT_EQ(GetDIBits(screen_, mono, 0, 1, bits1, one.get(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(one.colors[1].rgbRed, 255);
    EXPECT_EQ(bits1[0], 0);
    EXPECT_EQ(bits1[1], 0x80);
    DeleteDC(mem);
    DeleteObject(colour);
    DeleteObject(mono);
}

// Bits to a bitmap and back; a DIB section read at its own depth gives its
// own table and indexes, even where two entries share a colour.
TEST_F(Dib, BitsRoundTripThroughBitmapsAndSections) {
    Info rgb(2, -2, 24);
    const uint8_t in[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    HBITMAP bm = CreateDIBitmap(screen_, &rgb.header, CBM_INIT, in, rgb.get(), DIB_RGB_COLORS);
    ASSERT_NE(bm, nullptr);
    uint8_t out[16];
    std::memset(out, 0xEE, sizeof out);
    ASSERT_EQ(GetDIBits(screen_, bm, 0, 2, out, rgb.get(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 16), std::vector<uint8_t>(in, in + 16));
    DeleteObject(bm);

    Info pal(4, 1, 4, {black, white, black, red});
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen_, pal.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    static_cast<uint8_t*>(bits)[0] = 0x21;  // entries 2 (black) and 1
    static_cast<uint8_t*>(bits)[1] = 0x30;
    Info read(4, 1, 4);
    uint8_t got[4] = {};
    ASSERT_EQ(GetDIBits(screen_, section, 0, 1, got, read.get(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(got[0], 0x21);
    EXPECT_EQ(got[1], 0x30);
    EXPECT_EQ(read.colors[3].rgbRed, 255);
    // Drawing elsewhere in the section keeps index 2 though entry 0 has its colour.
    HDC mem = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(mem, section);
    SetPixel(mem, 3, 0, white);
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_EQ(static_cast<uint8_t*>(bits)[0], 0x21);
    EXPECT_EQ(static_cast<uint8_t*>(bits)[1], 0x31);
    DeleteObject(section);
}

// A symbol drawn from 8-bit bottom-up bits: stretched 2 x 2 to 4 x 4, the
// first row of the bits at the bottom; a changed table entry 0 recolours it.
TEST_F(Dib, StretchDIBitsDrawsBottomUpBitsThroughTheirTable) {
    HBITMAP target = CreateCompatibleBitmap(screen_, 6, 6);
    HDC mem = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(mem, target);
    RECT all{0, 0, 6, 6};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    pfStartJournal(mem);
    Info info(2, 2, 8, {black, white});
    info.colors[0] = quad(red);
    const uint8_t bits[8] = {0, 1, 0, 0, 1, 0, 0, 0};  // bottom row: 0 1; top row: 1 0
    EXPECT_EQ(StretchDIBits(mem, 1, 1, 4, 4, 0, 0, 2, 2, bits, info.get(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(mem, 1, 1), white);   // top left
    EXPECT_EQ(GetPixel(mem, 4, 1), red);     // top right
    EXPECT_EQ(GetPixel(mem, 1, 4), red);     // bottom left
    EXPECT_EQ(GetPixel(mem, 4, 4), white);
    EXPECT_EQ(GetPixel(mem, 0, 0), white);   // outside the rectangle
    EXPECT_EQ(GetPixel(mem, 5, 5), white);
    EXPECT_EQ(pfJournalCalls(mem), "StretchDIBits(1,1,5,5 from 0,0,2,2 13369376)\n");
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(target);
}

// Bits holding only some scan lines draw those rows only; for bottom-up
// bits the source y counts from the bottom.
TEST_F(Dib, SetDIBitsToDeviceDrawsTheScanLinesGiven) {
    HBITMAP target = CreateCompatibleBitmap(screen_, 2, 4);
    HDC mem = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(mem, target);
    RECT all{0, 0, 2, 4};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Info info(2, 4, 8, {black, red});
    const uint8_t band[8] = {1, 1, 0, 0, 0, 1, 0, 0};  // scan lines 0 and 1: the bottom two rows
    EXPECT_EQ(SetDIBitsToDevice(mem, 0, 0, 2, 4, 0, 0, 0, 2, band, info.get(), DIB_RGB_COLORS), 2);
    std::vector<COLORREF> rows;
    for (int y = 0; y < 4; ++y) rows.push_back(GetPixel(mem, 0, y));
    EXPECT_EQ(rows, (std::vector<COLORREF>{white, white, black, red}));
    EXPECT_EQ(GetPixel(mem, 1, 2), red);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(target);
}

// The colour table of a selected section changes what its bits show, not the
// bits; blits into and out of a section go through the table.
TEST_F(Dib, ColourTableAndBlitsGoThroughTheTable) {
    Info info(2, 1, 1, {black, white});
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen_, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(mem, section);
    HBITMAP colour = CreateCompatibleBitmap(screen_, 2, 1);
    HDC src = CreateCompatibleDC(screen_);
    HGDIOBJ oldSrc = SelectObject(src, colour);
    SetPixel(src, 0, 0, RGB(250, 250, 240));
    SetPixel(src, 1, 0, RGB(20, 0, 0));
    BitBlt(mem, 0, 0, 2, 1, src, 0, 0, SRCCOPY);
    EXPECT_EQ(static_cast<uint8_t*>(bits)[0], 0x80);
    RGBQUAD blue = quad(RGB(0, 0, 255));
    EXPECT_EQ(SetDIBColorTable(mem, 1, 1, &blue), 1u);
    RGBQUAD back[2];
    EXPECT_EQ(GetDIBColorTable(mem, 0, 5, back), 2u);
    EXPECT_EQ(back[1].rgbBlue, 255);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(static_cast<uint8_t*>(bits)[0], 0x80);
    BitBlt(src, 0, 0, 2, 1, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(src, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(src, 1, 0), black);
    SelectObject(src, oldSrc);
    SelectObject(mem, old);
    DeleteDC(src);
    DeleteDC(mem);
    DeleteObject(colour);
    DeleteObject(section);
}

// Resources load as DIB sections of their own depth and table, bottom-up,
// found by name whatever its case; without the flag they load as colour bitmaps.
TEST_F(Dib, ResourcesLoadAsSectionsOfTheirOwnDepth) {
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x5000));
    const uint32_t table[] = {0x000000, 0xFFFFFF, 0x808080};
    const uint8_t indexes[] = {0, 1, 2, 1, 0, 0};  // 3 x 2, rows from the top
    EXPECT_FALSE(pfRegisterIndexedBitmapResource(module, u"Mark", 3, 2, 8, table, 2, indexes));  // index 2 > table
    EXPECT_FALSE(pfRegisterIndexedBitmapResource(module, u"Mark", 3, 2, 2, table, 3, indexes));
    ASSERT_TRUE(pfRegisterIndexedBitmapResource(module, u"Mark", 3, 2, 8, table, 3, indexes));
    HBITMAP section = static_cast<HBITMAP>(LoadImageW(module, u"MARK", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(section, nullptr);
    BITMAP bm{};
    GetObjectW(section, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    EXPECT_EQ(bm.bmWidthBytes, 4);
    const auto* bits = static_cast<const uint8_t*>(bm.bmBits);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 3), (std::vector<uint8_t>{1, 0, 0}));      // bottom row first
    EXPECT_EQ(std::vector<uint8_t>(bits + 4, bits + 7), (std::vector<uint8_t>{0, 1, 2}));
    HDC mem = CreateCompatibleDC(screen_);
    HGDIOBJ old = SelectObject(mem, section);
    RGBQUAD colors[256];
    EXPECT_EQ(GetDIBColorTable(mem, 0, 256, colors), 3u);
    EXPECT_EQ(colors[1].rgbGreen, 255);
    EXPECT_EQ(GetPixel(mem, 2, 0), RGB(128, 128, 128));
    HBITMAP mapped = static_cast<HBITMAP>(LoadImageW(module, u"mark", IMAGE_BITMAP, 6, 4, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    ASSERT_NE(mapped, nullptr);
    SelectObject(mem, mapped);
    EXPECT_EQ(GetPixel(mem, 5, 1), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(GetPixel(mem, 3, 3), black);
    HBITMAP plain = LoadBitmapW(module, u"Mark");
    ASSERT_NE(plain, nullptr);
    GetObjectW(plain, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, nullptr);
    const uint32_t rgb[] = {0x102030};
    ASSERT_TRUE(pfRegisterBitmapResource(module, 7, 1, 1, rgb));
    HBITMAP deep = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(7), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(deep, nullptr);
    GetObjectW(deep, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_EQ(static_cast<const uint8_t*>(bm.bmBits)[0], 0x30);
    SelectObject(mem, old);
    DeleteDC(mem);
    for (HBITMAP b : {section, mapped, plain, deep}) DeleteObject(b);
}

// A module's loader registers its pictures once, just before the first look-up of any
// of them; a picture registered after the loader was set still replaces its own.
int loaderRuns = 0;
void registerTwoPictures() {
    ++loaderRuns;
    const uint32_t red[] = {0xFF0000};
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x5100));
    pfRegisterBitmapResource(module, 1, 1, 1, red);
    pfRegisterBitmapResource(module, 2, 1, 1, red);
}

TEST_F(Dib, AModulesPicturesAreRegisteredAtTheirFirstLookUp) {
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x5100));
    pfSetBitmapResourceLoader(module, registerTwoPictures);
    EXPECT_EQ(loaderRuns, 0);
    const uint32_t blue[] = {0x0000FF};
    ASSERT_TRUE(pfRegisterBitmapResource(module, 2, 1, 1, blue));   // runs the loader first
    EXPECT_EQ(loaderRuns, 1);
    HDC mem = CreateCompatibleDC(screen_);
    for (const auto& [id, colour] : {std::pair{1, RGB(255, 0, 0)}, std::pair{2, RGB(0, 0, 255)}}) {
        HBITMAP b = LoadBitmapW(module, MAKEINTRESOURCEW(id));
        ASSERT_NE(b, nullptr) << id;
        HGDIOBJ old = SelectObject(mem, b);
        EXPECT_EQ(GetPixel(mem, 0, 0), colour) << id;
        SelectObject(mem, old);
        DeleteObject(b);
    }
    EXPECT_EQ(loaderRuns, 1);
    DeleteDC(mem);
}

} // namespace
