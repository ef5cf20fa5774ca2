/*
 * The control object: the small object every control window that shows a report
 * has. It links the window, the report object and the report's scroll service, binds
 * itself to the report record when the window is created (OnCreate), answers the
 * window's messages (HandleMessage, through tfWinProc) and holds the control's own
 * services. The record points back to it (its control-object word), the window's
 * first extra word holds the record and the window property
 * "Tabulaform_Control_Property" the object. The services of the control that rest on
 * painting, the mouse and keyboard, the editors, the dialogs and printing come with
 * them.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFScrollService;
class TFTabulaform;
struct CREATESTRUCTW;
struct TFObjectRecord;
struct TFReportRecord;
struct TFPrintDialogBlock;

class TFTabulaformCtrl {
public:
    // A new control object from the host's global allocator, or null when memory is
    // short; Destroy gives it back.
    static TFTabulaformCtrl* Create();
    // The same through an out-parameter; always 1.
    static int Create(TFTabulaformCtrl** out);
    // Frees the object's memory; no other work.
    virtual void Destroy();
    // Runs a clicked button's action between its two events (control/button_action.h).
    virtual void ButtonAction(TFObjectRecord* button);
    // Paints the report off screen and copies it in one operation: without a target
    // the window's update area inside WM_PAINT, else into the target clipped to the
    // rectangle (null: the update area). 0 (control_paint.cpp).
    virtual int Paint(HDC target, const RECT* clip);
    // Repaints the current row's focus frame; the renderer's update answer.
    virtual LRESULT InvalidateCurrent();

    // Binds the control to the window and the record and creates the row buffers the
    // record lacks (an existing filter buffer is bound again, keeping its filter).
    virtual int CreateRowBuffers(HWND window, TFReportRecord* record);
    // Applies a new control style to the scroll bars: 0, or -5 when the window is
    // gone or holds no record.
    virtual int SetScrollRanges(uint32_t style);
    // Sends a message to the control's window: through the system for a rich-text
    // report, else straight to tfWinProc.
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Creates the edit, static and list-box children of query mode's sort-order
    // chooser; answers the answer of setting the static child's text.
    virtual LRESULT CreateChildWindows(HINSTANCE instance);
    // The host's print dialog over the window on the caller's block (null: the
    // printer's properties dialog); its answer, nonzero when confirmed
    // (print_dialog.cpp).
    virtual int PrintSetupDialog(TFPrintDialogBlock* block);

    // The creation handler, inside the window-creation call: 0, or the default
    // procedure's answer for WM_CREATE when no report can be bound.
    LRESULT OnCreate(HWND window, const CREATESTRUCTW* create);
    // The dispatcher of the window's messages; only tfWinProc calls it.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    TFTabulaform* report = nullptr;
    HWND window = nullptr;
    TFScrollService* scroll = nullptr;      // the report's scroll service, or null without a view
    TFObjectRecord* pointedOle = nullptr;   // the OLE object of the last double click

protected:
    TFTabulaformCtrl() = default;
    virtual ~TFTabulaformCtrl() = default;
};

// Creates or removes the split scroll bars (children 1 to 5) to match the style of
// the control's record.
void tfCreateSplitScrollBars(TFTabulaformCtrl* control);
// Applies Modify text without changing the report's syntax-modified state.
void tfModifyKeepingSyntaxFlag(TFTabulaformCtrl* control, const char16_t* text);
