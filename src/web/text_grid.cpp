/*
 * The grid of the table-like text outputs (see text_grid.h).
 */
#include "web/text_grid.h"

#include <algorithm>

#include "base/units.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/layout/object_bounds.h"

bool tfGridTakesObject(const TFObjectRecord* object, TFGridColumnBounds bounds) {
    switch (object->kind) {
    case TF_OBJ_COLUMN: {
        if (bounds.first < 0 && bounds.last < 0) return true;
        const int32_t number = reinterpret_cast<const TFColumnRecord*>(object)->columnId;
        return bounds.first >= 0 && bounds.last >= 1 && number >= bounds.first && number <= bounds.last;
    }
    case TF_OBJ_BITMAP:
    case TF_OBJ_COMPUTE:
    case TF_OBJ_TEXT:
    case TF_OBJ_BUTTON: return true;
    default: return false;
    }
}

TFGridCell tfGridCellOf(TFReportRecord* record, TFAttrReport* attrs, TFObjectRecord* object, TFGridUnits units) {
    TFGridCell cell;
    cell.object = object;
    TFObjectBounds bounds;
    if (tfObjectBounds(object, &bounds)) {
        // Lengths convert from report units straight to grid units; pixels count
        // at the screen's 96 per inch.
        const TFUnitScale kept = attrs->scale;
        TFUnitScale grid;
        grid.units = int16_t(record->units);
        grid.screenDpiX = grid.deviceDpiX = units.across;
        grid.screenDpiY = grid.deviceDpiY = units.down;
        attrs->scale = grid;
        int64_t x = tfEvalAttrLong(attrs, bounds.x), y = tfEvalAttrLong(attrs, bounds.y);
        int64_t width = tfEvalAttrLong(attrs, bounds.width), height = tfEvalAttrLong(attrs, bounds.height);
        attrs->scale = kept;
        cell.left = int32_t(x);
        cell.top = int32_t(y);
        cell.right = int32_t(x + width);
        cell.bottom = int32_t(y + height);
        if (record->units == TF_UNITS_PIXELS) {
            const double across = units.across / 96.0, down = units.down / 96.0;
            cell.left = int32_t(cell.left * across);
            cell.right = int32_t(cell.right * across);
            cell.top = int32_t(cell.top * down);
            cell.bottom = int32_t(cell.bottom * down);
        }
    }
    if (cell.bottom == cell.top) cell.bottom = cell.top + 1;
    if (cell.right == cell.left) cell.right = cell.left + 1;
    return cell;
}

std::vector<TFBandRecord*> tfReportBands(TFReportRecord* record) {
    std::vector<TFBandRecord*> bands;
    for (TFBandRecord* header = record->headerBands; header; header = header->next) bands.push_back(header);
    for (TFBandRecord* band : {record->detailBand, record->summaryBand, record->footerBand})
        if (band) bands.push_back(band);
    for (TFGroupRecord* group = record->groups; group; group = group->next)
        for (TFBandRecord* band : {group->header, group->trailer})
            if (band) bands.push_back(band);
    for (TFBandRecord* band : {record->backgroundBand, record->foregroundBand})
        if (band) bands.push_back(band);
    return bands;
}

int32_t tfAssignGridRows(std::vector<TFGridCell*>& cells) {
    struct Edge {
        int32_t position;
        bool bottom;
        TFGridCell* cell;
    };
    std::vector<Edge> edges;
    for (TFGridCell* cell : cells) {
        edges.push_back({cell->top, false, cell});
        edges.push_back({cell->bottom, true, cell});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        if (a.position != b.position) return a.position < b.position;
        if (a.bottom != b.bottom) return a.bottom;
        if (a.cell->left != b.cell->left) return a.cell->left < b.cell->left;
        return a.cell->sequence < b.cell->sequence;
    });
    int32_t row = 0, position = 0;
    for (const Edge& edge : edges) {
        if (edge.position != position) {
            ++row;
            position = edge.position;
        }
        (edge.bottom ? edge.cell->endRow : edge.cell->firstRow) = row;
    }
    return row;
}
