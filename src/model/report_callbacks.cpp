/*
 * The host callbacks of a report (report_callbacks.h).
 */
#include "model/report_callbacks.h"

#include "model/report_record.h"

// Fetches the resolver from the report record, answering null for a null record, and the other two
// functions go through this lookup, so neither tests the record itself.
TFFileResolver tfFindResolver(const TFReportRecord* record) {
    return record ? reinterpret_cast<TFFileResolver>(record->fileResolver) : nullptr;
}

int tfHasResolver(const TFReportRecord* record) { return tfFindResolver(record) ? 1 : 0; }

int tfResolveFileName(const TFReportRecord* record, const char16_t* name, char16_t* buffer, uint32_t capacity,
                      uintptr_t first, uintptr_t second) {
    TFFileResolver resolver = tfFindResolver(record);
    if (!resolver) return 0;
    // A null buffer skips the clearing, yet the resolver is still called with it.
    for (uint32_t i = 0; buffer && i < capacity; ++i) buffer[i] = 0;
    return resolver(name, buffer, capacity, first, second) ? 1 : 0;
}
