/*
 * The mouse wheel on the control: whole notches scroll lines (the host's lines per
 * notch) or pages, the remainder of a notch is kept for the next message, and Ctrl
 * with the wheel zooms the report (or the print preview) in steps of 10.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFTabulaformCtrl;

// The wheel message's parameters; rowsPerPage above 0 and below the lines per notch
// pages; fromListChild takes one notch whatever the delta and never zooms. Answers 0.
LRESULT tfOnMouseWheel(TFTabulaformCtrl* control, WPARAM wParam, LPARAM lParam, int32_t rowsPerPage,
                       bool fromListChild);
