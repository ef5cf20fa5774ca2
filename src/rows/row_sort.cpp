/*
 * The sort of the primary buffer (row_sort.h). The key values of every row are taken
 * once before sorting: a key that is a plain reference to a column reads the stored
 * values where they are, any other key is evaluated once per row. The sort then
 * orders row indexes and the row pointers are put in that order; no row is copied.
 *
 * Beside each index lies an order-preserving 64-bit prefix of the first key's value
 * (the first code units of a text, the leading bytes of its collation key, the bits
 * of a number), so that most comparisons are decided without reading a row; only
 * equal prefixes compare the values themselves.
 */
#include "rows/row_sort.h"

#include <unicode/coll.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "base/typed_compare.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/values.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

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
    // Collated texts: each row's collation key (zero-terminated bytes) at its offset.
    std::vector<uint32_t> keyOffsets;
    std::string keyBytes;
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

// The three-way comparison of two values of the key with the null flag (texts aside).
int16_t compareValues(const KeyValues& key, const void* a, const void* b, int32_t* isNull) {
    switch (key.kind) {
    case Kind::Text: return 0;   // compareTexts orders texts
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

// Texts of two rows: by code units, or by their collation keys, which order as the
// collator does.
int16_t compareTexts(const KeyValues& key, uint32_t a, uint32_t b, int32_t* isNull) {
    auto* x = static_cast<const char16_t*>(key.values[a]);
    auto* y = static_cast<const char16_t*>(key.values[b]);
    *isNull = x == nullptr || y == nullptr;
    if (*isNull) return x == y ? 0 : (x == nullptr ? -1 : 1);
    if (key.keyOffsets.empty()) {
        while (*x != 0 && *x == *y) ++x, ++y;
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    int r = std::strcmp(key.keyBytes.data() + key.keyOffsets[a], key.keyBytes.data() + key.keyOffsets[b]);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compareRows(const std::vector<KeyValues>& keys, uint32_t a, uint32_t b) {
    for (const KeyValues& key : keys) {
        int32_t isNull = 0;
        int16_t r = key.kind == Kind::Text ? compareTexts(key, a, b, &isNull)
                                           : compareValues(key, key.values[a], key.values[b], &isNull);
        if (r == 0) continue;
        bool descending = key.order == 1 || key.order == 3;
        return descending && isNull == 0 ? -r : r;
    }
    return 0;
}

// An index with the first key's prefix; nulls (hasValue 0) come first either way.
struct Entry {
    uint64_t prefix[2];
    uint32_t row;
    uint32_t hasValue;
};

// A 128-bit prefix, high word first.
struct Prefix {
    uint64_t high = 0;
    uint64_t low = 0;
};

// The collator of tfCompareString's order (root, tertiary), for collation keys.
icu::Collator* rootCollator() {
    static std::unique_ptr<icu::Collator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_SUCCESS(status)) c->setStrength(icu::Collator::TERTIARY);
        else c.reset();
        return c;
    }();
    return instance.get();
}

// The collation keys of a collated text key, one per row (empty for a null).
void buildCollationKeys(KeyValues& key) {
    icu::Collator* c = rootCollator();
    if (c == nullptr || key.kind != Kind::Text || key.order >= 2) return;
    key.keyOffsets.resize(key.values.size());
    std::vector<uint8_t> buffer(256);
    for (size_t r = 0; r < key.values.size(); ++r) {
        key.keyOffsets[r] = uint32_t(key.keyBytes.size());
        auto* text = static_cast<const char16_t*>(key.values[r]);
        if (text != nullptr) {
            int32_t length = int32_t(wcslen(text));
            int32_t n = c->getSortKey(text, length, buffer.data(), int32_t(buffer.size()));
            if (n > int32_t(buffer.size())) {
                buffer.resize(size_t(n));
                n = c->getSortKey(text, length, buffer.data(), n);
            }
            if (n > 0) key.keyBytes.append(reinterpret_cast<const char*>(buffer.data()), size_t(n - 1));
        }
        key.keyBytes.push_back(0);
    }
}

Prefix bigEndian(const uint8_t* bytes, size_t n) {
    Prefix p;
    for (size_t i = 0; i < 8; ++i) p.high = (p.high << 8) | (i < n ? bytes[i] : 0);
    for (size_t i = 8; i < 16; ++i) p.low = (p.low << 8) | (i < n ? bytes[i] : 0);
    return p;
}

// An order-preserving map of a double (-0 and 0 alike).
uint64_t numberPrefix(double v) {
    if (v == 0) v = 0;
    uint64_t bits = std::bit_cast<uint64_t>(v);
    return (bits >> 63) != 0 ? ~bits : bits | (uint64_t(1) << 63);
}

// The prefix of row r's value of the key: the first 8 code units or 16 collation-key
// bytes of a text, the bits of a number; 0 where the kind has none (its values then
// always compare in full).
Prefix prefixOf(const KeyValues& key, uint32_t r) {
    const void* value = key.values[r];
    switch (key.kind) {
    case Kind::Text: {
        if (!key.keyOffsets.empty()) {
            const char* bytes = key.keyBytes.data() + key.keyOffsets[r];
            return bigEndian(reinterpret_cast<const uint8_t*>(bytes), std::strlen(bytes));
        }
        auto* text = static_cast<const char16_t*>(value);
        Prefix p;
        bool ended = false;
        for (int i = 0; i < 8; ++i) {
            ended = ended || text[i] == 0;
            uint64_t unit = ended ? 0 : text[i];
            if (i < 4)
                p.high = (p.high << 16) | unit;
            else
                p.low = (p.low << 16) | unit;
        }
        return p;
    }
    case Kind::Number: return {numberPrefix(*static_cast<const double*>(value)), 0};
    case Kind::Real: return {numberPrefix(*static_cast<const float*>(value)), 0};
    case Kind::Long: return {numberPrefix(*static_cast<const int32_t*>(value)), 0};
    case Kind::ULong: return {numberPrefix(*static_cast<const uint32_t*>(value)), 0};
    default: return {};
    }
}

std::vector<Entry> entriesOf(const std::vector<KeyValues>& keys, uint32_t rows) {
    std::vector<Entry> entries(rows);
    for (uint32_t r = 0; r < rows; ++r) {
        entries[r].row = r;
        if (keys.empty() || keys[0].values[r] == nullptr) continue;
        const KeyValues& first = keys[0];
        Prefix p = prefixOf(first, r);
        bool descending = first.order == 1 || first.order == 3;
        entries[r].prefix[0] = descending ? ~p.high : p.high;
        entries[r].prefix[1] = descending ? ~p.low : p.low;
        entries[r].hasValue = 1;
    }
    return entries;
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
    TFRecordServices services(record);
    frame.services = &services;
    TFReportRows items(primary);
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
        buildCollationKeys(key);
        keys.push_back(std::move(key));
    }

    std::vector<Entry> order = entriesOf(keys, rows);
    std::stable_sort(order.begin(), order.end(), [&keys](const Entry& a, const Entry& b) {
        if (a.hasValue != b.hasValue) return a.hasValue < b.hasValue;
        if (a.prefix[0] != b.prefix[0]) return a.prefix[0] < b.prefix[0];
        if (a.prefix[1] != b.prefix[1]) return a.prefix[1] < b.prefix[1];
        return compareRows(keys, a.row, b.row) < 0;
    });
    releaseTexts(record, keys);

    std::vector<TFRow*> sorted(rows);
    for (uint32_t r = 0; r < rows; ++r) sorted[r] = primary->row(order[r].row);
    std::memcpy(primary->rows(), sorted.data(), sizeof(TFRow*) * rows);
    tfRecalcAggregatesDeferred(record);
    return 1;
}
