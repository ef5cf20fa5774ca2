/*
 * The records the layout pass hangs on a row's display record: the group break of a
 * row where a group level starts or ends, and the group headers repeated on a page
 * that breaks before a row inside a group. Each is one block on the report heap with
 * its per-level heights after it, so the row's display record frees it with one call.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

struct TFReportRecord;

struct TFGroupBreak {
    int32_t startLevel;           // outermost level starting at the row, -1 none
    int32_t headersY;             // y of its headers (screen pixels)
    int32_t headersHeight;        // sum of the headers shown before the row
    int32_t endLevel;             // outermost level ending after the row, -1 none
    int32_t yAfter;               // y after the row, where the trailers start
    int32_t trailersHeight;
    int32_t levels;
    int32_t heights[1];           // header heights per level, then trailer heights
    int32_t* headerHeights() { return heights; }
    int32_t* trailerHeights() { return heights + levels; }
};

struct TFRepeatedHeaders {
    int32_t height;               // sum of the repeated headers
    int32_t levels;
    int32_t heights[1];           // per level
};

// A zero-filled record for the levels, on the heap (std::bad_alloc when it cannot be had).
TFGroupBreak* tfNewGroupBreak(ZVHeap* heap, int32_t levels);
TFRepeatedHeaders* tfNewRepeatedHeaders(ZVHeap* heap, int32_t levels);

// Whether the layout pass recorded a group level starting at the 0-based row of the
// primary buffer: 1 one starts, 0 none does, -1 the row carries no display record
// (never laid out, or out of range). The group start the sparse repeat marks read (TFRecordedGroupStart).
int tfRecordedGroupStart(TFReportRecord* record, int32_t row);
