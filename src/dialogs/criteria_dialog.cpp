/*
 * The criteria dialog (criteria_dialog.h).
 */
#include "dialogs/criteria_dialog.h"

#include "dialogs/builtin_dialogs.h"
#include "dialogs/criteria_grid.h"
#include "control/export_guard.h"
#include "control/window_record.h"
#include "db/retrieval.h"
#include "host/shr/dialog_init.h"
#include "host/shr/heap.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tf_dialogs.h"
#include "tf_events.h"

namespace {

// Runs the criteria dialog around one TFCriteriaBlock that lives on the stack of
// tfQueryCriteriaDialog. The block travels as the creation parameter to WM_INITDIALOG, is held as
// a window property for the later messages, and is rewritten by tfCriteriaGridApply at OK. The
// dialog ends with 1 when the criteria were applied, 0 at Cancel and -1 when the grid could not be
// made, and only 1 leads to an answer. tfQryDialog wraps the same run for callers that hold a
// window handle and want a plain string.
constexpr const char16_t* kProperty = u"PQRYDLG";

TFCriteriaBlock* dataOf(HWND dialog) { return static_cast<TFCriteriaBlock*>(tfDialogData(dialog, kProperty)); }

void command(HWND dialog, TFCriteriaBlock& block, int id, int code, HWND from) {
    // The grid reports through WM_COMMAND like a button, so its codes are dealt with here and the
    // ones not listed are dropped.
    if (id == TF_CRITERIA_GRID) {
        if (code == TF_LIST_TAB_PAST_LAST) SetFocus(GetDlgItem(dialog, IDOK));
        else if (code == TF_LIST_TAB_BEFORE_FIRST) SetFocus(GetDlgItem(dialog, IDCANCEL));
        else if (code == TF_LIST_ENTER) {
            tfSetRC(from, 1, nullptr);
            if (tfCriteriaGridApply(dialog, block)) EndDialog(dialog, 1);
        }
        return;
    }
    switch (id) {
    case IDOK:
        // A refused apply leaves the dialog open, so the entries can be corrected.
        if (tfCriteriaGridApply(dialog, block)) EndDialog(dialog, 1);
        return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case TF_CRITERIA_HELP: tfDialogShowHelp(block.record, TF_TOPIC_RETRIEVE_CRITERIA); return;
    default: return;
    }
}

intptr_t criteriaDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        auto* block = reinterpret_cast<TFCriteriaBlock*>(lParam);
        // Attached before the grid is made, because creating child windows and moving the focus
        // can already send messages back to this procedure.
        tfDialogAttachData(dialog, kProperty, block);
        // A grid that cannot be made leaves nothing to fill in.
        if (!tfCriteriaGridPrepare(dialog, dialog, *block)) {
            EndDialog(dialog, -1);
            return FALSE;
        }
        zvshrDialogInit(dialog);
        // TRUE would let the dialog manager move the focus to the first tab stop, undoing the
        // SetFocus of tfCriteriaGridPrepare.
        return FALSE;   // the grid has the focus
    }
    TFCriteriaBlock* block = dataOf(dialog);
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no block yet.
    if (!block) return FALSE;
    if (tfIsDialogColourMessage(message)) return tfDialogColour(wParam, nullptr);
    switch (message) {
    case WM_COMMAND:
        command(dialog, *block, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    // Only the property goes; the block itself belongs to the caller of the modal run.
    case WM_DESTROY: tfDialogDetachData(dialog, kProperty); return FALSE;
    default: return FALSE;
    }
}

}  // namespace

PFDialogTemplate tfCriteriaDialogTemplate() {
    PFDialogTemplate t;
    t.caption = u"Specify Retrieval Criteria";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 300;
    t.cy = 130;
    t.items.push_back({u"STATIC", u"Column:", -1, SS_LEFT, 0, 7, 10, 30, 9});
    t.items.push_back({u"STATIC", u"Criteria:", -1, SS_LEFT, 0, 7, 28, 30, 9});
    t.items.push_back({u"STATIC", u"Or:", -1, SS_LEFT, 0, 7, 40, 30, 9});
    t.items.push_back({u"STATIC", u"", TF_CRITERIA_FRAME, SS_LEFT, 0, 40, 7, 196, 116});
    t.items.push_back({u"button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 243, 7, 50, 14});
    t.items.push_back({u"button", u"Cancel", IDCANCEL, WS_TABSTOP, 0, 243, 25, 50, 14});
    t.items.push_back({u"button", u"&Help", TF_CRITERIA_HELP, WS_TABSTOP, 0, 243, 43, 50, 14});
    return t;
}

intptr_t tfQryDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return criteriaDialog(dialog, message, wParam, lParam); });
}

std::optional<std::u16string> tfQueryCriteriaDialog(TFReportRecord* record, const TFCriteriaRequest& request) {
    if (!record || !record->window || !record->reportObject || !tfDialogPromptsAllowed(record)) return std::nullopt;
    if (!tfCriteriaApplicable(record)) return std::nullopt;
    // A reference, not a copy: tfCriteriaGridApply writes to the same place, so the value returned
    // below is the text just entered.
    std::optional<std::u16string>& kept = record->reportObject->keptCriteria();
    // Stored before the dialog opens so that the grid loads it. It stays kept even after Cancel,
    // and without allColumns the given text is ignored.
    if (request.allColumns && request.criteria != nullptr) kept = std::u16string(request.criteria);
    TFCriteriaBlock block;
    block.record = record;
    block.transaction = request.transaction ? request.transaction : tfRetrievalOf(record)->transaction;
    block.select = request.select;
    block.allColumns = request.allColumns;
    block.hostWord = request.hostWord;
    const INT_PTR answer =
        tfRunBuiltinDialog(record, TF_DIALOG_CRITERIA, &tfQryDlgProc, &block, {.waitCursor = true, .disablePopup = true});
    if (answer != 1) return std::nullopt;
    if (request.allColumns) return kept.value_or(std::u16string());
    // Apply has replaced the incoming select by now; when the grid gave no statement this is
    // empty, which a caller cannot tell from Cancel.
    return block.select;
}

char16_t* tfQryDialog(HWND__* window, const char16_t* select, int32_t allColumns, const char16_t* criteria,
                      intptr_t hostWord) {
    return tfReportExport(tfRecordOfWindow(window), static_cast<char16_t*>(nullptr),
                          [&](TFReportRecord* record) -> char16_t* {
                              if (!record->controlObject) return nullptr;
                              TFCriteriaRequest request;
                              request.select = select != nullptr ? select : u"";
                              request.allColumns = allColumns != 0;
                              request.criteria = criteria;
                              request.hostWord = hostWord;
                              const std::optional<std::u16string> answer = tfQueryCriteriaDialog(record, request);
                              // The answer is duplicated into the record's heap because the local
                              // string ends with this call.
                              return answer ? zvshrPoolStrDup(record->heap, answer->c_str(), 0) : nullptr;
                          });
}
