/*
 * The keyboard each column edits with: the first time a column's editor has the
 * focus, a right-to-left column asks for right-to-left input and a left-to-right one
 * takes the default layout when the host setting "useDefaultKeyboardLayout" is "YES"
 * (any case); the layout and input-method state are then kept with the column and
 * given back whenever it has the focus again. A language switch made while the
 * column is edited is kept too; the program's own switches are not.
 */
#pragma once

#include "platform/win32_types.h"

struct TFReportRecord;

// The current column's editor has the focus: its keyboard state is set up or given
// back.
void tfRestoreKeyboardState(TFReportRecord* record);
// The input language changed while the editor had the focus: the current column
// keeps the new layout (unless the program itself switched).
void tfSaveInputLanguage(TFReportRecord* record, HWND editor, void* layout);
