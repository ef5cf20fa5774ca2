/*
 * The plain-text save (see ascii_renderer.h): a renderer of the band walk that
 * builds the text columns once, and a region per band that places the band's
 * objects in a matrix of grid rows and text columns and writes it line by line.
 */
#include "web/ascii_renderer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "expr/attr_eval.h"
#include "host/shr/file.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "web/cell_array.h"
#include "web/object_text.h"
#include "web/output_file.h"
#include "web/render_walker.h"
#include "web/text_grid.h"

namespace {

// Turns a band walk into lines of separated fields in two phases. BeginDocument measures the
// objects and settles the text columns shared by the whole report; then a region for each rendered
// band gives the shown objects a line and a column, and its Render writes them through AppendField
// and WriteLine. Regions keep pointers to the renderer's cells and share its evaluator and line
// buffer, so the renderer must outlive them. A failed write sets a flag that makes later Render
// calls return at once.
constexpr TFGridUnits kTextUnits{8, 6};
constexpr uint16_t kLabelStyle = 2;

// A text column: its extent in grid units and the cells placed in it.
struct TextColumn {
    int32_t left;
    int32_t right;
    std::vector<TFGridCell*> cells;
};

class AsciiRenderer final : public TFTextRenderer {
public:
    AsciiRenderer(ZVFile* file, const TFTextSaveOptions& options) : file_(file), options_(options) {}

    void BeginReport(TFReportRecord* record) override {
        record_ = record;
        attrs_ = std::make_unique<TFRecordAttrReport>(record, record->currentRow);
    }
    void GetRowRange(int32_t* first, int32_t* end, int32_t* step) override {
        tfWholeRowRange(record_, first, end, step);
    }
    void BeginDocument() override;
    void BeginRow(int32_t, int32_t) override {}
    void EndRow(int32_t, int32_t) override {}
    void RenderBand(TFBandRecord* band, int32_t row, int32_t flag) override {
        std::unique_ptr<TFTextRegion> region(CreateRegion(band));
        region->Render(row, flag, TF_RENDER_NO_END_ROW);
    }
    TFTextRegion* CreateRegion(TFBandRecord* band) override;
    void EndDocument(TFRenderOutput*) override {}

    bool failed() const { return writeError_; }
    TFReportRecord* record() const { return record_; }
    int32_t columnCount() const { return int32_t(columns_.size()); }
    // The cell of the object, null for an object not placed.
    TFGridCell* CellOf(const TFObjectRecord* object);
    // Whether the object shows for the report's current row.
    bool Shows(TFObjectRecord* object);
    // One evaluator serves all callers, and its row is whatever the last call set. Ask for it
    // again before each evaluation for a given row instead of keeping the pointer.
    TFAttrReport* Attributes(int32_t row) {
        TFAttrReport* attrs = attrs_->get();
        attrs->currentRow = row;
        return attrs;
    }
    void AppendField(const std::u16string& text);
    void WriteLine();

private:
    void AddToColumns(TFGridCell* cell);

    TFReportRecord* record_ = nullptr;
    ZVFile* file_;
    // Held by reference, so the options must live as long as the renderer.
    const TFTextSaveOptions& options_;
    std::unique_ptr<TFRecordAttrReport> attrs_;
    // Each cell has its own allocation because columns_ and the regions keep plain pointers to it,
    // which must survive this vector's growth.
    std::vector<std::unique_ptr<TFGridCell>> cells_;
    std::vector<TextColumn> columns_;
    std::u16string line_;
    bool writeError_ = false;
};

class AsciiRegion final : public TFTextRegion {
public:
    AsciiRegion(AsciiRenderer& renderer, TFBandRecord* band);
    void Render(int32_t row, int32_t flag, int32_t endRow) override;

private:
    // The placed slots become the line cells, ordered by row and column, and each
    // line's list of them.
    void collectLines();

    AsciiRenderer& renderer_;
    int32_t rows_ = 0;
    int32_t columns_ = 0;
    int32_t lastUsedColumn_ = -1;
    std::vector<TFGridCell*> matrix_;   // rows_ x columns_, null for an empty slot
    std::vector<TFGridCell*> objects_;  // by the object number of a line cell
    TFCellArray cells_;
    std::vector<std::unique_ptr<TFCellList>> lines_;

