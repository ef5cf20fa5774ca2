/*
 * Opening an OLE object's server for editing in place. The exported
 * functions of include/tf_ole.h drive the rest of in-place activation.
 */
#pragma once
#include <cstdint>

struct TFOleRecord;
struct TFReportRecord;

// Opens the object's server in place (a double click on an object of activation
// 1): event 0x930, then the container activates it at the object's rectangle for
// the current row in the parent's coordinates; the window is redrawn after it.
void tfOleOpenServer(TFReportRecord* record, TFOleRecord* ole);
