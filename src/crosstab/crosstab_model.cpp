/*
 * The crosstab's model built from the source rows (see crosstab_model.h).
 */
#include "crosstab/crosstab_model.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>

#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/expr_node.h"
#include "expr/value_compare.h"
#include "expr/values.h"
#include "expr/row_compare.h"
#include "host/shr/refstring.h"
#include "host/shr/sort.h"
#include "tf_crosstab.h"

namespace {

// The rows [first, first + count) of the sorted order as a buffer of their own, so
// that an aggregate over the crosstab's range, evaluated with no stores, takes
// exactly the rows of one cell.
class TFCrosstabWindow : public TFItemSource {
public:
    TFCrosstabWindow(const TFItemSource& rows, const int32_t* order, uint32_t count)
        : rows_(rows), order_(order), count_(count) {}
    int32_t rowCount() const override { return int32_t(count_); }
    uint8_t columnKind(uint16_t column) const override { return rows_.columnKind(column); }
    const void* item(int32_t row, uint16_t column, bool original) const override {
        return rows_.item(order_[row], column, original);
    }
    uint16_t rowStatus(int32_t row) const override { return rows_.rowStatus(order_[row]); }

private:
    const TFItemSource& rows_;
    const int32_t* order_;
    uint32_t count_;
};

// The two rows by the context's key. A value that cannot be read (a large-value file
// that fails) throws: the build stops with its message rather than take the rows as equal.
int32_t compareRows(const TFCrosstabSortContext* context, int32_t rowA, int32_t rowB) {
    if (context == nullptr || context->lists == nullptr) return 0;
    const TFAttrValue* list = context->columnMode ? context->lists->columns
                              : context->rowMode  ? context->lists->rows
                                                  : nullptr;
    const uint16_t level = context->columnMode ? context->columnLevel : context->rowLevel;
    if (list == nullptr || level >= list->itemCount) return 0;
    return tfCompareRowsByExpr(&context->eval, list->items[level], rowA, rowB, false, nullptr);
}

int compareIndexes(void* context, const void* a, const void* b) {
    return compareRows(static_cast<const TFCrosstabSortContext*>(context), *static_cast<const int32_t*>(a),
                       *static_cast<const int32_t*>(b));
}

} // namespace

int32_t tfCrosstabSortCmp(TFCrosstabSortContext* context, int32_t rowA, int32_t rowB) {
    try {
        return compareRows(context, rowA, rowB);
    } catch (...) {
        return 0;   // nothing leaves an export: its caller sorts with it and has no failure road
    }
}

std::u16string tfCrosstabPartsKey(const std::vector<std::u16string>& parts) {
    std::u16string key;
    for (const std::u16string& part : parts) {
        const uint32_t n = uint32_t(part.size());
        key.push_back(char16_t(n >> 16));
        key.push_back(char16_t(n & 0xFFFF));
        key += part;
    }
    return key;
}

bool tfCrosstabIsAggregateValue(const char16_t* text) {
    if (text == nullptr) return false;
    const std::u16string_view t(text);
    if (t.size() < 6) return false;
    for (const char16_t* head : {u"sum(", u"max(", u"min(", u"avg("})
        if (t.substr(0, 4) == head) return true;
    return t.substr(0, 6) == u"count(";
}

uint8_t tfCrosstabColumnType(const TFAttrValue* item, bool rowKey, const TFItemSource& rows) {
    switch (item->opcode) {
    case TF_ATTR_NUMBER:
    case TF_ATTR_WHOLE: return 2;
    case TF_ATTR_DATE: return 4;
    case TF_ATTR_TIME: return 5;
    case TF_ATTR_DECIMAL: return 10;
    case TF_ATTR_DATETIME: {
        const TFExprNode* e = item->expr;
        const bool dateColumn = e != nullptr && e->opcode == TF_OP_COLUMN_DATE &&
                                rows.columnKind(static_cast<const TFExprColumnRef*>(e)->column) == 4;
        return rowKey && dateColumn ? 4 : 3;
    }
    default: return 1;
    }
}

TFCrosstabBuilder::TFCrosstabBuilder(const TFEvalReport& report, const TFItemSource& rows,
                                     const TFCrosstabLists& lists, TFCrosstabBuildKind kind)
    : report_(report), rows_(rows), lists_(lists), kind_(kind) {}

