/*
 * Importing rows into a report: the options a caller fills, and the importer every
 * source format derives from, which owns the import loop. The loop walks the
 * source line by line (a record, a row element) and field by field, maps fields
 * onto the report's columns from the report start column, turns each text into
 * the column's value and appends the rows to the primary buffer.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/shr/heap.h"

struct TFReportRecord;

// Source and format bits of the import options.
enum : uint16_t {
    TF_IMPORT_CLIPBOARD = 0x0001,
    TF_IMPORT_STRING = 0x0002,
    TF_IMPORT_BY_EXTENSION = 0x0004,   // a file whose format follows from its extension
    TF_IMPORT_FILE = 0x0008,
    TF_IMPORT_TAB = 0x0100,
    TF_IMPORT_DBASE = 0x0200,
    TF_IMPORT_XML = 0x0400,
    TF_IMPORT_CSV = 0x0800,
    TF_IMPORT_FORMATS = 0x0F00,
};

// Source kinds of an importer.
enum : uint32_t {
    TF_IMPORT_SOURCE_CLIPBOARD = 1,
    TF_IMPORT_SOURCE_STRING = 2,
    TF_IMPORT_SOURCE_FILE = 8,
    TF_IMPORT_SOURCE_NONE = 0x80,
};

// Answers of the importers' operations and of the import.
enum : int {
    TF_IMPORT_END = -1,            // the source ends before the start row, or no row is left
    TF_IMPORT_NO_TEXT = -2,        // no text source (clipboard, file); at a field: the line ended
    TF_IMPORT_BAD_RANGE = -3,      // start after end, or no usable source kind
    TF_IMPORT_STOPPED = -4,        // a value did not convert and the import was stopped
    TF_IMPORT_NO_FILE = -5,        // the dBase file cannot be opened
    TF_IMPORT_DAMAGED = -7,        // a dBase file's header or record is damaged
    TF_IMPORT_BAD_VERSION = -10,   // a dBase version byte the importer does not read
    TF_IMPORT_NO_MEMORY = -15,     // the source text cannot be held
    TF_IMPORT_LINE_ENDS = -100,    // NextColumn: the next field belongs to a new line
};

struct TFImportOptions {
    const char16_t* source = nullptr;   // the file name, or the text of a string source
    uint16_t flags = 0;                 // TF_IMPORT_*
    int32_t startRow = 1;               // the first line to import, from 1
    int32_t endRow = 0;                 // the last line; 0 or less: all
    int32_t startColumn = 1;            // the first field of a line; 0 or less: 1
    int32_t endColumn = 0;              // the last field of a line, bounded by the columns
    int32_t reportStartColumn = 1;      // the first report column to fill; below 1: 1
};

class TFImportData {
public:
    // The report receives the rows; without one (a graph's data) the importer keeps
    // a heap of its own and counts three importable columns.
    TFImportData(TFReportRecord* record, const TFImportOptions& options);
    virtual ~TFImportData();
    TFImportData(const TFImportData&) = delete;
    TFImportData& operator=(const TFImportData&) = delete;

    // The next report column: 0 becomes the report start column, another column the
    // one after it. Answers 0, or TF_IMPORT_LINE_ENDS when the next field starts a
    // new line.
    virtual int NextColumn(int32_t* column);
    // Opens the source and skips to the start row: 0, or a negative answer.
    virtual int Open() = 0;
    virtual int Close() = 0;
    // Moves to the next line: 0, or TF_IMPORT_END when none follows.
    virtual int NextLine();
    // Reads the next field of the line into a new block of the import heap (null
    // when no text is asked for). 0, or TF_IMPORT_NO_TEXT at the end of the line.
    virtual int NextField(char16_t** text);
    // Reads away the fields before the start column.
    virtual int SkipLeadingFields();
    // Reads away the lines before the start row: 0, or TF_IMPORT_END.
    virtual int SkipToStartRow();

    // The import loop: the number of rows imported, or a negative answer. Rows
    // imported before a stop stay; the row being filled when it stops is removed.
    int Import();

    int32_t startRow() const { return startRow_; }
    int32_t endRow() const { return endRow_; }
    int32_t startColumn() const { return startColumn_; }
    int32_t endColumn() const { return endColumn_; }
    int32_t reportStartColumn() const { return reportStartColumn_; }
    int32_t currentLine() const { return currentLine_; }
    void setCurrentLine(int32_t line) { currentLine_ = line; }
    uint32_t format() const { return format_; }
    uint32_t sourceKind() const { return sourceKind_; }
    char16_t delimiter() const { return delimiter_; }
    int32_t importableColumns() const { return importableColumns_; }
    // The heap the fields' texts are made on.
    ZVHeap* heap() const { return heap_; }

protected:
    // A copy of the text on the import heap, in its default group (a text becomes an
    // item's value); null when it cannot be allocated.
    char16_t* heapCopy(const char16_t* text, size_t length);
    // Whether the report column (from 1) can receive imported values.
    bool receives(int32_t column) const;
    // The number form the loop converts numbers in (TF_NUMBER_FORM_*).
    virtual int numberForm() const;

    TFReportRecord* record_;
    ZVHeap* heap_;
    ZVGroup group_ = 0;
    bool ownHeap_ = false;
    bool prompt_ = true;
    const char16_t* source_;
    uint32_t sourceKind_;
    int32_t startRow_, endRow_, startColumn_, endColumn_, reportStartColumn_;
    int32_t currentLine_;
    char16_t delimiter_ = u'\t';
    uint32_t format_ = TF_IMPORT_TAB;
    int32_t importableColumns_ = 3;
    char16_t thousandsSeparator_ = u',', decimalSeparator_ = u'.';
    // Text sources: where the next field or line starts (null: no text), and the
    // text read from a file or the clipboard.
    const char16_t* position_ = nullptr;
    std::u16string ownedText_;

private:
    // Converts and stores one field's text (owned) into the row's column; false when
    // the import must stop.
    bool storeField(uint32_t row, int32_t column, char16_t* text);
    // Asks whether to go on after a value that did not convert.
    bool continueAfterRefusal();
    void removeRow(uint32_t row);

    std::vector<int32_t> editEntries_;   // by column: its first edit-list entry, or -1
};
