/*
 * A report copied into a hidden control (see hidden_copy.h).
 */
#include "control/hidden_copy.h"

#include "definition/compile.h"
#include "host/shr/heap.h"
#include "model/child_report_calls.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/window.h"
#include "reportfile/memory_block.h"
#include "reportfile/tlr_operations.h"

// Builds the copy in steps: the report's syntax is compiled again, its state is saved to a memory
// block and loaded against that compiled definition, a window is created around the result, and
// the rows are loaded last, once the window exists. If no window comes about, copy() answers null.
// The intermediate text and block are freed here, in the source record's heap.
TFHiddenReportCopy::TFHiddenReportCopy(TFReportRecord* record) {
    TFTabulaform* report = record ? record->reportObject : nullptr;
    if (!report) return;
    char16_t* text = report->DescribeRequest(u"tabulaform.syntax");
    compiled_ = text ? tfCompileReport(text, nullptr, record->hostObject) : nullptr;
    if (text) zvshrPoolFree(record->heap, text);

    void* block = nullptr;
    int32_t saved = 0;
    const int64_t size = tfSaveToMemoryBlock(report, &block, &saved);
    IStorage* storage = nullptr;
    if (size > 0) tfLoadFromMemoryBlock(compiled_, block, record->hostObject, size_t(size), &copy_, &storage);
    if (block) zvshrPoolFree(record->heap, block);
    window_ = copy_ ? tfCreateChildWindowEx(0, u"zvtf110", u"", 0, 0, 0, 0, 0, nullptr, 0, nullptr, copy_) : nullptr;
    if (window_) tfLoadDataStorageBody(storage, copy_, true);
}

TFHiddenReportCopy::~TFHiddenReportCopy() {
    if (compiled_) tfReleaseChildReport(compiled_);
    // Once a window was made, the copy is left to it; only a copy without one is released
    // directly.
    if (window_) {
        if (IsWindow(window_)) DestroyWindow(window_);
    } else if (copy_) {
        tfReleaseChildReport(copy_);
    }
}
