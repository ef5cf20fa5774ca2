/*
 * Building and applying change blobs (change_blob.h). The apply reads the block
 * twice: a first pass checks every field without touching the report, so that a
 * block that is cut, damaged or made for other columns changes nothing; the second
 * pass merges the rows, finding them through an index of the identifiers made once.
 * With a large-value file a value can still be refused while merging: the merge then
 * keeps a journal of the rows it adds, moves and touches and undoes them all.
 */
#include "sharing/change_blob.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/byte_blob.h"
#include "db/clear_originals.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "model/blob_item.h"
#include "model/ink_item.h"
#include "model/graph_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/table_block.h"
#include "objects/blob_column.h"
#include "rows/blob_values.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/report_aggregates.h"
#include "rows/row_cells.h"
#include "rows/row_filter.h"
#include "rows/row_hooks.h"
#include "rows/row_records.h"
#include "rows/row_sharing.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"
#include "rows/value_pool.h"

namespace {

constexpr char16_t kMagic[] = u"Zelvantorium ChangeBlob";
constexpr char16_t kVersion[] = u"Version 11.0";
constexpr const char16_t* kSections[3] = {u"DATA", u"DELETE", u"FILTER"};
constexpr uint8_t kDeletionMark = 5;
constexpr uint32_t kPadding = 10;
constexpr uint16_t kKnownStatus = TF_ROW_NEW | TF_ROW_MODIFIED | TF_ROW_DELETED | TF_ROW_KEY_CHANGED | TF_ROW_SENT;

enum : uint8_t { kOriginalFollows = 2, kOriginalNull = 3, kNoOriginal = 4 };

// Whether the column's items are values of a type that travels in the blob.
bool carriesValues(uint8_t type) { return (type >= 1 && type <= 5) || (type >= 9 && type <= 13); }
// Whether the column holds blobs that a table blob or an ink picture shows: only
// those carry their data.
bool carriesBlobs(const TFTableColumn& column) { return tfBlobPresenterKind(column) != 0; }

constexpr uint8_t kBlobFollows = 0, kNoBlob = 1;
constexpr uint32_t kNoBlobLength = 0xFFFFFFFFu;
bool isDateKind(uint8_t type) { return type == TF_COL_DATETIME || type == TF_COL_DATE; }

// ---- building ----

void writeValue(TFByteBlob& blob, uint8_t type, const void* value) {
    switch (type) {
    case TF_COL_CHAR: blob.WriteString(static_cast<const char16_t*>(value)); break;
    case TF_COL_NUMBER: {
        double d;
        std::memcpy(&d, value, 8);
        blob.WriteDouble(d);
        break;
    }
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: blob.WriteDateTime(value); break;
    case 9: blob.WriteBool(*static_cast<const uint8_t*>(value)); break;
    case TF_COL_DECIMAL: blob.WriteDecimal(value); break;
    default: {   // real (its bits), long, ulong
        uint32_t bits;
        std::memcpy(&bits, value, 4);
        blob.WriteU32(bits);
        break;
    }
    }
}

void writeItem(TFByteBlob& blob, const TFDataBuffer& buffer, uint32_t index, uint32_t column, uint8_t type) {
    const TFRow* row = buffer.row(index);
    const void* value = buffer.GetItem(index, column);
    blob.WriteByte(value ? 0 : 1);
    if (value) writeValue(blob, type, value);
    buffer.ReleaseItem(column, value);
    if ((row->trailer.status & TF_ROW_NEW) || !tfRowHasOriginal(buffer.cells(), row, column)) {
        blob.WriteByte(kNoOriginal);
        return;
    }
    const void* original = buffer.GetItemOriginal(index, column, true);
    blob.WriteByte(original ? kOriginalFollows : kOriginalNull);
    if (original) writeValue(blob, type, original);
    buffer.ReleaseItem(column, original);
}

// A blob item's data: a presence byte, then L, the byte count + 4, and L + 1 bytes:
// the byte count again (little-endian), the bytes and one spare byte. A null item is
// the presence byte 1 and L 0xFFFFFFFF. False when the item's data cannot be read.
bool writeBlobItem(TFByteBlob& blob, const TFDataBuffer& buffer, uint32_t index, uint32_t column) {
    const void* item = buffer.GetItem(index, column);
    if (!item) {
        blob.WriteByte(kNoBlob);
        blob.WriteU32(kNoBlobLength);
        return true;
    }
    std::vector<uint8_t> bytes;
    const bool read = tfBlobValueBytes(buffer.record(), column, item, &bytes);
    buffer.ReleaseItem(column, item);
    // An item whose data cannot be read fails the build rather than travel empty.
    if (!read) return false;
    const auto count = uint32_t(bytes.size());
    blob.WriteByte(kBlobFollows);
    // A count that L cannot hold makes the blob pass its limit below, so that the
    // build fails rather than write a wrapped length.
    blob.WriteU32(uint32_t(uint64_t(count) + 4));
    const unsigned char little[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
    blob.WriteBytes(little, 4);
    blob.WriteBytes(bytes.data(), count);
    blob.WriteByte(0);
    return true;
}

// False when a blob item's data could not be read.
bool writeRow(TFByteBlob& blob, const TFTableBlock* table, const TFDataBuffer& buffer, uint32_t index) {
    const TFRowTrailer& t = buffer.row(index)->trailer;
    // A row of the delete buffer travels as deleted whatever its status says, so that
    // a deletion of an unchanged row is not lost on the way.
    const uint16_t status = buffer.GetBufferKind() == TF_BUFFER_DELETE ? uint16_t(t.status | TF_ROW_DELETED) : t.status;
    blob.WriteU16(status);
    blob.WriteU32(t.id);
    blob.WriteU32(t.id);
    blob.WriteU32(tfRowChangeCount(buffer.cells(), buffer.row(index)));
    blob.WriteU32(0);
    if (status & TF_ROW_SENT) {
        blob.WriteByte(kDeletionMark);
        return true;
    }
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        const TFTableColumn& column = table->columns[c];
        if (carriesBlobs(column)) {
            if (!writeBlobItem(blob, buffer, index, c)) return false;
        } else if (carriesValues(column.type)) {
            writeItem(blob, buffer, index, c, column.type);
        }
    }
    return true;
}

bool travels(const TFDataBuffer& buffer, uint32_t index) {
    return buffer.GetBufferKind() == TF_BUFFER_DELETE || buffer.row(index)->trailer.status != 0;
}

uint32_t travellingRows(const TFDataBuffer* buffer) {
    if (!buffer) return 0;
    if (buffer->GetBufferKind() == TF_BUFFER_DELETE) return buffer->rowCount();
    return buffer->CountChangedRows();
}

struct BlobHold {
    TFByteBlob* blob = new TFByteBlob;
    BlobHold() { blob->AddRef(); }
    ~BlobHold() { blob->Release(); }
};

// ---- reading ----

bool sameText(const unsigned char* units, uint32_t count, const char16_t* text, bool ignoreCase) {
    if (!units) return false;
    for (uint32_t i = 0; i < count; ++i, ++text) {
        if (*text == 0) return false;
        char16_t u = char16_t((units[2 * i] << 8) | units[2 * i + 1]);
        char16_t t = *text;
        if (ignoreCase) {
            if (u >= u'A' && u <= u'Z') u = char16_t(u + 32);
            if (t >= u'A' && t <= u'Z') t = char16_t(t + 32);
        }
        if (u != t) return false;
    }
    return *text == 0;
}

bool validDateTime(const TFDateTime& d) {
    if (d.year != TF_DATE_NULL_YEAR) {
        TFDateTime made;
        if (zvshrDateTimeMake(&made, d.year + 1900, d.month + 1, d.day, 0, 0, 0, 0) != 0) return false;
    }
    if (d.hour != TF_TIME_NULL_HOUR && (d.hour > 23 || d.minute > 59 || d.second > 59 || d.microseconds > 999999))
        return false;
    return true;
}

bool validDecimal(const TFDecimal& d) { return d.bytes[12] == 0 && d.bytes[13] == 0 && d.bytes[15] <= 28; }

// One value read from the block, in the memory form of its column.
struct ReadValue {
    alignas(8) unsigned char bytes[16] = {};
    std::u16string text;
    bool null = true;
    // A blob's bytes, left in the block.
    const unsigned char* blob = nullptr;
    uint32_t blobCount = 0;

