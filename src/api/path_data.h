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

struct ZVVMHostValue;

// Assigns the value (one value, a structure of one row, or a one-dimensional array of
// rows, of one row's values or of one column's values) to what the target's record
// names, appending rows of initial values when the assignment reaches past the last
// row: 0, or a negative code (-2 an array of more than one dimension, -3 a value that
// cannot be converted, -4 what cannot be assigned, -5 a row of another size than the
// columns, -6 an index of 0, a row past the largest row number or an empty array).
// What was stored before a failing element stays.
int tfAssignPathData(TFPathTarget& target, const uint32_t* indexes, int count, const ZVVMHostValue* value);
