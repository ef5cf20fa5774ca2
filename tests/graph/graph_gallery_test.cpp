/*
 * The gallery of graph types: positions and types in both directions, and the
 * seventeen icons of the module, each its own 32 x 32 picture, shared by
 * LoadIconW and copied by LoadImageW.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/module_instance.h"
#include "graph/ui/gallery.h"
#include "platform/dib.h"
#include "platform/icon.h"
#include "platform/resources.h"

namespace {

// Checks that position and type map one to one. Each position must survive the round trip, and 17
// distinct types with lowest 0 and highest 16 leave no gap. Numbers outside the range answer -1 in
// both directions.
TEST(GraphGallery, EveryGraphTypeHasOnePosition) {
    std::set<int32_t> types;
    for (int32_t position = 0; position < kBGRGallerySize; ++position) {
        const int32_t type = BGRGraphTypeOfGalleryPosition(position);
        EXPECT_EQ(BGRGalleryPositionOfType(type), position);
        types.insert(type);
    }
    EXPECT_EQ(types.size(), 17u);
    EXPECT_EQ(*types.begin(), 0);
    EXPECT_EQ(*types.rbegin(), 16);
    EXPECT_EQ(BGRGraphTypeOfGalleryPosition(4), 12) << "pie";
    EXPECT_EQ(BGRGraphTypeOfGalleryPosition(8), 7) << "3D column";
    EXPECT_EQ(BGRGalleryPositionOfType(17), -1);
    EXPECT_EQ(BGRGraphTypeOfGalleryPosition(17), -1);
    EXPECT_EQ(BGRGraphTypeOfGalleryPosition(-1), -1);
}

// The icon's colour pixels.
std::vector<uint32_t> pixelsOf(HICON icon) {
    // GetIconInfo makes new copies of both bitmaps, which the caller must delete, even though only
    // the colour one is read.
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = 32;
    // A negative height asks for the rows from the top down. At 32 bits a pixel the rows need no
    // padding, so 32 * 32 values hold the picture.
    bmi.bmiHeader.biHeight = -32;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> out(32 * 32);
    HDC dc = CreateCompatibleDC(nullptr);
    const int rows = GetDIBits(dc, info.hbmColor, 0, 32, out.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // A partial read gives an empty vector, which the caller's check for 1024 pixels catches.
    return rows == 32 ? out : std::vector<uint32_t>{};
}

TEST(GraphGallery, SeventeenIconsOfTheirOwn) {
    // Equal pictures collapse into one entry of the set, so a size of 17 proves that they all
    // differ.
    std::set<std::vector<uint32_t>> pictures;
    for (int id = kBGRGalleryFirstIcon; id < kBGRGalleryFirstIcon + kBGRGallerySize; ++id) {
        HICON icon = LoadIconW(tfModuleInstance(), MAKEINTRESOURCEW(id));
        ASSERT_TRUE(icon) << id;
        EXPECT_EQ(LoadIconW(tfModuleInstance(), MAKEINTRESOURCEW(id)), icon) << "one shared handle";
        EXPECT_FALSE(DestroyIcon(icon)) << "a module's icon stays";
        const std::vector<uint32_t> pixels = pixelsOf(icon);
        ASSERT_EQ(pixels.size(), 1024u) << id;
        pictures.insert(pixels);
    }
    EXPECT_EQ(pictures.size(), 17u) << "no two alike";
    EXPECT_FALSE(LoadIconW(tfModuleInstance(), MAKEINTRESOURCEW(kBGRGalleryFirstIcon + kBGRGallerySize)));
    const int before = pfLiveIconCount();
    // Without the shared flag LoadImageW makes a separate icon owned by the caller, so the live
    // count rises by one and DestroyIcon succeeds, unlike for the shared handles above.
    HANDLE copy = LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(kBGRGalleryFirstIcon), IMAGE_ICON, 16, 16, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(pfLiveIconCount(), before + 1);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(copy)));
    EXPECT_EQ(pfLiveIconCount(), before);
}

} // namespace
