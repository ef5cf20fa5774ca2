/*
 * The cursors that pointer attributes name, for a shown report: the standard names
 * give the system's cursors, another name a cursor file, and what cannot load the
 * window class's cursor. Each distinct name is loaded once and kept with the report
 * (model/pointer_cursor_cache.h).
 */
#pragma once
#include <cstdint>

#include "platform/cursor.h"

struct TFReportRecord;
struct TFAttrValue;

// The cursor of the pointer attribute for the (0-based) row; null without one.
HCURSOR tfPointerCursor(TFReportRecord* record, TFAttrValue* pointer, int32_t row);
