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

TFGridCell* tfFindGridCell(const std::vector<std::unique_ptr<TFGridCell>>& cells, const TFObjectRecord* object) {
    for (const auto& cell : cells)
        if (cell->object == object) return cell.get();
    return nullptr;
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

std::vector<TFGridEdge> tfSortedGridEdges(const std::vector<TFGridCell*>& cells) {
    std::vector<TFGridEdge> edges;
    for (TFGridCell* cell : cells) {
        if (!cell->inTable) continue;
        edges.push_back({cell->left, false, cell});
        edges.push_back({cell->right, true, cell});
    }
    std::sort(edges.begin(), edges.end(), [](const TFGridEdge& a, const TFGridEdge& b) {
        if (a.position != b.position) return a.position < b.position;
        if (a.right != b.right) return a.right;
        if (a.cell->top != b.cell->top) return a.cell->top < b.cell->top;
        return a.cell->sequence < b.cell->sequence;
    });
    return edges;
}

int32_t tfLayOutGridColumns(const std::vector<TFGridCell*>& cells, std::vector<TFGridColumn>* columns) {
    int32_t column = 0, start = 0;
    if (columns) columns->clear();
    for (const TFGridEdge& edge : tfSortedGridEdges(cells)) {
        const bool wide = edge.cell->right - edge.cell->left > 1;
        const bool near = edge.position == start + 1 && (!edge.right || wide);
        if (edge.position != start && !near) {
            if (columns) columns->push_back({start, edge.position});
            ++column;
            start = edge.position;
        }
        (edge.right ? edge.cell->endColumn : edge.cell->firstColumn) = column;
    }
    return column;
}

TFGridMatrix::TFGridMatrix(const std::vector<TFGridCell*>& cells, int32_t rows, int32_t columns,
                           const std::function<bool(const TFGridCell*)>& yields)
    : rows_(std::max(rows, 0)), columns_(std::max(columns, 0)), slots_(size_t(rows_) * size_t(columns_), nullptr) {
    for (TFGridCell* cell : cells) {
        if (!cell->inTable) continue;
        const bool yielding = yields && yields(cell);
        const int32_t lastRow = std::min(cell->endRow, rows_), lastColumn = std::min(cell->endColumn, columns_);
        for (int32_t r = std::max(cell->firstRow, 0); r < lastRow; ++r)
            for (int32_t c = std::max(cell->firstColumn, 0); c < lastColumn; ++c) {
                TFGridCell* owner = slots_[index(r, c)];
                if (owner && owner != cell) {
                    if (yielding) continue;
                    std::replace(slots_.begin(), slots_.end(), owner, static_cast<TFGridCell*>(nullptr));
                }
                slots_[index(r, c)] = cell;
            }
    }
}

TFGridCell* TFGridMatrix::StartingAt(int32_t row, int32_t column) const {
    TFGridCell* cell = at(row, column);
    return cell && cell->firstRow == row && cell->firstColumn == column ? cell : nullptr;
}

