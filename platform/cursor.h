/*
 * Mouse cursors of the platform layer: the system cursors by id, the current
 * cursor and the cursor display count. There is no screen behind them; the state
 * is what the engine sets and what tests read back.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// A resource id carried in a name pointer, as the loaders take it.
#define MAKEINTRESOURCEW(id) (reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(static_cast<WORD>(id))))

// Ids of the system cursors.
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
#define IDC_HELP MAKEINTRESOURCEW(32651)

// A system cursor (`instance` null, `name` one of the IDC_* ids) or a cursor
// resource of module `instance` (resources.h); either handle is shared and
// never destroyed. Null for anything else.
HCURSOR LoadCursorW(HINSTANCE instance, const char16_t* name);
// Makes `cursor` current (null hides it); answers the cursor it replaced.
HCURSOR SetCursor(HCURSOR cursor);
// The current cursor; the arrow until something sets another.
HCURSOR GetCursor();
// Raises (show TRUE) or lowers the display count; answers the new count. The
// cursor is displayed while the count is 0 or more; it starts at 0.
int ShowCursor(BOOL show);

// The system cursor id of a handle from LoadCursorW, 0 for null or another handle.
int pfCursorId(HCURSOR cursor);
