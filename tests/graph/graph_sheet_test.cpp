/*
 * The graph's property sheet under a dialog driver: the pages a host's sheet
 * gets and gives back, the modal sheet and its start pages, the graph page's
 * gallery, fields, spins and enabled states, the axis pages' enabled states,
 * range and units, apply reaching the real graph only on apply, cancel leaving
 * it alone, invalid entries reported once, and sheets that leave nothing behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bgr_graph.h"
#include "graph/engine/graph.h"
#include "graph/ui/property_pages.h"
#include "host/shr/heap.h"
#include "host/shr/property_sheet_host.h"
#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/list_view.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

// What a person does with the sheet once it shows: the sheet is given, the
// answer is the button pressed.
using SheetWork = std::function<int(HWND sheet)>;

// The sheets are modal, so a test cannot act after opening one: it hands its actions to run, which
// performs them from the prompt handler while the sheet is up. Results that outlive the sheet are
// copied into locals of the test and checked after run returns.
struct GraphSheet : ::testing::Test {
    void SetUp() override {
        BGR_CreateSampleData(graph, 0);
        BGR_SetGraphType(graph, 6);
        owner = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        request.graph = graph;
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture and goes first. The graph must be destroyed
        // before the blocks are counted, because it lives in the same heap; any block a sheet left
        // there then fails the test, whatever the test was about.
        pfSetPromptHandler(nullptr);
        DestroyWindow(owner);
        BGR_DestroyGraph(graph);
        EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
        zvshrHeapDestroy(heap);
    }
    // Runs the sheet of `open`; message boxes are recorded and answered OK.
    int32_t run(int32_t (*open)(HWND, const BGRDialogRequest*), const SheetWork& work) {
        // The handler can be entered again while work is still running, since an entry refused
        // during work raises its message box from inside it. That is why message boxes are sorted
        // out before the sheet is looked for.
        pfSetPromptHandler([this, work](const PFPrompt& p) -> int {
            if (p.kind == PFPrompt::MessageBox) {
                messages.push_back(p.text);
                return IDOK;
            }
            if (!pfIsPropertySheet(p.window)) return -1;
            return work(p.window);
        });
        // The request is shared by the whole fixture, so a test sets its axis or text before
        // calling run.
        return open(owner, &request);
    }
    static HWND page(HWND sheet) {
        // The handle is read from the sheet's message result, not from what SendMessageW returns.
        // It is the page showing now, so it has to be fetched again after each page turn.
        SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        return reinterpret_cast<HWND>(GetWindowLongPtrW(sheet, DWLP_MSGRESULT));
    }
    // Looks on the current page only; a control of another page is found only after turning to
    // that page.
    static HWND item(HWND sheet, int id) { return GetDlgItem(page(sheet), id); }
    static bool enabled(HWND sheet, int id) { return IsWindowEnabled(item(sheet, id)) != 0; }
    static std::vector<std::u16string> tabs(HWND sheet) {
        std::vector<std::u16string> out;
        // Tabs and pages are numbered apart, because a page can be without a tab. In a column
        // graph the second tab, number 1, is Category Axis, which is page 2.
        for (int t = 0; t < pfPropertySheetTabCount(sheet); ++t)
            out.push_back(pfPropertySheetPageTitle(sheet, pfPropertySheetPageOfTab(sheet, t)));
        return out;
    }
    // The Apply button belongs to the sheet itself, so it is looked up there and not on the page.
    static bool applyEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, pfSheetApplyButton)) != 0; }
    // Types into a field and leaves it for the next control, as a person would.
    static void type(HWND sheet, int id, const std::u16string& text) {
        HWND edit = item(sheet, id);
        SetFocus(edit);
        // Selecting everything makes the typed text replace the old one.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        // Typing nothing would leave the selected text standing, so an empty entry is made with
        // the Delete key.
        if (text.empty()) pfPressKey(VK_DELETE);
        else pfType(text.c_str());
        // Moving the focus away is what makes the page check and store the field.
        pfPressKey(VK_TAB);
        pfRunUntilIdle();
    }
    static void choose(HWND sheet, int id, const std::u16string& name) {
        HWND box = item(sheet, id);
        const LRESULT entry = SendMessageW(box, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name.c_str()));
        // This ends only the helper, not the test that called it; the test goes on with the old
        // choice.
        ASSERT_GE(entry, 0) << "no entry of that name";
        SendMessageW(box, CB_SETCURSEL, WPARAM(entry), 0);
        // CB_SETCURSEL sends no notification of its own, so the page is told by hand as if a
        // person had chosen the entry.
        SendMessageW(page(sheet), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
        pfRunUntilIdle();
    }
    static std::u16string chosen(HWND sheet, int id) {
        HWND box = item(sheet, id);
        const LRESULT entry = SendMessageW(box, CB_GETCURSEL, 0, 0);
        if (entry < 0) return u"(none)";
        // CB_GETLBTEXT is given no length, so an entry and its end mark must fit in these 128
        // characters.
        char16_t text[128] = {};
        SendMessageW(box, CB_GETLBTEXT, WPARAM(entry), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::vector<std::u16string> entries(HWND sheet, int id) {
        std::vector<std::u16string> out;
        HWND box = item(sheet, id);
        for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
            char16_t text[128] = {};
            SendMessageW(box, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Picks a gallery position with the mouse's effect: the item selected.
    static void pickType(HWND sheet, int position) {
        // The position is that of the picture in the gallery, not the graph type: position 2 gives
        // type 6, position 4 type 12 and position 8 type 7.
        LVITEMW state{};
        state.state = LVIS_SELECTED;
        state.stateMask = LVIS_SELECTED;
        SendMessageW(item(sheet, 1557), LVM_SETITEMSTATE, WPARAM(position), reinterpret_cast<LPARAM>(&state));
        pfRunUntilIdle();
    }
    static void scroll(HWND sheet, int id, UINT message, int code) {
        // Bars and spins are both driven through the page, which knows them by the handle in the
        // last argument. The high word stays 0, so no thumb position is passed along.
        SendMessageW(page(sheet), message, WPARAM(code), reinterpret_cast<LPARAM>(item(sheet, id)));
        pfRunUntilIdle();
    }

    // Members are set up in the order written here, and the graph is created in the heap, so the
    // heap has to stay above it.
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    HWND owner = nullptr;
    BGRDialogRequest request{};
    std::vector<std::u16string> messages;
};

enum { kGallery = 1557, kRotation = 1615, kElevation = 1614, kPerspective = 1616, kDepth = 1619, kDepthSpin = 1622 };
enum { kOverlap = 1527, kOverlapSpin = 1558, kGap = 1528, kLegend = 1517, kLegendLabel = 1560, kTitle = 1529 };
// The axis pages share these ids, so the page turned to decides which axis a control belongs to.
enum { kAutoscale = 1712, kDataType = 1796, kUnits = 1795, kMinimum = 1716, kMaximum = 1715, kLabel = 1710 };

TEST_F(GraphSheet, AHostsPagesStartWhereTheRequestSaysAndAreFreedOnce) {
    const struct {
        // Kind 2 takes an axis number, where 1 opens page 2 and 7 falls back to page 0 without an
        // error. Kind 3 opens the text page 4, where number 8 selects 6 and number 1 selects 4; 12
        // is refused, although the start page is already set. Kind 9 succeeds with no start page,
        // -1.
        int32_t kind, number, answer, start, textSelector;
    } cases[] = {{1, 0, 0, 0, 4}, {2, 1, 0, 2, 4}, {2, 7, 0, 0, 4}, {3, 8, 0, 4, 6},
                 {3, 1, 0, 4, 4}, {3, 12, -1, 4, -1}, {9, 0, 0, -1, 4}};
    // Counted with the fixture's graph already in the heap, so the comparison below covers just
    // what the pages add.
    const size_t before = zvshrHeapBlockCount(heap);
    for (const auto& c : cases) {
        BGRPageRequest pages{};
        pages.graph = graph;
        pages.objectKind = c.kind;
        pages.objectNumber = c.number;
        // A leftover value, to show that getting the pages resets it to 0.
        pages.applied = 7;
        EXPECT_EQ(BGR_GetPropertyPages(&pages), c.answer) << c.kind << "/" << c.number;
        EXPECT_EQ(pages.startPage, c.start) << c.kind << "/" << c.number;
        // This holds for the refused row too, so a caller has to free the pages even after an
        // answer of -1.
        ASSERT_TRUE(pages.pageBlock && pages.workingCopy) << "the block and the copy stay for the free";
        EXPECT_EQ(pages.applied, 0);
        if (c.answer == 0) {
            const auto* block = static_cast<const BGRPageBlock*>(pages.pageBlock);
            EXPECT_EQ(pages.pageCount, 5);
            EXPECT_EQ(pages.pages, block->pages);
            // Record 4 belongs to the text page, the last of the five.
            EXPECT_EQ(block->records[4].selector, c.textSelector);
            EXPECT_EQ(std::u16string(block->pages[2].pszTitle), u"Category Axis");
        }
        EXPECT_EQ(BGR_FreePropertyPages(&pages), 0);
        EXPECT_EQ(pages.pageBlock, nullptr);
        EXPECT_EQ(pages.workingCopy, nullptr);
        EXPECT_EQ(zvshrHeapBlockCount(heap), before);
        // A second free, like one for pages never built, leaves everything alone.
        EXPECT_EQ(BGR_FreePropertyPages(&pages), 0);
        EXPECT_EQ(zvshrHeapBlockCount(heap), before);
    }
    BGRPageRequest none{};
    EXPECT_EQ(BGR_GetPropertyPages(nullptr), -1);
    // A request without a graph answers -2, apart from the -1 for no request at all, and may still
    // be given to the free.
    EXPECT_EQ(BGR_GetPropertyPages(&none), -2);
    EXPECT_EQ(BGR_FreePropertyPages(&none), 0);
}

TEST_F(GraphSheet, AGraphWithoutDataShowsTestDataThatNeverReachesIt) {
    BGRGraph* empty = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGRPageRequest pages{};
    pages.graph = empty;
    pages.objectKind = 1;
    ASSERT_EQ(BGR_GetPropertyPages(&pages), 0);
    // The series are in the working copy that the pages edit; the graph itself is checked to be
    // empty after the apply.
    EXPECT_GT(BGR_GetSeriesCount(pages.workingCopy), 0);
    int calls = 0;
    // The callback is a plain function pointer, so the lambda can capture nothing and gets its
    // counter through callbackArgument.
    pages.applyCallback = [](void* count) { ++*static_cast<int*>(count); };
    pages.callbackArgument = &calls;
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    // With this flag the sheet reads ppsp as an array of page structures, not of page handles.
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.pszCaption = u"Graph";
    header.nPages = UINT(pages.pageCount);
    header.ppsp = static_cast<const PROPSHEETPAGEW*>(pages.pages);
    // The handler is set directly because this sheet is opened by the host's own call and not
    // through run.
    pfSetPromptHandler([](const PFPrompt& p) -> int {
        if (!pfIsPropertySheet(p.window)) return -1;
        pickType(p.window, 4);   // Pie
        return IDOK;
    });
    EXPECT_EQ(zvshrPropertySheet(&header), 1);
    EXPECT_EQ(pages.applied, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BGR_GetGraphType(empty), 12);
    EXPECT_EQ(BGR_GetSeriesCount(empty), 0) << "only settings are applied";
    EXPECT_EQ(BGR_GetCategoryCount(empty), 0);
    BGR_FreePropertyPages(&pages);

    // Cancelled after a change: nothing applied, no callback.
    calls = 0;
    ASSERT_EQ(BGR_GetPropertyPages(&pages), 0);
    // The first array was freed with its pages, so the header must point to the new one. The page
    // count is five again and can stay.
    header.ppsp = static_cast<const PROPSHEETPAGEW*>(pages.pages);
    pfSetPromptHandler([](const PFPrompt& p) -> int {
        if (!pfIsPropertySheet(p.window)) return -1;
        pickType(p.window, 0);   // Area
        return IDCANCEL;
    });
    EXPECT_EQ(zvshrPropertySheet(&header), 0);
    EXPECT_EQ(pages.applied, 0);
    EXPECT_EQ(calls, 0);
    // Still the pie applied in the first round, not the area graph picked before the cancel.
    EXPECT_EQ(BGR_GetGraphType(empty), 12);
    BGR_FreePropertyPages(&pages);
    BGR_DestroyGraph(empty);
}

TEST_F(GraphSheet, TheModalSheetsOpenOnTheirPages) {
    const struct {
        int32_t (*open)(HWND, const BGRDialogRequest*);
        int32_t axis, text;
        // A null caption marks a request that is refused: axis 3 and text 10 answer -1 and no
        // sheet appears.
        const char16_t* caption;
        int page;
    } cases[] = {{BGR_GraphDefDlg, 0, 0, u"Graph", 0},         {BGR_GraphGalleryDlg, 0, 0, u"Graph", 0},
                 {BGR_Graph3DDlg, 0, 0, u"Graph", 0},          {BGR_GraphAXDlg, 1, 0, u"Category Axis", 2},
                 {BGR_GraphAXDlg, 2, 0, u"Value Axis", 3},     {BGR_GraphAXDlg, 3, 0, nullptr, -1},
                 {BGR_GraphTextDlg, 0, 8, u"Text", 4},         {BGR_GraphTextDlg, 0, 10, nullptr, -1}};
    for (const auto& c : cases) {
        // Both fields are written for each row, so nothing is carried over from the row before.
        request.axis = c.axis;
        request.text = c.text;
        std::u16string caption;
        // For a refused request the work never runs, so this -1 and the empty caption are what the
        // checks below find.
        int shown = -1;
        const int32_t answer = run(c.open, [&](HWND sheet) {
            caption = pfWindowText(sheet);
            shown = pfPropertySheetCurrentPage(sheet);
            return IDCANCEL;
        });
        EXPECT_EQ(answer, c.caption ? 0 : -1) << c.axis << "/" << c.text;
        EXPECT_EQ(caption, c.caption ? c.caption : u"");
        EXPECT_EQ(shown, c.page);
    }
}

TEST_F(GraphSheet, TheGalleryTypeShowsAtOnceAndReachesTheGraphOnlyOnApply) {
    // With a single series a bar graph has its legend controls disabled, so the legend check below
    // needs more than one.
    BGR_CreateSampleData(graph, 1);   // several series
    int typeBeforeApply = -1;
    const int32_t answer = run(BGR_GraphDefDlg, [&](HWND sheet) {
        EXPECT_EQ(tabs(sheet), (std::vector<std::u16string>{u"Graph", u"Category Axis", u"Value Axis", u"Text"}));
        EXPECT_FALSE(enabled(sheet, kRotation));
        pickType(sheet, 2);   // Column again: nothing changes
        EXPECT_FALSE(applyEnabled(sheet));
        pickType(sheet, 8);   // 3D Column
        for (int id : {kRotation, kElevation, kPerspective, kDepth, kDepthSpin}) EXPECT_TRUE(enabled(sheet, id)) << id;
        EXPECT_EQ(tabs(sheet),
                  (std::vector<std::u16string>{u"Graph", u"Series Axis", u"Category Axis", u"Value Axis", u"Text"}));
        EXPECT_TRUE(applyEnabled(sheet));
        // Read from the real graph while the working copy already has the 3D type; it must still
        // be 6.
        typeBeforeApply = BGR_GetGraphType(graph);
        // A pie has no axes, so the three axis tabs go at once. The 3D column is picked again
        // afterwards, and that last choice is what OK applies.
        pickType(sheet, 4);   // Pie
        EXPECT_EQ(tabs(sheet), (std::vector<std::u16string>{u"Graph", u"Text"}));
        EXPECT_TRUE(enabled(sheet, kLegend)) << "a pie keeps its legend";
        pickType(sheet, 8);
        return IDOK;
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(typeBeforeApply, 6);
    EXPECT_EQ(BGR_GetGraphType(graph), 7);
    EXPECT_EQ(BGR_Get3D(graph), 1);
}

TEST_F(GraphSheet, FieldsStoreWhatTheGraphTakesAndReportARefusalOnceWithItsReason) {
    const struct {
        int type, field;
        // Overlap 150 is clamped to 100 without a word, while gap 1000 and depth 5 are clamped to
        // 999 and 10 and also reported. A gap that is no number keeps the old 100, and its %s must
        // appear in the message as typed, not be taken as a format.
        const char16_t* typed;
        int32_t (*get)(BGRGraph*);
        int32_t stored;
        const char16_t* message;
    } cases[] = {
        {1, kOverlap, u"150", BGR_GetOverlap, 100, nullptr},
        {6, kGap, u"1000", BGR_GetGap, 999, u"Entry '1000' not valid!\r\n\r\nGap must be a whole percentage."},
        {6, kGap, u"x%s", BGR_GetGap, 100, u"Entry 'x%s' not valid!\r\n\r\nGap must be a whole percentage."},
        {7, kDepth, u"5", BGR_GetDepth, 10,
         u"Entry '5' not valid!\r\n\r\nDepth must be a whole number between 10 and 500."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", field " << c.field);
        // Set before the sheet opens, because the working copy is made from the graph as it is
        // then.
        BGR_SetGraphType(graph, c.type);
        messages.clear();
        int32_t inCopy = -1;
        bool stillModified = false;
        run(BGR_GraphDefDlg, [&](HWND sheet) {
            type(sheet, c.field, c.typed);
            // Read while the sheet is up, from the copy its page edits; the cancel below means the
            // graph would not show it.
            inCopy = c.get(BGRPageContextOf(page(sheet))->workingCopy);
            // The modify flag tells whether leaving the field again would check it again. It stays
            // set for the refused depth only and is cleared for the gap even after a message.
            stillModified = SendMessageW(item(sheet, c.field), EM_GETMODIFY, 0, 0) != 0;
            return IDCANCEL;
        });
        EXPECT_EQ(inCopy, c.stored);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(stillModified, c.field == kDepth) << "a refused depth is checked again when left again";
    }
}

TEST_F(GraphSheet, SpinsAndBarsStepTheViewAndCancelLeavesTheGraphAsItWas) {
    BGR_SetGraphType(graph, 2);   // 3D bar
    // Taken after the type change, so they are the values the working copy starts from.
    const int32_t perspective = BGR_GetPerspective(graph), overlap = BGR_GetOverlap(graph);
    int32_t copyPerspective = -1, copyOverlap = -1, copyElevation = 0, copyDepth = 0, depthBefore = 0;
    bool legendWithOneSeries = true;
    const int32_t answer = run(BGR_GraphDefDlg, [&](HWND sheet) {
        BGRGraph* copy = BGRPageContextOf(page(sheet))->workingCopy;
        legendWithOneSeries = enabled(sheet, kLegend) || enabled(sheet, kLegendLabel);
        scroll(sheet, kOverlapSpin, WM_VSCROLL, SB_LINEUP);
        copyOverlap = BGR_GetOverlap(copy);
        scroll(sheet, kPerspective, WM_VSCROLL, SB_LINEUP);
        copyPerspective = BGR_GetPerspective(copy);
        // One page down adds 10 to the elevation, from 20 to 30. The thumb message that follows
        // must not move it.
        scroll(sheet, kElevation, WM_VSCROLL, SB_PAGEDOWN);
        scroll(sheet, kElevation, WM_VSCROLL, SB_THUMBTRACK);   // ignored
        copyElevation = BGR_GetElevation(copy);
        depthBefore = BGR_GetDepth(copy);
        // One step of the depth spin is 5, where one step of the perspective bar is 1.
        scroll(sheet, kDepthSpin, WM_VSCROLL, SB_LINEUP);
        copyDepth = BGR_GetDepth(copy);
        return IDCANCEL;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(legendWithOneSeries) << "one series of a bar graph has no legend to place";
    EXPECT_EQ(copyOverlap, overlap) << "a 3D bar graph takes no overlap";
    EXPECT_EQ(copyPerspective, perspective + 1) << "the perspective bar is upside down";
    EXPECT_EQ(copyElevation, 30);
    EXPECT_EQ(copyDepth, depthBefore + 5);
    EXPECT_EQ(BGR_GetPerspective(graph), perspective);
    EXPECT_EQ(BGR_GetElevation(graph), 20);
    EXPECT_EQ(BGR_GetGraphType(graph), 2);
}

TEST_F(GraphSheet, AStoreReportsItsFirstFailureOnlyAndANewFailureAfterTheMessageGivesANewOne) {
    BGR_SetGraphType(graph, 6);
    const int32_t answer = run(BGR_GraphDefDlg, [&](HWND sheet) {
        // Put in without leaving the fields: the store on turning the page meets
        // both wrong fields, the gap first.
        SetDlgItemTextW(page(sheet), kGap, u"g");
        SetDlgItemTextW(page(sheet), kOverlap, u"o");
        SendMessageW(sheet, PSM_SETCURSEL, 3, 0);
        pfRunUntilIdle();
        EXPECT_EQ(messages, (std::vector<std::u16string>{u"Entry 'g' not valid!\r\n\r\nGap must be a whole percentage."}));
        SendMessageW(sheet, PSM_SETCURSEL, 0, 0);
        // Coming back shows the copy's overlap again.
        SetDlgItemTextW(page(sheet), kGap, u"10");
        SetDlgItemTextW(page(sheet), kOverlap, u"o");
        // The gap is valid this time, so the store gets past it and fails on the overlap. The
        // message already given for the gap must not silence this one.
        SendMessageW(sheet, PSM_SETCURSEL, 3, 0);
        pfRunUntilIdle();
        EXPECT_EQ(messages.size(), 2u);
        // The check above does not stop the test, so the second message is read only if it exists.
        if (messages.size() == 2) {
            EXPECT_EQ(messages[1], u"Entry 'o' not valid!\r\n\r\nOverlap must be a whole percentage.");
        }
        return IDCANCEL;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(BGR_GetGap(graph), 100) << "a failed store applies nothing";
}

TEST_F(GraphSheet, AxisPagesOfferOnlyWhatTheGraphDraws) {
    BGR_SetGraphType(graph, 6);
    run(BGR_GraphDefDlg, [&](HWND sheet) {
        // The series axis of a 2D graph: every control but the statics disabled.
        pfShowPropertySheetPage(sheet, 1, TRUE);
        // A 2D graph has no tab for this page, so the page is put in first and only then turned
        // to.
        SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
        for (HWND c = GetWindow(page(sheet), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char16_t kind[32] = {};
            GetClassNameW(c, kind, 32);
            // Labels and frames stay enabled in any case; they take no input.
            if (_wcsicmp(kind, u"static") != 0) {
                EXPECT_FALSE(IsWindowEnabled(c)) << GetDlgCtrlID(c);
            }
        }
        // The category axis of a column graph: no range, no unit.
        SendMessageW(sheet, PSM_SETCURSEL, 2, 0);
        EXPECT_EQ(pfWindowText(item(sheet, kMinimum)), u"");
        EXPECT_EQ(pfWindowText(item(sheet, kMaximum)), u"");
        for (int id : {kMinimum, kMaximum, kUnits}) EXPECT_FALSE(enabled(sheet, id)) << id;
        EXPECT_TRUE(enabled(sheet, kLabel));
        // The value axis from Number to Date: the calendar units, "Default" chosen.
        SendMessageW(sheet, PSM_SETCURSEL, 3, 0);
        // A number axis has the single entry "Units"; choosing Date replaces the list instead of
        // adding to it.
        EXPECT_EQ(entries(sheet, kUnits), (std::vector<std::u16string>{u"Units"}));
        choose(sheet, kDataType, u"Date");
        EXPECT_EQ(entries(sheet, kUnits), (std::vector<std::u16string>{u"Years", u"Months", u"Days", u"Default"}));
        EXPECT_EQ(chosen(sheet, kUnits), u"Default");
        return IDCANCEL;
    });
}

TEST_F(GraphSheet, TheValueRangeIsKeptAsideWhileAutoscaleIsOnAndAppliedWhenOff) {
    request.axis = 2;
    const int32_t answer = run(BGR_GraphAXDlg, [&](HWND sheet) {
        // The axis starts with autoscale on, so each click on the box turns it the other way: off,
        // on and off again in this test.
        SendMessageW(item(sheet, kAutoscale), BM_CLICK, 0, 0);   // off
        pfRunUntilIdle();
        EXPECT_TRUE(enabled(sheet, kMinimum));
        type(sheet, kMinimum, u"10");
        // Equal limits are refused, since the maximum has to be greater. The minimum of 10 alone
        // raised no message, so the list below holds exactly one.
        type(sheet, kMaximum, u"10");
        EXPECT_EQ(messages, (std::vector<std::u16string>{
                                u"Entry '10' not valid!\r\n\r\nMaximum Value must be a valid value greater than Minimum Value."}));
        type(sheet, kMinimum, u"0");
        type(sheet, kMaximum, u"1000");
        SendMessageW(item(sheet, kAutoscale), BM_CLICK, 0, 0);   // on: the fields emptied
        pfRunUntilIdle();
        EXPECT_EQ(pfWindowText(item(sheet, kMinimum)), u"");
        EXPECT_FALSE(enabled(sheet, kMinimum));
        SendMessageW(item(sheet, kAutoscale), BM_CLICK, 0, 0);   // off: the texts back
        pfRunUntilIdle();
        EXPECT_EQ(pfWindowText(item(sheet, kMinimum)), u"0");
        EXPECT_EQ(pfWindowText(item(sheet, kMaximum)), u"1000");
        EXPECT_EQ(BGR_GetAxisAutoScale(graph, 2), 1) << "nothing applied yet";
        return IDOK;
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(BGR_GetAxisAutoScale(graph, 2), 0);
    // The limits typed before autoscale was switched on and off again are the ones applied.
    EXPECT_EQ(BGR_GetAxisMinVal(graph, 2), 0.0);
    EXPECT_EQ(BGR_GetAxisMaxVal(graph, 2), 1000.0);
}

TEST_F(GraphSheet, ALabelFollowsEveryKeystrokeWholeAndLineStylesStoreTheirStyle) {
    request.axis = 1;
    // Long enough to show a label cut by a fixed buffer anywhere between the field and the graph.
    const std::u16string label(5000, u'L');
    std::u16string afterFirstKey;
    bool applyAfterFirstKey = false;
    const int32_t answer = run(BGR_GraphAXDlg, [&](HWND sheet) {
        HWND edit = item(sheet, kLabel);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        pfType(u"Q");
        // Read while the focus is still in the field: the label is stored with each key, unlike
        // the numbers, which wait until the field is left.
        afterFirstKey = BGR_GetAxisLabel(BGRPageContextOf(page(sheet))->workingCopy, 1);
        applyAfterFirstKey = applyEnabled(sheet);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        pfType(label.c_str());
        // Control 1741 sets the primary line and 1742 the secondary one; "(None)" is stored as
        // style 5 and "Dash-Dot-Dot" as 4.
        choose(sheet, 1741, u"(None)");
        choose(sheet, 1742, u"Dash-Dot-Dot");
        return IDOK;
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(afterFirstKey, u"Q");
    EXPECT_TRUE(applyAfterFirstKey);
    EXPECT_EQ(std::u16string(BGR_GetAxisLabel(graph, 1)), label) << "a long label is not cut";
    EXPECT_EQ(BGR_GetAxisPrimaryLine(graph, 1), 5);
    EXPECT_EQ(BGR_GetAxisSecondaryLine(graph, 1), 4);
}

TEST_F(GraphSheet, FiftySheetsLeaveNoWindowsGdiObjectsOrBlocksBehind) {
    // The first apply gives the graph what applying gives it for good.
    run(BGR_GraphDefDlg, [](HWND) { return IDOK; });
    // The counts are taken after one applied sheet, so what the first apply adds for good is not
    // mistaken for a leak.
    const int windows = pfLiveWindowCount(), objects = pfLiveGdiObjectCount();
    const size_t blocks = zvshrHeapBlockCount(heap);
    for (int i = 0; i < 50; ++i) {
        request.axis = i % 3;
        run(i % 2 ? BGR_GraphAXDlg : BGR_GraphDefDlg, [&](HWND sheet) {
            // Turning through the page numbers makes the sheet build more than its first page, so
            // their windows and fonts are counted too.
            for (int p = 0; p < 5; ++p) SendMessageW(sheet, PSM_SETCURSEL, WPARAM(p), 0);
            // Rounds 0, 4, 8 and so on to 48 press OK, 13 of the 50, and the other 37 cancel, so
            // both ways of closing are covered.
            return i % 4 ? IDCANCEL : IDOK;
        });
    }
    EXPECT_EQ(pfLiveWindowCount(), windows);
    EXPECT_EQ(pfLiveGdiObjectCount(), objects);
    EXPECT_EQ(zvshrHeapBlockCount(heap), blocks);
}

enum { kTexts = 1921, kFont = 1923, kStyle = 1924, kHeight = 1925, kAutosize = 1914, kAlignment = 1912 };
enum { kTextRotation = 1913, kExpression = 1919, kFormat = 1915, kFormats = 1902, kTextSample = 1916 };

std::u16string listChoice(HWND list) {
    // The texts stand in a list box, not a combo box, so its own messages are needed here; a
    // negative answer means nothing is selected.
    const LRESULT entry = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (entry < 0) return u"(none)";
    char16_t text[128] = {};
    SendMessageW(list, LB_GETTEXT, WPARAM(entry), reinterpret_cast<LPARAM>(text));
    return text;
}

void chooseText(HWND sheet, const std::u16string& name) {
    HWND list = GetDlgItem(GraphSheet::page(sheet), kTexts);
    // A name that is not in the list gives -1 here, which clears the selection, and listChoice
    // then answers "(none)". Setting the selection sends no notification, so the page is told
    // below.
    SendMessageW(list, LB_SETCURSEL, WPARAM(SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name.c_str()))), 0);
    SendMessageW(GraphSheet::page(sheet), WM_COMMAND, MAKEWPARAM(kTexts, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    pfRunUntilIdle();
}

TEST_F(GraphSheet, TheTextPageStoresFontStyleAndHeightOfTheChosenText) {
    request.text = 9;   // pie labels, which a column graph lacks
    std::u16string opened;
    const int32_t answer = run(BGR_GraphTextDlg, [&](HWND sheet) {
        opened = listChoice(item(sheet, kTexts));
        choose(sheet, kFont, u"DejaVu Sans");
        choose(sheet, kStyle, u"Bold");
        SendMessageW(item(sheet, kAutosize), BM_CLICK, 0, 0);   // off
        pfRunUntilIdle();
        EXPECT_TRUE(enabled(sheet, kHeight));
        // The text is put in without leaving the field, so it is OK that has to store it.
        SetWindowTextW(item(sheet, kHeight), u"20");
        return IDOK;
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(opened, u"Title");
    BGRDisplayAttributes title{};
    ASSERT_GE(BGR_GetDisplayAttributes(graph, 1, &title), 0);
    EXPECT_EQ(std::u16string(title.font.lfFaceName), u"DejaVu Sans");
    EXPECT_EQ(int32_t(title.font.lfWeight), 700);
    EXPECT_EQ(int32_t(title.autosize), 0);
    // 20 points times 96 / 72 is 26.67 pixels, rounded to 27. The minus sign makes it the height
    // of the characters and not of the whole cell.
    EXPECT_EQ(int32_t(title.font.lfHeight), -27) << "20 points at 96 pixels per inch";
}

TEST_F(GraphSheet, TheTextPageOffersAlignmentAndRotationOnlyWhereTheGraphUsesThem) {
    request.text = 1;
    run(BGR_GraphTextDlg, [&](HWND sheet) {
        const struct {
            const char16_t* text;
            bool alignment, rotation;
        } cases[] = {{u"Title", true, false},           {u"Legend", false, false},
                     {u"Category Axis Text", false, true}, {u"Value Axis Label", true, true}};
        for (const auto& c : cases) {
            // All four texts are chosen in one sheet, so the controls must be enabled again as
            // well as disabled: the alignment goes on, off, off and on.
            chooseText(sheet, c.text);
            EXPECT_EQ(listChoice(item(sheet, kTexts)), c.text);
            EXPECT_EQ(enabled(sheet, kAlignment), c.alignment);
            if (!c.alignment) {
                EXPECT_EQ(entries(sheet, kAlignment), (std::vector<std::u16string>{u"Auto"}));
            }
            EXPECT_EQ(enabled(sheet, kTextRotation), c.rotation);
        }
        return IDCANCEL;
    });
}

TEST_F(GraphSheet, AutosizeShowsTheComputedHeightAndAnEmptiedHeightKeepsTheOldOne) {
    request.text = 1;
    std::u16string shownAutosized;
    bool heightEnabled = true;
    int32_t heightBefore = 0;
    run(BGR_GraphTextDlg, [&](HWND sheet) {
        // Autosize on (the title's own), the computed height in points.
        shownAutosized = pfWindowText(item(sheet, kHeight));
        heightEnabled = enabled(sheet, kHeight);
        SendMessageW(item(sheet, kAutosize), BM_CLICK, 0, 0);   // off keeps it
        pfRunUntilIdle();
        // Taken after autosize is switched off, which keeps the computed height as the text's own;
        // this is the height that has to survive the emptied field.
        heightBefore = BGRPageContextOf(page(sheet))->attributes.font.lfHeight;
        SetWindowTextW(item(sheet, kHeight), u"");
        return IDOK;
    });
    const int16_t computed = BGR_GetFontHeight(graph, 1);
    // Heights are kept in pixels and shown in points without their sign: at 96 pixels per inch a
    // height of -16 shows as 12.
    EXPECT_EQ(shownAutosized, zvshrUtf8ToUtf16(std::to_string(std::abs(MulDiv(computed, 72, 96)))));
    EXPECT_FALSE(heightEnabled);
    BGRDisplayAttributes title{};
    BGR_GetDisplayAttributes(graph, 1, &title);
    EXPECT_EQ(int32_t(title.autosize), 0);
    EXPECT_EQ(int32_t(title.font.lfHeight), heightBefore);
}

TEST_F(GraphSheet, APlainWordIsStoredWholeAsAQuotedString) {
    const std::u16string longWord(5000, u'w');
    const struct {
        // A plain word is wrapped in quotes, and each quote inside it gets a ~ in front, so that
        // it does not end the string.
        std::u16string typed, stored;
    } cases[] = {{u"abc \"q\"", u"\"abc ~\"q~\"\""}, {longWord, u"\"" + longWord + u"\""}};
    request.text = 1;
    for (const auto& c : cases) {
        run(BGR_GraphTextDlg, [&](HWND sheet) {
            SetWindowTextW(item(sheet, kExpression), c.typed.c_str());
            return IDOK;
        });
        BGRDisplayAttributes title{};
        BGR_GetDisplayAttributes(graph, 1, &title);
        // The expression may be null, from which a string must not be built.
        EXPECT_EQ(std::u16string(title.expression ? title.expression : u""), c.stored);
    }
}

TEST_F(GraphSheet, TheTextSampleShowsTheTextsValueAndFormatsNeedTheHostsLibrary) {
    BGR_SetTitle(graph, u"Quarterly");
    request.text = 1;
    int inked = 0;
    // Starts with an entry that no list holds, so finding it empty later proves that the list was
    // really read.
    std::vector<std::u16string> formats{u"(unread)"};
    run(BGR_GraphTextDlg, [&](HWND sheet) {
        // The sheet has to be visible for its sample to be painted, and UpdateWindow below paints
        // it at once, before the pixels are read.
        ShowWindow(sheet, SW_SHOW);
        HWND sample = item(sheet, kTextSample);
        InvalidateRect(sample, nullptr, TRUE);
        UpdateWindow(sample);
        RECT r{};
        GetClientRect(sample, &r);
        // The pixel near the corner stands for the background; each pixel of another colour counts
        // as ink.
        const COLORREF ground = pfWindowPixel(sample, 1, 1);
        for (int x = 0; x < r.right; ++x)
            for (int y = 0; y < r.bottom; ++y) inked += pfWindowPixel(sample, x, y) != ground;
        formats = entries(sheet, kFormat);
        // The button tries to load the format library, and the failure arrives as a message box
        // that run's handler records and answers.
        SendMessageW(item(sheet, kFormats), BM_CLICK, 0, 0);
        pfRunUntilIdle();
        return IDCANCEL;
    });
    EXPECT_GT(inked, 20) << "the title's value drawn over the sample";
    EXPECT_TRUE(formats.empty()) << "no format library, no formats";
    EXPECT_EQ(messages, (std::vector<std::u16string>{u"Error loading library: zvtfp110.dll"}));
}

} // namespace
