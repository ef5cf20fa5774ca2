/*
 * The preparation of a graph object's engine graph (see graph_prepare.h).
 */
#include "graph/report/graph_prepare.h"

#include "bgr_graph.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "graph/report/graph_attributes.h"
#include "graph/report/graph_fill.h"
#include "graph/report/graph_rows.h"
#include "host/shr/heap.h"
#include "model/event_sender.h"
#include "model/graph_record.h"
#include "model/nested_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/paint_service.h"
#include "rows/report_eval.h"
#include "platform/gdi.h"
#include "tf_events.h"

namespace {

constexpr uint16_t kCompositeStyle = 5;
constexpr int32_t kScatterType = 13;

bool nestedChild(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }
// The font heights follow the printer's resolution or the preview's zoom, which may
// have changed since the held graph's heights were set.
bool devicePaint(const TFReportRecord* record) {
    return (record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) != 0;
}

// A graph over all rows is built once and kept: outside nested children, and in the
// children of a composite report that is no child itself.
bool keepsGraph(TFReportRecord* record, const TFGraphRecord* graph) {
    if (graph->range != 0) return false;
    if (!nestedChild(record)) return true;
    int32_t row = 0;
    const TFReportRecord* parent = tfNestedParentRow(record, &row);
    return parent && parent->processing == kCompositeStyle && !nestedChild(parent);
}

// Graphs show sample data instead of rows: the report's flag, for a nested child
// without rows of its own that of the report it is nested in.
bool showsSampleData(TFReportRecord* record, bool hasRows) {
    if (!hasRows && nestedChild(record)) {
        int32_t row = 0;
        if (const TFReportRecord* parent = tfNestedParentRow(record, &row))
            return (parent->state1 & TF_STATE1_SAMPLE_DATA) != 0;
    }
    return (record->state1 & TF_STATE1_SAMPLE_DATA) != 0;
}

void notifyBuilt(TFReportRecord* record, TFGraphRecord* graph) {
    if (!tfEventWanted(record, 0, TF_EVMASK1_GRAPHCREATE)) return;
    tfSetEventArg(record, 0, reinterpret_cast<uintptr_t>(graph->header.name));
    tfNotifyOwner(record, TFN_GRAPHCREATE);
}

// The engine graph the rebuild fills: with range 1 the surviving held graph emptied,
// otherwise a new one (a surviving held graph is kept aside until the paint ends).
BGRGraph* graphToFill(TFReportRecord* record, TFGraphRecord* graph, int32_t width, int32_t height, bool* created) {
    BGRGraph* held = tfHeldGraph(graph);
    *created = false;
    if (held && graph->range == 1) {
        graph->graphs[0].word = 0;
        BGR_Reset(held, 0);
        return held;
    }
    if (held) {
        if (graph->replaced) BGR_DestroyGraph(graph->replaced);
        graph->replaced = held;
    }
    if (!graph->graphs)
        graph->graphs = static_cast<TFGraphEntry*>(zvshrPoolAlloc(record->heap, sizeof(TFGraphEntry), record->groupTag));
    BGRGraph* made = BGR_CreateGraph(reinterpret_cast<void*>(record->hostContext), record->heap, record->window, width,
                                     height);
    graph->graphs[0] = TFGraphEntry{0, made};
    graph->graphCount = made ? 1 : 0;
    *created = made != nullptr;
    return made;
}

// The object's length attribute for the current row, evaluated afresh.
int32_t freshLength(TFAttrReport* attrs, TFAttrValue* value) {
    if (!value) return 0;
    const uint16_t stale = value->stale;
    value->stale = 1;
    const int32_t length = tfEvalAttrLong(attrs, value);
    value->stale = stale;
    return length;
}

}  // namespace

BGRGraph* tfPrepareGraphGob(TFReportRecord* record, TFGraphRecord* graph, int32_t width, int32_t height, HDC dc) {
    if (!graph || graph->header.kind != TF_OBJ_GRAPH) return nullptr;
    // The attributes are evaluated for the report's current row over its own rows,
    // also outside a paint (a script, the host or an off-screen build).
    TFRecordAttrReport evaluation(record, tfGraphCurrentRow(record));
    TFAttrReport* attrs = evaluation.get();
    const int32_t current = record->currentRow;
    std::vector<int32_t> rows;
    if (keepsGraph(record, graph)) {
        if (BGRGraph* held = tfHeldGraph(graph)) {
            if (devicePaint(record)) {
                tfApplyGraphFontHeights(record, attrs, graph, held, dc);
                graph->state |= TF_GRAPH_PRINTER_FONTS;
            } else if (graph->state & TF_GRAPH_PRINTER_FONTS) {
                tfApplyGraphFontHeights(record, attrs, graph, held, dc);
                graph->state &= ~TF_GRAPH_PRINTER_FONTS;
            }
            return held;
        }
        rows = tfGraphRangeRows(record, 0);
    } else {
        tfDestroyGobRowGraphs(record, graph);
        rows = tfGraphRangeRows(record, graph->range);
    }
    if (devicePaint(record)) graph->state |= TF_GRAPH_PRINTER_FONTS;
    else graph->state &= ~TF_GRAPH_PRINTER_FONTS;
    bool created = false;
    BGRGraph* engine = graphToFill(record, graph, width, height, &created);
    if (!engine) return nullptr;
    tfApplyGraphAttributes(record, attrs, graph, engine, dc);
    tfApplyGraphFontHeights(record, attrs, graph, engine, dc);
    bool alwaysTold = true;
    if (showsSampleData(record, !rows.empty())) {
        BGR_CreateSampleData(engine, graph->series && graph->series->itemCount > 0 ? 1 : 0);
    } else if (!rows.empty() && graph->category && graph->values) {
        tfFillGraph(record, graph, engine, rows, tfGraphEngineType(attrs, graph) == kScatterType);
        alwaysTold = false;
    }
    if (alwaysTold || created) notifyBuilt(record, graph);
    // The owner may have moved the current row while it handled the event.
    record->currentRow = current;
    return tfHeldGraph(graph);
}

void tfPrepareGobGraphOffscreen(TFReportRecord* record, TFGraphRecord* graph) {
    if (!graph || tfHeldGraph(graph)) return;
    TFRecordAttrReport evaluation(record, tfGraphCurrentRow(record));
    TFAttrReport* attrs = evaluation.get();
    const int32_t width = freshLength(attrs, graph->width);
    const int32_t height = freshLength(attrs, graph->height);
    HDC dc = CreateCompatibleDC(nullptr);
    tfPrepareGraphGob(record, graph, width, height, dc);
    if (dc) DeleteDC(dc);
}

void tfDestroyGobRowGraphs(TFReportRecord* record, TFGraphRecord* graph) {
    if (!graph || (graph->header.flags & TF_OBJF_DRAWING)) return;
    for (uint32_t i = 0; i < graph->graphCount && graph->graphs; ++i)
        if (graph->graphs[i].graph) BGR_DestroyGraph(graph->graphs[i].graph);
    if (graph->graphs) zvshrPoolFree(record->heap, graph->graphs);
    graph->graphs = nullptr;
    graph->graphCount = 0;
    tfReleaseReplacedGraph(graph);
}

void tfReleaseReplacedGraph(TFGraphRecord* graph) {
    if (!graph || !graph->replaced || (graph->header.flags & TF_OBJF_DRAWING)) return;
    BGR_DestroyGraph(graph->replaced);
    graph->replaced = nullptr;
}
