/*
 * The report's cache of pointer cursors (pointer_cursor_cache.h).
 */
#include "model/pointer_cursor_cache.h"

#include "model/report_record.h"
#include "platform/icon.h"

TFPointerCursors* tfPointerCursorCache(TFReportRecord* record) {
    if (!record->pointerCursors) record->pointerCursors = new TFPointerCursors;
    return record->pointerCursors;
}

void tfFreePointerCursors(TFReportRecord* record) {
    if (!record->pointerCursors) return;
    // Cursors read from files are the report's own; the shared ones refuse to go.
    for (TFCursorEntry* entry : record->pointerCursors->entries) {
        if (entry->handle) DestroyCursor(reinterpret_cast<HCURSOR>(entry->handle));
        delete entry;
    }
    delete record->pointerCursors;
    record->pointerCursors = nullptr;
}
