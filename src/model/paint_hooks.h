/*
 * What the paint layer does for the layers below it: the repaints a change of items,
 * rows or objects asks for (model/dependency_lists.h), the report's window
 * invalidated and updated (model/window_repaint.h), the scope of a user's change to
 * a grid's columns in print preview (model/sheet_change_scope.h), and the report
 * object's layout pass, column sheet and print-preview geometry
 * (model/report_object.h). The paint files place their calls when the engine is
 * loaded.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFTabulaform;
struct TFDependencyEntry;
struct TFObjectRecord;
struct TFReportRecord;
struct ZVList;

struct TFPaintHooks {
    void (*invalidateDependents)(TFReportRecord* record, const TFDependencyEntry* list, int32_t row);
    void (*invalidateObject)(TFReportRecord* record, TFObjectRecord* object, int32_t row, bool withBorder);
    void (*invalidateRowAndNext)(TFReportRecord* record, int32_t row);
    void (*relayoutAfterItemChange)(TFReportRecord* record, int32_t row, uint16_t column);
    void (*showResizedRows)(TFReportRecord* record);
    void (*invalidateReportWindow)(TFReportRecord* record, const RECT* rect);
    void (*updateReportWindow)(TFReportRecord* record);
    bool (*beginUserSheetChange)(TFTabulaform* report);
    void (*endUserSheetChange)(TFTabulaform* report, bool take);
    int (*runLayout)(TFTabulaform* report, HDC__* dc, bool fullPass);
    void (*rebuildColumnSheet)(TFTabulaform* report);
    void (*syncColumnSheet)(TFTabulaform* report, ZVList* modified);
    void (*computePrintMetrics)(TFTabulaform* report);
};

// The calls in place, for the paint layer to fill when the engine is loaded.
TFPaintHooks& tfPlacedPaintHooks();
