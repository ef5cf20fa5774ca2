/*
 * Acceptance of typed text at the exported interface: the events a report sends while
 * it turns the text of an edit into an item value, and the entry that accepts a text
 * for an item as if a user had typed it there.
 *
 * Item changed (0x100, first mask word bit 0x00200000): A0 the row, A1 the column
 * object's name, A2 the new text (0 for null), A3 the column. Answers: 0 store the
 * value; 1 refuse it and report the error; 2 refuse it silently and leave the item.
 * Item error (0x200, first mask word bit 0x00080000): A0 the row, A1 the name, A2 the
 * text (0 for null). Answers: 0 show the message and refuse; 1 refuse without a
 * message; 2 take the value after all; 3 refuse without a message and leave the item.
 * The texts are the report's and live until the handler returns.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;

enum : uint32_t {
    TFN_ITEMCHANGED = 0x100,
    TFN_ITEMERROR = 0x200,
    TF_EVMASK1_ITEMCHANGED = 0x00200000,
    TF_EVMASK1_ITEMERROR = 0x00080000,
};

// Accepts the text (null: the null value) into the primary item at the 1-based row
// and column, as the edit on that item: the row and the column's first column object
// become current (without events), the edit counts as changed, and the text goes
// through the column's checks, rules and events. Answers 1 accepted, 0 refused or not
// finished (the item keeps its value and the edit is dropped), -1 no such row, -2 the
// column has no column object, -5 no report.
TF_EXPORT int32_t DS_AcceptText(TFReportRecord* record, int32_t row, int32_t column, const char16_t* text);