    const void* memory(uint8_t type) const {
        if (null) return nullptr;
        return type == TF_COL_CHAR ? static_cast<const void*>(text.c_str()) : bytes;
    }
};

// The rows of the report while a block merges: which buffer and index holds each
// identifier, the rows that left a buffer (their slots are emptied and closed up at
// the end), and whether the block carried rows of an unfinished update.
class Merge {
public:
    explicit Merge(TFReportRecord* record) : record_(record), table_(record->table) {
        journal_ = tfValueFileOf(record) != nullptr;
        rowCounter_ = table_->rowCounter;
        tableFlags_ = table_->tableFlags;
        for (int kind = 0; kind < 3; ++kind) {
            const TFDataBuffer* b = tfBufferByKind(table_, kind);
            if (b && b->rowCount() > 0) empty_ = false;
        }
        if (empty_) return;
        where_.assign(size_t(table_->rowCounter) + 1, Place{});
        for (int kind = 0; kind < 3; ++kind) {
            const TFDataBuffer* b = tfBufferByKind(table_, kind);
            for (uint32_t i = 0; b && i < b->rowCount(); ++i) {
                uint32_t id = b->row(i)->trailer.id;
                if (id < where_.size() && where_[id].kind < 0) where_[id] = Place{int8_t(kind), i};
            }
        }
    }

