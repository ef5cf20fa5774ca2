/*
 * The table-data writer: rows of typed cells saved into a file (or the clipboard) of
 * one of the host's data formats. One writer per save: it is created for a format,
 * opened for a target with the row and column counts, given its columns (name,
 * width, kind), then the values row by row, column by column, and closed. Every file
 * is made through the host's file service (file.h), a workbook's compound file
 * through the platform's storage (storage.h), so it takes the place of an old one
 * only when the whole save succeeded; a refused open makes no file at all.
 *
 * The layout of each format is in host/README.md, "Table-data writers".
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "host/shr/heap.h"

struct ZVDataWriter;

// Format codes.
enum : int32_t {
    ZV_DATA_EXCEL2 = 1,          // an Excel 2.1 worksheet
    ZV_DATA_TAB_TEXT = 2,        // tab-separated text
    ZV_DATA_CSV = 3,
    ZV_DATA_SYLK = 4,
    ZV_DATA_WKS = 5,
    ZV_DATA_WK1 = 6,
    ZV_DATA_DIF = 7,
    ZV_DATA_DBASE2 = 8,
    ZV_DATA_DBASE3 = 9,
    ZV_DATA_SQL = 10,
    ZV_DATA_EXCEL5 = 11,
    ZV_DATA_XML = 12,            // one element a row, one child element a cell
    ZV_DATA_EXCEL8 = 13,
    ZV_DATA_CLIPBOARD = 15,
};

// Column kinds, and the value a write takes for each (null for a null cell).
enum : int32_t {
    ZV_DATA_KIND_TEXT = 1,       // const char16_t*, zero-terminated
    ZV_DATA_KIND_NUMBER = 2,     // const double*
    ZV_DATA_KIND_DATETIME = 3,   // const TFDateTime*
    ZV_DATA_KIND_DATE = 4,       // const TFDateTime*
    ZV_DATA_KIND_TIME = 5,       // const TFDateTime*
    ZV_DATA_KIND_DECIMAL = 6,    // const TFDecimal*
};

// Open flags.
enum : uint32_t {
    ZV_DATA_HEADINGS = 1,        // the column names head the data
    ZV_DATA_QUOTE_NAMES = 2,     // SQL: every name quoted, also a simple one
    // The text goes out in the request's encoding. The XML format writes UTF-8
    // without it; the other text formats take the request's encoding either way.
    ZV_DATA_REQUEST_ENCODING = 8,
};

// Quotes one SQL identifier into `out`, or leaves it empty for a name that needs no
// quotes: the name then stands as it is, or, under ZV_DATA_QUOTE_NAMES, in the
// writer's own quotes; false when the name cannot be written.
using ZVIdentifierQuoter = std::function<bool(const char16_t* name, std::u16string& out)>;

// Writes one value of a column kind (as zvshrDataWriterWriteValue takes it, never
// null) as an SQL literal into `out`; false when the value has no SQL literal (a
// number that is not finite, a text holding a NUL).
using ZVValueLiteralWriter = std::function<bool(int32_t kind, const void* value, std::u16string& out)>;

// A writer of the format; null for a format code it does not know.
ZVDataWriter* zvshrDataWriterCreate(int32_t format);
void zvshrDataWriterFree(ZVDataWriter* writer);

// The SQL writer's identifier quoting (the database interface's); without one every
// name is quoted with double quotes, each quote doubled.
void zvshrDataWriterSetQuoter(ZVDataWriter* writer, ZVIdentifierQuoter quoter);
// The SQL writer's literal writer (the database interface's, zvshrDbiLiteral), which
// writes every value; an SQL save without one fails before its first statement.
void zvshrDataWriterSetLiteralWriter(ZVDataWriter* writer, ZVValueLiteralWriter literal);

// Opens the target (a file path; the clipboard format takes none) for `rows` rows of
// `columns` columns, with ZV_DATA_* flags and an encoding code of file.h for the
// formats that write text in a chosen encoding. False, with nothing made, when the
// counts pass the format's limits or the file cannot be started.
bool zvshrDataWriterOpen(ZVDataWriter* writer, ZVHeap* heap, ZVGroup group, const char16_t* path, uint32_t rows,
                         uint32_t columns, uint32_t flags, int32_t encoding);
// Declares the next column: its name, its width (characters of a text, digits after
// the point of a decimal) and its kind. False when the format cannot hold it.
bool zvshrDataWriterAddColumn(ZVDataWriter* writer, const char16_t* name, uint32_t width, int32_t kind);
// Writes the next cell by its column's kind; null writes a null cell.
bool zvshrDataWriterWriteValue(ZVDataWriter* writer, const void* value);
// Writes the next cell as a literal that stands as written (the SQL writer's date
// and time literals of the database); other formats take it as a text.
bool zvshrDataWriterWriteLiteral(ZVDataWriter* writer, const char16_t* text);

// One cell of a row: the value by its column's kind (as zvshrDataWriterWriteValue
// takes it), or a literal text (as zvshrDataWriterWriteLiteral); both null for a
// null cell. With `narrow`, a text column's value is zero-terminated bytes, one a
// unit (units below 0x100): given only to a writer that takes such texts.
struct ZVDataCell {
    const void* value = nullptr;
    const char16_t* literal = nullptr;
    bool narrow = false;
    bool isNull() const { return !value && !literal; }
};
// Whether the writer's rows may hold narrow text cells (ZVDataCell::narrow).
bool zvshrDataWriterTakesNarrowText(const ZVDataWriter* writer);
// Writes a whole row, cells[i] for column i, where the last row ended: the same
// file as its cells one by one, in one call. False as a failed cell write.
bool zvshrDataWriterWriteRow(ZVDataWriter* writer, const ZVDataCell* cells);
// Ends the save: true when every column and cell was written and the target now
// holds them; otherwise an old file stays as it was.
bool zvshrDataWriterClose(ZVDataWriter* writer);
// Why a call of the writer failed, in words ("the format holds at most 16384 rows
// with the heading row; the save has 70001."); empty while none failed.
const char16_t* zvshrDataWriterRefusal(const ZVDataWriter* writer);
