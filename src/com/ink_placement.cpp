/*
 * The ink site manager's calls placed for the layers below it
 * (model/ink_site_hooks.h) when the engine is loaded.
 */
#include "com/ink_sites.h"
#include "host/shr/heap.h"
#include "model/ink_item.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"

namespace {

// Makes a fresh item for the cell and returns it once the ink and background bytes load. The
// result is null when LoadItem refuses them, so a caller never gets a half-loaded item.
TFInkItem* fromBytes(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer, const uint8_t* ink,
                     uint32_t inkCount, const uint8_t* background, uint32_t backgroundCount) {
    TFInkSiteManager manager(record);
    TFInkItem* item = manager.NewItem(column, row, buffer);
    if (manager.LoadItem(item, ink, inkCount, background, backgroundCount)) return item;
    // ReleaseItem works on the item itself, so it must run before the item's memory goes back to
    // the report's heap.
    TFInkSiteManager::ReleaseItem(item);
    zvshrPoolFree(record->heap, item);
    return nullptr;
}

// The lambda runs once, while this file's statics are initialized, and the flag exists only to
// give it that moment. Hooks that need a manager build a temporary one around the report, so no
// manager state lasts from one call to the next.
const bool placed = [] {
    TFInkSiteHooks& hooks = tfPlacedInkSiteHooks();
    hooks.fetchRow = [](TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column) {
        return TFInkSiteManager(record).FetchRow(transaction, row, column);
    };
    hooks.storeRow = [](TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                        uint16_t column, std::u16string* statement) {
        return TFInkSiteManager(record).StoreRow(transaction, rows, row, column, statement);
    };
    hooks.paint = [](TFReportRecord* record, TFInkPicRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                     int32_t row) {
        // A null rect paints nothing, because PaintObject takes the rectangle by value or
        // reference; clip stays a pointer and is passed on unchanged.
        if (rect) TFInkSiteManager(record).PaintObject(object, dc, *rect, clip, row);
    };
    hooks.positionSite = [](TFReportRecord* record, TFObjectRecord* object, int32_t row, uint16_t column,
                            int32_t code) { TFInkSiteManager(record).PositionSite(object, row, column, code); };
    hooks.operation = [](TFInkItem* item, bool edit, intptr_t a, intptr_t b, intptr_t c) {
        return edit ? TFInkSiteManager::CallInkEditOperation(item, a, b, c)
                    : TFInkSiteManager::CallInkOperation(item, a, b, c);
    };
    hooks.setItemData = [](TFInkItem* item, void* block) {
        // The report is read from the item, so a null item has to be answered with 0 before any
        // manager can be built.
        return item ? TFInkSiteManager(item->record).SetItemData(item, block) : 0;
    };
    hooks.fromBytes = fromBytes;
    hooks.setProperty = [](TFReportRecord* record, TFInkPicRecord* object, uint32_t id, int32_t value) {
        TFInkSiteManager(record).SetProperty(object, id, value);
    };
    hooks.setPointer = [](TFReportRecord* record, TFObjectRecord* object, int32_t row, uint32_t id) {
        TFInkSiteManager(record).SetPointer(object, row, id);
    };
    hooks.release = &TFInkSiteManager::ReleaseItem;
    hooks.deactivateAll = [](TFReportRecord* record) { TFInkSiteManager(record).DeactivateAll(); };
    hooks.closeAll = [](TFReportRecord* record) { TFInkSiteManager(record).CloseAll(); };
    return true;
}();

}  // namespace
