/*
 * The services every graph page shares: its context on the real graph's heap,
 * the invalid-entry report (posted once, shown with the control's whole text as
 * typed and its reason, then ready again), and the callback that enables a
 * page's controls but its statics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bgr_graph.h"
#include "graph/ui/invalid_entry.h"
#include "graph/ui/page_context.h"
#include "host/shr/heap.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

// Filled by the prompt handler that SetUp installs and emptied there before each test, so a count
// such as shown.size() covers the running test alone.
std::vector<PFPrompt> shown;

// Receives the posted report when the message loop runs. It looks the context up from the page at
// that moment, so a test must keep the context until pfRunUntilIdle has returned.
LONG_PTR pageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wParam) == BGR_INVALID_ENTRY_COMMAND) {
        BGRHandleInvalidEntry(page, BGRPageContextOf(page), wParam);
        return TRUE;
    }
    return FALSE;
}

struct GraphPageServices : ::testing::Test {
    void SetUp() override {
        request.graph = graph;
        PFDialogTemplate t;
        t.cx = 200;
        t.cy = 100;
        // The static has to stay the first item: the enabling test takes the page's first child as
        // its label.
        t.items = {{u"STATIC", u"&Overlap (% of width):", -1, SS_LEFT, 0, 5, 5, 60, 9},
                   {u"edit", u"", 1527, WS_BORDER, 0, 70, 5, 40, 12},
                   {u"edit", u"", 1530, WS_BORDER, 0, 70, 20, 40, 12},
                   {u"button", u"&Autoscale", 1711, BS_AUTOCHECKBOX, 0, 5, 40, 60, 12}};
        page = CreateDialogIndirectParamW(t, nullptr, pageProc, 0);
        shown.clear();
        pfSetPromptHandler([](const PFPrompt& p) {
            shown.push_back(p);
            return IDOK;
        });
    }
    void TearDown() override {
        pfSetPromptHandler(nullptr);
        DestroyWindow(page);
        BGR_DestroyGraph(graph);
        // Every test has to give back its context and graph copies by here, since one block left
        // on the heap fails it. The count is read while the heap still exists.
        EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
        zvshrHeapDestroy(heap);
    }
    // Declared ahead of graph because members are initialised in declaration order and the graph
    // is created on this heap.
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGRPageRequest request{};
    HWND page = nullptr;
};

TEST_F(GraphPageServices, TheContextLivesOnTheRealGraphsHeapWhileThePageIsOpen) {
    // Counted after the graph exists, so whatever the graph itself holds drops out and the context
    // shows as exactly one block more.
    const size_t before = zvshrHeapBlockCount(heap);
    BGRPageContext* context = BGRPageContextCreate(page, &request);
    ASSERT_TRUE(context);
    EXPECT_EQ(BGRPageContextOf(page), context);
    EXPECT_EQ(context->request, &request);
    EXPECT_FALSE(context->reportPending);
    EXPECT_EQ(zvshrHeapBlockCount(heap), before + 1);
    BGRPageContextFree(page);
    EXPECT_EQ(BGRPageContextOf(page), nullptr);
    EXPECT_EQ(zvshrHeapBlockCount(heap), before);
    BGRPageRequest noGraph{};
    EXPECT_EQ(BGRPageContextCreate(page, &noGraph), nullptr);
}

TEST_F(GraphPageServices, AFailureIsReportedOnceWithItsTextAsTypedAndItsReason) {
    BGRPageContext* context = BGRPageContextCreate(page, &request);
    // The percent signs check that typed text reaches the message literally and is not read as a
    // format.
    SetDlgItemTextW(page, 1527, u"150%d%s");
    // Both failures are posted before the loop runs. The first one stands, so the single prompt
    // quotes 1527 and the focus goes there, not to 1530.
    BGRPostInvalidEntry(page, context, 1527);
    BGRPostInvalidEntry(page, context, 1530);   // a second failure of the same store
    pfRunUntilIdle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Entry '150%d%s' not valid!\r\n\r\nOverlap must be a whole percentage.");
    EXPECT_EQ(shown[0].title, u"Graph");
    EXPECT_EQ(shown[0].owner, page);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, 1527));
    EXPECT_FALSE(context->reportPending);
    // After the message a new failure gives a new one; a control without a reason
    // gets none, and a text of any length is shown whole.
    const std::u16string longText(5000, u'9');
    SetDlgItemTextW(page, 1530, longText.c_str());
    BGRPostInvalidEntry(page, context, 1530);
    pfRunUntilIdle();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, u"Entry '" + longText + u"' not valid!");
    BGRPageContextFree(page);
}

TEST_F(GraphPageServices, TheReasonsOfTheCheckedControls) {
    const struct {
        // A reason of 0 means none, as for 1529; 1527 gives 1202.
        int control;
        int16_t reason;
    } cases[] = {{1527, 1202}, {1528, 1201}, {1619, 1203}, {1715, 1206}, {1716, 1205}, {1529, 0}};
    for (const auto& c : cases) EXPECT_EQ(BGRInvalidEntryReason(c.control), c.reason) << c.control;
}

TEST_F(GraphPageServices, EnablingChildrenLeavesStaticsAlone) {
    HWND label = GetWindow(page, GW_CHILD);
    EnableWindow(label, TRUE);
    // An lParam of 0 disables and 1 enables. The callback must return nonzero even for the static,
    // which comes first, or the enumeration would stop before it reached the edits.
    EXPECT_TRUE(EnumChildWindows(page, reinterpret_cast<WNDENUMPROC>(&BGR_EnableChildWindowProc), 0));
    EXPECT_TRUE(IsWindowEnabled(label));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1527)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1711)));
    EXPECT_EQ(BGR_EnableChildWindowProc(GetDlgItem(page, 1527), 1), 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 1527)));
    EXPECT_EQ(BGR_EnableChildWindowProc(label, 0), 1);
    EXPECT_TRUE(IsWindowEnabled(label));
}

TEST_F(GraphPageServices, TheSampleShowsTheWorkingCopyOverItsStatic) {
    HWND sample = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 0, 0, 120, 60, page,
                                  reinterpret_cast<HMENU>(1547), nullptr, nullptr);
    ShowWindow(page, SW_SHOW);
    // Without a context the procedure does nothing, not even the static's painting.
    EXPECT_EQ(GraphWindowProc(sample, WM_GETDLGCODE, 0, 0), 0);
    BGRPageContext* context = BGRPageContextCreate(page, &request);
    BGRGraph* copy = BGR_CopyGraph(graph);
    BGR_CreateSampleData(copy, 0);
    // A COLORREF keeps red in its low byte, so 0x0000FF is the RGB(255, 0, 0) expected below.
    BGR_SetBkColor(copy, 0x0000FF);
    context->workingCopy = copy;
    context->sampleId = 1547;
    // SetWindowLongPtrW returns the procedure it replaces, which the context keeps so that
    // messages can be passed on and the static restored at the end.
    context->sampleProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GraphWindowProc)));
    InvalidateRect(sample, nullptr, TRUE);
    // Paints at once, so the pixel can be read without running the message loop.
    UpdateWindow(sample);
    EXPECT_EQ(pfWindowPixel(sample, 2, 2), RGB(255, 0, 0)) << "the copy's red background over the sample";
    // Other messages reach the static's own procedure.
    SetWindowTextW(sample, u"kept");
    EXPECT_EQ(pfWindowText(sample), u"kept");
    // Put back before the context goes: without one GraphWindowProc does nothing, and the static's
    // own procedure would miss the messages of its destruction in TearDown.
    SetWindowLongPtrW(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(context->sampleProc));
    BGR_DestroyGraph(copy);
    BGRPageContextFree(page);
}

} // namespace
