/*
 * The context a page posts back: which page of the report was shown and, as the
 * bracketed change script, the rows deleted, inserted, modified and selected since
 * the retrieve. An interactive page keeps it in its script; a page without script
 * carries it in the query of its buttons' links. The server's context reader undoes
 * it.
 *
 * Values are apostrophe-quoted with the tilde escapes the context reader undoes
 * ("~~" for a tilde, so a typed "~n" comes back as it was typed); numbers are written
 * in their shortest form with "." as point whatever the regional settings, so both
 * sides read back the same value.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct TFReportRecord;
struct TFWebGenArgs;
class TFDataBuffer;

// The type of a table column of the report (TFColumnType), 0 for none.
uint8_t tfReportColumnType(const TFReportRecord* record, uint32_t column);
// Whether a column of the type holds a number.
bool tfIsNumericColumnType(uint8_t type);
// The locale-free text of a number, decimal, long or unsigned long value; empty when
// the type has no such text.
std::u16string tfPlainNumberText(uint8_t type, const void* value);

// An item of a buffer's row in memory form (null for null), given back when the
// reader is done.
class TFBufferItem {
public:
    TFBufferItem(const TFDataBuffer& buffer, uint32_t row, uint32_t column, bool original);
    ~TFBufferItem();
    TFBufferItem(const TFBufferItem&) = delete;
    TFBufferItem& operator=(const TFBufferItem&) = delete;
    const void* get() const { return value_; }

private:
    const TFDataBuffer& buffer_;
    uint32_t column_;
    const void* value_;
};

class TFPageContext {
public:
    explicit TFPageContext(const TFWebGenArgs& args);

    // The tilde escapes of a text: line feed "~n", carriage return "~r", and "~"
    // before an apostrophe, a double quote and a tilde.
    static void EscapeText(std::u16string* out, std::u16string_view text);
    // "(COLUMN 1 )" for null, else "(COLUMN 0 'TEXT')".
    void WriteValueLiteral(std::u16string* out, uint32_t column, const void* value) const;
    // "(" and the literals of the row's key columns, each as the database holds it
    // (its kept original when it was changed), then ")"; every key is null on a
    // query-mode page of a report in query mode.
    void WriteKeyValues(std::u16string* out, const TFDataBuffer& buffer, uint32_t row) const;
    // "(ID " and the deleted, inserted, modified and selected rows, then ")".
    void WriteChangeScript(std::u16string* out) const;
    // "(OBJECT FIRSTROW)" followed by the change script: the whole context.
    void WritePageChangeCall(std::u16string* out) const;

private:
    // The literals of the row's columns with an original kept, or of `everyColumn`.
    void WriteChangedColumns(std::u16string* out, const TFDataBuffer& buffer, uint32_t row, bool everyColumn) const;

    const TFWebGenArgs& args_;
    const TFReportRecord* record_;
};
