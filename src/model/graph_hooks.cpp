/*
 * The hooks of the report's graphs (graph_hooks.h) and the report object's graph
 * operations, which forward to them.
 */
#include "model/graph_hooks.h"

#include "base/missing_layer.h"
#include "model/report_object.h"
#include "model/report_record.h"

namespace {

// Forwards graph calls to one installed table of function pointers. Calls that need a graph go
// through hooks(), which insists on a table, while the release and paint-end calls test the
// pointer themselves and do nothing without one. The TFTabulaform methods pass their own record to
// the same free functions.
const TFGraphHooks* installed = nullptr;

constexpr const char* kGraphs = "the graph objects of reports";

const TFGraphHooks& hooks() {
    // tfMissingLayer must not return here, since the next line dereferences the null pointer.
    if (!installed) tfMissingLayer(kGraphs);
    return *installed;
}

}  // namespace

// Only the pointer is kept, so the table must outlive its use; null uninstalls it.
void tfSetGraphHooks(const TFGraphHooks* hooks) { installed = hooks; }

BGRGraph* tfPrepareGraphObject(TFReportRecord* record, TFObjectRecord* object, int32_t width, int32_t height, HDC dc) {
    return hooks().prepare(record, object, width, height, dc);
}

BGRGraph* tfFindGraphByName(TFReportRecord* record, const char16_t* name) { return hooks().findByName(record, name); }

void tfBuildAllGraphs(TFReportRecord* record) { hooks().buildAll(record); }

void tfReleaseObjectGraph(TFReportRecord* record, TFObjectRecord* object) {
    if (installed) installed->releaseObject(record, object);
}

void tfEndGraphPaint(TFReportRecord* record, TFObjectRecord* object) {
    if (installed) installed->paintEnded(record, object);
}

void tfShowGraph(BGRGraph* graph, HDC reference, HDC dc, const RECT& area, bool direct) {
    hooks().show(graph, reference, dc, area, direct);
}

void tfDestroyRowGraphs(TFReportRecord* record) {
    // A null record is accepted, and the state bit is read but not cleared here.
    if (installed && record && (record->state1 & TF_STATE1_ROW_GRAPHS)) installed->releaseAll(record);
}

BGRGraph* TFTabulaform::FindGraphByName(const char16_t* name) { return tfFindGraphByName(record_, name); }

void TFTabulaform::BuildAllGraphs() { tfBuildAllGraphs(record_); }

void TFTabulaform::DestroyRowGraphs() { tfDestroyRowGraphs(record_); }
