/*
 * The filling of a graph object's engine graph (see graph_fill.h).
 *
 * Three ways of taking the rows, by the value expression of the series:
 * - without an aggregate and without a series list, every row is an item of its own
 *   (a repeated category lands on that category's item, whose value the last such row
 *   gives);
 * - with an aggregate, the rows are sorted by series and category (a category sort
 *   of 0 only groups them), and each run of equal rows is one item;
 * - otherwise the rows stay in their order and neighbours with equal keys are one
 *   item.
 */
#include "graph/report/graph_fill.h"

#include <memory>
#include <numeric>

#include "bgr_graph.h"
#include "expr/aggregate_store.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/values.h"
#include "graph/report/graph_rows.h"
#include "graph/report/graph_sort.h"
#include "host/shr/heap.h"
#include "model/graph_record.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/report_aggregates.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"

namespace {

constexpr uint16_t kValueFlags = 0x0D00;
enum : uint16_t { kHostNumber = 4, kHostText = 6, kHostTime = 13, kHostDateTime = 14 };

// One value of an item as the engine takes it, with what it points at.
class ItemValue {
public:
    // Evaluates the list item at the context's row in the host type its kind gives.
    ItemValue(const TFAttrValue* item, const TFEvalContext& ctx) : heap_(ctx.report->heap) {
        const TFExprNode* e = item->expr ? item->expr : item;
        switch (item->opcode) {
        case TF_ATTR_NUMBER:
        case TF_ATTR_WHOLE:
        case TF_ATTR_DECIMAL:
            number_ = tfEvalDouble(e, &ctx);
            host_ = {reinterpret_cast<intptr_t>(&number_), kValueFlags, kHostNumber, 0};
            null_ = tfNumberIsNull(number_);
            break;
        case TF_ATTR_TIME:
        case TF_ATTR_DATE:
        case TF_ATTR_DATETIME:
            tfEvalDateTime(&datetime_, e, &ctx);
            host_ = {reinterpret_cast<intptr_t>(&datetime_), kValueFlags,
                     uint16_t(item->opcode == TF_ATTR_TIME ? kHostTime : kHostDateTime), 0};
            null_ = item->opcode == TF_ATTR_TIME ? tfTimeIsNull(datetime_) : tfDateIsNull(datetime_);
            break;
        default:
            text_ = item->opcode == TF_ATTR_TEXT ? tfEvalString(e, &ctx) : tfValueToText(e, &ctx);
            null_ = !text_;
            host_ = {reinterpret_cast<intptr_t>(text_ ? text_->text : u""), kValueFlags, kHostText, 0};
            break;
        }
    }
    ~ItemValue() {
        if (text_) zvshrRefStringRelease(heap_, text_);
    }
    ItemValue(const ItemValue&) = delete;
    ItemValue& operator=(const ItemValue&) = delete;

    // The value to place: a null is placed as its stand-in and its item marked null
    // afterwards, so that it keeps its place among the items.
    const BGRHostValue& host() const { return host_; }
    bool isNull() const { return null_; }

private:
    ZVHeap* heap_;
    double number_ = 0;
    TFDateTime datetime_{};
    ZVRefString* text_ = nullptr;
    BGRHostValue host_{};
    bool null_ = false;
};

// The list's item number n, or its last item for a shorter list; null without one.
const TFAttrValue* itemOf(const TFAttrValue* list, uint16_t n) {
    if (!list || list->itemCount == 0) return nullptr;
    return list->items[n < list->itemCount ? n : list->itemCount - 1];
}

const TFAttrValue* seriesItem(const TFGraphRecord* graph, uint16_t s) {
    return graph->series && s < graph->series->itemCount ? graph->series->items[s] : nullptr;
}

class SeriesFill {
public:
    SeriesFill(TFReportRecord* record, TFGraphRecord* graph, BGRGraph* engine, const TFItemSource& buffer,
               const std::vector<int32_t>& rows, bool scatter)
        : record_(record), graph_(graph), engine_(engine), rows_(rows), buffer_(buffer), view_(buffer, rows),
          wholeBuffer_(coversTheBuffer(buffer, rows)), scatter_(scatter), stores_(tfNewObjectAggregates(record)) {
        frame_ = tfReportEvalFrame(record);
        services_ = std::make_unique<TFRecordServices>(record);
        frame_.services = services_.get();
        frame_.aggregates = stores_.get();
    }

