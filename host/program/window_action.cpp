/*
 * The report's control window in the host program (window_action.h).
 */
#include "host/program/window_action.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "platform/x11_presenter.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

constexpr const char16_t* kFrameClass = u"TabulaformHostFrame";
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr int kControlId = 1;
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_CLIPCHILDREN;

// Set while the program waits for a person to close the frame: only then does the
// frame's destruction end the message loop.
bool waitingForClose = false;

LRESULT frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: return 0;   // the report's events: every default holds
    case WM_SIZE:
        if (HWND control = GetDlgItem(frame, kControlId))
            MoveWindow(control, 0, 0, LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam)), TRUE);
        return 0;
    case WM_DESTROY:
        if (waitingForClose) PostQuitMessage(0);
        return 0;
    default: return DefWindowProcW(frame, message, wParam, lParam);
    }
}


} // namespace

HWND makeFrame() {
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = frameProc;
        cls.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(6));   // COLOR_WINDOW + 1
        cls.lpszClassName = kFrameClass;
        return RegisterClassW(&cls) != 0;
    }();
    if (!registered) return nullptr;
    HWND frame = CreateWindowExW(0, kFrameClass, u"Tabulaform", kFrameStyle, 0, 0, kClientWidth, kClientHeight,
                                 nullptr, nullptr, nullptr, nullptr);
    if (!frame) return nullptr;
    // The outer size that gives the client area its 800 x 600.
    RECT outer{}, client{};
    GetWindowRect(frame, &outer);
    GetClientRect(frame, &client);
    MoveWindow(frame, 0, 0, kClientWidth + (outer.right - outer.left) - client.right,
               kClientHeight + (outer.bottom - outer.top) - client.bottom, FALSE);
    return frame;
}

HWND makeControlWindow(TFReportRecord* record, HWND frame) {
    if (!frame)
        return tfCreateWindow(nullptr, nullptr, TF_STYLE_WINDOWLESS, 0, 0, 0, 0, nullptr, 0, nullptr, record);
    RECT client{};
    GetClientRect(frame, &client);
    return tfCreateWindow(nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, frame,
                          kControlId, nullptr, record);
}

// The shown control takes the keyboard, as a window a person clicks into would.
ActionOutcome windowAction(HostSession& session, const std::vector<std::string>&) {
    SetFocus(session.window);
    return ActionOutcome{};
}

void showUntilClosed(const ReportWindows& windows) {
    if (!windows.frame) return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !pfX11Open(nullptr)) return;
    pfX11Present();
    if (isatty(STDIN_FILENO)) {
        // The frame's destruction posts the quit that ends the loop.
        waitingForClose = true;
        MSG msg;
        while (IsWindow(windows.frame) && GetMessageW(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        waitingForClose = false;
    }
    pfX11Close();
}

void destroyReportWindows(const ReportWindows& windows) {
    if (windows.frame && IsWindow(windows.frame)) {
        DestroyWindow(windows.frame);
        return;
    }
    if (windows.control && IsWindow(windows.control)) DestroyWindow(windows.control);
}

} // namespace tabulaform
