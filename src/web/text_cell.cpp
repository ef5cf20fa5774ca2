/*
 * The text renderers' cell record (see text_cell.h).
 */
#include "web/text_cell.h"

void tfResetTextCell(TFTextCell* cell) {
    *cell = TFTextCell{};
    cell->left = cell->top = cell->width = cell->height = -1;
    cell->borderKind = -1;
    cell->codePage = 1252;
    cell->absolute = 1;
}
