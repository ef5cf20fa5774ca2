/*
 * A graph object's engine graph made ready: built from the report's rows with the
 * object's attributes, or the one it holds reused; released again; and built
 * off-screen for a script or the host that asks for it by name before any paint.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct BGRGraph;
struct TFGraphRecord;
struct TFReportRecord;

// The object's engine graph for the report's current row, for an area of the width
// and height (device pixels) on the device context. With range 0 (outside nested
// children) the graph is built once and then reused, only its font heights following
// a move between the screen and the printer; with any other range every call builds
// it anew. Sends event 0x918 when the graph was built (every time the rows are
// sample data or give no data). Null only without a graph record.
BGRGraph* tfPrepareGraphGob(TFReportRecord* record, TFGraphRecord* graph, int32_t width, int32_t height, HDC dc);

// Builds the engine graph of an object that holds none, on a memory device context
// of the screen, at its width and height evaluated afresh.
void tfPrepareGobGraphOffscreen(TFReportRecord* record, TFGraphRecord* graph);

// Releases the object's engine graph; nothing while the object is being painted.
void tfDestroyGobRowGraphs(TFReportRecord* record, TFGraphRecord* graph);
// After the object's paint: a graph a rebuild replaced during it goes.
void tfReleaseReplacedGraph(TFGraphRecord* graph);
