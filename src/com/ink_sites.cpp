/*
 * The ink site manager (see ink_sites.h).
 */
#include "com/ink_sites.h"

#include <atomic>
#include <cstring>
#include <vector>

#include "base/file_blob.h"
#include "base/temp_file.h"
#include "com/blob_key_clause.h"
#include "com/blob_sites.h"
#include "com/ink_site.h"
#include "expr/attr_eval.h"
#include "host/db/dbi.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "model/ink_item.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

namespace {

// Goes up the first time a container fails to be made and is not lowered again, so one failure
// turns ink off for every report in the process. FetchRow then stops before any select, LoadItem
// answers 1 without keeping the bytes, and PositionSite and the close calls send nothing to the
// host.
std::atomic<bool> gInkUnavailable{false};

constexpr uint32_t kPointerProperty = 34, kEditModeProperty = 26, kEnabledProperty = 27;
constexpr int32_t kAskEditMode = 0x20000;
constexpr int32_t kRequestClose = 2;
constexpr size_t kLongestBackground = 396;

// The buffer hands items out as const, and the cast lets this manager change them in place. A cell
// without an item gives null, which the callers test.
TFInkItem* itemAt(const TFDataBuffer* rows, uint32_t row, uint16_t column) {
    return const_cast<TFInkItem*>(static_cast<const TFInkItem*>(rows->GetItem(row, column)));
}

// The evaluated text of a text attribute for the report's current row; empty for
// none.
std::u16string attributeText(TFReportRecord* record, TFAttrValue* attribute) {
    if (!attribute) return {};
    TFRecordAttrReport attrs(record, record->currentRow);
    const char16_t* text = tfEvalAttrString(attrs.get(), attribute);
    return text ? text : u"";
}

// Takes the name by reference and nulls it, so a second call for the same field does nothing. The
// file is removed before the string is freed, because the removal still needs the name.
void forget(TFReportRecord* record, char16_t*& file) {
    if (!file) return;
    tfRemoveTempFile(file);
    zvshrPoolFree(record->heap, file);
    file = nullptr;
}

// The ink kept in a file read into memory, the file kept for its item.
void readIntoMemory(TFInkItem* item) {
    // Only ink that is still file-only is read. If the read fails, dataInFile stays 1 and the next
    // paint or placement tries again; once it succeeds the flag drops to 0, and later calls return
    // at once.
    if (!item->dataInFile || !item->dataFile) return;
    void* block = tfReadFileBlob(item->record->heap, 0, item->dataFile);
    if (!block) return;
    if (item->inkData) zvshrPoolFree(item->record->heap, item->inkData);
    item->inkData = block;
    item->dataInFile = 0;
}

void sendClose(TFReportRecord* record, uint32_t container) {
    ZVVMInkRequest request{};
    request.code = kRequestClose;
    request.window = record->window;
    zvvmInkSiteRequest(container, &request);
}

void sendProperty(uint32_t container, uint32_t id, int32_t value) {
    // The property carries the address of the parameter `value`, which is good only until this
    // function returns.
    const ZVVMInkProperty property{id, &value};
    zvvmInkSiteSetProperty(container, &property);
}

}  // namespace

bool tfInkUnavailable() { return gInkUnavailable.load(); }
void tfSetInkUnavailable() { gInkUnavailable.store(true); }

// Columns count from 1, and descriptorCount includes the unused entry 0: with a count of 5,
// columns 1 to 4 are looked at, and 0 or 5 gives null. The cast at the end holds only because the
// presenter's kind was checked first, so a new caller should come through here rather than cast a
// presenter itself.
TFInkPicRecord* TFInkSiteManager::ObjectOf(uint16_t column) const {
    const TFTableBlock* table = record_->table;
    if (!table || column < 1 || column >= table->descriptorCount) return nullptr;
    const TFTableColumn& c = table->columns[column];
    if ((c.type != TF_COL_BLOB && c.type != TF_COL_BLOB2) || !c.presenter || c.presenter->kind != TF_OBJ_INKPIC)
        return nullptr;
    return reinterpret_cast<TFInkPicRecord*>(c.presenter);
}

