/*
 * Item texts as a column displays them: the value formatted by the display format of
 * the column object that shows the column (its format attribute, evaluated for the
 * row, compiled for the column's type), with the formatter of the column's type. A
 * column that no column object shows displays the item's plain text.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TFAttrValue;
struct TFReportRecord;

// The display text of one column's values, its column object's format found once
// for the many rows a pass writes.
class TFColumnText {
public:
    TFColumnText(TFReportRecord* record, uint32_t column);
    // Whether the column's type has a text form (a blob, for one, has none).
    bool hasTextForm() const;
    // Writes the value (null for null) as the column displays it in the 0-based row
    // into out: at most capacity characters and a terminator (out holds capacity + 1
    // units). Answers the characters written.
    uint32_t write(int32_t row, const void* value, char16_t* out, uint32_t capacity) const;
    // Writes the value as write does, the whole text however long: room (not empty)
    // grows until the text fits with its terminator. Answers the characters written.
    uint32_t writeWhole(int32_t row, const void* value, std::vector<char16_t>& room) const;

private:
    TFReportRecord* record_;
    uint8_t type_ = 0;
    TFAttrValue* format_ = nullptr;   // of the column object that shows the column
};

// Writes the value of the column (null for a null item) as the column displays it in
// the 0-based row into out: at most capacity characters and a terminator (out holds
// capacity + 1 units).
void tfFormatColumnValue(TFReportRecord* record, uint32_t column, int32_t row, const void* value, char16_t* out,
                         uint32_t capacity);

// The item of the buffer kind, 1-based row and column (its original value when asked
// and kept) formatted as above into out (capacity + 1 units). Answers 0, also for a
// null item, or the answer of the item's checks: -2 column, -5 buffer, -1 row, -4 a
// type without a text form.
int tfFormatColumnItem(TFReportRecord* record, int kind, int32_t row, int32_t column, bool original, char16_t* out,
                       uint32_t capacity);

// The item of the buffer kind, 1-based row and column as the column displays it,
// the whole text however long, written in room (grown as needed: a caller keeps it
// across rows, so that a loop over rows allocates once); empty for a null item and
// for one whose checks fail (as tfFormatColumnItem's).
std::u16string_view tfColumnItemText(TFReportRecord* record, int kind, int32_t row, int32_t column,
                                     std::vector<char16_t>& room);

// The item of the 1-based primary row and column formatted with the compiled format
// (null: as the column displays it) into out (capacity + 1 units), the formatter's
// status (display_format.h) in *status. False, with out empty, for a row or column
// out of range or a type without a text form.
bool tfFormatItemWithFormat(TFReportRecord* record, int32_t row, int32_t column, const char16_t* format,
                            char16_t* out, uint32_t capacity, int* status);
