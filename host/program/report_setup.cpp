/*
 * The host program's set-up of a report (see report_setup.h).
 */
#include "host/program/report_setup.h"

#include <cstdint>

#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"

namespace tabulaform {
namespace {

// The owner of the report: it answers 0 to every event (the default of each) and
// prints nothing.
intptr_t quietOwner(HWND__*, uint32_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }

} // namespace

bool setUpReport(TFReportRecord* record) {
    TFTabulaform* reportObject = nullptr;
    if (!tfReportObjectFromRecord(record, &reportObject) || !tfCreateControl(reportObject)) return false;
    DS_SetNotifyFunc(record, quietOwner);
    tfSetEventFlags(nullptr, 0xFFFFFFFFu, 0xFFFFFFFFu, record);
    return true;
}

} // namespace tabulaform
