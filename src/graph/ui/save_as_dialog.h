/*
 * The graph's save dialog: the old-style save dialog of template 2000, which
 * adds a headers box and an encoding box, over a filter of thirteen file types.
 * BGR_SaveAs opens it when its caller named no file.
 */
#pragma once
#include <cstdint>

#include "bgr_graph.h"
#include "platform/file_dialog.h"
#include "platform/win32_types.h"

enum : int {
    BGR_DIALOG_SAVE_AS = 2000,
    BGR_SAVE_AS_HEADERS = 2002,
    BGR_SAVE_AS_ENCODING = 2003,
    BGR_STRING_SAVE_AS_TITLE = 1500,
    BGR_STRING_SAVE_AS_FILTER = 1501,
};

// Shows the dialog for the record (its heap and group give the dialog's memory).
// Answers 0 when the user chose a file (the record then holds the path, the
// 1-based type, the headers flag and the encoding); -1 when the user cancelled
// or the dialog failed (the record untouched); -3 when the dialog's memory could
// not be had; -4 or -5 when the title or the filter string could not be loaded.
// A title or filter id of 0 leaves it out.
int32_t BGRSaveAsDialog(HWND owner, BGRSaveAsRecord* record, int32_t titleId, int32_t filterId);

// The dialog's hook: carries the headers box and the encoding into the copy of
// the record the dialog works on.
UINT_PTR BGRSaveAsHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Template 2000, registered under the engine module when the engine is loaded.
PFDialogTemplate bgrSaveAsTemplate();
