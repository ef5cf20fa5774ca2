/*
 * Printing through a proxy control (see print_proxy.h).
 */
#include "control/print_proxy.h"

#include <cstring>

#include "control/window_record.h"
#include "definition/compile.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/child_report_calls.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/print/print_job.h"
#include "platform/window.h"
#include "reportfile/memory_block.h"
#include "reportfile/tlr_operations.h"
#include "tf_events.h"
#include "tf_window.h"

namespace {

constexpr char16_t kOwnerProperty[] = u"OwnerTabulaformOfPrintProxy";
constexpr uint32_t kPrintEventBits = TF_EVMASK1_PRINTSTART | TF_EVMASK1_PRINTPAGE | TF_EVMASK1_PRINTEND;

} // namespace

intptr_t tfPrintProxyNotify(HWND__* window, uint32_t message, uintptr_t first, uintptr_t second, uintptr_t) {
    TFReportRecord* proxy = window && IsWindow(window) ? tfRecordOfWindow(window) : nullptr;
    if (proxy && !zvshrLiveContains(proxy)) proxy = nullptr;
    auto* real = proxy ? static_cast<TFReportRecord*>(GetPropW(window, kOwnerProperty)) : nullptr;
    if (!real || !zvshrLiveContains(real) || !real->notifyFunc) return 0;
    std::memcpy(real->eventArgs, proxy->eventArgs, sizeof real->eventArgs);
    HWND realWindow = real->window;
    const intptr_t answer =
        reinterpret_cast<TFNotifyFunc>(real->notifyFunc)(realWindow, message, first, second, real->hostContext);
    if (zvshrLiveContains(real) && zvshrLiveContains(proxy) && (!realWindow || IsWindow(realWindow))) {
        proxy->returnCode = real->returnCode;
        real->returnCode = 0;
    }
    return answer;
}

int32_t tfPrintThroughProxy(TFReportRecord* record, bool showAbortDialog, HDC dc) {
    TFTabulaform* report = record->reportObject;
    char16_t* text = report->DescribeRequest(u"tabulaform.syntax");
    TFReportRecord* compiled = text ? tfCompileReport(text, nullptr, record->hostObject) : nullptr;
    if (text) zvshrPoolFree(record->heap, text);

    void* block = nullptr;
    int32_t saved = 0;
    const int64_t size = tfSaveToMemoryBlock(report, &block, &saved);
    TFReportRecord* copy = nullptr;
    IStorage* storage = nullptr;
    if (size > 0) tfLoadFromMemoryBlock(compiled, block, record->hostObject, size_t(size), &copy, &storage);
    if (block) zvshrPoolFree(record->heap, block);

    int32_t answer = 0;
    HWND window = copy ? tfCreateChildWindowEx(0, u"zvtf110", u"", 0, 0, 0, 0, 0, nullptr, 0, nullptr, copy) : nullptr;
    if (window) {
        tfLoadDataStorageBody(storage, copy, true);
        copy->eventMask[0] = (copy->eventMask[0] & ~kPrintEventBits) | (record->eventMask[0] & kPrintEventBits);
        const bool listens = record->notifyFunc != nullptr;
        if (listens) {
            copy->notifyFunc = reinterpret_cast<void*>(&tfPrintProxyNotify);
            SetPropW(window, kOwnerProperty, record);
        }
        if (record->state1 & TF_STATE1_PRINT_PREVIEW) copy->state1 |= TF_STATE1_PRINT_PREVIEW;
        copy->previewZoom = record->previewZoom;
        if (copy->reportObject) answer = tfPrintReport(copy, showAbortDialog, dc);
        if (listens && IsWindow(window)) RemovePropW(window, kOwnerProperty);
    }
    if (compiled) tfReleaseChildReport(compiled);
    if (window) {
        if (IsWindow(window)) DestroyWindow(window);
    } else if (copy) {
        tfReleaseChildReport(copy);
    }
    return answer;
}

int32_t tfPrintOrProxy(TFReportRecord* record, bool showAbortDialog, HDC dc) {
    if (!record || (record->state2 & TF_STATE2_NESTED_CHILD)) return -1;
    if ((record->styleWord & TF_STYLE_WINDOWLESS) && !record->window)
        return tfPrintThroughProxy(record, showAbortDialog, dc);
    if (!record->reportObject) return 0;
    return tfPrintReport(record, showAbortDialog, dc, true);
}
