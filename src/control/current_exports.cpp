/*
 * The exported current-item, finding, moving and sharing functions and the rows'
 * own heights (tf_current.h).
 */
#include "tf_current.h"

#include "control/current_item_operations.h"
#include "control/detail_heights.h"
#include "control/export_guard.h"
#include "control/object_position.h"
#include "control/required_items.h"
#include "control/row_queries.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"

TF_EXPORT int16_t tfGetCurrentRowCol(HWND__* window, int32_t* row, int32_t* column) {
    if (!row || !column) return -5;
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfCurrentRowCol(record, row, column); });
}

TF_EXPORT intptr_t tfGetCurrentCol(HWND__* window, int32_t wantName) {
    return tfWindowExport(window, intptr_t(-5),
                          [&](TFReportRecord* record) { return tfCurrentColumn(record, wantName); });
}

TF_EXPORT int32_t tfFind(HWND__* window, const char16_t* expression, int32_t start, int32_t end) {
    return tfWindowExport(window, -5,
                          [&](TFReportRecord* record) { return tfFindRow(record, expression, start, end); });
}

TF_EXPORT int32_t tfFindGroupChange(HWND__* window, int32_t row, int32_t level) {
    return tfWindowExport(window, -5,
                          [&](TFReportRecord* record) { return tfFindGroupChangeRow(record, row, level); });
}

TF_EXPORT int32_t tfGetNextModifiedRow(HWND__* window, int32_t after, int32_t buffer) {
    return tfWindowExport(window, -5,
                          [&](TFReportRecord* record) { return tfNextModifiedRow(record, after, buffer); });
}

TF_EXPORT int16_t tfPosition(HWND__* window, const char16_t* name, const char16_t* band, int32_t toFront) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfPositionObject(record, name, band, toFront); });
}

TF_EXPORT int16_t tfGroupCalc(HWND__* window) {
    return tfWindowExport(window, int16_t(-5), tfRecalcGroups);
}

TF_EXPORT int16_t tfRowsDiscard(HWND__* window, int32_t first, int32_t last, int32_t buffer) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfDiscardRows(record, first, last, buffer); });
}

TF_EXPORT int16_t tfRowsMove(HWND__* window, int32_t first, int32_t last, int32_t buffer, HWND__* target,
                             int32_t targetRow, int32_t targetBuffer, int32_t mode) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        TFReportRecord* to = tfRecordOfWindow(target);
        if (!zvshrLiveContains(to)) return int16_t(-5);
        return tfMoveRows(record, first, last, buffer, to, targetRow, targetBuffer, mode);
    });
}

TF_EXPORT int16_t tfFindRequired(HWND__* window, int32_t buffer, int32_t* row, int32_t* column, char16_t* name,
                                 int32_t updatableOnly) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return tfFindRequiredItem(record, buffer, row, column, name, updatableOnly != 0);
    });
}

TF_EXPORT int16_t tfSetDetailHeight(HWND__* window, int32_t first, int32_t last, int32_t height) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfSetRowsDetailHeight(record, first, last, height); });
}

TF_EXPORT int16_t tfShareData(HWND__* window, HWND__* secondary) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        TFReportRecord* sharer = tfRecordOfWindow(secondary);
        if (!zvshrLiveContains(sharer)) return int16_t(-5);
        return tfShareRows(record, sharer);
    });
}

TF_EXPORT int16_t tfShareDataOff(HWND__* window) { return tfWindowExport(window, int16_t(-5), tfEndDataSharing); }
