/*
 * What the evaluators read of a report's rows: the stored items of the primary
 * buffer, by row, column and current or original value. The row buffers implement
 * this interface; the evaluators never see how rows are kept.
 *
 * An item is a pointer to the stored value in the column's stored kind (expr_context.h,
 * TFStoredKind): a double, a TFDecimal, a TFDateTime, a zero-terminated UTF-16 text, a
 * float, an int32_t or a uint32_t. A null pointer is a null item. The pointer stays
 * valid until the row buffer changes.
 */
#pragma once
#include <cstdint>

#include "base/narrow_text.h"

class TFItemSource {
public:
    virtual ~TFItemSource() = default;

    // Rows of the primary buffer, numbered from 0.
    virtual int32_t rowCount() const = 0;
    // The stored kind of column `column` (from 1); 0 for a column that does not exist.
    virtual uint8_t columnKind(uint16_t column) const = 0;
    // The item of the row and column, or null. With `original`, the value as retrieved
    // when the row keeps originals and the item was changed since; the current item
    // otherwise. Only rows 0..rowCount()-1 are asked for.
    virtual const void* item(int32_t row, uint16_t column, bool original) const = 0;
    // The item of a text column as item answers it, save that the source may answer
    // a text it keeps one byte a unit in that form; a pass over every row reads its
    // texts by this, so that reading leaves the stored form alone.
    virtual TFTextUnits textItem(int32_t row, uint16_t column, bool original) const {
        return {item(row, column, original), false};
    }
    // The row's status word (new 0x8000, modified 0x4000, being deleted 0x2000); 0
    // for a source that keeps no status.
    virtual uint16_t rowStatus(int32_t row) const {
        (void)row;
        return 0;
    }
};
