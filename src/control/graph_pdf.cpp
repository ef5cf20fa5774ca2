/*
 * One graph of a report saved alone as a PDF (see graph_pdf.h), and its export.
 */
#include "control/graph_pdf.h"

#include <filesystem>
#include <string>

#include "control/hidden_copy.h"
#include "control/window_record.h"
#include "host/shr/file.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"
#include "paint/print/pdf_output.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tf_print.h"

namespace {

struct Hiding {
    TFReportRecord* report;
    const TFObjectRecord* kept;
    TFAttrValue* hidden;
};

void hideOthers(TFObjectRecord* object, void* arg) {
    auto* hiding = static_cast<Hiding*>(arg);
    if (object != hiding->kept) object->visible = hiding->hidden;
}

TFObjectRecord* graphObject(const TFReportRecord* record, const char16_t* name) {
    TFObjectRecord* object = name && *name ? tfFindLayoutObject(record, name) : nullptr;
    return object && object->kind == TF_OBJ_GRAPH ? object : nullptr;
}

}  // namespace

int32_t tfGraphSaveAsPdfOfRecord(TFReportRecord* record, const char16_t* name, const char16_t* path) {
    if (!record || !path || !*path || !graphObject(record, name)) return -1;
    const TFHiddenReportCopy copied(record);
    TFReportRecord* copy = copied.copy();
    const TFObjectRecord* graph = copy ? graphObject(copy, name) : nullptr;
    // The visibility of every other object becomes the constant 0; the values go
    // with the copy's heap.
    TFAttrValue* hidden = graph ? tfCompileReportExprQuietly(copy, u"0", 36) : nullptr;
    if (!hidden) return -1;
    Hiding hiding{copy, graph, hidden};
    tfVisitLayoutObjects(copy, hideOthers, &hiding);
    const bool existed = std::filesystem::exists(zvshrUtf16ToUtf8(path));
    if (tfDistillPdfFile(copy, path) < 0) {
        // The road may have opened the file before it failed: a file it made goes.
        if (!existed) zvshrFileDelete(path);
        return -1;
    }
    TFTableRows* rows = tfTableRowsOf(copy);
    return rows && rows->primary ? int32_t(rows->primary->rowCount()) : 0;
}

TF_EXPORT int32_t tfGraphSaveAsPdf(HWND__* window, const char16_t* name, const char16_t* path) {
    TFReportRecord* record = window ? tfRecordOfWindow(window) : nullptr;
    if (!record || !zvshrLiveContains(record)) return -1;
    return tfGraphSaveAsPdfOfRecord(record, name, path);
}
