/*
 * The table-data writer's common road (see data_writer.h): the checks of open,
 * column and cell, the order of the cells, the output gathered and written to the
 * file in pieces, and the close that completes the file only after a clean save.
 */
#include "host/shr/data_writer.h"

#include <algorithm>
#include <iterator>

#include "host/shr/data_writer_format.h"
#include "host/shr/export_text.h"
#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "platform/clipboard.h"

namespace {

constexpr size_t kFlushBytes = 1 << 16;

bool knownEncoding(int32_t encoding) {
    return encoding == ZV_ENCODING_ANSI || encoding == ZV_ENCODING_UTF8 || encoding == ZV_ENCODING_UTF16LE ||
           encoding == ZV_ENCODING_UTF16BE;
}

// The start comes once every column is declared, at the first cell or the close.
bool ensureStarted(ZVDataWriter* w) {
    if (w->started) return true;
    if (w->columns.size() != w->columnCount) return false;
    w->started = true;
    return w->body->start(*w);
}

// Whether a cell may come: the writer open and sound, its start written and a row
// left. A writer that refuses is failed.
bool mayWrite(ZVDataWriter* w) {
    if (!w || !w->open || w->failed) return false;
    if (!ensureStarted(w) || w->row >= w->rows || w->columnCount == 0) {
        w->failed = true;
        return false;
    }
    return true;
}

// After a format wrote (`written`): what it gathered goes out once it has grown.
bool written(ZVDataWriter* w, bool written) {
    if (!written) {
        w->failed = true;
        return w->refuse("a value does not fit the format.");
    }
    if (w->bytes.size() >= kFlushBytes && !w->flush(false)) {
        w->failed = true;
        return w->refuse("the file could not be written.");
    }
    return true;
}

std::string counted(const char* what, uint64_t most, uint64_t given, const char* extra = "") {
    return std::string("the format holds at most ") + std::to_string(most) + " " + what + extra + "; the save has " +
           std::to_string(given) + ".";
}

bool writeCell(ZVDataWriter* w, const ZVDataCell& cell) {
    if (!mayWrite(w) || !written(w, w->body->cell(*w, w->columns[w->column], cell))) return false;
    if (++w->column == w->columnCount) {
        w->column = 0;
        ++w->row;
    }
    return true;
}

}  // namespace

bool ZVDataWriter::refuse(const std::string& why) {
    if (refusal.empty()) refusal = zvshrUtf8ToUtf16(why);
    return false;
}

bool ZVDataWriter::text(const char16_t* text, size_t length) {
    // The common cases are encoded here a unit at a time; what remains (8-bit text
    // beyond ASCII) goes through the file service's conversion.
    const size_t start = bytes.size();
    switch (encoding) {
    case ZV_ENCODING_UTF16LE:
    case ZV_ENCODING_UTF16BE: {
        bytes.resize(start + 2 * length);
        char* out = bytes.data() + start;
        const bool little = encoding == ZV_ENCODING_UTF16LE;
        for (size_t i = 0; i < length; ++i) {
            const char lo = char(text[i] & 0xFF), hi = char(text[i] >> 8);
            *out++ = little ? lo : hi;
            *out++ = little ? hi : lo;
        }
        return true;
    }
    case ZV_ENCODING_UTF8: {
        // Encoded into a piece on the stack, then appended whole: 256 units give at
        // most three bytes each, and a pair that starts at the last one four more.
        char piece[3 * 256 + 4];
        for (size_t i = 0; i < length;) {
            char* out = piece;
            for (const size_t end = std::min(length, i + 256); i < end; ++i) {
                uint32_t c = text[i];
                if (c < 0x80) {
                    *out++ = char(c);
                    continue;
                }
                if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                    c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
                else if (c >= 0xD800 && c <= 0xDFFF)
                    c = 0xFFFD;   // a lone surrogate
                if (c < 0x800) {
                    *out++ = char(0xC0 | c >> 6);
                } else if (c < 0x10000) {
                    *out++ = char(0xE0 | c >> 12);
                    *out++ = char(0x80 | ((c >> 6) & 0x3F));
                } else {
                    // Four bytes from the two units of a pair: within the room of six.
                    *out++ = char(0xF0 | c >> 18);
                    *out++ = char(0x80 | ((c >> 12) & 0x3F));
                    *out++ = char(0x80 | ((c >> 6) & 0x3F));
                }
                *out++ = char(0x80 | (c & 0x3F));
            }
            bytes.append(piece, size_t(out - piece));
        }
        return true;
    }
    default: {
        size_t ascii = 0;
        while (ascii < length && text[ascii] < 0x80) ++ascii;
        bytes.append(text, text + ascii);
        if (ascii == length) return true;
        std::string encoded;
        if (!zvshrEncodeText(text + ascii, length - ascii, encoding, encoded)) return false;
        bytes += encoded;
        return true;
    }
    }
}