TFInkItem* TFInkSiteManager::NewItem(uint16_t column, int32_t row, uint16_t buffer) {
    auto* item = static_cast<TFInkItem*>(zvshrPoolAlloc(record_->heap, sizeof(TFInkItem), 0));
    // Zero is the starting state the other methods rely on: no container, no ink, no file names,
    // no flags, and an empty rectangle that PositionSite takes as "not painted yet".
    std::memset(item, 0, sizeof *item);
    item->record = record_;
    item->row = row;
    item->column = int16_t(column);
    item->buffer = buffer;
    return item;
}

int32_t TFInkSiteManager::CreateSite(TFInkItem* item, TFInkPicRecord* object) {
    // An item that has its container keeps it, so fetching row 0 again makes no second one.
    if (item->container) return 0;
    const uint32_t container = tfInkCreateContainer(item);
    if (!container) return -4008;
    if (zvvmInkSiteInit(container) < 0) return -4001;
    TFTableBlock* table = record_->table;
    if (!table->inkContainers) table->inkContainers = new TFInkContainers;
    // The table's list owns the handle, while the items of the column only carry copies of it.
    // CloseAll destroys containers from this list, so a handle left out of it would not be
    // destroyed there.
    table->inkContainers->handles.push_back(container);
    tfInkAttachSite(item);
    // Settings go last, to a container that is initialised and has its site.
    ApplyProperties(container, object);
    return 0;
}

// Sends only what the object changes. A flag that is on by default is sent as 0 when it is off,
// and a flag that is off by default is sent when it is set; an eraserWidth of 212 sends nothing,
// while 300 sends property 29 with 300. The table is not sorted by id (28 stands before 27), so a
// new entry must be placed by the container's order and not by its number.
void TFInkSiteManager::ApplyProperties(uint32_t container, TFInkPicRecord* o) {
    // In the order the container takes them, each when it differs from its default.
    const struct {
        uint32_t id;
        bool send;
        int32_t value;
    } settings[] = {
        {22, o->autoErase != 0, int32_t(o->autoErase)},
        {23, o->backColor != 0, o->backColor},
        {24, o->collectionMode != 0, int32_t(o->collectionMode)},
        {25, o->dynamicRendering == 0, 0},
        {28, o->eraserMode != 0, int32_t(o->eraserMode)},
        {27, o->enabled == 0, 0},
        {29, o->eraserWidth != 212, o->eraserWidth},
        {30, o->highContrastInk == 0, 0},
        {31, o->inkEnabled == 0, 0},
        {32, o->marginX != 0, o->marginX},
        {33, o->marginY != 0, o->marginY},
        {35, o->pictureSizeMode != 0, int32_t(o->pictureSizeMode)},
        {36, o->antialiased == 0, 0},
        {38, o->ignorePressure != 0, int32_t(o->ignorePressure)},
        {39, o->inkColor != 0, o->inkColor},
        {40, o->inkHeight != 0, o->inkHeight},
        {41, o->inkWidth != 0, o->inkWidth},
        {42, o->penTip != 0, int32_t(o->penTip)},
        {44, o->transparency != 0, int32_t(int16_t(o->transparency))},
    };
    for (const auto& s : settings)
        if (s.send) sendProperty(container, s.id, s.value);
    // An object with a pointer has the control evaluate object pointers.
    if (o->pointer) record_->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
}

// Gives the item the column's one container. Row 0's item makes it, and items of later rows copy
// its handle: with three rows fetched in order, row 0 creates it and rows 1 and 2 take the same
// value. False means that creation failed and ink is now off for the process.
bool TFInkSiteManager::ShareContainer(TFInkItem* item, TFInkPicRecord* object, uint32_t row) {
    TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    const TFInkItem* first = primary && primary->rowCount() ? itemAt(primary, 0, uint16_t(item->column)) : nullptr;
    if (first && first != item && first->container) {
        item->container = first->container;
        return true;
    }
    // A later row that finds no container on row 0 stays without one, and this still counts as
    // success. Its ink is kept, but PaintObject and PositionSite pass it over, so row 0 has to be
    // fetched or loaded first.
    if (row != 0) return true;
    if (CreateSite(item, object) < 0) {
        tfSetInkUnavailable();
        return false;
    }
    return true;
}

