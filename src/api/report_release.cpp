/*
 * Releasing a report that never got a control (tfFree): its report object goes, the
 * record leaves the registry of live records (a second release is refused there,
 * with the texts the report handed out), and the report heap is destroyed as a
 * whole, taking the record and everything allocated on it (and the drop-down child
 * reports its slots hold). A report whose control
 * was set up is taken down by its control's teardown instead.
 */
#include "control/drop_down_child.h"
#include "control/export_guard.h"
#include "definition/report_release.h"
#include "model/child_report_calls.h"
#include "model/graph_hooks.h"
#include "tabulaform.h"

TF_EXPORT int tfFree(TFReportRecord* record) {
    return tfReportExport(record, 0, [](TFReportRecord* report) {
        tfForgetDropDownChild(report);
        tfDestroyDropDownChildren(report);
        // Engine graphs drawn without a control (a page's picture, a script's build)
        // hold drawings off the report heap.
        tfDestroyRowGraphs(report);
        tfReleaseReport(report);
        return 1;
    });
}

namespace {

// Placed for the layers below when the engine is loaded (model/child_report_calls.h).
const bool releasePlaced = [] {
    tfPlacedChildReportCalls().release = tfFree;
    return true;
}();

} // namespace
