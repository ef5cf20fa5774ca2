/*
 * What the graphs of a report do for the layers below them: the engine graph a graph
 * object holds, prepared from the report's rows for painting, found by the object's
 * name for scripts and the host, and released when the rows it was made from go (a
 * retrieve, a filter, shared or imported rows, a load) or the object goes. The
 * graph layer (graph/report) installs its hooks when the library is attached.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct BGRGraph;
struct TFObjectRecord;
struct TFReportRecord;

struct TFGraphHooks {
    // The object's engine graph for painting the report's current row into an area of
    // the width and height (device pixels) on the device context: built from the rows,
    // or the held one reused; null when it cannot be prepared.
    BGRGraph* (*prepare)(TFReportRecord* record, TFObjectRecord* object, int32_t width, int32_t height, HDC dc);
    // The engine graph of the graph object of that name (built off-screen when it holds
    // none), or null.
    BGRGraph* (*findByName)(TFReportRecord* record, const char16_t* name);
    // Builds the engine graph of every graph object that holds none.
    void (*buildAll)(TFReportRecord* record);
    // Releases the engine graph of one graph object, or of every graph object; one
    // being painted is kept.
    void (*releaseObject)(TFReportRecord* record, TFObjectRecord* object);
    void (*releaseAll)(TFReportRecord* record);
    // The paint of the object ended (its drawing mark cleared): a graph it replaced
    // meanwhile goes.
    void (*paintEnded)(TFReportRecord* record, TFObjectRecord* object);
    // Draws a prepared engine graph into the rectangle of `dc`: through the graph's
    // cached picture, or (`direct`: printing, metafiles, nested painting) straight
    // into `dc`, measuring with `reference`.
    void (*show)(BGRGraph* graph, HDC reference, HDC dc, const RECT& area, bool direct);
};

void tfSetGraphHooks(const TFGraphHooks* hooks);

// The installed calls; a call without hooks stops the program, naming the graphs.
BGRGraph* tfPrepareGraphObject(TFReportRecord* record, TFObjectRecord* object, int32_t width, int32_t height, HDC dc);
BGRGraph* tfFindGraphByName(TFReportRecord* record, const char16_t* name);
void tfBuildAllGraphs(TFReportRecord* record);
// The releases: nothing to do without hooks, since then no engine graph was made.
void tfReleaseObjectGraph(TFReportRecord* record, TFObjectRecord* object);
void tfEndGraphPaint(TFReportRecord* record, TFObjectRecord* object);
void tfShowGraph(BGRGraph* graph, HDC reference, HDC dc, const RECT& area, bool direct);
// Only for a report that holds graph objects (TF_STATE1_ROW_GRAPHS).
void tfDestroyRowGraphs(TFReportRecord* record);
