/*
 * The blob site manager (see blob_sites.h).
 */
#include "com/blob_sites.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/file_blob.h"
#include "base/format_message.h"
#include "base/temp_file.h"
#include "com/blob_key_clause.h"
#include "com/blob_site.h"
#include "control/cursor_guard.h"
#include "host/db/dbi.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "model/blob_item.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/window_repaint.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

namespace {

// Moves the objects of table-blob columns between the database, a temporary file per item and the
// container that shows and edits them. Fetching turns a database block into an item in a row
// buffer, with its file and container. An edit is saved from the container to the file and marks
// item and row; storing sends the file's bytes back. The file is thus the copy that outlasts an
// unloaded or closed container. ReleaseItem has to run before an item's memory is freed, because
// the container handle and the file name are kept there.
constexpr int16_t kMsgBlobRowMissing = 32;
constexpr int32_t kBlobWriteFailed = -4;
constexpr size_t kLongestTemplate = 398, kLongestClass = 259;
constexpr int kWaitCursor = 32514;


void setError(ZVDbiTransaction* t, int32_t code, const std::u16string& text) {
    t->errorCode = code;
    // One unit is held back for the terminator, and longer text is cut.
    const size_t n = std::min(text.size(), std::size(t->errorText) - 1);
    std::copy_n(text.begin(), n, t->errorText);
    t->errorText[n] = 0;
}

// The evaluated text of a text attribute for the row; empty for none.
std::u16string attributeText(TFReportRecord* record, TFAttrValue* attribute, int32_t row) {
    if (!attribute) return {};
    TFRecordAttrReport attrs(record, row);
    const char16_t* text = tfEvalAttrString(attrs.get(), attribute);
    // The text is copied into the result before `attrs` goes out of scope.
    return text ? text : u"";
}

// The whole bytes written over the item's file, which stays the one made for it.
bool writeItemFile(const TFBlobItem* item, const void* data, size_t count) {
    if (!item->file) return false;
    // Without O_CREAT a file that has gone is a failure and is not made anew. O_TRUNC drops the
    // old contents, so a shorter object leaves no tail of a longer one.
    const int fd = open(pfSystemPath(item->file).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const auto* at = static_cast<const uint8_t*>(data);
    bool written = true;
    while (written && count > 0) {
        // A write may take less than asked: if 6 of 10 bytes go, the next round starts at byte 6
        // with 4 left. A result of 0 or -1 ends the loop as a failure.
        const ssize_t n = write(fd, at, count);
        written = n > 0;
        if (written) at += n, count -= size_t(n);
    }
    // The close comes first in the expression, so the descriptor is given up after a failed write
    // too, and an error from the close counts.
    return close(fd) == 0 && written;
}

// Puts the bytes into the block form shared by the container and the database calls: a 32-bit
// count, then the data. Two bytes make a block of 6; no bytes make a block of 4 that holds a count
// of 0.
std::vector<uint8_t> blockOf(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> block(4 + bytes.size());
    const auto n = uint32_t(bytes.size());
    std::memcpy(block.data(), &n, 4);
    if (!bytes.empty()) std::memcpy(block.data() + 4, bytes.data(), bytes.size());
    return block;
}

// The cell is read as const data, but the managers change the items in place, hence the cast.
// Callers take null as a cell without an object.
TFBlobItem* itemAt(const TFDataBuffer* rows, uint32_t row, uint16_t column) {
    return const_cast<TFBlobItem*>(static_cast<const TFBlobItem*>(rows->GetItem(row, column)));
}

}  // namespace

// The database name wins over the column's own name, and only the part after the last dot is kept:
// "orders.photo" gives "photo", and a name without a dot stays whole.
std::u16string tfBlobColumnPart(const TFTableColumn& column) {
    const std::u16string name = column.dbName ? column.dbName : (column.name ? column.name : u"");
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? name : name.substr(dot + 1);
}

// Sends one blob value to the row that the expanded key clause picks. Answers 1 only when the
// database reported no error and found the row. On 0 after the clause was expanded, the
// transaction holds the error and `statement` a readable form of the failed update; if the clause
// itself could not be expanded, `statement` is left as it was.
int tfBlobStoreValue(TFReportRecord* record, ZVDbiTransaction* transaction, const char16_t* keyClause,
                     const char16_t* table, const TFTableColumn& column, const TFDataBuffer& rows, uint32_t row,
                     const std::function<bool(std::vector<uint8_t>*)>& readBytes, const char16_t* file,
                     std::u16string* statement) {
    std::u16string where;
    if (!tfBlobExpandKeyClause(record, transaction, keyClause, rows, row, &where)) return 0;
    const std::u16string tableName = table ? table : u"";
    const std::u16string built = u" FROM " + tableName + u" WHERE " + where;
    *statement = built;
    std::vector<uint8_t> bytes;
    if (!readBytes(&bytes)) {
        // What the database holds stays: an empty value would destroy it.
        setError(transaction, kBlobWriteFailed,
                 u"The data of the blob could not be read from the file " + std::u16string(file ? file : u"(none)") +
                     u".");
        *statement = u"UPDATEBLOB " + built;
        return 0;
    }
    const std::vector<uint8_t> block = blockOf(bytes);
    // Cleared first, as a 100 left by an earlier statement would be read below as a missing row.
    transaction->resultWord = 0;
    zvshrDbiUpdateBlob(transaction, record->heap, 0, tfBlobColumnPart(column).c_str(), tableName.c_str(), where.c_str(),
                       block.data());
    if (transaction->errorCode == 0 && transaction->resultWord != 100) return 1;
    // A missing row comes with its own result word, so the error text is made here from the
    // message table.
    if (transaction->resultWord == 100) {
        char16_t* message = tfFormatMessage(record->heap, 0, kMsgBlobRowMissing);
        setError(transaction, kBlobWriteFailed, message ? message : u"");
        zvshrPoolFree(record->heap, message);
    }
    // Callers see one code for both failures; the database's own code is replaced, and its text is
    // kept unless the row was missing.
    transaction->errorCode = kBlobWriteFailed;
    *statement = u"UPDATEBLOB " + transaction->extraText + built;
    return 0;
}

// Answers null for column 0, a column out of range, one that is not a blob and one shown by
// another kind of object, so callers use it as their test for a blob column. The check of `kind`
// is what justifies the cast.
TFTableBlobRecord* TFBlobSiteManager::ObjectOf(uint16_t column) const {
    const TFTableBlock* table = record_->table;
    if (!table || column < 1 || column >= table->descriptorCount) return nullptr;
    const TFTableColumn& c = table->columns[column];
    if ((c.type != TF_COL_BLOB && c.type != TF_COL_BLOB2) || !c.presenter || c.presenter->kind != TF_OBJ_TABLEBLOB)
        return nullptr;
    return reinterpret_cast<TFTableBlobRecord*>(c.presenter);
}

// Makes an item that has a file but no container and is in no buffer yet: the caller either places
// it in a cell or releases and frees it. The file name comes first, so a failure there leaves
// nothing to undo.
TFBlobItem* TFBlobSiteManager::NewItem(uint16_t column, int32_t row, uint16_t buffer) {
    char16_t* file = tfPrivateTempFileName(record_->heap, 0);
    if (!file) return nullptr;
    auto* item = static_cast<TFBlobItem*>(zvshrPoolAlloc(record_->heap, sizeof(TFBlobItem), 0));
    // Zeroing matters: a container of 0 and empty flags are what the other methods read as "none"
    // and "not saved, not changed".
    std::memset(item, 0, sizeof *item);
    item->record = record_;
    item->file = file;
    item->row = row;
    item->column = int16_t(column);
    item->buffer = buffer;
    return item;
}

// Tries the evaluated attribute first, then its written text up to the first tab, then "No Name".
// A written text of "Photo", a tab and an expression gives "Photo" when the evaluation comes out
// empty.
std::u16string TFBlobSiteManager::ClientName(TFTableBlobRecord* object, int32_t row) {
    if (!object->clientName) return u"No Name";
    const std::u16string evaluated = attributeText(record_, object->clientName, row);
    if (!evaluated.empty()) return evaluated;
    std::u16string written = object->clientName->text ? object->clientName->text : u"";
    written = written.substr(0, written.find(u'\t'));
    return written.empty() ? u"No Name" : written;
}

// Gives up the container, the file and its name, and clears the fields so that a second call does
// nothing. The item's memory is left to the caller, as it may belong to a buffer cell or be loose
// in the pool. The item's record must still exist, since its heap takes the name back.
void TFBlobSiteManager::ReleaseItem(TFBlobItem* item) {
    if (!item) return;
    if (item->container) zvvmOleDestroyContainer(item->container);
    item->container = 0;
    if (item->file) {
        tfRemoveTempFile(item->file);
        zvshrPoolFree(item->record->heap, item->file);
    }
    item->file = nullptr;
}

// Answers 1 only when the container took the block. After a refused block the item still has its
// container, so a caller that does not keep the item has to release it.
int TFBlobSiteManager::LoadItem(TFTableBlobRecord* object, TFBlobItem* item, const void* block) {
    if (!object || object->header.kind != TF_OBJ_TABLEBLOB) return 0;
    if (!tfBlobCreateSite(item, ClientName(object, item->row))) return 0;
    item->flags |= TF_BLOBF_BUSY;
    const bool loaded = zvvmOleLoadData(item->container, block) == 0;
    item->flags &= uint16_t(~TF_BLOBF_BUSY);
    // A mark of 0 copies the loaded data to the file without counting it as an edit; otherwise a
    // mere fetch would be stored back.
    SaveObjectData(item, 0);
    return loaded ? 1 : 0;
}

// Loads the blobs of one row of the primary buffer, for one column or, with `only` 0, for every
// blob column. A row out of range is no error and answers 1; 0 means that the key clause or the
// select failed, and the columns after it are not fetched.
int TFBlobSiteManager::FetchRow(ZVDbiTransaction* transaction, uint32_t row, uint16_t only) {
    TFTableBlock* table = record_->table;
    TFDataBuffer* primary = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    if (!primary || row >= primary->rowCount()) return 1;
    const uint16_t first = only ? only : 1, last = only ? only : uint16_t(table->descriptorCount - 1);
    for (uint16_t c = first; c <= last; ++c) {
        TFTableBlobRecord* object = ObjectOf(c);
        if (!object) continue;
        std::u16string where;
        if (!tfBlobExpandKeyClause(record_, transaction, object->keyClause, *primary, row, &where)) return 0;
        const std::u16string column = tfBlobColumnPart(table->columns[c]);
        uint8_t* block = nullptr;
        zvshrDbiSelectBlob(transaction, record_->heap, 0, column.c_str(), object->table ? object->table : u"",
                           where.c_str(), &block);
        if (transaction->errorCode != 0) {
            if (block) zvshrPoolFree(record_->heap, block);
            return 0;
        }
        // No error and no block: there is nothing to load, and the cell keeps what it has.
        if (!block) continue;
        if (TFBlobItem* old = itemAt(primary, row, c)) {
            // Released before FreeItem, as the handle and file name are read from the item's
            // memory.
            ReleaseItem(old);
            primary->FreeItem(row, c);
        }
        TFBlobItem* item = NewItem(c, int32_t(row), TF_BUFFER_PRIMARY);
        // Once SetItem has accepted the item it belongs to the cell and is freed through FreeItem;
        // until then it is freed straight to the pool.
        if (item && primary->SetItem(row, c, item)) {
            if (LoadItem(object, item, block)) {
                item->flags |= TF_BLOBF_KEPT_LOADED;
            } else {
                // A block that the container refuses leaves the cell empty and does not stop the
                // fetch.
                ReleaseItem(item);
                primary->FreeItem(row, c);
            }
        } else if (item) {
            ReleaseItem(item);
            zvshrPoolFree(record_->heap, item);
        }
        zvshrPoolFree(record_->heap, block);
    }
    return 1;
}

// Sends the changed blobs of one row to the database and stops at the first failure, with
// `statement` describing it where the update was built. Unchanged items are passed over. The
// changed flag is not cleared here.
int TFBlobSiteManager::StoreRow(ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row, uint16_t only,
                                std::u16string* statement) {
    TFTableBlock* table = record_->table;
    const uint16_t first = only ? only : 1, last = only ? only : uint16_t(table->descriptorCount - 1);
    for (uint16_t c = first; c <= last; ++c) {
        TFTableBlobRecord* object = ObjectOf(c);
        if (!object) continue;
        TFBlobItem* item = itemAt(rows, row, c);
        if (!item || !(item->flags & TF_BLOBF_CHANGED)) continue;
        // Passed as a function so that the file is read only after the key clause has been
        // expanded.
        const auto bytes = [item](std::vector<uint8_t>* out) { return tfBlobItemBytes(item, out); };
        if (!tfBlobStoreValue(record_, transaction, object->keyClause, object->table, table->columns[c], *rows, row,
                              bytes, item->file, statement))
            return 0;
    }
    return 1;
}

// Copies the container's data to the item's file. A nonzero `mark` says that the data was edited:
// item and row are then marked for storing, the object is repainted and sharers of the rows are
// told.
void TFBlobSiteManager::SaveObjectData(TFBlobItem* item, int mark) {
    if (!item || !item->container) return;
    ZVVMOleData data{};
    zvvmOleGetData(item->container, &data);
    item->flags |= TF_BLOBF_SAVED;
    // An empty answer does not touch the file, so the last saved contents stay.
    const bool written = data.length > 0 && writeItemFile(item, data.data, data.length);
    // Given back only after the file is written, since data.data belongs to the container's
    // answer.
    zvvmOleFreeData(item->container, &data);
    // A failed write must not mark the item, or StoreRow would send the file's contents as if they
    // were the new data.
    if (!written || !mark) return;
    item->flags |= TF_BLOBF_CHANGED;
    TFTableBlock* table = record_->table;
    TFDataBuffer* rows = tfBufferByKind(table, item->buffer);
    // The item's own row number finds the row, so it has to be current; Holds and RenumberItems
    // bring it up to date after rows have moved.
    if (rows && item->row >= 0 && uint32_t(item->row) < rows->rowCount())
        rows->row(uint32_t(item->row))->trailer.status |= TF_ROW_MODIFIED;
    if (item->buffer == TF_BUFFER_PRIMARY && record_->window) {
        // Both panes of a split view show the object.
        TFObjectRecord* object = table->columns[item->column].presenter;
        for (bool right : {false, true}) {
            // Without a split there is just the one pane, and the second pass is dropped.
            if (right && record_->splitPosition <= 0) break;
            RECT rect{};
            if (tfGetObjectBoxRect(record_, &rect, item->row, object, right)) tfInvalidateReportWindow(record_, &rect);
        }
    }
    if (tfHasSharers(table)) tfNotifySharers(record_, 0);
}

// An unreadable or empty file answers false before the container is touched.
bool TFBlobSiteManager::LoadFileIntoObject(TFBlobItem* item) {
    std::vector<uint8_t> bytes;
    if (!tfBlobItemBytes(item, &bytes) || bytes.empty()) return false;
    const std::vector<uint8_t> block = blockOf(bytes);
    item->flags |= TF_BLOBF_BUSY;
    const bool loaded = zvvmOleLoadData(item->container, block.data()) == 0;
    item->flags &= uint16_t(~TF_BLOBF_BUSY);
    return loaded;
}

void TFBlobSiteManager::PaintObject(TFTableBlobRecord* object, HDC dc, const RECT& rect, const RECT* clip,
                                    int32_t row) {
    TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount()) return;
    TFBlobItem* item = itemAt(primary, uint32_t(row), object->columnId);
    if (!item || !item->container || !(item->flags & TF_BLOBF_SAVED)) return;
    // Kept even when the clip test then skips the drawing, because the site answers questions
    // about the object's rectangle from it.
    item->rect = rect;
    RECT common{};
    if (clip && !IntersectRect(&common, &rect, clip) && !(item->flags & TF_BLOBF_BUSY)) return;
    if (!item->file) return;
    item->flags |= TF_BLOBF_BUSY;
    uint32_t drawable = 0;
    zvvmOleHasPicture(item->container, &drawable);
    if (!drawable) {
        // An object unloaded after its last drawing takes its data from the file again.
        LoadFileIntoObject(item);
        zvvmOleHasPicture(item->container, &drawable);
    }
    if (drawable) {
        const ZVVMOleDraw draw{dc, rect, record_->window, record_->window};
        zvvmOleDraw(item->container, &draw);
        // Objects fetched from the database or activated carry the flag and stay loaded; the
        // others are unloaded after a drawing and reloaded by a later one.
        if (!(item->flags & TF_BLOBF_KEPT_LOADED)) zvvmOleUnload(item->container);
    }
    item->flags &= uint16_t(~TF_BLOBF_BUSY);
}

