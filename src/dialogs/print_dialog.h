/*
 * The control's own print dialog (template 3502, "Print"): the printer shown and
 * chosen, copies, collation, the page range (all, the page shown in print preview,
 * or a typed page list), which pages of the range and printing to a file. The
 * choices go into the report's print settings by Modify, the definition's modified
 * state kept; a print file is asked for after the dialog when "Print to File" was
 * checked.
 */
#pragma once
#include <cstdint>

#include "platform/dialog.h"

enum : int {
    TF_DIALOG_PRINT = 3502,
    TF_PRINT_PRINTER = 3110, TF_PRINT_COPIES = 3111, TF_PRINT_ALL = 3112, TF_PRINT_CURRENT = 3113,
    TF_PRINT_PAGES = 3114, TF_PRINT_PAGE_LIST = 3115, TF_PRINT_WHICH = 3116, TF_PRINT_CHOOSE_PRINTER = 3117,
    TF_PRINT_TO_FILE = 3119, TF_PRINT_COLLATE = 3120,
};

// What the dialog is handed: a caller's value (not used), the control window, the
// print-to-file answer and whether the current-page choice is allowed.
struct TFPrintDialogData {
    intptr_t callerValue;
    HWND window;
    int32_t printToFile;
    int32_t currentPageAllowed;
};

PFDialogTemplate tfPrintDialogTemplate();

// Runs the dialog over the control window and, after OK with "Print to File", asks
// for the file and sets it as the print file. Answers the dialog's end code: 1 OK,
// 0 cancelled or no file chosen after "Print to File", -1 when it could not run.
int16_t tfRunPrintDialog(intptr_t callerValue, HWND window);

LONG_PTR tfPrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Writes the dialog's choices into the report's settings: 1.
int32_t tfPrintDialogApply(TFPrintDialogData* data, HWND dialog);

// Asks for a print file over `owner` (the save dialog with the print files' filter,
// "Print to File"): 1 with the full path in `path` (room for 256 characters), else 0.
int32_t tfPromptPrintFileName(HWND owner, char16_t* path);
