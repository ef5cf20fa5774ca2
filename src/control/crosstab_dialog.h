/*
 * The "Crosstab Definition" dialog (template 19): a crosstab report redefined by
 * dragging its source columns into the Columns, Rows and Values lists, moving and
 * editing their items; after OK the crosstab takes the three lists and is rebuilt
 * from the source rows it keeps.
 */
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "tf_dialogs.h"

struct TFReportRecord;

enum : int {
    TF_CROSSTAB_HELP = 110,
    TF_CROSSTAB_COLUMNS = 111,
    TF_CROSSTAB_ROWS = 112,
    TF_CROSSTAB_VALUES = 113,
    TF_CROSSTAB_SOURCE = 114,
    TF_CROSSTAB_REBUILD = 118,
};

PFDialogTemplate tfCrosstabDialogTemplate();

// Runs the dialog for a crosstab report: 1 after the crosstab took the new lists, 0
// when cancelled, when the lists do not compile, and at once for a report that is no
// crosstab, has no window or source data, or may not prompt. Current lists that do
// not compile against the source data are said (message 38) instead of shown.
int16_t tfCrosstabDialog(TFReportRecord* record);
