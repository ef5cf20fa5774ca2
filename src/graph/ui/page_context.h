/*
 * The context of an open graph page, kept as the page window's user data
 * (DWLP_USER): the request, the page's selector and the working copy, the
 * sample control it subclassed, and the pending flag of its invalid-entry
 * report. Made from the real graph's heap when the page opens, freed when it
 * goes.
 */
#pragma once
#include <cstdint>

#include "bgr_graph.h"
#include "platform/image_list.h"
#include "platform/win32_types.h"

struct ZVFontList;

struct BGRPageContext {
    BGRPageRequest* request = nullptr;
    int32_t selector = 0;
    BGRGraph* workingCopy = nullptr;
    WNDPROC sampleProc = nullptr;   // the sample control's own procedure
    int sampleId = 0;               // 1547 graph page, 1916 text page, 0 none
    bool reportPending = false;     // an invalid-entry report is posted and not yet shown
    // The graph page's gallery.
    HIMAGELIST gallery = nullptr;
    // An axis page's axis (0 series, 1 category, 2 value), whether the graph lets
    // its data types change, the data type last shown, and the minimum and
    // maximum texts the fields held when autoscale was switched on.
    int32_t axis = 0;
    bool allowsDataTypeChange = false;
    int32_t shownDataType = 0;
    char16_t savedMinimum[65] = {};
    char16_t savedMaximum[65] = {};
    // The text page's current text (1 to 9) with its display attributes, whose
    // format and expression are the page's own copies on the working copy's heap
    // (held here too, since the record is packed);
    // the value type the format box was filled for (-1: fill it again); the host's
    // font list; set while a text is loaded, so that loading marks nothing changed.
    int32_t textNumber = 0;
    BGRDisplayAttributes attributes = {};
    char16_t* formatCopy = nullptr;
    char16_t* expressionCopy = nullptr;
    int16_t formatType = -1;
    ZVFontList* fontList = nullptr;
    bool loading = false;
};

// Makes the page's context on the real graph's heap and keeps it with the page;
// null when the request names no graph or the memory cannot be had.
BGRPageContext* BGRPageContextCreate(HWND page, BGRPageRequest* request);
// The page's context, null for none.
BGRPageContext* BGRPageContextOf(HWND page);
// Frees the page's context (when it has one) and forgets it.
void BGRPageContextFree(HWND page);
