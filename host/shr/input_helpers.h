/*
 * The host's keyboard, input-direction, wheel and cursor helpers the editing
 * and mouse code calls. The layouts are the platform's installed ones (one, left
 * to right, unless a test installs another) and there are no input-method
 * contexts; the answers say so.
 */
#pragma once
#include "host/shr/heap.h"
#include "platform/cursor.h"
#include "platform/recorded_stubs.h"

// The lines one wheel notch scrolls (the system setting; negative: a page).
int zvshrWheelScrollLines();
// The layout to fall back to: `which` 1 is the default layout (the first installed),
// others have none (null).
HKL zvshrDefaultKeyboardLayout(int which);
// Asks for right-to-left (2) or left-to-right (1) input: answers 1 when the active
// layout gives that direction or an installed one that does was activated, else 0.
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
