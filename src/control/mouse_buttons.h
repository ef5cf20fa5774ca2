/*
 * The control's left-button handlers: a press finds what lies under the pointer,
 * tells the owner (0x501), moves the current item to the column or row clicked and
 * presses a button object; a release tells the owner (0x909) and runs the pressed
 * button's action; a double click tells the owner (0x500) and, unless the owner
 * refuses, works the current item under it as a press does. A press in a report that
 * allows it starts a multi-object selection, which the pointer's moves extend; in a
 * list-behaviour control the current row follows a pressed pointer, and a timer
 * scrolls the list while the pointer is held past its top or bottom. The drags of
 * grid columns, row heights and objects are in mouse_drags.h.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFTabulaformCtrl;
struct TFReportRecord;

LRESULT tfOnLButtonDown(TFTabulaformCtrl* control, int32_t x, int32_t y);
LRESULT tfOnLButtonUp(TFTabulaformCtrl* control, int32_t x, int32_t y);
LRESULT tfOnLButtonDblClk(TFTabulaformCtrl* control, int32_t x, int32_t y);
// The pointer moved: the owner hears it (0x907, when asked for); a themed drawer's
// hot object follows it; a drag follows it; a drag whose button went up elsewhere is
// abandoned.
LRESULT tfOnMouseMove(TFTabulaformCtrl* control, int32_t x, int32_t y, WPARAM keys);
// The pointer left the window: no object is drawn hot any more.
void tfOnMouseLeave(TFReportRecord* record);
// The list drag's timer: while a press in a list-behaviour control is dragged above
// (below) the window, the row before the first shown (after the last shown) scrolls
// into view and becomes current.
void tfOnListDragTimer(TFTabulaformCtrl* control);
// A right-button event (0x90A down, 0x90B up, 0x502 double click) or the pointer's
// move (0x907) told to the owner with x, y, the row under the point and the object's
// name; answers the owner's answer.
LRESULT tfOnRButtonEvent(TFTabulaformCtrl* control, uint16_t event, int32_t x, int32_t y);
