/*
 * The aggregate functions over a row range (aggregate_compute.h). Each row of the
 * range is visited once: rows being deleted and distinct duplicates are passed over,
 * then the argument is evaluated with the evaluator of its type. The order-based
 * functions (median, mode, large, small) collect the values of the range with their
 * rows, sort them as value lists sort (nulls first, texts by collation) and read
 * them by position.
 */
#include "expr/aggregate_compute.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "expr/distinct_key_set.h"
#include "expr/eval_items.h"
#include "expr/eval_support.h"
#include "expr/value_compare.h"
#include "expr/value_list_order.h"

namespace {

constexpr uint16_t kBeingDeleted = 0x2000;

// One evaluated value of any type.
struct Value {
    // `type` says which of the fields below is live, and all of them start as null. A plain copy
    // adds no reference to `text`, so of several copies only one may be released.
    uint16_t type = TF_TYPE_NONE;
    double number = TF_NUMBER_NULL;
    TFDecimal decimal = tfDecimalNullValue();
    TFDateTime datetime = tfNullDateTime();
    ZVRefString* text = nullptr;

    bool isNull() const {
        switch (type) {
        case TF_TYPE_NUMBER: return tfNumberIsNull(number);
        case TF_TYPE_DECIMAL: return tfDecimalIsNull(decimal);
        case TF_TYPE_TEXT:
        case TF_TYPE_PICTURE: return text == nullptr;
        case TF_TYPE_TIME: return datetime.hour == 0xFF;
        case TF_TYPE_DATE: return datetime.year == int16_t(0x8001);
        default: return true;
        }
    }
};

// Evaluates in the context's current row. The caller owns the text reference in the answer and
// passes it on to release() or storeValue(); a type without an evaluator here stays null.
Value evaluate(const TFExprNode* node, const TFEvalContext* ctx) {
    Value v;
    v.type = tfExprResultType(node);
    switch (v.type) {
    case TF_TYPE_NUMBER: v.number = tfEvalDouble(node, ctx); break;
    case TF_TYPE_DECIMAL: tfEvalDecimal(node, ctx, &v.decimal); break;
    case TF_TYPE_TEXT:
    case TF_TYPE_PICTURE: v.type = TF_TYPE_TEXT; v.text = tfEvalString(node, ctx); break;
    case TF_TYPE_TIME:
    case TF_TYPE_DATE: tfEvalDateTime(&v.datetime, node, ctx); break;
    default: break;
    }
    return v;
}

// Clears the pointer too, so a second release, or one after storeValue() has taken the text, does
// nothing.
void release(const TFEvalContext* ctx, Value& v) {
    if (v.text != nullptr) zvshrRefStringRelease(ctx->report->heap, v.text);
    v.text = nullptr;
}

// -1, 0 or 1 for two non-null values of one type: texts by code units, dates by
// date then time, times by their time part.
int order(const Value& a, const Value& b) {
    // Nulls are not tested here: scan() replaces a null `kept` before it compares, and mode()
    // starts at the first non-null entry.
    switch (a.type) {
    case TF_TYPE_NUMBER: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case TF_TYPE_DECIMAL: return zvshrDecimalCompare(&a.decimal, &b.decimal);
    case TF_TYPE_TEXT: {
        int c = tfTextOf(a.text)->compare(*tfTextOf(b.text));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case TF_TYPE_TIME: return tfExactOrderTimes(a.datetime, b.datetime);
    case TF_TYPE_DATE: return tfExactOrderDates(a.datetime, b.datetime);
    default: return 0;
    }
}

// Where a value list's comparison reads the value.
const void* listValue(const Value& v) {
    switch (v.type) {
    case TF_TYPE_TEXT: return &v.text;
    case TF_TYPE_DECIMAL: return &v.decimal;
    case TF_TYPE_TIME:
    case TF_TYPE_DATE: return &v.datetime;
    default: return &v.number;
    }
}

// The order of a sorted range: nulls first, then by value (texts by collation).
bool sortsBefore(const Value& a, const Value& b) {
    return tfCompareListValues(a.type, listValue(a), listValue(b), nullptr) < 0;
}

TFDecimal decimalZero() {
    TFDecimal d{};
    d.bytes[15] = 2;
    return d;
}

TFDecimal decimalOf(double v) {
    TFDecimal d = tfDecimalNullValue();
    zvshrDecimalFromDouble(&d, v);
    return d;
}

TFDecimal add(const TFDecimal& a, const TFDecimal& b) {
    TFDecimal r = tfDecimalNullValue();
    zvshrDecimalAdd(&r, &a, &b);
    return r;
}
TFDecimal sub(const TFDecimal& a, const TFDecimal& b) {
    TFDecimal r = tfDecimalNullValue();
    zvshrDecimalSubtract(&r, &a, &b);
    return r;
}
TFDecimal mul(const TFDecimal& a, const TFDecimal& b) {
    TFDecimal r = tfDecimalNullValue();
    zvshrDecimalMultiply(&r, &a, &b);
    return r;
}
TFDecimal div(const TFDecimal& a, const TFDecimal& b) {
    TFDecimal r = tfDecimalNullValue();
    zvshrDecimalDivide(&r, &a, &b);
    return r;
}

// The expression whose values make a row distinct when no distinct list is given.
const TFExprNode* distinctSubject(const TFExprAggregate* node) {
    // For the ranked opcodes duplicates are judged by the expression that sorts the rows, not by
    // the one whose value is returned.
    int op = node->opcode;
    bool ranked = (op >= 209 && op <= 216) || op == 319 || op == 321;
    return ranked ? node->rankExpr : node->argument;
}

// The rows of a range that take part: not being deleted, not a distinct duplicate.
class RangeFilter {
public:
    // One filter serves one pass over one range: `seen_` only grows, so a second pass with the
    // same object would find its keys already taken.
    RangeFilter(const TFExprAggregate* node, const TFEvalContext* ctx)
        : node_(node), ctx_(ctx), number_(numberKey(node)) {}
    bool deleted(int32_t row) const {
        return ctx_->items != nullptr && (ctx_->items->rowStatus(row) & kBeingDeleted) != 0;
    }
    // For the context's row: false when its key was met before in the range. A row
    // without a key (a null among its values) takes part.
    bool isNewKey() {
        // Asking records the key, so ask once a row, and only after deleted() said no; otherwise a
        // deleted row would use up the key of a later row that stays. Keys 5, 5, 7 answer true,
        // false, true.
        if (node_->distinct == nullptr) return true;
        if (number_ != nullptr) {
            const double v = tfEvalDouble(number_, ctx_);
            return tfNumberIsNull(v) || seen_.insertNumber(v);
        }
        if (!tfDistinctRowKey(node_, ctx_, &key_)) return true;
        return seen_.insert(key_);
    }

private:
    // The one number expression whose value is the row's whole key, or null.
    static const TFExprNode* numberKey(const TFExprAggregate* node) {
        // An empty distinct list means the aggregate's own subject and a single item stands for
        // itself; two or more items need the combined byte key.
        const TFExprDistinct* d = node->distinct;
        if (d == nullptr) return nullptr;
        const TFExprNode* only = d->count == 0 ? distinctSubject(node) : d->count == 1 ? d->items[0].expr : nullptr;
        return only != nullptr && tfExprResultType(only) == TF_TYPE_NUMBER ? only : nullptr;
    }

    const TFExprAggregate* node_;
    const TFEvalContext* ctx_;
    const TFExprNode* number_;
    std::string key_;
    TFDistinctKeySet seen_;
};

// Count, sum and sum of squares of the non-null values, from which scan() derives average and
// variance without a second pass.
struct Moments {
    uint32_t count = 0;
    double sum = 0, squares = 0;
    TFDecimal decimalSum = decimalZero(), decimalSquares = decimalZero();
};

// The sorted values of an expression over the range, one per row; rows that take no
// part hold null. `firstValue` is the index of the first non-null entry (0 when all
// are null).
struct Sorted {
    std::vector<std::pair<int32_t, Value>> entries;
    size_t firstValue = 0;
};

Sorted sortRange(const TFExprAggregate* node, const TFExprNode* expr, TFEvalContext* ctx, int32_t first,
                 int32_t end) {
    // Every row of the range gets an entry, left-out rows included, so there are `end - first`
    // entries and those that count start at `firstValue`. The entries own their texts until
    // releaseSorted().
    Sorted s;
    RangeFilter filter(node, ctx);
    s.entries.reserve(size_t(end - first));
    for (int32_t row = first; row < end; ++row) {
        ctx->row = row;
        Value v;
        // A left-out row still carries the expression's type on its null, since the sort picks its
        // comparison by the type of the left entry.
        v.type = tfExprResultType(expr);
        if (v.type == TF_TYPE_PICTURE) v.type = TF_TYPE_TEXT;
        if (!filter.deleted(row) && filter.isNewKey()) v = evaluate(expr, ctx);
        s.entries.emplace_back(row, v);
    }
    // Stable, so equal values stay in row order. If rows 2 and 5 tie for the smallest value,
    // position 1 of small is row 2; if they tie for the largest, position 1 of large is row 5.
    std::stable_sort(s.entries.begin(), s.entries.end(),
                     [](const auto& a, const auto& b) { return sortsBefore(a.second, b.second); });
    while (s.firstValue < s.entries.size() && s.entries[s.firstValue].second.isNull()) ++s.firstValue;
    // With nulls only, the index would be one past the end; 0 lets the callers look at an entry,
    // see the null and store nothing. An empty range has no entry 0, so they test for that first.
    if (s.firstValue == s.entries.size()) s.firstValue = 0;
    return s;
}

void releaseSorted(const TFEvalContext* ctx, Sorted& s) {
    for (auto& e : s.entries) release(ctx, e.second);
}

// Hands the value over to `out`, converting between number and decimal where the types differ. A
// text moves with its reference and overwrites the pointer in `out`, which tfComputeAggregate()
// has cleared beforehand.
void storeValue(const TFEvalContext* ctx, Value& v, TFAggregateValue* out) {
    switch (out->type) {
    case TF_TYPE_NUMBER:
        out->number = v.type == TF_TYPE_DECIMAL
                          ? (v.isNull() ? TF_NUMBER_NULL : zvshrDecimalToDouble(&v.decimal))
                          : v.number;
        break;
    case TF_TYPE_DECIMAL:
        out->decimal = v.type == TF_TYPE_NUMBER ? (v.isNull() ? tfDecimalNullValue() : decimalOf(v.number))
                                                : v.decimal;
        break;
    case TF_TYPE_TEXT:
        out->text = v.text;
        v.text = nullptr;
        break;
    case TF_TYPE_TIME:
    case TF_TYPE_DATE: out->datetime = v.datetime; break;
    default: break;
    }
    release(ctx, v);
}

void median(const TFExprAggregate* node, TFEvalContext* ctx, int32_t first, int32_t end, TFAggregateValue* out) {
    Sorted s = sortRange(node, node->argument, ctx, first, end);
    size_t k = s.firstValue, m = s.entries.size() - k;
    if (!s.entries.empty() && !s.entries[k].second.isNull()) {
        if (m < 2 || m % 2 == 1) {
            // With k = 2 nulls and m = 5 values the middle is entry 2 + 4 / 2 = 4, which has two
            // values on either side.
            Value v = s.entries[m < 2 ? k : k + (m - 1) / 2].second;
            // The copy shares the entry's reference. storeValue() gives one away and
            // releaseSorted() drops one, hence the extra one.
            if (v.text != nullptr) zvshrRefStringAddRef(v.text);
            storeValue(ctx, v, out);
        } else {
            // With k = 2 and m = 4 these are entries 3 and 4.
            const Value& a = s.entries[k + m / 2 - 1].second;
            const Value& b = s.entries[k + m / 2].second;
            if (out->type == TF_TYPE_DECIMAL) {
                TFDecimal two;
                zvshrDecimalFromShort(&two, 2);
                out->decimal = div(add(a.decimal, b.decimal), two);
            } else {
                out->number = (a.number + b.number) / 2;
            }
        }
    }
    releaseSorted(ctx, s);
}

void mode(const TFExprAggregate* node, TFEvalContext* ctx, int32_t first, int32_t end, TFAggregateValue* out) {
    Sorted s = sortRange(node, node->argument, ctx, first, end);
    size_t k = s.firstValue;
    if (!s.entries.empty() && !s.entries[k].second.isNull()) {
        // Measures the runs of equal neighbours in the sorted entries. Only a strictly longer run
        // replaces the best, so in 3, 5, 5, 7, 7 the smaller 5 wins.
        size_t best = k, bestLength = 0;
        for (size_t i = k; i < s.entries.size();) {
            size_t j = i + 1;
            while (j < s.entries.size() && order(s.entries[i].second, s.entries[j].second) == 0) ++j;
            if (j - i > bestLength) {
                best = i;
                bestLength = j - i;
            }
            i = j;
        }
        // When no value occurs twice, as in 3, 5, 7, `out` stays null.
        if (bestLength > 1) {
            Value v = s.entries[best].second;
            if (v.text != nullptr) zvshrRefStringAddRef(v.text);
            storeValue(ctx, v, out);
        }
    }
    releaseSorted(ctx, s);
}

void ranked(const TFExprAggregate* node, TFEvalContext* ctx, int32_t first, int32_t end, bool large,
            TFAggregateValue* out) {
    // Must come before the rank is evaluated, which needs an existing row: the rank is read once,
    // in the first row, and holds for the whole range.
    if (ctx->items == nullptr || ctx->items->rowCount() == 0 || first >= end) return;
    ctx->row = first;
    double position = tfEvalDouble(node->rank, ctx);
    if (tfNumberIsNull(position)) return;
    // The fraction is dropped: 2.9 asks for position 2, while 0.5 becomes 0 and gives null.
    int64_t n = int64_t(std::trunc(position));
    int64_t k = end - first;
    if (n <= 0 || n > k) return;
    Sorted s = sortRange(node, node->rankExpr, ctx, first, end);
    // Nulls sort first, so large counts back from the end and small counts on from the first
    // value. For five rows with two nulls, position 1 is index 4 for large and index 2 for small;
    // position 4 of small is index 5, outside the range, and gives null.
    int64_t index = large ? k - n : int64_t(s.firstValue) + n - 1;
    if (index >= 0 && index < k) {
        // The sort only found the row; the result is `argument` evaluated in it, which may be
        // another expression than the ranking one.
        ctx->row = s.entries[size_t(index)].first;
        Value v = evaluate(node->argument, ctx);
        storeValue(ctx, v, out);
    }
    releaseSorted(ctx, s);
}

void cumulative(const TFExprAggregate* node, TFEvalContext* ctx, int32_t first, int32_t end,
                TFAggregateValue* out) {
    bool decimal = out->type == TF_TYPE_DECIMAL;
    size_t length = size_t(end > first ? end - first : 0);
    out->firstRow = first;
    out->rows.assign(decimal ? 0 : length, 0);
    out->decimalRows.assign(decimal ? length : 0, decimalZero());
    RangeFilter filter(node, ctx);
    double r = 0;
    TFDecimal rd = decimalZero();
    int32_t skipped = 0;
    auto write = [&](int32_t position) {
        if (decimal)
            out->decimalRows[size_t(position)] = rd;
        else
            out->rows[size_t(position)] = r;
    };
    for (int32_t row = first; row < end; ++row) {
        ctx->row = row;
        // A deleted row writes the running total at its own position and shifts the rows that stay
        // after it down by one. For 1, a deleted row and 2 the writes are position 0 = 1, position
        // 1 = 1, then position 1 = 3; position 2 keeps its initial zero.
        if (filter.deleted(row)) {
            write(row - first);
            ++skipped;
            continue;
        }
        // A repeated key or a null argument adds nothing, yet the row still gets the total reached
        // so far.
        if (filter.isNewKey()) {
            if (decimal) {
                TFDecimal v = tfEvalAsDecimal(node->argument, ctx);
                if (!tfDecimalIsNull(v)) rd = add(rd, v);
            } else {
                double v = tfEvalDouble(node->argument, ctx);
                if (!tfNumberIsNull(v)) r += v;
            }
        }
        write(row - skipped - first);
    }
}

bool isOneOf(int op, std::initializer_list<int> ops) { return std::find(ops.begin(), ops.end(), op) != ops.end(); }

// sum, avg, count, first, last, max, min and the moments, in one pass.
void scan(const TFExprAggregate* node, TFEvalContext* ctx, int32_t first, int32_t end, TFAggregateValue* out) {
    int op = node->opcode;
    bool isLast = isOneOf(op, {75, 76, 77, 78, 320});
    bool isFirst = isOneOf(op, {71, 72, 73, 74, 326});
    bool isMax = isOneOf(op, {83, 84, 85, 86, 315});
    bool isMin = isOneOf(op, {87, 88, 89, 90, 316});
    RangeFilter filter(node, ctx);
    Moments m;
    Value kept;
    bool decimal = tfExprResultType(node->argument) == TF_TYPE_DECIMAL;
    // last() searches from the end backwards and stops at the first row that counts.
    int32_t count = end > first ? end - first : 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t row = isLast ? end - 1 - i : first + i;
        ctx->row = row;
        // The key is recorded before the value is read, so a row with a null value still uses up
        // its key.
        if (filter.deleted(row) || !filter.isNewKey()) continue;
        Value v = evaluate(node->argument, ctx);
        if (v.isNull()) {
            release(ctx, v);
            continue;
        }
        ++m.count;
        if (decimal) {
            m.decimalSum = add(m.decimalSum, v.decimal);
            m.decimalSquares = add(m.decimalSquares, mul(v.decimal, v.decimal));
        } else if (v.type == TF_TYPE_NUMBER) {
            m.sum += v.number;
            m.squares += v.number * v.number;
        }
        // `kept` starts without a type and so counts as null, which lets the first value in. The
        // strict comparisons keep the earlier of two equal values.
        bool replace = kept.isNull() || (isMax && order(v, kept) > 0) || (isMin && order(v, kept) < 0);
        if ((isFirst || isLast || isMax || isMin) && replace) {
            release(ctx, kept);
            // The text reference moves to `kept`, so `v` must not be released on this path.
            kept = v;
            if (isFirst || isLast) break;
        } else {
            release(ctx, v);
        }
    }
    if (isFirst || isLast || isMax || isMin) {
        if (!kept.isNull()) storeValue(ctx, kept, out);
        release(ctx, kept);
        return;
    }
    double n = m.count;
    TFDecimal dn = decimalOf(n);
    // Over no values the sums and counts give 0, while the averages stay null rather than divide
    // by zero.
    switch (op) {
    case 53: out->number = m.sum; return;
    case 300: out->decimal = m.decimalSum; return;
    case 54: if (m.count > 0) out->number = m.sum / n; return;
    case 302: if (m.count > 0) out->decimal = div(m.decimalSum, dn); return;
    case 55: case 56: case 57: case 58: out->number = n; return;
    case 325: out->decimal = dn; return;
    default: break;
    }
    if (m.count == 0) return;
    // A single value has no spread, and answering here keeps the forms that divide by n - 1 from
    // dividing by zero.
    if (m.count == 1) {
        if (out->type == TF_TYPE_DECIMAL)
            out->decimal = decimalZero();
        else
            out->number = 0;
        return;
    }
    // n times the sum of squares minus the squared sum. For 2, 4, 6 that is 3 * 56 - 12 * 12 = 24,
    // so opcode 173 gives 24 / (3 * 2) = 4, opcode 171 its root 2, and opcode 174 gives 24 / 9,
    // about 2.67.
    double spread = m.squares * n - m.sum * m.sum;
    TFDecimal decimalSpread = sub(mul(m.decimalSquares, dn), mul(m.decimalSum, m.decimalSum));
    TFDecimal one;
    zvshrDecimalFromShort(&one, 1);
    switch (op) {
    case 171: {
        // Rounding can bring the spread of nearly equal values just below zero, where the root
        // would be NaN; such a result counts as 0.
        double v = spread / n / (n - 1);
        out->number = v > 0 ? std::sqrt(v) : 0;
        return;
    }
    case 172: {
        double v = spread * (1 / n) * (1 / n);
        out->number = v > 0 ? std::sqrt(v) : 0;
        return;
    }
    case 173: out->number = spread / (n * (n - 1)); return;
    case 174: out->number = spread / (n * n); return;
    case 306: out->decimal = div(decimalSpread, mul(dn, sub(dn, one))); return;
    case 307: out->decimal = div(decimalSpread, mul(dn, dn)); return;
    default: return;
    }
}

}  // namespace

