/*
 * The "Modify Expression" dialog (template 18): one expression text edited with
 * the help of the column and function lists and the arithmetic buttons, compiled
 * in the report's context at Verify and OK (a blank text is refused unless the
 * caller allows it).
 */
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "tf_dialogs.h"

struct TFReportRecord;

enum : int {
    TF_EXPRESSION_EDIT = 110,
    TF_EXPRESSION_VERIFY = 111,
    TF_EXPRESSION_COLUMNS = 112,
    TF_EXPRESSION_FUNCTIONS = 113,
    TF_EXPRESSION_HELP = 122,
};

PFDialogTemplate tfExpressionDialogTemplate();

// Runs the dialog over `owner` (the report's owner frame when null) with the
// caption (null: the template's) on *text: 1 after OK, *text then a new block on the
// report heap (null for an allowed blank; the caller frees old and new), 0 after
// Cancel, when the dialog could not run, or at once for a report that may not
// prompt. `validation` compiles the text as a validation rule.
int16_t tfModifyExpressionDialog(TFReportRecord* record, HWND owner, const char16_t* caption, char16_t** text,
                                 bool emptyAllowed, bool validation);
