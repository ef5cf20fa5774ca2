/*
 * The sort of the primary buffer (row_sort.h). The key values of every row are taken
 * once before sorting: a key that is a plain reference to a column reads the stored
 * values where they are, any other key is evaluated once per row. The sort then
 * orders row indexes and the row pointers are put in that order; no row is copied.
 */
#include "rows/row_sort.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "definition/report_record.h"
#include "definition/typed_compare.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/values.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/table_block.h"
#include "rows/table_rows.h"
#include "shr/refstring.h"

namespace {

enum class Kind : uint8_t { Text, Number, Real, Long, ULong, Decimal, Date, Time, DateTime };

// The values of one key for every row (by the row's index before the sort); a null
// pointer is a null value. Evaluated values live in the key's own storage.
struct KeyValues {
    Kind kind = Kind::Number;
    uint8_t order = 0;
    std::vector<const void*> values;
    std::vector<double> numbers;
    std::vector<TFDecimal> decimals;
    std::vector<TFDateTime> datetimes;
    std::vector<ZVRefString*> texts;
};

bool kindOfColumnType(uint8_t type, Kind* kind) {
    switch (type) {
    case 1:
    case 6: *kind = Kind::Text; return true;
    case 2: *kind = Kind::Number; return true;
    case 3: *kind = Kind::DateTime; return true;
    case 4: *kind = Kind::Date; return true;
    case 5: *kind = Kind::Time; return true;
    case 10: *kind = Kind::Decimal; return true;
    case 11: *kind = Kind::Real; return true;
    case 12: *kind = Kind::Long; return true;
    case 13: *kind = Kind::ULong; return true;
    default: return false;
    }
}

bool kindOfAttr(int16_t opcode, Kind* kind) {
    switch (opcode) {
    case TF_OP_ATTR_TEXT: *kind = Kind::Text; return true;
    case TF_OP_ATTR_BOOLEAN:
    case TF_OP_ATTR_NUMBER:
    case TF_OP_ATTR_WHOLE: *kind = Kind::Number; return true;
    case TF_OP_ATTR_DATE: *kind = Kind::Date; return true;
    case TF_OP_ATTR_TIME: *kind = Kind::Time; return true;
    case TF_OP_ATTR_DATETIME: *kind = Kind::DateTime; return true;
    case TF_OP_ATTR_DECIMAL: *kind = Kind::Decimal; return true;
    default: return false;
    }
}

// The column of a key that is a plain reference to a current item, or 0.
uint16_t directColumn(const TFAttrValue* attr) {
    const TFExprNode* e = attr->expr;
    if (e == nullptr) return 0;
    switch (e->opcode) {
    case TF_OP_COLUMN_NUMBER:
    case TF_OP_COLUMN_TEXT:
    case TF_OP_COLUMN_DATE:
    case TF_OP_COLUMN_TIME:
    case TF_OP_COLUMN_DATETIME:
    case TF_OP_COLUMN_DECIMAL: break;
    default: return 0;
    }
    auto* ref = static_cast<const TFExprColumnRef*>(e);
    return ref->rowOffset == 0 && ref->original == 0 ? ref->column : 0;
}

void readDirect(KeyValues& key, const TFBufferItems& items, uint16_t column, uint32_t rows) {
    for (uint32_t r = 0; r < rows; ++r) key.values[r] = items.item(int32_t(r), column, false);
}

void evaluate(KeyValues& key, const TFExprNode* expr, const TFEvalReport& frame, const TFBufferItems& items,
              uint32_t rows) {
    TFEvalContext ctx{&frame, &items, 0};
    switch (key.kind) {
    case Kind::Text: key.texts.resize(rows); break;
    case Kind::Decimal: key.decimals.resize(rows); break;
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime: key.datetimes.resize(rows); break;
    default: key.numbers.resize(rows); break;
    }
    for (uint32_t r = 0; r < rows; ++r) {
        ctx.row = int32_t(r);
        const void* value = nullptr;
        switch (key.kind) {
        case Kind::Text:
            key.texts[r] = tfEvalString(expr, &ctx);
            if (key.texts[r] != nullptr) value = key.texts[r]->text;
            break;
        case Kind::Decimal:
            tfEvalDecimal(expr, &ctx, &key.decimals[r]);
            if (!tfDecimalIsNull(key.decimals[r])) value = &key.decimals[r];
            break;
        case Kind::Date:
        case Kind::Time:
        case Kind::DateTime: value = tfEvalDateTime(&key.datetimes[r], expr, &ctx); break;
        default:
            key.numbers[r] = expr->opcode == TF_OP_ATTR_BOOLEAN ? tfEvalBoolean(expr, &ctx) : tfEvalDouble(expr, &ctx);
            if (!tfNumberIsNull(key.numbers[r])) value = &key.numbers[r];
            break;
        }
        key.values[r] = value;
    }
}

// The three-way comparison of two values of the key with the null flag.
int16_t compareValues(const KeyValues& key, const void* a, const void* b, int32_t* isNull) {
    bool exact = key.order >= 2;
    switch (key.kind) {
    case Kind::Text: {
        auto* x = static_cast<const char16_t*>(a);
        auto* y = static_cast<const char16_t*>(b);
        return exact ? tfCompareStringExact(x, y, isNull) : tfCompareString(x, y, isNull);
    }
    case Kind::Number: return tfCompareDouble(static_cast<const double*>(a), static_cast<const double*>(b), isNull);
    case Kind::Real: return tfCompareReal(static_cast<const float*>(a), static_cast<const float*>(b), isNull);
    case Kind::Long: return tfCompareLong(static_cast<const int32_t*>(a), static_cast<const int32_t*>(b), isNull);
    case Kind::ULong:
        return tfCompareULong(static_cast<const uint32_t*>(a), static_cast<const uint32_t*>(b), isNull);
    case Kind::Decimal:
        return tfCompareDecimal(static_cast<const TFDecimal*>(a), static_cast<const TFDecimal*>(b), isNull);
    case Kind::Date:
        return tfCompareDateOrNull(static_cast<const TFDateTime*>(a), static_cast<const TFDateTime*>(b), isNull);
    case Kind::Time:
        return tfCompareTimeOrNull(static_cast<const TFDateTime*>(a), static_cast<const TFDateTime*>(b), isNull);
    case Kind::DateTime:
        return tfCompareDateTimeOrNull(static_cast<const TFDateTime*>(a), static_cast<const TFDateTime*>(b), isNull);
    }
    return 0;
}

int compareRows(const std::vector<KeyValues>& keys, uint32_t a, uint32_t b) {
    for (const KeyValues& key : keys) {
        int32_t isNull = 0;
        int16_t r = compareValues(key, key.values[a], key.values[b], &isNull);
        if (r == 0) continue;
        bool descending = key.order == 1 || key.order == 3;
        return descending && isNull == 0 ? -r : r;
    }
    return 0;
}

void releaseTexts(TFReportRecord* record, std::vector<KeyValues>& keys) {
    for (KeyValues& key : keys)
        for (ZVRefString* s : key.texts)
            if (s != nullptr) zvshrRefStringRelease(record->heap, s);
}

} // namespace

