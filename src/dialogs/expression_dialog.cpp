/*
 * The Modify Expression dialog (expression_dialog.h).
 */
#include "dialogs/expression_dialog.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "base/module_instance.h"
#include "dialogs/builtin_dialogs.h"
#include "control/cursor_guard.h"
#include "dialogs/expression_editing.h"
#include "control/export_guard.h"
#include "control/owner_frame.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/dialog_box.h"
#include "host/shr/dialog_init.h"
#include "host/shr/heap.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace {

// Edits one expression string in a modal dialog and hands it back through the caller's pointer.
// tfModifyExpressionDialog puts an ExpressionDialog on its stack and passes its address to the
// dialog procedure, which attaches it to the window so that later messages can find it. Commands
// go to the shared tfExpressionDialogCommand, which calls back into check and the accept step
// here. The caller's string changes only when OK passes both.
constexpr const char16_t* kProperty = u"CMPDILOG";
constexpr int16_t kMsgExpressionOk = 165;
constexpr int16_t kMsgNullExpression = 166;

// Lives on the stack of tfModifyExpressionDialog for the whole modal run and only borrows its
// pointers. `text` may be null: the edit then starts empty and OK cannot be accepted.
struct ExpressionDialog {
    TFReportRecord* record = nullptr;
    const char16_t* caption = nullptr;
    char16_t** text = nullptr;
    bool emptyAllowed = false;
    bool validation = false;
};

ExpressionDialog* dataOf(HWND dialog) { return static_cast<ExpressionDialog*>(tfDialogData(dialog, kProperty)); }

// Whether the edit's text is an expression the caller takes; a refusal has been shown.
bool check(HWND dialog, const ExpressionDialog& d, std::u16string& text) {
    text = pfWindowText(GetDlgItem(dialog, TF_EXPRESSION_EDIT));
    if (tfIsBlankText(text)) {
        if (d.emptyAllowed) return true;
        tfDialogShowMessage(d.record, dialog, kMsgNullExpression, true);
        return false;
    }
    TFAttrValue* compiled =
        tfCompileReportExpr(d.record, text.c_str(), d.validation ? TF_ATTR_BOOLEAN : TF_ATTR_ANY, true);
    if (!compiled) return false;
    // The compilation is only a test. The tree goes back to the report heap at once, because what
    // the dialog stores is the text.
    tfFreeExpr(d.record->heap, compiled);
    return true;
}

// The array order is the left-to-right order of the buttons, whatever their ids: 116 is fifth, so
// it sits at x = 6 + 24 * 4 = 102. The blanks around each text keep it apart from its neighbours
// in the expression and are stripped for the label.
constexpr TFOperatorButton kOperators[] = {
    {114, u" + "}, {115, u" - "}, {117, u" * "}, {118, u" / "}, {116, u" ( "}, {119, u" ) "},
};
constexpr TFExpressionEditor kEditor{TF_EXPRESSION_EDIT, TF_EXPRESSION_FUNCTIONS, TF_EXPRESSION_COLUMNS, kOperators,
                                     std::size(kOperators), TFInsertSelect::ColumnNumberFirst, TF_EXPRESSION_VERIFY,
                                     TF_EXPRESSION_HELP};

void command(HWND dialog, ExpressionDialog& d, int id, int code) {
    const TFExpressionDialogSteps steps{
        [&](std::u16string& text) { return check(dialog, d, text); },
        [&](const std::u16string& text) {
            // Returning false makes OK beep and leaves the dialog open. Otherwise the pointer is
            // overwritten without freeing the old block, so a caller needs its own copy of the old
            // pointer beforehand.
            if (!d.text) return false;
            *d.text = tfIsBlankText(text) ? nullptr : zvshrPoolStrDup(d.record->heap, text.c_str(), d.record->groupTag);
            return true;
        },
        kMsgExpressionOk, TF_TOPIC_SET_SORT_EXPR};
    tfExpressionDialogCommand(dialog, d.record, kEditor, steps, id, code);
}

void initDialog(HWND dialog, ExpressionDialog* d) {
    tfDialogAttachData(dialog, kProperty, d);
    if (d->text && *d->text) SetDlgItemTextW(dialog, TF_EXPRESSION_EDIT, *d->text);
    if (d->caption) SetWindowTextW(dialog, d->caption);
    if (!tfDialogHasHelp(d->record)) ShowWindow(GetDlgItem(dialog, TF_EXPRESSION_HELP), SW_HIDE);
    HWND columns = GetDlgItem(dialog, TF_EXPRESSION_COLUMNS);
    const int widest = tfFillColumnList(columns, tfExpressionColumnsTable(d->record), false, true);
    // A list box does not work out its own scroll width, so the widest text measured while filling
    // is set here.
    SendMessageW(columns, LB_SETHORIZONTALEXTENT, WPARAM(widest), 0);
    tfFillFunctionList(d->record, GetDlgItem(dialog, TF_EXPRESSION_FUNCTIONS));
    zvshrDialogInit(dialog);
}

intptr_t expressionDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        initDialog(dialog, reinterpret_cast<ExpressionDialog*>(lParam));
        return TRUE;
    }
    ExpressionDialog* d = dataOf(dialog);
    // Messages arrive before WM_INITDIALOG has attached the data and after WM_DESTROY has detached
    // it; both get default handling.
    if (!d) return FALSE;
    if (tfIsDialogColourMessage(message)) return tfDialogColour(wParam, nullptr);
    switch (message) {
    case WM_COMMAND: command(dialog, *d, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_DESTROY: tfDialogDetachData(dialog, kProperty); return FALSE;
    default: return FALSE;
    }
}

} // namespace

PFDialogTemplate tfExpressionDialogTemplate() {
    PFDialogTemplate t = tfExpressionEditorTemplate(kEditor, {u"Modify Expression", 190, 14, true});
    // The label goes first because a static's mnemonic moves the focus to the next control that
    // can take it, here the edit. It spans y 4 to 13, just above the edit's top of 14.
    t.items.insert(t.items.begin(), {u"STATIC", u"&Expression:", -1, SS_LEFT, 0, 6, 4, 80, 9});
    return t;
}

intptr_t tfModifyExprDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return expressionDialog(dialog, message, wParam, lParam); });
}

int16_t tfModifyExpressionDialog(TFReportRecord* record, HWND owner, const char16_t* caption, char16_t** text,
                                 bool emptyAllowed, bool validation) {
    if (!tfDialogPromptsAllowed(record)) return 0;
    ExpressionDialog d{record, caption, text, emptyAllowed, validation};
    TFCursor wait(32514);
    HWND over = owner ? owner : tfGetOwnerFrame(record->window, false);
    const INT_PTR answer = zvshrDialogBox(tfModuleInstance(), TF_DIALOG_EXPRESSION, over, &tfModifyExprDlgProc,
                                          reinterpret_cast<LPARAM>(&d));
    // Any answer but 1, a failure code included, counts as not accepted.
    return answer == 1 ? 1 : 0;
}
