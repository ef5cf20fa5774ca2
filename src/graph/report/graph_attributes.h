/*
 * A graph object's presentation attributes set on its engine graph: the graph type,
 * colours, 3D view, title, null-data option, the three axes, the legend and the nine
 * texts, each evaluated for the report's current row and translated from the
 * definition's numbering into the engine's. Also the font heights of the nine texts
 * for a device, which a held graph gets again when it moves between the screen and
 * the printer.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct BGRGraph;
struct TFAttrReport;
struct TFAttrValue;
struct TFGraphDispBlock;
struct TFGraphRecord;
struct TFReportRecord;

// The translations of the definition's values into the engine's.
int32_t tfMapGraphType(int32_t definitionType);
int32_t tfMapGraphLineStyle(int32_t style);
int32_t tfMapGraphTic(int32_t tic);
int32_t tfMapGraphLegend(int32_t position);
int32_t tfMapGraphAlignment(int32_t alignment);
// The sort of an axis: 1 and 2 as they are, anything else (or none) 0.
int32_t tfMapGraphSort(int32_t sort);
// The engine's data type of a list whose first item compiled to that attribute
// kind: 1 string, 2 number, 3 date-time, 5 time, 0 none.
int32_t tfGraphDataTypeOfKind(int kind);
// The engine type the object's graphtype gives for the current row.
int32_t tfGraphEngineType(TFAttrReport* attrs, const TFGraphRecord* graph);

// Sets every presentation attribute on the engine graph, in the fixed order, for the
// current row of `attrs`; fonts are built for the device context.
void tfApplyGraphAttributes(TFReportRecord* record, TFAttrReport* attrs, TFGraphRecord* graph, BGRGraph* engine,
                            HDC dc);

// A font.height in device pixels: report units for 0 or more, else points, with the
// report's zoom and, in print preview, the preview zoom; the result held to 16 bits.
int16_t tfGraphFontPixels(TFReportRecord* record, TFAttrReport* attrs, HDC dc, TFAttrValue* height);
// The font heights of the nine engine texts for the device.
void tfApplyGraphFontHeights(TFReportRecord* record, TFAttrReport* attrs, TFGraphRecord* graph, BGRGraph* engine,
                             HDC dc);
