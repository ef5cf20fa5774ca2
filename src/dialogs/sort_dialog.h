/*
 * The "Specify Sort Columns" dialog (template 14): the sort keys built by drag
 * and drop between two embedded lists, the report's columns and computed fields
 * on the left ("typ(crosstab)") and the ordered keys with their ascending switch
 * on the right ("typ(sort_expr)"). A key is edited by a double click in the
 * Modify Expression dialog; OK compiles every key and refuses the first that does
 * not compile.
 */
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "tf_dialogs.h"

struct TFReportRecord;

enum : int {
    TF_SORT_KEYS = 111,
    TF_SORT_SOURCE = 112,
    TF_SORT_HINT_DRAG = 113,
    TF_SORT_HINT_EDIT = 114,
    TF_SORT_HELP = 116,
};

PFDialogTemplate tfSortDialogTemplate();

// Runs the dialog: the sort specification on the report heap (each key's
// expression, a blank, "a" or "d" and a blank; one blank without keys), or null
// when cancelled, when the dialog could not run, or at once for a report that may
// not prompt.
char16_t* tfSortDialog(TFReportRecord* record);
