/*
 * The engine's message dialog: its template, its procedure and the modal run;
 * see message_dialog.h.
 */
#include "control/message_dialog.h"

#include "base/module_instance.h"
#include "control/cursor_guard.h"
#include "control/export_guard.h"
#include "control/owner_frame.h"
#include "host/shr/dialog_init.h"
#include "host/shr/wstr.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "tf_message_dialog.h"

namespace {

PFDialogTemplate messageTemplate() {
    PFDialogTemplate t;
    t.caption = u"Tabulaform Error";
    t.fontFace = u"Tahoma";
    t.pointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 257;
    t.cy = 92;
    // The edit and the static take the same rectangle, and the dialog procedure hides one of them
    // once it knows the text's length.
    t.items = {
        {u"button", u"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 65, 44, 16},
        {u"edit", u"", TF_MESSAGE_EDIT, WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 12,
         12, 233, 45},
        {u"STATIC", u"", TF_MESSAGE_STATIC, SS_LEFT, 0, 12, 12, 233, 45},
    };
    return t;
}

} // namespace

namespace {

intptr_t messageBoxDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        auto* param = reinterpret_cast<const TFMessageBoxParam*>(lParam);
        const char16_t* text = param && param->text ? param->text : u"";
        // A text of 100 characters still goes into the label, one of 101 into the scrolling edit.
        // A missing text counts as empty and takes the label.
        bool shortText = int(wcslen(text)) < TF_MESSAGE_STATIC_LIMIT;
        SetDlgItemTextW(dialog, shortText ? TF_MESSAGE_STATIC : TF_MESSAGE_EDIT, text);
        ShowWindow(GetDlgItem(dialog, shortText ? TF_MESSAGE_EDIT : TF_MESSAGE_STATIC), SW_HIDE);
        // Without a title of its own the report leaves the template's caption standing.
        if (param && param->report && param->report->title && *param->report->title)
            SetWindowTextW(dialog, param->report->title);
        zvshrDialogInit(dialog);
        // TRUE lets the dialog manager set the first focus itself.
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // Only OK ends the dialog. Other commands, the edit's notifications among them, count as
        // handled and do nothing.
        if (LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

intptr_t tfMessageBoxDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE),
                            [&] { return messageBoxDialog(dialog, message, wParam, lParam); });
}

void tfShowMessageDialog(const TFReportDialogInfo* report, const char16_t* text) {
    if (!report || report->promptsNotAllowed) return;
    TFCursor wait(32514);
    HWND popup = tfGetOwnerFrame(report->control, true);
    if (popup) EnableWindow(popup, FALSE);
    // DialogBoxParamW looks the template up by module and number, so it must be registered first.
    pfRegisterDialogTemplate(tfModuleInstance(), TF_MESSAGE_DIALOG, messageTemplate());
    // A local is enough for the parameter, because the modal call returns only after the dialog
    // has ended.
    TFMessageBoxParam param{report, text};
    DialogBoxParamW(tfModuleInstance(), MAKEINTRESOURCEW(TF_MESSAGE_DIALOG), tfGetOwnerFrame(report->control, false),
                    tfMessageBoxDlgProc, reinterpret_cast<LPARAM>(&param));
    // The pop-up may have been destroyed while the dialog ran its message loop, so its handle is
    // checked before it is enabled again.
    if (popup && IsWindow(popup)) EnableWindow(popup, TRUE);
}
