/*
 * The grid layout of grid-like reports on HTML pages (see grid_renderer.h).
 */
#include "web/html/grid_renderer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "base/attach_settings.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "web/cell_style.h"
#include "web/html_gen_args.h"
#include "web/text_grid.h"

namespace {

constexpr int32_t kNoColourBits = 0x20000000 | 0x40000000;

// Widening character by character is enough because digits and the minus sign are ASCII.
std::u16string number(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The pointer belongs to `text`, which has to outlive the call it is passed to.
const char16_t* textOrNull(const std::u16string& text) { return text.empty() ? nullptr : text.c_str(); }

// A band of the enhanced grid: its cells in a matrix of grid rows and columns, written
// sheet column by sheet column.
class GridRegion final : public TFTextRegion {
public:
    GridRegion(TFHTMLGridRenderer& renderer, TFBandRecord* band) : renderer_(renderer), band_(band) {
        // A band without objects, or of height 1 or less, leaves matrix_ null, and Render then
        // writes nothing for it.
        if (!band || !band->firstObject || band->height <= 1) return;
        for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
            TFGridCell* cell = renderer.CellOf(object);
            if (cell && cell->inTable) cells_.push_back(cell);
        }
        // The order is fixed: assigning the rows yields the row count that sizes the matrix, and
        // CountSpans reads the finished matrix.
        const int32_t rows = tfAssignGridRows(cells_);
        matrix_ = std::make_unique<TFGridMatrix>(cells_, rows, renderer.columnCount());
        CountSpans();
    }
    void Render(int32_t row, int32_t flag, int32_t endRow) override;

private:
    // How many sheet columns each column's cell spans: one, except in a crosstab's
    // bands around the rows, where a heading over several columns spans them all.
    void CountSpans();

    // Held by reference, so the renderer must outlive its regions.
    TFHTMLGridRenderer& renderer_;
    TFBandRecord* band_;
    std::vector<TFGridCell*> cells_;
    std::unique_ptr<TFGridMatrix> matrix_;
    std::vector<int32_t> spans_;
};

// With sheet columns covering grid columns 0-2, 2-4 and 4-6, a heading that starts at 0 and ends
// at 6 matches the end of the third column, so spans_[0] becomes 2 - 0 + 1 = 3. Entries lying
// under a span may hold values too, but Render steps over them.
void GridRegion::CountSpans() {
    const int32_t columns = renderer_.SheetColumns();
    spans_.assign(size_t(std::max(columns, 0)), 1);
    TFReportRecord* report = renderer_.record();
    // Returning here leaves each span at 1, so detail rows keep one table cell per sheet column.
    if (!tfIsCrosstabStyle(report->processing) || band_ == report->detailBand) return;
    for (int32_t i = 0; i < columns; ++i) {
        const auto [first, end] = renderer_.Extent(i);
        int32_t bestEnd = -1;
        for (int32_t r = 0; r < matrix_->rows(); ++r) {
            for (int32_t c = std::max(first, 0); c < end && c < matrix_->columns(); ++c) {
                TFGridCell* cell = matrix_->at(r, c);
                // Only a cell reaching further right than the best so far is considered, so the
                // widest heading decides whatever the row order.
                if (!cell || !cell->object || cell->endColumn <= bestEnd) continue;
                const int kind = cell->object->kind;
                if (kind != TF_OBJ_COLUMN && kind != TF_OBJ_COMPUTE && kind != TF_OBJ_TEXT) continue;
                if (!renderer_.IsObjectShown(cell->object, nullptr, report->currentRow)) continue;
                for (int32_t j = i; j + 1 < columns; ++j) {
                    // The cell's end has to coincide with the end of a sheet column; one that
                    // stops inside a column sets no span.
                    if (renderer_.Extent(j).second != cell->endColumn) continue;
                    spans_[size_t(i)] = j - i + 1;
                    bestEnd = cell->endColumn;
                    break;
                }
            }
        }
    }
}

void GridRegion::Render(int32_t row, int32_t flag, int32_t endRow) {
    if (!matrix_ || matrix_->rows() <= 0 || row == TF_RENDER_PAGE_BREAK) return;
    TFHTMLGenArgs& args = renderer_.args();
    TFHTML32& out = *args.writer;
    if (band_ == renderer_.record()->footerBand) {
        // The footer follows the grid in a table of its own, laid out as the table layout.
        renderer_.StartFooterTable(band_, row);
        std::unique_ptr<TFTextRegion> footer(renderer_.TableRegion(band_));
        footer->Render(row, flag, endRow);
        return;
    }
    TFCellStyle bandCell;
    tfInitCellRecord(&bandCell);
    const int32_t colour = band_->color ? tfEvalAttrLong(renderer_.Attributes(row), band_->color) : 0;
    bandCell.backgroundColor = colour;
    bandCell.transparent = band_->height == 0 || (colour & 0x20000000) != 0;
    // Grid lines show as the rows' raised borders.
    if (renderer_.gridLines()) bandCell.borderStyle = 6;
    std::u16string rowId, rowAttributes;
    if (args.pageMode || args.nestedMode) rowId = renderer_.GetBandElementId(band_, row);
    if (args.nestedMode) renderer_.WriteRegionAttributes(&rowAttributes, band_);
    out.WriteRowStart(textOrNull(rowAttributes), &bandCell, textOrNull(rowId));
    // Steps by the span, so columns covered by a heading get no cell of their own: a span of 3 at
    // column 0 continues at 3. Spans are at least 1, so the loop moves on each time.
    for (int32_t column = 0; column < renderer_.SheetColumns(); column += spans_[size_t(column)]) {
        const int32_t span = spans_[size_t(column)];
        out.WriteNewLine();
        out.WriteText(span >= 2 ? (u"    <TD HEIGHT=100% COLSPAN=" + number(span) + u">").c_str() : u"    <TD HEIGHT=100%>");
        // A spanning cell's table reaches to the end of the last column it spans.
        const int32_t first = renderer_.Extent(column).first;
        const int32_t end = renderer_.Extent(column + span - 1).second;
        // A sheet column that no object claimed has a first of -1. It still gets its empty cell,
        // or the columns after it would shift left.
        if (first >= 0) {
            out.WriteText(u"<TABLE HEIGHT=100% CELLSPACING=1>");
            for (int32_t r = 0; r < matrix_->rows(); ++r) {
                out.WriteText(u"<TR>");
                for (int32_t c = first; c < end && c < matrix_->columns(); ++c) {
                    // Asks for the cell starting at this place, so that one covering several grid
                    // positions is written once and its ROWSPAN takes up the other rows.
                    TFGridCell* cell = matrix_->StartingAt(r, c);
                    if (cell && cell->object) renderer_.WriteStackedCell(cell, row, flag, endRow);
                }
                out.WriteText(u"</TR>");
            }
            out.WriteText(u"</TABLE>");
        }
        out.WriteText(u"</TD>");
    }
    out.WriteNewLine();
    out.WriteRowEnd();
    out.WriteNewLine();
}

}  // namespace

