/*
 * The host's modal dialog: runs dialog template `id` of `instance` over
 * `owner` with `proc` and `param`, as the engine's built-in dialogs do. The
 * answer is EndDialog's, or -1 when the dialog could not run (no template, or
 * a modal dialog in a test that no driver answers).
 */
#pragma once
#include "platform/dialog.h"

INT_PTR zvshrDialogBox(HINSTANCE instance, int id, HWND owner, DLGPROC proc, LPARAM param);
