/*
 * The HTML table layout (see html_table_renderer.h): the renderer lays the report's
 * objects out on the grid once, and a region per band places the band's cells in a
 * matrix of grid rows and columns and writes it as table rows.
 */
#include "web/html_table_renderer.h"

#include <algorithm>

#include "expr/attr_eval.h"
#include "host/shr/heap.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/table_rows.h"
#include "web/cell_style.h"
#include "web/grid_overlaps.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"
#include "web/object_text.h"

namespace {

constexpr int32_t kNoColour = 0x20000000;
constexpr int32_t kNoColourToo = 0x40000000;
const char16_t* const kIndent = u"    ";

const char16_t* textOrNull(const std::u16string& text) { return text.empty() ? nullptr : text.c_str(); }

// A region lives for one RenderBand call, so its matrix is built again for every band row written.
// That matters for crosstabs, where the choice of cells depends on the row's texts.
class HTMLTableRegion final : public TFTextRegion {
public:
    HTMLTableRegion(TFHTMLTableRenderer& renderer, TFBandRecord* band);
    void Render(int32_t row, int32_t flag, int32_t endRow) override;

private:
    TFHTMLTableRenderer& renderer_;
    TFBandRecord* band_;
    std::vector<TFGridCell*> cells_;
    std::unique_ptr<TFGridMatrix> matrix_;
};

HTMLTableRegion::HTMLTableRegion(TFHTMLTableRenderer& renderer, TFBandRecord* band)
    : renderer_(renderer), band_(band) {
    // A band without objects, or of height 1 or less, leaves matrix_ null, and Render then writes
    // nothing for it.
    if (!band || !band->firstObject || band->height <= 1) return;
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        TFGridCell* cell = renderer.CellOf(object);
        if (cell && cell->inTable) cells_.push_back(cell);
    }
    // The grid rows must be assigned first, because the matrix places each cell by its row and
    // column bounds.
    const int32_t rows = tfAssignGridRows(cells_);
    TFReportRecord* record = renderer.record();
    std::function<bool(const TFGridCell*)> yields;
    if (tfIsCrosstabStyle(record->processing)) {
        // A crosstab text that shows nothing gives way to what already holds its place.
        yields = [record, &renderer](const TFGridCell* cell) {
            const int32_t row = record->currentRow;
            return cell->object->kind == TF_OBJ_TEXT &&
                   tfObjectRowText(record, renderer.Attributes(row), cell->object, row).empty();
        };
    }
    matrix_ = std::make_unique<TFGridMatrix>(cells_, rows, renderer.columnCount(), yields);
}

