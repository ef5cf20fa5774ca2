/*
 * Storing an item together with its original: the store of changes that arrive from
 * elsewhere with the value the item had before (the change blob), as opposed to the
 * tracked store of edits, which keeps the item's own first value.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Stores a copy of the value (memory form of the column's type, null for null) into
// the item of the buffer's 0-based row and, for a row that is not new, a copy of the
// original given as the item's kept original (null: none given, a kept one stays).
// Sets the key-changed and modified statuses and counts the change. Both values stay
// the caller's. Answers 0; -2 a column out of range, -5 no such buffer, -1 a row out
// of range, -7 the large-value file refused a value (nothing changed).
int tfSetItemWithOriginal(TFReportRecord* record, int kind, uint32_t index, uint32_t column, const void* value,
                          const void* original);