// Resets everything but the type, cumulative rows included. The text is released by its pointer
// whatever the type, so the type may be changed before this call.
void tfAggregateValueClear(ZVHeap* heap, TFAggregateValue* value) {
    if (value->text != nullptr) zvshrRefStringRelease(heap, value->text);
    uint16_t type = value->type;
    *value = TFAggregateValue();
    value->type = type;
}

bool tfDistinctRowKey(const TFExprAggregate* node, const TFEvalContext* ctx, std::string* key) {
    key->clear();
    // Each part is its type and then its value: the bytes of a number, decimal, date or
    // time (as many as the type has), or a text's length and code units. Parts never
    // run into each other, and numbers compare by their exact bits rather than a text.
    auto part = [&](const TFExprNode* expr) {
        Value v = evaluate(expr, ctx);
        bool present = !v.isNull();
        // A null adds nothing and ends the key. What `key` holds by then is incomplete and must
        // not be used once the answer is false.
        if (present) {
            auto bytes = [&](const void* p, size_t n) { key->append(static_cast<const char*>(p), n); };
            key->push_back(char(v.type));
            switch (v.type) {
            case TF_TYPE_NUMBER: bytes(&v.number, sizeof v.number); break;
            case TF_TYPE_DECIMAL: bytes(&v.decimal, sizeof v.decimal); break;
            case TF_TYPE_TIME:
            case TF_TYPE_DATE: bytes(&v.datetime, sizeof v.datetime); break;
            default: {
                const std::u16string_view text = *tfTextOf(v.text);
                const uint32_t length = uint32_t(text.size());
                bytes(&length, sizeof length);
                bytes(text.data(), text.size() * sizeof(char16_t));
                break;
            }
            }
        }
        release(ctx, v);
        return present;
    };
    const TFExprDistinct* d = node->distinct;
    if (d == nullptr || d->count == 0) return part(distinctSubject(node));
    for (unsigned i = 0; i < d->count; ++i)
        if (!part(d->items[i].expr)) return false;
    return true;
}

