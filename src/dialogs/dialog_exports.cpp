/*
 * The exports of the built-in dialogs (tf_dialogs.h) that are no dialog procedure.
 */
#include "dialogs/expression_dialog.h"
#include "control/export_guard.h"
#include "model/report_record.h"
#include "graph/engine/report_item_calls.h"
#include "tf_dialogs.h"

namespace {

// Both expression exports go through one helper and differ in the validation flag they pass. A
// null text pointer is answered with -5 before the window is resolved; a record without a control
// object gives -9, and so does a dialog answer below 1, while 1 or more becomes 0. The control
// exports ignore their arguments and answer constants. Static initialization also places the plain
// expression export in the report item call table, so code going through that table reaches the
// same dialog.
int16_t expressionExport(HWND__* window, HWND__* owner, char16_t** text, int32_t emptyAllowed, bool validation) {
    if (!text) return -5;
    return tfReportExport(tfRecordOfWindow(window), int16_t(-9), [&](TFReportRecord* record) -> int16_t {
        if (!record->controlObject) return -9;
        return tfModifyExpressionDialog(record, owner, nullptr, text, emptyAllowed != 0, validation) >= 1 ? 0 : -9;
    });
}

} // namespace

int16_t tfExprDialog(HWND__* window, HWND__* owner, intptr_t, char16_t** text, int32_t emptyAllowed) {
    return expressionExport(window, owner, text, emptyAllowed, false);
}

int16_t tfValidationExprDialog(HWND__* window, HWND__* owner, intptr_t, char16_t** text, int32_t emptyAllowed) {
    return expressionExport(window, owner, text, emptyAllowed, true);
}

int32_t tfControlInfo() { return 0; }

int32_t tfControlStyle(intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

int16_t tfControlFlags(intptr_t, intptr_t, intptr_t) { return 0; }

intptr_t tfControlStyleDlgProc(HWND__*, uint32_t, uintptr_t, intptr_t) { return 1; }

namespace {

// The graph's text page edits a display expression in the expression dialog.
const bool expressionDialogPlaced = [] {
    // The assignment is the point here; the constant exists so that it runs during static
    // initialization.
    tfPlacedReportItemCalls().expressionDialog = tfExprDialog;
    return true;
}();

} // namespace
