/*
 * The grid layout of a grid-like report (grid, crosstab, tree with grid) on an HTML
 * page. It is the table layout, unless the process's "HTMLEnhancedGrid" setting is on
 * and the page is HTML 4.0: then one outer table has a cell per column of the
 * report's column sheet, each holding a small table of the objects stacked in that
 * column, so that objects stacked in one column stay together; the footer stands in
 * a table of its own after it.
 */
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "web/html_table_renderer.h"

struct TFCellStyle;
struct TFSpreadSheet;

class TFHTMLGridRenderer : public TFHTMLTableRenderer {
public:
    explicit TFHTMLGridRenderer(TFHTMLGenArgs& args);

    // In enhanced mode opens the outer table; gives enhanced mode up (the table
    // layout's page follows) when the first sheet column holds an object right of the
    // column's own object, outside the footer.
    void BeginDocument() override;
    TFTextRegion* CreateRegion(TFBandRecord* band) override;

    // What the enhanced regions use: the sheet's columns, the first and end grid
    // columns of each one's stacked objects (-1, -1 for none), and one object's cell
    // of a sheet column's table.
    int32_t SheetColumns() const { return int32_t(extents_.size()); }
    std::pair<int32_t, int32_t> Extent(int32_t column) const { return extents_[size_t(column)]; }
    void WriteStackedCell(TFGridCell* cell, int32_t row, int32_t flag, int32_t endRow);
    // Whether the report shows grid lines on this output.
    bool gridLines() const { return gridLines_; }
    // The footer's own table after the grid's, with its sizing row.
    void StartFooterTable(TFBandRecord* footer, int32_t row);
    // A table region of the layout, for the footer.
    TFTextRegion* TableRegion(TFBandRecord* band) { return CreateTableRegion(band); }

protected:
    bool TakesObject(const TFObjectRecord* object) override;

private:
    // Whether the object stands right of the first sheet column's own object.
    bool RightOfFirstColumn(TFObjectRecord* object);
    void ComputeExtents();
    // The cell record of the grid's tables: the report's background colour.
    TFCellStyle TableCell() const;

    bool enhanced_;
    bool gridLines_ = false;
    TFSpreadSheet* sheet_ = nullptr;
    std::vector<std::pair<int32_t, int32_t>> extents_;
};
