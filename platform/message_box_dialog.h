/*
 * The message box as a person sees it in a window: a built-in modal dialog
 * with the text, a glyph for the MB_ICON* kind and the buttons of the MB_*
 * type. It runs through the dialog manager like any modal dialog, so Enter
 * presses the default button (MB_DEFBUTTON*), Esc answers cancel where the box
 * has a way to cancel, and a test's dialog driver can press its buttons.
 */
#pragma once
#include "platform/win32_types.h"

struct PFPrompt;

// Control ids of the box: its buttons carry the answer ids (IDOK .. IDNO).
enum : int { PF_MESSAGE_BOX_ICON = 20, PF_MESSAGE_BOX_TEXT = 0xFFFF };

// Shows `prompt` (kind MessageBox: owner, title, text, style) as a modal
// dialog and answers the id of the button pressed, or -1 when the dialog
// could not be shown or ended without one of its buttons.
int pfShowMessageBoxDialog(const PFPrompt& prompt);
