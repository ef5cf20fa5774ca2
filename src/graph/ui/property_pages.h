/*
 * The graph's property sheet: the five pages (graph, the three axes, text) over
 * one working copy of the graph, handed to a host's own sheet or run as a modal
 * sheet, and the services the pages share once a change or an apply is made.
 */
#pragma once
#include <cstdint>

#include "bgr_graph.h"
#include "graph/ui/page_context.h"
#include "platform/property_sheet.h"

enum : int32_t {
    BGR_PAGE_GRAPH = 0,
    BGR_PAGE_SERIES_AXIS = 1,
    BGR_PAGE_CATEGORY_AXIS = 2,
    BGR_PAGE_VALUE_AXIS = 3,
    BGR_PAGE_TEXT = 4,
    BGR_PAGE_COUNT = 5,
};
enum : int { BGR_DIALOG_GRAPH_PAGE = 1500, BGR_DIALOG_AXIS_PAGE = 1700, BGR_DIALOG_TEXT_PAGE = 1900 };

// Text selectors name the text the text page shows first: 4 title, 5 pie
// labels, 6 legend, 7 to 9 the axis labels, 10 to 12 the axis texts.
constexpr int32_t kBGRFirstTextSelector = 4, kBGRLastTextSelector = 12;
// The selector of text 1 to 9 of the text list, -1 outside.
int32_t BGRTextSelectorOfNumber(int32_t number);

// One page's value: the request, its selector (the page index, or the text
// selector for the text page) and the working copy.
struct BGRPageRecord {
    BGRPageRequest* request;
    int32_t selector;
    BGRGraph* workingCopy;
};

// The request's page block: the descriptions the sheet takes, their records and
// titles.
struct BGRPageBlock {
    PROPSHEETPAGEW pages[BGR_PAGE_COUNT];
    BGRPageRecord records[BGR_PAGE_COUNT];
    char16_t* titles[BGR_PAGE_COUNT];
};

// Fills the block's records, descriptions and titles (titles on the real graph's
// heap); -5, with the titles made so far gone, when a title cannot be made.
int32_t BGRBuildPropertyPages(BGRPageRequest* request, BGRPageBlock* block, int32_t textSelector);
// Runs the modal sheet of the five pages over a working copy, opened on page
// `startSelector` (a text selector opens the text page on that text).
int32_t BGRRunPropertySheet(HWND owner, int32_t startSelector, const BGRDialogRequest* dialog);

// After a change a page made in the working copy (`mark` marks it changed): the
// sample is drawn again and the sheet told; -1 without a context, -2 without a copy.
int32_t BGRGraphSampleChanged(HWND page, bool mark);
// After a page applied: the request's flag set, its callback called, the sheet told.
void BGRPageApplied(HWND page, BGRPageContext* context);
// The property-sheet notification of a WM_NOTIFY, 0 for another.
int BGRSheetNotification(LPARAM lParam);
