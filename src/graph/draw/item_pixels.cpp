/*
 * Where a value of an item falls along an axis (paint_pass.h): numbers by the axis's
 * scale, dates and times by its time scale.
 */
#include "graph/draw/paint_pass.h"
#include "graph/engine/axis.h"
#include "graph/engine/value.h"

int32_t BGRValuePixel(BGRAxis* axis, BGRValue* value, int32_t p1, int32_t p2) {
    double number = 0;
    if (value->GetDouble(&number) == 0) return axis->ValueToPosition(p1, p2, number);
    return axis->DateTimeToPosition(p1, p2, value);
}
