/*
 * The window-less report (windowless_report.h): its set-up, its teardown through
 * DS_Destroy, and the record-handle entries of its rows and items.
 */
#include "control/windowless_report.h"

#include "control/editor_windows.h"

#include "control/control_teardown.h"
#include "control/export_guard.h"
#include "control/report_setup.h"
#include "host/shr/wstr.h"
#include "model/handed_out.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "tf_datastore.h"
#include "tf_window.h"

// The steps run in a fixed order, and a failure of the default formats ends them with 0. By then
// the styles, flags and measures are set, but no rows are loaded, no editor slots bound and no
// refresh timer started.
int tfSetUpWindowless(TFReportRecord* record) {
    // Set here as well because tfCreateControl comes in without a style of its own; tfWinProc
    // filters messages by this bit.
    record->styleWord |= TF_STYLE_WINDOWLESS;
    if (record->styleWord & TF_STYLE_DROPDOWN) record->styleWord |= TF_STYLE_LIST;
    tfCreateMissingRowBuffers(record);
    tfEnsureJumpFrame(record);
    record->flags |= TF_RECORD_WINDOWLESS;
    // The measures that stand for a missing screen.
    record->charWidth = 16;
    record->charHeight = 10;
    record->charMeasuresPending = false;
    record->resolutionX[0] = record->resolutionX[1] = 96;
    record->resolutionY[0] = record->resolutionY[1] = 96;
    tfSetUpReportState(record);
    if (!tfCompileDefaultFormats(record)) return 0;
    tfLoadReportRows(record);
    tfBindEditorSlots(record);
    tfStartRefreshTimer(record);
    // Cleared last, so that a bit set by any step above does not outlast the set-up.
    record->state1 &= ~TF_STATE1_SYNTAX_MODIFIED;
    return 1;
}

int tfCreateControl(TFTabulaform* reportObject) {
    return tfReportExport(tfRecordOfReportObject(reportObject), 0, tfSetUpWindowless);
}

// The report object is checked first, so a report without one answers 0. After tfDestroyControl
// the lambda answers a constant and does not touch the report again.
TF_EXPORT int DS_Destroy(TFReportRecord* record) {
    return tfReportExport(record, 0, [](TFReportRecord* report) {
        if (!report->reportObject) return 0;
        tfDestroyControl(report->reportObject);
        return 1;
    });
}

int32_t DS_RowCount(TFReportRecord* record) { return tfReportExport(record, 0, tfRowCount); }

// A negative row is refused before the record is looked at; 0 passes, since it asks for a row at
// the end. The new row goes into the primary buffer.
int32_t DS_InsertRow(TFReportRecord* record, int32_t before) {
    if (before < 0) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfInsertRow(report, before, TF_BUFFER_PRIMARY, 0);
    });
}

// Only negative rows are refused here. Row 0 goes through, because it names the current row.
int32_t DS_DeleteRow(TFReportRecord* record, int32_t row) {
    if (row < 0) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) { return tfDeleteRow(report, row, 0); });
}

// Descriptor 0 is not a column, so 5 descriptors mean 4 columns, numbered 1 to 4. A report without
// a table has 0.
int32_t DS_ColumnCount(TFReportRecord* record) {
    return tfReportExport(record, 0, [](TFReportRecord* report) {
        return report->table ? int32_t(report->table->descriptorCount) - 1 : 0;
    });
}

// The search starts at 1 to pass over descriptor 0 and skips columns without a name. When two
// names differ only in case, the lower number wins. A missing table or a null name also answers
// -2.
int32_t DS_FindColumn(TFReportRecord* record, const char16_t* name) {
    return tfReportExport(record, -2, [&](TFReportRecord* report) {
        const TFTableBlock* table = report->table;
        if (!table || !name) return -2;
        for (uint32_t c = 1; c < table->descriptorCount; ++c)
            if (table->columns[c].name && _wcsicmp(table->columns[c].name, name) == 0) return int32_t(c);
        return -2;
    });
}

int32_t DS_GetColumnType(TFReportRecord* record, int32_t column) {
    return tfReportExport(record, -5, [&](TFReportRecord* report) { return tfReportGetItemType(report, column); });
}

// A null pointer is a bad argument here, not a null item; DS_SetItemNull stores that. The pointer
// must lead to a value of the form valueKind names, as it carries no type itself.
int32_t DS_SetItem(TFReportRecord* record, int32_t row, int32_t column, const void* value,
                             int32_t valueKind) {
    if (!value) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfReportSetItem(report, row, column, TF_BUFFER_PRIMARY, value, valueKind);
    });
}

int32_t DS_SetItemNull(TFReportRecord* record, int32_t row, int32_t column) {
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfReportSetItemNull(report, row, column, TF_BUFFER_PRIMARY);
    });
}

int32_t DS_GetItemFormatted(TFReportRecord* record, int32_t row, int32_t column, char16_t* out,
                                      uint32_t capacity) {
    // A capacity of 0 has no room even for the terminator and is refused. With a capacity of 1
    // only the empty text fits.
    if (!out || capacity == 0) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfReportGetItemFormatted(report, row, column, out, capacity, TF_BUFFER_PRIMARY, false);
    });
}
