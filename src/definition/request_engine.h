/*
 * The engines of Describe and Modify requests: each makes the request's context and
 * lexer on the report heap, runs the item loop (request_items.h) and, for Modify,
 * finishes the work that the changes flagged. Answers and error texts live on the
 * report heap; the host frees them with tfStgFree.
 */
#pragma once
#include <cstdint>

class TFTabulaform;
struct TFReportRecord;
struct TFDescribeContext;
struct TFObjectRecord;

// Applies the Modify request: null when every clause applied, else the error text on
// the report heap. Clauses before a failing one stay applied.
char16_t* tfModifyInternal(TFTabulaform* report, const char16_t* request);

// Applies the Modify request as tfModifyInternal does and gives the definition its
// modified state back ("tabulaform.syntax.modified" as it was before): a change of
// settings the user makes for a job does not mark the definition as modified.
// Answers tfModifyInternal's answer (null when every clause applied; the caller
// frees an error text).
char16_t* tfModifyKeepModified(TFTabulaform* report, const char16_t* request);

// The answer of the Describe request on the record's heap: "" when nothing was
// answered, never null for a record with a report object (null otherwise).
char16_t* tfGetDescribe(TFReportRecord* record, const char16_t* request);

// The Describe of one property path for the by-path property interface: the answer
// on the record's heap (an empty text when nothing was appended; null without a
// report object); *failed nonzero when the path is not valid; the layout object and
// the column number (nonzero for a column named or given as "#n") that the path's
// first name addressed.
char16_t* tfDescribePath(TFReportRecord* record, const char16_t* path, uint16_t* failed, TFObjectRecord** object,
                         uint16_t* column);

// The value of the expression for the row (1-based; 0 and below the first row,
// beyond the last the last), its text appended as one answer: 0, or 1 when it does
// not compile or its value is null.
// Compiled in the context of the report that asked (when the request was sent on),
// evaluated over the answering report's primary buffer (describe_evaluate.cpp).
int tfEvaluateForDescribe(TFDescribeContext& ctx, const char16_t* expression, long row);
