/*
 * The control window of a report and the exports that work on the window, its
 * record or its control object. A window handle that holds no live report is
 * refused with the export's failure value (-5 in its width unless said otherwise).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct HDC__;
struct HINSTANCE__;
struct RECT;
struct TFReportRecord;

// Control style bits: the low word of the window style given to the creation
// functions (the other bits are window styles and pass through).
enum : uint32_t {
    TF_STYLE_SPLIT_SCROLL = 0x0001,      // horizontal split scrolling (adds WS_HSCROLL)
    TF_STYLE_LIST = 0x0004,              // list behaviour: focus rectangle, no multi-selection
    TF_STYLE_DROPDOWN = 0x0010,          // the drop-down child report of an editor (implies 0x0004)
    TF_STYLE_DROPDOWN_STAYS = 0x0020,    // a drop-down child stays visible on button up
    TF_STYLE_NESTED = 0x0040,            // the control of a nested child report
    TF_STYLE_TEXT_NAMES_ENTRY = 0x0080,  // the window text names the library entry to load
    TF_STYLE_WINDOWLESS = 0x0400,        // a report without a window (DataStore)
    TF_STYLE_RIGHT_TO_LEFT = 0x0800,
    TF_STYLE_PARAM_BLOCK = 0x1000,       // the creation parameter is {three words, record}
};

// The creation parameter of a window made with TF_STYLE_PARAM_BLOCK.
struct TFCreateBlock {
    uintptr_t words[3];
    TFReportRecord* record;
};

// Makes the control window of a compiled report (the class and instance arguments
// are not used: the window is always of class "zvtf110"). The record is the creation
// parameter (or, with TF_STYLE_PARAM_BLOCK, the block that holds it). A report with
// style TF_STYLE_WINDOWLESS gets a hidden window while tfSetDataStoreHWndBehavior's
// rule is on, else the window-less set-up and the answer 0. Answers the window, or 0
// for a null record or when the window could not be made.
TF_EXPORT HWND__* tfCreateWindow(const char16_t* className, const char16_t* text, uint32_t style, int32_t x,
                                 int32_t y, int32_t width, int32_t height, HWND__* parent, uintptr_t idOrMenu,
                                 HINSTANCE__* instance, void* param);
// The same with an extended window style first.
TF_EXPORT HWND__* tfCreateWindowEx(uint32_t exStyle, const char16_t* className, const char16_t* text,
                                   uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                                   HWND__* parent, uintptr_t idOrMenu, HINSTANCE__* instance, void* param);
// The window procedure of class "zvtf110".
TF_EXPORT intptr_t tfWinProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Kept for hosts that call it; does nothing.
TF_EXPORT void WEP(int32_t);

// The control's own message dispatch (the private messages 0x401, 0x516 to 0x556 and
// every window message the control answers): the message's answer, or 0 without a
// report or control object.
TF_EXPORT intptr_t tfSendMessage(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Applies a new control style to the window's scroll bars: 0, or -5.
TF_EXPORT int16_t tfStyleChange(HWND__* window, uint32_t style);
// The record of the window's report; null without one or for a nested child.
TF_EXPORT TFReportRecord* tfGetProgram(HWND__* window);
// The report's message text (of event 0x922), or a new empty text; null without a
// report. The text stays the report's: give it back with tfStgFree.
TF_EXPORT char16_t* tfGetMessageText(HWND__* window);
// Paints the report of the control window into the device context as the window
// shows it, clipped to the rectangle (null: the window's update area), and validates
// the window: 0, also for a handle that is no control window.
TF_EXPORT int32_t tfPaintDC(HWND__* window, HDC__* dc, const RECT* clip);
// Sets the report's drawing-object cache switch (nonzero on): 0.
TF_EXPORT int16_t tfGDICacheControl(HWND__* window, int32_t on);
// Stores the host's callback for web loads in the report: 0.
TF_EXPORT int32_t tfSetWebLoadCallback(HWND__* window, void* callback);
// Writes the allocations of the report's heap to the file: 0.
TF_EXPORT int16_t tfStorageDump(HWND__* window, const char16_t* file);
// 0 when the expression compiles in the report's context, -7 when it does not, -5
// for no expression.
TF_EXPORT int16_t tfExprValidate(HWND__* window, const char16_t* expression);
// 1 when the record's report may show no prompt, else 0 (also for a null record).
TF_EXPORT int32_t TF_User_Prompts_Are_NOT_Allowed(TFReportRecord* record);

// The window procedures of the control's static ("zvtfst110") and list
// ("zvtflb110") children; their creation parameter is the report record.
TF_EXPORT intptr_t tfWinProcStatic(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t tfWinProcListbox(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The window procedure the control subclasses its in-place editors with ("edit",
// "zvtfst110" and "ZVEDIT110" children of a control window): message 0x401 attaches
// it; keys that move between items go to the control, the rest to the editor's own
// class. A key the control passes on arrives as 0x500 (wParam the key, lParam as in
// WM_KEYDOWN), handled as WM_KEYDOWN without the key event.
TF_EXPORT intptr_t tfWinProcEdit(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The list's order of two texts: ordinal, by code unit (null as empty); -1, 0 or 1.
TF_EXPORT int32_t tfLBSortCmp(const char16_t* a, const char16_t* b);

struct TFObjectRecord;
// Orders two objects of a multi-object selection by their x for the current row:
// -1, 0 or 1; 0 unless both are column or compute objects.
TF_EXPORT int32_t tfSelectNormalizeComp(TFReportRecord* record, const TFObjectRecord* a, const TFObjectRecord* b);

struct TFColumnRecord;
// Orders two column objects of a tab order: 1 when only a is null, -1 when only b
// is null, 0 when both are; else the difference of their tab sequences as whole
// numbers.
TF_EXPORT int32_t tfTabSortCmp(const TFColumnRecord* a, const TFColumnRecord* b);
