/*
 * The columns and values of a save (see save_context.h).
 */
#include "web/save_context.h"

#include <cstring>
#include <string>

#include "host/shr/data_writer.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/row_values.h"
#include "rows/table_rows.h"

namespace {

// The output kind and width of a column type; false for a type without one.
bool outputKind(const TFTableColumn& c, int32_t* kind, uint32_t* width) {
    switch (c.type) {
    // The text width leaves out one unit of the stored width: a width of 21 gives 20, and a width
    // of 0 stays 0 instead of going below it.
    case TF_COL_CHAR: *kind = ZV_DATA_KIND_TEXT, *width = c.width ? c.width - 1 : 0; return true;
    case TF_COL_NUMBER:
    case TF_COL_REAL:
    case TF_COL_LONG:
    // Width 8 is that of a double, the form in which LoadRow hands over the values of all five
    // numeric types.
    case TF_COL_ULONG: *kind = ZV_DATA_KIND_NUMBER, *width = 8; return true;
    case TF_COL_DATETIME: *kind = ZV_DATA_KIND_DATETIME, *width = c.width; return true;
    case TF_COL_DATE: *kind = ZV_DATA_KIND_DATE, *width = c.width; return true;
    case TF_COL_TIME: *kind = ZV_DATA_KIND_TIME, *width = c.width; return true;
    // A decimal passes its number of places where the other types pass a width.
    case TF_COL_DECIMAL: *kind = ZV_DATA_KIND_DECIMAL, *width = c.places; return true;
    default: return false;
    }
}

// Prepare asks this before outputKind, so a column of these types is skipped quietly, while
// another type that outputKind does not know fails the whole save.
bool hasNoSavedForm(uint8_t type) {
    return type == TF_COL_TIMESTAMP || type == TF_COL_BLOB || type == TF_COL_BLOB2;
}

}  // namespace

// Null and empty names are treated alike, so an empty database name falls through to the plain
// name. For column 3, "orders.price" gives "price", and two missing names give "col_3".
std::u16string tfSavedColumnHeading(const char16_t* dbName, const char16_t* name, uint32_t column) {
    std::u16string heading = dbName && *dbName ? dbName : name && *name ? name : u"";
    if (heading.empty()) {
        const std::string number = "col_" + std::to_string(column);
        return std::u16string(number.begin(), number.end());
    }
    const size_t dot = heading.rfind(u'.');
    return dot == std::u16string::npos ? heading : heading.substr(dot + 1);
}

TFSaveAsContext::TFSaveAsContext(TFReportRecord* record) : record_(record) {}

// Run it once per context and before LoadRow: columns_ and reads_ are appended to, and saved
// column i must stay at index i in both. Without a primary buffer it can still succeed, and the
// save then has columns but no rows.
bool TFSaveAsContext::Prepare() {
    TFTableBlock* table = record_->table;
    if (!table || !tfAcceptText(record_)) return false;
    primary_ = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    if (primary_) cells_ = primary_->cells();
    // Descriptor 0 is not a saved column, so a descriptorCount of 4 covers columns 1 to 3.
    for (uint32_t n = 1; n < table->descriptorCount; ++n) {
        const TFTableColumn& c = table->columns[n];
        if ((c.flags & TF_COLF_DELETED) || hasNoSavedForm(c.type)) continue;
        TFSavedColumn saved{n, c.type, 0, 0, tfSavedColumnHeading(c.dbName, c.name, n)};
        // A column of a type the save cannot write fails the save before anything is made.
        if (!outputKind(c, &saved.kind, &saved.width)) return false;
        // One column that loads copies is enough to set the flag. While it stays false, ReleaseRow
        // skips the walk over the columns for each row.
        givesBack_ = givesBack_ || (primary_ && tfCellLoadsCopies(cells_, n));
        columns_.push_back(std::move(saved));
    }
    // Real, long and unsigned long values reach the writer as doubles.
    for (const TFSavedColumn& c : columns_) {
        // TF_COL_NUMBER is left out because its value is passed on as it is stored, without a
        // conversion.
        const bool number = c.type == TF_COL_REAL || c.type == TF_COL_LONG || c.type == TF_COL_ULONG;
        const TFCellReading cell = primary_ ? tfCellReadingOf(cells_, c.column) : TFCellReading{};
        ReadStep step = ReadStep::Other;
        if (cell.kind == TF_CELL_TEXT) step = ReadStep::Text;
        else if (cell.kind == TF_CELL_INLINE)
            step = !number                     ? ReadStep::Inline
                   : c.type == TF_COL_LONG ? ReadStep::InlineLong
                   : c.type == TF_COL_REAL ? ReadStep::InlineReal
                                           : ReadStep::InlineULong;
        reads_.push_back({cell, number ? c.type : uint8_t(0), step});
    }
    // The four vectors get their full size here and are not resized later, so the addresses
    // LoadRow hands out, such as that of numbers_[i], hold while a row is in use.
    loaded_.assign(columns_.size(), nullptr);
    rooms_.assign(columns_.size(), std::u16string());
    row_.assign(columns_.size(), ZVDataCell{});
    numbers_.assign(columns_.size(), 0);
    return !columns_.empty();
}

