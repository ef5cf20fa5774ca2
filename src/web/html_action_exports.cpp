/*
 * The posted-back page action's place in the engine: the export of include/tf_web.h
 * and the entry the semantic table's slot reaches.
 */
#include "control/export_guard.h"
#include "control/renderer_front_end.h"
#include "rows/report_scope.h"
#include "tf_web.h"
#include "web/html_action.h"

namespace {

int32_t actionInScope(TFReportRecord* record, const char16_t* action, const char16_t* context) {
    TFReportScope scope(record);
    if (!scope.record()) return -5;
    return tfApplyHTMLAction(scope.record(), action, context);
}

// Set when the engine is loaded, before any report exists.
const bool actionPlaced = [] {
    tfSetHtmlActionEntry(actionInScope);
    return true;
}();

}  // namespace

TF_EXPORT int16_t tfSetHTMLAction(HWND__* window, const char16_t* action, const char16_t* context) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return int16_t(actionInScope(record, action, context)); });
}
