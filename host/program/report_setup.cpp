/*
 * The host program's set-up of a report (see report_setup.h).
 */
#include "host/program/report_setup.h"

#include <cstdint>

#include "host/program/window_action.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"

namespace tabulaform {
namespace {

// The owner of the report: it answers 0 to every event (the default of each) and
// prints nothing.
intptr_t quietOwner(HWND__*, uint32_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }

} // namespace

HWND__* setUpReport(TFReportRecord* record, HWND__* frame) {
    HWND__* control = makeControlWindow(record, frame);
    if (!control) return nullptr;
    DS_SetNotifyFunc(record, quietOwner);
    // Every event but the one sent for each fetched row: the owner answers the
    // default to it, so asking would only cost a call per row of a long retrieve.
    tfSetEventFlags(control, 0xFFFFFFFFu & ~uint32_t(TF_EVMASK1_RETRIEVEROW), 0xFFFFFFFFu, nullptr);
    return control;
}

} // namespace tabulaform
