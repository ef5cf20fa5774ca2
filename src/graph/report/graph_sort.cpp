/*
 * The row order of a graph's filling (see graph_sort.h). Values are made distinct by
 * hashing them exactly, the distinct values ordered as the report's sort orders them
 * (texts by collation, so that texts equal by it share a rank), and each row takes the
 * rank of its value. The rows are then ordered by counting over their ranks.
 */
#include "graph/report/graph_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string_view>
#include <string>

#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/eval_support.h"
#include "expr/row_compare.h"
#include "expr/value_compare.h"
#include "expr/values.h"

namespace {

// Distinct values of one key: each row's value id, and per id one representative row
// (the first that holds it) and whether the value is null.
struct Distinct {
    std::vector<int32_t> idOfRow;
    std::vector<int32_t> rowOfId;
    std::vector<bool> nullOfId;
};

// Gathers the distinct values of a key row by row. A value is looked up as it is
// handed over (a text by a view of it) and copied only when it is new; the look-up
// table is open, probed linearly, and kept at most half full.
template <class Key, class Hash>
class DistinctValues {
public:
    explicit DistinctValues(int32_t count) : slots_(16, -1) { d_.idOfRow.resize(size_t(count)); }

    // Row r holds `value`, which is not read when the row's value is null; answers
    // the value as the gathering keeps it (null for a null value).
    template <class Lookup>
    const Key* Add(int32_t r, const Lookup& value, bool isNull) {
        if (isNull) {
            if (nullId_ < 0) nullId_ = NewId(r, true, nullptr);
            d_.idOfRow[size_t(r)] = nullId_;
            return nullptr;
        }
        size_t at = SlotOf(Hash()(value));
        while (slots_[at] >= 0 && !(*keyOfId_[size_t(slots_[at])] == value)) at = (at + 1) & (slots_.size() - 1);
        if (slots_[at] < 0) {
            keys_.emplace_back(value);
            const int32_t id = NewId(r, false, &keys_.back());
            slots_[at] = id;
            d_.idOfRow[size_t(r)] = id;
            if (keys_.size() * 2 > slots_.size()) Grow();
            return &keys_.back();
        }
        d_.idOfRow[size_t(r)] = slots_[at];
        return keyOfId_[size_t(slots_[at])];
    }
    const Distinct& distinct() const { return d_; }

private:
    int32_t NewId(int32_t r, bool isNull, const Key* key) {
        d_.rowOfId.push_back(r);
        d_.nullOfId.push_back(isNull);
        keyOfId_.push_back(key);
        return int32_t(d_.rowOfId.size() - 1);
    }
    // The first slot to probe for a hash, its bits mixed so that keys differing only
    // in their high bits (numbers) spread over the table.
    size_t SlotOf(size_t hash) const {
        uint64_t h = hash;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdu;
        h ^= h >> 33;
        return size_t(h) & (slots_.size() - 1);
    }
    void Grow() {
        slots_.assign(slots_.size() * 2, -1);
        for (size_t id = 0; id < keyOfId_.size(); ++id) {
            if (!keyOfId_[id]) continue;
            size_t at = SlotOf(Hash()(*keyOfId_[id]));
            while (slots_[at] >= 0) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = int32_t(id);
        }
    }

    Distinct d_;
    std::deque<Key> keys_;                 // the distinct values, where they stay
    std::vector<const Key*> keyOfId_;      // by id; null for the null value's id
    std::vector<int32_t> slots_;           // ids by hash, -1 free
    int32_t nullId_ = -1;
};

// The ranks from the distinct values ordered by `order` (negative, 0, positive for two
// non-null values' ids); a null first.
std::vector<int32_t> ranked(const Distinct& d, const std::function<int(int32_t, int32_t)>& order) {
    std::vector<int32_t> ids(d.rowOfId.size());
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = int32_t(i);
    auto compare = [&](int32_t a, int32_t b) {
        if (d.nullOfId[size_t(a)] || d.nullOfId[size_t(b)]) return int(d.nullOfId[size_t(b)]) - int(d.nullOfId[size_t(a)]);
        return order(a, b);
    };
    std::stable_sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) { return compare(a, b) < 0; });
    std::vector<int32_t> rankOfId(ids.size());
    int32_t rank = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0 && compare(ids[i - 1], ids[i]) != 0) ++rank;
        rankOfId[size_t(ids[i])] = rank;
    }
    std::vector<int32_t> ranks(d.idOfRow.size());
    for (size_t r = 0; r < ranks.size(); ++r) ranks[r] = rankOfId[size_t(d.idOfRow[r])];
    return ranks;
}