// Opens the object of a cell, making it first when the cell is empty. Answers 0 when it opened,
// and also for a nested child or when tfAcceptText did not answer 1; -1 for a row out of range; -3
// when no object could be made or loaded; -5 when the owner of shared rows has no blob object in
// the column. Other negative values come from the activation itself.
int32_t TFBlobSiteManager::ActivateObject(TFTableBlobRecord* object, int32_t row, uint16_t column) {
    if (record_->state2 & TF_STATE2_NESTED_CHILD) return 0;
    if (tfAcceptText(record_) != 1) return 0;
    tfUpdateReportWindow(record_);
    // Shared rows keep their items with the owner: its object of the column opens.
    if (tfIsDataShared(record_)) {
        TFBlobSiteManager owner(tfRowsOwner(record_));
        TFTableBlobRecord* ownerObject = owner.ObjectOf(column);
        return ownerObject ? owner.ActivateObject(ownerObject, row, column) : -5;
    }
    TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount()) return -1;
    TFBlobItem* item = itemAt(primary, uint32_t(row), column);
    if (!item) {
        // A new object from the template file, else of the class.
        const std::u16string templateFile = attributeText(record_, object->templateFile, row);
        // The class is evaluated only without a template file, so a template wins when both are
        // set.
        const std::u16string oleClass = templateFile.empty() ? attributeText(record_, object->oleClass, row) : u"";
        if (templateFile.size() > kLongestTemplate || oleClass.size() > kLongestClass) {
            const std::u16string why = templateFile.size() > kLongestTemplate
                                           ? u"The template path of the blob object is longer than 398 characters."
                                           : u"The class name of the blob object is longer than 259 characters.";
            // The record owns its message text, so the earlier one is freed before it is replaced.
            if (record_->messageText) zvshrPoolFree(record_->heap, record_->messageText);
            record_->messageText = zvshrPoolStrDup(record_->heap, why.c_str(), 0);
            return -3;
        }
        if (templateFile.empty() && oleClass.empty()) return -3;
        TFCursor wait(kWaitCursor);
        item = NewItem(column, row, TF_BUFFER_PRIMARY);
        if (!item) return -3;
        // A cell that refuses the item leaves it loose, so its file and its memory are both given
        // up here.
        if (!primary->SetItem(uint32_t(row), column, item)) {
            ReleaseItem(item);
            zvshrPoolFree(record_->heap, item);
            return -3;
        }
        // The new object is saved with a mark of 0, so making it does not yet count as a change to
        // the row.
        if (tfBlobCreateSite(item, ClientName(object, row))) {
            const int32_t made = templateFile.empty() ? zvvmOleCreateFromClass(item->container, oleClass.c_str())
                                                      : zvvmOleCreateFromFile(item->container, templateFile.c_str());
            // The file holds the new object from the start.
            if (made == 0) SaveObjectData(item, 0);
        }
        if (!item->container) return -3;
    }
    RECT rect{};
    tfGetObjectBoxRect(record_, &rect, row, &object->header, false);
    item->rect = rect;
    uint32_t drawable = 0;
    zvvmOleHasPicture(item->container, &drawable);
    // The file is loaded on every activation; a failure matters only when the container had no
    // picture of its own beforehand.
    if (!LoadFileIntoObject(item) && !drawable) return -3;
    TFCursor wait(kWaitCursor);
    // Set before the activation so that a paint during it does not unload the object being opened;
    // taken back when the activation fails.
    item->flags |= TF_BLOBF_KEPT_LOADED;
    const ZVVMOleActivation block{0, 0, record_->window, rect, 0};
    const int32_t answer = zvvmOleActivate(item->container, &block);
    if (answer < 0) {
        item->flags &= uint16_t(~TF_BLOBF_KEPT_LOADED);
        return answer;
    }
    tfInvalidateReportWindow(record_, nullptr);
    tfUpdateReportWindow(record_);
    return 0;
}

