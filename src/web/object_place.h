/*
 * Where an object of a band stands on a positioned web page: its box within the
 * band in page lengths (pixels of a pixel report, else thousandths of an inch), a
 * line's box from its end points, as thick as a solid pen along it and without
 * height otherwise (such a line is not drawn).
 */
#pragma once
#include <cstdint>

struct TFAttrReport;
struct TFCellStyle;
struct TFObjectRecord;
struct TFReportRecord;

// Sets the cell's left, top, width and height for the row `attrs` is at; `dpi` is
// the page's lengths per inch (96 or 1000).
void tfPlaceObjectCell(TFReportRecord* record, TFAttrReport* attrs, TFObjectRecord* object, int32_t dpi,
                       TFCellStyle* cell);