// The global setting is read once, here; BeginDocument can still switch the enhanced grid off for
// this renderer.
TFHTMLGridRenderer::TFHTMLGridRenderer(TFHTMLGenArgs& args)
    : TFHTMLTableRenderer(args), enhanced_(tfHtmlEnhancedGrid != 0) {}

bool TFHTMLGridRenderer::RightOfFirstColumn(TFObjectRecord* object) {
    TFObjectRecord* head = sheet_ ? sheet_->ColumnAt(0) : nullptr;
    if (!head || object == head) return false;
    TFAttrReport* attrs = Attributes(record()->currentRow);
    const TFGridCell at = tfGridCellOf(record(), attrs, object, {96, 96});
    const TFGridCell headAt = tfGridCellOf(record(), attrs, head, {96, 96});
    // Both edges must lie more than one unit to the right. Against a head at 10 to 60, an object
    // at 12 to 62 counts, while 11 to 61 or a merely wider 10 to 90 does not.
    return at.left > headAt.left + 1 && at.right > headAt.right + 1;
}

bool TFHTMLGridRenderer::TakesObject(const TFObjectRecord* object) {
    if (!enhanced_) return TFHTMLTableRenderer::TakesObject(object);
    switch (object->kind) {
    case TF_OBJ_BITMAP:
    case TF_OBJ_COMPUTE:
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_TEXT:
    case TF_OBJ_BUTTON:
    case TF_OBJ_COLUMN: break;
    default: return false;
    }
    // Rectangles are let through even where tfGridTakesObject declines them.
    if (!tfGridTakesObject(object) && object->kind != TF_OBJ_RECTANGLE) return false;
    // Objects that stand in no column of the sheet have no place in the grid.
    if (!sheet_ || int32_t(sheet_->count) == sheet_->LastColumn() + 1) return true;
    for (uint32_t i = 0; i < sheet_->count; ++i) {
        const TFSpreadSheetEntry& entry = sheet_->entries[i];
        for (uint32_t k = 0; k < entry.stackCount; ++k)
            if (entry.stack[k] == object) return true;
    }
    return false;
}

