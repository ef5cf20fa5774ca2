/*
 * The HTML table layout of a report: the report's objects are placed on the text
 * grid (columns shared by all bands, rows per band), overlapping objects pushed
 * apart or dropped, and every band instance becomes table rows whose cells hold the
 * objects, spanning the grid columns and rows they cover. All markup goes through
 * the generation arguments' writer. Also the plain data table of a report that has
 * no named objects to lay out.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "web/html/html_renderer.h"
#include "web/text_grid.h"

struct TFCellStyle;

struct TFColumnRecord;

class TFHTMLTableRenderer : public TFHTMLRenderer {
public:
    // Grid units are per inch; with `overlap` overlapping objects are resolved.
    TFHTMLTableRenderer(TFHTMLGenArgs& args, TFGridColumnBounds bounds = {}, TFGridUnits units = {8, 8},
                        bool overlap = true);
    ~TFHTMLTableRenderer() override;

    // Lays out the grid and opens the table, with a sizing row of the grid's
    // column widths unless the report is grid-like.
    void BeginDocument() override;
    void RenderBand(TFBandRecord* band, int32_t row, int32_t flag) override;
    TFTextRegion* CreateRegion(TFBandRecord* band) override;
    // Closes the table and hands the page to the output (a TFHTMLOutput).
    void EndDocument(TFRenderOutput* output) override;

    // The primary rows as a table: a heading row of the column names (the part of
    // the database name after its last "." for a column without one), then every
    // item's text.
    void WriteDataTable(TFReportRecord* record, TFHTMLOutput* output);
    // The column's code table as a table of one row per entry, its display value in a
    // cell whose id is "OBJECTNAME_detail_N" (N from 0); the table takes the cell's
    // style. The report must have been begun.
    void WriteCodeTableValues(const TFColumnRecord* column, TFHTMLOutput* output, const TFCellStyle* cell);

    // What the regions use.
    int32_t columnCount() const { return int32_t(columns_.size()); }
    TFGridCell* CellOf(const TFObjectRecord* object);
    // Whether the object is written: nested reports and what the base renders; an
    // object whose visible attribute is 0 for the row is written hidden, keeping its
    // cell.
    bool IsObjectShown(TFObjectRecord* object, TFCellStyle* cell, int32_t row);

protected:
    // Places the objects the layout takes on the grid and lays out its columns.
    void CollectCells();
    // Whether the grid takes the object: the kinds of table-like outputs, nested
    // reports, and graphs when drawn.
    virtual bool TakesObject(const TFObjectRecord* object);
    // The table the layout's regions write: a region of the band's cells.
    TFTextRegion* CreateTableRegion(TFBandRecord* band);
    // The TABLE's width: the grid's, when the page sets a width.
    int32_t TableWidth() const;
    const std::vector<TFGridColumn>& columns() const { return columns_; }
    static constexpr int32_t kGridWidthFactor = 11;

private:
    TFGridColumnBounds bounds_;
    TFGridUnits units_;
    bool overlap_;
    std::vector<std::unique_ptr<TFGridCell>> cells_;
    std::vector<TFGridColumn> columns_;
};
