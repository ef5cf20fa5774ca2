/*
 * Typed access to the items of a table: getters that give an item as text, double,
 * decimal or date-time record; setters from a string, double, real, long, unsigned
 * long, decimal or date-time record; null and length queries; item and row statuses.
 * Stores go through TFDataBuffer::SetItemTracked, so changes keep their originals and
 * set the row's status.
 *
 * Getters and the status operations take a buffer kind and a 1-based row and check,
 * in this order, the column, the buffer and the row. The typed setters take the
 * buffer and a 0-based index the caller checked.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/shr/heap.h"

class TFDataBuffer;
struct TFDateTime;
struct TFDecimal;
struct TFReportRecord;
struct TFTableBlock;

// Answers of item access.
enum : int {
    TF_ITEM_OK = 0,
    TF_ITEM_BAD_ROW = -1,
    TF_ITEM_BAD_COLUMN = -2,
    TF_ITEM_BAD_KIND = -4,          // the column's type does not take or give this kind
    TF_ITEM_BAD_BUFFER = -5,        // no such buffer (status setters: a bad argument)
    TF_ITEM_NULL = -6,              // the item is null
    TF_ITEM_WRITE_FAILED = -7,      // the large-value file could not take the value
};

// The item as text: texts as they are, other types as tfValueToText writes them. With
// capacity 0 and a heap, *text receives a new text in the group (null for a null item)
// and *length its length with the terminator; otherwise at most capacity - 1
// characters and a terminator go into the caller's *text (empty for null).
int tfItemGetTextEx(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row, int32_t column,
                    char16_t** text, bool original, uint32_t capacity, uint32_t* length, ZVHeap* heap,
                    ZVGroup group);
// Typed reads from a buffer found beforehand (a pass over many items finds it once):
// a number, a decimal or a date-time record converted from the column's type (a
// column of another kind answers TF_ITEM_BAD_KIND, a null item TF_ITEM_NULL); the row
// (from 1) and column are the caller's, checked by tfItemLocate. Value kinds 2
// (double), 3 to 5 (date-time record), 10 (decimal); other kinds answer 0 and write
// nothing.
int tfBufferGetDouble(TFDataBuffer* buffer, int32_t row, int32_t column, double* out, bool original);
int tfBufferGetDecimal(TFDataBuffer* buffer, int32_t row, int32_t column, TFDecimal* out, bool original);
int tfBufferGetDateTime(TFDataBuffer* buffer, int32_t row, int32_t column, TFDateTime* out, bool original);
int tfBufferGetByKind(TFDataBuffer* buffer, int valueKind, int32_t row, int32_t column, void* out, bool original);
// A text item (a text column, or any column of criteria rows) handed to `take` with
// its length while it is loaded, without a copy: 0, TF_ITEM_NULL (no call) for null,
// TF_ITEM_BAD_KIND for a column of another type.
using TFTextSink = void (*)(void* context, const char16_t* text, size_t length);
int tfBufferReadText(TFDataBuffer* buffer, int32_t row, int32_t column, bool original, TFTextSink take,
                     void* context);
// The checks of item access for a buffer found beforehand: column, buffer (null for
// none) and 1-based row in that order.
int tfItemLocate(const TFTableBlock* table, const TFDataBuffer* buffer, int32_t row, int32_t column);
// Characters of a text (0 for null); 8, 12, 16 or 4 for the other types; -2 for blobs
// and a bad column, -5 a bad buffer, -1 a bad row.
int tfItemGetLength(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row, int32_t column,
                    bool original);
int tfItemIsNull(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row, int32_t column,
                 bool original, int* isNull);
// The column's type code, or 0xFFFE for a column out of range.
uint16_t tfGetColumnTypeCode(const TFTableBlock* table, int32_t column);

// How a setter stores: tracked (the store of edits and of the program: the first
// original kept, the row marked modified), in place (the value replaced, statuses as
// they were), or into the original (the kept original replaced, or the value in place
// when none is kept, since it is its own original). Every store counts a change.
enum class TFItemStore { Tracked, InPlace, Original };

// Typed setters into the item at a 0-based index: a null source stores null. Answer 0,
// -4 when the column's type does not take the kind or the value does not fit it (a
// NaN or an out-of-range number into an integer), -7 when the large-value file could
// not take it. Nothing is stored unless the answer is 0.
int tfItemSetString(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                    const char16_t* value, TFItemStore how = TFItemStore::Tracked);
int tfItemSetDouble(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                    const double* value, TFItemStore how = TFItemStore::Tracked);
int tfItemSetReal(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                  const float* value, TFItemStore how = TFItemStore::Tracked);
int tfItemSetLong(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                  const int32_t* value, TFItemStore how = TFItemStore::Tracked);
int tfItemSetULong(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                   const uint32_t* value, TFItemStore how = TFItemStore::Tracked);
int tfItemSetDecimal(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                     const TFDecimal* value, TFItemStore how = TFItemStore::Tracked);
int tfItemSetDateTime(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                      const TFDateTime* value, TFItemStore how = TFItemStore::Tracked);

// A value of the kind (as tfSetItemRaw takes it) stored into the item at a 0-based
// index of a buffer, the row and column checked by the caller.
int tfBufferSetItem(TFReportRecord* record, TFDataBuffer* buffer, int valueKind, uint32_t index, uint32_t column,
                    const void* value, TFItemStore how = TFItemStore::Tracked);
// Checks column, buffer and 1-based row, then stores a value of the kind (1 string, 2
// double, 3 to 5 date-time, 10 decimal, 11 real, 12 long, 13 unsigned long; other
// kinds answer 0 and store nothing).
int tfSetItemRaw(TFTableBlock* table, TFReportRecord* record, int kind, int valueKind, int32_t row,
                 int32_t column, const void* value, TFItemStore how = TFItemStore::Tracked);
int tfItemSetNull(TFTableBlock* table, TFReportRecord* record, int kind, int valueKind, int32_t row,
                  int32_t column);

// Item status 0 or 1; row status 0 not modified, 1 data modified, 2 new, 3 new and
// modified.
int tfItemGetStatus(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row, int32_t column);
int tfRowGetStatus(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row);
int tfItemSetStatus(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row, int32_t column,
                    int status);
int tfRowSetStatus(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row, int status);
