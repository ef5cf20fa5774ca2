/*
 * Printing through a proxy control (see print_proxy.h).
 */
#include "control/print_proxy.h"

#include <cstring>

#include "control/hidden_copy.h"
#include "control/window_record.h"
#include "host/shr/live_registry.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/print/print_job.h"
#include "platform/window.h"
#include "tf_events.h"
#include "tf_window.h"

namespace {

// Prints a window-less report by way of a hidden copy that has a window, and passes the copy's
// print events to the real report. tfPrintOrProxy chooses the way; tfPrintThroughProxy ties the
// copy's window to the real record with a property, which tfPrintProxyNotify follows back. The
// property has to be set before the job starts, since events without it are answered 0.
constexpr char16_t kOwnerProperty[] = u"OwnerTabulaformOfPrintProxy";
constexpr uint32_t kPrintEventBits = TF_EVMASK1_PRINTSTART | TF_EVMASK1_PRINTPAGE | TF_EVMASK1_PRINTEND;

} // namespace

intptr_t tfPrintProxyNotify(HWND__* window, uint32_t message, uintptr_t first, uintptr_t second, uintptr_t) {
    TFReportRecord* proxy = window && IsWindow(window) ? tfRecordOfWindow(window) : nullptr;
    // Both records are looked up among the live ones before their fields are read.
    if (proxy && !zvshrLiveContains(proxy)) proxy = nullptr;
    auto* real = proxy ? static_cast<TFReportRecord*>(GetPropW(window, kOwnerProperty)) : nullptr;
    if (!real || !zvshrLiveContains(real) || !real->notifyFunc) return 0;
    std::memcpy(real->eventArgs, proxy->eventArgs, sizeof real->eventArgs);
    // Read before the call, because the notify function may destroy the report.
    HWND realWindow = real->window;
    const intptr_t answer =
        reinterpret_cast<TFNotifyFunc>(real->notifyFunc)(realWindow, message, first, second, real->hostContext);
    if (zvshrLiveContains(real) && zvshrLiveContains(proxy) && (!realWindow || IsWindow(realWindow))) {
        proxy->returnCode = real->returnCode;
        // The code is moved, not copied, so the next event does not find an old answer in the real
        // report.
        real->returnCode = 0;
    }
    return answer;
}

int32_t tfPrintThroughProxy(TFReportRecord* record, bool showAbortDialog, HDC dc) {
    const TFHiddenReportCopy proxy(record);
    TFReportRecord* copy = proxy.copy();
    if (!copy) return 0;
    HWND window = proxy.window();
    // Only the three print events follow the real report's mask; the copy's other bits stay.
    copy->eventMask[0] = (copy->eventMask[0] & ~kPrintEventBits) | (record->eventMask[0] & kPrintEventBits);
    const bool listens = record->notifyFunc != nullptr;
    if (listens) {
        copy->notifyFunc = reinterpret_cast<void*>(&tfPrintProxyNotify);
        SetPropW(window, kOwnerProperty, record);
    }
    if (record->state1 & TF_STATE1_PRINT_PREVIEW) copy->state1 |= TF_STATE1_PRINT_PREVIEW;
    copy->previewZoom = record->previewZoom;
    const int32_t answer = copy->reportObject ? tfPrintReport(copy, showAbortDialog, dc) : 0;
    // Event handlers run during the job, so the window may already be gone.
    if (listens && IsWindow(window)) RemovePropW(window, kOwnerProperty);
    return answer;
}

int32_t tfPrintOrProxy(TFReportRecord* record, bool showAbortDialog, HDC dc) {
    if (!record || (record->state2 & TF_STATE2_NESTED_CHILD)) return -1;
    // Tested before the report object, so a window-less report needs none of its own.
    if ((record->styleWord & TF_STYLE_WINDOWLESS) && !record->window)
        return tfPrintThroughProxy(record, showAbortDialog, dc);
    if (!record->reportObject) return 0;
    return tfPrintReport(record, showAbortDialog, dc, true);
}
