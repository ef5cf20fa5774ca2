/*
 * The editor windows' shared procedure pieces (editor_procedures.h).
 */
#include "control/editor_procedures.h"

#include "control/editor_text.h"
#include "host/shr/live_registry.h"
#include "model/event_sender.h"
#include "model/report_record.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

constexpr uint16_t kEventKeyDown = 0x916;
constexpr uint32_t kMaskKeyDown = 0x00040000;

}  // namespace

TFReportRecord* tfEditorReport(HWND editor) {
    HWND control = GetParent(editor);
    auto* record = control ? reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(control, 0)) : nullptr;
    return record && zvshrLiveContains(record) && record->window == control ? record : nullptr;
}

LRESULT tfEditorClassProcedure(HWND window, WNDPROC subclass, UINT message, WPARAM wParam, LPARAM lParam) {
    char16_t name[64] = {};
    GetClassNameW(window, name, 64);
    WNDCLASSW info{};
    if (!GetClassInfoW(nullptr, name, &info) || !info.lpfnWndProc || info.lpfnWndProc == subclass)
        return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(info.lpfnWndProc, window, message, wParam, lParam);
}

LRESULT tfEditorToControl(TFReportRecord* record, HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
    MapWindowPoints(editor, record->window, &point, 1);
    return SendMessageW(record->window, message, wParam, MAKELPARAM(point.x, point.y));
}

bool tfEditorKeepsKeyUp(TFReportRecord* record, WPARAM key) {
    switch (int(key)) {
    case VK_TAB:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT: return true;
    case VK_RETURN: return !tfWantsReturn(record);
    case VK_HOME:
    case VK_END: return GetKeyState(VK_CONTROL) < 0;
    default: return false;
    }
}

void tfEditorKeyEvent(TFReportRecord* record, UINT message, WPARAM key) {
    if (message != WM_KEYDOWN || !tfEventWanted(record, 0, kMaskKeyDown)) return;
    tfSetEventArg(record, 0, key);
    tfSetEventArg(record, 1, (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) + (GetKeyState(VK_CONTROL) < 0 ? 2 : 0));
    tfNotifyOwner(record, kEventKeyDown);
}
