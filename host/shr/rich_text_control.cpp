/*
 * The stand-in rich-text control (rich_text_control.h).
 */
#include "host/shr/rich_text_control.h"

#include <climits>

#include "platform/kernel.h"
#include "platform/little_endian.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

constexpr const char16_t* kModule = u"zvrtc110.dll";
constexpr const char16_t* kClass = u"ZVRTC110";
constexpr const char16_t* kProperty = u"RTC";
constexpr UINT kMsgSet = 3070;
constexpr UINT kMsgGet = 3071;
constexpr UINT kMsgPageRows = 3096;

// The creation block's option words: byte offset and setting code.
constexpr struct {
    uint32_t offset;
    uint32_t code;
} kBlockSettings[] = {
    {0, 3083},  {16, 3072}, {20, 3078}, {24, 3073}, {28, 3074}, {32, 3075},  {36, 3077}, {40, 3079},
    {44, 3085}, {48, 3084}, {52, 3086}, {56, 3076}, {60, 3080}, {80, 3082}, {116, 3087},
};
constexpr uint32_t kBlockHorizontalBar = 4;
constexpr uint32_t kBlockVerticalBar = 8;

ZVRichTextCallbacks callbacks{};
constexpr uint32_t kJumpFrameBytes = 64;

// Raises the event under a termination check. A callback that answers 0 found the
// report gone: the control's work ends there and the answer is 1.
LRESULT raiseEvent(HWND window, int32_t code) {
    if (!callbacks.terminateCheck || !callbacks.terminateSave || !callbacks.notify) return 0;
    auto* record = reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
    uint8_t frame[kJumpFrameBytes] = {};
    int32_t terminated = 0;
    if (!callbacks.terminateCheck(nullptr, record, frame, &terminated) || terminated) return 1;
    int32_t answer = 0;
    if (!callbacks.notify(nullptr, record, code, &answer)) return 1;
    if (!callbacks.terminateSave(nullptr, record, frame)) return 1;
    return answer;
}

void create(HWND window, const CREATESTRUCTW* create) {
    auto* control = new ZVRichTextControl{};
    control->instance.procedure = zvshrRichTextControlProc;
    if (auto* block = create ? static_cast<const uint8_t*>(create->lpCreateParams) : nullptr) {
        control->instance.horizontalBar = int32_t(pfGetU32(block + kBlockHorizontalBar));
        control->instance.verticalBar = int32_t(pfGetU32(block + kBlockVerticalBar));
        for (const auto& s : kBlockSettings) control->settings[s.code] = int32_t(pfGetU32(block + s.offset));
    }
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof(ZVRichTextControl*));
    auto** first = static_cast<ZVRichTextControl**>(GlobalLock(data));
    *first = control;
    GlobalUnlock(data);
    SetPropW(window, kProperty, data);
}

void destroy(HWND window) {
    ZVRichTextControl* control = zvshrRichTextControlOf(window);
    HANDLE data = RemovePropW(window, kProperty);
    if (data) GlobalFree(data);
    delete control;
}

}  // namespace

HMODULE zvshrRegisterRichTextControl() {
    WNDCLASSW cls{};
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = zvshrRichTextControlProc;
    cls.lpszClassName = kClass;
    const ZVShrModuleEntry entries[] = {
        {"RTC_WndProc", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(zvshrRichTextControlProc))}};
    return zvshrRegisterModule(kModule, &cls, 1, entries, 1);
}

void zvshrRichTextSetCallbacks(const ZVRichTextCallbacks* given) { callbacks = given ? *given : ZVRichTextCallbacks{}; }

ZVRichTextControl* zvshrRichTextControlOf(HWND window) {
    HANDLE data = window ? GetPropW(window, kProperty) : nullptr;
    if (!data) return nullptr;
    auto** first = static_cast<ZVRichTextControl**>(GlobalLock(data));
    if (!first) return nullptr;
    ZVRichTextControl* control = *first;
    GlobalUnlock(data);
    return control;
}

const ZVRichTextInstance* zvshrRichTextInstanceOf(HWND window) {
    ZVRichTextControl* control = zvshrRichTextControlOf(window);
    return control ? &control->instance : nullptr;
}

LRESULT zvshrRichTextControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        create(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    }
    ZVRichTextControl* control = zvshrRichTextControlOf(window);
    if (!control) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        destroy(window);
        return DefWindowProcW(window, message, wParam, lParam);
    case kMsgSet:
        control->settings[uint32_t(wParam)] = int32_t(lParam);
        return 1;
    case kMsgGet: {
        auto found = control->settings.find(uint32_t(wParam));
        return found == control->settings.end() ? 0 : found->second;
    }
    case kMsgPageRows:
        // One page holds the whole document: from the first row to the last.
        return wParam == 0 ? 1 : INT_MAX;
    case ZV_RTC_MSG_RAISE_EVENT: return raiseEvent(window, int32_t(wParam));
    }
    control->messages.push_back({message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}
