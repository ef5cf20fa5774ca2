/*
 * The host's initialisation of a dialog, run by every built-in dialog of the
 * engine at WM_INITDIALOG: the stand-alone host centres the dialog over its
 * owner (over the screen without one) and changes nothing else.
 */
#pragma once
#include "platform/win32_types.h"

void zvshrDialogInit(HWND dialog);