bool TFInkSiteManager::KeepInk(TFInkItem* item, const uint8_t* bytes, uint32_t count) {
    // Ink of exactly TF_INK_IN_MEMORY bytes stays in memory; one byte more goes to a file. The
    // item's fields are set only after the write has succeeded, so a failure leaves no name of a
    // removed file in the item.
    if (count > TF_INK_IN_MEMORY) {
        char16_t* file = tfPrivateTempFileName(record_->heap, 0);
        if (!file || !tfWriteFileBlob(record_->heap, 0, file, bytes, count)) {
            forget(record_, file);
            return false;
        }
        item->dataFile = file;
        item->dataInFile = 1;
        return true;
    }
    item->inkData = tfMakeBlob(record_->heap, 0, bytes, count);
    return item->inkData != nullptr;
}

bool TFInkSiteManager::KeepBackground(TFInkItem* item, const uint8_t* bytes, uint32_t count) {
    // The background is kept as a file at any size, since the draw and placement requests pass it
    // by file name.
    char16_t* file = tfPrivateTempFileName(record_->heap, 0);
    if (!file || !tfWriteFileBlob(record_->heap, 0, file, bytes, count)) {
        forget(record_, file);
        return false;
    }
    item->backgroundFile = file;
    return true;
}

int TFInkSiteManager::FetchRow(ZVDbiTransaction* transaction, uint32_t row, uint16_t only) {
    TFTableBlock* table = record_->table;
    TFDataBuffer* primary = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    if (!primary || row >= primary->rowCount()) return 1;
    // Column 0 stands for all columns: with descriptorCount 5 the loop runs from 1 to 4, and with
    // a column given it runs once.
    const uint16_t first = only ? only : 1, last = only ? only : uint16_t(table->descriptorCount - 1);
    for (uint16_t c = first; c <= last; ++c) {
        TFInkPicRecord* object = ObjectOf(c);
        if (!object) continue;
        TFInkItem* item = itemAt(primary, row, c);
        if (!item) {
            item = NewItem(c, int32_t(row), TF_BUFFER_PRIMARY);
            // The item goes into the buffer before ink is known to work, so the cell has one even
            // when no container can be made. If the buffer refuses it, nothing else holds the item
            // and it is freed here.
            if (!primary->SetItem(row, c, item)) {
                zvshrPoolFree(record_->heap, item);
                continue;
            }
        }
        if (tfInkUnavailable()) return 1;
        if (!ShareContainer(item, object, row)) return 1;
        std::u16string where;
        if (!tfBlobExpandKeyClause(record_, transaction, object->keyClause, *primary, row, &where)) {
            // The error is cleared so that one column's failure is not taken for the row's; the
            // loop goes on with the next column.
            transaction->errorCode = 0;
            continue;
        }
        const std::u16string tableName = object->table ? object->table : u"";
        uint8_t* block = nullptr;
        zvshrDbiSelectBlob(transaction, record_->heap, 0, tfBlobColumnPart(table->columns[c]).c_str(),
                           tableName.c_str(), where.c_str(), &block);
        transaction->errorCode = 0;
        if (block) {
            KeepInk(item, tfBlobBytes(block), tfBlobSize(block));
            // The selected block lies on the report's heap and belongs to this method. KeepInk has
            // made its own copy or file from the bytes by now.
            zvshrPoolFree(record_->heap, block);
        }
        // The attribute's text names the column to select, and the table and key clause are those
        // of the ink, so both values come from the same database row. A text longer than 396
        // characters is cut there, and an empty one means no background.
        std::u16string background = attributeText(record_, object->backImage);
        if (background.size() > kLongestBackground) background.resize(kLongestBackground);
        if (background.empty()) continue;
        block = nullptr;
        zvshrDbiSelectBlob(transaction, record_->heap, 0, background.c_str(), tableName.c_str(), where.c_str(),
                           &block);
        transaction->errorCode = 0;
        if (block) {
            KeepBackground(item, tfBlobBytes(block), tfBlobSize(block));
            zvshrPoolFree(record_->heap, block);
        }
    }
    return 1;
}

