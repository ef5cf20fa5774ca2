/*
 * The table-data writer's Excel workbooks (see data_writer.h): Excel 5 (BIFF5,
 * stream "Book") and Excel 8 (BIFF8, stream "Workbook") in a compound file, made
 * through the platform's storage (StgCreateDocfile, IStorage, IStream). The
 * workbook globals (BOF, CODEPAGE, five FONTs, the three date and time FORMATs, the
 * sixteen standard XFs and one per format, STYLE, BOUNDSHEET and, for Excel 8, the
 * shared strings) are followed by the one worksheet (BOF, DIMENSIONS, COLINFO, the
 * cells, EOF). Dates and times are numbers of days from 1899-12-30 with their XF;
 * a date before 1900-03-01 is saved as its text.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/shr/data_writer_format.h"
#include "host/shr/datetime.h"
#include "host/shr/datetime_calendar.h"
#include "host/shr/decimal.h"
#include "host/shr/file.h"
#include "platform/little_endian.h"
#include "platform/storage.h"

namespace {

void record(std::string& out, uint16_t number, const std::string& data) {
    pfAppendU16(out, number);
    pfAppendU16(out, uint32_t(data.size()));
    out += data;
}
void putUtf16(std::string& out, std::u16string_view text) {
    const size_t at = out.size();
    out.resize(at + 2 * text.size());
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out.data()) + at;
    for (char16_t c : text) {
        pfPutU16(bytes, c);
        bytes += 2;
    }
}
constexpr size_t kMaxRecordData = 8224;   // the most data bytes of a record

// Copies `n` bytes: a short run, as most texts of a sheet are, by two fixed-size
// moves that may overlap, a long one by memcpy.
inline void copyBytes(uint8_t* to, const void* from, size_t n) {
    const auto* f = static_cast<const uint8_t*>(from);
    if (n > 16) {
        std::memcpy(to, f, n);
    } else if (n >= 8) {
        std::memcpy(to, f, 8);
        std::memcpy(to + n - 8, f + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, f, 4);
        std::memcpy(to + n - 4, f + n - 4, 4);
    } else {
        for (size_t i = 0; i < n; ++i) to[i] = f[i];
    }
}

// Bytes made at their end, as the worksheet's records are: each written in place,
// the room grown by doubling and never cleared first.
class GrowingBytes {
public:
    void Reserve(size_t bytes) {
        if (bytes > room_) Move(bytes);
    }
    // Room for `bytes` more at the end, now counted among the bytes.
    uint8_t* Extend(size_t bytes) {
        Ensure(bytes);
        return Claim(bytes);
    }
    // Room for `bytes` more at the end, so that the Claim calls up to that many
    // need not look.
    void Ensure(size_t bytes) {
        if (size_ + bytes > room_) Move(std::max(2 * room_, size_ + bytes));
    }
    // `bytes` more at the end out of the room an Ensure call made.
    uint8_t* Claim(size_t bytes) {
        uint8_t* at = bytes_.get() + size_;
        size_ += bytes;
        return at;
    }
    void Record(uint16_t number, const std::string& data) {
        uint8_t* at = Extend(4 + data.size());
        pfPutU16(at, number);
        pfPutU16(at + 2, uint16_t(data.size()));
        if (!data.empty()) std::memcpy(at + 4, data.data(), data.size());
    }
    size_t Size() const { return size_; }
    void Clear() { size_ = 0; }   // the room kept
    uint8_t* At(size_t offset) { return bytes_.get() + offset; }
    const uint8_t* At(size_t offset) const { return bytes_.get() + offset; }
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(bytes_.get()), size_}; }

private:
    void Move(size_t room) {
        auto bigger = std::make_unique_for_overwrite<uint8_t[]>(room);
        if (size_) std::memcpy(bigger.get(), bytes_.get(), size_);
        bytes_ = std::move(bigger);
        room_ = room;
    }
    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0, room_ = 0;
};

// The workbook's shared strings, each kept once, numbered in the order first seen:
// they lie end to end as the SST lays out its strings (length, flag byte, one byte a
// character or two), so that the records are cut from them as they stand, and an
// open-addressing table of their numbers finds a string by its stored form. Where
// the SST and its CONTINUE records end is laid out as each string comes: a
// string's header never splits, and characters that go on in a CONTINUE are led by
// their flag byte again.
class ZVSharedStrings {
public:
    // The end of a record before the last: at byte `at` of Bytes(), after `data`
    // bytes of data; the next record is a CONTINUE led by the flag byte `lead`, or by
    // none (-1) when a string's header starts it.
    struct Cut {
        size_t at;
        size_t data;
        int lead;
    };
    // A string's units with what one pass over them finds: the hash that places it
    // in the table and whether a unit lies above 0xFF (two bytes a unit in the file).
    struct Text {
        std::u16string_view units;
        uint32_t hash;
        bool wide;
    };
    // A text kept one byte a unit, with the hash its units have as UTF-16.
    struct NarrowText {
        std::string_view bytes;
        uint32_t hash;
    };
    // A string as the SST keeps its characters (one byte a unit, or two with
    // `wide`): one text has one stored form, so equal forms are equal texts.
    struct Key {
        std::string_view bytes;
        uint32_t hash;
        bool wide;
        // Units of one byte, or two with `wide`.
        size_t Units() const { return bytes.size() >> wide; }
    };
    // The text up to its terminator, cut to at most `most` units at a character.
    static Text TextOf(const char16_t* text, size_t most) {
        const Pass<char16_t> pass = Walked<true>(text);
        if (pass.units <= most)
            return {std::u16string_view(text, pass.units), Finished(pass.hash), pass.any > 0xFF};
        return TextOf(zvshrCutText(std::u16string_view(text, pass.units), most));
    }
    static Text TextOf(std::u16string_view text) {
        const Pass<char16_t> pass = Hashed<true>(text.data(), text.size());
        return {text, Finished(pass.hash), pass.any > 0xFF};
    }
    // The bytes up to their terminator, cut to at most `most` units, hashed as TextOf
    // hashes the same units.
    static NarrowText NarrowTextOf(const unsigned char* text, size_t most) {
        Pass<unsigned char> pass = Walked<false>(text);
        if (pass.units > most) pass = Hashed<false>(text, most);
        return {std::string_view(reinterpret_cast<const char*>(text), pass.units), Finished(pass.hash)};
    }

    uint32_t Count() const { return uint32_t(starts_.size()); }
    const std::vector<Cut>& Cuts() const { return cuts_; }
    // The data bytes of the last record (the SST's own counts among them when it is
    // the only one).
    size_t LastRecordData() const { return recordData_; }
    // The strings end to end: per string its length (2 bytes), its flag (1 for two
    // bytes a character) and its characters.
    std::string_view Bytes() const { return bytes_.Bytes(); }
    // Room for `strings` strings of `bytes` bytes in all, the table sized for them:
    // with the slots asked for ahead of their use (Prefetch), one table made once
    // costs a save less than one grown and rehashed as the strings come.
    void Reserve(size_t strings, size_t bytes) {
        starts_.reserve(strings);
        bytes_.Reserve(bytes);
        Expect(strings);
    }
    // Room for `more` strings without the table growing, and the processor asked for
    // the table's slot of a hash ahead of its Index (valid while the table keeps that
    // room).
    void Expect(size_t more) {
        size_t size = std::max<size_t>(64, slots_.size());
        while ((starts_.size() + more + 1) * 2 > size) size *= 2;
        if (size > slots_.size()) Grow(size);
    }
    void Prefetch(uint32_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
    // The string's number, a new one for a string not seen before.
    uint32_t Index(const Key& key) {
        if ((starts_.size() + 1) * 2 > slots_.size()) Grow(std::max<size_t>(64, slots_.size() * 2));
        // The table's address and mask held in locals: the bytes Append writes through
        // a byte pointer could otherwise be taken to change them.
        Slot* const slots = slots_.data();
        const size_t mask = slots_.size() - 1;
        for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.string == kEmpty) {
                const uint32_t string = Count();
                slot = {string, key.hash};
                Append(key);
                return string;
            }
            // The hash kept in the slot spares a look at the bytes of most others.
            if (slot.hash == key.hash && Holds(slot.string, key)) return slot.string;
        }
    }
    // The stored form of a text's units (one byte a unit unless `wide`), `out` room
    // for it.
    static void Store(const Text& text, uint8_t* out) {
        const char16_t* units = text.units.data();
        const size_t n = text.units.size();
        size_t i = 0;
        if (text.wide) {
            for (; i < n; ++i) pfPutU16(out + 2 * i, units[i]);
            return;
        }
        if constexpr (std::endian::native == std::endian::little) {
            // Four units narrowed at a time: the low bytes of a 64-bit load.
            for (; i + 4 <= n; i += 4) {
                uint64_t v;
                std::memcpy(&v, units + i, sizeof v);
                const uint32_t b = uint32_t((v & 0xFF) | (v >> 8 & 0xFF00) | (v >> 16 & 0xFF0000) | (v >> 24 & 0xFF000000));
                std::memcpy(out + i, &b, sizeof b);
            }
        }
        for (; i < n; ++i) out[i] = uint8_t(units[i]);
    }

private:
    // The hash: FNV-1a over pairs of units, its bits mixed down at the end, as the
    // second unit of a pair reaches only the high half of a step.
    static constexpr uint32_t kHashStart = 2166136261u;
    static uint32_t Mixed(uint32_t h, uint32_t pair) { return (h ^ pair) * 16777619u; }
    static uint32_t Finished(uint32_t h) {
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        return h ^ (h >> 13);
    }
    // What one pass over a text's units (char16_t, or bytes standing for the units
    // below 0x100) finds: their count, their hash before Finished and, when the pass
    // gathers them (kGather), their bits or'ed together, where a unit above 0xFF
    // shows; a pass that does not spends nothing on them.
    template <typename Unit>
    struct Pass {
        size_t units;
        uint32_t hash;
        Unit any;
    };
    // The units up to their terminator, two a step (see Mixed): a unit that is not
    // the terminator has one after it.
    template <bool kGather, typename Unit>
    static Pass<Unit> Walked(const Unit* text) {
        uint32_t h = kHashStart;
        Unit any = 0;
        size_t n = 0;
        for (Unit a; (a = text[n]) != 0;) {
            const Unit b = text[n + 1];
            if constexpr (kGather) any |= a | b;
            if (!b) {
                h = Mixed(h, a);
                ++n;
                break;
            }
            h = Mixed(h, a | uint32_t(b) << 16);
            n += 2;
        }
        return {n, h, any};
    }
    // The first `n` units, paired as Walked pairs them.
    template <bool kGather, typename Unit>
    static Pass<Unit> Hashed(const Unit* text, size_t n) {
        uint32_t h = kHashStart;
        Unit any = 0;
        size_t i = 0;
        for (; i + 2 <= n; i += 2) {
            h = Mixed(h, text[i] | uint32_t(text[i + 1]) << 16);
            if constexpr (kGather) any |= text[i] | text[i + 1];
        }
        if (i < n) {
            h = Mixed(h, text[i]);
            if constexpr (kGather) any |= text[i];
        }
        return {n, h, any};
    }
    struct Slot {
        uint32_t string;
        uint32_t hash;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;
    void Append(const Key& key) {
        const size_t units = key.Units();
        Lay(bytes_.Size(), units, key.wide);
        starts_.push_back(bytes_.Size());
        uint8_t* out = bytes_.Extend(3 + key.bytes.size());
        pfPutU16(out, uint16_t(units));
        out[2] = key.wide ? 1 : 0;
        copyBytes(out + 3, key.bytes.data(), key.bytes.size());
    }
    // The records' ends past a string of `length` units whose header is at `at`.
    void Lay(size_t at, size_t length, bool wide) {
        // Units are one byte or two: a record's room in units is its bytes shifted.
        const unsigned shift = wide ? 1 : 0;
        const size_t unitBytes = size_t(1) << shift;
        if (recordData_ + 3 + unitBytes > kMaxRecordData) {
            cuts_.push_back({at, recordData_, -1});
            recordData_ = 0;
        }
        recordData_ += 3;
        at += 3;
        for (size_t left = length; left > 0;) {
            size_t room = (kMaxRecordData - recordData_) >> shift;
            if (room == 0) {
                cuts_.push_back({at, recordData_, wide ? 1 : 0});
                recordData_ = 1;
                room = (kMaxRecordData - recordData_) >> shift;
            }
            const size_t n = std::min(room, left);
            recordData_ += n * unitBytes;
            at += n * unitBytes;
            left -= n;
        }
    }
    // Whether string `s` is the key's.
    bool Holds(uint32_t s, const Key& key) const {
        const uint8_t* at = bytes_.At(starts_[s]);
        if (pfGetU16(at) != key.Units() || (at[2] != 0) != key.wide) return false;
        return key.bytes.empty() || std::memcmp(at + 3, key.bytes.data(), key.bytes.size()) == 0;
    }
    // The table made `size` slots (a power of two), the kept slots placed anew.
    void Grow(size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{kEmpty, 0});
        for (const Slot& kept : old) {
            if (kept.string == kEmpty) continue;
            for (size_t i = kept.hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1))
                if (slots_[i].string == kEmpty) {
                    slots_[i] = kept;
                    break;
                }
        }
    }
    GrowingBytes bytes_;
    std::vector<size_t> starts_;   // of each string in bytes_
    std::vector<Cut> cuts_;
    size_t recordData_ = 8;        // the SST's counts start its data
    std::vector<Slot> slots_;
};

constexpr size_t kNumberRecord = 18;   // NUMBER: header, row, column, XF, double
constexpr size_t kLabelRecord = 14;    // LABELSST: header, row, column, XF, string number
constexpr size_t kByteLabelRecord = 4 + 8 + 255;   // LABEL at its longest: header, cell, text
constexpr size_t kMostReserved = size_t(64) << 20;
constexpr uint32_t kMostColumns = 256;
constexpr size_t kMostLabelUnits = 32767;   // of an Excel 8 text
constexpr uint16_t kCellXf = 15;        // the default cell XF
constexpr uint16_t kFirstDateXf = 16;   // date, time, date-time: XF 16 to 18 (formats 164 to 166)
const char16_t* const kFormats[] = {u"yyyy\\-mm\\-dd", u"hh:mm:ss", u"yyyy\\-mm\\-dd hh:mm:ss"};

class WorkbookFormat : public ZVDataFormat {
public:
    explicit WorkbookFormat(bool eight) : eight_(eight) {}
    uint32_t maxRows() const override { return eight_ ? 65536 : 16384; }
    uint32_t maxColumns() const override { return kMostColumns; }
    // Excel 8 keeps a text of units below 0x100 one byte a unit: such a text comes as
    // it is.
    bool takesNarrowText() const override { return eight_; }

    bool start(ZVDataWriter& w) override {
        const uint32_t rows = w.rows + (w.headings() ? 1 : 0);
        std::string d;
        if (eight_) {
            pfAppendU32(d, 0);
            pfAppendU32(d, rows);
        } else {
            pfAppendU16(d, 0);
            pfAppendU16(d, rows);
        }
        pfAppendU16(d, 0);
        pfAppendU16(d, w.columnCount);
        pfAppendU16(d, 0);
        // Room for every cell, so that the sheet and the strings grow once.
        size_t rowBytes = 0, rowUnits = 0, rowTexts = 0;
        for (const ZVDataColumn& column : w.columns) {
            const bool text = column.kind == ZV_DATA_KIND_TEXT;
            rowBytes += text ? kLabelRecord : kNumberRecord;
            rowUnits += text ? column.width : 0;
            rowTexts += text ? 1 : 0;
        }
        sheet_.Reserve(std::min(size_t(rows) * rowBytes, kMostReserved) + 4096);
        if (eight_)
            strings_.Reserve(std::min<size_t>(rows * rowTexts + w.columns.size(), kMostReserved / 64),
                             std::min(rows * (rowUnits + 3 * rowTexts), kMostReserved));
        sheet_.Record(0x0200, d);
        for (uint32_t c = 0; c < w.columns.size(); ++c) {
            const ZVDataColumn& column = w.columns[c];
            const size_t heading = w.headings() ? column.name.size() : 0;
            const size_t width = std::min<size_t>(std::max<size_t>({column.width, heading, 8}), 255);
            std::string info;
            pfAppendU16(info, c);
            pfAppendU16(info, c);
            pfAppendU16(info, uint32_t(width << 8));
            pfAppendU16(info, kCellXf);
            pfAppendU16(info, 0);
            pfAppendU16(info, 0);
            sheet_.Record(0x007D, info);
        }
        // The most bytes a cell's record takes, whatever its value: a row's records are
        // written into room made for them once.
        cellMost_ = eight_ ? std::max(kNumberRecord, kLabelRecord) : std::max(kNumberRecord, kByteLabelRecord);
        rowMost_ = cellMost_ * w.columnCount;
        if (w.headings()) {
            sheet_.Ensure(rowMost_);
            for (uint32_t c = 0; c < w.columns.size(); ++c) label(0, c, std::u16string_view(w.columns[c].name));
        }
        endRow();
        return true;
    }

    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        sheet_.Ensure(cellMost_);
        put(w.row + (w.headings() ? 1 : 0), w.column, column, cell);
        endRow();
        return true;
    }
    bool row(ZVDataWriter& w, const ZVDataCell* cells) override {
        const uint32_t row = w.row + (w.headings() ? 1 : 0);
        const ZVDataColumn* columns = w.columns.data();
        sheet_.Ensure(rowMost_);
        for (uint32_t c = 0, n = w.columnCount; c < n; ++c) put(row, c, columns[c], cells[c]);
        endRow();
        return true;
    }

    bool finish(ZVDataWriter& /*w*/) override {
        resolveLabels();
        sheet_.Record(0x000A, "");
        std::string globals = globalsUpToSheet();
        // The sheet's BOF follows the globals; BOUNDSHEET names its offset.
        const size_t boundSheetAt = globals.size();
        globals += boundSheet(0);
        std::deque<std::string> heads;
        std::vector<std::string_view> strings;
        const size_t stringBytes = eight_ ? sharedStrings(heads, strings) : 0;
        std::string end;
        record(end, 0x000A, "");
        const std::string bound = boundSheet(uint32_t(globals.size() + stringBytes + end.size()));
        globals.replace(boundSheetAt, bound.size(), bound);
        const std::string sheetBof = bof(0x0010);

        std::vector<std::string_view> pieces = {globals};
        pieces.insert(pieces.end(), strings.begin(), strings.end());
        pieces.insert(pieces.end(), {end, sheetBof, sheet_.Bytes()});
        const bool written = writeBook(pieces);
        sheet_ = GrowingBytes();
        return written;
    }

    bool ownsFile() const override { return true; }
    bool makeFile(const char16_t* path) override {
        const DWORD mode = STGM_DIRECT | STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        return StgCreateDocfile(path, mode, 0, &root_) == S_OK;
    }
    bool closeFile(bool complete) override {
        if (!root_) return false;
        const bool kept = complete && root_->lpVtbl->Commit(root_, STGC_DEFAULT) == S_OK;
        root_->lpVtbl->Release(root_);
        root_ = nullptr;
        return kept;
    }
    ~WorkbookFormat() override {
        // Released before its commit, the new file goes and the name keeps what it held.
        if (root_) root_->lpVtbl->Release(root_);
    }

