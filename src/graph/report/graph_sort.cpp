/*
 * The row order of a graph's filling (see graph_sort.h). Values are made distinct by
 * hashing them exactly, the distinct values ordered as the report's sort orders them
 * (texts by collation, so that texts equal by it share a rank), and each row takes the
 * rank of its value.
 */
#include "graph/report/graph_sort.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/value_compare.h"
#include "expr/values.h"
#include "host/shr/sort.h"

namespace {

constexpr uint32_t kShortSortLimit = 16000;

// The kind a key compares as: its own, or the kind of its expression's result.
int kindOf(const TFAttrValue* key) {
    if (key->opcode != TF_OP_ATTR_ANY) return key->opcode;
    switch (tfExprResultType(key->expr)) {
    case TF_TYPE_BOOLEAN: return TF_OP_ATTR_BOOLEAN;
    case TF_TYPE_NUMBER: return TF_OP_ATTR_NUMBER;
    case TF_TYPE_TEXT: return TF_OP_ATTR_TEXT;
    case TF_TYPE_TIME: return TF_OP_ATTR_TIME;
    case TF_TYPE_DATE: return TF_OP_ATTR_DATETIME;
    case TF_TYPE_DECIMAL: return TF_OP_ATTR_DECIMAL;
    default: return -1;
    }
}

// Distinct values of one key: each row's value id, and per id one representative row
// (the first that holds it) and whether the value is null.
struct Distinct {
    std::vector<int32_t> idOfRow;
    std::vector<int32_t> rowOfId;
    std::vector<bool> nullOfId;
};

template <class Key, class Hash>
Distinct distinct(int32_t count, Hash&&, const std::function<std::pair<Key, bool>(int32_t)>& valueOf) {
    Distinct d;
    d.idOfRow.resize(size_t(count));
    std::unordered_map<Key, int32_t, Hash> ids;
    int32_t nullId = -1;
    for (int32_t r = 0; r < count; ++r) {
        auto [key, isNull] = valueOf(r);
        int32_t id;
        if (isNull) {
            if (nullId < 0) {
                nullId = int32_t(d.rowOfId.size());
                d.rowOfId.push_back(r);
                d.nullOfId.push_back(true);
            }
            id = nullId;
        } else {
            auto [it, added] = ids.emplace(std::move(key), int32_t(d.rowOfId.size()));
            if (added) {
                d.rowOfId.push_back(r);
                d.nullOfId.push_back(false);
            }
            id = it->second;
        }
        d.idOfRow[size_t(r)] = id;
    }
    return d;
}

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
    size_t operator()(const std::u16string& s) const { return std::hash<std::u16string>()(s); }
};
// A date-time packed for hashing: every field but the spare byte.
uint64_t packed(const TFDateTime& d) {
    return (uint64_t(uint16_t(d.year)) << 48) ^ (uint64_t(d.month) << 40) ^ (uint64_t(d.day) << 32) ^
           (uint64_t(d.hour) << 56) ^ (uint64_t(d.minute) << 24) ^ (uint64_t(d.second) << 20) ^ d.microseconds;
}

int order(int o) { return o == TF_ORDER_NONE ? 0 : o; }

}  // namespace