struct BitsHash {
    size_t operator()(uint64_t v) const { return std::hash<uint64_t>()(v); }
};
struct TextHash {
    using is_transparent = void;
    // FNV-1a over the code units: keys are mostly short, where it beats a block hash.
    size_t operator()(std::u16string_view s) const {
        uint64_t h = 0xcbf29ce484222325u;
        for (const char16_t c : s) h = (h ^ c) * 0x100000001b3u;
        return size_t(h);
    }
};
// A date-time as a key: every field but the spare byte, none overlapping another.
std::u16string_view dateTimeKey(const TFDateTime& d, std::array<char16_t, 6>& key) {
    key = {char16_t(d.microseconds >> 16), char16_t(d.microseconds), char16_t(d.year),
           char16_t(d.month << 8 | d.day), char16_t(d.hour << 8 | d.minute), char16_t(d.second)};
    return std::u16string_view(key.data(), key.size());
}

int order(int o) { return o == TF_ORDER_NONE ? 0 : o; }

}  // namespace

std::vector<int32_t> tfGraphKeyRanks(const TFAttrValue* key, TFEvalContext ctx, int32_t count) {
    if (!key || count <= 0) return std::vector<int32_t>(size_t(std::max(count, 0)), 0);
    // The key's expression itself: an attribute would turn a null into its constant.
    const TFExprNode* e = key->expr ? key->expr : key;
    const int kind = tfCompareKindOf(key);
    switch (kind) {
    case TF_OP_ATTR_BOOLEAN:
    case TF_OP_ATTR_NUMBER: {
        std::vector<double> values(static_cast<size_t>(count));
        DistinctValues<uint64_t, BitsHash> gathered(count);
        for (int32_t r = 0; r < count; ++r) {
            ctx.row = r;
            double v = kind == TF_OP_ATTR_BOOLEAN ? double(tfEvalBoolean(e, &ctx)) : tfEvalDouble(e, &ctx);
            if (v == 0) v = 0;   // -0 and 0 are one value
            values[size_t(r)] = v;
            uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            gathered.Add(r, bits, tfNumberIsNull(v));
        }
        const Distinct& d = gathered.distinct();
        return ranked(d, [&](int32_t a, int32_t b) {
            return order(tfExactOrderNumbers(values[size_t(d.rowOfId[size_t(a)])], values[size_t(d.rowOfId[size_t(b)])]));
        });
    }
    case TF_OP_ATTR_DATE:
    case TF_OP_ATTR_TIME:
    case TF_OP_ATTR_DATETIME: {
        std::vector<TFDateTime> values(static_cast<size_t>(count));
        DistinctValues<std::u16string, TextHash> gathered(count);
        std::array<char16_t, 6> key;
        for (int32_t r = 0; r < count; ++r) {
            ctx.row = r;
            TFDateTime& v = values[size_t(r)];
            tfEvalDateTime(&v, e, &ctx);
            if (kind == TF_OP_ATTR_DATE) v.hour = TF_TIME_NULL_HOUR;
            const bool isNull = kind == TF_OP_ATTR_TIME ? tfTimeIsNull(v) : tfDateIsNull(v);
            gathered.Add(r, dateTimeKey(v, key), isNull);
        }
        const Distinct& d = gathered.distinct();
        return ranked(d, [&](int32_t a, int32_t b) {
            const TFDateTime& x = values[size_t(d.rowOfId[size_t(a)])];
            const TFDateTime& y = values[size_t(d.rowOfId[size_t(b)])];
            return order(kind == TF_OP_ATTR_TIME ? tfExactOrderTimes(x, y) : tfExactOrderDates(x, y));
        });
    }
    case TF_OP_ATTR_DECIMAL: {
        std::vector<TFDecimal> values(static_cast<size_t>(count));
        DistinctValues<std::u16string, TextHash> gathered(count);
        for (int32_t r = 0; r < count; ++r) {
            ctx.row = r;
            TFDecimal& v = values[size_t(r)];
            tfEvalDecimal(e, &ctx, &v);
            const std::u16string_view bytes(reinterpret_cast<const char16_t*>(&v), sizeof(TFDecimal) / sizeof(char16_t));
            gathered.Add(r, bytes, tfDecimalIsNull(v));
        }
        const Distinct& d = gathered.distinct();
        return ranked(d, [&](int32_t a, int32_t b) {
            return order(tfExactOrderDecimals(values[size_t(d.rowOfId[size_t(a)])], values[size_t(d.rowOfId[size_t(b)])]));
        });
    }
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_FORMAT: {
        DistinctValues<std::u16string, TextHash> gathered(count);
        // The distinct texts by id, for their collation order.
        std::vector<std::u16string_view> texts;
        for (int32_t r = 0; r < count; ++r) {
            ctx.row = r;
            // Read in place where the key is a column's text.
            const TFTextOperand text(e, &ctx);
            const std::u16string* kept = gathered.Add(r, text.view().value_or(std::u16string_view()), !text.view());
            if (size_t(gathered.distinct().rowOfId.size()) > texts.size())
                texts.push_back(kept ? std::u16string_view(*kept) : std::u16string_view());
        }
        return ranked(gathered.distinct(), [&](int32_t a, int32_t b) {
            const TFText x = texts[size_t(a)], y = texts[size_t(b)];
            if (tfCompareTexts(TF_COMPARE_LT, x, y, false)) return -1;
            return tfCompareTexts(TF_COMPARE_GT, x, y, false) ? 1 : 0;
        });
    }
    default: return std::vector<int32_t>(size_t(count), 0);
    }
}

