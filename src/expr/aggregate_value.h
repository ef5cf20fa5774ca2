/*
 * One computed aggregate: the value of its result type, or the running values of a
 * cumulative sum (one per row of its range, from the range's first row). The store
 * of a range keeps one per slot; a text value owns one count of its block.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "expr/expr_node.h"
#include "expr/values.h"

struct TFAggregateValue {
    uint16_t type = TF_TYPE_NONE;          // result type of the aggregate
    double number = TF_NUMBER_NULL;
    TFDecimal decimal = tfDecimalNullValue();
    TFDateTime datetime = tfNullDateTime();
    ZVRefString* text = nullptr;           // owned count, null for null
    int32_t firstRow = 0;                  // cumulative sums: row of rows[0]
    std::vector<double> rows;              // cumulative sum of numbers
    std::vector<TFDecimal> decimalRows;    // cumulative sum of decimals
};

// Drops the text the value owns and makes it null.
void tfAggregateValueClear(ZVHeap* heap, TFAggregateValue* value);
