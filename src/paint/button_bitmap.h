/*
 * The built-in pictures of buttons that show "defaultpicture": one bitmap
 * per button action, loaded from the engine's own resources with the 3-D
 * greys mapped to the system colours.
 */
#pragma once
#include "platform/win32_types.h"

// The resource id of an action's built-in bitmap: 200 for actions 1 and 2
// (both retrieve), 198 + n for the actions n from 3 to 20, 0 for the others.
int tfButtonBitmapId(int action);
// A new bitmap of the action's built-in picture at its own size, as a DIB
// section whose greys 128, 192 and 223 became the shadow, face and light
// system colours; the caller deletes it. Null for an action without one.
HBITMAP tfLoadButtonBitmap(int action);
