/*
 * Making a compiled report's control window (tfCreateWindow, tfCreateWindowEx): the
 * rich-text branch, the scroll and right-to-left styles, the window-less set-up of a
 * DataStore while the hidden-window rule is off, and the 5-pixel move that forces
 * one full layout at the window's real size.
 */
#include "base/attach_settings.h"
#include "control/export_guard.h"
#include "control/process_attach.h"
#include "control/rich_text_window.h"
#include "control/windowless_report.h"
#include "model/child_report_calls.h"
#include "model/report_record.h"
#include "model/tree_definition.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

constexpr uint16_t kRichText = 7;
constexpr DWORD kRtlExStyles = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;   // 0x7000
constexpr DWORD kClipStyles = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;                      // 0x06000000

struct Creation {
    bool extended;
    DWORD exStyle;
    const char16_t* text;
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HMENU menu;
    void* param;
};

// The record the creation parameter names, when it is a live one.
TFReportRecord* liveRecordOf(const Creation& c) {
    void* named = c.param;
    if (named && (c.style & TF_STYLE_PARAM_BLOCK)) named = static_cast<TFCreateBlock*>(named)->record;
    auto* record = static_cast<TFReportRecord*>(named);
    return zvshrLiveContains(record) ? record : nullptr;
}

DWORD extendedStyleOf(const Creation& c, const TFReportRecord* record) {
    if ((c.style & TF_STYLE_RIGHT_TO_LEFT) == 0) return c.extended ? c.exStyle : 0;
    const DWORD given = c.extended ? c.exStyle : 0;
    if (record && (tfIsTreeStyle(record->processing))) return (given & ~kRtlExStyles) | WS_EX_LAYOUTRTL;
    return given | kRtlExStyles;
}

HWND createWindow(Creation c) {
    // A handle that is no live record goes to the creation handler as it is: the
    // window text may name the report instead.
    TFReportRecord* record = liveRecordOf(c);
    if (!c.param) return nullptr;
    if (record && record->processing == kRichText)
        return tfCreateRichTextWindow(c.exStyle, c.extended, c.text, c.style, c.x, c.y, c.width, c.height, c.parent,
                                      c.menu, record);
    if (c.style & TF_STYLE_SPLIT_SCROLL) c.style |= WS_HSCROLL;
    const DWORD exStyle = extendedStyleOf(c, record);
    const bool windowless = (c.style & TF_STYLE_WINDOWLESS) && !(c.style & TF_STYLE_RIGHT_TO_LEFT) && !tfDataStoreHasWindow;
    if (windowless) {
        // Both creation functions store the style as it is asked for.
        if (record) {
            record->styleWord = c.style;
            tfSetUpWindowless(record);
        }
        return nullptr;
    }
    HWND window = CreateWindowExW(exStyle, TF_CONTROL_CLASS, c.text, c.style | kClipStyles, c.x, c.y, c.width,
                                  c.height, c.parent, c.menu, tfInstance, c.param);
    if (!window) return nullptr;
    if (c.width != 0 && c.width != CW_USEDEFAULT && c.height != 0) {
        MoveWindow(window, c.x, c.y, c.width + 5, c.height, FALSE);
        MoveWindow(window, c.x, c.y, c.width, c.height, TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }
    return window;
}

}  // namespace

TF_EXPORT HWND__* tfCreateWindow(const char16_t*, const char16_t* text, uint32_t style, int32_t x, int32_t y,
                                 int32_t width, int32_t height, HWND__* parent, uintptr_t idOrMenu, HINSTANCE__*,
                                 void* param) {
    return tfExportBoundary(nullptr, static_cast<HWND>(nullptr), [&] {
        return createWindow({false, 0, text, style, x, y, width, height, parent,
                             reinterpret_cast<HMENU>(idOrMenu), param});
    });
}

TF_EXPORT HWND__* tfCreateWindowEx(uint32_t exStyle, const char16_t*, const char16_t* text, uint32_t style,
                                   int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parent,
                                   uintptr_t idOrMenu, HINSTANCE__*, void* param) {
    return tfExportBoundary(nullptr, static_cast<HWND>(nullptr), [&] {
        return createWindow({true, exStyle, text, style, x, y, width, height, parent,
                             reinterpret_cast<HMENU>(idOrMenu), param});
    });
}

namespace {

// Placed for the layers below when the engine is loaded (model/child_report_calls.h).
const bool windowsPlaced = [] {
    TFChildReportCalls& calls = tfPlacedChildReportCalls();
    calls.createWindow = tfCreateWindow;
    calls.createWindowEx = tfCreateWindowEx;
    return true;
}();

} // namespace
