/*
 * The "Crosstab Definition" dialog (template 19): a crosstab report redefined by
 * dragging its source columns into the Columns, Rows and Values lists, moving and
 * editing their items; after OK the crosstab is made anew from the three lists and
 * its rows are built again from the source rows it keeps.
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

// Runs the dialog for a crosstab report: 1 after the crosstab was made anew from the
// new lists, its window then showing a new report in place of the record (which is
// gone); 0, with the report whole, when cancelled or when no crosstab comes of the
// lists, and at once for a report that is no crosstab, has no window or source data,
// is a nested or drop-down child of another report, or may not prompt. Current lists
// that do not compile against the source data are said (message 38) instead of shown.
int16_t tfCrosstabDialog(TFReportRecord* record);
