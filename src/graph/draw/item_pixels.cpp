/*
 * Where a value of an item falls along an axis (paint_pass.h): numbers by the axis's
 * scale, dates and times by its time scale; which items are drawn and the value areas
 * fill to.
 */
#include "graph/draw/paint_pass.h"
#include "graph/engine/axis.h"
#include "graph/engine/item.h"
#include "graph/engine/value.h"

int32_t BGRValuePixel(BGRAxis* axis, BGRValue* value, int32_t p1, int32_t p2) {
    double number = 0;
    if (value->GetDouble(&number) == 0) return axis->ValueToPosition(p1, p2, number);
    return axis->DateTimeToPosition(p1, p2, value);
}

bool BGRItemDrawn(const BGRItem* item) { return item && !item->null && item->value; }

double BGRAreaBaseline(const BGRAxis* axis) {
    if (axis->minimum > 0) return axis->minimum;
    if (axis->maximum < 0) return axis->maximum;
    return 0;
}
