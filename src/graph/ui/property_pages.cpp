/*
 * The graph's property sheet (property_pages.h): the pages built for a host's
 * sheet and released, the modal sheet of the five dialog exports, and the
 * change and apply services of the pages.
 */
#include "graph/ui/property_pages.h"

#include <new>

#include "base/message_lookup.h"
#include "base/module_instance.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"
#include "host/shr/heap.h"
#include "host/shr/property_sheet_host.h"
#include "platform/paint.h"
#include "platform/window.h"


namespace {

// Builds the five property pages over one copy of a graph and serves them in two ways. For a
// host's own sheet the page block lives on the graph's heap and is recorded in the request until
// BGR_FreePropertyPages releases it; the modal sheet keeps its block on the stack for the length
// of the run. Both go through BGRBuildPropertyPages, which gives each page a title, a record and a
// description. The pages then report edits through BGRGraphSampleChanged and applies through
// BGRPageApplied.
constexpr int16_t kFirstTitle = 4000;
constexpr int kTitleChars = 256;

struct PageKind {
    int templateId;
    DLGPROC procedure;
};
// Indexed by the BGR_PAGE_ values, so the order must match them. The three axis pages share a
// template and a procedure; only the selector in their records tells them apart.
const PageKind kPages[BGR_PAGE_COUNT] = {
    {BGR_DIALOG_GRAPH_PAGE, ZVBGraphDefDlgProc}, {BGR_DIALOG_AXIS_PAGE, ZVBGraphAXDlgProc},
    {BGR_DIALOG_AXIS_PAGE, ZVBGraphAXDlgProc},   {BGR_DIALOG_AXIS_PAGE, ZVBGraphAXDlgProc},
    {BGR_DIALOG_TEXT_PAGE, ZVBGraphTextDlgProc}};

void destroyTitles(BGRGraph* graph, BGRPageBlock* block) {
    for (char16_t*& title : block->titles) {
        if (title) zvshrPoolFree(graph->heap, title);
        // Cleared so that a second pass over the same block, as when a failed build is followed by
        // BGR_FreePropertyPages, frees nothing twice.
        title = nullptr;
    }
}

bool hasData(BGRGraph* graph) {
    if (BGR_GetCategoryCount(graph) > 0) return true;
    // Series are numbered from 1, so the count itself is included.
    for (int32_t s = 1; s <= BGR_GetSeriesCount(graph); ++s)
        if (BGR_GetItemCount(graph, s) > 0) return true;
    return false;
}

int32_t getPages(BGRPageRequest* request) {
    BGRGraph* graph = request->graph;
    void* memory = zvshrPoolAlloc(graph->heap, sizeof(BGRPageBlock), graph->group);
    if (!memory) return -3;
    auto* block = new (memory) BGRPageBlock{};
    BGRGraph* copy = BGR_CopyGraph(graph);
    if (!copy) {
        zvshrPoolFree(graph->heap, block);
        return -4;
    }
    // The real graph is asked, but test data goes into the copy alone, so the host's graph stays
    // empty.
    if (!hasData(graph)) BGR_CreateTestData(copy);
    request->pages = block->pages;
    request->pageCount = BGR_PAGE_COUNT;
    request->workingCopy = copy;
    // The request owns block and copy from here on, before the steps that can still fail. After a
    // -1 or -5 below, BGR_FreePropertyPages can therefore release both.
    request->pageBlock = block;
    request->applied = 0;
    int32_t textSelector = kBGRFirstTextSelector;
    switch (request->objectKind) {
    case 1: request->startPage = BGR_PAGE_GRAPH; break;
    case 2:
        // Axis numbers 0 to 2 become pages 1 to 3; for another number startPage keeps the value
        // the caller left in it.
        if (request->objectNumber >= 0 && request->objectNumber <= 2)
            request->startPage = BGR_PAGE_SERIES_AXIS + request->objectNumber;
        break;
    case 3:
        request->startPage = BGR_PAGE_TEXT;
        textSelector = BGRTextSelectorOfNumber(request->objectNumber);
        if (textSelector < 0) return -1;
        break;
    default: request->startPage = -1; break;
    }
    return BGRBuildPropertyPages(request, block, textSelector);
}

} // namespace

int32_t BGRTextSelectorOfNumber(int32_t number) {
    static constexpr int32_t kSelectors[] = {4, 7, 8, 9, 10, 11, 12, 6, 5};
    // The list's order is not the selectors' order: text 2 gives selector 7, text 8 gives 6 and
    // text 9 gives 5.
    return number >= 1 && number <= 9 ? kSelectors[number - 1] : -1;
}