    TFGridCell*& slot(int32_t row, int32_t column) { return matrix_[size_t(row) * size_t(columns_) + size_t(column)]; }
};

// An object without a visibility expression shows. Otherwise only the low 16 bits of the result
// count: 1 shows the object, 0x10000 hides it.
bool AsciiRenderer::Shows(TFObjectRecord* object) {
    TFAttrReport* attrs = Attributes(record_->currentRow);
    return !object->visible || (tfEvalAttrLong(attrs, object->visible) & 0xFFFF) != 0;
}

TFGridCell* AsciiRenderer::CellOf(const TFObjectRecord* object) { return tfFindGridCell(cells_, object); }

void AsciiRenderer::BeginDocument() {
    TFAttrReport* attrs = Attributes(record_->currentRow);
    std::vector<TFGridCell*> detail, others;
    for (TFBandRecord* band : tfReportBands(record_))
        for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
            if (!tfGridTakesObject(object)) continue;
            auto& cell = cells_.emplace_back(std::make_unique<TFGridCell>(tfGridCellOf(record_, attrs, object, kTextUnits)));
            cell->sequence = int32_t(cells_.size());
            (band == record_->detailBand ? detail : others).push_back(cell.get());
        }
    const auto byEdges = [](const TFGridCell* a, const TFGridCell* b) {
        if (a->left != b->left) return a->left < b->left;
        if (a->right != b->right) return a->right < b->right;
        return a->top < b->top;
    };
    for (auto* list : {&detail, &others}) {
        std::stable_sort(list->begin(), list->end(), byEdges);
        for (TFGridCell* cell : *list) AddToColumns(cell);
    }
    // Column numbers are given only now, because AddToColumns may insert a column in the middle
    // and shift the index of every later one.
    for (size_t j = 0; j < columns_.size(); ++j)
        for (TFGridCell* cell : columns_[j].cells) {
            cell->firstColumn = int32_t(j);
            cell->endColumn = int32_t(j + 1);
        }
}

// Puts a shown cell into the first column, from the left, that fits it, or makes a new one. Take a
// column 10 to 20: a cell 12 to 26 has its middle at 19 and joins, and a detail cell also widens
// the column to 10 to 24, by its width of 14. A cell 18 to 30 has its middle at 24, beyond the
// column, and goes on to the next.
void AsciiRenderer::AddToColumns(TFGridCell* cell) {
    if (!Shows(cell->object)) return;
    const int32_t x = cell->left, r = cell->right, width = r - x;
    const double middle = x + width * 0.5;
    const bool inDetail = cell->object->band == record_->detailBand;
    for (size_t j = 0; j < columns_.size(); ++j) {
        TextColumn& column = columns_[j];
        const int32_t c0 = column.left, c1 = column.right;
        if (x >= c0 && c1 >= middle) {
            if (inDetail && width > c1 - c0) column.right = c0 + width;
        } else if (x == c0 || (x < c0 && c0 <= middle)) {
            // The cell joins the column, which keeps its extent.
        } else if (x < c0) {
            // The cell lies mostly left of this column, so it gets one of its own that is cut off
            // where this one starts, which keeps columns_ ordered by left edge. Before a column at
            // 10, a cell 0 to 12 with its middle at 6 makes a column 0 to 10.
            columns_.insert(columns_.begin() + std::ptrdiff_t(j), TextColumn{x, c0, {cell}});
            return;
        } else {
            continue;
        }
        column.cells.push_back(cell);
        return;
    }
    columns_.push_back(TextColumn{x, r, {cell}});
}

TFTextRegion* AsciiRenderer::CreateRegion(TFBandRecord* band) { return new AsciiRegion(*this, band); }

void AsciiRenderer::AppendField(const std::u16string& text) {
    const std::u16string& quote = options_.quote;
    line_ += quote;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (!options_.keepLineBreaks && (c == u'\n' || c == u'\r')) {
            // LF, LF CR, CR and CR LF each become one blank.
            const char16_t pair = c == u'\n' ? u'\r' : u'\n';
            // Only a mixed pair is taken as one break; two LF in a row still give two blanks.
            if (i + 1 < text.size() && text[i + 1] == pair) ++i;
            line_ += u' ';
            continue;
        }
        // A quote inside a quoted field is doubled, so the field reads back whole.
        if (!quote.empty() && text.compare(i, quote.size(), quote) == 0) {
            line_ += quote;
            line_ += quote;
            // The loop's own increment steps over the last character of the quote, so only the
            // rest is skipped here.
            i += quote.size() - 1;
            continue;
        }
        line_ += c;
    }
    line_ += quote;
    line_ += options_.separator;
}

void AsciiRenderer::WriteLine() {
    line_ += options_.lineEnd;
    if (!line_.empty() && !zvshrFileWriteText(file_, line_.data(), line_.size(), options_.encoding))
        writeError_ = true;
    // Cleared after a failure too, so the next line always starts empty.
    line_.clear();
}

