/*
 * Filling an engine graph from a graph object's rows: one series per series key, one
 * item per category, each item's value the value expression evaluated over the rows
 * of its item (the "for graph" aggregates covering exactly those rows). The rows are
 * read through a view of the range (graph_rows.h), so the report's buffers are never
 * rearranged.
 */
#pragma once
#include <cstdint>
#include <vector>

struct BGRGraph;
struct TFGraphRecord;
struct TFReportRecord;

// Fills the engine graph from the rows of the primary buffer (in buffer order): one
// series per expression of the series list, or one when there is none. Nothing is
// filled without a category or a values list.
void tfFillGraph(TFReportRecord* record, TFGraphRecord* graph, BGRGraph* engine, const std::vector<int32_t>& rows,
                 bool scatter);
