/*
 * The graphs of a report's graph objects as the layers below reach them
 * (model/graph_hooks.h): the graph layer's calls installed when the library is
 * attached, and the look-up of a graph object's engine graph by the object's name.
 */
#pragma once

struct BGRGraph;
struct TFReportRecord;

// Installs the graph hooks.
void tfInstallReportGraphs();

// The engine graph of the graph object of that name (any case); every graph object
// that holds none builds its graph off-screen first. Null for a nested child's record,
// no name, a name longer than an object's name can be, an unknown name and an object
// of another kind.
BGRGraph* tfFindReportGraph(TFReportRecord* record, const char16_t* name);