int TFInkSiteManager::StoreRow(ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row, uint16_t only,
                               std::u16string* statement) {
    TFTableBlock* table = record_->table;
    const uint16_t first = only ? only : 1, last = only ? only : uint16_t(table->descriptorCount - 1);
    for (uint16_t c = first; c <= last; ++c) {
        TFInkPicRecord* object = ObjectOf(c);
        if (!object) continue;
        TFInkItem* item = itemAt(rows, row, c);
        // Only ink marked by SetItemData is written; fetched or loaded ink does not carry the
        // mark.
        if (!item || !(item->flags & TF_INKF_CHANGED)) continue;
        // No ink (a reset) writes an empty value; ink that cannot be read writes nothing.
        const auto bytes = [item](std::vector<uint8_t>* out) { return tfInkItemBytes(item, out); };
        if (!tfBlobStoreValue(record_, transaction, object->keyClause, object->table, table->columns[c], *rows, row,
                              bytes, item->dataFile, statement))
            return 0;
        // The mark goes only after its own column was stored. If columns 2 and 4 have changed and
        // 4 fails, 2 is already unmarked and 4 keeps its mark, so another call writes column 4
        // alone.
        item->flags &= uint16_t(~TF_INKF_CHANGED);
    }
    return 1;
}

// Fills an item from bytes the caller already has, without the database. Ink that is unavailable
// answers 1 with the item left empty, so loading a report goes on; 0 is kept for bytes that could
// not be stored. A column with no ink picture object still keeps its bytes, only without a
// container.
int TFInkSiteManager::LoadItem(TFInkItem* item, const uint8_t* ink, uint32_t inkCount, const uint8_t* background,
                               uint32_t backgroundCount) {
    if (tfInkUnavailable()) {
        item->container = 0;
        return 1;
    }
    TFInkPicRecord* object = ObjectOf(uint16_t(item->column));
    if (object && !ShareContainer(item, object, uint32_t(item->row))) {
        item->container = 0;
        return 1;
    }
    if (ink && !KeepInk(item, ink, inkCount)) return 0;
    if (background && !KeepBackground(item, background, backgroundCount)) return 0;
    return 1;
}

// The item takes the block over and later frees it on the report's heap, so the caller must have
// allocated it there and must not free it. The old ink is freed first, so the block must not be
// the one the item already holds.
int TFInkSiteManager::SetItemData(TFInkItem* item, void* block) {
    TFTableBlock* table = record_->table;
    if (!item || !table) return 0;
    if (item->inkData) zvshrPoolFree(record_->heap, item->inkData);
    // The ink kept in a file goes with the ink it was.
    forget(record_, item->dataFile);
    // Two marks are needed: this one makes StoreRow pick the item, and TF_ROW_MODIFIED below marks
    // its row as changed. An item whose row is negative or past the buffer's end gets only this
    // one.
    item->flags |= TF_INKF_CHANGED;
    item->inkData = block;
    item->dataInFile = 0;
    item->cache[0] = 0;
    TFDataBuffer* rows = tfBufferByKind(table, item->buffer);
    if (rows && item->row >= 0 && uint32_t(item->row) < rows->rowCount())
        rows->row(uint32_t(item->row))->trailer.status |= TF_ROW_MODIFIED;
    return 1;
}

void TFInkSiteManager::PaintObject(TFInkPicRecord* object, HDC dc, const RECT& rect, const RECT* clip, int32_t row) {
    TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount()) return;
    TFInkItem* item = itemAt(primary, uint32_t(row), object->columnId);
    if (!item || !item->container) return;
    // Rectangle and row are noted before the clip test, so PositionSite finds the latest place
    // even when this paint draws nothing.
    item->rect = rect;
    item->row = row;
    RECT common{};
    // A picture wholly outside the clip is skipped, unless the item is already marked busy by a
    // draw under way. A null clip means no limit.
    if (clip && !IntersectRect(&common, &rect, clip) && !(item->flags & TF_INKF_BUSY)) return;
    item->flags |= TF_INKF_BUSY;
    readIntoMemory(item);
    ZVVMInkDraw draw{row, item->column, dc, rect, record_->window, record_->window, item->backgroundFile,
                     item->inkData, {item->cache[0], item->cache[1], item->cache[2]}};
    // The draw works on a copy of the three cache values, and they are taken back only when it
    // succeeds. After a failure the item keeps its old ones, among them the GDI object in cache[2]
    // that ReleaseItem deletes.
    if (zvvmInkSiteDraw(item->container, &draw) >= 0) std::memcpy(item->cache, draw.cache, sizeof item->cache);
    item->flags &= uint16_t(~TF_INKF_BUSY);
}