    // The buffer of the kind, the delete buffer made when missing.
    TFDataBuffer* buffer(int kind) {
        return kind == TF_BUFFER_DELETE ? tfDeleteBufferOf(table_) : tfBufferByKind(table_, kind);
    }

    // Opens the record: the row it merges into (found, or new in the section's buffer);
    // *takesItems is false when the items read must be dropped.
    void open(int section, uint32_t sender, uint16_t status, bool mark, bool* takesItems) {
        Place found{};
        if (!empty_ && sender < where_.size()) found = where_[sender];
        if (found.kind >= 0 && mark && found.kind != section) found = Place{};
        *takesItems = true;
        fresh_ = found.kind < 0;
        if (found.kind < 0) {
            target_ = buffer(section);
            index_ = target_->rowCount();
            if (journal_) steps_.push_back(Step{Step::kAdded, section, index_, section});
            TFRow* row = target_->MakeRowAt(index_);
            tfRowExtraOf(record_, row)->originId = sender;
            row->trailer.status = status;
            if (!mark && !(status & TF_ROW_NEW)) target_->CreateOriginals(index_);
        } else if (found.kind == section) {
            target_ = buffer(section);
            index_ = found.index;
            save(target_, index_);
            if (!mark) target_->CreateOriginals(index_);
            tfCountRowChange(target_->cells(), target_->row(index_));
        } else {
            // The row lies in another buffer: it moves to this section's buffer with
            // the values it has.
            TFDataBuffer* from = buffer(found.kind);
            save(from, found.index);
            TFRow* row = from->row(found.index);
            from->rows()[found.index] = nullptr;
            emptied_[found.kind] = true;
            target_ = buffer(section);
            if (journal_) steps_.push_back(Step{Step::kMoved, found.kind, found.index, section});
            index_ = target_->AppendRow(row);
            where_[sender] = Place{int8_t(section), index_};
            *takesItems = false;
        }
        table_->tableFlags |= TF_TABLE_ROWS_CHANGED;
    }

    // False when the large-value file refused the value or its original.
    bool store(uint32_t column, uint8_t type, const ReadValue& value, uint8_t marker, const ReadValue& original) {
        if (!target_->PutItem(index_, column, value.memory(type))) return false;
        return marker == kNoOriginal || target_->PutOriginal(index_, column, original.memory(type));
    }