std::vector<int32_t> tfGraphKeyRanks(const TFAttrValue* key, TFEvalContext ctx, int32_t count) {
    if (!key || count <= 0) return std::vector<int32_t>(size_t(std::max(count, 0)), 0);
    // The key's expression itself: an attribute would turn a null into its constant.
    const TFExprNode* e = key->expr ? key->expr : key;
    const int kind = kindOf(key);
    switch (kind) {
    case TF_OP_ATTR_BOOLEAN:
    case TF_OP_ATTR_NUMBER: {
        std::vector<double> values(static_cast<size_t>(count));
        Distinct d = distinct<uint64_t>(count, BitsHash{}, [&](int32_t r) {
            ctx.row = r;
            double v = kind == TF_OP_ATTR_BOOLEAN ? double(tfEvalBoolean(e, &ctx)) : tfEvalDouble(e, &ctx);
            if (v == 0) v = 0;   // -0 and 0 are one value
            values[size_t(r)] = v;
            uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            return std::pair<uint64_t, bool>(bits, tfNumberIsNull(v));
        });
        return ranked(d, [&](int32_t a, int32_t b) {
            return order(tfExactOrderNumbers(values[size_t(d.rowOfId[size_t(a)])], values[size_t(d.rowOfId[size_t(b)])]));
        });
    }
    case TF_OP_ATTR_DATE:
    case TF_OP_ATTR_TIME:
    case TF_OP_ATTR_DATETIME: {
        std::vector<TFDateTime> values(static_cast<size_t>(count));
        Distinct d = distinct<uint64_t>(count, BitsHash{}, [&](int32_t r) {
            ctx.row = r;
            TFDateTime v;
            tfEvalDateTime(&v, e, &ctx);
            if (kind == TF_OP_ATTR_DATE) v.hour = TF_TIME_NULL_HOUR;
            values[size_t(r)] = v;
            const bool isNull = kind == TF_OP_ATTR_TIME ? tfTimeIsNull(v) : tfDateIsNull(v);
            return std::pair<uint64_t, bool>(packed(v), isNull);
        });
        return ranked(d, [&](int32_t a, int32_t b) {
            const TFDateTime& x = values[size_t(d.rowOfId[size_t(a)])];
            const TFDateTime& y = values[size_t(d.rowOfId[size_t(b)])];
            return order(kind == TF_OP_ATTR_TIME ? tfExactOrderTimes(x, y) : tfExactOrderDates(x, y));
        });
    }
    case TF_OP_ATTR_DECIMAL: {
        std::vector<TFDecimal> values(static_cast<size_t>(count));
        Distinct d = distinct<std::u16string>(count, TextHash{}, [&](int32_t r) {
            ctx.row = r;
            tfEvalDecimal(e, &ctx, &values[size_t(r)]);
            std::u16string bytes(sizeof(TFDecimal) / sizeof(char16_t), u'\0');
            std::memcpy(bytes.data(), &values[size_t(r)], sizeof(TFDecimal));
            return std::pair<std::u16string, bool>(std::move(bytes), tfDecimalIsNull(values[size_t(r)]));
        });
        return ranked(d, [&](int32_t a, int32_t b) {
            return order(tfExactOrderDecimals(values[size_t(d.rowOfId[size_t(a)])], values[size_t(d.rowOfId[size_t(b)])]));
        });
    }
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_FORMAT: {
        std::vector<std::u16string> texts;
        Distinct d = distinct<std::u16string>(count, TextHash{}, [&](int32_t r) {
            ctx.row = r;
            ZVRefString* text = tfEvalString(e, &ctx);
            std::pair<std::u16string, bool> value(text ? std::u16string(text->text) : std::u16string(), !text);
            if (text) zvshrRefStringRelease(ctx.report->heap, text);
            return value;
        });
        // The distinct texts once more, for their collation order.
        texts.resize(d.rowOfId.size());
        for (size_t id = 0; id < texts.size(); ++id) {
            if (d.nullOfId[id]) continue;
            ctx.row = d.rowOfId[id];
            ZVRefString* text = tfEvalString(e, &ctx);
            if (text) texts[id] = text->text;
            if (text) zvshrRefStringRelease(ctx.report->heap, text);
        }
        return ranked(d, [&](int32_t a, int32_t b) {
            const TFText x = std::u16string_view(texts[size_t(a)]), y = std::u16string_view(texts[size_t(b)]);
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

void tfGraphOrderRows(TFGraphSortContext* context, std::vector<int32_t>& positions, bool sorted) {
    const auto compare = [](void* c, const void* a, const void* b) {
        return int(tfGraphSortCmp(static_cast<TFGraphSortContext*>(c), *static_cast<const int32_t*>(a),
                                  *static_cast<const int32_t*>(b)));
    };
    const uint32_t count = uint32_t(positions.size());
    void* base = positions.data();
    if (count <= kShortSortLimit) {
        if (sorted) zvshrSortWithContext(base, uint16_t(count), sizeof(int32_t), compare, context);
        else zvshrGroupWithContext(base, uint16_t(count), sizeof(int32_t), compare, context);
    } else {
        if (sorted) zvshrSortLargeWithContext(base, count, sizeof(int32_t), compare, context);
        else zvshrGroupLargeWithContext(base, count, sizeof(int32_t), compare, context);
    }
}
