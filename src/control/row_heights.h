/*
 * The heights of a row's area in pixels of the screen: its detail band, and the
 * group headers shown with it when some group suppresses repeated headers. Rows
 * count from 0. Until the layout measures rows, every row has the bands' own
 * heights.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The detail height of the row.
int32_t tfGetDetailHeightForRow(const TFReportRecord* record, int32_t row);
// The height of the row's area: its detail height, or, when some group suppresses
// its repeated header, the headers of the groups that show theirs.
int32_t tfGetRowHeight(const TFReportRecord* record, int32_t row);
