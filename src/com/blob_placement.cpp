/*
 * The blob site manager's calls placed for the layers below it
 * (model/blob_site_hooks.h) when the engine is loaded.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/blob_sites.h"
#include "host/shr/heap.h"
#include "model/blob_item.h"
#include "model/blob_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "platform/kernel.h"
#include "rows/data_buffer.h"

namespace {

// Fills the hook table through which lower layers reach the blob site manager, once, during static
// initialisation. Most entries build a short-lived manager around the record they are given, so
// lasting state lives in the record and its items. The entry with work of its own makes an item
// from raw bytes, first writing its file and then loading its container; the item it returns is
// not yet in any row buffer.
TFBlobItem* fromBytes(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer, const uint8_t* bytes,
                      uint32_t count) {
    TFBlobSiteManager manager(record);
    TFBlobItem* item = manager.NewItem(column, row, buffer);
    if (!item) return nullptr;
    // A container takes its data as a 32-bit byte count followed by the bytes, so 3 bytes make a
    // block of 7.
    std::vector<uint8_t> block(4 + size_t(count));
    std::memcpy(block.data(), &count, 4);
    if (count) std::memcpy(block.data() + 4, bytes, count);
    // The bytes stay in the item's file even when no server takes them.
    FILE* out = std::fopen(pfSystemPath(item->file).c_str(), "wb");
    bool kept = out && (count == 0 || std::fwrite(bytes, 1, count, out) == count);
    // Closing flushes what is still buffered, so a failed close counts as a failed write. It comes
    // first in the expression so that the file is closed after a short write too.
    if (out) kept = std::fclose(out) == 0 && kept;
    if (!kept) {
        // ReleaseItem gives up the file and its name but not the item's own memory, which goes
        // back to the pool separately.
        TFBlobSiteManager::ReleaseItem(item);
        zvshrPoolFree(record->heap, item);
        return nullptr;
    }
    if (manager.LoadItem(manager.ObjectOf(column), item, block.data())) item->flags |= TF_BLOBF_KEPT_LOADED;
    return item;
}

const bool placed = [] {
    TFBlobSiteHooks& hooks = tfPlacedBlobSiteHooks();
    hooks.fetchRow = [](TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column) {
        return TFBlobSiteManager(record).FetchRow(transaction, row, column);
    };
    hooks.storeRow = [](TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                        uint16_t column, std::u16string* statement) {
        return TFBlobSiteManager(record).StoreRow(transaction, rows, row, column, statement);
    };
    hooks.paint = [](TFReportRecord* record, TFTableBlobRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                     int32_t row) {
        // PaintObject takes the rectangle by reference, so a null one has to be stopped here.
        if (rect) TFBlobSiteManager(record).PaintObject(object, dc, *rect, clip, row);
    };
    hooks.activate = [](TFReportRecord* record, TFTableBlobRecord* object, int32_t row, uint16_t column) {
        return TFBlobSiteManager(record).ActivateObject(object, row, column);
    };
    hooks.saveObjectData = [](TFReportRecord* record, TFBlobItem* item, int mark) {
        TFBlobSiteManager manager(record);
        // The pointer may be that of an item already gone; Holds compares addresses before
        // anything reads through it.
        if (manager.Holds(item)) manager.SaveObjectData(item, mark);
    };
    hooks.renumber = [](TFReportRecord* record, bool withFilter) { TFBlobSiteManager(record).RenumberItems(withFilter); };
    hooks.updateClientName = [](TFReportRecord* record, int32_t row, TFTableBlobRecord* object) {
        TFBlobSiteManager(record).UpdateClientName(row, object);
    };
    hooks.release = &TFBlobSiteManager::ReleaseItem;
    hooks.fromBytes = fromBytes;
    hooks.closeAll = [](TFReportRecord* record) { TFBlobSiteManager(record).CloseAll(); };
    return true;
}();

}  // namespace
