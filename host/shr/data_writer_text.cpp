/*
 * The table-data writer's text formats (see data_writer.h): comma-separated values,
 * the clipboard's tab-separated records, SQL INSERT statements, SYLK and DIF. Each
 * record ends with CR LF.
 */
#include <cstdio>

#include "host/shr/data_writer_format.h"
#include "host/shr/file.h"

namespace {

const std::u16string kLineEnd = u"\r\n";

std::u16string doubled(const std::u16string& text, char16_t quote) {
    std::u16string out;
    out.reserve(text.size() + 2);
    for (char16_t c : text) {
        out += c;
        if (c == quote) out += c;
    }
    return out;
}

std::u16string quoted(const std::u16string& text) { return u"\"" + doubled(text, u'"') + u"\""; }

// Every CR LF, CR and LF of a text replaced by `by`.
std::u16string breaksReplaced(const std::u16string& text, const std::u16string& by) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out += by;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }
std::u16string number(uint32_t n) { return ascii(std::to_string(n).c_str()); }

// Whether the file's text goes out in two bytes a character.
bool wide(const ZVDataWriter& w) { return w.encoding == ZV_ENCODING_UTF16LE || w.encoding == ZV_ENCODING_UTF16BE; }

bool isNumeric(const ZVDataColumn& column) {
    return column.kind == ZV_DATA_KIND_NUMBER || column.kind == ZV_DATA_KIND_DECIMAL;
}

// Records of fields with a separator between them: CSV, tab-separated text and the
// clipboard (tab-separated, UTF-16 without a byte-order mark).
class SeparatedFormat : public ZVDataFormat {
public:
    SeparatedFormat(bool comma, bool file) : comma_(comma), file_(file) {}
    bool textInEncoding() const override { return file_; }

    bool start(ZVDataWriter& w) override {
        if (file_ && wide(w) && !w.text(u"\uFEFF"))
            return false;
        if (!w.headings()) return true;
        for (size_t i = 0; i < w.columns.size(); ++i)
            if (!field(w, w.columns[i].name, i + 1 == w.columns.size())) return false;
        return true;
    }
    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        return write(w, column, cell, w.column + 1 == w.columnCount);
    }
    bool row(ZVDataWriter& w, const ZVDataCell* cells) override {
        const size_t last = w.columns.size() - 1;
        if (wide(w)) return ZVDataFormat::row(w, cells);
        // In an 8-bit encoding the record's plain fields (nulls, numbers, decimals,
        // dates and times, plain short texts) are made here with their separators and
        // go out in one piece; any other field goes its own way after what came before.
        char line[2048];
        char* at = line;
        for (size_t i = 0; i <= last; ++i) {
            const ZVDataColumn& column = w.columns[i];
            const ZVDataCell& cell = cells[i];
            if (line + sizeof line - at < kPlainFieldRoom) {
                w.bytes.append(line, size_t(at - line));
                at = line;
            }
            char* end = cell.literal                        ? nullptr
                        : !cell.value                       ? at
                        : column.kind != ZV_DATA_KIND_TEXT  ? zvshrDataValueChars(column.kind, cell.value, at)
                                                            : plainChars(static_cast<const char16_t*>(cell.value), at);
            if (end) {
                at = putSeparator(end, i == last);
                continue;
            }
            w.bytes.append(line, size_t(at - line));
            at = line;
            if (!write(w, column, cell, i == last)) return false;
        }
        w.bytes.append(line, size_t(at - line));
        return true;
    }
    bool finish(ZVDataWriter&) override { return true; }

