/*
 * What a save of a report's rows works from: the columns it writes (each with the
 * output kind, width and heading of the data writer) and the value of a row's item
 * in the form the writer takes. Every data type of the save reads the report
 * through it, so all of them write the same columns, headings and values.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/shr/data_writer.h"
#include "rows/row_cells.h"

class TFDataBuffer;
struct TFReportRecord;

// One column the save writes.
struct TFSavedColumn {
    uint32_t column;         // in the table, from 1
    uint8_t type;            // the table's column type
    int32_t kind;            // ZV_DATA_KIND_* of host/shr/data_writer.h
    uint32_t width;
    std::u16string heading;
};

class TFSaveAsContext {
public:
    explicit TFSaveAsContext(TFReportRecord* record);
    ~TFSaveAsContext() { ReleaseRow(); }
    TFSaveAsContext(const TFSaveAsContext&) = delete;
    TFSaveAsContext& operator=(const TFSaveAsContext&) = delete;

    // Accepts pending edit text and collects the columns: every column that is
    // neither destroyed nor of a type without a saved form (6 to 8). False, with
    // nothing to write, when the edit is refused, no column is left or a column's
    // type has no output kind.
    bool Prepare();
    const std::vector<TFSavedColumn>& columns() const { return columns_; }
    uint32_t rowCount() const;

    // The items of the primary row (from 0) as the writer takes them, cell i for saved
    // column i (a null cell for null); valid until the next LoadRow or ReleaseRow.
    const ZVDataCell* LoadRow(uint32_t row);
    // Whether LoadRow may give a text kept one byte a unit as it is (a narrow cell)
    // rather than widened: for a writer that takes such texts. Not at first.
    void PassNarrowTexts(bool pass) { narrowTexts_ = pass; }
    void ReleaseRow() {
        if (givesBack_ && loadedRow_) GiveBack();
        loadedRow_ = nullptr;
    }

private:
    void GiveBack();   // the copies of the row last loaded
    template <class T>
    static T readAs(const unsigned char* at) {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    // Saved column i's number of the row, kept as the double the writer takes.
    const double* number(size_t i, double value) {
        numbers_[i] = value;
        return &numbers_[i];
    }
    TFReportRecord* record_;
    TFDataBuffer* primary_ = nullptr;
    TFCellStore cells_{};   // of the primary rows, which stay as they are while a save runs
    std::vector<TFSavedColumn> columns_;
    // The row last loaded.
    const TFRow* loadedRow_ = nullptr;
    // How each saved column is read, decided in Prepare: its cell, the column type of
    // a value that reaches the writer as a double (0 for the others), and the step
    // that reads it, so that a row takes one choice a cell.
    enum class ReadStep : uint8_t {
        Text,         // a pooled text, passed narrow or widened
        Inline,       // the value's bytes in the image
        InlineLong,   // an inline number read as a double
        InlineReal,
        InlineULong,
        Other,        // any other cell, read by tfCellRead
    };
    struct ColumnRead {
        TFCellReading cell;
        uint8_t numberType;
        ReadStep step;
    };
    std::vector<ColumnRead> reads_;
    // Per saved column, the value the general read loaded for the row last loaded
    // (null where another step read it): the copies that are given back.
    std::vector<const void*> loaded_;
    // Per saved column, the room a one-byte text of the row is widened into, reused
    // row after row so that a save leaves the stored forms and brings back no room.
    std::vector<std::u16string> rooms_;
    std::vector<ZVDataCell> row_;
    std::vector<double> numbers_;
    bool givesBack_ = false;   // some column's values are copies given back after use
    bool narrowTexts_ = false;
};

// The heading of a column: its database name, else its name, else "col_N"; of a
// name holding ".", the part after the last ".".
std::u16string tfSavedColumnHeading(const char16_t* dbName, const char16_t* name, uint32_t column);
