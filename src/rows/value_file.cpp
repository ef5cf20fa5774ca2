/*
 * The large-value file of a table with disk storage, and the loading, storing and
 * freeing of item values in either storage. The file's byte layout is written and
 * read only here (see value_file.h).
 */
#include "rows/value_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/operation_failure.h"
#include "base/temp_file.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/table_rows.h"

static_assert(std::endian::native == std::endian::little, "value records are the memory forms, little-endian");

namespace {

constexpr char kSignature[4] = {'T', 'F', 'T', 'M'};
constexpr int16_t kMsgValueUnreadable = 3250;
constexpr uint64_t kFirstRecord = sizeof(kSignature);

uint8_t columnType(const TFReportRecord* record, uint32_t column) {
    return record->table->columns[column].type;
}

// Whether a slot of the column holds a file offset under this storage.
bool inFile(const TFReportRecord* record, uint32_t column, uint16_t storage) {
    return storage == 1 && column != 0 && !tfIsBlobType(columnType(record, column));
}

bool writeAll(int fd, const void* data, size_t count, uint64_t offset) {
    const char* p = static_cast<const char*>(data);
    while (count > 0) {
        ssize_t n = ::pwrite(fd, p, count, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += uint64_t(n);
        count -= size_t(n);
    }
    return true;
}

}  // namespace

TFValueFile* tfValueFileOf(const TFReportRecord* record) {
    TFTableRows* rows = record && record->table ? tfTableRows(record->table) : nullptr;
    return rows ? rows->valueFile : nullptr;
}

bool tfValueFileRead(const TFValueFile* file, uint64_t offset, size_t count, void* buffer) {
    char* p = static_cast<char*>(buffer);
    while (count > 0) {
        ssize_t n = ::pread(file->fd, p, count, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += uint64_t(n);
        count -= size_t(n);
    }
    return true;
}

namespace {

// Reads a value's bytes, which must be there: a record that cannot be read ends the
// operation that needs it (never a value read as null).
void readOrFail(const TFValueFile* file, uint64_t offset, size_t count, void* buffer) {
    if (!tfValueFileRead(file, offset, count, buffer)) throw TFOperationFailure(kMsgValueUnreadable);
}

}  // namespace

uint64_t tfValueFileAppend(TFValueFile* file, const void* data, size_t count) {
    uint64_t at = file->end;
    if (!writeAll(file->fd, data, count, at)) return 0;
    file->end += count;
    return at;
}

bool tfCreateValueFile(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (table->dataStorage > 1) table->dataStorage = 0;
    if (table->dataStorage == 0) return true;
    TFTableRows* rows = tfTableRows(table);
    if (!rows) return false;
    if (rows->valueFile) return true;
    auto* file = static_cast<TFValueFile*>(zvshrPoolAlloc(record->heap, sizeof(TFValueFile), 0));
    file->name = tfTempFileName(record->heap, 0);
    int fd = -1;
    if (file->name) {
        // Unlinked as soon as it is open: it goes when closed, or when the process ends.
        const std::string path = zvshrUtf16ToUtf8(file->name);
        do {
            fd = ::open(path.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        ::unlink(path.c_str());
    }
    if (fd < 0 || !writeAll(fd, kSignature, sizeof(kSignature), 0)) {
        if (fd >= 0) ::close(fd);
        zvshrPoolFree(record->heap, file->name);
        zvshrPoolFree(record->heap, file);
        table->dataStorage = 0;
        return false;
    }
    file->fd = fd;
    file->end = kFirstRecord;
    rows->valueFile = file;
    return true;
}

void tfCloseValueFile(TFReportRecord* record) {
    TFTableRows* rows = record->table ? tfTableRows(record->table) : nullptr;
    if (!rows || !rows->valueFile) return;
    ::close(rows->valueFile->fd);
    zvshrPoolFree(record->heap, rows->valueFile->name);
    zvshrPoolFree(record->heap, rows->valueFile);
    rows->valueFile = nullptr;
}

void tfTruncateValueFile(TFReportRecord* record) {
    TFValueFile* file = tfValueFileOf(record);
    if (!file) return;
    if (::ftruncate(file->fd, off_t(kFirstRecord)) == 0) file->end = kFirstRecord;
}

uint64_t tfValueFileWriteItem(TFReportRecord* record, uint32_t column, const void* value) {
    TFValueFile* file = tfValueFileOf(record);
    if (!file) return 0;
    uint8_t type = columnType(record, column);
    if (!tfIsTextType(type)) {
        size_t size = tfItemValueFixedSize(type);
        return size ? tfValueFileAppend(file, value, size) : 0;
    }
    // The byte count and the text go out in one write so that a failure leaves no
    // half record behind the end offset.
    const char16_t* text = static_cast<const char16_t*>(value);
    size_t units = wcslen(text);
    uint32_t bytes = uint32_t(units * sizeof(char16_t));
    std::vector<unsigned char> record_(4 + size_t(bytes));
    for (int i = 0; i < 4; ++i) record_[size_t(i)] = static_cast<unsigned char>(bytes >> (8 * i));
    for (size_t i = 0; i < units; ++i) {
        record_[4 + 2 * i] = static_cast<unsigned char>(text[i] & 0xFF);
        record_[5 + 2 * i] = static_cast<unsigned char>(text[i] >> 8);
    }
    return tfValueFileAppend(file, record_.data(), record_.size());
}

const void* tfLoadItemValue(TFReportRecord* record, uint32_t column, uint16_t storage, TFItemSlot value) {
    if (!value) return nullptr;
    if (!inFile(record, column, storage)) return reinterpret_cast<const void*>(uintptr_t(value));
    const TFValueFile* file = tfValueFileOf(record);
    if (!file) throw TFOperationFailure(kMsgValueUnreadable);
    uint8_t type = columnType(record, column);
    if (tfIsTextType(type)) {
        unsigned char count[4];
        readOrFail(file, value, 4, count);
        uint32_t bytes = uint32_t(count[0]) | uint32_t(count[1]) << 8 | uint32_t(count[2]) << 16 |
                         uint32_t(count[3]) << 24;
        std::vector<unsigned char> raw(bytes);
        readOrFail(file, value + 4, bytes, raw.data());
        size_t units = bytes / 2;
        auto* text = static_cast<char16_t*>(zvshrPoolAlloc(record->heap, (units + 1) * sizeof(char16_t), 0));
        for (size_t i = 0; i < units; ++i) text[i] = char16_t(raw[2 * i] | raw[2 * i + 1] << 8);
        return text;
    }
    size_t size = tfItemValueFixedSize(type);
    if (!size) throw TFOperationFailure(kMsgValueUnreadable);
    void* block = zvshrPoolAlloc(record->heap, size, 0);
    if (!tfValueFileRead(file, value, size, block)) {
        zvshrPoolFree(record->heap, block);
        throw TFOperationFailure(kMsgValueUnreadable);
    }
    return block;
}

void tfReleaseItemValue(TFReportRecord* record, uint32_t column, uint16_t storage, const void* value) {
    if (value && inFile(record, column, storage)) zvshrPoolFree(record->heap, const_cast<void*>(value));
}

namespace {

// Every item value and kept original of a buffer that the storage switch converts (not
// blobs, not nulls), in the order both passes of a switch visit them: per row, per
// column, the original before the current value. `visit` gets the image and column.
template <typename F>
void forEachConvertible(const TFCellStore& s, TFDataBuffer* buffer, F&& visit) {
    if (!buffer) return;
    uint32_t n = uint32_t(s.layout->cells.size());
    for (uint32_t r = 0; r < buffer->rowCount(); ++r) {
        TFRow* row = buffer->row(r);
        for (uint32_t c = 1; c < n; ++c) {
            if (s.layout->cells[c].kind == TF_CELL_BLOCK) continue;
            if (tfRowHasOriginal(s, row, c)) {
                const unsigned char* kept = tfOriginalsImage(s, tfRowOriginals(s, row));
                if (!tfCellIsNull(s, kept, c)) visit(kept, c);
            }
            if (!tfCellIsNull(s, row->image(), c)) visit(row->image(), c);
        }
    }
}

// Makes every row of the buffer again in the layout of `to`. Blob words and the
// trailer move as they are; `put` puts the converted value of the next visited cell
// (in forEachConvertible's order) into the new image. The old records are freed.
template <typename F>
void rebuildRows(const TFCellStore& from, const TFCellStore& to, TFDataBuffer* buffer, F&& put) {
    if (!buffer) return;
    uint32_t n = uint32_t(from.layout->cells.size());
    for (uint32_t r = 0; r < buffer->rowCount(); ++r) {
        TFRow* old = buffer->row(r);
        TFRow* row = tfNewRowRecord(to);
        row->trailer = old->trailer;
        row->trailer.bits[0] = row->trailer.bits[1] = 0;
        // The side entries stay with the identifier; the originals block is made again.
        unsigned char* oldOriginals = tfRowOriginals(from, old);
        unsigned char* newOriginals = nullptr;
        if (oldOriginals) {
            newOriginals = tfNewOriginals(to);
            std::memcpy(newOriginals, oldOriginals, from.layout->keptBytes);
        }
        for (uint32_t c = 1; c < n; ++c) {
            bool kept = tfKeptBitSet(oldOriginals, c);
            unsigned char* oldKept = kept ? tfOriginalsImage(from, oldOriginals) : nullptr;
            unsigned char* newKept = kept ? tfOriginalsImage(to, newOriginals) : nullptr;
            if (from.layout->cells[c].kind == TF_CELL_BLOCK) {
                if (kept) tfCellMove(from, oldKept, newKept, c);
                tfCellMove(from, old->image(), row->image(), c);
                continue;
            }
            if (kept && !tfCellIsNull(from, oldKept, c)) {
                put(newKept, c);
                tfCellFree(from, oldKept, c);
            }
            if (!tfCellIsNull(from, old->image(), c)) {
                put(row->image(), c);
                tfCellFree(from, old->image(), c);
            }
        }
        // The old block goes through the extra block both records reach for now.
        tfFreeOriginalsBlock(from, old);
        tfSetRowOriginals(to, row, newOriginals);
        tfFreeReplacedRowRecord(from, old);
        buffer->rows()[r] = row;
    }
}

void setBufferStorage(TFTableRows* rows, uint16_t storage) {
    TFDataBuffer* buffers[] = {rows->primary, rows->deleted, rows->filter};
    for (TFDataBuffer* b : buffers)
        if (b) b->SetStorage(storage);
}

// Memory to disk: every value is written first; only when all writes went through are
// the rows made again with the offsets and the memory values freed.
int toDisk(TFReportRecord* record, TFTableRows* rows) {
    TFTableBlock* table = record->table;
    table->dataStorage = 1;
    if (!tfCreateValueFile(record)) return -1;
    TFCellStore from = tfTableCells(record, 0), to = tfTableCells(record, 1);
    TFDataBuffer* buffers[] = {rows->deleted, rows->primary, rows->filter};
    std::vector<uint64_t> offsets;
    bool failed = false;
    std::u16string wide;   // a text kept one byte a unit, widened
    for (TFDataBuffer* b : buffers)
        forEachConvertible(from, b, [&](const unsigned char* image, uint32_t c) {
            if (failed) return;
            uint64_t at = tfValueFileWriteItem(record, c, tfCellReadInto(from, image, c, wide));
            failed = at == 0;
            offsets.push_back(at);
        });
    if (failed) {
        tfCloseValueFile(record);
        table->dataStorage = 0;
        return -1;
    }
    size_t next = 0;
    for (TFDataBuffer* b : buffers)
        rebuildRows(from, to, b, [&](unsigned char* image, uint32_t c) {
            TFCellValue value;
            value.word = offsets[next++];
            tfCellPut(to, image, c, value);
        });
    setBufferStorage(rows, 1);
    return 0;
}

// Disk to memory: every value is read first; a record that cannot be read leaves the
// table on disk as it was.
int toMemory(TFReportRecord* record, TFTableRows* rows) {
    TFCellStore from = tfTableCells(record, 1), to = tfTableCells(record, 0);
    TFDataBuffer* buffers[] = {rows->deleted, rows->primary, rows->filter};
    std::vector<std::pair<uint32_t, const void*>> copies;
    try {
        for (TFDataBuffer* b : buffers)
            forEachConvertible(from, b, [&](const unsigned char* image, uint32_t c) {
                copies.emplace_back(c, tfCellLoad(from, image, c));
            });
    } catch (const TFOperationFailure&) {
        for (auto& [c, copy] : copies) tfCellRelease(from, c, copy);
        return -1;
    }
    size_t next = 0;
    for (TFDataBuffer* b : buffers)
        rebuildRows(from, to, b, [&](unsigned char* image, uint32_t c) {
            const void* copy = copies[next++].second;
            TFCellValue value;
            tfCellPrepare(to, c, copy, false, &value);
            tfCellPut(to, image, c, value);
            tfCellRelease(from, c, copy);
        });
    tfCloseValueFile(record);
    record->table->dataStorage = 0;
    setBufferStorage(rows, 0);
    return 0;
}

}  // namespace

int tfSetDataStorage(TFReportRecord* record, uint16_t storage) {
    TFTableBlock* table = record->table;
    if (!table || storage > 1) return -1;
    if (table->dataStorage == storage) return 0;
    TFTableRows* rows = tfTableRowsOf(record);
    return storage == 1 ? toDisk(record, rows) : toMemory(record, rows);
}
