/*
 * The teardown of a report with its control (control_teardown.h).
 */
#include "control/control_teardown.h"

#include "control/control_object.h"
#include "control/crosstab_snapshot.h"
#include "control/drop_down_child.h"
#include "control/process_attach.h"
#include "control/report_setup.h"
#include "control/row_focus_indicator.h"
#include "control/selection.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "definition/report_release.h"
#include "host/shr/live_registry.h"
#include "host/shr/module_registry.h"
#include "model/blob_site_hooks.h"
#include "model/ink_site_hooks.h"
#include "model/graph_hooks.h"
#include "model/ole_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/rendering_engine.h"
#include "platform/icon.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "rows/report_aggregates.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

namespace {

// The refresh timer is known by a flag, the other by its identifier in wheelTip[5], where 0 means
// none. Both marks are cleared, so a second call kills nothing.
void killTimers(TFReportRecord* record) {
    HWND window = record->window;
    if (!window || !IsWindow(window)) return;
    if (record->flags & TF_RECORD_REFRESH_TIMER) KillTimer(window, kRefreshTimer);
    if (record->wheelTip[5]) KillTimer(window, record->wheelTip[5]);
    record->flags &= ~TF_RECORD_REFRESH_TIMER;
    record->wheelTip[5] = 0;
}

// Each window goes once: its slot is cleared as it goes.
void destroyChild(HWND__*& child) {
    // The window may already have been destroyed while its handle stayed in the slot, so the
    // handle is tested first.
    if (child && IsWindow(child)) DestroyWindow(child);
    child = nullptr;
}

}  // namespace

// The order matters: whatever needs the window, the rows or the open statement ends first, then
// the links between window, record and control are cut, and the record is released after that.
// Code added after tfReleaseReport may use local copies but not the record.
void tfDestroyControl(TFTabulaform* reportObject) {
    TFReportRecord* record = reportObject->record();
    tfForgetDropDownChild(record);
    tfDestroyDropDownChildren(record);
    if (record->state2 & TF_STATE2_NESTED) tfDiscardNestedInstances(record);
    if (record->oleFlags & TF_REPORT_OLE_IN_PLACE) tfOleDeactivateInPlace(record->window, 0, nullptr);
    if (tfHasTableBlobs(record)) tfBlobCloseAll(record);
    if (record->table) tfInkCloseAll(record);
    killTimers(record);
    auto* retrieval = static_cast<TFRetrieval*>(record->retrieval);
    if (retrieval && retrieval->statement) tfEndRetrieve(record);
    tfReleaseRowFocusIndicator(record);
    tfDropCrosstabSnapshot(record);
    destroyChild(record->staticChild);
    destroyChild(record->listChild);
    destroyChild(record->editChild);
    HWND window = record->window;
    const bool hasWindow = window && IsWindow(window);
    // Clearing the extra word cuts the way from the window to the record before the record is
    // freed, so a message that arrives later finds none.
    if (hasWindow) SetWindowLongPtrW(window, 0, 0);
    // From here on the record is dead to every check: an owner's handler still on
    // the stack sees the control gone.
    record->tag[0] = 'x';
    // The pointer is kept in a local because the control outlives the record by one step: it is
    // destroyed after tfReleaseReport, when the record's field can no longer be read.
    TFTabulaformCtrl* control = record->controlObject;
    record->controlObject = nullptr;
    tfDestroyScreenRenderer(record);
    record->viewHooks = nullptr;
    tfClearSelection(record);
    tfDestroyRowGraphs(record);
    tfReleaseReport(record);
    if (control) control->Destroy();
    // Uses the saved handle and the earlier test for the same reason; the record that held the
    // window is gone.
    if (hasWindow && GetPropW(window, TF_CONTROL_PROPERTY)) RemovePropW(window, TF_CONTROL_PROPERTY);
}