    void Fill(uint16_t s) {
        const TFAttrValue* category = itemOf(graph_->category, s);
        const TFAttrValue* value = itemOf(graph_->values, s);
        if (!category || !value) return;
        category_ = category;
        value_ = value;
        view_.rows() = rows_;
        const int32_t n = view_.rowCount();
        if (n == 0) return;
        // The keys read the view in its first order, which over the whole buffer is the
        // buffer itself: read directly, one step less per read.
        TFEvalContext ctx{&frame_, wholeBuffer_ ? static_cast<const TFItemSource*>(&buffer_) : &view_, 0};
        const bool aggregate = value->expr && tfExprHasAggregate(value->expr);
        const bool rowMode = !aggregate && !graph_->series;
        TFGraphSortContext sort;
        sort.scatter = scatter_;
        std::vector<int32_t> positions(static_cast<size_t>(n));
        std::iota(positions.begin(), positions.end(), 0);
        if (!rowMode) {
            if (const TFAttrValue* key = seriesItem(graph_, s)) sort.seriesKeys = tfGraphKeyRanks(key, ctx, n);
            sort.categoryKeys = tfGraphKeyRanks(category, ctx, n);
            if (aggregate) {
                TFRecordAttrReport attrs(record_, tfGraphCurrentRow(record_));
                const int32_t categorySort = graph_->categorySort ? tfEvalAttrLong(attrs.get(), graph_->categorySort) : 0;
                tfGraphOrderRows(&sort, positions, categorySort != 0);
                for (int32_t i = 0; i < n; ++i) view_.rows()[size_t(i)] = rows_[size_t(positions[size_t(i)])];
            }
        }
        series_ = CreateSeries(s, 0);
        int32_t start = 0;
        for (int32_t k = 1; k < n; ++k) {
            if (!rowMode && tfGraphSortCmp(&sort, positions[size_t(k - 1)], positions[size_t(k)]) == 0) continue;
            const bool newSeries = !rowMode && sort.seriesDiffers;
            Emit(start, k);
            start = k;
            if (newSeries) series_ = CreateSeries(s, k);
        }
        Emit(start, n);
    }

private:
    // The series named by the series expression at the view's row (an empty name
    // without one).
    int32_t CreateSeries(uint16_t s, int32_t row) {
        const TFAttrValue* key = seriesItem(graph_, s);
        if (!key) return BGR_CreateSeries(engine_, u"", 0);
        TFEvalContext ctx{&frame_, &view_, row};
        const TFExprNode* e = key->expr ? key->expr : key;
        ZVRefString* name = tfValueToText(e, &ctx);
        const int32_t series = BGR_CreateSeries(engine_, name ? name->text : u"", 0);
        if (name) zvshrRefStringRelease(record_->heap, name);
        return series;
    }

    // The item of the view's rows [first, end).
    void Emit(int32_t first, int32_t end) {
        if (series_ < 1) return;
        tfEvalObjectAggregates(stores_.get(), &graph_->header, first, end);
        const TFEvalContext ctx{&frame_, &view_, first};
        const ItemValue category(category_, ctx);
        const ItemValue value(value_, ctx);
        const BGRHostValue pair[2] = {category.host(), value.host()};
        const int32_t item = BGR_InsertItemObData(engine_, series_, 0, pair, 2);
        if (item >= 1 && (category.isNull() || value.isNull())) BGR_SetItemNull(engine_, series_, item);
    }

    // Whether the rows are every row of the buffer in its order.
    static bool coversTheBuffer(const TFItemSource& buffer, const std::vector<int32_t>& rows) {
        if (int32_t(rows.size()) != buffer.rowCount()) return false;
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r] != int32_t(r)) return false;
        return true;
    }

    TFReportRecord* record_;
    TFGraphRecord* graph_;
    BGRGraph* engine_;
    const std::vector<int32_t>& rows_;
    const TFItemSource& buffer_;
    TFGraphRows view_;
    bool wholeBuffer_;
    bool scatter_;
    std::unique_ptr<TFAggregateStores> stores_;
    TFEvalReport frame_;
    std::unique_ptr<TFRecordServices> services_;
    const TFAttrValue* category_ = nullptr;
    const TFAttrValue* value_ = nullptr;
    int32_t series_ = 0;
};

}  // namespace

void tfFillGraph(TFReportRecord* record, TFGraphRecord* graph, BGRGraph* engine, const std::vector<int32_t>& rows,
                 bool scatter) {
    if (!graph->category || !graph->values || rows.empty()) return;
    TFTableRows* store = tfTableRows(record->table);
    if (!store || !store->primary) return;
    // The buffer neither changes its store nor its columns while the graph is filled.
    const TFReportRows buffer(store->primary, TFBufferItems::StoreStays{});
    SeriesFill fill(record, graph, engine, buffer, rows, scatter);
    const uint16_t count = graph->series ? graph->series->itemCount : 0;
    for (uint16_t s = 0; s < std::max<uint16_t>(count, 1); ++s) fill.Fill(s);
}
