/*
 * Moving and resizing at run time: a movable or resizable object dragged with the
 * mouse, and a detail row's height dragged at its bottom border (row.resize). While
 * the mouse moves, inverted feedback is drawn into the control window (a frame for
 * an object, a line across the window for a row); at the end the new geometry is
 * written into the definition as a Modify would, in report units, and the owner is
 * told with event 0x935. The control's mouse handlers call these with client pixels
 * (control/mouse_drags.cpp); the hit zone is the record's mouse action, 1 to 9.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;

// The state of an object drag: the start point and row, the object's client
// rectangle at the start, and the frame last drawn with its edges' movements.
struct TFObjectDrag {
    int32_t startX, startY;
    int32_t row;
    RECT start;
    bool frameShown;
    int32_t offsetLeft, offsetTop, offsetRight, offsetBottom;
    RECT frame;
};

// The state of a row resize: the row, the start y and the y of the line last drawn.
struct TFRowResize {
    int32_t row;
    int32_t startY;
    int32_t lastY;
    bool firstLine;    // no line drawn yet
};

// Starts dragging the record's drag object from the client point in the (0-based)
// row, which becomes current.
void tfBeginObjectDrag(TFReportRecord* record, int32_t x, int32_t y, int32_t row);
// Draws the frame for the pointer at the client point; a frame that would be empty
// or pushed out past the window's top or left keeps the last one.
void tfTrackObjectDrag(TFReportRecord* record, int32_t x, int32_t y);
// Writes the geometry of the last frame into the object and ends the drag; nothing
// changes when the object did not move.
void tfEndObjectDrag(TFReportRecord* record);
// A row's height dragged by its bottom border.
void tfBeginRowResize(TFReportRecord* record, int32_t x, int32_t y, int32_t row);
void tfTrackRowResize(TFReportRecord* record, int32_t x, int32_t y);
void tfEndRowResize(TFReportRecord* record, int32_t x, int32_t y);
// Drops a running object drag or row resize without applying it (the button went up
// outside the control).
void tfAbandonDrags(TFReportRecord* record);
// Draws one feedback frame around the rectangle, in the device context's raster
// operation.
void tfDrawDragFrame(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
