/*
 * The server list of an OLE object: at most one entry, holding the container made
 * for the object and the rectangle given at its last refresh. The object gets a
 * container only when it has stored data, and keeps it from paint to paint unless
 * it takes rows of its own (a target and a nonzero range) or is marked for new rows.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFOleRecord;
struct TFReportRecord;

struct TFOleServerEntry {
    uint32_t reserved;
    uint32_t container;   // 0 for none
    RECT rect;            // client coordinates of the control window
};

// The object's entry, or null when it has none.
TFOleServerEntry* tfOleServerEntry(const TFOleRecord* ole);
// The entry, made (empty) when missing.
TFOleServerEntry* tfOleEnsureServerEntry(TFReportRecord* record, TFOleRecord* ole);
// Release 0 marks the object refresh-pending; otherwise each container is
// destroyed (the object releasing meanwhile) and the list freed.
void tfOleReleaseCachedObjects(TFReportRecord* record, TFOleRecord* ole, int32_t release);
// Every OLE object of the report, as above; with release set the report's
// OLE-objects flag is cleared afterwards. Nothing when the flag is clear.
void tfOleResetObjects(TFReportRecord* record, int32_t release);
