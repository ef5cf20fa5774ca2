/*
 * Rows with their own detail height (see detail_heights.h). The rows keep the height in
 * their display records, as a row resized by the mouse does.
 */
#include "control/detail_heights.h"

#include <algorithm>

#include "base/units.h"
#include "control/control_object.h"
#include "control/current_item_editor.h"
#include "control/scroll_service.h"
#include "model/band_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/layout_scale.h"
#include "paint/view_geometry.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

int16_t tfSetRowsDetailHeight(TFReportRecord* record, int32_t first, int32_t last, int32_t height) {
    if (!record->detailBand || record->detailBand->heightAutosize) return -5;
    TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    const int32_t count = primary ? int32_t(primary->rowCount()) : 0;
    if (first < 1 || first > count || last < first) return -1;
    last = std::min(last, count);
    record->rowsOwnHeights = true;
    const TFUnitScale scale = tfPaintScale(record);
    int32_t pixels = tfUnitsToPixelsY(scale, height);
    if (pixels < 0) {
        pixels = 0;
        height = tfPixelsToUnitsY(scale, 0);
    }
    for (int32_t r = first; r <= last; ++r) {
        TFRowDisplay* display = tfMakeRowDisplay(record, const_cast<TFRow*>(primary->row(uint32_t(r - 1))));
        display->ownHeight = height;
        display->height = pixels;
        display->hasOwnHeight = true;
    }
    if (record->reportObject) record->reportObject->RunLayout(nullptr, false);
    TFTableBlock* table = record->table;
    const int32_t firstShown = table->firstVisibleRow;
    tfComputeVisibleRows(record);
    if (TFTabulaformCtrl* control = record->controlObject; control && control->scroll) {
        control->scroll->UpdateScrollBars();
        if (table->firstVisibleRow != firstShown) tfComputeVisibleRows(record);
    }
    tfLayoutEditor(record);
    if (record->window) {
        InvalidateRect(record->window, nullptr, FALSE);
        UpdateWindow(record->window);
    }
    return 0;
}
