/*
 * The window that owns the engine's dialogs: walking up from a report's
 * control window to its frame.
 */
#pragma once
#include "platform/win32_types.h"

// Walks from `window` up its parents and answers the last window reached;
// with `stopAtPopup` it stops at the first window (the start included) whose
// style has WS_POPUP. Null for a null window.
HWND tfGetOwnerFrame(HWND window, bool stopAtPopup);
