/*
 * The calls of the ink site manager for the layers below it (ink_site_hooks.h),
 * each through its placed call.
 */
#include "model/ink_site_hooks.h"

#include "base/missing_layer.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

TFInkSiteHooks placed{};

constexpr const char* kInkSites = "the ink picture sites";

}  // namespace

TFInkSiteHooks& tfPlacedInkSiteHooks() { return placed; }

bool tfHasInkPictures(const TFReportRecord* record) {
    const TFTableBlock* table = record ? record->table : nullptr;
    if (!table || table->blobCount == 0) return false;
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        const TFTableColumn& column = table->columns[c];
        if ((column.type == TF_COL_BLOB || column.type == TF_COL_BLOB2) && column.presenter &&
            column.presenter->kind == TF_OBJ_INKPIC)
            return true;
    }
    return false;
}

int tfInkFetchRow(TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column) {
    return tfPlacedCall(placed.fetchRow, kInkSites)(record, transaction, row, column);
}

int tfInkStoreRow(TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                  uint16_t column, std::u16string* statement) {
    return tfPlacedCall(placed.storeRow, kInkSites)(record, transaction, rows, row, column, statement);
}

void tfInkPaintObject(TFReportRecord* record, TFInkPicRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                      int32_t row) {
    tfPlacedCall(placed.paint, kInkSites)(record, object, dc, rect, clip, row);
}

void tfInkPositionSite(TFReportRecord* record, TFObjectRecord* object, int32_t row, uint16_t column, int32_t code) {
    tfPlacedCall(placed.positionSite, kInkSites)(record, object, row, column, code);
}

int32_t tfInkOperation(TFInkItem* item, bool edit, intptr_t a, intptr_t b, intptr_t c) {
    return tfPlacedCall(placed.operation, kInkSites)(item, edit, a, b, c);
}

int tfInkSetItemData(TFInkItem* item, void* block) { return tfPlacedCall(placed.setItemData, kInkSites)(item, block); }

TFInkItem* tfInkItemFromBytes(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer,
                              const uint8_t* ink, uint32_t inkCount, const uint8_t* background,
                              uint32_t backgroundCount) {
    return tfPlacedCall(placed.fromBytes, kInkSites)(record, column, row, buffer, ink, inkCount, background,
                                                     backgroundCount);
}

void tfInkSetProperty(TFReportRecord* record, TFInkPicRecord* object, uint32_t id, int32_t value) {
    tfPlacedCall(placed.setProperty, kInkSites)(record, object, id, value);
}

void tfInkSetPointer(TFReportRecord* record, TFObjectRecord* object, int32_t row, uint32_t id) {
    tfPlacedCall(placed.setPointer, kInkSites)(record, object, row, id);
}

void tfInkReleaseItem(TFInkItem* item) { tfPlacedCall(placed.release, kInkSites)(item); }

void tfInkDeactivateAll(TFReportRecord* record) { tfPlacedCall(placed.deactivateAll, kInkSites)(record); }

void tfInkCloseAll(TFReportRecord* record) { tfPlacedCall(placed.closeAll, kInkSites)(record); }
