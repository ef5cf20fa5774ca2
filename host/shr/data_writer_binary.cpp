/*
 * The table-data writer's binary formats (see data_writer.h): the worksheet files
 * of records {u16 opcode, u16 length} (WKS, WK1) and the dBase II and III tables.
 * Every field is written little-endian, one at a time; texts are code page 1252.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "host/shr/data_writer_format.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/file.h"
#include "platform/little_endian.h"

namespace {

// The code page 1252 bytes of a text, at most `limit` of them, cut at a character.
std::string ansi(const std::u16string& text, size_t limit) {
    std::string bytes;
    zvshrEncodeText(text.data(), text.size(), ZV_ENCODING_ANSI, bytes);
    // Code page 1252 gives one byte a character (a surrogate pair becomes one "?").
    if (bytes.size() > limit) bytes.resize(limit);
    return bytes;
}

// Numeric kinds go out as 8-byte doubles in the worksheets and as digits in dBase; the other kinds
// go out as texts. The callers also test for a literal, because a numeric column may hold one.
bool isNumeric(const ZVDataColumn& column) {
    return column.kind == ZV_DATA_KIND_NUMBER || column.kind == ZV_DATA_KIND_DECIMAL;
}

// Reads the cell's value through a pointer of its column's kind, so it may be called only for a
// numeric column whose cell is neither null nor a literal; cell() rules both out first.
double numberOf(const ZVDataColumn& column, const ZVDataCell& cell) {
    if (column.kind == ZV_DATA_KIND_DECIMAL) return zvshrDecimalToDouble(static_cast<const TFDecimal*>(cell.value));
    return *static_cast<const double*>(cell.value);
}

// An Excel 2.1 worksheet: BOF, DIMENSIONS, a COLWIDTH (and a centred, boxed heading
// LABEL) per column, then LABEL and NUMBER cells; a null cell is left out.
class Excel2Format : public ZVDataFormat {
public:
    // DIMENSIONS holds the row count in 16 bits, and 65535 is the most that fits.
    uint32_t maxRows() const override { return 65535; }
    // COLWIDTH names its column in one byte, so columns run from 0 to 255.
    uint32_t maxColumns() const override { return 256; }

    bool start(ZVDataWriter& w) override {
        std::string& out = w.bytes;
        record(out, 0x0009, 4);
        pfAppendU16(out, 2);
        pfAppendU16(out, 0x0010);
        // Readers take the labels' code page from here, not from their own locale.
        record(out, 0x0042, 2);
        pfAppendU16(out, 1252);
        // The bounds are the first row and one past the last, then the same for columns: 3 data
        // rows under a heading give 0 and 4. The Lotus range below names its last row and column
        // instead.
        record(out, 0x0000, 8);
        pfAppendU16(out, 0);
        pfAppendU16(out, w.rows + (w.headings() ? 1 : 0));
        pfAppendU16(out, 0);
        pfAppendU16(out, w.columnCount);
        // The widths and headings come from w.columns, so the columns must have been declared
        // before the start.
        for (uint32_t c = 0; c < w.columns.size(); ++c) {
            const ZVDataColumn& column = w.columns[c];
            const size_t heading = w.headings() ? column.name.size() : 0;
            // The width is stored in 1/256 of a character in 16 bits. 255 << 8 is 65280 and still
            // fits, where 256 << 8 would wrap to 0. A column 10 wide with a 14-letter heading gets
            // 14 << 8 = 3584.
            const size_t width = column.width >= 256 || heading >= 256 ? 255 : std::max<size_t>(column.width, heading);
            record(out, 0x0024, 4);
            // The record covers a range of columns, first and last; here both are the same one.
            pfAppendU8(out, c);
            pfAppendU8(out, c);
            pfAppendU16(out, uint32_t(width << 8));
            if (w.headings()) label(out, 0, c, column.name, kHeadingAttribute);
        }
        return true;
    }
    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        if (cell.isNull()) return true;
        // The heading takes sheet row 0, so data row 0 lands on sheet row 1.
        const uint32_t row = w.row + (w.headings() ? 1 : 0);
        // A literal in a numeric column has no value to read and goes out as a label. Dates and
        // times become labels too.
        if (isNumeric(column) && !cell.literal) {
            // The 15 data bytes are row 2, column 2, cell attributes 3 and the double 8.
            record(w.bytes, 0x0003, 15);
            pfAppendU16(w.bytes, row);
            pfAppendU16(w.bytes, w.column);
            w.bytes.append(3, '\0');
            pfAppendDouble(w.bytes, numberOf(column, cell));
            return true;
        }
        label(w.bytes, row, w.column, zvshrDataCellText(column, cell), 0);
        return true;
    }
    bool finish(ZVDataWriter& w) override {
        record(w.bytes, 0x000A, 0);
        return true;
    }

private:
    static constexpr uint8_t kHeadingAttribute = 0x7A;   // centred, all four borders
    static void record(std::string& out, uint16_t number, uint16_t length) {
        pfAppendU16(out, number);
        pfAppendU16(out, length);
    }
    // The text's length is one byte, hence the cut at 255. The 8 bytes before the text are row,
    // column, three attribute bytes and that length, so "Total" makes a record of 13 data bytes.
    static void label(std::string& out, uint32_t row, uint32_t column, const std::u16string& text, uint8_t style) {
        const std::string bytes = ansi(text, 255);
        record(out, 0x0004, uint16_t(8 + bytes.size()));
        pfAppendU16(out, row);
        pfAppendU16(out, column);
        pfAppendU8(out, 0);
        pfAppendU8(out, 0);
        pfAppendU8(out, style);
        pfAppendU8(out, uint32_t(bytes.size()));
        out += bytes;
    }
};

// Lotus worksheets: WKS (version 0x0404, 2048 rows) and WK1 (0x0406, 8192 rows).
class WorksheetFormat : public ZVDataFormat {
public:
    WorksheetFormat(uint16_t version, uint32_t rows) : version_(version), rows_(rows) {}
    uint32_t maxRows() const override { return rows_; }
    uint32_t maxColumns() const override { return 256; }

    bool start(ZVDataWriter& w) override {
        std::string& out = w.bytes;
        record(out, 0x0000, 2);
        pfAppendU16(out, version_);
        const uint32_t rows = w.rows + (w.headings() ? 1 : 0);
        // The range runs from column 0, row 0 to the last column and row, both inclusive. An empty
        // save keeps 0 there, since 0 - 1 would be stored as 65535.
        record(out, 0x0006, 8);
        pfAppendU16(out, 0);
        pfAppendU16(out, 0);
        pfAppendU16(out, w.columnCount ? w.columnCount - 1 : 0);
        pfAppendU16(out, rows ? rows - 1 : 0);
        for (uint32_t c = 0; c < w.columns.size(); ++c) {
            // The width is one byte, held between 1 and 240. Kinds other than text start from 12,
            // and a longer heading widens the column: a number headed by 15 letters gets 15.
            const ZVDataColumn& column = w.columns[c];
            size_t width = std::max<size_t>(column.kind == ZV_DATA_KIND_TEXT ? column.width : 12,
                                            w.headings() ? column.name.size() : 0);
            record(out, 0x0008, 3);
            pfAppendU16(out, c);
            pfAppendU8(out, std::clamp<size_t>(width, 1, 240));
        }
        if (w.headings())
            for (uint32_t c = 0; c < w.columns.size(); ++c) label(out, c, 0, w.columns[c].name);
        return true;
    }
    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        if (cell.isNull()) return true;
        const uint32_t row = w.row + (w.headings() ? 1 : 0);
        if (isNumeric(column) && !cell.literal) {
            // The 13 data bytes are format 1, column 2, row 2 and the double 8. The column comes
            // before the row here, the reverse of the Excel 2.1 records.
            record(w.bytes, 0x000E, 13);
            pfAppendU8(w.bytes, kFormat);
            pfAppendU16(w.bytes, w.column);
            pfAppendU16(w.bytes, row);
            pfAppendDouble(w.bytes, numberOf(column, cell));
            return true;
        }
        label(w.bytes, w.column, row, zvshrDataCellText(column, cell));
        return true;
    }
    bool finish(ZVDataWriter& w) override {
        record(w.bytes, 0x0001, 0);
        return true;
    }

private:
    static constexpr uint8_t kFormat = 0x71;
    static void record(std::string& out, uint16_t opcode, uint16_t length) {
        pfAppendU16(out, opcode);
        pfAppendU16(out, length);
    }
    // Takes the column before the row, unlike the Excel 2.1 label; both are plain integers, so the
    // compiler does not notice a swap. The apostrophe is the Lotus prefix of a left-aligned label
    // and the zero byte ends the text. With "Total" the data is 5 + 1 + 5 + 1 = 12 bytes.
    static void label(std::string& out, uint32_t column, uint32_t row, const std::u16string& text) {
        const std::string bytes = ansi(text, 239);
        record(out, 0x000F, uint16_t(5 + 1 + bytes.size() + 1));
        pfAppendU8(out, kFormat);
        pfAppendU16(out, column);
        pfAppendU16(out, row);
        out += '\'';
        out += bytes;
        pfAppendU8(out, 0);
    }
    uint16_t version_;
    uint32_t rows_;
};

// A dBase field made from a column.
struct DbaseField {
    std::string name;   // upper case, at most 10 bytes
    char type;
    uint8_t length;
    uint8_t places;
};

// dBase II (version 2) and dBase III (version 3) tables.
class DbaseFormat : public ZVDataFormat {
public:
    explicit DbaseFormat(bool three) : three_(three) {}
    // The header counts the records in 32 bits for dBase III and in 16 for dBase II.
    uint32_t maxRows() const override { return three_ ? UINT32_MAX : 65535; }
    // The dBase II header has exactly 32 field slots.
    uint32_t maxColumns() const override { return three_ ? 128 : 32; }
    // The column names go into the field descriptors, so a heading uses up no record.
    bool headingIsRow() const override { return false; }

    // Does more than test: each call takes a field name, appends a field and lengthens the record.
    // It must run once a column, in column order, because cell() finds its field by the column's
    // number and start() writes the header from these fields.
    bool columnFits(const ZVDataWriter&, const ZVDataColumn& column) override {
        DbaseField field{uniqueName(column.name), 'C', 0, 0};
        switch (column.kind) {
        case ZV_DATA_KIND_TEXT: field.length = uint8_t(std::clamp<uint32_t>(column.width, 1, 254)); break;
        case ZV_DATA_KIND_NUMBER: field = {field.name, 'N', 20, 6}; break;
        case ZV_DATA_KIND_DECIMAL: field = {field.name, 'N', 20, uint8_t(std::min<uint32_t>(column.width, 18))}; break;
        case ZV_DATA_KIND_DATE:
            // dBase II has no date fields: its dates are texts "yyyy-mm-dd".
            field = three_ ? DbaseField{field.name, 'D', 8, 0} : DbaseField{field.name, 'C', 10, 0};
            break;
        case ZV_DATA_KIND_TIME: field.length = 15; break;        // hh:mm:ss.ffffff
        default: field.length = 26; break;                      // the date, a blank, the time
        }
        // Three texts of 254 make a record of 1 + 762 = 763 bytes; a fourth makes 1017, which
        // passes the 1000 of dBase II but fits dBase III.
        recordLength_ += field.length;
        fields_.push_back(field);
        return !(!three_ && recordLength_ > 1000) && recordLength_ <= 65535;
    }

    bool start(ZVDataWriter& w) override {
        std::string& out = w.bytes;
        TFDateTime today;
        zvshrCurrentDateTime(&today);
        // TFDateTime counts years from 1900 and months from 0. For 2024 the year is 124: dBase III
        // stores 124, dBase II stores 24.
        const uint32_t year = uint32_t(today.year) % 100;
        if (three_) {
            pfAppendU8(out, 3);
            pfAppendU8(out, uint32_t(today.year));
            pfAppendU8(out, today.month + 1u);
            pfAppendU8(out, today.day);
            pfAppendU32(out, w.rows);
            // The header's length is 32 fixed bytes, 32 a field and the closing 0x0D: three fields
            // give 129. The zero fills below keep both parts at 32 bytes, so a changed field there
            // must change its fill.
            pfAppendU16(out, uint32_t(32 * fields_.size() + 33));
            pfAppendU16(out, recordLength_);
            out.append(17, '\0');
            pfAppendU8(out, 0x03);   // code page 1252
            out.append(2, '\0');
            for (const DbaseField& f : fields_) {
                out += f.name;
                // A name has at most 10 bytes, so this never goes below zero and at least one zero
                // byte ends the name.
                out.append(11 - f.name.size(), '\0');
                out += f.type;
                out.append(4, '\0');
                pfAppendU8(out, f.length);
                pfAppendU8(out, f.places);
                out.append(14, '\0');
            }
        } else {
            pfAppendU8(out, 2);
            pfAppendU16(out, w.rows);
            pfAppendU8(out, today.month + 1u);
            pfAppendU8(out, today.day);
            pfAppendU8(out, year);
            pfAppendU16(out, recordLength_);
            // A field's address is its offset in the record, where byte 0 is the deletion flag:
            // lengths 10, 20 and 5 give addresses 1, 11 and 31.
            uint32_t address = 1;
            for (size_t slot = 0; slot < 32; ++slot) {
                // All 32 slots of 16 bytes are written whatever the number of fields. The first
                // unused one starts with 0x0D to end the list; when all are used, the 0x0D after
                // the loop ends it.
                if (slot >= fields_.size()) {
                    pfAppendU8(out, slot == fields_.size() ? 0x0D : 0);
                    out.append(15, '\0');
                    continue;
                }
                const DbaseField& f = fields_[slot];
                out += f.name;
                out.append(11 - f.name.size(), '\0');
                out += f.type;
                pfAppendU8(out, f.length);
                pfAppendU16(out, address);
                pfAppendU8(out, f.places);
                address += f.length;
            }
        }
        pfAppendU8(out, 0x0D);
        return true;
    }

    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        const DbaseField& f = fields_[w.column];
        // The deletion flag, blank for a live record, goes out with the first column, so a row's
        // cells must come in column order.
        if (w.column == 0) w.bytes += ' ';
        std::string bytes;
        if (!cell.isNull()) {
            if (f.type == 'N' && !cell.literal) {
                char text[64];
                const int n = std::snprintf(text, sizeof text, "%.*f", int(f.places), numberOf(column, cell));
                // A number that does not fit its field fails the save instead of losing digits.
                // With 6 places, 20 characters leave room for 13 digits before the point, or 12
                // and a minus sign. The test also comes before the padding, whose count would
                // otherwise be negative, and before a text cut off by the buffer could be used.
                if (n < 0 || n > int(f.length) || !std::isfinite(numberOf(column, cell))) return false;
                // Numbers are aligned right: 1234.5 with 6 places is "1234.500000", 11 characters
                // after 9 blanks.
                bytes.assign(size_t(f.length - n), ' ');
                bytes += text;
            } else if (f.type == 'D' && !cell.literal) {
                const TFDateTime* d = static_cast<const TFDateTime*>(cell.value);
                char text[16];
                // Year 124, month 0, day 5 becomes "20240105", which fills the 8 bytes of the
                // field.
                std::snprintf(text, sizeof text, "%04d%02d%02d", d->year + 1900, d->month + 1, d->day);
                bytes = text;
            } else {
                bytes = ansi(zvshrDataCellText(column, cell), f.length);
            }
        }
        // Records have no separators, so each cell must fill its field exactly. A null cell
        // becomes all blanks, and a shorter text is padded on the right.
        bytes.resize(f.length, ' ');
        w.bytes += bytes;
        return true;
    }

    bool finish(ZVDataWriter& w) override {
        pfAppendU8(w.bytes, 0x1A);
        return true;
    }

private:
    // Names are compared after the cut to 10 bytes and the change to upper case, so headings that
    // differ only later or in case collide. Each try puts its number on the base name, shortened
    // to keep within 10: "Total" and "TOTAL" give TOTAL and TOTAL1, and a second CUSTOMERNA gives
    // CUSTOMERN1.
    std::string uniqueName(const std::u16string& heading) {
        std::string base = ansi(heading, 10);
        // The cast is needed because toupper is undefined for the negative values that bytes above
        // 0x7F have where char is signed.
        for (char& c : base) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (base.empty()) base = "FIELD";
        std::string name = base;
        for (int n = 1; names_.count(name); ++n) {
            const std::string suffix = std::to_string(n);
            name = base.substr(0, 10 - suffix.size()) + suffix;
        }
        names_.insert(name);
        return name;
    }
    bool three_;
    std::vector<DbaseField> fields_;
    std::set<std::string> names_;
    uint32_t recordLength_ = 1;   // the deletion flag
};

}  // namespace

// Answers null for a format that is not made here.
std::unique_ptr<ZVDataFormat> zvshrBinaryDataFormat(int32_t format) {
    switch (format) {
    case ZV_DATA_EXCEL2: return std::make_unique<Excel2Format>();
    case ZV_DATA_WKS: return std::make_unique<WorksheetFormat>(0x0404, 2048);
    case ZV_DATA_WK1: return std::make_unique<WorksheetFormat>(0x0406, 8192);
    case ZV_DATA_DBASE2: return std::make_unique<DbaseFormat>(false);
    case ZV_DATA_DBASE3: return std::make_unique<DbaseFormat>(true);
    default: return nullptr;
    }
}
