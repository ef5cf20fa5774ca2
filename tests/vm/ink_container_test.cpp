// The host's ink pictures: a container made an ink picture draws ink bytes of the
// stroke form and nothing for other bytes, keeps its properties, requests and
// operations for the test, and refuses to become one while the stand-in is off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/vm/ole_container.h"
#include "platform/gdi.h"

namespace {

ZVVMOleHandle newContainer() {
    ZVVMOleSiteDescription description{};
    ZVVMOleHandle handle = 0;
    EXPECT_EQ(zvvmOleCreateContainer(&description, &handle), 0);
    return handle;
}

std::vector<uint8_t> blockOf(const std::string& bytes) {
    std::vector<uint8_t> block(4 + bytes.size());
    const auto n = uint32_t(bytes.size());
    std::memcpy(block.data(), &n, 4);
    std::memcpy(block.data() + 4, bytes.data(), bytes.size());
    return block;
}

// The count of dark pixels of a 40 x 30 drawing of the ink at (5, 5).
int darkPixelsOf(ZVVMOleHandle h, const std::string& ink) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 30);
    SelectObject(dc, bitmap);
    const RECT all{0, 0, 40, 30};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    const std::vector<uint8_t> block = blockOf(ink);
    ZVVMInkDraw draw{0, 1, dc, RECT{5, 5, 35, 25}, nullptr, nullptr, nullptr, block.data(), {0, 0, 0}};
    EXPECT_EQ(zvvmInkSiteDraw(h, &draw), 0);
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                ++dark;
                EXPECT_TRUE(x >= 5 && x < 35 && y >= 5 && y < 25) << x << "," << y;   // clipped to the rectangle
            }
        }
    DeleteDC(dc);
    DeleteObject(bitmap);
    return dark;
}

TEST(InkContainer, DrawsOnlyBytesOfTheStrokeForm) {
    const ZVVMOleHandle h = newContainer();
    EXPECT_EQ(zvvmInkSiteDraw(h, nullptr), -1);   // not yet an ink picture
    ASSERT_EQ(zvvmInkSiteInit(h), 0);
    const struct {
        const char* ink;
        bool draws;
    } cases[] = {
        {"0,0 10,0\n0,5 0,15\n", true},
        {"2,2 100,2", true},            // past the rectangle: clipped
        {"", false},
        {"0,0 10,x", false},            // not the stroke form: nothing at all
        {"\x01\x02\x03 binary", false},
        {"0,0 10,0\nnot a point", false},
    };
    for (const auto& c : cases) EXPECT_EQ(darkPixelsOf(h, c.ink) > 0, c.draws) << c.ink;
    const ZVVMInkState state = zvvmInkSiteState(h);
    ASSERT_EQ(state.drawnInk.size(), std::size(cases));
    EXPECT_EQ(std::string(state.drawnInk[0].begin(), state.drawnInk[0].end()), cases[0].ink);
    EXPECT_EQ(state.draws[0].cache[0], 3u);   // two strokes
    EXPECT_EQ(zvvmOleDestroyContainer(h), 0);
}

TEST(InkContainer, KeepsPropertiesRequestsAndOperationsAndAnswersAsScripted) {
    const ZVVMOleHandle h = newContainer();
    ASSERT_EQ(zvvmInkSiteInit(h), 0);
    const int32_t color = 0x0000FF, width = 100;
    const ZVVMInkProperty properties[] = {{39, &color}, {29, &width}};
    for (const ZVVMInkProperty& p : properties) EXPECT_EQ(zvvmInkSiteSetProperty(h, &p), 0);
    const ZVVMInkProperty noValue{39, nullptr};
    EXPECT_EQ(zvvmInkSiteSetProperty(h, &noValue), -1);
    zvvmInkSetScript(h, ZVVMInkScript{0x20000, 7, 8});
    ZVVMInkRequest request{};
    request.code = 1;
    EXPECT_EQ(zvvmInkSiteRequest(h, &request), 0x20000);
    EXPECT_EQ(zvvmInkSiteRequest(h, nullptr), -1);
    EXPECT_EQ(zvvmInkSiteOperation(h, 1, 2, 3), 7);
    EXPECT_EQ(zvvmInkSiteEditOperation(h, 4, 5, 6), 8);
    EXPECT_EQ(zvvmInkSiteReset(h), 0);
    const ZVVMInkState state = zvvmInkSiteState(h);
    EXPECT_EQ(state.properties, (std::vector<std::pair<uint32_t, int32_t>>{{39, 0xFF}, {29, 100}}));
    ASSERT_EQ(state.requests.size(), 1u);
    EXPECT_EQ(int32_t(state.requests[0].code), 1);
    EXPECT_EQ(state.operations, (std::vector<std::array<intptr_t, 4>>{{0, 1, 2, 3}, {1, 4, 5, 6}}));
    EXPECT_EQ(state.resets, 1u);
    // The colour property colours the strokes.
    EXPECT_GT(darkPixelsOf(h, "0,0 20,0"), 0);
    EXPECT_EQ(zvvmOleDestroyContainer(h), 0);
    EXPECT_EQ(zvvmInkSiteReset(h), -1);
}

TEST(InkContainer, TheSwitchMakesInitialisationFail) {
    const ZVVMOleHandle h = newContainer();
    zvvmInkSetUnavailable(true);
    EXPECT_EQ(zvvmInkSiteInit(h), -1);
    zvvmInkSetUnavailable(false);
    EXPECT_FALSE(zvvmInkSiteState(h).ink);
    ZVVMInkRequest request{};
    EXPECT_EQ(zvvmInkSiteRequest(h, &request), -1);
    EXPECT_EQ(zvvmInkSiteInit(h), 0);
    EXPECT_EQ(zvvmOleDestroyContainer(h), 0);
}

}  // namespace
