/*
 * Blob values to bytes and back (see blob_values.h).
 */
#include "rows/blob_values.h"

#include <cstring>

#include "host/shr/heap.h"
#include "model/blob_item.h"
#include "model/blob_site_hooks.h"
#include "model/ink_item.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/blob_column.h"

namespace {

// Answers 0 for a report without a table or a column past its descriptors, so the callers below
// then treat the value as a plain length-prefixed block.
uint16_t presenterOf(const TFReportRecord* record, uint32_t column) {
    const TFTableBlock* table = record->table;
    return table && column < table->descriptorCount ? tfBlobPresenterKind(table->columns[column]) : 0;
}

}  // namespace

// A null value and a block of length 0 both give true with no bytes, so a caller that must tell
// them apart tests the value first, as writeBlobItem does. False comes only from the item readers.
bool tfBlobValueBytes(TFReportRecord* record, uint32_t column, const void* value, std::vector<uint8_t>* bytes) {
    bytes->clear();
    if (!value) return true;
    const uint16_t presenter = presenterOf(record, column);
    if (presenter == TF_OBJ_TABLEBLOB) return tfBlobItemBytes(static_cast<const TFBlobItem*>(value), bytes);
    if (presenter == TF_OBJ_INKPIC) return tfInkItemBytes(static_cast<const TFInkItem*>(value), bytes);
    uint32_t count;
    std::memcpy(&count, value, sizeof count);
    const auto* at = static_cast<const uint8_t*>(value) + sizeof count;
    bytes->assign(at, at + count);
    return true;
}

// True with empty bytes means there is no picture to keep; writeBlobItem turns that into a null
// item, and only false breaks its write.
bool tfBlobValueBackground(TFReportRecord* record, uint32_t column, const void* value, std::vector<uint8_t>* bytes) {
    bytes->clear();
    if (!value || presenterOf(record, column) != TF_OBJ_INKPIC) return true;
    return tfInkBackgroundBytes(static_cast<const TFInkItem*>(value), bytes);
}

// The column's presenter alone picks the form, never the bytes. Row and buffer matter only to the
// item forms; a plain block ignores them and the background.
void* tfBlobValueFromBytes(TFReportRecord* record, uint32_t column, int32_t row, uint16_t buffer,
                           const uint8_t* bytes, uint32_t count, const std::vector<uint8_t>* background) {
    const uint16_t presenter = presenterOf(record, column);
    if (presenter == TF_OBJ_TABLEBLOB) return tfBlobItemFromBytes(record, uint16_t(column), row, buffer, bytes, count);
    if (presenter == TF_OBJ_INKPIC)
        return tfInkItemFromBytes(record, uint16_t(column), row, buffer, bytes, count,
                                  background ? background->data() : nullptr,
                                  background ? uint32_t(background->size()) : 0);
    // Five extra bytes: four for the length in front, one for the zero behind. Three bytes of data
    // take 8, with the zero at offset 7, which the stored length of 3 leaves out.
    auto* block = static_cast<uint8_t*>(zvshrPoolAlloc(record->heap, size_t(count) + 5, 0));
    std::memcpy(block, &count, sizeof count);
    if (count) std::memcpy(block + 4, bytes, count);
    block[size_t(count) + 4] = 0;
    return block;
}
