/*
 * The classic three-dimensional edges that controls and frames are drawn
 * with: an outer and an inner ring of one pixel each, raised or sunken.
 */
#pragma once
#include "platform/win32_types.h"

enum : UINT {
    BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
    EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9,
};
enum : UINT {
    BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF, BF_MIDDLE = 0x800,
    BF_FLAT = 0x4000, BF_MONO = 0x8000, BF_ADJUST = 0x2000,
};

// Draws the rings asked by `edge` on the sides asked by `flags`; BF_MIDDLE
// fills the inside with the face colour, BF_ADJUST shrinks *rc to it.
BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags);
