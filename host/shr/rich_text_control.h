/*
 * A thin in-process stand-in for the host's rich-text control ("zvrtc110.dll"): a
 * module of the host's module registry with the window class "ZVRTC110" and the
 * entry point "RTC_WndProc". It lays out no document. It keeps its instance data in
 * the window's "RTC" property (a global memory block whose first word points to the
 * data), takes its settings from the creation block of its window and through
 * message 3070, answers them through 3071, answers 3096 (the first and last row of
 * its one page) and keeps a record of every other message it receives.
 */
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "host/shr/module_registry.h"
#include "platform/win32_types.h"

// The members of the instance data that the engine reads, first in the data.
struct ZVRichTextInstance {
    WNDPROC procedure;       // the control's own window procedure
    int32_t horizontalBar;   // nonzero while a horizontal scroll bar shows
    int32_t verticalBar;
};

// One message the control received and does not answer itself.
struct ZVRichTextMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct ZVRichTextControl {
    ZVRichTextInstance instance;
    std::map<uint32_t, int32_t> settings;   // by setting code
    std::vector<ZVRichTextMessage> messages;
};

// Registers the stand-in under "zvrtc110.dll"; answers its module handle (null while
// a module of that name is loaded).
HMODULE zvshrRegisterRichTextControl();
// The control's window procedure (the module's "RTC_WndProc").
LRESULT zvshrRichTextControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The stand-in's data of a window, or null when the window holds none.
ZVRichTextControl* zvshrRichTextControlOf(HWND window);
// The instance data the "RTC" property of a window points to, or null.
const ZVRichTextInstance* zvshrRichTextInstanceOf(HWND window);