    // The blob's bytes become the column's value (a table-blob item, an ink's block);
    // the value it replaces is released, or kept until the merge can no longer be
    // undone.
    void storeBlob(uint32_t column, const ReadValue& value) {
        void* block = tfBlobValueFromBytes(record_, column, int32_t(index_), uint16_t(target_->GetBufferKind()),
                                           static_cast<const uint8_t*>(value.blob), value.blobCount);
        if (!block) return;
        // A table-blob item or an ink arrives with a changed row: the next update writes it.
        const uint16_t presenter = tfBlobPresenterKind(table_->columns[column]);
        if (presenter == TF_OBJ_TABLEBLOB) static_cast<TFBlobItem*>(block)->flags |= TF_BLOBF_CHANGED;
        else if (presenter == TF_OBJ_INKPIC) static_cast<TFInkItem*>(block)->flags |= TF_INKF_CHANGED;
        const void* old = target_->GetItem(index_, column);
        const TFCellStore cells = target_->cells();
        TFCellValue prepared;
        if (!tfCellPrepare(cells, column, block, true, &prepared)) {
            tfReleaseBlobData(record_, column, block);
            zvshrPoolFree(record_->heap, block);
            return;
        }
        // Put in place of the old block without freeing it: an undone merge puts the
        // old one back.
        tfCellPut(cells, target_->row(index_)->image(), column, prepared);
        // While the merge may still be undone, the block it replaced waits.
        if (journal_ && !fresh_) newBlobs_.push_back({column, block});
        if (journal_ && old) replacedBlobs_.push_back({column, old});
        else if (old) releaseBlob(column, old);
    }

    void close(int section, uint16_t status) {
        uint16_t kept = uint16_t(status & ~(TF_ROW_SENT | TF_ROW_DELETED));
        if (section == TF_BUFFER_DELETE) kept |= TF_ROW_DELETED;
        target_->row(index_)->trailer.status = kept;
        if (status & TF_ROW_SENT) sent_ = true;
    }

    // Puts every row, buffer and count back as it was before the merge (a value was
    // refused): new rows go, moved rows return, touched rows take their saved images.
    void undo() {
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
            TFDataBuffer* to = buffer(step->to);
            const uint32_t last = to->rowCount() - 1;
            TFRow* row = to->row(last);
            to->rows()[last] = nullptr;
            to->SetRowCount(last);
            if (step->kind == Step::kAdded) tfFreeRow(record_, to->storage(), row);
            else buffer(step->from)->rows()[step->index] = row;
        }
        for (const auto& [column, block] : newBlobs_) {
            tfReleaseBlobData(record_, column, block);
            zvshrPoolFree(record_->heap, block);
        }
        for (Saved& saved : saved_) {
            const TFCellStore cells = saved.buffer->cells();
            if (tfRowOriginals(cells, saved.row) != saved.originals) tfFreeOriginalsBlock(cells, saved.row);
            TFRowExtra* made = tfRowExtra(cells, saved.row);
            std::memcpy(saved.row->image(), saved.image.data(), saved.image.size());
            // An extra block the merge made held only the originals freed above.
            if (made != saved.side.extra) cells.pool->Free(made, sizeof(TFRowExtra));
            if (TFRowSide* side = cells.side->Find(saved.row->trailer.id)) *side = saved.side;
            tfSetRowOriginals(cells, saved.row, saved.originals);
            if (saved.originals)
                std::memcpy(saved.originals, saved.originalsImage.data(), saved.originalsImage.size());
        }
        table_->rowCounter = rowCounter_;
        table_->tableFlags = tableFlags_;
    }

    // Closes up the slots of rows that moved, keeping the current row in range.
    void finish() {
        for (const auto& [column, old] : replacedBlobs_) releaseBlob(column, old);
        for (int kind = 0; kind < 3; ++kind) {
            if (!emptied_[kind]) continue;
            TFDataBuffer* b = buffer(kind);
            TFRow** rows = b->rows();
            TFRow** end = std::remove(rows, rows + b->rowCount(), nullptr);
            std::fill(end, rows + b->rowCount(), nullptr);
            b->SetRowCount(uint32_t(end - rows));
        }
        const TFDataBuffer* primary = buffer(TF_BUFFER_PRIMARY);
        if (table_->currentRow >= int32_t(primary->rowCount())) table_->currentRow = int32_t(primary->rowCount()) - 1;
    }

    bool sent() const { return sent_; }

private:
    struct Place {
        int8_t kind = -1;
        uint32_t index = 0;
    };
    // A row added at the end of buffer `to` (index) or moved there from `from` at index.
    struct Step {
        enum Kind { kAdded, kMoved } kind;
        int from;
        uint32_t index;
        int to;
    };
    // A row the merge found, as it was before: its record and its originals block.
    struct Saved {
        TFDataBuffer* buffer;
        TFRow* row;
        std::vector<unsigned char> image;
        unsigned char* originals;
        std::vector<unsigned char> originalsImage;
        TFRowSide side;                // its side entry (all zero when none was made)
    };

