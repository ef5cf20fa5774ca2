/*
 * The engine's built-in dialogs as a host reaches them: the expression dialogs of
 * a report's control, the dialog procedures a host may run with its own data
 * block, and the entries a dialog editor asks of a control library.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;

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

// The custom-control entries: the engine describes no styles through them.
TF_EXPORT int32_t tfControlInfo();
TF_EXPORT int32_t tfControlStyle(intptr_t, intptr_t, intptr_t, intptr_t);
TF_EXPORT int16_t tfControlFlags(intptr_t, intptr_t, intptr_t);
// Answers TRUE to every message without showing anything.
TF_EXPORT intptr_t tfControlStyleDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
