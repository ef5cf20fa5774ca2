/*
 * The one procedure every refusal of an item text goes through: the owner decides
 * through the item-error event, and otherwise a message box says why (the column's
 * validation message, "Value required for this item." or "Item '...' does not pass
 * the validation test."), unless the report may not prompt; and the item-changed
 * event an accepted text raises first.
 */
#pragma once
#include <cstdint>

struct TFColumnRecord;
struct TFReportRecord;

// Answers of the item-error event and of the procedure.
enum : int {
    TF_ITEM_ERROR_MESSAGE = 0,     // refused, with the message shown
    TF_ITEM_ERROR_REFUSE = 1,      // refused without a message
    TF_ITEM_ERROR_TAKE = 2,        // the value is taken after all
    TF_ITEM_ERROR_LEAVE = 3,       // refused without a message; the user may leave the item
};

// Reports the refusal of the text (null for null; not taken over) for the column
// object (may be null), the 0-based primary row and the column; required is 1 when a
// required item was left null (in query mode: when a column that requires criteria
// was given one that is not only equality). Answers the owner's answer 0 to 3, or 0 after the
// message. When the owner or the message box destroyed the report, it leaves through
// the armed jump frame (or answers 0 without one).
int tfReportItemError(TFReportRecord* record, const char16_t* text, const TFColumnRecord* columnObject, uint32_t row,
                      uint32_t column, int required);

// The name the events give the column object (its own, else the column's); never
// null.
const char16_t* tfEditObjectName(const TFReportRecord* record, const TFColumnRecord* columnObject, uint32_t column);

// Sends the item-changed event for the text (null for null) of the column object
// (may be null), the 0-based primary row and the column: the owner's answer, 0 when
// the event is not wanted or already runs. *gone is set when the owner destroyed
// the report.
int tfItemChangedEvent(TFReportRecord* record, const TFColumnRecord* columnObject, uint32_t row, uint32_t column,
                       const char16_t* text, bool* gone);