    void save(TFDataBuffer* buffer, uint32_t index) {
        if (!journal_) return;
        TFRow* row = buffer->row(index);
        if (!savedRows_.insert(row).second) return;
        const TFCellStore cells = buffer->cells();
        const uint32_t size = cells.layout->rowSize;
        const TFRowSide* side = cells.side->Find(row->trailer.id);
        Saved saved{buffer, row, std::vector<unsigned char>(row->image(), row->image() + size),
                    tfRowOriginals(cells, row), {}, side ? *side : TFRowSide{}};
        if (saved.originals) {
            const uint32_t bytes = cells.layout->keptBytes + size;
            saved.originalsImage.assign(saved.originals, saved.originals + bytes);
        }
        saved_.push_back(std::move(saved));
    }

    // A blob block no row holds any more goes with what its object holds.
    void releaseBlob(uint32_t column, const void* old) {
        tfReleaseBlobData(record_, column, const_cast<void*>(old));
        zvshrPoolFree(record_->heap, const_cast<void*>(old));
    }

    TFReportRecord* record_;
    TFTableBlock* table_;
    bool empty_ = true;
    bool sent_ = false;
    bool emptied_[3] = {};
    std::vector<Place> where_;
    TFDataBuffer* target_ = nullptr;
    uint32_t index_ = 0;
    bool fresh_ = false;               // the open row was added by this merge
    // With a large-value file a store can be refused: what the merge did is kept
    // until it ends so that it can be undone.
    bool journal_ = false;
    uint32_t rowCounter_ = 0;
    uint32_t tableFlags_ = 0;
    std::vector<Step> steps_;
    std::vector<Saved> saved_;
    std::unordered_set<const TFRow*> savedRows_;
    std::vector<std::pair<uint32_t, void*>> newBlobs_;
    std::vector<std::pair<uint32_t, const void*>> replacedBlobs_;
};

// Reads the block; with a merge the rows go into the report, without one the block is
// only checked.
class BlockReader {
public:
    BlockReader(const TFTableBlock* table, const unsigned char* bytes, uint32_t size)
        : table_(table), it_(bytes, size, true) {}

    int32_t run(Merge* merge) {
        merge_ = merge;
        if (int32_t failed = header()) return failed;
        for (int section = 0; section < 3; ++section)
            if (int32_t failed = readSection(section)) return failed;
        // The block ends in its padding, and in nothing else.
        return it_.Remaining() == kPadding ? TF_CHANGES_OK : TF_CHANGES_BAD;
    }

private:
    int32_t header() {
        const unsigned char* units;
        uint32_t count;
        if (it_.ReadStringInPlace(&units, &count) || !sameText(units, count, kMagic, true)) return TF_CHANGES_BAD;
        if (it_.ReadStringInPlace(&units, &count) || !units) return TF_CHANGES_BAD;
        uint32_t columns, slotType, slotWidth;
        if (it_.ReadU32(&columns)) return TF_CHANGES_BAD;
        if (columns != table_->descriptorCount) return TF_CHANGES_COLUMNS;
        if (it_.ReadU32(&slotType) || it_.ReadU32(&slotWidth)) return TF_CHANGES_BAD;
        if (slotType != 17 || slotWidth != 4) return TF_CHANGES_COLUMNS;
        for (uint32_t c = 1; c < columns; ++c) {
            uint32_t type;
            if (it_.ReadU32(&type)) return TF_CHANGES_BAD;
            const uint8_t own = table_->columns[c].type;
            if (type != own && !(isDateKind(own) && type <= 0xFF && isDateKind(uint8_t(type))))
                return TF_CHANGES_COLUMNS;
        }
        return TF_CHANGES_OK;
    }

    int32_t readSection(int section) {
        const unsigned char* units;
        uint32_t count, rows;
        if (it_.ReadStringInPlace(&units, &count) || !sameText(units, count, kSections[section], false))
            return TF_CHANGES_BAD;
        if (it_.ReadU32(&rows)) return TF_CHANGES_BAD;
        for (uint32_t r = 0; r < rows; ++r)
            if (int32_t failed = readRow(section)) return failed;
        return TF_CHANGES_OK;
    }

