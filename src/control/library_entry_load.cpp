/*
 * Loading a report from a library entry (library_entry_load.h). The loader of
 * compiled images (tfLoadLibrary) is not part of this build yet, so no entry loads:
 * the answer is null with the last error ERROR_CALL_NOT_IMPLEMENTED, and a control
 * window that names an entry stays without a report.
 */
#include "control/library_entry_load.h"

#include "platform/last_error.h"

TFReportRecord* tfLoadLibraryEntry(const char16_t* const*, int32_t, const char16_t*, uintptr_t) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
}
