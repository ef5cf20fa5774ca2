/*
 * The aggregate stores of a report: made when the first aggregate call of one of its
 * expressions is bound, keyed by the report's group levels, told of every change to
 * the primary buffer's rows and items (the row hooks land here), and freed with the
 * report. The report's evaluation frame reads aggregate values from them.
 */
#pragma once
#include <cstdint>
#include <memory>

class TFAggregateStores;
struct TFAttrValue;
struct TFObjectRecord;
struct TFReportRecord;

// The report's stores, made (with the keys of its group levels) when missing; null
// when the record is null.
TFAggregateStores* tfReportAggregates(TFReportRecord* record);
// Moves the aggregate calls of the expression into the report's stores, leaving
// result nodes in their place. The expression must stay alive as long as the report.
void tfBindReportAggregates(TFReportRecord* record, TFAttrValue* value);
// Frees the stores and the calls they own; runs before the report's heap goes.
void tfReleaseReportAggregates(TFReportRecord* record);

// Stores of their own for the expressions of an object evaluated over rows of its
// own order (a graph's rows as it sorts them): the report's group keys, nothing
// shared with the report's stores, so that no value they compute is taken for one of
// the report's rows.
std::unique_ptr<TFAggregateStores> tfNewObjectAggregates(TFReportRecord* record);
// The object's own aggregates (its "for graph", "for crosstab" and "for object"
// calls) cover rows [first, end) of the rows its expressions are evaluated over from
// now on, each computed over them when read. Only graph, crosstab and OLE objects
// have such calls; another kind changes nothing.
void tfEvalObjectAggregates(TFAggregateStores* stores, const TFObjectRecord* object, int32_t first, int32_t end);
