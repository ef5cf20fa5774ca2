/*
 * The "Specify Filter" dialog (template 7): the filter text typed with the help
 * of the column and function lists and the comparison buttons, checked by the
 * filter verifier at Verify and OK (a refused text keeps the dialog open with the
 * verifier's message and a beep).
 */
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "tf_dialogs.h"

struct TFReportRecord;

enum : int {
    TF_FILTER_EDIT = 103,
    TF_FILTER_VERIFY = 104,
    TF_FILTER_FUNCTIONS = 105,
    TF_FILTER_COLUMNS = 106,
    TF_FILTER_HELP = 114,
};

PFDialogTemplate tfFilterDialogTemplate();

// Runs the dialog: the filter text on the report heap (empty: no filter), or null
// when cancelled or the dialog could not run. The filter dialog runs for a report
// that may not prompt too.
char16_t* tfFilterDialog(TFReportRecord* record);
