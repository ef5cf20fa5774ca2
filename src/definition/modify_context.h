/*
 * The state of one Modify request, as far as the readers of Modify values use it:
 * heap and group, the lexer over the request, the report record, the error text and
 * the report's expression compile context. The Modify engine owns the context and adds
 * its own members below (the touched objects among them).
 */
#pragma once
#include <cstdint>

#include "definition/parse_context.h"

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
};
