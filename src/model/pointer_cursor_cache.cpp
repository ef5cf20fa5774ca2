/*
 * The report's cache of pointer cursors (pointer_cursor_cache.h).
 */
#include "model/pointer_cursor_cache.h"

#include "model/report_record.h"

TFPointerCursors* tfPointerCursorCache(TFReportRecord* record) {
    if (!record->pointerCursors) record->pointerCursors = new TFPointerCursors;
    return record->pointerCursors;
}

void tfFreePointerCursors(TFReportRecord* record) {
    if (!record->pointerCursors) return;
    for (TFCursorEntry* entry : record->pointerCursors->entries) delete entry;
    delete record->pointerCursors;
    record->pointerCursors = nullptr;
}
