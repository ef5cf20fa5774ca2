/*
 * The settings a report hands down to the child reports of its nested report
 * objects when they change (the nested-report services give the body): print
 * preview, the preview zoom and the zoom. Each reaches every child below the report,
 * level by level, and asks each row's child to be measured again.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

enum TFNestedBroadcastKind : int {
    TF_NESTED_BROADCAST_PREVIEW,        // value: preview on (nonzero) or off
    TF_NESTED_BROADCAST_PREVIEW_ZOOM,   // value: the preview zoom, negative to fit the page
    TF_NESTED_BROADCAST_ZOOM,           // value: the zoom percentage
};

// Hands the setting to every child below the report; nothing for a report without
// nested children.
void tfNestedBroadcast(TFReportRecord* record, int kind, int32_t value);
