/*
 * Pictures named by a value: a column with "bitmapname" shows the picture file its
 * item names, a computed field whose expression is a picture expression the one its
 * value names. The picture is loaded at the object's size for every paint and
 * released after it is drawn, unless it is animated: an animated picture is kept in
 * the animation entry of its object and row, steps a frame at each timer tick and is
 * handed to the animator.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFPaintService;
struct TFObjectRecord;

// Draws the picture `name` for the report's current row in the rectangle (client
// pixels) of the object.
void tfPaintPictureColumn(TFPaintService& service, TFObjectRecord* object, const char16_t* name, const RECT& rect);
