/*
 * The abort dialog of a print job: a modeless dialog over the report's window
 * that shows the page being prepared and whose Cancel button (or any command, the
 * Enter key alike) stops the job.
 */
#pragma once
#include "platform/dialog.h"

// The dialog's resource id and its controls.
enum : int {
    TF_DIALOG_PRINT_ABORT = 6,
    TF_ABORT_PROGRESS = 146,   // the progress line
};

// The template: no caption of its own (the job sets it), the progress line and a
// Cancel button (IDCANCEL), Tahoma 8 points.
PFDialogTemplate tfAbortDialogTemplate();

// The dialog procedure. WM_INITDIALOG: the caption becomes the creation
// parameter's text when one is given. WM_COMMAND: the dialog is destroyed, the
// process's print job is aborted and forgets its dialog.
LONG_PTR tfPrtAbortDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
