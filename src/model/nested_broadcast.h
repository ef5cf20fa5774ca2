/*
 * The settings a report hands down to the child reports of its nested report
 * objects when they change (the nested reports place the call, model/nested_hooks.h): print
 * preview, the preview zoom and the zoom, and the three steps of a print job. Each
 * reaches every child below the report, level by level, and asks each row's child to
 * be measured again.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

enum TFNestedBroadcastKind : int {
    TF_NESTED_BROADCAST_PREVIEW,        // value: preview on (nonzero) or off
    TF_NESTED_BROADCAST_PREVIEW_ZOOM,   // value: the preview zoom, negative to fit the page
    TF_NESTED_BROADCAST_ZOOM,           // value: the zoom percentage
    // Before the printer's layout pass: the outermost report's print settings and its
    // output device's resolution; fonts and pens made for the screen let go.
    TF_NESTED_BROADCAST_PRINT_PREPARE,
    TF_NESTED_BROADCAST_PRINTING,       // value: the printing mark on (nonzero) or off
    // After the job: the printing mark off, the outermost report's view settings
    // (preview, zooms, resolutions, paper) back, fonts and pens made for the printer
    // let go.
    TF_NESTED_BROADCAST_PRINT_ENDED,
};

// Hands the setting to every child below the report; nothing for a report without
// nested children.
void tfNestedBroadcast(TFReportRecord* record, int kind, int32_t value);