private:
    // The record of a cell at (row, c) by its column's kind; none for a null. Inline
    // in the row's loop, with one kind dispatch a cell.
    [[gnu::always_inline]] void put(uint32_t row, uint32_t c, const ZVDataColumn& column, const ZVDataCell& cell) {
        // A literal cell has no value.
        if (!cell.value) [[unlikely]] {
            if (cell.literal) label(row, c, cell.literal);
            return;
        }
        switch (column.kind) {
        // A text goes from the row's own value, without a copy.
        case ZV_DATA_KIND_TEXT:
            if (cell.narrow)
                sharedLabel(row, c, ZVSharedStrings::NarrowTextOf(static_cast<const unsigned char*>(cell.value),
                                                                  kMostLabelUnits));
            else
                label(row, c, static_cast<const char16_t*>(cell.value));
            break;
        case ZV_DATA_KIND_NUMBER: number(row, c, kCellXf, *static_cast<const double*>(cell.value)); break;
        case ZV_DATA_KIND_DECIMAL:
            number(row, c, kCellXf, zvshrDecimalToDouble(static_cast<const TFDecimal*>(cell.value)));
            break;
        // A date's serial is counted for its kind, known here.
        case ZV_DATA_KIND_DATE: dateCell<ZV_DATA_KIND_DATE>(row, c, column, cell); break;
        case ZV_DATA_KIND_TIME: dateCell<ZV_DATA_KIND_TIME>(row, c, column, cell); break;
        default: dateCell<ZV_DATA_KIND_DATETIME>(row, c, column, cell); break;
        }
    }
    // A date, time or date-time (of kind `Kind`): its serial with the format's XF, or
    // its text.
    template <int32_t Kind>
    [[gnu::always_inline]] void dateCell(uint32_t row, uint32_t c, const ZVDataColumn& column, const ZVDataCell& cell) {
        double serial = 0;
        if (serialOf(*static_cast<const TFDateTime*>(cell.value), Kind, &serial)) [[likely]]
            number(row, c, uint16_t(kFirstDateXf + dateFormatOf(Kind)), serial);
        else
            dateLabel(row, c, column, cell);
    }
    // The few dates the sheet does not count, out of the row's loop.
    [[gnu::noinline]] void dateLabel(uint32_t row, uint32_t c, const ZVDataColumn& column, const ZVDataCell& cell) {
        label(row, c, std::u16string_view(zvshrDataCellText(column, cell)));
    }
    static constexpr int dateFormatOf(int32_t kind) {
        return kind == ZV_DATA_KIND_DATE ? 0 : kind == ZV_DATA_KIND_TIME ? 1 : 2;
    }
    // Days from 1899-12-30 with the time as the fraction; false for a date before
    // 1900-03-01, which the sheet's calendar does not count as the days between.
    [[gnu::always_inline]] static bool serialOf(const TFDateTime& value, int32_t kind, double* serial) {
        const bool time = kind != ZV_DATA_KIND_DATE && !tfTimeIsNull(value);
        const double fraction =
            time ? (value.hour * 3600.0 + value.minute * 60.0 + value.second + value.microseconds / 1e6) / 86400.0 : 0;
        if (kind == ZV_DATA_KIND_TIME || tfDateIsNull(value)) {
            *serial = fraction;
            return kind == ZV_DATA_KIND_TIME;
        }
        // The day numbers are counted here, inline: a save counts one a date cell.
        constexpr int64_t base = zvDayNumber(1899, 12, 30), first = zvDayNumber(1900, 3, 1);
        const int year = value.year + 1900, month = value.month + 1;
        if (!zvDateIsValid(year, month, value.day)) return false;
        const int64_t day = zvDayNumber(year, month, value.day);
        if (day < first) return false;
        *serial = double(day - base) + fraction;
        return true;
    }

    std::string bof(uint16_t type) const {
        std::string d;
        pfAppendU16(d, eight_ ? 0x0600 : 0x0500);
        pfAppendU16(d, type);
        pfAppendU16(d, 0x0DBB);
        pfAppendU16(d, 0x07CC);
        if (eight_) {
            pfAppendU32(d, 0);
            pfAppendU32(d, 0x0006);
        }
        std::string out;
        record(out, 0x0809, d);
        return out;
    }
    // A short text: 8-bit with its length byte (Excel 5), or length, flag and UTF-16.
    void shortText(std::string& out, const std::u16string& text, bool wideLength) const {
        if (!eight_) {
            std::string bytes;
            zvshrEncodeText(text.data(), text.size(), ZV_ENCODING_ANSI, bytes);
            bytes.resize(std::min<size_t>(bytes.size(), 255));
            pfAppendU8(out, uint32_t(bytes.size()));
            out += bytes;
            return;
        }
        const std::u16string_view cut = zvshrCutText(text, 255);
        wideLength ? pfAppendU16(out, uint32_t(cut.size())) : pfAppendU8(out, uint32_t(cut.size()));
        pfAppendU8(out, 1);
        putUtf16(out, cut);
    }
    std::string globalsUpToSheet() const {
        std::string out = bof(0x0005), d;
        pfAppendU16(d, eight_ ? 1200 : 1252);
        record(out, 0x0042, d);
        for (int i = 0; i < 5; ++i) {
            d.clear();
            pfAppendU16(d, 200);   // 10 points
            pfAppendU16(d, 0);
            pfAppendU16(d, 0x7FFF);
            pfAppendU16(d, 400);
            pfAppendU16(d, 0);
            pfAppendU32(d, 0);     // underline, family, character set, reserved
            shortText(d, u"Arial", false);
            record(out, 0x0031, d);
        }
        for (int i = 0; i < 3; ++i) {
            d.clear();
            pfAppendU16(d, 164 + i);
            if (eight_) {
                const std::u16string format = kFormats[i];
                pfAppendU16(d, uint32_t(format.size()));
                pfAppendU8(d, 1);
                putUtf16(d, format);
            } else {
                shortText(d, kFormats[i], false);
            }
            record(out, 0x041E, d);
        }
        // Fifteen style XFs, the default cell XF, then one cell XF per date format.
        for (int i = 0; i < 19; ++i) {
            const bool style = i < 15;
            const uint16_t format = i < 16 ? 0 : uint16_t(164 + (i - 16));
            d.clear();
            pfAppendU16(d, 0);
            pfAppendU16(d, format);
            pfAppendU16(d, style ? 0xFFF5 : 0x0001);
            if (eight_) {
                pfAppendU8(d, 0x20);
                pfAppendU8(d, 0);
                pfAppendU8(d, 0);
                pfAppendU8(d, style ? 0 : 0xF8);
                pfAppendU32(d, 0);
                pfAppendU32(d, 0);
                pfAppendU16(d, 0x20C0);
            } else {
                pfAppendU16(d, 0x20);
                pfAppendU32(d, 0x20C0 | (style ? 0 : 0xF8u << 8));
                pfAppendU32(d, 0);
                pfAppendU16(d, 0);
            }
            record(out, 0x00E0, d);
        }
        d.clear();
        pfAppendU16(d, 0x8000);
        pfAppendU8(d, 0);
        pfAppendU8(d, 0xFF);
        record(out, 0x0293, d);
        return out;
    }
    std::string boundSheet(uint32_t offset) const {
        std::string d;
        pfAppendU32(d, offset);
        pfAppendU16(d, 0);
        shortText(d, u"Sheet1", false);
        std::string out;
        record(out, 0x0085, d);
        return out;
    }

    // After a row's records: the string numbers of its labels may be found.
    void endRow() {
        if (pending_.size() >= kLabelBatch) resolveLabels();
    }
    // The string numbers of the LABELSST records in the sheet that wait for theirs,
    // found in the order the cells came: the table's slot of each was asked for when
    // its cell came, so that the fetches from memory overlap the work between.
    void resolveLabels() {
        strings_.Expect(pending_.size());
        uint8_t* sheet = sheet_.At(0);
        const char* bytes = reinterpret_cast<const char*>(pendingBytes_.At(0));
        for (const PendingLabel& p : pending_) {
            pfPutU32(sheet + p.at, strings_.Index({{bytes + p.bytesAt, p.size}, p.hash, p.wide}));
        }
        pending_.clear();
        pendingBytes_.Clear();
    }
    // The records of numbers and shared labels are claimed out of the room made for
    // their row or cell (cellMost_, rowMost_).
    // The fixed start of a cell record: number, length, row and column in one store.
    static void cellHead(uint8_t* r, uint16_t number, size_t size, uint32_t row, uint32_t column) {
        pfPutU64(r, number | uint64_t(size - 4) << 16 | uint64_t(uint16_t(row)) << 32 | uint64_t(uint16_t(column)) << 48);
    }
    void number(uint32_t row, uint32_t column, uint16_t xf, double value) {
        uint8_t* r = sheet_.Claim(kNumberRecord);
        cellHead(r, 0x0203, kNumberRecord, row, column);
        pfPutU16(r + 8, xf);
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        pfPutU64(r + 10, bits);
    }
    // A text cell from a row's zero-terminated value, its length found in the pass
    // that hashes it.
    void label(uint32_t row, uint32_t column, const char16_t* text) {
        if (eight_) sharedLabel(row, column, ZVSharedStrings::TextOf(text, kMostLabelUnits));
        else byteLabel(row, column, text);
    }
    void label(uint32_t row, uint32_t column, std::u16string_view text) {
        if (eight_) sharedLabel(row, column, ZVSharedStrings::TextOf(zvshrCutText(text, kMostLabelUnits)));
        else byteLabel(row, column, text);
    }
    // Excel 5: LABEL with the text in code page 1252.
    void byteLabel(uint32_t row, uint32_t column, std::u16string_view text) {
        std::string d;
        pfAppendU16(d, row);
        pfAppendU16(d, column);
        pfAppendU16(d, kCellXf);
        std::string bytes;
        zvshrEncodeText(text.data(), text.size(), ZV_ENCODING_ANSI, bytes);
        bytes.resize(std::min<size_t>(bytes.size(), 255));
        pfAppendU16(d, uint32_t(bytes.size()));
        d += bytes;
        sheet_.Record(0x0204, d);
    }
    // Excel 8: LABELSST naming the shared string.
    void sharedLabel(uint32_t row, uint32_t column, const ZVSharedStrings::Text& text) {
        ZVSharedStrings::Store(text, pendingLabel(row, column, text.units.size() << text.wide, text.hash, text.wide));
    }
    void sharedLabel(uint32_t row, uint32_t column, const ZVSharedStrings::NarrowText& text) {
        const size_t n = text.bytes.size();
        copyBytes(pendingLabel(row, column, n, text.hash, false), text.bytes.data(), n);
    }
    // The LABELSST record of a string whose stored form is `size` bytes; answers the
    // room for that form among the pending ones. The string's number is set once
    // the record is in the sheet (resolveLabels); its characters are copied, as a
    // row's values may be given back after it.
    uint8_t* pendingLabel(uint32_t row, uint32_t column, size_t size, uint32_t hash, bool wide) {
        const size_t at = sheet_.Size();
        uint8_t* r = sheet_.Claim(kLabelRecord);
        cellHead(r, 0x00FD, kLabelRecord, row, column);
        pfPutU16(r + 8, kCellXf);
        pfPutU32(r + 10, 0);
        // Its slot in the table is asked for now, so that it has come when the string
        // is found.
        strings_.Prefetch(hash);
        pending_.emplace_back(at + 10, pendingBytes_.Size(), size, hash, wide);
        ++stringUses_;
        return pendingBytes_.Extend(size);
    }

    // The workbook stream of the compound file: its size first, so that the file lays
    // it out after its tables as a file written whole, then its pieces one after
    // another, never gathered.
    bool writeBook(const std::vector<std::string_view>& pieces) {
        uint64_t size = 0;
        for (std::string_view piece : pieces) size += piece.size();
        IStream* stream = nullptr;
        if (root_->lpVtbl->CreateStream(root_, eight_ ? u"Workbook" : u"Book",
                                        STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream) != S_OK)
            return false;
        bool ok = stream->lpVtbl->SetSize(stream, size) == S_OK;
        for (std::string_view piece : pieces) {
            for (size_t at = 0; ok && at < piece.size();) {
                const ULONG n = ULONG(std::min<size_t>(piece.size() - at, size_t(1) << 30));
                ULONG written = 0;
                ok = stream->lpVtbl->Write(stream, piece.data() + at, n, &written) == S_OK && written == n;
                at += n;
            }
        }
        stream->lpVtbl->Release(stream);
        return ok;
    }

    // SST with its CONTINUE records as the strings laid them out (see
    // ZVSharedStrings). A string whose units all lie below 0x100 keeps one byte a
    // character (flag 0), the others two (flag 1). The records are lent as pieces:
    // their headers (with the counts, or a CONTINUE's flag byte) made in `heads`,
    // their strings the kept bytes as they stand. Answers the bytes of all the records.
    size_t sharedStrings(std::deque<std::string>& heads, std::vector<std::string_view>& pieces) const {
        const std::string_view bytes = strings_.Bytes();
        const std::vector<ZVSharedStrings::Cut>& cuts = strings_.Cuts();
        size_t total = 0, pieceAt = 0;
        for (size_t r = 0; r <= cuts.size(); ++r) {
            const bool last = r == cuts.size();
            const size_t data = last ? strings_.LastRecordData() : cuts[r].data;
            std::string& head = heads.emplace_back();
            pfAppendU16(head, r == 0 ? 0x00FC : 0x003C);
            pfAppendU16(head, uint32_t(data));
            if (r == 0) {
                pfAppendU32(head, stringUses_);
                pfAppendU32(head, strings_.Count());
            } else if (cuts[r - 1].lead >= 0) {
                pfAppendU8(head, uint32_t(cuts[r - 1].lead));
            }
            const size_t end = last ? bytes.size() : cuts[r].at;
            pieces.push_back(head);
            pieces.push_back(bytes.substr(pieceAt, end - pieceAt));
            pieceAt = end;
            total += 4 + data;
        }
        return total;
    }

    bool eight_;
    IStorage* root_ = nullptr;   // the compound file, from the open to the close
    size_t cellMost_ = 0, rowMost_ = 0;
    GrowingBytes sheet_;
    ZVSharedStrings strings_;
    uint32_t stringUses_ = 0;
    // LABELSST records waiting for their string numbers: where the number goes in the
    // sheet and the string, its stored form kept end to end in pendingBytes_.
    // Made in place in its vector, field by field: a temporary copied in would be
    // read back wider than it was stored, which stalls the processor.
    struct PendingLabel {
        PendingLabel(size_t at, size_t bytesAt, size_t size, uint32_t hash, bool wide)
            : at(at), bytesAt(bytesAt), size(size), hash(hash), wide(wide) {}
        size_t at;
        size_t bytesAt;
        size_t size;   // bytes of the stored form
        uint32_t hash;
        bool wide;
    };
    static constexpr size_t kLabelBatch = 32;
    std::vector<PendingLabel> pending_;
    GrowingBytes pendingBytes_;
};

}  // namespace

std::unique_ptr<ZVDataFormat> zvshrWorkbookDataFormat(int32_t format) {
    if (format == ZV_DATA_EXCEL5) return std::make_unique<WorkbookFormat>(false);
    if (format == ZV_DATA_EXCEL8) return std::make_unique<WorkbookFormat>(true);
    return nullptr;
}