TFCrosstabModel TFCrosstabBuilder::build() {
    model_ = TFCrosstabModel{};
    model_.rowKeyCount = lists_.rows->itemCount;
    model_.valueCount = lists_.values->itemCount;
    model_.columnLevels = lists_.columns->itemCount;
    for (uint16_t v = 0; v < model_.valueCount; ++v)
        if (tfCrosstabIsAggregateValue(lists_.values->items[v]->text)) ++model_.aggregateValueCount;
    for (uint16_t r = 0; r < model_.rowKeyCount; ++r) {
        TFCrosstabModelColumn c;
        c.name = u"row_column";
        c.type = tfCrosstabColumnType(lists_.rows->items[r], true, rows_);
        c.sourceColumn = r;
        model_.columns.push_back(std::move(c));
    }
    const int32_t n = rows_.rowCount();
    order_.resize(size_t(n > 0 ? n : 0));
    for (int32_t i = 0; i < n; ++i) order_[size_t(i)] = i;
    if (order_.empty()) return std::move(model_);
    if (progress_) progress_(167);
    columnKeys(0, uint32_t(order_.size()), 0);
    for (uint16_t c = model_.rowKeyCount; c < model_.columns.size(); c = uint16_t(c + model_.valueCount))
        model_.columnKeys.emplace(tfCrosstabPartsKey(model_.columns[c].keyLevels), c);
    if (kind_ == TFCrosstabBuildKind::ColumnKeys) return std::move(model_);
    if (progress_) progress_(168);
    uint32_t offset = 0;
    for (size_t g = 0; g < model_.groupSizes.size(); ++g) {
        const uint16_t firstValue = uint16_t(model_.rowKeyCount + g * model_.valueCount);
        rowPass(offset, model_.groupSizes[g], 0, firstValue);
        offset += model_.groupSizes[g];
    }
    return std::move(model_);
}

// The rank of each row of the range by the key: rows of equal keys share a rank, and
// ranks follow the key's order (a null first). Numbers and texts are evaluated once
// per row and their distinct values ordered; false for a key of another kind, which
// is compared row against row instead.
bool TFCrosstabBuilder::rankRange(uint32_t first, uint32_t count, const TFAttrValue* key) {
    const int kind = key->opcode;
    if (key->expr == nullptr || (kind != TF_ATTR_NUMBER && kind != TF_ATTR_WHOLE && kind != TF_ATTR_TEXT)) return false;
    ranks_.resize(size_t(rows_.rowCount()));
    TFEvalContext eval{&report_, &rows_, 0};
    if (kind != TF_ATTR_TEXT) {
        // Each distinct value once, by one look-up per row (a null before every
        // number), then its place.
        std::unordered_map<double, uint32_t> ids;
        std::vector<double> distinct;
        std::vector<uint32_t> idOf(count);
        for (uint32_t i = 0; i < count; ++i) {
            eval.row = order_[first + i];
            const double v = tfEvalDouble(key->expr, &eval);
            idOf[i] = ids.emplace(v, uint32_t(distinct.size())).first->second;
            if (idOf[i] == distinct.size()) distinct.push_back(v);
        }
        std::vector<uint32_t> byValue(distinct.size());
        for (uint32_t d = 0; d < byValue.size(); ++d) byValue[d] = d;
        std::sort(byValue.begin(), byValue.end(), [&](uint32_t x, uint32_t y) {
            const double a = distinct[x], b = distinct[y];
            if (tfNumberIsNull(a) || tfNumberIsNull(b)) return !tfNumberIsNull(b) && tfNumberIsNull(a);
            return tfExactOrderNumbers(a, b) < 0;
        });
        std::vector<uint32_t> rankOfId(distinct.size());
        for (uint32_t r = 0; r < byValue.size(); ++r) rankOfId[byValue[r]] = r;
        for (uint32_t i = 0; i < count; ++i) ranks_[size_t(order_[first + i])] = rankOfId[idOf[i]];
        rankCount_ = uint32_t(distinct.size());
        return true;
    }
    // Texts: each distinct text once, ordered as the sort orders texts; texts that
    // order as equal share a rank. The distinct texts are kept in place and found by
    // view, so that a row whose text was seen before costs no copy.
    std::deque<std::u16string> storage;
    std::unordered_map<std::u16string_view, uint32_t> ids;
    std::vector<const std::u16string*> texts;   // per id: its text, null for the null text
    constexpr uint32_t kNone = UINT32_MAX;
    uint32_t nullId = kNone;
    std::vector<uint32_t> idOf(count);
    for (uint32_t i = 0; i < count; ++i) {
        eval.row = order_[first + i];
        ZVRefString* text = tfEvalString(key->expr, &eval);
        if (text == nullptr) {
            // A null text takes the id of its own, apart from every text.
            if (nullId == kNone) {
                nullId = uint32_t(texts.size());
                texts.push_back(nullptr);
            }
            idOf[i] = nullId;
            continue;
        }
        const std::u16string_view view(text->text);
        auto found = ids.find(view);
        if (found == ids.end()) {
            storage.emplace_back(view);
            found = ids.emplace(storage.back(), uint32_t(texts.size())).first;
            texts.push_back(&storage.back());
        }
        zvshrRefStringRelease(report_.heap, text);
        idOf[i] = found->second;
    }
    auto order = [&](uint32_t a, uint32_t b) {
        const std::u16string* x = texts[a];
        const std::u16string* y = texts[b];
        if (x == nullptr || y == nullptr) return x == nullptr && y != nullptr ? -1 : (x != nullptr && y == nullptr ? 1 : 0);
        if (tfCompareTexts(TF_COMPARE_LT, *x, *y, false)) return -1;
        return tfCompareTexts(TF_COMPARE_GT, *x, *y, false) ? 1 : 0;
    };
    std::vector<uint32_t> sorted(texts.size());
    for (uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) { return order(a, b) < 0; });
    std::vector<uint32_t> rankOfId(texts.size());
    uint32_t rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && order(sorted[i - 1], sorted[i]) != 0) ++rank;
        rankOfId[sorted[i]] = rank;
    }
    for (uint32_t i = 0; i < count; ++i) ranks_[size_t(order_[first + i])] = rankOfId[idOf[i]];
    rankCount_ = sorted.empty() ? 0 : rank + 1;
    return true;
}

