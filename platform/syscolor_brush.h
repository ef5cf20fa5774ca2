/*
 * The stock solid brushes of the system colours (never deleted, not counted as
 * live objects), and the 3-D names of the button colours.
 */
#pragma once
#include "platform/syscolors.h"
#include "platform/win32_types.h"

enum : int { COLOR_3DFACE = COLOR_BTNFACE, COLOR_3DSHADOW = COLOR_BTNSHADOW, COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT };

// The brush of GetSysColor(index); null for an index outside 0 to 30.
HBRUSH GetSysColorBrush(int index);
