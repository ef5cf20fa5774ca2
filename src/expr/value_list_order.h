/*
 * The order of the values an order-based aggregate (median, mode, large, small)
 * collects over its rows: the one comparison its sorted value lists use, also the
 * comparator the engine exports for a host's value lists.
 */
#pragma once
#include <cstdint>

// The value types a value list holds: the expression result types, with 4 a date
// without its time of day.
enum : uint16_t { TF_VALUE_LIST_DATE = 4 };

// -1, 0 or 1 as value a sorts before, with or after value b, both of the result type
// `type`; `a` and `b` point at the values as a list element holds them: a
// ZVRefString* for text (null: null), a double for a number (the largest double:
// null), a TFDateTime for a date, a time or a datetime (their null marks), a
// TFDecimal for a decimal (its null flag). Nulls come first and two nulls are equal;
// texts compare by collation; other types compare equal. `*isNull`, when given, is
// set to 1 when a null took part (the date part of a date or datetime, the time part
// of a time), else 0.
int16_t tfCompareListValues(uint16_t type, const void* a, const void* b, int32_t* isNull);
