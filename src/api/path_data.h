/*
 * The data a property path ends in, read as host values: one item, a row, a column
 * over rows, or a block of rows and columns as an array of row arrays.
 */
#pragma once
#include <cstdint>

struct TFPathTarget;

// Reads what the target's record names (its data, column or computed-field flag, its
// buffer and version words) with the index values given (count 0: none) and sets the
// call's result: 0, or a negative code (-3 a column that cannot be carried as a value,
// -4 an item service failed, -5 a column out of range, -6 no such row, -7 a number
// the item service could not give).
int tfReadPathData(TFPathTarget& target, const uint32_t* indexes, int count);
