/*
 * The writing operations of the UTF-16 report file object (see tlr_file.h): a data
 * stream of rows (with the column records and the argument list of the primary
 * buffer; the blob items of columns shown by a table blob or an ink picture) and an
 * original-values stream. Rows are streamed through the buffered writer
 * one field at a time.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/blob_column.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_items.h"
#include "reportfile/tlr_layout.h"
#include "model/ink_item.h"
#include "rows/blob_values.h"
#include "rows/item_value.h"
#include "rows/row_cells.h"
#include "rows/table_rows.h"

namespace {

void writeHeader(TFTLRWriter& out, bool hasArguments, uint32_t columns) {
    const uint8_t header[8] = {'D', 'A', 'T', '1', '1', '0', 0, uint8_t(hasArguments ? 1 : 0)};
    out.bytes(header, 8);
    out.u32(columns);
}

// The name field of a long column record: the name cut to 261 units (before a
// surrogate pair that would be split), NUL-terminated, the rest zero.
void writeColumnRecord(TFTLRWriter& out, const char16_t* name, uint32_t length, uint8_t type, uint8_t places) {
    char16_t field[TF_TLR_LONG_NAME_UNITS] = {};
    uint32_t units = 0;
    for (; name && name[units] && units + 1 < TF_TLR_LONG_NAME_UNITS; ++units) field[units] = name[units];
    if (units > 0 && units + 1 == TF_TLR_LONG_NAME_UNITS && name[units] && (field[units - 1] & 0xFC00) == 0xD800)
        field[units - 1] = 0;
    for (char16_t unit : field) out.u16(unit);
    out.u32(length);
    out.u8(type);
    out.u8(places);
}

void writeArguments(TFTLRWriter& out, const TFTableBlock* table) {
    out.u16(table->keptArgumentCount);
    for (uint16_t i = 0; i < table->keptArgumentCount; ++i) {
        const TFKeptArgument& argument = table->keptArguments[i];
        out.u8(argument.type);
        out.u16(argument.elements);
        const bool single = argument.elements == 0xFFFF && tfKeptTypeCarried(argument.type);
        tfTLRWriteItem(out, argument.type, single ? argument.value : nullptr);
    }
}

void writeBlock(TFTLRWriter& out, const std::vector<uint8_t>& bytes) {
    // The length must leave the null length free.
    if (bytes.size() >= TF_TLR_NULL_ITEM - 4) throw TFTLRBroken{};
    const auto count = uint32_t(bytes.size());
    out.u32(count + 4);
    out.u32(count);
    out.bytes(bytes.data(), count);
}

// A row's blob value as one block {u32 n, n bytes} of length n + 4, or null; an
// ink's background picture follows it the same way. An item whose file cannot be
// read breaks the write rather than lose its data.
void writeBlobItem(TFTLRWriter& out, TFReportRecord* record, uint32_t column, const void* item, bool ink) {
    std::vector<uint8_t> bytes;
    // An ink item without ink writes a null ink, as a row without an item does.
    const auto* inkItem = ink ? static_cast<const TFInkItem*>(item) : nullptr;
    if (!item || (inkItem && !inkItem->inkData && !inkItem->dataInFile)) out.u32(TF_TLR_NULL_ITEM);
    else if (!tfBlobValueBytes(record, column, item, &bytes)) throw TFTLRBroken{};
    else writeBlock(out, bytes);
    if (!ink) return;
    if (!tfBlobValueBackground(record, column, item, &bytes)) throw TFTLRBroken{};
    if (bytes.empty()) out.u32(TF_TLR_NULL_ITEM);
    else writeBlock(out, bytes);
}

} // namespace

int16_t TFUnicodeTLRFile::WriteData(TFStream* stream, TFTabulaform* report, TFRow* const* rows, uint32_t count,
                                    int kind, bool rowStates) {
    TFReportRecord* record = report->record();
    const TFTableBlock* table = record->table;
    if (!table || kind < 0 || kind > 2 || (count > 0 && !rows)) return TF_TLR_FAILED;
    try {
        TFTLRWriter out(stream);
        const uint32_t columns = table->descriptorCount;
        const bool hasArguments = table->keptArgumentCount > 0;
        writeHeader(out, hasArguments, columns);
        if (kind == 0) {
            writeColumnRecord(out, nullptr, TF_TLR_COLUMN0_LENGTH, TF_TLR_COLUMN0_TYPE, 0);
            for (uint32_t c = 1; c < columns; ++c) {
                const TFTableColumn& column = table->columns[c];
                writeColumnRecord(out, column.name, column.width, column.type, column.places);
            }
        }
        out.u32(count);
        const TFCellStore s = tfTableCells(record, table->dataStorage);
        std::u16string wide;   // a text kept one byte a unit, widened
        for (uint32_t r = 0; r < count; ++r) {
            const TFRow* row = rows[r];
            if (rowStates) {
                // The second identifier is the row's own while the fourth word is 0.
                out.u16(row->trailer.status);
                out.u32(row->trailer.id);
                out.u32(row->trailer.id);
                out.u32(tfRowChangeCount(s, row));
                out.u32(0);
            }
            out.u32(TF_TLR_NULL_ITEM);
            for (uint32_t c = 1; c < columns; ++c) {
                const uint8_t type = table->columns[c].type;
                if (const uint16_t presenter = tfBlobPresenterKind(table->columns[c])) {
                    const TFLoadedCell value(s, row->image(), c);
                    writeBlobItem(out, record, c, value.get(), presenter == TF_OBJ_INKPIC);
                    continue;
                }
                if (!tfTLRCarriesValues(type)) {
                    out.u32(TF_TLR_NULL_ITEM);
                    continue;
                }
                const TFLoadedCell value(s, row->image(), c, wide);
                tfTLRWriteItem(out, type, value.get());
            }
        }
        if (kind == 0 && hasArguments) writeArguments(out, table);
        out.flush();
        return 0;
    } catch (const TFTLRBroken&) {
        return TF_TLR_FAILED;
    }
}

int16_t TFUnicodeTLRFile::WriteOriginalValues(TFStream* stream, TFTabulaform* report, TFRow* const* rows,
                                              uint32_t count) {
    TFReportRecord* record = report->record();
    const TFTableBlock* table = record->table;
    if (!table || (count > 0 && !rows)) return TF_TLR_FAILED;
    try {
        TFTLRWriter out(stream);
        const uint32_t columns = table->descriptorCount;
        writeHeader(out, false, columns);
        out.u32(count);
        const TFCellStore s = tfTableCells(record, table->dataStorage);
        std::u16string wide;   // a text kept one byte a unit, widened
        for (uint32_t r = 0; r < count; ++r) {
            TFRow* row = rows[r];
            out.u32(TF_TLR_NULL_ITEM);
            for (uint32_t c = 1; c < columns; ++c) {
                const uint8_t type = table->columns[c].type;
                if (!tfTLRCarriesValues(type) || !tfRowHasOriginal(s, row, c)) {
                    out.u32(TF_TLR_NULL_ITEM);
                    continue;
                }
                const unsigned char* kept = tfOriginalsImage(s, tfRowOriginals(s, row));
                const TFLoadedCell value(s, kept, c, wide);
                if (value.get()) {
                    tfTLRWriteItem(out, type, value.get());
                } else {
                    out.u32(TF_TLR_NULL_ORIGINAL);
                }
            }
        }
        out.flush();
        return 0;
    } catch (const TFTLRBroken&) {
        return TF_TLR_FAILED;
    }
}