// Hands the container a freshly evaluated name after the row's data may have changed it. Cells
// without an item or a container are passed over.
void TFBlobSiteManager::UpdateClientName(int32_t row, TFTableBlobRecord* object) {
    TFDataBuffer* primary = record_->table ? tfBufferByKind(record_->table, TF_BUFFER_PRIMARY) : nullptr;
    if (!primary || !object || row < 0 || uint32_t(row) >= primary->rowCount()) return;
    const TFBlobItem* item = itemAt(primary, uint32_t(row), object->columnId);
    if (item && item->container) zvvmOleSetClientName(item->container, ClientName(object, row).c_str());
}

// Items carry their own row and buffer numbers, which go stale when rows are inserted, deleted,
// sorted or moved between buffers. This sets them again from where each item is found: when row 0
// goes, the item of row 3 is found in row 2 and renumbered to 2. The filter buffer is left out
// unless asked for.
void TFBlobSiteManager::RenumberItems(bool withFilter) {
    TFTableBlock* table = record_->table;
    if (!table) return;
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        if (kind == TF_BUFFER_FILTER && !withFilter) continue;
        TFDataBuffer* rows = tfBufferByKind(table, kind);
        if (!rows) continue;
        for (uint16_t c = 1; c < table->descriptorCount; ++c) {
            if (!ObjectOf(c)) continue;
            for (uint32_t r = 0; r < rows->rowCount(); ++r) {
                if (TFBlobItem* item = itemAt(rows, r, c)) {
                    item->row = int32_t(r);
                    item->buffer = uint16_t(kind);
                }
            }
        }
    }
}

