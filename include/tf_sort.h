/*
 * The comparators of the engine's sorts, for a host's own sort routine: rows of a
 * report's primary buffer by its sort keys, and the values an order-based aggregate
 * collects. Each is called with its context and the addresses of two elements of the
 * array being sorted, the way a sort routine with a context hands them over.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;
struct TFRow;
struct TFTableBlock;

// What the row comparator is handed: the report and its table (null: the report's
// own), and a word that is 0.
struct TFSortContext {
    TFReportRecord* report;
    TFTableBlock* table;
    uintptr_t reserved;
};

// Two rows of the report's primary buffer, each given by the address of an entry of
// an array of its row pointers, in the order the report's sort puts them: negative
// when row A goes first, positive when row B does, 0 when they tie in every sort key
// (also without sort keys, for a report that is not live, another table or a row
// that is not in the primary buffer). A 16-bit answer widened to 32 bits.
TF_EXPORT int32_t tfTableSortCmp(const TFSortContext* context, TFRow* const* rowA, TFRow* const* rowB);

// One element of a value list: the row (from 0) and its value in the form of the
// list's type: a ZVRefString* for text (null: null), a double for a number (the
// largest double: null), a TFDateTime for a date, a time or a datetime (their null
// marks), a TFDecimal for a decimal (its null flag).
struct TFValueListElement {
    uint32_t row;
    alignas(8) unsigned char value[16];
};

// A value list: the element pointers that are sorted, the elements' storage, their
// count, whether the order is descending, and the value type (0 text, 1 number, 4
// date, 5 time, 6 datetime, 9 decimal).
struct TFValueList {
    TFValueListElement** elements;
    TFValueListElement* storage;
    uint32_t count;
    uint16_t descending;
    uint16_t type;
};

// Two elements of the list, each given by the address of an entry of its element
// pointers: -1, 0 or 1 by their values, nulls first and texts by collation; other
// types compare equal. A descending list reverses the order of two values that are
// not null. A 16-bit answer widened to 32 bits; 0 without a list.
TF_EXPORT int32_t tfTableAggrSortCmp(const TFValueList* list, TFValueListElement* const* elementA,
                                     TFValueListElement* const* elementB);
