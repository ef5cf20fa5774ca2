/*
 * The group record: one group level of a report, on the report heap, with its header
 * and trailer band records and the "by" items that break the rows into groups.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFAttrValue;

// One "by" item: a column reference (column from 1) or an expression, each held as
// a plain expression (kind 175; a column as its "#N" reference).
struct TFGroupByItem {
    uint16_t column;       // 0 for an expression
    TFAttrValue* value;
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
