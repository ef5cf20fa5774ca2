/*
 * The graph hooks of the layers below and the look-up by name (see report_graphs.h).
 */
#include "graph/report/report_graphs.h"

#include "bgr_graph.h"
#include "graph/report/graph_prepare.h"
#include "host/shr/wstr.h"
#include "model/graph_hooks.h"
#include "model/graph_record.h"
#include "model/report_record.h"
#include "objects/common_attrs.h"
#include "objects/object_lookup.h"

namespace {

// The longest object name a look-up takes; a longer one names no object.
constexpr size_t kGraphNameMax = 390;

// Carries `work` through the void pointer of the object walk; the lambda captures nothing and
// casts it back. The pointer refers to this call's own parameter, so it must not be kept after the
// walk. Objects without a graph record are passed over.
template <class Work>
void forEachGraph(TFReportRecord* record, Work work) {
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            if (TFGraphRecord* graph = tfGraphRecordOf(object)) (*static_cast<Work*>(arg))(graph);
        },
        &work);
}

BGRGraph* prepare(TFReportRecord* record, TFObjectRecord* object, int32_t width, int32_t height, HDC dc) {
    return tfPrepareGraphGob(record, tfGraphRecordOf(object), width, height, dc);
}

void buildAll(TFReportRecord* record) {
    forEachGraph(record, [&](TFGraphRecord* graph) { tfPrepareGobGraphOffscreen(record, graph); });
}

void releaseObject(TFReportRecord* record, TFObjectRecord* object) {
    tfDestroyGobRowGraphs(record, tfGraphRecordOf(object));
}

void releaseAll(TFReportRecord* record) {
    forEachGraph(record, [&](TFGraphRecord* graph) { tfDestroyGobRowGraphs(record, graph); });
}

void paintEnded(TFReportRecord*, TFObjectRecord* object) { tfReleaseReplacedGraph(tfGraphRecordOf(object)); }

// Turns the rectangle's edges into an origin and a size: left 10 and right 110 give a width of
// 100. Only the direct way uses the reference device context.
void show(BGRGraph* graph, HDC reference, HDC dc, const RECT& area, bool direct) {
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    if (direct) BGR_ShowGraphDirect(graph, reference, dc, area.left, area.top, width, height);
    else BGR_ShowGraph(graph, dc, area.left, area.top, width, height);
}

// The initialisers go by position, so their order must match the members of TFGraphHooks. The
// table has static lifetime because its address is handed over on installation.
const TFGraphHooks kHooks{prepare, tfFindReportGraph, buildAll, releaseObject, releaseAll, paintEnded, show};

}  // namespace

void tfInstallReportGraphs() { tfSetGraphHooks(&kHooks); }

BGRGraph* tfFindReportGraph(TFReportRecord* record, const char16_t* name) {
    if (!record || !name || !name[0] || (record->state2 & TF_STATE2_NESTED_CHILD)) return nullptr;
    // A name of 390 characters is still looked up, one of 391 is not.
    if (wcslen(name) > kGraphNameMax) return nullptr;
    TFGraphRecord* graph = tfGraphRecordOf(tfFindLayoutObject(record, name));
    if (!graph) return nullptr;
    // Comes after the look-up, so an unknown name costs no build, and before the held graph is
    // read, since the build may be what creates it.
    buildAll(record);
    return tfHeldGraph(graph);
}
