/*
 * The crosstab's table made from its model (see crosstab_rebuild.h).
 */
#include "crosstab/crosstab_rebuild.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "crosstab/crosstab_heading_texts.h"
#include "crosstab/crosstab_headings.h"
#include "crosstab/crosstab_model.h"
#include "crosstab/crosstab_state.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_cells.h"
#include "rows/row_operations.h"
#include "rows/row_rebuild.h"
#include "rows/table_rows.h"

namespace {

constexpr size_t kLongestColumnName = 390;

// Widens byte by byte, so it suits plain ASCII only; the callers pass digits and the fixed
// "column_" pattern.
std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// The types the dynamic rebuild turns into decimal when the model's value is decimal, and in which
// the static check accepts a number value (type 2).
bool isNumberType(uint8_t type) { return type == TF_COL_NUMBER || type == TF_COL_REAL || type == TF_COL_LONG || type == TF_COL_ULONG; }

// The memory form of a cell in a column of the type, in `scratch` for converted
// numbers: null when the cell is null or does not fit the column.
const void* memoryForm(const TFCrosstabValue& v, uint8_t columnType, TFCrosstabValue& scratch) {
    switch (columnType) {
    case TF_COL_CHAR: return v.type == 1 ? v.text.c_str() : nullptr;
    case TF_COL_DECIMAL:
        if (v.type == 10) return &v.decimal;
        if (v.type != 2) return nullptr;
        // A number value in a decimal column goes through scratch.decimal; the opposite case below
        // goes through scratch.number. The model's cell itself is never changed.
        zvshrDecimalFromDouble(&scratch.decimal, v.number);
        return &scratch.decimal;
    case TF_COL_NUMBER:
        if (v.type == 2) return &v.number;
        if (v.type != 10) return nullptr;
        scratch.number = zvshrDecimalToDouble(&v.decimal);
        return &scratch.number;
    case TF_COL_DATE:
    case TF_COL_DATETIME:
    // Date, datetime and time values all sit in the same dateTime member, so any of the three can
    // go to a column of any of the three types.
    case TF_COL_TIME: return v.type == 3 || v.type == 4 || v.type == 5 ? &v.dateTime : nullptr;
    default: return nullptr;
    }
}

// Every crosstab row as a row of the primary buffer: table column c takes the
// cells of model column cellColumn[c] (none: -1).
void fillRows(TFReportRecord* record, const TFCrosstabModel& model, const std::vector<int32_t>& cellColumn) {
    TFDataBuffer* primary = tfTableRowsOf(record)->primary;
    const TFCellStore cells = primary->cells();
    const TFTableBlock* table = record->table;
    TFCrosstabValue scratch;
    for (uint32_t r = 0; r < model.rowCount; ++r) {
        // Asking for a row at the current row count appends it.
        unsigned char* image = primary->MakeRowAt(primary->rowCount())->image();
        // Column 0 is no data column, so counting starts at 1; the second bound guards the lookup
        // in cellColumn.
        for (uint16_t c = 1; c < table->descriptorCount && c < cellColumn.size(); ++c) {
            if (cellColumn[c] < 0) continue;
            const TFCrosstabCell& cell = model.columns[size_t(cellColumn[c])].cells[r];
            if (!cell) continue;
            const void* value = memoryForm(*cell, table->columns[c].type, scratch);
            TFCellValue prepared;
            if (value != nullptr && tfCellPrepare(cells, c, value, false, &prepared)) tfCellPut(cells, image, c, prepared);
        }
    }
    // A negative current row means none is set, so the first row becomes current once there is
    // one.
    if (record->table->currentRow < 0 && model.rowCount > 0) record->table->currentRow = 0;
}

// The name of the copy of a value column for key group g: "%s_%d", or
// "column_%d_%d" from the template's position when that would be too long; a
// further "_n" while the name is taken.
std::u16string groupColumnName(const TFTableColumn& column, uint16_t position, uint32_t group,
                               const std::vector<std::u16string>& taken) {
    const std::u16string base = column.name != nullptr ? column.name : u"";
    // Column "sales" in group 2 becomes "sales_2".
    std::u16string name = base + u"_" + ascii(std::to_string(group).c_str());
    if (name.size() > kLongestColumnName)
        name = ascii(("column_" + std::to_string(position) + "_" + std::to_string(group)).c_str());
    // The stem stays fixed while suffixes are tried: if "sales_2" is taken, the next tries are
    // "sales_2_1" and "sales_2_2", not "sales_2_1_2". The caller must add each returned name to
    // `taken`, or two copies could get the same one.
    const std::u16string stem = name;
    for (uint32_t n = 1; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
        name = stem + u"_" + ascii(std::to_string(n).c_str());
    return name;
}

// The first model column of the n-th key group (from 0) whose key is `key`, or -1.
int32_t nthGroupOf(const TFCrosstabModel& model, const std::u16string& key, uint32_t n) {
    const auto found = model.columnKeys.find(key);
    if (found == model.columnKeys.end()) return -1;
    // Starts at the first column recorded for the key and steps one whole group at a time, so i
    // stays on the first value column of a group. The step needs a value count above 0, which
    // tfCrosstabFillStatic checks beforehand.
    for (size_t i = found->second; i < model.columns.size(); i += model.valueCount) {
        if (tfCrosstabPartsKey(model.columns[i].keyLevels) != key) continue;
        // n counts down over matching groups only: with n = 1 the first match lowers it to 0 and
        // the second is returned.
        if (n-- == 0) return int32_t(i);
    }
    return -1;
}

// Taken once, before the first rebuild replaces the columns. A later copy would hold generated
// columns and take them for the definition's. The descriptors are copied with their pointers, so
// the texts stay shared with the table.
void takeTemplate(TFReportRecord* record, TFCrosstabState* state) {
    if (state->templateTaken) return;
    const TFTableBlock* table = record->table;
    state->templateColumns.assign(table->columns, table->columns + table->descriptorCount);
    state->templateTaken = true;
}

} // namespace

// Works from the saved template rather than the current table, so repeated rebuilds do not build
// on each other. The order is: new column array, swap into the table, rows and expression context
// made anew, then the cells.
bool tfCrosstabRebuildDynamic(TFReportRecord* record, const TFCrosstabModel& model) {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    TFTableBlock* table = record->table;
    takeTemplate(record, state);
    const uint16_t R = model.rowKeyCount;
    const uint16_t V = model.valueCount;
    const std::vector<TFTableColumn>& shape = state->templateColumns;
    // The extra 1 is for the unused position 0: two row keys and three values need 6 descriptors.
    // The test comes before any row is discarded.
    if (V == 0 || shape.size() < size_t(R) + V + 1u) return false;
    tfDiscardAllRows(record);
    // At least one group is kept, so a model without value columns still leaves the template's
    // value columns in the table. With R = 2, V = 3 and 11 model columns there are (11 - 2) / 3 =
    // 3 groups and 1 + 2 + 9 = 12 descriptors.
    const uint32_t groups = std::max<uint32_t>(1, uint32_t((model.columns.size() - R) / V));
    const uint32_t count = 1u + R + groups * V;
    auto* columns = static_cast<TFTableColumn*>(zvshrPoolAlloc(record->heap, sizeof(TFTableColumn) * count, 0));
    std::vector<std::u16string> taken;
    for (uint16_t c = 0; c <= R + V; ++c) {
        columns[c] = shape[c];
        if (shape[c].name != nullptr) taken.emplace_back(shape[c].name);
    }
    // Holds only names made by the previous rebuild, never the template's. The old column array
    // still points to them until it is replaced below, so names must be read from the template in
    // between.
    for (char16_t* text : state->generatedTexts) zvshrPoolFree(record->heap, text);
    state->generatedTexts.clear();
    for (uint32_t g = 1; g < groups; ++g) {
        for (uint16_t v = 0; v < V; ++v) {
            const uint16_t position = uint16_t(R + 1 + v);
            TFTableColumn copy = shape[position];
            const std::u16string name = groupColumnName(shape[position], position, g, taken);
            taken.push_back(name);
            // Name and dbName are duplicated separately because each is freed on its own at the
            // next rebuild.
            copy.name = zvshrPoolStrDup(record->heap, name.c_str(), 0);
            copy.dbName = zvshrPoolStrDup(record->heap, name.c_str(), 0);
            // The copy starts with the template's pointers; these are cleared so that the copies
            // carry no expression, validation or presenter of the template column.
            copy.dbAlias = nullptr;
            copy.computeText = nullptr;
            copy.compute = nullptr;
            copy.initial = nullptr;
            copy.validationText = copy.validationMsgText = nullptr;
            copy.validation = copy.validationMsg = nullptr;
            copy.presenter = nullptr;
            copy.flags = uint16_t(copy.flags & ~(TF_COLF_KEY | TF_COLF_UPDATE));
            state->generatedTexts.push_back(copy.name);
            state->generatedTexts.push_back(copy.dbName);
            // With R = 2 and V = 3, the first value of group 1 goes to 1 + 2 + 3 + 0 = 6, right
            // after the template's own columns 0 to 5.
            columns[1 + R + g * V + v] = copy;
        }
    }
    std::vector<int32_t> cellColumn(count, -1);
    for (uint32_t c = 1; c < count; ++c) {
        columns[c].number = c;
        // Model columns count from 0 and table columns from 1. A column beyond the model keeps -1
        // and its cells stay null.
        if (c - 1 < model.columns.size()) cellColumn[c] = int32_t(c - 1);
        // A value that came out decimal makes a number column decimal.
        if (c > R && c - 1 < model.columns.size() && model.columns[c - 1].type == 10 &&
            isNumberType(columns[c].type)) {
            // Changes the built array only; the template keeps the declared type, so the next
            // rebuild decides anew.
            columns[c].type = TF_COL_DECIMAL;
            columns[c].width = 16;
        }
    }
    // The definition's own array goes with the heap; a rebuilt one is replaced here.
    if (table->columns == state->builtColumns) zvshrPoolFree(record->heap, table->columns);
    // Remembering the array lets the next rebuild recognise it as its own and free it.
    table->columns = state->builtColumns = columns;
    table->descriptorCount = table->descriptorCountCopy = uint16_t(count);
    // Must follow the column swap and come before fillRows, which takes the buffer's cell store
    // and writes by the new descriptors.
    tfRebuildRowsForColumns(record, 0);
    tfBuildExprContext(record);

    state->valueIndex.assign(count, 0);
    state->headerValues.assign(count, {});
    for (uint32_t c = uint32_t(R) + 1; c < count; ++c) {
        const uint32_t v = (c - R - 1) % V;
        // Value numbers count from 1, and 0 marks a row key. With R = 2 and V = 3, column 7 gives
        // (7 - 3) % 3 = 1, so value 2.
        state->valueIndex[c] = uint16_t(v + 1);
        if (c - 1 < model.columns.size()) state->headerValues[c] = model.columns[c - 1].keyLevels;
    }
    fillRows(record, model, cellColumn);
    return true;
}

// Runs after tfCrosstabRebuildDynamic, which sizes headerValues and fills it from the model. If
// the headings cannot be read back, those key texts stay.
void tfCrosstabApplyData(TFReportRecord* record, const TFCrosstabModel& model) {
    TFTableBlock* table = record->table;
    for (uint16_t i = 0; i < table->crosstabDataCount; ++i) zvshrPoolFree(record->heap, table->crosstabData[i]);
    zvshrPoolFree(record->heap, table->crosstabData);
    // Cleared before the new clauses are applied, so that the table never points to freed texts,
    // even when the model has no value columns and the method returns early.
    table->crosstabData = nullptr;
    table->crosstabDataCount = 0;
    if (model.columns.size() <= model.rowKeyCount) return;
    tfCrosstabApply(record, tfCrosstabDataClauses(model));
    std::vector<std::vector<std::u16string>> keys;
    if (!tfCrosstabReadHeadings(table, model.rowKeyCount, model.columnLevels, keys)) return;
    TFCrosstabState* state = tfCrosstabStateOf(record);
    for (size_t c = size_t(model.rowKeyCount) + 1; c < keys.size() && c < state->headerValues.size(); ++c)
        state->headerValues[c] = keys[c];
}

bool tfCrosstabFillStatic(TFReportRecord* record, const TFCrosstabModel& model) {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    TFTableBlock* table = record->table;
    const uint16_t R = model.rowKeyCount;
    const uint16_t V = model.valueCount;
    const uint32_t count = table->descriptorCount;
    // The lower bound comes first so that the unsigned subtraction cannot wrap. With R = 2 and V =
    // 3, 12 descriptors leave 9, three whole groups; 11 leave 8 and are refused.
    if (V == 0 || count < uint32_t(R) + 1u || (count - 1u - R) % V != 0 || table->crosstabDataCount == 0) return false;
    std::vector<std::vector<std::u16string>> keys;
    if (!tfCrosstabReadHeadings(table, R, model.columnLevels, keys)) return false;
    for (uint32_t c = uint32_t(R) + 1; c < count; ++c) {
        const uint32_t v = (c - R - 1) % V;
        // The first model group stands for the types of all groups. A model without value columns
        // has nothing to compare, so the column's own type is taken and passes.
        const uint8_t want = model.columns.size() > size_t(R) + v ? model.columns[R + v].type
                                                                  : uint8_t(table->columns[c].type);
        const uint8_t have = table->columns[c].type;
        if (want != have && !(isNumberType(have) && want == 2)) return false;
    }
    // Rows go only after every check has passed, so a false result leaves them in place.
    tfDiscardAllRows(record);
    state->valueIndex.assign(count, 0);
    state->headerValues.assign(count, {});
    std::vector<int32_t> cellColumn(count, -1);
    for (uint16_t c = 1; c <= R; ++c) cellColumn[c] = c - 1;
    // Keys of the same text (a null key and an empty text both read as "") stand for
    // the model's groups of that text in their order: the n-th takes the n-th.
    std::unordered_map<std::u16string, uint32_t> taken;
    int32_t group = -1;
    for (uint32_t c = uint32_t(R) + 1; c < count; ++c) {
        const uint32_t v = (c - R - 1) % V;
        state->valueIndex[c] = uint16_t(v + 1);
        state->headerValues[c] = keys[c];
        // Looked up at the first value of each group only; the group's other columns reuse it. A
        // group found at model column 5 gives its third value column model column 7, and -1 leaves
        // the whole group null.
        if (v == 0) group = nthGroupOf(model, tfCrosstabPartsKey(keys[c]), taken[tfCrosstabPartsKey(keys[c])]++);
        if (group >= 0) cellColumn[c] = group + int32_t(v);
    }
    fillRows(record, model, cellColumn);
    return true;
}