// Moves the column's shared container onto one row: the request carries that row's rectangle, ink
// and background, so the same control shows whichever row was placed last. `code` is passed to the
// host unread.
void TFInkSiteManager::PositionSite(TFObjectRecord* object, int32_t row, uint16_t column, int32_t code) {
    if (!object || object->kind != TF_OBJ_INKPIC || (record_->state2 & TF_STATE2_NESTED_CHILD)) return;
    if (tfAcceptText(record_) != 1) return;
    // Shared rows keep their items with the owner: its object of the column is placed.
    if (tfIsDataShared(record_)) {
        // The call is repeated on the owner's record with the owner's own object, because the
        // window, the rectangle and the items must all come from the same report.
        TFInkSiteManager owner(tfRowsOwner(record_));
        if (TFInkPicRecord* ownerObject = owner.ObjectOf(column))
            owner.PositionSite(&ownerObject->header, row, column, code);
        return;
    }
    TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount() || tfInkUnavailable()) return;
    TFInkItem* item = itemAt(primary, uint32_t(row), column);
    if (!item || !item->container) return;
    readIntoMemory(item);
    RECT rect = item->rect;
    // An item that has not been painted has an empty rectangle, so its place is worked out from
    // the object's box.
    if (IsRectEmpty(&rect)) tfGetObjectBoxRect(record_, &rect, row, object, false);
    ZVVMInkRequest request{};
    request.row = row;
    request.column = column;
    request.code = code;
    request.window = record_->window;
    request.rect = rect;
    request.backgroundFile = item->backgroundFile;
    request.inkData = item->inkData;
    const int32_t answer = zvvmInkSiteRequest(item->container, &request);
    const auto* ink = reinterpret_cast<const TFInkPicRecord*>(object);
    // The sign is tested before the bit, since a negative answer can have the bit set too: -1 has
    // all bits set and would otherwise pass as a request for the edit mode.
    if (answer >= 0 && (answer & kAskEditMode) && ink->editMode != 0)
        sendProperty(item->container, kEditModeProperty, int32_t(int16_t(ink->editMode)));
}

// The three arguments go to the host as they are. Without an item or container the answer is 0,
// and the host is not called.
int32_t TFInkSiteManager::CallInkOperation(TFInkItem* item, intptr_t a, intptr_t b, intptr_t c) {
    return item && item->container ? zvvmInkSiteOperation(item->container, a, b, c) : 0;
}

int32_t TFInkSiteManager::CallInkEditOperation(TFInkItem* item, intptr_t a, intptr_t b, intptr_t c) {
    return item && item->container ? zvvmInkSiteEditOperation(item->container, a, b, c) : 0;
}

void TFInkSiteManager::DeactivateAll() {
    const TFInkContainers* containers = record_->table ? record_->table->inkContainers : nullptr;
    if (tfInkUnavailable() || !containers) return;
    // Going through the table's list closes each container once, however many rows share it.
    for (uint32_t container : containers->handles) sendClose(record_, container);
}

void TFInkSiteManager::DeactivateSite(uint32_t container) {
    if (!tfInkUnavailable() && container) sendClose(record_, container);
}