std::vector<uint32_t> TFCrosstabBuilder::sortRange(uint32_t first, uint32_t count, bool columnMode, uint16_t level) {
    const TFAttrValue* key = (columnMode ? lists_.columns : lists_.rows)->items[level];
    std::vector<uint32_t> ranked;
    if (rankRange(first, count, key)) {
        // The ranks are 0 .. rankCount_ - 1: a counting sort orders the range by
        // them in one pass and keeps rows of one rank in their order.
        std::vector<uint32_t> start(size_t(rankCount_) + 1, 0);
        for (uint32_t i = 0; i < count; ++i) ++start[size_t(ranks_[size_t(order_[first + i])]) + 1];
        for (uint32_t r = 0; r < rankCount_; ++r) start[r + 1] += start[r];
        std::vector<int32_t> sorted(count);
        ranked.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t row = order_[first + i];
            const uint32_t at = start[ranks_[size_t(row)]]++;
            sorted[at] = row;
            ranked[at] = ranks_[size_t(row)];
        }
        std::copy(sorted.begin(), sorted.end(), order_.begin() + first);
        return ranked;
    }
    TFCrosstabSortContext context;
    context.lists = &lists_;
    context.eval = TFEvalContext{&report_, &rows_, 0};
    (columnMode ? context.columnMode : context.rowMode) = 1;
    (columnMode ? context.columnLevel : context.rowLevel) = level;
    zvshrSortLargeWithContext(order_.data() + first, count, sizeof(int32_t), compareIndexes, &context);
    return ranked;
}

// Whether the rows at positions i and i + 1 of the range sorted at `first` hold the
// same key: by their ranks when the range was ranked.
bool TFCrosstabBuilder::sameKey(uint32_t first, uint32_t i, const std::vector<uint32_t>& ranked,
                                const TFAttrValue* key) const {
    if (!ranked.empty()) return ranked[i - first] == ranked[i + 1 - first];
    TFEvalContext eval{&report_, &rows_, 0};
    return tfCompareRowsByExpr(&eval, key, order_[i], order_[i + 1], false, nullptr) == 0;
}

std::u16string TFCrosstabBuilder::keyText(const TFAttrValue* item, int32_t row) const {
    TFEvalContext eval{&report_, &rows_, row};
    ZVRefString* text = item->expr != nullptr ? tfValueToText(item->expr, &eval) : nullptr;
    std::u16string out = text != nullptr ? std::u16string(text->text) : std::u16string();
    if (text != nullptr) zvshrRefStringRelease(report_.heap, text);
    return out;
}

// Column keys of the rows [first, first + count) at the level: one run per distinct
// key; a run of the innermost level is one column key group.
void TFCrosstabBuilder::columnKeys(uint32_t first, uint32_t count, uint16_t level) {
    const TFAttrValue* key = lists_.columns->items[level];
    const std::vector<uint32_t> ranked = sortRange(first, count, true, level);
    const uint32_t end = first + count;
    const uint32_t wanted = uint32_t(model_.columnLevels) * model_.valueCount;
    uint32_t start = first;
    for (uint32_t i = first; i < end; ++i) {
        if (wanted + model_.columns.size() > TF_CROSSTAB_MAX_COLUMNS) {
            model_.overflow = true;
            return;
        }
        if (i + 1 < end && sameKey(first, i, ranked, key)) continue;
        if (level + 1 == model_.columnLevels) {
            model_.groupSizes.push_back(i - start + 1);
            addKeyColumns(order_[i]);
        } else {
            columnKeys(start, i - start + 1, uint16_t(level + 1));
            if (model_.overflow) return;
            model_.columns.back().upperLevelsEnded++;
            model_.valueColumnCount = uint16_t(model_.valueColumnCount + model_.aggregateValueCount);
        }
        start = i + 1;
    }
}