int32_t tfSortPrimary(TFReportRecord* record) {
    if (record == nullptr || record->table == nullptr) return 0;
    TFTableBlock* table = record->table;
    TFTableRows* store = tfTableRows(table);
    if (table->sortKeyCount < 1 || table->sortKeys == nullptr || store == nullptr) return 0;
    TFDataBuffer* primary = store->primary;
    uint32_t rows = primary->rowCount();
    if (rows == 0) return 0;

    TFEvalReport frame = tfReportEvalFrame(record);
    TFBufferItems items(primary);
    std::vector<KeyValues> keys;
    keys.reserve(table->sortKeyCount);
    for (uint16_t k = 0; k < table->sortKeyCount; ++k) {
        const TFAttrValue* attr = table->sortKeys[k].expr;
        if (attr == nullptr || attr->expr == nullptr) continue;
        KeyValues key;
        key.order = table->sortKeys[k].order;
        key.values.resize(rows);
        uint16_t column = directColumn(attr);
        if (column != 0 && kindOfColumnType(table->columns[column].type, &key.kind)) {
            readDirect(key, items, column, rows);
        } else {
            if (!kindOfAttr(attr->opcode, &key.kind)) continue;
            evaluate(key, attr->expr, frame, items, rows);
        }
        keys.push_back(std::move(key));
    }

    std::vector<uint32_t> order(rows);
    for (uint32_t r = 0; r < rows; ++r) order[r] = r;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](uint32_t a, uint32_t b) { return compareRows(keys, a, b) < 0; });
    releaseTexts(record, keys);

    std::vector<TFRow*> sorted(rows);
    for (uint32_t r = 0; r < rows; ++r) sorted[r] = primary->row(order[r]);
    std::memcpy(primary->rows(), sorted.data(), sizeof(TFRow*) * rows);
    return 1;
}