bool ZVDataWriter::ascii(const char* text, size_t length) {
    if (encoding != ZV_ENCODING_UTF16LE && encoding != ZV_ENCODING_UTF16BE) {
        bytes.append(text, length);
        return true;
    }
    char16_t units[64];
    for (size_t at = 0; at < length;) {
        const size_t n = std::min(length - at, std::size(units));
        for (size_t i = 0; i < n; ++i) units[i] = char16_t(uint8_t(text[at + i]));
        if (!this->text(units, n)) return false;
        at += n;
    }
    return true;
}

bool ZVDataWriter::flush(bool all) {
    if (!file || bytes.empty() || (!all && bytes.size() < kFlushBytes)) return true;
    const bool whole = zvshrFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
    bytes.clear();
    return whole;
}

bool ZVDataWriter::put(const char* data, size_t size) {
    // Small pieces (record headers, the strings between them) are gathered, so that
    // each does not cost a write of its own.
    if (!file || bytes.size() + size < kFlushBytes) {
        bytes.append(data, size);
        return true;
    }
    return flush(true) && zvshrFileWrite(file, data, size) == size;
}

char* zvshrDataValueChars(int32_t kind, const void* value, char* out) {
    switch (kind) {
    case ZV_DATA_KIND_NUMBER: return zvshrExportNumberChars(*static_cast<const double*>(value), out);
    case ZV_DATA_KIND_DECIMAL: return zvshrExportDecimalChars(static_cast<const TFDecimal*>(value), out);
    default: return zvshrExportDateTimeChars(static_cast<const TFDateTime*>(value), kind, out);
    }
}

void zvshrDataCellTextInto(const ZVDataColumn& column, const ZVDataCell& cell, std::u16string& out) {
    out.clear();
    if (cell.literal) {
        out = cell.literal;
        return;
    }
    if (!cell.value) return;
    if (column.kind == ZV_DATA_KIND_TEXT) {
        out = static_cast<const char16_t*>(cell.value);
        return;
    }
    char text[ZV_EXPORT_TEXT_CHARS];
    out.append(text, zvshrDataValueChars(column.kind, cell.value, text));
}

std::u16string zvshrDataCellText(const ZVDataColumn& column, const ZVDataCell& cell) {
    std::u16string text;
    zvshrDataCellTextInto(column, cell, text);
    return text;
}

std::u16string_view zvshrCutText(std::u16string_view text, size_t units) {
    if (text.size() <= units) return text;
    size_t end = units;
    // A high surrogate whose low half falls past the cut goes with it.
    if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
    return text.substr(0, end);
}

ZVDataWriter* zvshrDataWriterCreate(int32_t format) {
    std::unique_ptr<ZVDataFormat> body = zvshrTextDataFormat(format);
    if (!body) body = zvshrBinaryDataFormat(format);
    if (!body) body = zvshrWorkbookDataFormat(format);
    if (!body) body = zvshrXmlDataFormat(format);
    if (!body) return nullptr;
    auto* writer = new ZVDataWriter;
    writer->format = format;
    writer->body = std::move(body);
    return writer;
}

void zvshrDataWriterFree(ZVDataWriter* writer) {
    if (!writer) return;
    if (writer->file) {
        zvshrFileClose(writer->file, false);
        zvshrFileRelease(writer->file);
    }
    delete writer;
}

void zvshrDataWriterSetQuoter(ZVDataWriter* writer, ZVIdentifierQuoter quoter) {
    if (writer) writer->quoter = std::move(quoter);
}

void zvshrDataWriterSetLiteralWriter(ZVDataWriter* writer, ZVValueLiteralWriter literal) {
    if (writer) writer->literal = std::move(literal);
}