uint32_t TFSaveAsContext::rowCount() const { return primary_ ? primary_->rowCount() : 0; }

// Needs a primary buffer and a row below rowCount(), which is 0 without that buffer. The previous
// row is given back first, because its pointers in loaded_ are about to be overwritten.
const ZVDataCell* TFSaveAsContext::LoadRow(uint32_t row) {
    ReleaseRow();
    const TFRow* record = primary_->row(row);
    // Set before the first cell is read: if a read throws, ReleaseRow still finds the row and
    // gives back what was loaded so far.
    loadedRow_ = record;
    const unsigned char* image = record->image();
    const ColumnRead* reads = reads_.data();
    const void** loaded = loaded_.data();
    ZVDataCell* cells = row_.data();
    for (size_t i = 0, n = reads_.size(); i < n; ++i) {
        const TFCellReading& cell = reads[i].cell;
        const void* value = nullptr;
        switch (reads[i].step) {
        case ReadStep::Text: {
            // A one-byte text goes as it is stored to a writer that takes it, else it is
            // widened into the column's room, its cell left as it is.
            const TFTextUnits text = tfCellText(cell, image);
            const bool narrow = text.narrow && narrowTexts_;
            value = narrow ? text.units : tfWidenedText(text, rooms_[i]);
            cells[i].narrow = narrow;
            break;
        }
        case ReadStep::Inline:
            // A clear presence bit leaves the value null. Otherwise the cell points straight into
            // the row image, with no copy to give back.
            if (image[cell.presentByte] & cell.presentMask) value = image + cell.offset;
            break;
        case ReadStep::InlineLong:
            if (image[cell.presentByte] & cell.presentMask) value = number(i, readAs<int32_t>(image + cell.offset));
            break;
        case ReadStep::InlineReal:
            if (image[cell.presentByte] & cell.presentMask) value = number(i, readAs<float>(image + cell.offset));
            break;
        case ReadStep::InlineULong:
            if (image[cell.presentByte] & cell.presentMask) value = number(i, readAs<uint32_t>(image + cell.offset));
            break;
        case ReadStep::Other:
            value = tfCellRead(cells_, cell, image);
            // The pointer from tfCellRead is kept before a number replaces it with the address of
            // its double, since GiveBack must release the original.
            loaded[i] = value;
            if (value && reads[i].numberType) {
                switch (reads[i].numberType) {
                case TF_COL_REAL: value = number(i, *static_cast<const float*>(value)); break;
                case TF_COL_LONG: value = number(i, *static_cast<const int32_t*>(value)); break;
                default: value = number(i, *static_cast<const uint32_t*>(value)); break;
                }
            }
            break;
        }
        cells[i].value = value;
    }
    return cells;
}

// ReleaseRow calls this before it clears loadedRow_, which is needed here. The release goes by
// table column number, not by the index i, as skipped columns make the two differ.
void TFSaveAsContext::GiveBack() {
    const TFRowValues values(cells_, loadedRow_);
    // Each given back once: a load that throws amid a row leaves the rest null.
    for (size_t i = 0; i < columns_.size(); ++i) {
        values.release(columns_[i].column, loaded_[i]);
        loaded_[i] = nullptr;
    }
}
