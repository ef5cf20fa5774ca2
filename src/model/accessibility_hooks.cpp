/*
 * The accessibility object's answers for the layers below it (accessibility_hooks.h),
 * through its placed call; a report without such an object asks nothing.
 */
#include "model/accessibility_hooks.h"

#include "base/missing_layer.h"
#include "model/report_record.h"
#include "platform/recorded_stubs.h"

namespace {

TFAccessibilityHooks placed{};

}  // namespace

TFAccessibilityHooks& tfPlacedAccessibilityHooks() { return placed; }

int32_t tfAccessibleCurrentChildId(TFReportRecord* record) {
    if (!record || !record->accessible) return -1;
    return tfPlacedCall(placed.currentChildId, "the accessibility layer")(record);
}

void tfNotifyAccessibleItem(TFReportRecord* record, uint32_t event, int32_t offset) {
    const int32_t id = tfAccessibleCurrentChildId(record);
    if (id == -1) return;
    NotifyWinEvent(event, record->window, OBJID_CLIENT, id + offset);
}