private:
    // The field of a cell with what ends it (`last`: the record's line end).
    bool write(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell, bool last) {
        // A text is written from the row's own value, without a copy.
        if (column.kind == ZV_DATA_KIND_TEXT && cell.value && !cell.literal)
            return field(w, static_cast<const char16_t*>(cell.value), last);
        // The text of a number, decimal, date or time holds nothing that is quoted:
        // it goes with its separator as ASCII characters.
        if (cell.value && !cell.literal) {
            char text[ZV_EXPORT_TEXT_CHARS + 2];
            char* end = putSeparator(zvshrDataValueChars(column.kind, cell.value, text), last);
            return w.ascii(text, size_t(end - text));
        }
        zvshrDataCellTextInto(column, cell, scratch_);
        return field(w, scratch_, last);
    }
    bool field(ZVDataWriter& w, std::u16string_view text, bool last) {
        if (plainAscii(w, text, last)) return true;
        const bool written = needsQuotes(text) ? w.text(quoted(std::u16string(text))) : w.text(text.data(), text.size());
        char separator[2];
        return written && w.ascii(separator, size_t(putSeparator(separator, last) - separator));
    }
    // What ends a field, written at `at`: CR LF after the last of a record, else the
    // separator. Answers the end.
    char* putSeparator(char* at, bool last) const {
        if (last) {
            *at++ = '\r';
            *at++ = '\n';
        } else {
            *at++ = comma_ ? ',' : '\t';
        }
        return at;
    }
    // The common short field in an 8-bit encoding: when every unit lies above ","
    // and below 0x80 it needs no quotes (tab, blank, quote, line breaks all lie
    // lower) and its bytes are its units; it goes with its separator in one piece.
    // False, with nothing written, for any other field.
    bool plainAscii(ZVDataWriter& w, std::u16string_view text, bool last) const {
        if (wide(w)) return false;
        char bytes[kPlainFieldRoom];
        char* const end = plainChars(text, bytes);
        if (!end) return false;
        w.bytes.append(bytes, size_t(putSeparator(end, last) - bytes));
        return true;
    }
    // The bytes of a plain field (see plainAscii) written at `at`; answers their end,
    // or null for a field that is not plain.
    static char* plainChars(std::u16string_view text, char* at) {
        if (text.size() > kPlainTextUnits) return nullptr;
        for (char16_t c : text) {
            if (c <= u',' || c >= 0x80) return nullptr;
            *at++ = char(c);
        }
        return at;
    }
    // The same of a row's zero-terminated text, its end found in the same pass.
    static char* plainChars(const char16_t* text, char* at) {
        for (size_t n = 0;; ++n) {
            const char16_t c = text[n];
            if (c == 0) return at;
            if (n == kPlainTextUnits || c <= u',' || c >= 0x80) return nullptr;
            *at++ = char(c);
        }
    }
    // A plain text's most units, and the room of a plain field with its separator (the
    // text of any other value is shorter).
    static constexpr size_t kPlainTextUnits = 254;
    static constexpr ptrdiff_t kPlainFieldRoom = kPlainTextUnits + 2;
    static_assert(kPlainFieldRoom >= ptrdiff_t(ZV_EXPORT_TEXT_CHARS + 2));
    // Tab-separated fields are quoted when they start with a quote or hold a tab or a
    // line break; a comma-separated field also for a comma, a quote anywhere or a
    // blank at either end.
    bool needsQuotes(std::u16string_view text) const {
        if (text.empty()) return false;
        if (text[0] == u'"') return true;
        if (comma_ && (text.front() == u' ' || text.back() == u' ')) return true;
        for (char16_t c : text) {
            if (c > u',') continue;
            if (c == u'\r' || c == u'\n' || (comma_ ? c == u',' || c == u'"' : c == u'\t')) return true;
        }
        return false;
    }
    bool comma_;
    bool file_;
    std::u16string scratch_;   // the text of the cell being written
};

// One INSERT statement per row into the table named after the file.
class SqlFormat : public ZVDataFormat {
public:
    bool textInEncoding() const override { return true; }

    bool start(ZVDataWriter& w) override {
        if (!w.literal) return false;   // values are written only by the database's literal writer
        std::u16string table = w.path.substr(w.path.find_last_of(u"/\\") + 1);
        table = table.substr(0, table.find(u'.'));
        std::u16string name;
        if (table.empty() || !quote(w, table, name)) return false;
        head_ = u"INSERT INTO " + name + u" ";
        if (w.headings()) {
            head_ += u"(";
            for (size_t i = 0; i < w.columns.size(); ++i) {
                if (!quote(w, w.columns[i].name, name)) return false;
                head_ += (i ? u", " : u"") + name;
            }
            head_ += u") ";
        }
        head_ += u"VALUES (";
        return true;
    }
    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        std::u16string value = u"NULL";
        if (cell.literal) {
            value = cell.literal;
            if (!isNumeric(column) && !standsAsLiteral(value)) value = u"'" + doubled(value, u'\'') + u"'";
        } else if (cell.value && !w.literal(column.kind, cell.value, value)) {
            return false;
        }
        const bool first = w.column == 0, last = w.column + 1 == w.columnCount;
        return w.text((first ? head_ : u", ") + value + (last ? u");" + kLineEnd : u""));
    }
    bool finish(ZVDataWriter&) override { return true; }