void TFCrosstabBuilder::addKeyColumns(int32_t row) {
    std::vector<std::u16string> levels;
    for (uint16_t k = 0; k < model_.columnLevels; ++k) levels.push_back(keyText(lists_.columns->items[k], row));
    for (uint16_t v = 0; v < model_.valueCount; ++v) {
        TFCrosstabModelColumn c;
        c.name = levels.back();
        c.type = tfCrosstabColumnType(lists_.values->items[v], false, rows_);
        c.sourceColumn = uint16_t(model_.rowKeyCount + v + 1);
        c.keyLevels = levels;
        c.cells.resize(model_.rowCount);
        model_.columns.push_back(std::move(c));
    }
}

TFCrosstabCell TFCrosstabBuilder::cellAt(const TFAttrValue* item, uint32_t first, uint32_t count, int32_t row,
                                         bool rowKey) const {
    if (item->expr == nullptr) return std::nullopt;
    const TFCrosstabWindow window(rows_, order_.data() + first, count);
    const TFEvalContext eval{&report_, &window, row};
    TFCrosstabValue v;
    v.type = tfCrosstabColumnType(item, rowKey, rows_);
    switch (v.type) {
    case 2:
        v.number = tfEvalDouble(item->expr, &eval);
        if (tfNumberIsNull(v.number)) return std::nullopt;
        return v;
    case 10:
        tfEvalDecimal(item->expr, &eval, &v.decimal);
        if (v.decimal.bytes[14] & 0x02) return std::nullopt;
        return v;
    case 3:
    case 4:
        tfEvalDateTime(&v.dateTime, item->expr, &eval);
        if (tfDateIsNull(v.dateTime)) return std::nullopt;
        return v;
    case 5:
        tfEvalDateTime(&v.dateTime, item->expr, &eval);
        if (tfTimeIsNull(v.dateTime)) return std::nullopt;
        return v;
    default: {
        ZVRefString* text = tfValueToText(item->expr, &eval);
        if (text == nullptr) return std::nullopt;
        v.text = text->text;
        zvshrRefStringRelease(report_.heap, text);
        return v;
    }
    }
}

// The crosstab rows of the rows [first, first + count) of one column key group: one
// run per distinct row key at the innermost level, whose values fill the group's
// value columns of the crosstab row of that key. Answers the crosstab rows made.
uint32_t TFCrosstabBuilder::rowPass(uint32_t first, uint32_t count, uint16_t level, uint16_t firstValueColumn) {
    const TFAttrValue* key = lists_.rows->items[level];
    const std::vector<uint32_t> ranked = sortRange(first, count, false, level);
    const uint32_t end = first + count;
    uint32_t made = 0;
    uint32_t start = first;
    for (uint32_t i = first; i < end; ++i) {
        if (i + 1 < end && sameKey(first, i, ranked, key)) continue;
        const uint32_t runLength = i - start + 1;
        if (level + 1 < model_.rowKeyCount) {
            made += rowPass(start, runLength, uint16_t(level + 1), firstValueColumn);
            start = i + 1;
            continue;
        }
        const int32_t last = order_[i];
        std::vector<std::u16string> parts;
        for (uint16_t r = 0; r < model_.rowKeyCount; ++r) parts.push_back(keyText(lists_.rows->items[r], last));
        auto [found, added] = model_.rowKeys.emplace(tfCrosstabPartsKey(parts), model_.rowCount);
        const uint32_t crosstabRow = found->second;
        if (added) {
            ++model_.rowCount;
            ++made;
            for (TFCrosstabModelColumn& c : model_.columns) c.cells.resize(model_.rowCount);
            for (uint16_t r = 0; r < model_.rowKeyCount; ++r)
                model_.columns[r].cells[crosstabRow] = cellAt(lists_.rows->items[r], start, runLength, int32_t(runLength - 1), true);
        }
        for (uint16_t v = 0; v < model_.valueCount; ++v)
            model_.columns[size_t(firstValueColumn) + v].cells[crosstabRow] =
                cellAt(lists_.values->items[v], start, runLength, int32_t(runLength - 1), false);
        start = i + 1;
    }
    return made;
}
