/*
 * The window procedure of class "zvtf110" (tfWinProc): the control object made and
 * freed around the window's life, the record's jump frame around every dispatch (an
 * owner that destroys the control during an event lands there and the answer is -1),
 * the filter of what a window-less report's window may see, and the control object's
 * dispatcher for everything else. No exception leaves it.
 */
#include "control/control_object.h"
#include "control/export_guard.h"
#include "control/process_attach.h"
#include "control/window_record.h"
#include "host/shr/live_registry.h"
#include "model/event_sender.h"
#include "model/jump_frame.h"
#include "model/report_record.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

constexpr uint16_t kEventHitTest = 0x920;
constexpr LONG kLargestTrack = 0x7FFF;

LRESULT minMaxInfo(LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (!info) return 0;
    info->ptMinTrackSize = {0, 0};
    info->ptMaxTrackSize = {kLargestTrack, kLargestTrack};
    return 0;
}

// WM_CREATE of a window without a record: the control object and its creation handler.
LRESULT create(HWND window, LPARAM lParam) {
    TFTabulaformCtrl* control = TFTabulaformCtrl::Create();
    if (!control) return 0;
    return control->OnCreate(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
}

// The last message of a window whose control was never bound: the object the
// property names goes with the window.
void forgetUnboundControl(HWND window) {
    auto* control = static_cast<TFTabulaformCtrl*>(GetPropW(window, TF_CONTROL_PROPERTY));
    if (!control) return;
    RemovePropW(window, TF_CONTROL_PROPERTY);
    control->Destroy();
}

LRESULT withoutRecord(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return create(window, lParam);
    if (message == WM_NCDESTROY) forgetUnboundControl(window);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window-less report's window answers the standard messages through the default
// procedure, all but its destruction and its size.
bool filteredForWindowless(const TFReportRecord* record, UINT message) {
    return (record->styleWord & TF_STYLE_WINDOWLESS) && message < 0x400 && message != WM_DESTROY &&
           message != WM_SIZE;
}

LRESULT dispatch(TFReportRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TFJumpFrameGuard frame(record);
    if (filteredForWindowless(record, message)) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCHITTEST) {
        if (int32_t answer = tfNotifyOwner(record, kEventHitTest)) return answer;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (TFTabulaformCtrl* control = record->controlObject) return control->HandleMessage(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TF_EXPORT intptr_t tfWinProc(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_GETMINMAXINFO) return minMaxInfo(lParam);
    TFReportRecord* record = tfRecordOfWindow(window);
    if (record && !zvshrLiveContains(record)) record = nullptr;
    // A creation that cannot finish makes no window.
    const LRESULT failed = message == WM_CREATE ? -1 : 0;
    return tfExportBoundary(record, failed, [&]() -> LRESULT {
        if (!record) return withoutRecord(window, message, wParam, lParam);
        try {
            return dispatch(record, window, message, wParam, lParam);
        } catch (const TFJump&) {
            return -1;   // the control died during a call out; nothing of it is touched
        }
    });
}
