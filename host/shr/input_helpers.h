/*
 * The host's keyboard, input-direction, wheel and cursor helpers the editing
 * and mouse code calls. This machine has one keyboard layout (left to right)
 * and no input-method contexts; the answers say so.
 */
#pragma once
#include "host/shr/heap.h"
#include "platform/cursor.h"
#include "platform/recorded_stubs.h"

// The lines one wheel notch scrolls (the system setting; negative: a page).
int zvshrWheelScrollLines();
// The layout to fall back to: `which` 1 is the default layout, others have none (null).
HKL zvshrDefaultKeyboardLayout(int which);
// Asks for right-to-left (2) or left-to-right (1) input; answers 1 when the
// current layout gives that direction (left to right only here), else 0.
int zvshrSelectInputDirection(int direction, int flags);
// 1 when a failed direction change kept the user's own layout choice; none
// is ever kept here, so 0.
int zvshrInputDirectionKept();
// A cursor from a cursor file (.cur, or .ico with the hot spot at its
// centre) for `window`; the handle is also stored in *kept (the caller's
// cache slot) when given. The caller frees it with DestroyCursor. Null, with
// *kept untouched, when the file is missing, damaged or an animated cursor
// (not read here), so the caller keeps its class cursor.
HCURSOR zvshrLoadCursor(ZVHeap* heap, ZVGroup group, HWND window, const char16_t* fileName, HCURSOR* kept);
