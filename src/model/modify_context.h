/*
 * The state of one Modify request: heap and group, the lexer over the request, the
 * report record, the error text and the report's expression compile context, as the
 * readers of Modify values use them; then what the request engine keeps (the record
 * that asked, the parse context that "create" reads objects with, the touched
 * objects) and the flags of the work the changes leave to redo at the end.
 */
#pragma once
#include <cstdint>

#include "model/parse_context.h"

struct TFModifyContext {
    ZVHeap* heap;                 // the report heap
    ZVGroup group;                // group of the request: lexer and tokens
    ZVGroup recordGroup;          // group of what the readers copy for the record (0)
    ZVLexer* lexer;               // over the request text, on `heap` in `group`
    TFReportRecord* record;
    char16_t errorText[TF_ERROR_TEXT_LIMIT + 1];   // first character nonzero: failed
    TFExprContext* exprContext;
    ZVList* touchedObjects;       // objects the Modify changed (made on first use)
    uint16_t relayout;            // a change needs the layout pass again
    uint16_t recompute;           // a change needs the row heights computed again
    uint16_t repaint;             // a change needs the control painted again
    TFReportRecord* original;     // the record that asked (the target unless sent on)
    uint16_t applyToDependents;   // a change went to the crosstab's data report
    uint16_t crosstabChanged;     // the crosstab must be built again
    uint16_t label;               // the label layout must be built again
    uint16_t regroup;             // groups must be recalculated
    uint16_t resort;              // the sort keys changed: the rows are sorted again
    uint16_t columnSheet;         // the column sheet must be built again
    uint16_t printMetrics;        // the print metrics must be computed again
    uint16_t objectsDestroyed;    // a layout object or column left the report
    uint16_t viewSize;            // the paint view size must be passed on again
    uint16_t extentChanged;       // the report widened: the view's scroll ranges follow
    uint16_t tabOrder;            // a tab sequence changed: the tab order is sorted again
};
