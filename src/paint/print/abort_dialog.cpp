/*
 * The abort dialog of a print job (see abort_dialog.h).
 */
#include "paint/print/abort_dialog.h"

#include "host/shr/dialog_init.h"
#include "paint/print/print_job_state.h"
#include "platform/window.h"

// Builds the dialog of a running print job and handles its messages. The caption comes in with the
// creation parameter, and a command sets the abort flag on the job state the whole process shares.
PFDialogTemplate tfAbortDialogTemplate() {
    PFDialogTemplate t;
    t.fontFace = u"Tahoma";
    t.pointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 180;
    t.cy = 56;
    t.items = {
        {u"STATIC", u"", TF_ABORT_PROGRESS, SS_CENTER, 0, 8, 10, 164, 10},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 65, 32, 50, 14},
    };
    return t;
}

LONG_PTR tfPrtAbortDlg(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        if (lParam) SetWindowTextW(dialog, reinterpret_cast<const char16_t*>(lParam));
        zvshrDialogInit(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        TFProcessPrintJob& job = tfProcessPrintJob();
        job.abort = true;
        // Cleared before the window goes, so the job never holds a destroyed handle; a different
        // dialog the job holds stays.
        if (job.abortDialog == dialog) job.abortDialog = nullptr;
        DestroyWindow(dialog);
        return TRUE;
    }
    return FALSE;
}
