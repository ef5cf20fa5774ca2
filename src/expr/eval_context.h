/*
 * The frame every evaluator of expressions receives: the report whose expressions
 * they are (its heap for text results, its default display formats, its computed
 * fields and retrieval arguments), the rows it reads and the row being evaluated.
 *
 * Callers build the context on the stack. The row may lie outside the buffer; the
 * evaluators then answer null wherever they need a row.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

class TFAggregateStores;
class TFItemSource;
class TFReportServices;
struct TFExprContext;

// One retrieval argument as the evaluators read it: a single value of the stored kind
// (`count` -1, `value` points to it, null for a null value) or an array (`count`
// elements, `elements` points to that many element pointers, each null for a null
// element).
struct TFEvalArgument {
    uint8_t kind;
    int16_t count;
    const void* value;
    const void* const* elements;
};

// What the evaluators need of the report.
struct TFEvalReport {
    ZVHeap* heap = nullptr;                  // text results live here
    ZVGroup group = 0;
    // Default compiled display formats (host/shr/display_format.h); a null format
    // reads as "[GENERAL]" for numbers, "[SHORTDATE] [TIME]" for datetimes,
    // "[SHORTDATE]" for dates and "[TIME]" for times.
    const char16_t* numberFormat = nullptr;
    const char16_t* datetimeFormat = nullptr;
    const char16_t* dateFormat = nullptr;
    const char16_t* timeFormat = nullptr;
    // Computed fields by name: the compile context's named objects.
    const TFExprContext* names = nullptr;
    const TFEvalArgument* arguments = nullptr;
    uint16_t argumentCount = 0;
    // Set while the filter compares texts by code units instead of collation.
    bool exactTextCompare = false;
    // The report's current row, Describe and display texts; null: none.
    const TFReportServices* services = nullptr;
    // The stores that bound aggregate values are read from; null: aggregates left in
    // a tree are computed over the whole buffer on every read.
    TFAggregateStores* aggregates = nullptr;
    // Set while the report renders XSL-FO: page numbers and page counts read as the
    // document's page elements when they become text.
    bool pageElements = false;
};

struct TFEvalContext {
    const TFEvalReport* report;
    const TFItemSource* items;   // null: no rows
    int32_t row;                 // from 0
};