// Shared by the grid's table and the footer's, so both get the same colours and position.
// gridLines_ must be settled before the call, as it decides whether borders collapse.
TFCellStyle TFHTMLGridRenderer::TableCell() const {
    TFCellStyle table;
    tfInitCellRecord(&table);
    table.backgroundColor = record()->color;
    table.transparent = (record()->color & kNoColourBits) != 0;
    if (gridLines_) table.borderCollapse = 1;
    if (args().nestedMode) table.left = 0;
    return table;
}

// Decides between the enhanced grid and the plain table layout. The enhanced one needs HTML 4.0, a
// spreadsheet with entries and a first column whose objects do not stand side by side; otherwise
// the base class takes over.
void TFHTMLGridRenderer::BeginDocument() {
    TFReportRecord* report = record();
    if (enhanced_ && args().html40) {
        tfBuildSpreadSheet(report);
        sheet_ = report->spreadSheet;
    }
    if (sheet_ && sheet_->count > 0) {
        const TFSpreadSheetEntry& first = sheet_->entries[0];
        // The loop also tests sheet_, so it stops at the first misfit. Clearing sheet_ drops only
        // this renderer's pointer; the report keeps its spreadsheet.
        for (uint32_t k = 0; k < first.stackCount && sheet_; ++k) {
            TFObjectRecord* object = first.stack[k];
            if (object->band != report->footerBand && RightOfFirstColumn(object)) sheet_ = nullptr;
        }
    } else {
        sheet_ = nullptr;
    }
    if (!sheet_) {
        // Cleared before the base class starts, because TakesObject and CreateRegion choose their
        // layout by it.
        enhanced_ = false;
        TFHTMLTableRenderer::BeginDocument();
        return;
    }
    // Goes past the table renderer's own BeginDocument, since the table is started below with
    // other settings. The cells must be collected before ComputeExtents looks them up.
    TFHTMLRenderer::BeginDocument();
    CollectCells();
    ComputeExtents();
    gridLines_ = TFGridStyleService(report).ShowsGridLines() != 0;
    TFCellStyle table = TableCell();
    const std::u16string id = args().pageMode ? GetReportElementId() : std::u16string();
    args().writer->WriteTableStart(true, &table, gridLines_ ? 1 : 0, 0, 0, TableWidth(),
                                   gridLines_ ? TF_RULES_ALL : TF_RULES_UNSET, textOrNull(id));
}

