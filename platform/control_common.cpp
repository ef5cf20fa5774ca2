/*
 * The pieces the built-in controls share (see control_common.h): parent
 * notifications, parent brushes, the painting messages and class
 * registration, written once so every control behaves alike.
 */
#include "platform/control_common.h"

#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/window.h"

namespace {

// Routes a control's notifications, fetches its background brush, runs its painting and registers
// its class. The route depends on a window property: pfReflectNotices sets it and pfNotifyParent
// looks it up on each call, so a marked control hears its own notices from the next one on.
constexpr const char16_t* kReflectProperty = u"pfreflect";
constexpr UINT kReflectedCommand = 0x2111;

}  // namespace

void pfSendCommand(HWND target, HWND control, int code) {
    if (!target) return;
    // The id goes in the low word and the code in the high word: id 5 with code 1 arrives as
    // 0x00010005.
    SendMessageW(target, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

void pfNotifyParent(HWND control, int code) {
    // A control whose host reflects its notices hears them itself, as 0x2111.
    if (GetPropW(control, kReflectProperty)) {
        SendMessageW(control, kReflectedCommand, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
        return;
    }
    pfSendCommand(GetParent(control), control, code);
}

// The value 1 only has to be non-null, because GetPropW answers null for a property that was not
// set.
void pfReflectNotices(HWND control) { SetPropW(control, kReflectProperty, reinterpret_cast<HANDLE>(intptr_t(1))); }

HBRUSH pfParentBrush(HWND control, UINT ctlColorMessage, HDC hdc) {
    HWND parent = GetParent(control);
    if (!parent) return nullptr;
    return reinterpret_cast<HBRUSH>(
        SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control)));
}

LRESULT pfControlPaintMessage(HWND hwnd, UINT message, WPARAM wParam, void (*paint)(HWND, HDC)) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        paint(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // The sender supplies the DC here, so BeginPaint and EndPaint stay out of it.
    case WM_PRINTCLIENT: paint(hwnd, reinterpret_cast<HDC>(wParam)); return 0;
    default: return 0;
    }
}

bool pfRegisterControlClass(const char16_t* name, WNDPROC proc, UINT style, int extraBytes, HCURSOR cursor) {
    // Zeroed first, so the fields not set below, such as the instance and the background brush,
    // are null.
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraBytes;
    wc.hCursor = cursor;
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}