AsciiRegion::AsciiRegion(AsciiRenderer& renderer, TFBandRecord* band) : renderer_(renderer) {
    if (!band) return;
    std::vector<TFObjectRecord*> objects;
    std::vector<TFGridCell> cells;   // this band's placement; the renderer's cells stay as built
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        TFGridCell* cell = renderer.CellOf(object);
        if (!cell || !renderer.Shows(object)) continue;
        objects.push_back(object);
        cells.push_back(*cell);
    }
    std::vector<TFGridCell*> rowCells;
    // The pointers are taken only once cells is complete, since a growing vector would move its
    // elements.
    for (TFGridCell& cell : cells) rowCells.push_back(&cell);
    rows_ = tfAssignGridRows(rowCells);
    if (rows_ <= 0) return;
    if (renderer.record()->processing == kLabelStyle) {
        // Labels keep the grid's own placement, every text column written.
        columns_ = renderer.columnCount();
        const TFGridMatrix grid(rowCells, rows_, columns_);
        matrix_.assign(size_t(rows_) * size_t(columns_), nullptr);
        for (int32_t r = 0; r < rows_; ++r)
            for (int32_t c = 0; c < columns_; ++c)
                if (const TFGridCell* cell = grid.StartingAt(r, c)) slot(r, c) = renderer.CellOf(cell->object);
        // Marks the last column as used even when it is empty, so that Render pads the line up to
        // it.
        lastUsedColumn_ = columns_ - 1;
        collectLines();
        return;
    }
    // One spare column per object leaves room for the columns opened below. Each object opens at
    // most one, so the last column is still empty at every shift and no cell is pushed out of the
    // matrix.
    columns_ = renderer.columnCount() + int32_t(objects.size());
    matrix_.assign(size_t(rows_) * size_t(columns_), nullptr);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int32_t row = cells[i].firstRow;
        int32_t column = cells[i].firstColumn;
        TFGridCell* own = renderer.CellOf(objects[i]);
        if (slot(row, column)) {
            // Move left past the occupants that start right of this object, then open
            // a column of its own just right of where it stopped.
            int32_t stop = column;
            while (stop >= 0 && slot(row, stop) && slot(row, stop)->left > own->left) --stop;
            // With an occupant in column 2 whose left edge is 30 and column 1 empty, an object at
            // 20 stops at 1 and takes column 2, moving the occupant to 3. An object at 40 stops at
            // 2 at once and takes column 3.
            column = stop + 1;
            // Every row is shifted, not just the crowded one, so that cells of one column stay in
            // line across the band. The move runs from the right because source and target
            // overlap.
            for (int32_t r = 0; r < rows_; ++r) {
                std::move_backward(&slot(r, column), &slot(r, columns_ - 1), &slot(r, columns_ - 1) + 1);
                slot(r, column) = nullptr;
            }
            // Objects not yet placed must follow the shift, or they would land one column left of
            // the cells they line up with.
            for (size_t later = i + 1; later < cells.size(); ++later)
                if (cells[later].firstColumn >= column) ++cells[later].firstColumn;
        }
        // The matrix outlives this constructor, so it takes the renderer's cell and not the local
        // copy, whose row and column served only for the placement.
        slot(row, column) = own;
    }
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c)
            if (slot(r, c)) lastUsedColumn_ = std::max(lastUsedColumn_, c);
    collectLines();
}

void AsciiRegion::collectLines() {
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c)
            if (TFGridCell* cell = slot(r, c)) {
                cells_.InsertAt(cells_.count(), TFCellRecord{r, int32_t(objects_.size()), c});
                objects_.push_back(cell);
            }
    // Pointers into cells_ are taken after the last insertion, because growth can move its block.
    // The line lists keep these pointers, so cells_ must not grow from here on.
    std::vector<TFCellRecord*> ordered;
    for (int32_t i = 0; i < cells_.count(); ++i) ordered.push_back(cells_.At(i));
    tfSortCellsByRowColumn(ordered.data(), uint32_t(ordered.size()));
    for (int32_t r = 0; r < rows_; ++r) lines_.push_back(std::make_unique<TFCellList>());
    for (TFCellRecord* cell : ordered) lines_[size_t(cell->row)]->Append(cell);
}

void AsciiRegion::Render(int32_t row, int32_t flag, int32_t) {
    // A band with no shown object writes nothing at all, not even a line end.
    if (rows_ <= 0 || renderer_.failed() || row == TF_RENDER_PAGE_BREAK) return;
    TFReportRecord* record = renderer_.record();
    for (int32_t r = 0; r < rows_; ++r) {
        // The line's cells in column order; an empty column writes an empty field in
        // the opening and closing bands.
        int32_t column = 0;
        TFPtrListIter<TFCellRecord> cells(*lines_[size_t(r)]);
        for (TFCellRecord* cell = cells.First(); cell; cell = cells.Next()) {
            // With cells in columns 0 and 3 and 4 as the last used column, a nonzero flag gives
            // five fields: text, two empty, text, one empty. With a zero flag the same line has
            // just the two texts.
            for (; flag && column < cell->column; ++column) renderer_.AppendField(u"");
            TFObjectRecord* object = objects_[size_t(cell->object)]->object;
            renderer_.AppendField(tfObjectRowText(record, renderer_.Attributes(row), object, row));
            column = cell->column + 1;
        }
        for (; flag && column <= lastUsedColumn_; ++column) renderer_.AppendField(u"");
        renderer_.WriteLine();
        if (renderer_.failed()) return;
    }
}

}  // namespace

int32_t tfSaveReportAsText(TFReportRecord* record, const std::u16string& path, const TFTextSaveOptions& options) {
    if (path.empty()) return -1;
    TFOutputFile file(zvshrFileCreate(record->heap, record->groupTag, path.c_str()));
    if (!file.get()) return -1;
    // The file is declared before the renderer and so is destroyed after it, which matters because
    // the renderer holds only a plain pointer to it.
    AsciiRenderer renderer(file.get(), options);
    TFRenderWalker walker(&renderer, record);
    walker.Walk(nullptr, 1);
    if (renderer.failed()) return -1;
    return file.Complete() ? 1 : -1;
}