int32_t BGRBuildPropertyPages(BGRPageRequest* request, BGRPageBlock* block, int32_t textSelector) {
    BGRGraph* graph = request->graph;
    // The modal sheet passes its start selector on unchanged, so page 2, for instance, arrives
    // here as 2, lies outside 4 to 12, and the text page is set to selector 4.
    if (textSelector < kBGRFirstTextSelector || textSelector > kBGRLastTextSelector)
        textSelector = kBGRFirstTextSelector;
    for (int i = 0; i < BGR_PAGE_COUNT; ++i) {
        char16_t text[kTitleChars] = {};
        tfLoadString(int16_t(kFirstTitle + i), text, kTitleChars);
        block->titles[i] = zvshrPoolStrDup(graph->heap, text, graph->group);
        if (!block->titles[i]) {
            // Both callers hand in a zeroed block, so the titles not yet reached are null and are
            // skipped.
            destroyTitles(graph, block);
            return -5;
        }
        // The selector is the page index for pages 0 to 3; for the text page it says which text
        // comes first.
        block->records[i] = BGRPageRecord{request, i == BGR_PAGE_TEXT ? textSelector : i, request->workingCopy};
        PROPSHEETPAGEW& page = block->pages[i];
        page = PROPSHEETPAGEW{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USETITLE | PSP_HASHELP;
        page.hInstance = tfModuleInstance();
        page.pszTemplate = MAKEINTRESOURCEW(kPages[i].templateId);
        page.pszTitle = block->titles[i];
        page.pfnDlgProc = kPages[i].procedure;
        // The page gets the address of its record, and pszTitle likewise points to memory held
        // through the block, so the block must neither move nor go while the sheet is open.
        page.lParam = reinterpret_cast<LPARAM>(&block->records[i]);
    }
    return 0;
}

TF_EXPORT int32_t BGR_GetPropertyPages(BGRPageRequest* request) {
    if (!request) return -1;
    if (!request->graph) return -2;
    return bgrGuard<int32_t>(-3, [&] { return getPages(request); });
}

TF_EXPORT int32_t BGR_FreePropertyPages(BGRPageRequest* request) {
    // A request whose pages were never built, or were freed already, has no block.
    if (!request || !request->graph || !request->pageBlock) return 0;
    auto* block = static_cast<BGRPageBlock*>(request->pageBlock);
    if (request->workingCopy) BGR_DestroyGraph(request->workingCopy);
    request->workingCopy = nullptr;
    // The titles are reached through the block, so they go before it.
    destroyTitles(request->graph, block);
    zvshrPoolFree(request->graph->heap, block);
    // Clearing the block pointer is what makes a second call return 0 at the top.
    request->pageBlock = nullptr;
    request->pages = nullptr;
    return 0;
}

int32_t BGRRunPropertySheet(HWND owner, int32_t startSelector, const BGRDialogRequest* dialog) {
    if (!dialog || !dialog->graph) return -1;
    BGRGraph* graph = dialog->graph;
    BGRPageRequest request{};
    request.graph = graph;
    request.hostContext = dialog->hostContext;
    request.workingCopy = BGR_CopyGraph(graph);
    if (!request.workingCopy) return -1;
    // A local block is enough because the sheet is modal: it has closed before this function
    // returns.
    BGRPageBlock block{};
    const bool text = startSelector >= kBGRFirstTextSelector;
    int32_t result = bgrGuard<int32_t>(-5, [&] { return BGRBuildPropertyPages(&request, &block, startSelector); });
    if (result != 0) {
        BGR_DestroyGraph(request.workingCopy);
        // Build failures are moved to a range of their own, -5 becoming -15, apart from the -1 of
        // the checks above.
        return result - 10;
    }
    // Selectors 4 to 12 all open page 4: selector 9 starts there, with that page's title as the
    // sheet's caption, while 0 to 3 are page numbers already.
    const int start = text ? BGR_PAGE_TEXT : startSelector;
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = owner;
    header.hInstance = tfModuleInstance();
    header.pszCaption = block.titles[start];
    header.nPages = BGR_PAGE_COUNT;
    header.nStartPage = UINT(start);
    header.ppsp = block.pages;
    result = int32_t(zvshrPropertySheet(&header));
    BGR_DestroyGraph(request.workingCopy);
    destroyTitles(graph, &block);
    return result;
}

TF_EXPORT int32_t BGR_GraphDefDlg(HWND owner, const BGRDialogRequest* request) {
    return BGRRunPropertySheet(owner, BGR_PAGE_GRAPH, request);
}
TF_EXPORT int32_t BGR_GraphGalleryDlg(HWND owner, const BGRDialogRequest* request) {
    return BGRRunPropertySheet(owner, BGR_PAGE_GRAPH, request);
}
TF_EXPORT int32_t BGR_Graph3DDlg(HWND owner, const BGRDialogRequest* request) {
    return BGRRunPropertySheet(owner, BGR_PAGE_GRAPH, request);
}
TF_EXPORT int32_t BGR_GraphAXDlg(HWND owner, const BGRDialogRequest* request) {
    if (!request || request->axis < 0 || request->axis > 2) return -1;
    // Axis 2 opens page 3, the value axis.
    return BGRRunPropertySheet(owner, BGR_PAGE_SERIES_AXIS + request->axis, request);
}
TF_EXPORT int32_t BGR_GraphTextDlg(HWND owner, const BGRDialogRequest* request) {
    // A null request takes the same -1 as a text number outside 1 to 9.
    const int32_t selector = request ? BGRTextSelectorOfNumber(request->text) : -1;
    if (selector < 0) return -1;
    return BGRRunPropertySheet(owner, selector, request);
}

int32_t BGRGraphSampleChanged(HWND page, bool mark) {
    BGRPageContext* context = BGRPageContextOf(page);
    if (!context) return -1;
    if (!context->workingCopy) return -2;
    if (mark) context->workingCopy->MarkChanged();
    HWND sample = context->sampleId ? GetDlgItem(page, context->sampleId) : nullptr;
    // Only marked for repainting here, without erasing the background; the UpdateWindow calls
    // below paint at once, before the sheet is told.
    if (sample) InvalidateRect(sample, nullptr, FALSE);
    UpdateWindow(page);
    if (sample) UpdateWindow(sample);
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    return 0;
}

void BGRPageApplied(HWND page, BGRPageContext* context) {
    BGRPageRequest* request = context->request;
    // Set before the callback runs, so a host looking at its request from there already finds it
    // applied.
    request->applied = 1;
    if (request->applyCallback) request->applyCallback(request->callbackArgument);
    SendMessageW(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
}

int BGRSheetNotification(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Codes are unsigned in NMHDR, while the sheet's notifications are negative numbers; the cast
    // turns PSN_APPLY back into -202.
    return header ? int(header->code) : 0;
}
