/*
 * The calls of the blob site manager for the layers below it (blob_site_hooks.h),
 * each through its placed call.
 */
#include "model/blob_site_hooks.h"

#include "base/missing_layer.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

// Forwards the blob operations through one table of function pointers, which starts out all null
// and is filled through the reference that tfPlacedBlobSiteHooks returns. Each forwarding function
// hands its pointer and the layer's name to tfPlacedCall, then calls the result with its own
// arguments unchanged. The table is shared by all reports; tfHasTableBlobs alone does without it
// and reads the report's columns itself.
TFBlobSiteHooks placed{};

constexpr const char* kBlobSites = "the database blob sites";

}  // namespace

// Gives out the live table, not a copy, so a pointer assigned through it is used from the next
// call on.
TFBlobSiteHooks& tfPlacedBlobSiteHooks() { return placed; }

bool tfHasTableBlobs(const TFReportRecord* record) {
    const TFTableBlock* table = record ? record->table : nullptr;
    if (!table || table->blobCount == 0) return false;
    // Starts at 1 because entry 0 is not examined: a descriptorCount of 4 means columns 1 to 3.
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        const TFTableColumn& column = table->columns[c];
        // The presenter may be null, so it is tested before its kind is read. A blob column
        // without a table-blob presenter does not count, so the answer can be false even when
        // blobCount is not 0.
        if ((column.type == TF_COL_BLOB || column.type == TF_COL_BLOB2) && column.presenter &&
            column.presenter->kind == TF_OBJ_TABLEBLOB)
            return true;
    }
    return false;
}

int tfBlobFetchRow(TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column) {
    return tfPlacedCall(placed.fetchRow, kBlobSites)(record, transaction, row, column);
}

int tfBlobStoreRow(TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                   uint16_t column, std::u16string* statement) {
    return tfPlacedCall(placed.storeRow, kBlobSites)(record, transaction, rows, row, column, statement);
}

void tfBlobPaintObject(TFReportRecord* record, TFTableBlobRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                       int32_t row) {
    tfPlacedCall(placed.paint, kBlobSites)(record, object, dc, rect, clip, row);
}

void tfBlobUpdateClientName(TFReportRecord* record, int32_t row, TFTableBlobRecord* object) {
    tfPlacedCall(placed.updateClientName, kBlobSites)(record, row, object);
}

int32_t tfBlobActivateObject(TFReportRecord* record, TFTableBlobRecord* object, int32_t row, uint16_t column) {
    return tfPlacedCall(placed.activate, kBlobSites)(record, object, row, column);
}

void tfBlobSaveObjectData(TFReportRecord* record, TFBlobItem* item, int mark) {
    tfPlacedCall(placed.saveObjectData, kBlobSites)(record, item, mark);
}

void tfBlobRenumberItems(TFReportRecord* record, bool withFilter) {
    tfPlacedCall(placed.renumber, kBlobSites)(record, withFilter);
}

void tfBlobReleaseItem(TFBlobItem* item) { tfPlacedCall(placed.release, kBlobSites)(item); }

TFBlobItem* tfBlobItemFromBytes(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer,
                                const uint8_t* bytes, uint32_t count) {
    return tfPlacedCall(placed.fromBytes, kBlobSites)(record, column, row, buffer, bytes, count);
}

void tfBlobCloseAll(TFReportRecord* record) { tfPlacedCall(placed.closeAll, kBlobSites)(record); }