void HTMLTableRegion::Render(int32_t row, int32_t flag, int32_t endRow) {
    // A page break is not a data row, so no attribute may be evaluated for it.
    if (!matrix_ || matrix_->rows() <= 0 || row == TF_RENDER_PAGE_BREAK) return;
    TFHTMLGenArgs& args = renderer_.args();
    TFHTML32& out = *args.writer;
    TFCellStyle bandCell;
    tfInitCellRecord(&bandCell);
    // The selection colour replaces the band's own colour expression, which is then not evaluated.
    // A band with neither gives 0.
    const int32_t colour = renderer_.ShowsSelected(band_, row) ? TFHTMLRenderer::kSelectedBackground
                           : band_->color ? tfEvalAttrLong(renderer_.Attributes(row), band_->color) : 0;
    bandCell.backgroundColor = colour;
    bandCell.transparent = band_->height == 0 || (colour & kNoColour) != 0;
    // A nested child's rows carry their ids and band attributes for the parent page's script.
    std::u16string rowId, rowAttributes;
    if (args.pageMode || args.nestedMode) rowId = renderer_.GetBandElementId(band_, row);
    if (args.nestedMode) renderer_.WriteRegionAttributes(&rowAttributes, band_);
    for (int32_t r = 0; r < matrix_->rows(); ++r) {
        out.WriteRowStart(textOrNull(rowAttributes), &bandCell, textOrNull(rowId));
        out.WriteNewLine();
        for (int32_t c = 0; c < matrix_->columns(); ++c) {
            // A place has three cases. Nothing covers it, and an empty cell fills the gap; an
            // object starts there, and its cell is written with its spans; or an object that
            // started earlier covers it, and no cell may be written. An object from column 1 up
            // to, but not including, 3 gets a span of 2 at column 1, and column 2 is skipped.
            // Writing a cell there would push the rest of the row to the right.
            TFGridCell* spanning = matrix_->at(r, c);
            TFGridCell* cell = matrix_->StartingAt(r, c);
            if (!spanning) {
                TFCellStyle empty;
                tfInitCellRecord(&empty);
                out.WriteEscapedText(kIndent, false, false);
                out.WriteCellStart(nullptr, &empty, 0, 0, 0, false);
                out.WriteCellEnd();
            } else if (cell) {
                TFObjectRecord* object = cell->object;
                // Past the last row a place of several rows across keeps its cell, empty.
                const int32_t objectRow = renderer_.RowOfPlace(band_, object, row);
                // The renderer's current row moves to the object's own row while its cell is
                // written and is set back afterwards, so that the next cell is not evaluated
                // against the wrong row.
                if (objectRow != row) renderer_.BeginRow(objectRow, 0);
                TFCellStyle style;
                tfInitCellRecord(&style);
                renderer_.PrepareCellAttributes(object, &style, objectRow);
                // Asked before the start tag, so that an invisible object's cell is
                // written hidden.
                const bool shown = objectRow < endRow && renderer_.IsObjectShown(object, &style, objectRow);
                std::u16string cellAttributes;
                renderer_.WriteCellAttributes(&cellAttributes, object, &style);
                out.WriteEscapedText(kIndent, false, false);
                const int32_t columnSpan = cell->endColumn - cell->firstColumn, rowSpan = cell->endRow - cell->firstRow;
                // A button's cell gets no style attributes; the style still reaches WriteObject
                // below.
                TFCellStyle* attributes = object->kind == TF_OBJ_BUTTON ? nullptr : &style;
                if (flag) {
                    if (object->kind == TF_OBJ_TEXT) style.heading = 1;
                    out.WriteHeaderCellStart(textOrNull(cellAttributes), attributes, columnSpan, rowSpan, 0);
                } else {
                    out.WriteCellStart(textOrNull(cellAttributes), attributes, columnSpan, rowSpan, 0, args.noWrap);
                }
                // An object that is not shown still has its start and end tags written, which
                // keeps the columns after it in line.
                if (shown) renderer_.WriteObject(object, &style, objectRow);
                flag ? out.WriteHeaderCellEnd() : out.WriteCellEnd();
                if (objectRow != row) renderer_.BeginRow(row, 0);
            }
            out.WriteNewLine();
        }
        out.WriteRowEnd();
        out.WriteNewLine();
    }
}

}  // namespace

TFHTMLTableRenderer::TFHTMLTableRenderer(TFHTMLGenArgs& args, TFGridColumnBounds bounds, TFGridUnits units,
                                         bool overlap)
    : TFHTMLRenderer(args), bounds_(bounds), units_(units), overlap_(overlap) {
    // Table layouts place objects in cells, never in SPAN wrappers.
    args.positionedLayout = false;
}

TFHTMLTableRenderer::~TFHTMLTableRenderer() = default;

TFGridCell* TFHTMLTableRenderer::CellOf(const TFObjectRecord* object) { return tfFindGridCell(cells_, object); }

// Overlaps are resolved band by band, but the columns are laid out over the cells of all bands
// together, since every band is written into the same table. The raw pointers in the lists stay
// valid while cells_ grows, because each cell is allocated on its own.
void TFHTMLTableRenderer::CollectCells() {
    TFReportRecord* report = record();
    TFAttrReport* attrs = Attributes(report->currentRow);
    std::vector<TFGridCell*> all;
    for (TFBandRecord* band : tfReportBands(report)) {
        std::vector<TFGridCell*> inBand;
        for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
            if (!TakesObject(object)) continue;
            auto& cell = cells_.emplace_back(std::make_unique<TFGridCell>(tfGridCellOf(report, attrs, object, units_)));
            // The cell is already in the list, so the numbering starts at 1.
            cell->sequence = int32_t(cells_.size());
            inBand.push_back(cell.get());
        }
        if (overlap_) tfResolveGridOverlaps(inBand);
        all.insert(all.end(), inBand.begin(), inBand.end());
    }
    tfLayOutGridColumns(all, &columns_);
}

