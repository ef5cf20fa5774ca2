/*
 * The engine's built-in dialogs as a host reaches them: the expression dialogs of
 * a report's control, the dialog procedures a host may run with its own data
 * block, and the entries a dialog editor asks of a control library.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct ZVHeap;

// The Modify Expression dialog of the window's report over `owner`, on *text (the
// new text replaces it after OK, a block of the report heap: null for a blank text
// when `emptyAllowed`). 0 after OK; -5 without text; -9 without a control or when
// the dialog ends otherwise. `unused` is not read.
TF_EXPORT int16_t tfExprDialog(HWND__* window, HWND__* owner, intptr_t unused, char16_t** text, int32_t emptyAllowed);
// The same for a validation rule (a true/false expression).
TF_EXPORT int16_t tfValidationExprDialog(HWND__* window, HWND__* owner, intptr_t unused, char16_t** text,
                                         int32_t emptyAllowed);

// The Crosstab Definition dialog of the window's crosstab report: 1 after the
// crosstab took the new lists, 0 otherwise (also without a control object).
TF_EXPORT int32_t tfCrosstabDLG(HWND__* window);

// The dialog procedures of the argument, filter, sort, crosstab and Modify
// Expression dialogs, the procedure of the argument dialog's value edits and the
// hook of the import dialog (its custom data the report record).
TF_EXPORT intptr_t tfSelectArgDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t TF_SubClassArgEditProc(HWND__* edit, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t tfFilterDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t tfModifyExprDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t tfCrosstabDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t TF_SortDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT uintptr_t TF_ImportDlgProc(HWND__* hook, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The "Specify Retrieval Criteria" dialog of the window's report: the criteria the
// person types into a grid of the report's columns (those asking for criteria; with
// `allColumns` every column) join `select`. OK answers a text of the report heap
// (free it with tfStgFree): without `allColumns` the select with the criteria (null
// when none could be built), with it the criteria kept (empty when none; `criteria`,
// when given, is kept first). Null after Cancel, without a control, for a report that
// may not prompt, and when criteria cannot join the report's select (message 37 shown).
// `hostWord` is handed through.
TF_EXPORT char16_t* tfQryDialog(HWND__* window, const char16_t* select, int32_t allColumns, const char16_t* criteria,
                                intptr_t hostWord);
TF_EXPORT intptr_t tfQryDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The record a host keeps for its criteria page (a property page whose procedure
// is TF_PSXcritDlgProc and whose creation parameter is the record). The page shows
// the criteria grid over its control 110 and applies it when the sheet leaves or
// applies the page.
struct TFCriteriaPage {
    HWND__* report;                             // the report's control window
    uint32_t helpContext;                       // handed to the host's help
    int32_t (*apply)(TFCriteriaPage* page);     // called after a changed page applied
    const char16_t* select;                     // the select the criteria join
    char16_t** criteria;                        // the caller's criteria text variable
    ZVHeap* heap;                               // the heap and group of *criteria
    uint32_t group;
    int32_t allColumns;
    intptr_t hostWord;
    void* block;                                // the engine's; null at first
    uint8_t flags;                              // TF_CRITERIA_PAGE_*
};
enum : uint8_t {
    TF_CRITERIA_PAGE_REBUILD = 0x20,    // the host asks for the grid to be made again
    TF_CRITERIA_PAGE_PREPARED = 0x40,
    TF_CRITERIA_PAGE_COPIED = 0x80,     // tfInvokeCriteriaUpdate copied the criteria out
};
TF_EXPORT intptr_t TF_PSXcritDlgProc(HWND__* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Replaces *page->criteria (freed from the page's heap) by a copy of the criteria the
// report keeps (null when it keeps none) and marks the page copied; nothing when the
// page's window no longer holds a report.
TF_EXPORT void tfInvokeCriteriaUpdate(TFCriteriaPage* page);

// The custom-control entries: the engine describes no styles through them.
TF_EXPORT int32_t tfControlInfo();
TF_EXPORT int32_t tfControlStyle(intptr_t, intptr_t, intptr_t, intptr_t);
TF_EXPORT int16_t tfControlFlags(intptr_t, intptr_t, intptr_t);
// Answers TRUE to every message without showing anything.
TF_EXPORT intptr_t tfControlStyleDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
