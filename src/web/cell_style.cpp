/*
 * The cell attribute record (see cell_style.h).
 */
#include "web/cell_style.h"

#include <cstring>

#include "host/shr/unique_id.h"

TFCellStyle* tfInitCellRecord(TFCellStyle* cell) {
    std::memset(static_cast<TFCellFields*>(cell), 0, sizeof(TFCellFields));
    cell->fontText.clear();
    cell->classNumber = zvshrUniqueId();
    cell->left = cell->top = cell->width = cell->height = -1;
    cell->fontHeight = cell->averageCharWidth = cell->borderPixels = -1;
    cell->borderKeyword = 3;
    cell->borderColor = -1;
    cell->codePage = 1252;
    cell->tabIndex = cell->borderStyle = cell->lineCount = 0xFFFF;
    cell->absolute = cell->enabled = 1;
    cell->overflow = 4;
    cell->wordBreak = 3;
    cell->verticalAlignment = 4;
    return cell;
}
