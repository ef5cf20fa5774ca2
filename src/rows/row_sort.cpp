/*
 * The sort of the primary buffer (row_sort.h). The key values of every row are taken
 * once before sorting: a key that is a plain reference to a column reads the stored
 * values where they are, any other key is evaluated once per row. The sort then
 * orders row indexes and the row pointers are put in that order; no row is copied.
 *
 * Beside each index lies an order-preserving 64-bit prefix of one key's value (the
 * first code units of a text, the leading bytes of its collation key, the bits of a
 * number), so that most comparisons are decided without reading a row; only equal
 * prefixes compare the values themselves, and a number's prefix is its whole value. The rows are sorted by the first key; each
 * run of rows that tie in it is then sorted by the next key, and so on, so that the
 * later keys' prefixes and collation keys are made only for rows whose earlier keys
 * tie. Rows that tie in every key keep their order.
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
#include "model/rows_changed.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/row_cells.h"
#include "rows/row_layout.h"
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
    uint16_t column = 0;                 // a plain column reference: the stored values
    const TFExprNode* expr = nullptr;    // otherwise the expression evaluated
    // By row; filled for the rows whose earlier keys tie (all rows for the first key).
    // A text is kept as textValue reads it.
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

// A row index with the prefix of the key its run is sorted by; nulls (hasValue 0)
// come first either way. Sixteen bytes a row: the sort adds little to the rows.
struct Entry {
    uint64_t prefix;
    uint32_t row;
    uint32_t hasValue;
};
static_assert(sizeof(Entry) == 16);

// Where a key's values come from, and how many rows there are. The entries' row
// fields index the keys' values; `bufferRows`, when given, names the buffer row of
// each (the identity otherwise).
struct KeySource {
    const TFBufferItems& items;
    const TFEvalReport& frame;
    uint32_t rows;
    const uint32_t* bufferRows = nullptr;
    int32_t at(uint32_t slot) const { return int32_t(bufferRows ? bufferRows[slot] : slot); }
};

// A key's text value: UTF-16, or the address of a text kept one byte a unit with the
// low bit set (texts lie at even addresses), read in place as the row keeps it.
const void* keptText(const TFTextUnits& text) {
    return text.narrow ? reinterpret_cast<const void*>(uintptr_t(tfNarrowTextWord(text.units))) : text.units;
}
TFTextUnits textValue(const void* value) {
    const TFItemSlot word = reinterpret_cast<uintptr_t>(value);
    return {tfTextWordAddress(word), tfTextWordIsNarrow(word)};
}

// Reads or evaluates the key's values of the rows of the entries (all rows when the
// key is the first). A key that is a plain column reference points at the stored
// values; others evaluate into the key's own storage.
void loadValues(KeyValues& key, const KeySource& source, const Entry* begin, const Entry* end) {
    if (key.values.empty()) key.values.resize(source.rows);
    if (key.column != 0) {
        if (key.kind == Kind::Text) {
            for (const Entry* e = begin; e != end; ++e)
                key.values[e->row] = keptText(source.items.textItem(source.at(e->row), key.column, false));
            return;
        }
        for (const Entry* e = begin; e != end; ++e)
            key.values[e->row] = source.items.item(source.at(e->row), key.column, false);
        return;
    }
    TFEvalContext ctx{&source.frame, &source.items, 0};
    switch (key.kind) {
    case Kind::Text: key.texts.resize(source.rows); break;
    case Kind::Decimal: key.decimals.resize(source.rows); break;
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime: key.datetimes.resize(source.rows); break;
    default: key.numbers.resize(source.rows); break;
    }
    const TFExprNode* expr = key.expr;
    for (const Entry* e = begin; e != end; ++e) {
        const uint32_t r = e->row;
        ctx.row = source.at(r);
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

// Two zero-terminated texts by code units, each in either form.
template <typename X, typename Y>
int16_t compareUnits(const X* x, const Y* y) {
    while (*x != 0 && char16_t(*x) == char16_t(*y)) ++x, ++y;
    return char16_t(*x) < char16_t(*y) ? -1 : (char16_t(*x) > char16_t(*y) ? 1 : 0);
}

// The first 4 code units of a text, 0 after its end, as one number.
template <typename Unit>
uint64_t unitPrefix(const Unit* text) {
    uint64_t p = 0;
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
        ended = ended || text[i] == 0;
        p = (p << 16) | (ended ? 0 : char16_t(text[i]));
    }
    return p;
}

// Texts of two rows: by code units, or by their collation keys, which order as the
// collator does.
int16_t compareTexts(const KeyValues& key, uint32_t a, uint32_t b, int32_t* isNull) {
    const TFTextUnits x = textValue(key.values[a]);
    const TFTextUnits y = textValue(key.values[b]);
    *isNull = !x || !y;
    if (*isNull) return x.units == y.units ? 0 : (!x ? -1 : 1);
    if (key.keyOffsets.empty()) {
        if (x.narrow) return y.narrow ? compareUnits(x.bytes(), y.bytes()) : compareUnits(x.bytes(), y.wide());
        return y.narrow ? compareUnits(x.wide(), y.bytes()) : compareUnits(x.wide(), y.wide());
    }
    int r = std::strcmp(key.keyBytes.data() + key.keyOffsets[a], key.keyBytes.data() + key.keyOffsets[b]);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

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

bool isCollated(const KeyValues& key) { return key.kind == Kind::Text && key.order < 2 && rootCollator() != nullptr; }

// The collation keys of a collated text key for the rows of the entries (empty for a
// null), each at its row's offset.
void buildCollationKeys(KeyValues& key, const Entry* begin, const Entry* end) {
    icu::Collator* c = rootCollator();
    if (key.keyOffsets.empty()) key.keyOffsets.resize(key.values.size());
    std::vector<uint8_t> buffer(256);
    std::u16string wide;
    for (const Entry* e = begin; e != end; ++e) {
        key.keyOffsets[e->row] = uint32_t(key.keyBytes.size());
        const char16_t* text = tfWidenedText(textValue(key.values[e->row]), wide);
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

uint64_t bigEndian(const uint8_t* bytes, size_t n) {
    uint64_t p = 0;
    for (size_t i = 0; i < 8; ++i) p = (p << 8) | (i < n ? bytes[i] : 0);
    return p;
}

// An order-preserving map of a double (-0 and 0 alike).
uint64_t numberPrefix(double v) {
    if (v == 0) v = 0;
    uint64_t bits = std::bit_cast<uint64_t>(v);
    return (bits >> 63) != 0 ? ~bits : bits | (uint64_t(1) << 63);
}

// Whether the prefix of the key's values is the value itself (numbers): equal
// prefixes are equal values, and the values need not be kept.
bool hasExactPrefix(const KeyValues& key) {
    return key.kind == Kind::Number || key.kind == Kind::Real || key.kind == Kind::Long || key.kind == Kind::ULong;
}

// The prefix of a value (not null) of row r of the key: the first 4 code units or 8
// collation-key bytes of a text, the bits of a number; 0 where the kind has none
// (its values then always compare in full).
uint64_t prefixOf(const KeyValues& key, uint32_t r, const void* value) {
    switch (key.kind) {
    case Kind::Text: {
        if (!key.keyOffsets.empty()) {
            const char* bytes = key.keyBytes.data() + key.keyOffsets[r];
            return bigEndian(reinterpret_cast<const uint8_t*>(bytes), std::strlen(bytes));
        }
        const TFTextUnits text = textValue(value);
        return text.narrow ? unitPrefix(text.bytes()) : unitPrefix(text.wide());
    }
    case Kind::Number: return numberPrefix(*static_cast<const double*>(value));
    case Kind::Real: return numberPrefix(*static_cast<const float*>(value));
    case Kind::Long: return numberPrefix(*static_cast<const int32_t*>(value));
    case Kind::ULong: return numberPrefix(*static_cast<const uint32_t*>(value));
    default: return 0;
    }
}

// The signed comparison of two rows by one key, its direction applied.
int compareByKey(const KeyValues& key, uint32_t a, uint32_t b) {
    int32_t isNull = 0;
    int16_t r = key.kind == Kind::Text ? compareTexts(key, a, b, &isNull)
                                       : compareValues(key, key.values[a], key.values[b], &isNull);
    bool descending = key.order == 1 || key.order == 3;
    return descending && isNull == 0 ? -r : r;
}

bool sameInKey(const KeyValues& key, const Entry& a, const Entry& b) {
    return a.hasValue == b.hasValue && a.prefix == b.prefix &&
           (hasExactPrefix(key) || compareByKey(key, a.row, b.row) == 0);
}

// Sorts the entries by the key at `level` and each run of entries that tie in it by
// the keys after it; entries that tie in every key stay in row order.
void sortRun(std::vector<KeyValues>& keys, const KeySource& source, size_t level, Entry* begin, Entry* end) {
    KeyValues& key = keys[level];
    // A column of numbers is read straight into the prefixes, which order it whole.
    const bool exact = hasExactPrefix(key);
    const bool stored = !(exact && key.column != 0);
    if (stored) loadValues(key, source, begin, end);
    if (isCollated(key)) buildCollationKeys(key, begin, end);
    const bool descending = key.order == 1 || key.order == 3;
    for (Entry* e = begin; e != end; ++e) {
        const void* value = stored ? key.values[e->row] : source.items.item(source.at(e->row), key.column, false);
        e->hasValue = value != nullptr;
        const uint64_t p = e->hasValue ? prefixOf(key, e->row, value) : 0;
        e->prefix = !e->hasValue ? 0 : descending ? ~p : p;
    }
    std::sort(begin, end, [&key, exact](const Entry& a, const Entry& b) {
        if (a.hasValue != b.hasValue) return a.hasValue < b.hasValue;
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        int r = exact || !a.hasValue ? 0 : compareByKey(key, a.row, b.row);
        return r != 0 ? r < 0 : a.row < b.row;
    });
    if (level + 1 == keys.size()) return;
    for (Entry* run = begin; run != end;) {
        Entry* next = run + 1;
        while (next != end && sameInKey(key, *run, *next)) ++next;
        if (next - run > 1) sortRun(keys, source, level + 1, run, next);
        run = next;
    }
}

// The table's sort keys as the sort reads them: keys without an expression, or of a
// kind that does not compare, are left out.
std::vector<KeyValues> sortKeysOf(const TFTableBlock* table) {
    std::vector<KeyValues> keys;
    keys.reserve(table->sortKeyCount);
    for (uint16_t k = 0; k < table->sortKeyCount; ++k) {
        const TFAttrValue* attr = table->sortKeys[k].expr;
        if (attr == nullptr || attr->expr == nullptr) continue;
        KeyValues key;
        key.order = table->sortKeys[k].order;
        uint16_t column = directColumn(attr);
        if (column != 0 && kindOfColumnType(table->columns[column].type, &key.kind)) {
            key.column = column;
        } else {
            if (!kindOfAttr(attr->opcode, &key.kind)) continue;
            key.expr = attr->expr;
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

// The rows' store when it can be sorted: the primary buffer of a table with sort keys
// and rows, outside query mode's criteria; null otherwise.
TFDataBuffer* sortablePrimary(const TFReportRecord* record) {
    if (record == nullptr || record->table == nullptr) return nullptr;
    const TFTableBlock* table = record->table;
    TFTableRows* store = tfTableRows(table);
    if (table->sortKeyCount < 1 || table->sortKeys == nullptr || store == nullptr) return nullptr;
    TFDataBuffer* primary = store->primary;
    // Query mode's criteria rows keep their order; the data rows are sorted when shown.
    if (primary->storage() == TF_STORAGE_CRITERIA || primary->rowCount() == 0) return nullptr;
    return primary;
}

void releaseTexts(TFReportRecord* record, std::vector<KeyValues>& keys) {
    for (KeyValues& key : keys)
        for (ZVRefString* s : key.texts)
            if (s != nullptr) zvshrRefStringRelease(record->heap, s);
}

} // namespace

int32_t tfSortPrimary(TFReportRecord* record) {
    TFDataBuffer* primary = sortablePrimary(record);
    if (primary == nullptr) return 0;
    const uint32_t rows = primary->rowCount();

    TFEvalReport frame = tfReportEvalFrame(record);
    TFRecordServices services(record);
    frame.services = &services;
    // Reading the keys changes no rows' store, so it is read once.
    TFReportRows items(primary, TFReportRows::StoreStays{});
    std::vector<KeyValues> keys = sortKeysOf(record->table);

    if (!keys.empty()) {
        std::vector<Entry> order(rows);
        for (uint32_t r = 0; r < rows; ++r) order[r].row = r;
        sortRun(keys, KeySource{items, frame, rows}, 0, order.data(), order.data() + rows);
        releaseTexts(record, keys);
        keys.clear();
        // The row pointers in their new order are gathered over the entries from the
        // front: pointer r lies in the bytes of entry r / 2, whose row was read before.
        static_assert(sizeof(Entry) >= sizeof(TFRow*));
        auto* gathered = reinterpret_cast<unsigned char*>(order.data());
        for (uint32_t r = 0; r < rows; ++r) {
            TFRow* row = primary->row(order[r].row);
            std::memcpy(gathered + size_t(r) * sizeof(TFRow*), &row, sizeof row);
        }
        std::memcpy(primary->rows(), gathered, sizeof(TFRow*) * rows);
    }
    tfRecalcAggregatesDeferred(record);
    tfRowsChanged(record);
    return 1;
}

int16_t tfCompareRowsBySortKeys(TFReportRecord* record, uint32_t rowA, uint32_t rowB) {
    TFDataBuffer* primary = sortablePrimary(record);
    if (primary == nullptr || rowA >= primary->rowCount() || rowB >= primary->rowCount()) return 0;
    TFEvalReport frame = tfReportEvalFrame(record);
    TFRecordServices services(record);
    frame.services = &services;
    TFReportRows items(primary);
    std::vector<KeyValues> keys = sortKeysOf(record->table);
    // The two rows are the keys' values 0 and 1, read and compared as the sort reads
    // and compares every row.
    const uint32_t bufferRows[2] = {rowA, rowB};
    const KeySource source{items, frame, 2, bufferRows};
    Entry pair[2] = {{0, 0, 0}, {0, 1, 0}};
    int answer = 0;
    for (KeyValues& key : keys) {
        loadValues(key, source, pair, pair + 2);
        if (isCollated(key)) buildCollationKeys(key, pair, pair + 2);
        answer = compareByKey(key, 0, 1);
        if (answer != 0) break;
    }
    releaseTexts(record, keys);
    return int16_t(answer < 0 ? -1 : answer > 0 ? 1 : 0);
}