void TFHTMLGridRenderer::ComputeExtents() {
    TFReportRecord* report = record();
    // Extents are half-open ranges of grid columns; {-1, -1} marks a sheet column that has none.
    extents_.assign(size_t(std::max(sheet_->LastColumn() + 1, 0)), {-1, -1});
    int32_t previousEnd = -1;
    for (size_t i = 0; i < extents_.size(); ++i) {
        auto& [first, end] = extents_[i];
        const TFSpreadSheetEntry& entry = sheet_->entries[i];
        for (uint32_t k = 0; k < entry.stackCount; ++k) {
            TFObjectRecord* object = entry.stack[k];
            const TFGridCell* cell = CellOf(object);
            if (!cell || !cell->inTable) continue;
            // In a crosstab only columns, texts and computes of the detail band shape the extents.
            // Headings can cover several sheet columns and would stretch the first of them.
            if (tfIsCrosstabStyle(report->processing) &&
                (object->band != report->detailBand ||
                 (object->kind != TF_OBJ_COLUMN && object->kind != TF_OBJ_TEXT && object->kind != TF_OBJ_COMPUTE)))
                continue;
            // Keeps an object to the right of the first column, such as one of the footer, from
            // widening that column.
            if (i == 0 && RightOfFirstColumn(object)) continue;
            // A column's objects never reach back into the column before it.
            if (cell->firstColumn < previousEnd) continue;
            first = first < 0 ? cell->firstColumn : std::min(first, cell->firstColumn);
            end = std::max(end, cell->endColumn);
        }
        // A column without an extent leaves the limit where the last filled column set it.
        if (end >= 0) previousEnd = end;
    }
}

// Both layouts hand out a raw pointer made for the caller, who has to delete the region.
TFTextRegion* TFHTMLGridRenderer::CreateRegion(TFBandRecord* band) {
    if (!enhanced_) return TFHTMLTableRenderer::CreateRegion(band);
    return new GridRegion(*this, band);
}

// Leaves the new table open for the footer's rows. Its first row holds only empty cells, one per
// grid column, which fix the widths the rows below line up with.
void TFHTMLGridRenderer::StartFooterTable(TFBandRecord* footer, int32_t row) {
    TFHTML32& out = *args().writer;
    out.WriteTableEnd();
    TFCellStyle table = TableCell();
    const std::u16string id =
        args().pageMode || args().nestedMode ? GetBandElementId(footer, row) : std::u16string();
    out.WriteTableStart(true, &table, 0, 0, 0, TableWidth(), TF_RULES_UNSET, textOrNull(id));
    out.WriteRowStart(nullptr, nullptr, nullptr);
    for (const TFGridColumn& column : columns())
        out.WriteCellStart(nullptr, nullptr, 0, 0, (column.end - column.start) * kGridWidthFactor, true);
    out.WriteText(u"</TR>");
    out.WriteNewLine();
}

void TFHTMLGridRenderer::WriteStackedCell(TFGridCell* cell, int32_t row, int32_t flag, int32_t endRow) {
    TFHTML32& out = *args().writer;
    TFObjectRecord* object = cell->object;
    TFCellStyle style;
    tfInitCellRecord(&style);
    // Fills the style before the visibility test and the attributes, both of which are given it.
    PrepareCellAttributes(object, &style, row);
    // A hidden object, or a row at or past endRow, still gets a blank cell, so that the following
    // cells of the row keep their columns.
    if (row >= endRow || !IsObjectShown(object, &style, row)) {
        out.WriteText(u"<TD> </TD>");
        return;
    }
    const int32_t rowSpan = cell->endRow - cell->firstRow;
    std::u16string attributes;
    WriteCellAttributes(&attributes, object, &style);
    const bool heading = flag != 0;
    if (heading && object->kind == TF_OBJ_TEXT) style.heading = 1;
    if (!attributes.empty()) {
        // A button's cell is started without the style record; the style still reaches the button
        // through WriteObject.
        TFCellStyle* record = object->kind == TF_OBJ_BUTTON ? nullptr : &style;
        if (heading) out.WriteHeaderCellStart(attributes.c_str(), record, 0, rowSpan, 0);
        else out.WriteCellStart(attributes.c_str(), record, 0, rowSpan, 0, args().noWrap);
    } else {
        // Without attributes a bare tag is enough, and ROWSPAN is added only from 2 up: grid rows
        // 1 to 3 give ROWSPAN=2.
        std::u16string tag = heading ? u"<TH VALIGN=TOP" : u"<TD VALIGN=TOP";
        if (rowSpan >= 2) tag += u" ROWSPAN=" + number(rowSpan);
        out.WriteText((tag + u">").c_str());
    }
    WriteObject(object, &style, row);
    // Closes either form of start tag, so it has to follow the same `heading` value that chose
    // between TH and TD.
    heading ? out.WriteHeaderCellEnd() : out.WriteCellEnd();
}
