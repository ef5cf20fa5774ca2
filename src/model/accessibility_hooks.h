/*
 * What the control's accessibility object (src/com) answers the layers below it:
 * the child id of the current item, for the focus and state-change events the
 * editors and the row events raise. The accessibility files place the call when the
 * engine is loaded.
 */
#pragma once
#include <cstdint>

#include "platform/accessible.h"

struct TFReportRecord;

struct TFAccessibilityHooks {
    int32_t (*currentChildId)(TFReportRecord* record);
};

// The calls in place, for the accessibility layer to fill when the engine is loaded.
TFAccessibilityHooks& tfPlacedAccessibilityHooks();

// The child id of the current item in the control's accessibility object; -1 when
// the control has no such object or no child shows the current item.
int32_t tfAccessibleCurrentChildId(TFReportRecord* record);
// Raises the event for the control window, its client area and the current item's
// child id plus `offset` (EVENT_OBJECT_*); nothing when there is no such child.
void tfNotifyAccessibleItem(TFReportRecord* record, uint32_t event, int32_t offset = 0);