bool zvshrDataWriterOpen(ZVDataWriter* w, ZVHeap* heap, ZVGroup group, const char16_t* path, uint32_t rows,
                         uint32_t columns, uint32_t flags, int32_t encoding) {
    if (!w) return false;
    if (w->open) return w->refuse("the writer is open already.");
    // The heading row counts against a worksheet's rows.
    const bool headingRow = (flags & ZV_DATA_HEADINGS) && w->body->headingIsRow();
    const uint64_t allRows = uint64_t(rows) + (headingRow ? 1 : 0);
    if (allRows > w->body->maxRows())
        return w->refuse(counted("rows", w->body->maxRows(), allRows, headingRow ? " with the heading row" : ""));
    if (columns > w->body->maxColumns()) return w->refuse(counted("columns", w->body->maxColumns(), columns));
    if (w->body->textInEncoding() && !knownEncoding(encoding)) return w->refuse("the encoding is not known.");
    // The clipboard gathers UTF-16; 8-bit formats write code page 1252.
    w->encoding = w->format == ZV_DATA_CLIPBOARD ? ZV_ENCODING_UTF16LE
                  : w->body->textInEncoding()    ? encoding
                                                 : ZV_ENCODING_ANSI;
    if (w->format != ZV_DATA_CLIPBOARD) {
        if (!path || !*path) return w->refuse("no file is named.");
        const bool made =
            w->body->ownsFile() ? w->body->makeFile(path) : (w->file = zvshrFileCreate(heap, group, path)) != nullptr;
        if (!made) return w->refuse("the file " + zvshrUtf16ToUtf8(path) + " cannot be made.");
        w->path = path;
    }
    w->rows = rows;
    w->columnCount = columns;
    w->flags = flags;
    w->open = true;
    return true;
}

bool zvshrDataWriterAddColumn(ZVDataWriter* w, const char16_t* name, uint32_t width, int32_t kind) {
    if (!w || !w->open || w->failed || w->columns.size() >= w->columnCount) return false;
    if (kind < ZV_DATA_KIND_TEXT || kind > ZV_DATA_KIND_DECIMAL) return false;
    ZVDataColumn column{name ? name : u"", width, kind};
    if (!w->body->columnFits(*w, column)) {
        w->failed = true;
        return w->refuse("the format cannot hold the column " + zvshrUtf16ToUtf8(column.name) + ".");
    }
    w->columns.push_back(std::move(column));
    return true;
}

bool zvshrDataWriterWriteValue(ZVDataWriter* w, const void* value) { return writeCell(w, ZVDataCell{value, nullptr}); }

bool zvshrDataWriterWriteLiteral(ZVDataWriter* w, const char16_t* text) {
    return writeCell(w, ZVDataCell{nullptr, text});
}

bool zvshrDataWriterTakesNarrowText(const ZVDataWriter* w) { return w && w->body->takesNarrowText(); }

bool zvshrDataWriterWriteRow(ZVDataWriter* w, const ZVDataCell* cells) {
    // The common row, of a writer started and sound with rows left, is let through at
    // once; any other takes the checks of a cell.
    const bool plain = w && w->open && w->started && !w->failed && w->row < w->rows && w->columnCount != 0;
    if (!plain && !mayWrite(w)) return false;
    // A row starts where the last one ended, never amid one written cell by cell.
    if (w->column != 0) {
        w->failed = true;
        return false;
    }
    if (!written(w, w->body->row(*w, cells))) return false;
    ++w->row;
    return true;
}

bool zvshrDataWriterClose(ZVDataWriter* w) {
    if (!w || !w->open) return false;
    w->open = false;
    // Every cell must have come: a save that stopped early leaves the old file.
    bool ok = !w->failed && ensureStarted(w) && w->row == w->rows && w->column == 0 && w->body->finish(*w);
    if (w->format == ZV_DATA_CLIPBOARD) {
        if (ok) {
            std::u16string text;
            // The clipboard holds UTF-16: the gathered bytes are little-endian units.
            for (size_t i = 0; i + 1 < w->bytes.size(); i += 2)
                text += char16_t(uint8_t(w->bytes[i]) | uint8_t(w->bytes[i + 1]) << 8);
            pfSetClipboardText(text);
        }
        w->bytes.clear();
        return ok;
    }
    if (w->body->ownsFile()) return w->body->closeFile(ok) || w->refuse("the file could not be written.");
    ok = ok && w->flush(true);
    ok = zvshrFileClose(w->file, ok) && ok;
    zvshrFileRelease(w->file);
    w->file = nullptr;
    return ok || w->refuse("the file could not be written.");
}

const char16_t* zvshrDataWriterRefusal(const ZVDataWriter* writer) {
    return writer ? writer->refusal.c_str() : u"";
}
