/*
 * A thin in-process stand-in for the host's rich-text control ("zvrtc110.dll"): a
 * module of the host's module registry with the window class "ZVRTC110" and the
 * entry point "RTC_WndProc". It lays out no document. It keeps its instance data in
 * the window's "RTC" property (a global memory block whose first word points to the
 * data), takes its settings from the creation block of its window and through
 * message 3070, answers them through 3071, answers 3096 (the first and last row of
 * its one page) and keeps a record of every other message it receives. Given the
 * engine's callbacks, it raises an event of the report on message 0x0CF0 as the
 * control does: under a termination check, taking a callback's 0 for the end.
 */
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "host/shr/module_registry.h"
#include "platform/win32_types.h"

struct IZV_TF_SemanticFunctions;
struct TFReportRecord;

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

// The engine's callbacks the control calls (the exported tfrte_* of that name); the
// first argument is unused, the second is the report record of the window.
struct ZVRichTextCallbacks {
    int32_t (*terminateCheck)(IZV_TF_SemanticFunctions*, TFReportRecord*, void* frame, int32_t* result);
    int32_t (*terminateSave)(IZV_TF_SemanticFunctions*, TFReportRecord*, const void* frame);
    int32_t (*notify)(IZV_TF_SemanticFunctions*, TFReportRecord*, int32_t code, int32_t* result);
};

// The message that raises an event of the report (wParam the event code): answers
// the owner's answer, or 1 when the report ended meanwhile.
constexpr UINT ZV_RTC_MSG_RAISE_EVENT = 0x0CF0;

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
// The callbacks the controls call from now on (null: none; the event message then
// answers 0).
void zvshrRichTextSetCallbacks(const ZVRichTextCallbacks* callbacks);
// The stand-in's data of a window, or null when the window holds none.
ZVRichTextControl* zvshrRichTextControlOf(HWND window);
// The instance data the "RTC" property of a window points to, or null.
const ZVRichTextInstance* zvshrRichTextInstanceOf(HWND window);