private:
    static bool standsAsLiteral(const std::u16string& text) {
        if (!text.empty() && text[0] == u'\'') return true;
        for (const char16_t* word : {u"DATE ", u"TIME ", u"TIMESTAMP "})
            if (text.rfind(word, 0) == 0) return true;
        return false;
    }
    static bool quote(const ZVDataWriter& w, const std::u16string& name, std::u16string& out) {
        if (!w.quoter) {
            out = quoted(name);
            return true;
        }
        if (!w.quoter(name.c_str(), out)) return false;
        if (out.empty()) out = (w.flags & ZV_DATA_QUOTE_NAMES) ? quoted(name) : name;
        return true;
    }
    std::u16string head_;
};

// Symbolic-link records: a cell per value, 1-based rows and columns.
class SylkFormat : public ZVDataFormat {
public:
    bool start(ZVDataWriter& w) override {
        const uint32_t rows = w.rows + (w.headings() ? 1 : 0);
        if (!w.text(u"ID;PTABULAFORM" + kLineEnd + u"B;Y" + number(rows) + u";X" + number(w.columnCount) + kLineEnd))
            return false;
        if (!w.headings()) return true;
        for (size_t i = 0; i < w.columns.size(); ++i)
            if (!record(w, 1, uint32_t(i + 1), label(w.columns[i].name))) return false;
        return true;
    }
    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        if (cell.isNull()) return true;
        const std::u16string text = zvshrDataCellText(column, cell);
        const uint32_t row = w.row + 1 + (w.headings() ? 1 : 0);
        return record(w, row, w.column + 1, isNumeric(column) && !cell.literal ? text : label(text));
    }
    bool finish(ZVDataWriter& w) override { return w.text(u"E" + kLineEnd); }

private:
    static std::u16string label(const std::u16string& text) {
        return u"\"" + breaksReplaced(doubled(text, u';'), u"\x1B :") + u"\"";
    }
    static bool record(ZVDataWriter& w, uint32_t row, uint32_t column, const std::u16string& value) {
        return w.text(u"C;Y" + number(row) + u";X" + number(column) + u";K" + value + kLineEnd);
    }
};

// The data interchange format: a header of four items, then a tuple per row.
class DifFormat : public ZVDataFormat {
public:
    bool textInEncoding() const override { return true; }

    bool start(ZVDataWriter& w) override {
        if (wide(w) && !w.text(u"\uFEFF")) return false;
        const uint32_t rows = w.rows + (w.headings() ? 1 : 0);
        std::u16string head = u"TABLE" + kLineEnd + u"0,1" + kLineEnd + u"\"\"" + kLineEnd;
        head += u"VECTORS" + kLineEnd + u"0," + number(w.columnCount) + kLineEnd + u"\"\"" + kLineEnd;
        head += u"TUPLES" + kLineEnd + u"0," + number(rows) + kLineEnd + u"\"\"" + kLineEnd;
        head += u"DATA" + kLineEnd + u"0,0" + kLineEnd + u"\"\"" + kLineEnd;
        if (!w.text(head)) return false;
        if (!w.headings()) return true;
        for (size_t i = 0; i < w.columns.size(); ++i)
            if ((i == 0 && !w.text(kBeginTuple)) || !w.text(label(w.columns[i].name))) return false;
        return true;
    }
    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        if (w.column == 0 && !w.text(kBeginTuple)) return false;
        if (cell.isNull()) return w.text(label(u""));
        const std::u16string text = zvshrDataCellText(column, cell);
        if (isNumeric(column) && !cell.literal) return w.text(u"0," + text + kLineEnd + u"V" + kLineEnd);
        return w.text(label(text));
    }
    bool finish(ZVDataWriter& w) override { return w.text(u"-1,0" + kLineEnd + u"EOD" + kLineEnd); }

private:
    static std::u16string label(const std::u16string& text) {
        return u"1,0" + kLineEnd + quoted(breaksReplaced(text, u" ")) + kLineEnd;
    }
    const std::u16string kBeginTuple = u"-1,0" + kLineEnd + u"BOT" + kLineEnd;
};

}  // namespace

std::unique_ptr<ZVDataFormat> zvshrTextDataFormat(int32_t format) {
    switch (format) {
    case ZV_DATA_CSV: return std::make_unique<SeparatedFormat>(true, true);
    case ZV_DATA_TAB_TEXT: return std::make_unique<SeparatedFormat>(false, true);
    case ZV_DATA_CLIPBOARD: return std::make_unique<SeparatedFormat>(false, false);
    case ZV_DATA_SQL: return std::make_unique<SqlFormat>();
    case ZV_DATA_SYLK: return std::make_unique<SylkFormat>();
    case ZV_DATA_DIF: return std::make_unique<DifFormat>();
    default: return nullptr;
    }
}
