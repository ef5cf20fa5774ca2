/*
 * The table-data writer's common road (see data_writer.h): the checks of open,
 * column and cell, the order of the cells, the output gathered and written to the
 * file in pieces, and the close that completes the file only after a clean save.
 */
#include "host/shr/data_writer.h"

#include "host/shr/data_writer_format.h"
#include "host/shr/export_text.h"
#include "host/shr/file.h"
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

bool writeCell(ZVDataWriter* w, const ZVDataCell& cell) {
    if (!w || !w->open || w->failed) return false;
    if (!ensureStarted(w) || w->row >= w->rows || w->columnCount == 0) {
        w->failed = true;
        return false;
    }
    if (!w->body->cell(*w, w->columns[w->column], cell) || !w->flush(false)) {
        w->failed = true;
        return false;
    }
    if (++w->column == w->columnCount) {
        w->column = 0;
        ++w->row;
    }
    return true;
}

}  // namespace

bool ZVDataWriter::text(const std::u16string& text) {
    std::string encoded;
    if (!zvshrEncodeText(text.data(), text.size(), encoding, encoded)) return false;
    bytes += encoded;
    return true;
}

bool ZVDataWriter::flush(bool all) {
    if (!file || bytes.empty() || (!all && bytes.size() < kFlushBytes)) return true;
    const bool whole = zvshrFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
    bytes.clear();
    return whole;
}

std::u16string zvshrDataCellText(const ZVDataColumn& column, const ZVDataCell& cell) {
    if (cell.literal) return cell.literal;
    if (!cell.value) return u"";
    switch (column.kind) {
    case ZV_DATA_KIND_TEXT: return static_cast<const char16_t*>(cell.value);
    case ZV_DATA_KIND_NUMBER: return zvshrExportNumberText(*static_cast<const double*>(cell.value));
    case ZV_DATA_KIND_DECIMAL: return zvshrExportDecimalText(static_cast<const TFDecimal*>(cell.value));
    default: return zvshrExportDateTimeText(static_cast<const TFDateTime*>(cell.value), column.kind);
    }
}

std::u16string zvshrCutText(const std::u16string& text, size_t units) {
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

bool zvshrDataWriterOpen(ZVDataWriter* w, ZVHeap* heap, ZVGroup group, const char16_t* path, uint32_t rows,
                         uint32_t columns, uint32_t flags, int32_t encoding) {
    if (!w || w->open) return false;
    // The heading row counts against a worksheet's rows.
    const uint64_t allRows = uint64_t(rows) + ((flags & ZV_DATA_HEADINGS) && w->body->headingIsRow() ? 1 : 0);
    if (allRows > w->body->maxRows() || columns > w->body->maxColumns()) return false;
    if (w->body->textInEncoding() && !knownEncoding(encoding)) return false;
    // The clipboard gathers UTF-16; 8-bit formats write code page 1252.
    w->encoding = w->format == ZV_DATA_CLIPBOARD ? ZV_ENCODING_UTF16LE
                  : w->body->textInEncoding()    ? encoding
                                                 : ZV_ENCODING_ANSI;
    if (w->format != ZV_DATA_CLIPBOARD) {
        if (!path || !*path) return false;
        w->file = zvshrFileCreate(heap, group, path);
        if (!w->file) return false;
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
        return false;
    }
    w->columns.push_back(std::move(column));
    return true;
}

bool zvshrDataWriterWriteValue(ZVDataWriter* w, const void* value) { return writeCell(w, ZVDataCell{value, nullptr}); }

bool zvshrDataWriterWriteLiteral(ZVDataWriter* w, const char16_t* text) {
    return writeCell(w, ZVDataCell{nullptr, text});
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
    ok = ok && w->flush(true);
    ok = zvshrFileClose(w->file, ok) && ok;
    zvshrFileRelease(w->file);
    w->file = nullptr;
    return ok;
}