bool TFBlobSiteManager::Holds(const TFBlobItem* item) {
    // Looked for by address alone: an item that went is not to be read.
    TFTableBlock* table = record_->table;
    if (!item || !table) return false;
    // A row may have moved to the delete or filter buffer since the pointer was taken, so all
    // three are searched.
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        const TFDataBuffer* rows = tfBufferByKind(table, kind);
        if (!rows) continue;
        for (uint16_t c = 1; c < table->descriptorCount; ++c) {
            if (!ObjectOf(c)) continue;
            for (uint32_t r = 0; r < rows->rowCount(); ++r) {
                if (itemAt(rows, r, c) != item) continue;
                // Brings the item's row and buffer up to date, so that a SaveObjectData that
                // follows marks the row where the item is now.
                RenumberItems(true);
                return true;
            }
        }
    }
    return false;
}

// Destroys the containers of the primary buffer but keeps items and files, so changed data can
// still be stored from the files.
void TFBlobSiteManager::CloseAll() {
    TFTableBlock* table = record_->table;
    TFDataBuffer* primary = table ? tfBufferByKind(table, TF_BUFFER_PRIMARY) : nullptr;
    if (!primary) return;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        if (!ObjectOf(c)) continue;
        for (uint32_t r = 0; r < primary->rowCount(); ++r) {
            TFBlobItem* item = itemAt(primary, r, c);
            if (item && item->container) {
                zvvmOleDestroyContainer(item->container);
                // Cleared so that ReleaseItem does not destroy the container a second time and
                // PaintObject passes the item over.
                item->container = 0;
            }
        }
    }
}
