/*
 * The crosstab's model: the source rows summarised into one crosstab row per distinct
 * row key and one group of value columns per distinct column key. The builder sorts
 * only indexes of the source rows, level by level within the range of the level
 * above, evaluates the key and value expressions through a window on the sorted
 * range, and keeps each cell as a typed value. Row and column keys are keyed by their
 * parts with the length of each, so that parts holding the joining character or
 * running into each other never make two keys one.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/eval_context.h"
#include "expr/eval_items.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

struct TFAttrValue;

// The three compiled lists that define a crosstab (expression lists, kind 182).
struct TFCrosstabLists {
    TFAttrValue* columns = nullptr;   // column keys, outermost first
    TFAttrValue* rows = nullptr;      // row keys, outermost first
    TFAttrValue* values = nullptr;    // one value column per column key each
};

// One evaluated cell: the value in the memory form of its column type.
struct TFCrosstabValue {
    uint8_t type = 1;                 // column type code: 1 char, 2 number, 3 datetime, 4 date, 5 time, 10 decimal
    double number = 0;
    TFDecimal decimal{};
    TFDateTime dateTime{};
    std::u16string text;
};
using TFCrosstabCell = std::optional<TFCrosstabValue>;   // none for a null

struct TFCrosstabModelColumn {
    std::u16string name;              // row keys "row_column"; values the innermost key text of their group
    uint8_t type = 1;
    uint16_t sourceColumn = 0;        // row keys: position among the rows; values: row key count + value number
    uint16_t upperLevelsEnded = 0;    // upper column levels whose key group ends at this column
    std::vector<std::u16string> keyLevels;   // one key text per column expression, outermost first
    std::vector<TFCrosstabCell> cells;       // one per crosstab row
};

// What a build is for: the column keys alone (a definition is generated from them),
// or the whole grid.
enum class TFCrosstabBuildKind { ColumnKeys = 1, Grid = 2 };

struct TFCrosstabModel {
    uint16_t rowKeyCount = 0;
    uint16_t valueCount = 0;
    uint16_t columnLevels = 0;
    uint16_t aggregateValueCount = 0;
    uint16_t valueColumnCount = 0;    // raised by the aggregate count each time an upper key group ends
    uint32_t rowCount = 0;            // crosstab rows made
    bool overflow = false;            // the column capacity stopped the column-key pass
    std::vector<TFCrosstabModelColumn> columns;          // row keys first, then value columns
    std::vector<uint32_t> groupSizes;                    // source rows of each column key group
    std::unordered_map<std::u16string, uint32_t> rowKeys;      // row key -> crosstab row
    std::unordered_map<std::u16string, uint16_t> columnKeys;   // column key -> first model column
};

// The most model columns a crosstab holds.
constexpr uint16_t TF_CROSSTAB_MAX_COLUMNS = 300;

// The key of a list of texts: each part with its length before it, so that no two
// different lists share a key.
std::u16string tfCrosstabPartsKey(const std::vector<std::u16string>& parts);

// Whether a value text is an aggregate value (sum( max( min( avg( or count( at its
// start, case-sensitive): only those get subtotals and grand totals.
bool tfCrosstabIsAggregateValue(const char16_t* text);

// The column type code a list item gives; `rowKey` makes a datetime over a plain
// reference to a date column a date.
uint8_t tfCrosstabColumnType(const TFAttrValue* item, bool rowKey, const TFItemSource& rows);

// The sort context that tfCrosstabSortCmp compares two source rows with (keys of
// kinds that are not ranked, such as dates, are sorted with it): the rows by
// the column expression of the level in column mode, by the row expression in row mode.
struct TFCrosstabSortContext {
    const TFCrosstabLists* lists = nullptr;
    TFEvalContext eval{};
    uint32_t columnMode = 0;
    uint16_t columnLevel = 0;
    uint32_t rowMode = 0;
    uint16_t rowLevel = 0;
};

// Builds the model over all rows of `rows` (the source table's primary rows, never
// moved): the column-key pass and, for a grid, the row pass with the cells.
class TFCrosstabBuilder {
public:
    TFCrosstabBuilder(const TFEvalReport& report, const TFItemSource& rows, const TFCrosstabLists& lists,
                      TFCrosstabBuildKind kind);
    TFCrosstabModel build();
    // Told the progress text id of each pass as it starts: 167 the column keys, 168
    // the rows.
    void onProgress(std::function<void(int16_t)> progress) { progress_ = std::move(progress); }

private:
    void columnKeys(uint32_t first, uint32_t count, uint16_t level);
    void addKeyColumns(int32_t row);
    uint32_t rowPass(uint32_t first, uint32_t count, uint16_t level, uint16_t firstValueColumn);
    std::vector<uint32_t> sortRange(uint32_t first, uint32_t count, bool columnMode, uint16_t level);
    bool rankRange(uint32_t first, uint32_t count, const TFAttrValue* key);
    bool sameKey(uint32_t first, uint32_t i, const std::vector<uint32_t>& ranked, const TFAttrValue* key) const;
    std::u16string keyText(const TFAttrValue* item, int32_t row) const;
    TFCrosstabCell cellAt(const TFAttrValue* item, uint32_t first, uint32_t count, int32_t row, bool rowKey) const;

    const TFEvalReport& report_;
    const TFItemSource& rows_;
    const TFCrosstabLists& lists_;
    TFCrosstabBuildKind kind_;
    std::vector<int32_t> order_;      // source row indexes, sorted range by range
    std::vector<uint32_t> ranks_;     // per source row: its rank by the key of the range ranked last
    uint32_t rankCount_ = 0;          // distinct ranks of that range
    TFCrosstabModel model_;
    std::function<void(int16_t)> progress_;
};
