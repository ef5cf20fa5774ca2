/*
 * Opening an OLE object's server for editing in place, and the control's private
 * message through which a postponed deactivation is tried again. The exported
 * functions of include/tf_ole.h drive the rest of in-place activation.
 */
#pragma once
#include <cstdint>

struct TFOleRecord;
struct TFReportRecord;

// The control's message for a postponed deactivation: wParam the control window,
// lParam a window to close once the object is deactivated (or 0).
constexpr uint32_t TF_MSG_OLE_DEACTIVATE = 0x550;

// Opens the object's server in place (a double click on an object of activation
// 1): event 0x930, then the container activates it at the object's rectangle for
// the current row in the parent's coordinates; the window is redrawn after it.
void tfOleOpenServer(TFReportRecord* record, TFOleRecord* ole);