// Names are compared without regard to case, so "arrow!" gives 1. An empty text or a name not in
// the list gives 0.
int32_t TFInkSiteManager::PointerCode(TFReportRecord* record, TFAttrValue* pointer) {
    static const struct {
        const char16_t* name;
        int32_t code;
    } kCodes[] = {
        {u"APPSTARTING!", 11}, {u"ARROW!", 1},     {u"IBEAM!", 3},    {u"CROSS!", 2},     {u"HELP!", 12},
        {u"HOURGLASS!", 9},    {u"HYPERLINK!", 14}, {u"ICON!", 1},    {u"NO!", 10},       {u"SIZE!", 13},
        {u"SIZENESW!", 4},     {u"SIZENS!", 5},     {u"SIZENWSE!", 6}, {u"SIZEWE!", 7},    {u"UPARROW!", 8},
    };
    const std::u16string text = attributeText(record, pointer);
    for (const auto& c : kCodes)
        if (_wcsicmp(text.c_str(), c.name) == 0) return c.code;
    return 0;
}

void TFInkSiteManager::SetPointer(TFObjectRecord* object, int32_t row, uint32_t id) {
    TFDataBuffer* primary = record_->table ? tfBufferByKind(record_->table, TF_BUFFER_PRIMARY) : nullptr;
    if (id != kPointerProperty || !object || object->kind != TF_OBJ_INKPIC || !primary || primary->rowCount() == 0 ||
        row < 0 || uint32_t(row) >= primary->rowCount())
        return;
    auto* ink = reinterpret_cast<TFInkPicRecord*>(object);
    const TFInkItem* item = itemAt(primary, uint32_t(row), ink->columnId);
    // `row` only picks the item whose container is told; the pointer's text is evaluated for the
    // report's current row.
    if (item && item->container) sendProperty(item->container, kPointerProperty, PointerCode(record_, ink->pointer));
}

void TFInkSiteManager::SetProperty(TFInkPicRecord* object, uint32_t id, int32_t value) {
    TFDataBuffer* primary = record_->table ? tfBufferByKind(record_->table, TF_BUFFER_PRIMARY) : nullptr;
    if (!object || !primary || primary->rowCount() == 0) return;
    // Row 0's item stands for the whole column, as its container is the shared one.
    const TFInkItem* first = itemAt(primary, 0, object->columnId);
    if (!first || !first->container) return;
    // For the pointer the caller's value is ignored, and the code is worked out from the object's
    // attribute.
    if (id == kPointerProperty) value = PointerCode(record_, object->pointer);
    // A picture being disabled drops the stroke it may be collecting.
    if (id == kEnabledProperty && value == 0) DeactivateSite(first->container);
    sendProperty(first->container, id, value);
}

// Frees what the item holds but not the item itself, which stays usable as an empty one. The
// container is reset and closed but not destroyed, because other rows' items may still carry its
// handle. It is static and takes the report from the item, so item->record must still be alive.
void TFInkSiteManager::ReleaseItem(TFInkItem* item) {
    if (!item) return;
    TFReportRecord* record = item->record;
    if (item->container && !tfInkUnavailable()) {
        zvvmInkSiteReset(item->container);
        sendClose(record, item->container);
    }
    item->container = 0;
    forget(record, item->backgroundFile);
    forget(record, item->dataFile);
    item->dataInFile = 0;
    if (item->inkData) zvshrPoolFree(record->heap, item->inkData);
    item->inkData = nullptr;
    if (item->cache[2]) DeleteObject(reinterpret_cast<HGDIOBJ>(uintptr_t(item->cache[2])));
    item->cache[2] = 0;
}

void TFInkSiteManager::CloseAll() {
    TFTableBlock* table = record_->table;
    TFDataBuffer* primary = table ? tfBufferByKind(table, TF_BUFFER_PRIMARY) : nullptr;
    if (!primary) return;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        if (!ObjectOf(c)) continue;
        for (uint32_t r = 0; r < primary->rowCount(); ++r) {
            TFInkItem* item = itemAt(primary, r, c);
            if (!item) continue;
            // The containers go below, all at once.
            item->container = 0;
            ReleaseItem(item);
            primary->FreeItem(r, c);
        }
    }
    if (TFInkContainers* containers = table->inkContainers) {
        for (uint32_t container : containers->handles) zvvmOleDestroyContainer(container);
        delete containers;
        table->inkContainers = nullptr;
    }
}
