/*
 * Refreshing an OLE object before it is drawn: its container made or reused, and,
 * for an object with a target, the rows of its range sent to its server.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFOleRecord;
struct TFReportRecord;

// The object's container for the row (`rect` in the control's client
// coordinates, kept in the server entry), with the rows sent when needed; 0 when
// the object has no container.
uint32_t tfOleRefreshObject(TFReportRecord* record, TFOleRecord* ole, int32_t row, const RECT& rect);

// The object painted for the row: refreshed, drawn, and its servers released
// afterwards when it takes rows of its own (a target and a nonzero range).
void tfOlePaint(TFReportRecord* record, TFOleRecord* ole, HDC dc, const RECT& rect, int32_t row);
