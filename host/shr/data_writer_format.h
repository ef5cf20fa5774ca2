/*
 * The inside of the table-data writer (data_writer.h): the writer record with its
 * columns, counters and output, and the format operations each file format fills
 * in. The text formats live in data_writer_text.cpp, the binary ones beside it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/shr/data_writer.h"
#include "host/shr/export_text.h"

struct ZVFile;

struct ZVDataColumn {
    std::u16string name;
    uint32_t width = 0;
    int32_t kind = 0;
};

class ZVDataFormat;

struct ZVDataWriter {
    int32_t format = 0;
    std::unique_ptr<ZVDataFormat> body;
    ZVIdentifierQuoter quoter;
    ZVValueLiteralWriter literal;
    std::u16string path;
    uint32_t rows = 0;
    uint32_t columnCount = 0;
    uint32_t flags = 0;
    int32_t encoding = 0;
    std::vector<ZVDataColumn> columns;
    uint32_t row = 0;          // of the next cell, from 0
    uint32_t column = 0;       // of the next cell, from 0
    bool open = false;
    bool started = false;      // the format's start was written
    bool failed = false;
    std::u16string refusal;    // why the last call was refused, in words
    ZVFile* file = nullptr;    // null for the clipboard and a format that makes its own
    std::string bytes;         // written out in pieces

    bool headings() const { return (flags & ZV_DATA_HEADINGS) != 0; }
    // Keeps why the save is refused (the first reason given) and answers false.
    bool refuse(const std::string& why);
    // Appends text in the writer's encoding; false for an encoding the file service
    // does not know.
    bool text(const char16_t* text, size_t length);
    bool text(const std::u16string& text) { return this->text(text.data(), text.size()); }
    // Appends ASCII characters (separators, line ends) in the writer's encoding.
    bool ascii(const char* text, size_t length);
    // Writes what was gathered to the file when it has grown (or always, `all`).
    bool flush(bool all);
    // Gathers the bytes while what is gathered stays small (always when there is no
    // file); else writes what was gathered, then the bytes straight to the file.
    bool put(const char* data, size_t size);
};

class ZVDataFormat {
public:
    virtual ~ZVDataFormat() = default;
    // The largest counts the format holds (data rows; the heading row is not counted).
    virtual uint32_t maxRows() const { return UINT32_MAX; }
    virtual uint32_t maxColumns() const { return UINT32_MAX; }
    virtual bool textInEncoding() const { return false; }
    // Whether the headings take a row of their own (and count against maxRows).
    virtual bool headingIsRow() const { return true; }
    virtual bool columnFits(const ZVDataWriter&, const ZVDataColumn&) { return true; }
    // Whether row() takes text cells one byte a unit (ZVDataCell::narrow).
    virtual bool takesNarrowText() const { return false; }
    // Once every column is known: what comes before the first cell (headings).
    virtual bool start(ZVDataWriter& w) = 0;
    // The cell of w.column in w.row.
    virtual bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) = 0;
    // A whole row, cells[i] for column i: by default its cells one by one. A format
    // that writes a row faster in one pass gives the same bytes.
    virtual bool row(ZVDataWriter& w, const ZVDataCell* cells) {
        for (w.column = 0; w.column < w.columnCount; ++w.column)
            if (!cell(w, w.columns[w.column], cells[w.column])) return false;
        w.column = 0;
        return true;
    }
    // After the last cell.
    virtual bool finish(ZVDataWriter& w) = 0;
    // Whether the format makes its file itself (a compound file, through the
    // platform's storage) rather than writing the writer's file.
    virtual bool ownsFile() const { return false; }
    // Such a format's file, begun at the open: false when it cannot be made.
    virtual bool makeFile(const char16_t* /*path*/) { return false; }
    // Ends the file it made: it takes the name's place when `complete` and all went
    // well (answered true), else the name keeps what it held.
    virtual bool closeFile(bool /*complete*/) { return false; }
};

std::unique_ptr<ZVDataFormat> zvshrTextDataFormat(int32_t format);
std::unique_ptr<ZVDataFormat> zvshrBinaryDataFormat(int32_t format);
std::unique_ptr<ZVDataFormat> zvshrWorkbookDataFormat(int32_t format);
std::unique_ptr<ZVDataFormat> zvshrXmlDataFormat(int32_t format);

// The text of a value of a kind other than text (a number, decimal, date or time,
// export_text.h) in ASCII characters at `out`, which has room for
// ZV_EXPORT_TEXT_CHARS; answers its end.
char* zvshrDataValueChars(int32_t kind, const void* value, char* out);
// A value's text by its column's kind (export_text.h), or the literal.
std::u16string zvshrDataCellText(const ZVDataColumn& column, const ZVDataCell& cell);
// The same into `out` (its old contents replaced), which a writer keeps between cells.
void zvshrDataCellTextInto(const ZVDataColumn& column, const ZVDataCell& cell, std::u16string& out);
// Cuts a text to at most `units` code units without splitting a surrogate pair.
std::u16string_view zvshrCutText(std::u16string_view text, size_t units);