int32_t tfGraphSortCmp(TFGraphSortContext* context, int32_t a, int32_t b) {
    if (!context->seriesKeys.empty()) {
        const int32_t x = context->seriesKeys[size_t(a)], y = context->seriesKeys[size_t(b)];
        if (x != y) {
            context->seriesDiffers = true;
            return x < y ? -1 : 1;
        }
    }
    context->seriesDiffers = false;
    if (!context->categoryKeys.empty()) {
        const int32_t x = context->categoryKeys[size_t(a)], y = context->categoryKeys[size_t(b)];
        if (x != y) return x < y ? -1 : 1;
    }
    // Rows equal in both keys are one item, except in a scatter graph, where each is a
    // point of its own in row order.
    if (context->scatter && a != b) return a < b ? -1 : 1;
    return 0;
}

namespace {

// The positions stably ordered by one key's ranks (0 to the largest rank), by counting.
void orderByRanks(std::vector<int32_t>& positions, const std::vector<int32_t>& ranks) {
    if (ranks.empty()) return;
    int32_t largest = 0;
    for (const int32_t p : positions) largest = std::max(largest, ranks[size_t(p)]);
    std::vector<size_t> starts(size_t(largest) + 2, 0);
    for (const int32_t p : positions) ++starts[size_t(ranks[size_t(p)]) + 1];
    for (size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
    std::vector<int32_t> ordered(positions.size());
    for (const int32_t p : positions) ordered[starts[size_t(ranks[size_t(p)])]++] = p;
    positions.swap(ordered);
}

}  // namespace

void tfGraphOrderRows(TFGraphSortContext* context, std::vector<int32_t>& positions, bool sorted) {
    // Every row of a scatter graph is a group of its own, already in its place.
    if (!sorted && context->scatter) return;
    // The ranks are small whole numbers, so the rows are ordered by counting: by the
    // category, then stably by the series. This is the stable sort by the comparison,
    // whose last resort in a scatter graph, the row position, is the input's order.
    orderByRanks(positions, context->categoryKeys);
    orderByRanks(positions, context->seriesKeys);
    if (sorted) return;
    // A grouping keeps the runs of equal rows, each led by its earliest row, in the
    // order of those rows.
    const size_t count = positions.size();
    int32_t largest = 0;
    for (const int32_t p : positions) largest = std::max(largest, p);
    std::vector<size_t> runOfFirstRow(size_t(largest) + 1, SIZE_MAX), runEnd(count, 0);
    for (size_t start = 0; start < count;) {
        size_t end = start + 1;
        while (end < count && tfGraphSortCmp(context, positions[end - 1], positions[end]) == 0) ++end;
        runOfFirstRow[size_t(positions[start])] = start;
        runEnd[start] = end;
        start = end;
    }
    std::vector<int32_t> grouped;
    grouped.reserve(count);
    for (const size_t start : runOfFirstRow) {
        if (start != SIZE_MAX)
            grouped.insert(grouped.end(), positions.begin() + long(start), positions.begin() + long(runEnd[start]));
    }
    positions.swap(grouped);
}
