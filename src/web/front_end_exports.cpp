/*
 * The renderer front end's place in the engine: its save and import operations put
 * where the control's messages and the host's function tables reach them, and the
 * exports of include/tf_save_rows.h.
 */
#include "control/export_guard.h"
#include "control/renderer_front_end.h"
#include "control/report_scope.h"
#include "model/report_record.h"
#include "tf_save_rows.h"
#include "web/data_array.h"
#include "web/import_file.h"
#include "web/save_as.h"

namespace {

constexpr uint16_t kCrosstabStyle = 4;
constexpr int32_t kCrosstabRefused = -13;
constexpr int32_t kNoReportInScope = -14;
constexpr int32_t kArrayTaken = 0xC1;   // the flag bits an array must have to be taken

int32_t importInScope(TFReportRecord* record, const TFImportRequest* request) {
    if (record->processing == kCrosstabStyle) return kCrosstabRefused;
    TFReportScope scope(record, true);
    if (!scope.record()) return kNoReportInScope;
    return tfRendererImportFile(scope.record(), request);
}

int32_t saveInScope(TFReportRecord* record, const TFSaveAsRequest* block, int32_t type) {
    TFReportScope scope(record);
    if (!scope.record()) return 0;
    return tfRendererSaveAsBlock(scope.record(), block, type);
}

// Set when the engine is loaded, before any report exists.
const bool frontEndPlaced = [] {
    tfSetRendererFrontEnd({saveInScope, importInScope});
    return true;
}();

}  // namespace

TF_EXPORT int32_t tfSaveAs(HWND__* window, const TFSaveAsRequest* request) {
    return tfWindowExport(window, int32_t(-5), [&](TFReportRecord* record) {
        return saveInScope(record, request, request ? request->type : 0);
    });
}

TF_EXPORT int32_t tfImportFile(TFReportRecord* record, intptr_t, const TFImportRequest* request) {
    return tfReportExport(record, int32_t(-5), [&](TFReportRecord* live) { return importInScope(live, request); });
}

TF_EXPORT int16_t tfSetDataArray(TFReportRecord* record, const TFHostDataArray* array) {
    return tfReportExport(record, int16_t(-5), [&](TFReportRecord* live) -> int16_t {
        if (!array || (array->flags & kArrayTaken) != kArrayTaken) return 0;
        TFReportScope scope(live, true);
        if (!scope.record()) return 0;
        return int16_t(tfRendererSetDataArray(scope.record(), *array));
    });
}
