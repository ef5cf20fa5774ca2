/*
 * The group record: one group level of a report, on the report heap, with its header
 * and trailer band records and the "by" items that break the rows into groups.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFExprNode;

// One "by" item: a column reference (column from 1) or an expression text; `expr`
// holds the compiled expression once the report's expressions are compiled.
struct TFGroupByItem {
    uint16_t column;       // 0 for an expression
    char16_t* text;        // the expression as written, or null for a column
    TFExprNode* expr;
};

struct TFGroupRecord {
    TFGroupRecord* next;           // the report's groups in level order
    TFGroupRecord* previous;
    TFBandRecord* header;
    TFBandRecord* trailer;
    char16_t* sortText;            // sort= text, parsed into keys after compile
    uint16_t level;                // as written while compiling; the index after the pass
    uint16_t byCount;
    uint8_t newpage;
    uint8_t resetPageCount;
    uint8_t headerSuppress;
    TFGroupByItem* by;             // byCount items
};