    int32_t readRow(int section) {
        uint16_t status;
        uint32_t id, sender, changes, spare;
        if (it_.ReadU16(&status) || it_.ReadU32(&id) || it_.ReadU32(&sender) || it_.ReadU32(&changes) ||
            it_.ReadU32(&spare))
            return TF_CHANGES_BAD;
        if (status & ~kKnownStatus) return TF_CHANGES_BAD;
        const bool mark = (status & TF_ROW_SENT) != 0;
        if (mark) {
            uint8_t byte;
            if (it_.ReadByte(&byte) || byte != kDeletionMark) return TF_CHANGES_BAD;
        }
        bool takesItems = false;
        if (merge_) merge_->open(section, sender, status, mark, &takesItems);
        for (uint32_t c = 1; !mark && c < table_->descriptorCount; ++c) {
            const uint8_t type = table_->columns[c].type;
            if (carriesBlobs(table_->columns[c])) {
                if (!readBlob(value_)) return TF_CHANGES_BAD;
                // A sender's item without data leaves the item as it is.
                if (takesItems && !value_.null) merge_->storeBlob(c, value_);
                continue;
            }
            if (!carriesValues(type)) continue;
            uint8_t flag, marker;
            if (it_.ReadByte(&flag) || flag > 1) return TF_CHANGES_BAD;
            value_.null = flag == 1;
            if (!value_.null && !readValue(type, value_)) return TF_CHANGES_BAD;
            if (it_.ReadByte(&marker) || marker < kOriginalFollows || marker > kNoOriginal) return TF_CHANGES_BAD;
            original_.null = marker != kOriginalFollows;
            if (!original_.null && !readValue(type, original_)) return TF_CHANGES_BAD;
            if (takesItems && !merge_->store(c, type, value_, marker, original_)) return TF_CHANGES_BAD;
        }
        if (merge_) merge_->close(section, status);
        return TF_CHANGES_OK;
    }

    // A blob item (writeBlobItem): L must be 0xFFFFFFFF without data, else at least 4
    // with an inner count of L - 4 and L + 1 bytes left.
    bool readBlob(ReadValue& v) {
        uint8_t presence;
        uint32_t length;
        if (it_.ReadByte(&presence) || presence > kNoBlob || it_.ReadU32(&length)) return false;
        v.null = presence == kNoBlob;
        if (v.null) return length == kNoBlobLength;
        if (length < 4 || length == kNoBlobLength || uint64_t(it_.Remaining()) < uint64_t(length) + 1) return false;
        const unsigned char* p = it_.GetPointer();
        const uint32_t inner = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        if (inner != length - 4) return false;
        v.blob = p + 4;
        v.blobCount = inner;
        return it_.Skip(length + 1) == TF_BLOB_OK;
    }

    bool readValue(uint8_t type, ReadValue& v) {
        switch (type) {
        case TF_COL_CHAR: {
            const unsigned char* units;
            uint32_t count;
            if (it_.ReadStringInPlace(&units, &count) || !units) return false;
            if (merge_) {
                v.text.resize(count);
                for (uint32_t i = 0; i < count; ++i) v.text[i] = char16_t((units[2 * i] << 8) | units[2 * i + 1]);
            }
            return true;
        }
        case TF_COL_NUMBER: {
            double d;
            if (it_.ReadDouble(&d)) return false;
            std::memcpy(v.bytes, &d, 8);
            return true;
        }
        case TF_COL_DATETIME:
        case TF_COL_DATE:
        case TF_COL_TIME: {
            TFDateTime d{};
            if (it_.ReadDateTime(&d) || !validDateTime(d)) return false;
            d.extra = 0;
            std::memcpy(v.bytes, &d, sizeof d);
            return true;
        }
        case 9: {
            uint8_t b;
            if (it_.ReadByte(&b) || b > 1) return false;
            v.bytes[0] = b;
            return true;
        }
        case TF_COL_DECIMAL: {
            TFDecimal d;
            if (it_.ReadDecimal(&d) || !validDecimal(d)) return false;
            std::memcpy(v.bytes, &d, sizeof d);
            return true;
        }
        default: {
            uint32_t bits;
            if (it_.ReadU32(&bits)) return false;
            std::memcpy(v.bytes, &bits, 4);
            return true;
        }
        }
    }

    const TFTableBlock* table_;
    TFBlobIterator it_;
    Merge* merge_ = nullptr;
    ReadValue value_, original_;
};

