/*
 * The grid-style service of the grid-like styles: when grid lines show, and the grid
 * lines painted into the device context given (the paint walk's): a line under each
 * row and each header band, and a line left of each column through the header area
 * and the rows. On the screen the lines take the button face colour (the button
 * shadow on a band of that colour); while printing they are black, drawn through the
 * printer's DRAWPATTERNRECT escape, which every printer driver supports.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;

class TFGridStyleService {
public:
    explicit TFGridStyleService(TFReportRecord* record) : record_(record) {}
    // 1 when grid lines are drawn for the current output (grid.lines 0 always, 1
    // never, 2 on the screen only, 3 while printing or previewing), else 0; never
    // without a column sheet.
    int ShowsGridLines() const;
    // Paints the grid of the view into the context.
    void PaintGrid(HDC dc) const;
    // The client x where the grid ends (0 without columns or lines).
    int32_t GetGridRightEdge() const;
    // Sorts the sheet's entries by x again and lays them out.
    void RebuildSheet() const;

private:
    TFReportRecord* record_;
};

// The width the grid may use: the client width, less the printing offset while printing.
int32_t tfGetGridAvailableWidth(const TFReportRecord* record);
// 1 when the record's style is not grid-like.
int tfIsNotGridStyle(const TFReportRecord* record);
