/*
 * Where an object stands on a positioned web page (see object_place.h).
 */
#include "web/object_place.h"

#include <algorithm>
#include <cstdlib>

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "web/cell_style.h"
#include "web/text_grid.h"

// Computes an object's box by one of two paths: other kinds take the grid cell's edges, while a
// line is evaluated from its own end points. For a line the evaluator's shared scale is switched
// to the page's units and must be put back before returning.
void tfPlaceObjectCell(TFReportRecord* report, TFAttrReport* attrs, TFObjectRecord* object, int32_t dpi,
                       TFCellStyle* cell) {
    if (object->kind != TF_OBJ_LINE) {
        const TFGridCell place = tfGridCellOf(report, attrs, object, {dpi, dpi});
        cell->left = place.left;
        cell->top = place.top;
        cell->width = place.right - place.left;
        cell->height = place.bottom - place.top;
        return;
    }
    auto* line = reinterpret_cast<TFLineRecord*>(object);
    const TFUnitScale kept = attrs->scale;
    attrs->scale.units = int16_t(report->units);
    attrs->scale.screenDpiX = attrs->scale.deviceDpiX = attrs->scale.screenDpiY = attrs->scale.deviceDpiY = dpi;
    // A missing coordinate or style counts as 0; a missing pen width counts as 1.
    const auto value = [attrs](TFAttrValue* attr) { return attr ? tfEvalAttrLong(attrs, attr) : 0; };
    const int32_t x1 = value(line->x1), y1 = value(line->y1), x2 = value(line->x2), y2 = value(line->y2);
    const int32_t penWidth = line->pen.width ? value(line->pen.width) : 1;
    attrs->scale = kept;
    cell->left = std::min(x1, x2);
    cell->top = std::min(y1, y2);
    cell->width = std::abs(x2 - x1);
    cell->height = std::abs(y2 - y1);
    const int32_t penStyle = value(line->pen.style);
    // A rule drawn by a solid pen is as thick as the pen; any other is a thin rule.
    if (x1 != x2 && y1 != y2) cell->height = 0;
    else if (penStyle != 0) cell->height = 0;
    else if (x1 == x2) cell->width = penWidth;
    else cell->height = penWidth;
}

