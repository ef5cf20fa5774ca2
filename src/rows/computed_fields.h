/*
 * The computed fields of a report as item access and the host reach them: compute
 * objects addressed by an id from 1001 (1001 is the first field entered). A compute
 * object is entered when a host asks for the number of its name; its value for a
 * row is its expression evaluated there (rows from 0), as display text, as plain
 * text or typed.
 *
 * Answers: -2 an unknown id (or a field without an expression, or a type no caller
 * can read), -1 a row out of range, -6 no value (null), -5 a bad argument.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

struct TFDateTime;
struct TFDecimal;
struct TFObjectRecord;
struct TFReportRecord;

// The first id of the computed fields.
constexpr int32_t TF_COMPUTED_FIELD_FIRST = 1001;

// The id of the compute object, entering it when it has none yet (the array grows as
// needed).
int32_t tfComputedFieldIdOf(TFReportRecord* record, TFObjectRecord* compute);
// The compute object of the id, or null.
TFObjectRecord* tfComputedFieldOf(const TFReportRecord* record, int32_t id);

// The item type of the field's result: 1 text (boolean, text, format, picture and
// pointer results), 2 number, 3 datetime, 4 date, 5 time, 10 decimal; -2.
int32_t tfGetComputedFieldType(TFReportRecord* record, int32_t id);
// The field's value for the row formatted as its display shows it (String) or as
// plain text (ValueText). With length 0 and a heap, *text receives a new text of
// its length plus one on that heap and group (the caller frees it); else at most
// length - 1 characters and a terminator go into the caller's *text. Length 0
// without a heap, or no text pointer, answers -5 and writes nothing.
int32_t tfGetComputedFieldString(TFReportRecord* record, int32_t id, char16_t** text, int32_t row,
                                 uint32_t length, ZVHeap* heap, ZVGroup group);
int32_t tfGetComputedFieldValueText(TFReportRecord* record, int32_t id, char16_t** text, int32_t row,
                                    uint32_t length, ZVHeap* heap, ZVGroup group);
// The typed value for the row; -6 when it is null (the value then holds its null).
int32_t tfGetComputedFieldDateTime(TFReportRecord* record, int32_t id, TFDateTime* value, int32_t row);
int32_t tfGetComputedFieldDouble(TFReportRecord* record, int32_t id, double* value, int32_t row);
int32_t tfGetComputedFieldDecimal(TFReportRecord* record, int32_t id, TFDecimal* value, int32_t row);
// Whether the field is null on the 1-based row: 0 with *isNull set, or the error of
// reading the value; -2 for a type that has no null test.
int32_t tfIsComputedFieldNull(TFReportRecord* record, int32_t id, int32_t row, int* isNull);
