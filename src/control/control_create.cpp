/*
 * The control window's creation handler (TFTabulaformCtrl::OnCreate): inside the
 * window-creation call it finds the report (the creation parameter, or the library
 * entry the window text names), binds the control object to it and sets the report
 * up for its window. A handle that is not a live report record is never read: the
 * registry of live records alone decides.
 */
#include "control/control_object.h"
#include "control/editor_windows.h"

#include "control/process_attach.h"
#include "control/report_setup.h"
#include "control/scroll_service.h"
#include "control/view_properties.h"
#include "control/row_focus_indicator.h"
#include "control/window_text_entry.h"
#include "host/shr/live_registry.h"
#include "model/char_measures.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/window.h"
#include "rows/row_operations.h"
#include "tf_window.h"

namespace {

// The record the creation parameter names, null when it names none.
TFReportRecord* recordOfParameter(const CREATESTRUCTW* create) {
    if (create->style & TF_STYLE_PARAM_BLOCK) {
        auto* block = static_cast<const TFCreateBlock*>(create->lpCreateParams);
        return block ? block->record : nullptr;
    }
    return static_cast<TFReportRecord*>(create->lpCreateParams);
}

// The screen's resolution, and its text metrics to be read when first needed; the
// fixed measures of a missing screen when no device context is to be had.
void readScreenMetrics(TFReportRecord* record) {
    record->charWidth = 16;
    record->charHeight = 10;
    record->resolutionX[0] = record->resolutionX[1] = 96;
    record->resolutionY[0] = record->resolutionY[1] = 96;
    HDC screen = GetDC(nullptr);
    if (!screen) return;
    tfDeferCharMeasures(record);
    record->resolutionX[0] = record->resolutionX[1] = uint16_t(GetDeviceCaps(screen, LOGPIXELSX));
    record->resolutionY[0] = record->resolutionY[1] = uint16_t(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
}

// The control style's consequences for the multi-object selection and the row focus.
void applyControlStyle(TFReportRecord* record) {
    if (record->styleWord & TF_STYLE_DROPDOWN) {
        record->state1 &= ~TF_STATE1_SELECTED_MOUSE;
        record->styleWord |= TF_STYLE_LIST;
    }
    if (record->styleWord & TF_STYLE_NESTED) record->state1 &= ~TF_STATE1_SELECTED_MOUSE;
    if (record->styleWord & TF_STYLE_LIST) {
        record->state1 &= ~TF_STATE1_SELECTED_MOUSE;
        tfSetRowFocusIndicator(record, 0, 1, nullptr);
    }
}

// Everything after the binding; the window already holds the control.
void setUpForWindow(TFTabulaformCtrl* control, HWND window, TFReportRecord* record) {
    record->window = window;
    record->styleWord = uint32_t(GetWindowLongW(window, GWL_STYLE));
    control->CreateRowBuffers(window, record);
    if (record->styleWord & TF_STYLE_WINDOWLESS) record->flags |= TF_RECORD_WINDOWLESS;
    tfEnsureJumpFrame(record);
    readScreenMetrics(record);
    tfSetUpReportState(record);
    tfCompileDefaultFormats(record);
    record->flags &= ~TF_RECORD_VERTICAL_SPLIT;
    SetScrollRange(window, SB_VERT, 0, 0, FALSE);
    SetScrollRange(window, SB_HORZ, 0, 0, FALSE);
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(record));
    applyControlStyle(record);
    if (record->styleWord & TF_STYLE_SPLIT_SCROLL) tfCreateSplitScrollBars(control);
    tfLoadReportRows(record);
    tfBindEditorSlots(record);
    tfStartRefreshTimer(record);
    // The editors recalculate on the first paint.
    if (tfRowCount(record) > 0) record->state1 |= TF_STATE1_RECALC_PENDING;
    record->state1 &= ~(TF_STATE1_SYNTAX_MODIFIED | TF_STATE1_SELECTION_DRAG | TF_STATE1_MOUSE_CAPTURED);
    for (uint16_t& word : record->wheelTip) word = 0;
    for (int32_t& word : record->pendingScroll) word = 0;
    control->scroll = new TFScrollService(record);
    tfAttachViewHooks(record);
    control->scroll->UpdateScrollBars();
}

}  // namespace

LRESULT TFTabulaformCtrl::OnCreate(HWND newWindow, const CREATESTRUCTW* create) {
    SetPropW(newWindow, TF_CONTROL_PROPERTY, this);
    TFReportRecord* record = recordOfParameter(create);
    if ((create->style & TF_STYLE_PARAM_BLOCK) && !record) return DefWindowProcW(newWindow, WM_CREATE, 0, 0);
    bool fromLibrary = false;
    if ((create->style & TF_STYLE_TEXT_NAMES_ENTRY) || !zvshrLiveContains(record)) {
        record = tfLoadWindowTextEntry(create->lpszName);
        if (!record) return DefWindowProcW(newWindow, WM_CREATE, 0, reinterpret_cast<LPARAM>(create));
        fromLibrary = true;
    }
    // A report shows in one control window only.
    if (record->controlObject) return DefWindowProcW(newWindow, WM_CREATE, 0, reinterpret_cast<LPARAM>(create));
    if (fromLibrary) record->flags |= TF_RECORD_FROM_LIBRARY;
    window = newWindow;
    record->controlObject = this;
    report = record->reportObject;
    scroll = nullptr;
    pointedOle = nullptr;
    try {
        setUpForWindow(this, newWindow, record);
    } catch (...) {
        // The window lives on without the report, which stays its owner's.
        SetWindowLongPtrW(newWindow, 0, 0);
        record->controlObject = nullptr;
        record->window = nullptr;
        throw;
    }
    return 0;
}
