// The rendering engine: the checked calls and their error record, the output
// writes that throw on a short write, the time fraction, and the screen renderer of
// a report without a window; and the print-cancel check between objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "paint/band_fill.h"
#include "paint/rendering_engine.h"
#include "platform/last_error.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "tests/paint/paint_fixture.h"

namespace {

namespace fs = std::filesystem;
using painttest::definition;
using painttest::PaintedReport;

const std::u16string kRows = definition(u"", u"detail(height=20)\r\ntable(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                             u"data(1, 2)\r\n");

// The base fixture also empties the message queue before and after each test, so a quit message
// posted by one cannot reach the next.
class RenderingEngine : public painttest::PaintTest {};

TEST_F(RenderingEngine, AFailedCallKeepsTheSystemsErrorUntilTheNextSuccess) {
    // Given a style of its own, the report gets a real window, which the successful call further
    // down needs.
    PaintedReport r(kRows, 100, 100, WS_POPUP);
    ASSERT_TRUE(r.ok()) << r.error();
    TFRenderingEngine engine(nullptr, nullptr);
    // Made and destroyed at once, to get a handle that was valid and no longer is.
    HWND gone = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(gone, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(engine.InvalidateRect(gone, nullptr, TRUE), 0);
    EXPECT_EQ(engine.error().code, DWORD(ERROR_INVALID_WINDOW_HANDLE));
    ASSERT_NE(engine.error().text, nullptr);
    EXPECT_EQ(std::u16string(engine.error().text), u"Invalid window handle.\r\n");
    // The record holds its own address, so a plain copy of it would still point to the original.
    EXPECT_EQ(engine.error().self, &engine.error());

    // A success clears the code and the text left by the failure.
    EXPECT_NE(engine.InvalidateRect(r.window(), nullptr, TRUE), 0);
    EXPECT_EQ(engine.error().code, 0u);
    EXPECT_EQ(engine.error().text, nullptr);
}

TEST_F(RenderingEngine, AWindowlessReportIgnoresInvalidation) {
    PaintedReport r(kRows, 100, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    HWND window = r->window;
    // The real window lives on and is passed to the calls below. They must answer 1 because of the
    // report's missing window, not because of a bad handle.
    r->window = nullptr;   // as a report set up without any window
    TFScreenRenderer renderer(r.get());
    EXPECT_EQ(renderer.InvalidateRect(window, nullptr, TRUE), 1);
    EXPECT_EQ(renderer.UpdateWindow(window), 1);
    EXPECT_EQ(renderer.error().code, 0u);
    // Put back so that the report is whole again when its holder destroys the window.
    r->window = window;
}

TEST_F(RenderingEngine, TextIsDrawnWithTabsExpanded) {
    PaintedReport r(kRows, 100, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    TFRenderingEngine engine(nullptr, nullptr);
    // The journal must be started before the drawing, or the check at the end would find no calls.
    pfStartJournal(r.dc());
    RECT box{0, 0, 100, 20};
    EXPECT_GT(engine.DrawText(r.dc(), u"a\tb", -1, &box, DT_SINGLELINE), 0);
    EXPECT_EQ(engine.error().code, 0u);
    EXPECT_FALSE(pfJournalCalls(r.dc()).empty());
}

TEST_F(RenderingEngine, TimeFractions) {
    struct Case {
        int32_t microseconds;
        std::u16string text;
    };
    // The fraction is written with six digits and then loses its trailing zeros: 120 gives 000120
    // and so ".00012". Zero adds nothing, not even the point.
    const Case cases[] = {{500000, u"t.5"}, {1, u"t.000001"}, {120, u"t.00012"}, {0, u"t"}, {999999, u"t.999999"}};
    for (const Case& c : cases) {
        // The buffer starts with text, which shows that the fraction is appended and does not
        // overwrite it.
        char16_t buffer[32] = u"t";
        TFRenderingEngine::FormatTimeFraction(buffer, c.microseconds);
        EXPECT_EQ(std::u16string(buffer), c.text) << c.microseconds;
    }
}

TEST_F(RenderingEngine, AShortWriteThrows) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVGroup group = zvshrPoolNewGroup(heap);
    const fs::path path = fs::path(::testing::TempDir()) / "engine_output.txt";
    ZVFile* file = zvshrFileCreate(heap, group, zvshrUtf8ToUtf16(path.string()).c_str());
    ASSERT_NE(file, nullptr);
    TFRenderingEngine engine(nullptr, nullptr);
    TFRenderTarget target{file, ZV_ENCODING_UTF16LE};
    // The engine is given the target's address, so the target has to outlive the writes.
    engine.SetTarget(&target);
    EXPECT_EQ(engine.WriteText(u"0123456789"), 20u) << "twice the characters";
    EXPECT_EQ(engine.WriteBytes("ab", 2), 2u);

    // A file that can take no more (closed here, as a full device would refuse).
    zvshrFileClose(file, true);
    // The exception is thrown as a pointer, so whoever catches it must delete it.
    auto throwsShort = [](auto&& write) {
        try {
            write();
        } catch (TFSaveAsWriteException* e) {
            delete e;
            return true;
        }
        return false;
    };
    EXPECT_TRUE(throwsShort([&] { engine.WriteText(u"more"); }));
    EXPECT_TRUE(throwsShort([&] { engine.WriteBytes("cd", 2); }));
    // Without a file nothing can be written at all.
    TFRenderTarget none;
    engine.SetTarget(&none);
    EXPECT_TRUE(throwsShort([&] { engine.WriteText(u"x"); }));
    // Closing ended the writing but kept the file object, which the engine still used above;
    // releasing comes after the last write and before the heap is destroyed.
    zvshrFileRelease(file);
    // 20 bytes of text and 2 raw bytes: the refused writes added nothing.
    EXPECT_EQ(fs::file_size(path), 22u);
    fs::remove(path);
    zvshrHeapDestroy(heap);
}

TEST_F(RenderingEngine, AQuitWhilePrintingStopsTheJobAndIsPostedAgain) {
    PaintedReport r(kRows, 100, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    r->state1 |= TF_STATE1_PRINTING;
    // The data has two rows, so 1 is the last one. The check must leave it as it is.
    r->currentRow = 1;
    EXPECT_EQ(tfPrintCancelCheck(r.get()), 0) << "nothing waiting";
    PostQuitMessage(7);
    // The check finds the quit, stops the job and posts the message again with its exit code, so
    // that the application's own loop still sees it.
    EXPECT_EQ(tfPrintCancelCheck(r.get()), 1);
    EXPECT_EQ(r->currentRow, 1);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    // The queue is empty again after PM_REMOVE, so the answer 1 now comes from the abort flag
    // alone.
    r->paintState |= TF_PAINT_ABORT;
    EXPECT_EQ(tfPrintCancelCheck(r.get()), 1) << "cancelled";
    r->paintState &= ~TF_PAINT_ABORT;
    r->state1 &= ~TF_STATE1_PRINTING;
}

}  // namespace
