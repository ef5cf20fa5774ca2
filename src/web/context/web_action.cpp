/*
 * The entries of a posted-back context applied to the report (see web_action.h).
 * Every row an entry names is checked against its buffer when the entry comes, since
 * the entries before it insert and delete rows.
 */
#include "web/context/web_action.h"

#include <string_view>

#include "base/typed_compare.h"
#include "control/row_selection.h"
#include "control/report_entries.h"
#include "db/query_mode.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"

namespace {

constexpr int32_t kBadContext = -5;
constexpr int32_t kRowNotFound = -1;

int64_t columnCount(const TFReportRecord* record) {
    return record->table ? int64_t(record->table->descriptorCount) - 1 : 0;
}

int64_t bufferRows(TFReportRecord* record, int kind) {
    if (kind == TF_BUFFER_PRIMARY) return tfRowCount(record);
    const TFDataBuffer* buffer = record->table ? tfBufferByKind(record->table, kind) : nullptr;
    return buffer ? int64_t(buffer->rowCount()) : 0;
}

// Whether the 1-based row lies in the buffer.
bool inBuffer(TFReportRecord* record, int64_t row, int kind) { return row >= 1 && row <= bufferRows(record, kind); }

// The 1-based row of a row as the page counts them; a row no buffer holds stays
// outside every buffer.
int64_t fromPage(int64_t row) { return row < INT32_MAX ? row + 1 : INT64_MAX; }

bool inQueryMode(const TFReportRecord* record) { return (record->state1 & TF_STATE1_QUERYMODE) != 0; }

// A Modify request of the report's own; false when it was refused.
bool modify(TFReportRecord* record, const char16_t* request) {
    char16_t* error = tfModifyReport(record, request);
    if (!error) return true;
    tfReportTextFree(record, error);
    return false;
}

// Whether the original item of the primary row equals the key's value.
bool originalEquals(TFReportRecord* record, int32_t row, int32_t column, const TFItemTextValue& key) {
    int isNull = 0;
    if (tfReportIsItemNull(record, row, column, TF_BUFFER_PRIMARY, true, &isNull) < 0) return false;
    if (!key.text || isNull) return !key.text && isNull;
    switch (key.valueKind) {
    case 1: {
        const int length = tfReportGetItemLength(record, row, column, TF_BUFFER_PRIMARY, true);
        if (length < 0) return false;
        std::u16string text(size_t(length) + 1, u'\0');
        if (tfReportGetItemString(record, row, column, text.data(), uint32_t(text.size()), TF_BUFFER_PRIMARY, true) < 0)
            return false;
        return std::u16string_view(text.c_str()) == key.text;
    }
    case 2: case 13: {
        double original = 0;
        if (tfReportGetItemValue(record, row, column, &original, 2, TF_BUFFER_PRIMARY, true) < 0) return false;
        if (key.type == 11) return float(original) == float(key.number);
        return original == (key.valueKind == 13 ? double(key.unsignedLong) : key.number);
    }
    case 3: case 4: case 5: {
        TFDateTime original{};
        if (tfReportGetItemValue(record, row, column, &original, key.valueKind, TF_BUFFER_PRIMARY, true) < 0)
            return false;
        const int16_t order = key.valueKind == 3   ? tfCompareDateTime(&original, &key.dateTime, nullptr)
                              : key.valueKind == 4 ? tfCompareDate(&original, &key.dateTime, nullptr)
                                                   : tfCompareTime(&original, &key.dateTime, nullptr);
        return order == 0;
    }
    case 10: {
        TFDecimal original{};
        if (tfReportGetItemValue(record, row, column, &original, 10, TF_BUFFER_PRIMARY, true) < 0) return false;
        return tfCompareDecimal(&original, &key.decimal, nullptr) == 0;
    }
    default: return false;
    }
}

}  // namespace

int32_t TFWebAction::FindRowByKey(TFReportRecord* record) const {
    if (keys.empty()) return 0;
    std::vector<TFItemTextValue> wanted(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].column < 1 || keys[k].column > columnCount(record)) return kBadContext;
        if (tfReportItemValueFromText(record, int32_t(keys[k].column), keys[k].textOrNull(), &wanted[k]) != 0)
            return kBadContext;
        // A text column type that keeps no value (a blob) is no key.
        if (wanted[k].text && !wanted[k].valueKind) return kBadContext;
    }
    const int32_t rows = tfRowCount(record);
    for (int32_t row = 1; row <= rows; ++row) {
        bool all = true;
        for (size_t k = 0; all && k < keys.size(); ++k)
            all = originalEquals(record, row, int32_t(keys[k].column), wanted[k]);
        if (all) return row;
    }
    return 0;
}

int32_t TFWebAction::SetItemFromText(TFReportRecord* record, const TFWebItem& item, int32_t row, int bufferKind) {
    if (item.column < 1 || item.column > columnCount(record)) return kBadContext;
    return tfReportSetItemFromText(record, row, int32_t(item.column), item.textOrNull(), bufferKind);
}

int32_t TFWebAction::StoreValues(TFReportRecord* record, int32_t target, int bufferKind, bool nullsToo) {
    for (const TFWebItem& item : values) {
        if (item.isNull && !nullsToo) continue;
        const int32_t answer = SetItemFromText(record, item, target, bufferKind);
        if (answer < 0) return answer;
        if (answer > 0) return 0;
    }
    return 0;
}