// After a merge: the rows sorted and filtered again, the groups taken again, and the
// report and its sharers laid out once (a shown report repaints what follows).
void refresh(TFReportRecord* record) {
    TFRowsChangeBatch batch(record);
    tfRowsChanged(record);
    TFTableBlock* table = record->table;
    if (table->sortKeyCount > 0) tfSortPrimary(record);
    const TFTableRows* rows = tfTableRows(table);
    if (rows && rows->filter && rows->filter->filterExpression) tfApplyFilter(record);
    tfRecalcAggregatesDeferred(record);
    tfDestroyRowGraphs(record);
    if (tfHasSharers(table)) tfNotifySharers(record, 0);
}

}  // namespace

int32_t tfBuildChangeBlob(TFReportRecord* record, void** block, int32_t* rowCount) {
    *block = nullptr;
    *rowCount = 0;
    TFTableBlock* table = record->table;
    if (!tfTableRows(table)) return TF_CHANGES_BAD;
    const TFDataBuffer* buffers[3];
    uint32_t counts[3];
    uint64_t total = 0;
    for (int kind = 0; kind < 3; ++kind) {
        buffers[kind] = tfBufferByKind(table, kind);
        counts[kind] = travellingRows(buffers[kind]);
        total += counts[kind];
    }
    if (total == 0) return TF_CHANGES_BAD;

    BlobHold hold;
    TFByteBlob& blob = *hold.blob;
    blob.WriteString(kMagic);
    blob.WriteString(kVersion);
    blob.WriteU32(table->descriptorCount);
    blob.WriteU32(17);
    blob.WriteU32(4);
    for (uint32_t c = 1; c < table->descriptorCount; ++c) blob.WriteU32(table->columns[c].type);
    for (int kind = 0; kind < 3; ++kind) {
        blob.WriteString(kSections[kind]);
        blob.WriteU32(counts[kind]);
        const TFDataBuffer* b = buffers[kind];
        for (uint32_t i = 0; counts[kind] > 0 && i < b->rowCount(); ++i)
            if (travels(*b, i) && !writeRow(blob, table, *b, i)) return TF_CHANGES_BAD;
        if (blob.overflowed()) return TF_CHANGES_BAD;
    }
    // The block is the bytes after the header and as many again of padding; its size
    // is the blob's length.
    const uint64_t size = blob.GetLength();
    if (blob.overflowed() || size > 0x7FFFFFFFu) return TF_CHANGES_BAD;
    unsigned char* out = static_cast<unsigned char*>(zvshrPoolAlloc(record->heap, size_t(size), 0));
    std::memcpy(out, blob.data() + TF_BLOB_HEADER, size_t(size) - TF_BLOB_HEADER);
    std::memset(out + size - TF_BLOB_HEADER, 0, TF_BLOB_HEADER);
    *block = out;
    *rowCount = int32_t(total);

    // Rows of an unfinished update have reached the block as written: the report
    // takes the update as done.
    bool sent = false;
    if (TFDataBuffer* deleted = tfBufferByKind(table, TF_BUFFER_DELETE))
        for (uint32_t i = 0; i < counts[TF_BUFFER_DELETE]; ++i) {
            uint16_t& status = deleted->row(i)->trailer.status;
            if (status & TF_ROW_SENT) sent = true;
            status = uint16_t(status & ~TF_ROW_SENT);
        }
    if (sent) tfClearOriginalValuesBody(record);
    return int32_t(size);
}

int32_t tfApplyChangeBlob(TFReportRecord* record, const void* block, uint32_t size) {
    if (!block) return TF_CHANGES_NO_BLOCK;
    if (size == 0) return TF_CHANGES_BAD;
    // Changes for rows another report owns go to that report.
    record = tfRowsOwner(record);
    if (!tfTableRowsOf(record)) return TF_CHANGES_BAD;
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    if (int32_t failed = BlockReader(record->table, bytes, size).run(nullptr)) return failed;
    Merge merge(record);
    if (int32_t refused = BlockReader(record->table, bytes, size).run(&merge)) {
        merge.undo();
        return refused;
    }
    merge.finish();
    if (merge.sent()) tfClearOriginalValuesBody(record);
    refresh(record);
    return TF_CHANGES_OK;
}

void tfFreeChangeBlock(TFReportRecord* record, void* block) {
    if (block) zvshrPoolFree(record->heap, block);
}
