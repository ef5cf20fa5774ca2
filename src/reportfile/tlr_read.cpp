/*
 * The reading operations of the report file objects (see tlr_file.h): data streams
 * into fresh buffers, original values into their rows, the child lookup and the
 * definition text. Every count read is checked against the bytes that follow it and
 * every item against its column's type before anything is made for it.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "definition/compile.h"
#include "host/shr/heap.h"
#include "host/shr/swap.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/blob_column.h"
#include "platform/little_endian.h"
#include "reportfile/child_lookup.h"
#include "reportfile/fresh_rows.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_items.h"
#include "reportfile/tlr_layout.h"
#include "rows/blob_values.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/row_cells.h"
#include "rows/table_rows.h"
#include "storage/storage_wrapper.h"
#include "tabulaform.h"

namespace {

// The most bytes a definition text stream may have.
constexpr uint64_t kMostSourceBytes = uint64_t(1) << 30;

[[noreturn]] void refuse() { throw TFTLRBroken{}; }

struct Header {
    int32_t version;
    bool hasArguments;
    uint32_t columns;
};

Header readHeader(TFTLRReader& in) {
    uint8_t bytes[TF_TLR_HEADER_SIZE];
    in.bytes(bytes, TF_TLR_HEADER_SIZE);
    in.setSwapped(bytes[6] != 0);
    uint32_t columns = pfGetU32(bytes + 8);
    if (in.swapped()) columns = zvshrSwap32(columns);
    return {tfTLRHeaderVersion(bytes), bytes[7] != 0, columns};
}

// The column records must describe the table's columns (names are not compared).
void readColumnRecords(TFTLRReader& in, const TFTableBlock* table, int32_t version, bool ansi) {
    const uint32_t units = tfTLRLongColumnRecords(version) ? TF_TLR_LONG_NAME_UNITS : TF_TLR_SHORT_NAME_UNITS;
    const uint32_t nameBytes = ansi ? units : units * 2;
    in.need(table->descriptorCount, nameBytes + 6);
    for (uint32_t c = 0; c < table->descriptorCount; ++c) {
        in.skip(nameBytes);
        const uint32_t length = in.u32();
        const uint8_t type = in.u8();
        const uint8_t places = in.u8();
        if (c == 0) continue;
        const TFTableColumn& column = table->columns[c];
        if (type != column.type || length != column.width || places != column.places) refuse();
    }
}

// The count of a blob value: a block {u32 n, n bytes} of length n + 4.
uint32_t blobCount(TFTLRReader& in, uint32_t length) {
    if (length < 4) refuse();
    in.need(length, 1);
    const uint32_t count = in.u32();
    if (count != length - 4) refuse();
    return count;
}

// A blob value that no row keeps (a column shown by no presenting object) is read
// past.
void skipBlobItem(TFTLRReader& in, uint32_t length) {
    if (length == TF_TLR_NULL_ITEM) return;
    in.skip(blobCount(in, length));
}

// The bytes of a blob value; false for a null one.
bool readBlock(TFTLRReader& in, uint32_t length, std::vector<uint8_t>* bytes) {
    bytes->clear();
    if (length == TF_TLR_NULL_ITEM) return false;
    const uint32_t count = blobCount(in, length);
    bytes->resize(count);
    in.bytes(bytes->data(), count);
    return true;
}

// A blob value becomes the row's item, made once its bytes are read: a table-blob
// item for a value, an ink item always (with the background picture that follows
// the ink in the UTF-16 form).
void readBlobItem(TFTLRReader& in, uint32_t length, const TFCellStore& cells, TFRow* row, uint32_t index,
                  uint32_t column, bool ink, bool withBackground) {
    std::vector<uint8_t> bytes, background;
    const bool present = readBlock(in, length, &bytes);
    const bool hasBackground = withBackground && readBlock(in, in.u32(), &background);
    if (!present && !ink) return;
    void* value = tfBlobValueFromBytes(cells.record, column, int32_t(index), 0, present ? bytes.data() : nullptr,
                                       uint32_t(bytes.size()), hasBackground ? &background : nullptr);
    if (!value) throw TFTLRBroken{};
    TFCellValue prepared;
    tfCellPrepare(cells, column, value, true, &prepared);
    tfCellPut(cells, row->image(), column, prepared);
}

void readArguments(TFTLRReader& in, TFFreshRows& into, const TFTLRValueForm& form) {
    const uint16_t count = in.u16();
    in.need(count, 7);
    into.arguments.clear();
    into.arguments.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        TFFreshRows::Argument argument{in.u8(), in.u16(), {}};
        const uint32_t length = in.u32();
        const bool single = argument.elements == 0xFFFF && tfKeptTypeCarried(argument.type);
        if (single) {
            argument.value.read(in, argument.type, length, form);
        } else if (length != TF_TLR_NULL_ITEM) {
            in.need(length, 1);
            in.skip(length);
        }
        into.arguments.push_back(std::move(argument));
    }
    into.argumentsRead = true;
}

std::u16string readName(TFTLRReader& in, uint32_t units, bool ansi) {
    std::u16string name;
    if (ansi) {
        std::string bytes(units, '\0');
        in.bytes(bytes.data(), units);
        const size_t end = bytes.find('\0');
        if (end == std::string::npos) refuse();
        name = tfTLRFromAnsi(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(end));
    } else {
        name.resize(units);
        for (char16_t& c : name) c = in.u16();
        const size_t end = name.find(u'\0');
        if (end == std::u16string::npos) refuse();
        name.resize(end);
    }
    return name;
}

// The identifiers the live rows of a table hold, so that no two rows share one (a
// row's side entries are found by it): a row read takes the identifier it was saved
// with when no row that stays holds it. Rows that stay are those read so far and the
// rows kept aside in query mode, one bit each in pages of 65,536 identifiers made
// when first marked. The rows the read replaces (the three buffers' rows, freed when
// the rows read are installed) give theirs up for a fresh one.
class HeldRowIds {
public:
    HeldRowIds(TFTableBlock* table, const TFFreshRows& read) : table_(table) {
        TFTableRows* rows = tfTableRows(table);
        const TFDataBuffer* staying[] = {rows ? rows->kept : nullptr, read.buffer(0), read.buffer(1), read.buffer(2)};
        for (const TFDataBuffer* b : staying)
            for (uint32_t i = 0; b && i < b->rowCount(); ++i) Mark(b->row(i)->trailer.id, true);
        TFDataBuffer* replaced[] = {rows ? rows->primary : nullptr, rows ? rows->deleted : nullptr,
                                    rows ? rows->filter : nullptr};
        for (TFDataBuffer* b : replaced)
            for (uint32_t i = 0; b && i < b->rowCount(); ++i) replaced_.emplace(b->row(i)->trailer.id, b->row(i));
    }
    // Gives the row read the identifier when no row that stays holds it (a row to be
    // replaced that holds it takes a fresh one), raising the counter past it; else
    // the row keeps its own. The row's identifier is marked held either way.
    void Take(const TFCellStore& cells, TFRow* row, uint32_t id) {
        Mark(row->trailer.id, true);
        if (id == 0 || Held(id)) return;
        if (auto found = replaced_.find(id); found != replaced_.end()) {
            // The replaced row moves to a fresh identifier, where a later row read may
            // claim it in turn.
            TFRow* moved = found->second;
            replaced_.erase(found);
            tfRenumberRow(cells, moved, ++table_->rowCounter);
            replaced_.emplace(table_->rowCounter, moved);
        }
        Mark(row->trailer.id, false);
        tfRenumberRow(cells, row, id);
        Mark(id, true);
        if (id > table_->rowCounter) table_->rowCounter = id;
    }

private:
    bool Held(uint32_t id) const {
        const uint32_t page = id >> kPageBits;
        return page < pages_.size() && pages_[page] && (pages_[page][(id & kPageMask) >> 6] >> (id & 63)) & 1;
    }
    void Mark(uint32_t id, bool held) {
        const uint32_t page = id >> kPageBits;
        if (page >= pages_.size()) pages_.resize(page + 1);
        if (!pages_[page]) pages_[page] = std::make_unique<uint64_t[]>(kPageWords);
        uint64_t& word = pages_[page][(id & kPageMask) >> 6];
        word = held ? word | (uint64_t(1) << (id & 63)) : word & ~(uint64_t(1) << (id & 63));
    }

private:
    static constexpr uint32_t kPageBits = 16, kPageMask = (1u << kPageBits) - 1, kPageWords = (1u << kPageBits) / 64;
    TFTableBlock* table_;
    std::vector<std::unique_ptr<uint64_t[]>> pages_;
    std::unordered_map<uint32_t, TFRow*> replaced_;
};

} // namespace

bool tfTLRReadHeader(TFStream* stream, uint8_t* header) {
    try {
        TFTLRReader in(stream);
        in.bytes(header, TF_TLR_HEADER_SIZE);
        return true;
    } catch (const TFTLRBroken&) {
        return false;
    }
}

int16_t TFUnicodeTLRFile::ReadData(TFStream* stream, TFTabulaform* report, int kind, TFFreshRows& into,
                                   bool rowStates) {
    TFReportRecord* record = report->record();
    const TFTableBlock* table = record->table;
    if (!table || kind < 0 || kind > 2) return TF_TLR_FAILED;
    try {
        TFTLRReader in(stream);
        const Header header = readHeader(in);
        if (header.columns != table->descriptorCount) return TF_TLR_FAILED;
        const TFTLRValueForm form{ansi(), header.version < 105};
        if (kind == 0) readColumnRecords(in, table, header.version, form.ansi);
        const uint32_t rows = in.u32();
        in.need(rows, uint64_t(header.columns) * 4 + (rowStates ? TF_TLR_ROW_HEADER_SIZE : 0));
        TFDataBuffer* buffer = into.buffer(kind);
        const uint32_t first = buffer->rowCount();
        const TFCellStore cells = buffer->cells();
        TFTableBlock* target = record->table;
        std::unique_ptr<HeldRowIds> held;
        if (rowStates) held = std::make_unique<HeldRowIds>(target, into);
        TFTLRValue value;
        for (uint32_t r = 0; r < rows; ++r) {
            const uint32_t index = first + r;
            TFRow* row = buffer->MakeRowAt(index);
            uint16_t status = 0;
            uint32_t id = 0, changes = 0;
            for (uint32_t c = 0; c < header.columns; ++c) {
                if (c == 0 && rowStates) {
                    status = in.u16();
                    id = in.u32();
                    in.u32();   // the second identifier and the fourth word have no counterpart in a row
                    changes = in.u32();
                    in.u32();
                }
                const uint32_t length = in.u32();
                const uint8_t type = table->columns[c].type;
                if (c == 0) {
                    if (length != TF_TLR_NULL_ITEM) refuse();
                    continue;
                }
                if (tfIsBlobType(type)) {
                    const uint16_t presenter = tfBlobPresenterKind(table->columns[c]);
                    if (presenter)
                        readBlobItem(in, length, cells, row, index, c, presenter == TF_OBJ_INKPIC,
                                     presenter == TF_OBJ_INKPIC && !form.ansi);
                    else skipBlobItem(in, length);
                    continue;
                }
                value.read(in, type, length, form);
                if (value.null()) continue;
                // The cells of a row just made are empty.
                TFCellValue prepared;
                if (!tfCellPrepare(cells, c, value.memory(), false, &prepared)) refuse();
                tfCellPut(cells, row->image(), c, prepared);
            }
            // A row read without its header is an unchanged row with the fresh
            // identifier it was given.
            // The saved identifier stands unless a row that stays holds it (the file
            // repeats it, a row kept aside has it) or it leaves the counter no room for
            // the rows still to come: then the row keeps its fresh one.
            row->trailer.status = status;
            if (rowStates) held->Take(cells, row, id <= UINT32_MAX - rows ? id : 0);
            tfSetRowChangeCount(cells, row, changes);
        }
        if (kind == 0 && header.hasArguments) readArguments(in, into, form);
        return 0;
    } catch (const TFTLRBroken&) {
        return TF_TLR_FAILED;
    }
}

int16_t TFUnicodeTLRFile::ReadStoredColumns(TFStream* stream, std::vector<TFCrosstabSourceColumn>& columns,
                                            uint32_t* rows) {
    try {
        TFTLRReader in(stream);
        const Header header = readHeader(in);
        if (header.columns == 0 || header.columns > UINT16_MAX) return TF_TLR_FAILED;
        const uint32_t units =
            tfTLRLongColumnRecords(header.version) ? TF_TLR_LONG_NAME_UNITS : TF_TLR_SHORT_NAME_UNITS;
        in.need(header.columns, (ansi() ? units : units * 2) + 6);
        std::vector<TFCrosstabSourceColumn> read;
        for (uint32_t c = 0; c < header.columns; ++c) {
            std::u16string name = readName(in, units, ansi());
            const uint32_t length = in.u32();
            const uint8_t type = in.u8();
            const uint8_t places = in.u8();
            if (c > 0) read.push_back({std::move(name), type, length, places});
        }
        *rows = in.u32();
        columns = std::move(read);
        return 0;
    } catch (const TFTLRBroken&) {
        return TF_TLR_FAILED;
    }
}

int16_t TFUnicodeTLRFile::ReadOriginalValues(TFStream* stream, TFTabulaform* report, TFDataBuffer* rows) {
    const TFTableBlock* table = report->record()->table;
    if (!table || !rows) return TF_TLR_FAILED;
    try {
        TFTLRReader in(stream);
        const Header header = readHeader(in);
        if (header.columns != table->descriptorCount) return TF_TLR_FAILED;
        const TFTLRValueForm form{ansi(), header.version < 105};
        const uint32_t count = in.u32();
        if (count > rows->rowCount()) return TF_TLR_FAILED;
        in.need(count, uint64_t(header.columns) * 4);
        const TFCellStore s = rows->cells();
        TFTLRValue value;
        for (uint32_t r = 0; r < count; ++r) {
            for (uint32_t c = 0; c < header.columns; ++c) {
                const uint32_t length = in.u32();
                if (length == TF_TLR_NULL_ITEM) continue;
                const uint8_t type = table->columns[c].type;
                if (c == 0 || tfIsBlobType(type)) refuse();
                if (length == TF_TLR_NULL_ORIGINAL) {
                    value = TFTLRValue();
                } else {
                    value.read(in, type, length, form);
                }
                TFCellValue prepared;
                if (!tfCellPrepare(s, c, value.memory(), false, &prepared)) refuse();
                rows->CreateOriginals(r);
                TFRow* row = rows->row(r);
                unsigned char* kept = tfOriginalsImage(s, tfRowOriginals(s, row));
                if (tfRowHasOriginal(s, row, c)) tfCellFree(s, kept, c);
                tfCellPut(s, kept, c, prepared);
                tfSetKept(tfRowOriginals(s, row), c, true);
            }
        }
        return 0;
    } catch (const TFTLRBroken&) {
        return TF_TLR_FAILED;
    }
}

int32_t TFUnicodeTLRFile::ReadChildLookup(TFStream* stream, TFChildLookup& out) {
    try {
        TFTLRReader in(stream);
        // An empty lookup is one of a file without children.
        if (in.left() == 0) return 0;
        const uint32_t count = in.u32();
        if (count == 0) return 0;
        const bool texts8 = ansi();
        in.need(count, texts8 ? TF_TLR_ANSI_LOOKUP_ENTRY_SIZE : TF_TLR_LOOKUP_ENTRY_SIZE);
        TFChildLookup read;
        for (uint32_t i = 0; i < count; ++i) {
            std::u16string name = readName(in, TF_TLR_LOOKUP_NAME_UNITS, texts8);
            const uint16_t number = in.u16();
            if (!read.find(name)) read.add(std::move(name), number);
        }
        out = std::move(read);
        return 1;
    } catch (const TFTLRBroken&) {
        return TF_TLR_FAILED;
    }
}

TFReportRecord* TFUnicodeTLRFile::LoadSource(TFStorage* storage, TFHostObject* host, uint16_t child) {
    if (!storage) return nullptr;
    const std::u16string name =
        child == TF_TLR_NO_CHILD ? std::u16string(TF_TLR_SOURCE) : tfTLRNumbered(TF_TLR_SOURCE, child);
    TFStream* stream = nullptr;
    if (storage->OpenStream(name.c_str(), nullptr, TF_TLR_OPEN_MODE, 0, &stream) != S_OK) return nullptr;
    std::u16string text;
    try {
        TFTLRReader in(stream);
        if (in.left() > kMostSourceBytes) refuse();
        const auto size = uint32_t(in.left());
        if (ansi()) {
            std::string bytes(size, '\0');
            in.bytes(bytes.data(), size);
            text = tfTLRFromAnsi(reinterpret_cast<const uint8_t*>(bytes.data()), size);
        } else {
            if (size % 2) refuse();
            text.resize(size / 2);
            in.bytes(text.data(), size);
        }
    } catch (const TFTLRBroken&) {
        text.clear();
    }
    stream->Release();
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    if (text.empty()) return nullptr;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    return tfCompileReport(text.c_str(), error, host);
}
