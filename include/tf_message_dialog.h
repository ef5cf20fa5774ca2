/*
 * The dialog procedure of the engine's message dialog, exported by name so a
 * host can run dialog 11 itself. Its creation parameter points to a
 * TFMessageBoxParam (report and text).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;

TF_EXPORT intptr_t tfMessageBoxDlgProc(HWND__* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
