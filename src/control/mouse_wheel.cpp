/*
 * The mouse wheel (mouse_wheel.h).
 */
#include "control/mouse_wheel.h"

#include <cstdlib>
#include <string>

#include "control/control_object.h"
#include "control/scroll_service.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/input_helpers.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"

namespace {

constexpr int32_t kZoomStep = 10;
constexpr int32_t kZoomLowest = 10;
constexpr int32_t kZoomHighest = 32000;

// The whole number a Describe request answers, or the fallback.
int32_t describedNumber(TFTabulaform* report, const char16_t* request, int32_t fallback) {
    char16_t* answer = report->DescribeRequest(request);
    if (!answer) return fallback;
    const std::u16string text(answer);
    zvshrPoolFree(report->record()->heap, answer);
    if (text.empty() || text.find(u'!') != std::u16string::npos) return fallback;
    int32_t value = 0;
    bool negative = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 0 && text[i] == u'-') {
            negative = true;
            continue;
        }
        if (text[i] < u'0' || text[i] > u'9') return fallback;
        value = value * 10 + (text[i] - u'0');
        if (value > kZoomHighest) return fallback;
    }
    return negative ? -value : value;
}

// A zoom step that leaves the zoom's range leaves the zoom as it is.
void zoom(TFTabulaformCtrl* control, TFReportRecord* record, bool up) {
    const bool preview = (record->state1 & TF_STATE1_PRINT_PREVIEW) != 0;
    const int32_t now = describedNumber(control->report, preview ? u"tabulaform.print.preview.zoom" : u"tabulaform.zoom", 100);
    const int32_t next = now + (up ? kZoomStep : -kZoomStep);
    if (next < kZoomLowest || next > kZoomHighest) return;
    const std::string digits = std::to_string(next);
    const std::u16string request = (preview ? u"tabulaform.print.preview.zoom=" : u"tabulaform.zoom=") +
                                   std::u16string(digits.begin(), digits.end());
    zvshrPoolFree(record->heap, tfModifyInternal(control->report, request.c_str()));
    SendMessageW(record->window, 0x523, 0, control->scroll ? control->scroll->FirstVisibleRow() : 1);
}

}  // namespace

LRESULT tfOnMouseWheel(TFTabulaformCtrl* control, WPARAM wParam, LPARAM, int32_t rowsPerPage, bool fromListChild) {
    TFReportRecord* record = control->report ? control->report->record() : nullptr;
    if (!record || !record->window) return 0;
    const int32_t lines = zvshrWheelScrollLines();
    const int32_t delta = int16_t(HIWORD(wParam));
    const int32_t kept = int16_t(record->wheelTip[0]);
    const int32_t signedAmount = fromListChild ? (delta > 0 ? WHEEL_DELTA : -WHEEL_DELTA) : kept + delta;
    const bool up = signedAmount > 0;
    const int32_t amount = std::abs(signedAmount);
    if ((LOWORD(wParam) & MK_CONTROL) && !fromListChild) {
        record->wheelTip[0] = 0;
        zoom(control, record, delta > 0);
        return 0;
    }
    const bool pages = lines < 0 || (rowsPerPage > 0 && rowsPerPage < lines) ||
                       (record->state3 & TF_STATE3_SCROLL_BY_PAGE);
    for (int32_t notch = 0; notch < amount / WHEEL_DELTA; ++notch) {
        if (pages) {
            SendMessageW(record->window, WM_VSCROLL, up ? SB_PAGEUP : SB_PAGEDOWN, 0);
            continue;
        }
        SendMessageW(record->window, WM_SETREDRAW, FALSE, 0);
        for (int32_t line = 0; line < lines; ++line)
            SendMessageW(record->window, WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN, 0);
        SendMessageW(record->window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(record->window, nullptr, TRUE);
        UpdateWindow(record->window);
    }
    if (!fromListChild) record->wheelTip[0] = uint16_t(int16_t(up ? amount % WHEEL_DELTA : -(amount % WHEEL_DELTA)));
    return 0;
}