// Nested reports are taken whatever the column bounds say, and so are graphs when graph rendering
// is on. Any other object must pass the grid's own test.
bool TFHTMLTableRenderer::TakesObject(const TFObjectRecord* object) {
    // Nested reports have cells of their own in the HTML layouts.
    const bool graph = object->kind == TF_OBJ_GRAPH && args().renderGraph;
    return tfGridTakesObject(object, bounds_) || object->kind == TF_OBJ_REPORT || graph;
}

// The width setting serves only as a switch here: when it is set, the answer is the right edge of
// the last grid column in page units. It needs the columns that CollectCells lays out, and is -1
// when there are none.
int32_t TFHTMLTableRenderer::TableWidth() const {
    return args().width == -1 || columns_.empty() ? -1 : columns_.back().end * kGridWidthFactor;
}

TFTextRegion* TFHTMLTableRenderer::CreateTableRegion(TFBandRecord* band) { return new HTMLTableRegion(*this, band); }

// The cells are collected before the table starts, since both the table width and the sizing row
// are taken from the laid-out columns.
void TFHTMLTableRenderer::BeginDocument() {
    TFHTMLRenderer::BeginDocument();
    CollectCells();
    TFReportRecord* report = record();
    TFHTMLGenArgs& gen = args();
    TFCellStyle table;
    tfInitCellRecord(&table);
    table.backgroundColor = report->color;
    table.transparent = (report->color & (kNoColour | kNoColourToo)) != 0;
    const int32_t width = TableWidth();
    TFHTML32& out = *gen.writer;
    out.WriteTableStart(gen.gridLike, &table, gen.border, gen.cellSpacing, gen.cellPadding, width,
                        TF_RULES_UNSET, nullptr);
    out.WriteNewLine();
    // A grid-like report gets no sizing row, so its column widths are not stated here.
    if (gen.gridLike) return;
    // The sizing row gives every grid column its width; its cells are never closed.
    out.WriteRowStart(nullptr, nullptr, nullptr);
    // Each width is the distance between the column's edges, scaled: a column from 10 to 25 gets
    // 15 times the factor.
    for (const TFGridColumn& column : columns_)
        out.WriteCellStart(nullptr, nullptr, 0, 0, (column.end - column.start) * kGridWidthFactor, gen.noWrap);
    out.WriteText(u"</TR>");
    out.WriteNewLine();
}

// The region is owned only for this call. No end row is set, so the row limit in Render is left at
// its open value.
void TFHTMLTableRenderer::RenderBand(TFBandRecord* band, int32_t row, int32_t flag) {
    std::unique_ptr<TFTextRegion> region(CreateRegion(band));
    region->Render(row, flag, TF_RENDER_NO_END_ROW);
}

TFTextRegion* TFHTMLTableRenderer::CreateRegion(TFBandRecord* band) { return CreateTableRegion(band); }

// The order mirrors BeginDocument, which opens the table after the base class has begun the
// document.
void TFHTMLTableRenderer::EndDocument(TFRenderOutput* output) {
    args().writer->WriteTableEnd();
    TFHTMLRenderer::EndDocument(output);
}

// Besides answering, this marks the style as hidden, so it has to be asked before the cell's start
// tag is written. An invisible object still answers true: its content is written, and the style
// hides it. Only the low 16 bits of the visible expression count, so 1 is visible and 0x10000 is
// not.
bool TFHTMLTableRenderer::IsObjectShown(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    // Nested reports have cells of their own in the table layout.
    if (object->kind != TF_OBJ_REPORT && !IsObjectRendered(object, nullptr, nullptr)) return false;
    // An invisible object keeps its cell, written hidden.
    if (cell && object->visible && (tfEvalAttrLong(Attributes(row), object->visible) & 0xFFFF) == 0) cell->hidden = 1;
    return true;
}