// The row of a modification or a query entry (from 1; 0 names none), or -5 for a key
// that does not read. The row is not yet checked against its buffer.
int32_t TFWebAction::ResolveRow(TFReportRecord* record, const std::vector<TFWebAction>* previous) {
    auto next = [&](int64_t r) -> int32_t {
        // Rows past what a buffer holds stay outside every buffer.
        if (r < -1 || r >= INT32_MAX) return INT32_MIN;
        return int32_t(r + 1);
    };
    if (!keys.empty() && keys.front().isNull && row != -1) return next(row);
    if (previous && row != -1) {
        for (const TFWebAction& p : *previous) {
            if (p.row != row || (kind != TFWebActionKind::Query && p.kind != kind)) continue;
            if (p.resolvedRow > 0) return p.resolvedRow;
            break;
        }
    }
    switch (kind) {
    case TFWebActionKind::ModifyRow: return keys.empty() ? next(row) : FindRowByKey(record);
    case TFWebActionKind::ModifyRowF: return keys.empty() ? 0 : FindRowByKey(record);
    default: {
        const int32_t found = FindRowByKey(record);
        if (found == kBadContext) return found;
        return found > 0 ? found : next(row);
    }
    }
}

int32_t TFWebAction::Apply(TFReportRecord* record, const std::vector<TFWebAction>* previous) {
    switch (kind) {
    case TFWebActionKind::InsertRow: {
        const int64_t rows = tfRowCount(record);
        if (row < -1 || row > rows) return kBadContext;
        // Row -1, and the row after the last, append.
        const int32_t before = row < 0 || row == rows ? 0 : int32_t(row + 1);
        const int32_t inserted = tfInsertRow(record, before, TF_BUFFER_PRIMARY, 0);
        if (inserted <= 0) return inserted < 0 ? inserted : kRowNotFound;
        resolvedRow = inserted;
        return StoreValues(record, inserted, TF_BUFFER_PRIMARY, false);
    }
    case TFWebActionKind::ModifyRow: case TFWebActionKind::ModifyRowF: {
        const int32_t target = ResolveRow(record, previous);
        if (target == kBadContext || target == INT32_MIN) return kBadContext;
        if (target > 0) {
            if (!inBuffer(record, target, TF_BUFFER_PRIMARY)) return kBadContext;
            resolvedRow = target;
            return StoreValues(record, target, TF_BUFFER_PRIMARY, true);
        }
        if (kind == TFWebActionKind::ModifyRow) return 0;
        // A row the filter hides, at its place there.
        if (!inBuffer(record, fromPage(row), TF_BUFFER_FILTER)) return kBadContext;
        return StoreValues(record, int32_t(row + 1), TF_BUFFER_FILTER, true);
    }
    case TFWebActionKind::DeleteRow: {
        const int32_t found = FindRowByKey(record);
        if (found <= 0) return found;
        const int32_t answer = tfDeleteRow(record, found, 0);
        return answer < 0 ? answer : 0;
    }
    case TFWebActionKind::UnModifyRow: {
        if (!inBuffer(record, fromPage(row), TF_BUFFER_PRIMARY)) return kBadContext;
        const int answer = tfReportSetItemStatus(record, int32_t(row + 1), 0, TF_BUFFER_PRIMARY, 0);
        return answer < 0 ? answer : 0;
    }
    case TFWebActionKind::SelectRow: {
        int64_t target = FindRowByKey(record);
        if (target == kBadContext) return kBadContext;
        if (target == 0 && rowId >= 1) {
            if (rowId > INT32_MAX) return kBadContext;
            target = tfFindRowById(record, uint32_t(rowId), TF_BUFFER_PRIMARY);
        }
        if (target == 0) target = fromPage(row);
        if (!inBuffer(record, target, TF_BUFFER_PRIMARY)) return kBadContext;
        tfSelectRow(record, int32_t(target), selected != 0);
        return 0;
    }
    case TFWebActionKind::Query: case TFWebActionKind::QuerySort: {
        if (!inQueryMode(record) && !modify(record, u"Tabulaform.QueryMode= 'yes' ")) return kRowNotFound;
        int32_t target = 1;
        if (kind == TFWebActionKind::QuerySort) {
            if (!(record->state2 & TF_STATE2_QUERYSORT) && !modify(record, u"Tabulaform.QuerySort= yes "))
                return kRowNotFound;
        } else {
            target = ResolveRow(record, previous);
            if (target == kBadContext) return kBadContext;
        }
        if (!inBuffer(record, target, TF_BUFFER_PRIMARY)) return kBadContext;
        resolvedRow = target;
        for (const TFWebItem& item : values)
            tfQuerySetCriterionText(record, item.isNull ? u"" : item.text.c_str(), uint32_t(item.column),
                                    uint32_t(target - 1));
        return 0;
    }
    case TFWebActionKind::Row: {
        const int32_t found = FindRowByKey(record);
        if (found < 0) return found;
        if (found == 0) return kRowNotFound;
        resolvedRow = found;
        return 0;
    }
    }
    return kBadContext;
}