void tfComputeAggregate(const TFExprAggregate* node, TFEvalContext* ctx, int32_t first, int32_t end,
                        TFAggregateValue* out) {
    // Set before the clearing below, which keeps the type; the functions called from here choose
    // the field to write by it.
    out->type = tfExprResultType(node);
    if (out->type == TF_TYPE_PICTURE) out->type = TF_TYPE_TEXT;
    tfAggregateValueClear(ctx->report->heap, out);
    int32_t rows = ctx->items != nullptr ? ctx->items->rowCount() : 0;
    // Bounds outside the buffer are cut: [-1, 9) over 5 rows becomes [0, 5). Without items the row
    // count is 0 and no row is visited.
    first = std::max(first, 0);
    end = std::min(end, rows);
    int op = node->opcode;
    if (op == TF_OP_CUMSUM || op == TF_OP_DECIMAL_CUMSUM) return cumulative(node, ctx, first, std::max(first, end), out);
    if (op == 217 || op == 309) return median(node, ctx, first, end, out);
    if (op == 218 || op == 308) return mode(node, ctx, first, end, out);
    if ((op >= 209 && op <= 212) || op == 319) return ranked(node, ctx, first, end, true, out);
    if ((op >= 213 && op <= 216) || op == 321) return ranked(node, ctx, first, end, false, out);
    if (tfExprFamily(op) == TF_FAMILY_AGGREGATE) scan(node, ctx, first, end, out);
}
