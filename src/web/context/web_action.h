/*
 * One entry of a context an interactive page posts back (web_context_reader.h): the
 * row it names, the key items that find the row by the values its key columns had
 * when it was retrieved, and the values to store, with their application to the
 * report. Keys are compared with the rows' original values as typed values; no
 * expression is built from posted text.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFReportRecord;

enum class TFWebActionKind : int {
    InsertRow = 0, ModifyRow = 1, ModifyRowF = 2, DeleteRow = 3, UnModifyRow = 4, SelectRow = 5,
    Query = 6, QuerySort = 7, Row = 8,
};

// A column number and its posted text; a null item has no text. Numbers are kept as
// posted, so that a check can refuse every one outside the table.
struct TFWebItem {
    int64_t column = -1;
    bool isNull = true;
    std::u16string text;
    const char16_t* textOrNull() const { return isNull ? nullptr : text.c_str(); }
};

class TFWebAction {
public:
    explicit TFWebAction(TFWebActionKind actionKind) : kind(actionKind) {}

    // Applies the entry to the report. `previous` is the data group's list when the
    // changes group follows its replay (rows the data group inserted are found there).
    // 0 success; -5 for a row outside its buffer or a key or value that does not read
    // by its column's type; -1 for a row entry whose keys find nothing; otherwise the
    // failing operation's negative answer.
    int32_t Apply(TFReportRecord* record, const std::vector<TFWebAction>* previous);
    // The 1-based primary row whose original key values equal the key items (a null
    // item matches a null original), 0 when none does; -5 when a key does not read by
    // its column's type or names no column.
    int32_t FindRowByKey(TFReportRecord* record) const;
    // Stores the item into the row (from 1) of the buffer kind by the column's type:
    // the setter's answer, -5 when the text does not read as the type (nothing stored).
    static int32_t SetItemFromText(TFReportRecord* record, const TFWebItem& item, int32_t row, int bufferKind);

    TFWebActionKind kind;
    std::vector<TFWebItem> keys;
    std::vector<TFWebItem> values;
    int64_t row = -1;            // as the page counts them, from 0; -1 absent
    int32_t resolvedRow = 0;     // from 1 once resolved
    int64_t rowId = -1;          // a selection's row identifier
    int64_t selected = 0;        // nonzero selects

private:
    int32_t ResolveRow(TFReportRecord* record, const std::vector<TFWebAction>* previous);
    int32_t StoreValues(TFReportRecord* record, int32_t target, int bufferKind, bool nullsToo);
};