// This path uses neither bands nor grid cells, so CollectCells is not needed. It writes one header
// row and then the primary buffer's rows. A report without a table gives an empty header row and
// no data rows.
void TFHTMLTableRenderer::WriteDataTable(TFReportRecord* record, TFHTMLOutput* output) {
    BeginReport(record);
    TFHTML32& out = *args().writer;
    out.WriteTableStart(true, nullptr, -1, -1, -1, -1, TF_RULES_UNSET, nullptr);
    const TFTableBlock* table = record->table;
    // Descriptor 0 is not a data column, so a count of 4 gives columns 1 to 3. The test for zero
    // keeps 0 - 1 from wrapping to 65535.
    const uint16_t columns = table && table->descriptorCount ? uint16_t(table->descriptorCount - 1) : 0;
    out.WriteRowStart(nullptr, nullptr, nullptr);
    for (uint16_t c = 1; c <= columns; ++c) {
        const TFTableColumn& column = table->columns[c];
        out.WriteHeaderCellStart(nullptr, nullptr, 0, 0, 0);
        if (column.name && *column.name) {
            out.WriteEscapedText(column.name, false, false);
        } else if (column.dbName) {
            const std::u16string_view name(column.dbName);
            // Only the part after the last dot is shown, so a database name of sales.orders.total
            // gives total; a name without a dot is shown whole. A column with neither name still
            // gets its header cell, left empty.
            const size_t dot = name.rfind(u'.');
            out.WriteEscapedText(std::u16string(dot == name.npos ? name : name.substr(dot + 1)).c_str(), false, false);
        }
        out.WriteHeaderCellEnd();
    }
    out.WriteRowEnd();
    const TFDataBuffer* primary = table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    const uint32_t rows = primary ? primary->rowCount() : 0;
    for (uint32_t row = 0; row < rows; ++row) {
        out.WriteRowStart(nullptr, nullptr, nullptr);
        for (uint16_t c = 1; c <= columns; ++c) {
            out.WriteCellStart(nullptr, nullptr, 0, 0, 0, false);
            char16_t* text = nullptr;
            // Item texts are data: shown exactly as they are.
            if (tfReportGetItemText(record, int32_t(row + 1), c, &text, 0, record->heap, 0) >= 0 && text) {
                out.WriteEscapedValue(text, false, false);
            }
            // The text belongs to this loop once the call has set it, and is freed even when the
            // call answered with a failure.
            if (text) zvshrPoolFree(record->heap, text);
            out.WriteCellEnd();
        }
        out.WriteRowEnd();
    }
    out.WriteTableEnd();
    out.WriteDocument(&output->text);
}

// A null column, or one without a code table, gives a table with no rows. Each entry takes one
// row, and its cell's id carries the entry's index from 0, such as htmltf_detail_0, so the ids
// follow the code table's order.
void TFHTMLTableRenderer::WriteCodeTableValues(const TFColumnRecord* column, TFHTMLOutput* output,
                                               const TFCellStyle* cell) {
    TFHTML32& out = *args().writer;
    TFCellStyle table;
    if (cell) table = *cell;
    else tfInitCellRecord(&table);
    out.WriteTableStart(false, &table, -1, -1, -1, -1, TF_RULES_UNSET, nullptr);
    const TFCodeTable* codes = column ? tfColumnCodeTable(record(), column->columnId) : nullptr;
    const uint32_t entries = codes ? codes->count() : 0;
    for (uint32_t i = 0; i < entries; ++i) {
        out.WriteRowStart(nullptr, nullptr, nullptr);
        const std::string number = std::to_string(i);
        // The object name can come from the report's settings, so it is escaped before it stands
        // inside the quoted attribute.
        const std::u16string id = u" id=\"" +
                                  tfEscapeHtmlAttribute(args().objectName + u"_detail_" +
                                                        std::u16string(number.begin(), number.end())) +
                                  u"\"";
        out.WriteCellStart(id.c_str(), nullptr, 0, 0, 0, true);
        // Code-table values are data.
        out.WriteEscapedValue(codes->entry(i).display.c_str(), false, false);
        out.WriteCellEnd();
        out.WriteRowEnd();
    }
    out.WriteTableEnd();
    out.WriteDocument(&output->text);
}
