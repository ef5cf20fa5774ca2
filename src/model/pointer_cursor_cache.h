/*
 * The cursors a shown report's pointer attributes loaded, one entry per distinct
 * name. The attributes keep pointing at their entries, so the entries live as long
 * as the report (freed by its release, with the cursors read from files).
 */
#pragma once
#include "expr/attr_eval.h"

struct TFReportRecord;

struct TFPointerCursors {
    TFCursorCache entries;
};

// The report's cache, made on first use.
TFPointerCursors* tfPointerCursorCache(TFReportRecord* record);
void tfFreePointerCursors(TFReportRecord* record);
