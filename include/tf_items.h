/*
 * The items of a report's rows at the exported interface. Rows and columns count
 * from 1; columns from 1001 are the computed fields (tfGetColumnNumber gives their
 * ids); buffer 0 is the primary buffer, 1 the delete buffer, 2 the filter buffer;
 * version 1 reads an item's original value. A window without a report answers -5 in
 * the export's width; other answers follow item access (-1 row, -2 column, -4 a
 * value the column does not take, -6 null).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct ZVHeap;
struct TFDateTime;
struct TFDecimal;

// The primary item's text. With length 0 and a heap, *text receives a new text on
// that heap and group; else at most length - 1 characters and a terminator go into
// the caller's *text. tfGetItemString takes a 16-bit length, the Long form 32 bits.
TF_EXPORT int16_t tfGetItemString(HWND__* window, int32_t row, int32_t column, char16_t** text, uint16_t length,
                                  ZVHeap* heap, uint32_t group);
TF_EXPORT int16_t tfGetItemStringLong(HWND__* window, int32_t row, int32_t column, char16_t** text, uint32_t length,
                                      ZVHeap* heap, uint32_t group);
// The item's length: characters of a text, the value's size for the other types.
TF_EXPORT int32_t tfGetItemLength(HWND__* window, int32_t row, int32_t column, int32_t buffer, int32_t version);
TF_EXPORT int32_t tfGetItemLengthLong(HWND__* window, int32_t row, int32_t column, int32_t buffer, int32_t version);
// Typed reads into *value.
TF_EXPORT int16_t tfGetItemDateTime(HWND__* window, int32_t row, int32_t column, TFDateTime* value, int32_t buffer,
                                    int32_t version);
TF_EXPORT int16_t tfGetItemDouble(HWND__* window, int32_t row, int32_t column, double* value, int32_t buffer,
                                  int32_t version);
TF_EXPORT int16_t tfGetItemDecimal(HWND__* window, int32_t row, int32_t column, TFDecimal* value, int32_t buffer,
                                   int32_t version);
// Column 0: the row's status (0 not modified, 1 modified, 2 new, 3 new and
// modified); else the item's (0 or 1).
TF_EXPORT int16_t tfGetItemStatus(HWND__* window, int32_t row, int32_t column, int32_t buffer);
TF_EXPORT int16_t tfSetItemStatus(HWND__* window, int32_t row, int32_t column, int32_t buffer, int32_t status);
// The column's type code (the computed field's for an id from 1001).
TF_EXPORT int16_t tfGetItemType(HWND__* window, int32_t column);
// Stores a value into the primary item: 0, or the item-access answer. A null text
// stores the null value.
TF_EXPORT int16_t tfSetItemString(HWND__* window, int32_t row, int32_t column, const char16_t* text);
TF_EXPORT int16_t tfSetItemDouble(HWND__* window, int32_t row, int32_t column, double value);
TF_EXPORT int16_t tfSetItemDateTime(HWND__* window, int32_t row, int32_t column, const TFDateTime* value);
TF_EXPORT int16_t tfSetItemDecimal(HWND__* window, int32_t row, int32_t column, const TFDecimal* value);
TF_EXPORT int16_t tfSetItemReal(HWND__* window, int32_t row, int32_t column, float value);
TF_EXPORT int16_t tfSetItemLong(HWND__* window, int32_t row, int32_t column, int32_t value);
TF_EXPORT int16_t tfSetItemULong(HWND__* window, int32_t row, int32_t column, uint32_t value);
// Forgets the deleted rows and the original values; every row counts as unchanged.
TF_EXPORT int32_t tfClearOriginalValues(HWND__* window);
