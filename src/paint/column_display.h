/*
 * The text a column shows in a painted row and the colour its display format asks
 * for: the item's value through the column's display format by its text kind (an
 * edit mask's mask, a code table's display text, or the table column's type), the
 * criteria typed in query mode, or the column's name while the report shows its
 * definition.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/win32_types.h"

struct TFColumnRecord;
struct TFReportRecord;

// Text kinds beyond the column types: a code table's display text, an edit mask.
enum : int { TF_TEXTKIND_CODETABLE = 16, TF_TEXTKIND_EDITMASK = 18 };

struct TFItemDisplay {
    std::u16string text;
    COLORREF color = 0;      // the format section's colour, 0 for none
};

// The text kind of the column: an edit mask with a mask text, a drop-down shown as
// text or an edit with "codetable", else the table column's type.
int tfColumnTextKind(TFReportRecord* record, const TFColumnRecord* column);

// A value (null: missing) of the column through its display format by text kind,
// with the report's current row as the row its attributes are evaluated for.
TFItemDisplay tfFormatColumnValue(TFReportRecord* record, const TFColumnRecord* column, const void* value,
                                  int textKind);

// What the column shows in the row of the primary buffer (0-based); empty for a row
// outside it.
TFItemDisplay tfColumnDisplay(TFReportRecord* record, const TFColumnRecord* column, int32_t row);
