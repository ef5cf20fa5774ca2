/*
 * The aggregate stores of a report: made when the first aggregate call of one of its
 * expressions is bound, keyed by the report's group levels, told of every change to
 * the primary buffer's rows and items (the row hooks land here), and freed with the
 * report. The report's evaluation frame reads aggregate values from them.
 */
#pragma once

class TFAggregateStores;
struct TFAttrValue;
struct TFReportRecord;

// The report's stores, made (with the keys of its group levels) when missing; null
// when the record is null.
TFAggregateStores* tfReportAggregates(TFReportRecord* record);
// Moves the aggregate calls of the expression into the report's stores, leaving
// result nodes in their place. The expression must stay alive as long as the report.
void tfBindReportAggregates(TFReportRecord* record, TFAttrValue* value);
// Frees the stores and the calls they own; runs before the report's heap goes.
void tfReleaseReportAggregates(TFReportRecord* record);
