/*
 * A report's expressions: its compile context built from its table (the columns by
 * name and number, the retrieval arguments, the group count) and its named compute
 * objects, the compile of one expression in that context with the report's way of
 * telling a compile error, and the width bound of a compiled value in that context.
 */
#pragma once
#include <cstdint>
#include <functional>

struct TFAttrValue;
struct TFComputeRecord;
struct TFExprContext;
struct TFExprNode;
struct TFReportRecord;
struct TFTableBlock;

// Adds the table's columns, numbered as in the table, and its retrieval arguments to
// the context. A computed column is added without its name: expressions reach its
// value through the computed field that shows it.
void tfExprContextAddTable(TFExprContext* ctx, const TFTableBlock* table);

// Visits the named compute objects of every band, in the order the definition lists
// them (headers, detail, summary, footer, the groups' headers and trailers,
// background, foreground).
void tfForEachComputedField(const TFReportRecord* record, const std::function<void(const TFComputeRecord*)>& visit);

// (Re)builds the report's compile context from its table, group count and named
// compute objects and keeps it in the record; the context the record had is released
// first. A report without a table gets a context without columns.
void tfBuildExprContext(TFReportRecord* record);

// Compiles the text for the attribute kind in the report's context (built first when
// the report has none), split into constant and expression for kinds 36 and 38 only.
// A failed compile shows its message in a task-modal box titled with the report's
// message title, when the report allows prompts and, unless `force` is set, is not a
// nested child report. Answers the value, owned by the caller, or null.
TFAttrValue* tfCompileReportExpr(TFReportRecord* record, const char16_t* text, int kind, bool force);

// The same without telling anyone of a failure: the value, or null.
TFAttrValue* tfCompileReportExprQuietly(TFReportRecord* record, const char16_t* text, int kind);

// The same, with the compiler's error text in `error` (TF_EXPR_ERROR_SIZE units,
// empty when nothing was left to compile) when it fails.
TFAttrValue* tfCompileReportExprForCheck(TFReportRecord* record, const char16_t* text, int kind, char16_t* error);
