/*
 * Saving a report's rows into a file of one of the save dialog's types (or onto the
 * clipboard), and importing a file's rows into a report.
 *
 * Save types: 1 Excel 2 worksheet, 2 tab-separated text, 3 CSV, 4 SYLK, 5 WKS,
 * 6 WK1, 7 DIF, 8 dBase II, 9 dBase III, 10 SQL INSERT statements, 11 the clipboard
 * (tab-separated; needs no name), 12 the whole report as a report file (definition,
 * rows of its three buffers, original values), 15 Excel 5, 20 Excel 8; a negative
 * type saves the type with a heading row of the column names. Any type above 21
 * saves tab-separated text. Type 0 and 999 ask for the type (through the Save Rows
 * As dialog, which this engine does not have yet: the save is refused, -2), as does
 * an empty name for every type but 11. Types 13, 14, 16 to 19 and 21 (metafiles,
 * HTML, XML, XSL-FO, PDF) are not saved yet: -1, nothing written.
 *
 * A save answers the number of rows written; -1 when nothing was saved (the file
 * could not be made or written, the format cannot hold the rows or columns, no
 * column can be saved), an existing file then left byte for byte as it was; -2 when
 * it was refused before writing.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFReportRecord;

// A save request as the exports and message 0x519 take it: the file name
// (NUL-terminated within the block), the save type and the encoding of the text
// types (2 Western ANSI, 4 UTF-8, 8 UTF-16 little-endian, 9 big-endian).
struct TFSaveAsRequest {
    char16_t fileName[256];
    int32_t type;
    int32_t encoding;
};
constexpr int32_t TF_SAVE_AS_REPORT_FILE = 12;
// Message 0x519: saves by the request block in the second parameter; with none the
// type is the first parameter, with no name and encoding 8.
constexpr uint32_t TF_MSG_SAVE_AS = 0x519;

// Saves the rows of the window's report; -5 for a window without a report; -1 for a
// block whose name fills it without a terminator.
TF_EXPORT int32_t tfSaveAs(HWND__* window, const TFSaveAsRequest* request);

// Saves the window's report laid out as plain text: one line per band line, every
// object's text a field written as the quote, the text, the quote and the separator
// (null texts are none; a quote inside a field is doubled), each line closed by the
// line end. Unless line breaks are kept, CR, LF, CR LF and LF CR in a text become a
// blank. tfSaveAsAscii writes Western ANSI (encoding 2), tfSaveAsText the encoding
// given. 1 when saved; -1 when the file could not be made or written (an old file
// is left as it was); -5 for a window without a report.
TF_EXPORT int32_t tfSaveAsAscii(HWND__* window, const char16_t* fileName, const char16_t* separator,
                                const char16_t* quote, const char16_t* lineEnd, int32_t keepLineBreaks);
TF_EXPORT int32_t tfSaveAsText(HWND__* window, const char16_t* fileName, const char16_t* separator,
                               const char16_t* quote, const char16_t* lineEnd, int32_t keepLineBreaks,
                               int32_t encoding);

// A host data array: rows of value pointers, one per report column in column order
// (null for null), each of the host type of its column entry (the low 16 bits of the
// entry's second word): 1 text (UTF-16, converted by the column's type), 2 double,
// 3 date-time, 4 date, 5 time (a TFDateTime of host/shr/datetime.h whose month counts
// from 1), 6 16-bit, 7 and 8 32-bit integers. The flags' top bit tells the report
// that its rows are replaced; 0x40000000 sorts, filters and recalculates after the
// load. The column count and every type are always checked.
struct TFHostColumnType {
    intptr_t first;
    intptr_t second;
};
struct TFHostDataArray {
    int32_t columnCount;
    int32_t rowCount;
    const void* const* const* rows;
    const TFHostColumnType* types;
    int32_t flags;
};
enum : int32_t {
    TF_DATA_ARRAY_BAD_TYPE = -10,       // a host type that does not suit its column
    TF_DATA_ARRAY_BAD_COUNT = -11,      // another column count than the report's
    TF_DATA_ARRAY_BAD_DATE = -12,       // a text that reads as no date, time or date-time
};
// Appends the array's rows to the report's primary rows: 0, or a negative answer
// above, the rows stored before the failing one kept; 0 also when the array does not
// have the flag bits 0xC1 all set (it is not taken).
TF_EXPORT int16_t tfSetDataArray(TFReportRecord* record, const TFHostDataArray* array);

// An import request: the file name, and the importer in the flags word: 0x100
// tab-separated text, 0x800 CSV, 0x200 dBase, 0x400 XML (the first of these set
// wins), else the low 16 bits as a kind (4: by the name's extension, ".txt", ".csv",
// ".dbf" or ".xml"). With 8 set, a name without "." that names no file gets the
// importer's extension.
struct TFImportRequest {
    const char16_t* fileName;
    int32_t flags;
};
constexpr uint32_t TF_MSG_IMPORT_FILE = 0x530;

// Imports the file's rows into the report (the nested child in scope): the number
// of rows imported, or the importer's negative answer; -13 for a crosstab report,
// -14 without a report in scope, -8 for kind 4 without a known extension, -3 for an
// unknown kind, 0 without a request (the import dialog is not there yet). The second
// argument is not read.
TF_EXPORT int32_t tfImportFile(TFReportRecord* record, intptr_t unused, const TFImportRequest* request);
