/*
 * The label style's copies of the detail objects and the outlines of its cells (see
 * definition/label_report.h). The copies are made here, beside the painter, because
 * they are placed with the objects' geometry and their side blocks.
 */
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "definition/label_report.h"
#include "definition/report_block.h"
#include "definition/report_factory.h"
#include "definition/report_width.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "expr/expr_walk.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_message.h"
#include "model/report_record.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/layout/sliding.h"
#include "paint/paint_context.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "rows/report_eval.h"

namespace {

constexpr uint16_t kCopyFlag = TF_OBJF_GENERATED_COPY;
constexpr uint16_t kOval = 3, kRectangle = 5;
constexpr int16_t kMsgOversizedSheet = 3290;

// The kinds copied into the cells: those that draw from their attributes alone and
// keep no drawing resources of their own in their records.
bool copiedKind(uint16_t kind) { return kind == TF_OBJ_TEXT || kind == TF_OBJ_COLUMN || kind == TF_OBJ_COMPUTE; }

// The size of a copied kind's record in memory.
size_t recordSize(uint16_t kind) {
    switch (kind) {
    case TF_OBJ_TEXT: return sizeof(TFTextRecord);
    case TF_OBJ_COLUMN: return sizeof(TFColumnRecord);
    default: return sizeof(TFComputeRecord);
    }
}

int32_t word(const TFReportRecord* record, int index) { return record->labelLayout[index]; }

// A place attribute's value in report units, for the first row.
int32_t unitsOf(TFReportRecord* record, TFAttrValue* value) {
    if (!value) return 0;
    if (!value->expr) return value->constant.whole;
    TFRecordAttrReport attrs(record, 0);
    attrs.get()->scale = TFUnitScale{};   // pixels at full size: the value as written
    return tfEvalAttrLong(attrs.get(), value);
}

TFAttrValue* constant(TFReportRecord* record, int32_t value, uint16_t unit) {
    const std::u16string text = zvshrUtf8ToUtf16(std::to_string(value));
    TFAttrValue* made = tfCompileReportExprQuietly(record, text.c_str(), TF_ATTR_WHOLE);
    if (made) made->unit = unit;
    return made;
}

// The value made again from its text, its row references moved down by the cell.
TFAttrValue* shifted(TFReportRecord* record, const TFAttrValue* value, int32_t cell) {
    TFAttrValue* copy = tfCompileReportExprQuietly(record, value->text, tfAttrKind(value));
    if (!copy) return nullptr;
    copy->unit = value->unit;
    if (copy->expr) tfSetExprRowOffset(copy->expr, int16_t(cell));
    return copy;
}

// Labels across times down, 0 when it passes what the copies can number.
int64_t copiesOf(const TFReportRecord* record) {
    const int64_t product = tfLabelProduct(word(record, TF_LABEL_COLUMNS), word(record, TF_LABEL_ROWS));
    return product > TF_MAX_LABELS ? 0 : std::max<int64_t>(product, 0);
}

}  // namespace

void TFLabelTF::CellOf(const TFReportRecord* record, int32_t cell, int32_t* column, int32_t* row) {
    const int32_t across = std::max(word(record, TF_LABEL_COLUMNS), 1);
    const int32_t down = std::max(word(record, TF_LABEL_ROWS), 1);
    if (word(record, TF_LABEL_TOPDOWN)) {
        *column = cell / down;
        *row = cell % down;
    } else {
        *row = cell / across;
        *column = cell % across;
    }
}

TFLabelTF::~TFLabelTF() {
    RemoveLabelCopies();
    if (hidden_) tfFreeExpr(record()->heap, hidden_);
}

void TFLabelTF::BuildLabelCopies() {
    TFReportRecord* r = record();
    TFBandRecord* detail = r->detailBand;
    if (!detail) return;
    // A sheet of labels is a printed page: the report shows as its print preview.
    r->state1 |= TF_STATE1_PRINT_PREVIEW;
    // Labels show the detail band alone.
    for (TFBandRecord* band : {r->summaryBand, r->footerBand})
        if (band) band->height = 0;
    for (TFBandRecord* band = r->headerBands; band; band = band->next) band->height = 0;
    for (TFGroupRecord* g = r->groups; g; g = g->next) {
        if (g->header) g->header->height = 0;
        if (g->trailer) g->trailer->height = 0;
    }
    const int32_t copies = int32_t(copiesOf(r));
    if (!hidden_) hidden_ = tfCompileReportExprQuietly(r, u"0", TF_ATTR_WHOLE);
    TFAttrValue* visible = tfCompileReportExprQuietly(r, u"1\tif(getrow()>rowcount(),0,1)", TF_ATTR_WHOLE);
    TFObjectRecord* end = detail->lastObject;
    for (TFObjectRecord* source = detail->firstObject; source && !(source->flags & kCopyFlag);) {
        TFObjectRecord* next = source == end ? nullptr : source->next;
        if (copiedKind(source->kind)) {
            auto known = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.record == source; });
            if (known == sources_.end()) known = sources_.insert(sources_.end(), Source{source, source->visible});
            for (int32_t cell = 0; cell < copies; ++cell) MakeCopy(source, known->visible, cell, visible);
            source->visible = hidden_;
        }
        source = next;
    }
    if (visible) tfFreeExpr(r->heap, visible);
    // A sheet without cells keeps the detail band's own height.
    if (copies > 0) detail->height = (word(r, TF_LABEL_HEIGHT) + word(r, TF_LABEL_ROWS_SPACING)) * word(r, TF_LABEL_ROWS);
    r->labelCopies = copies;
    tfComputeReportWidth(r);
}

void TFLabelTF::MakeCopy(TFObjectRecord* source, TFAttrValue* ownVisible, int32_t cell, TFAttrValue* visible) {
    TFReportRecord* r = record();
    const size_t size = recordSize(source->kind);
    auto* object = static_cast<TFObjectRecord*>(zvshrPoolAlloc(r->heap, size, 0));
    std::memcpy(object, source, size);
    object->flags |= kCopyFlag;
    object->sideBlock = nullptr;
    tfEnsureGobSideBlock(r, object)->instance = uint16_t(cell + 1);
    Copy copy{object, {}};
    auto made = [&](TFAttrValue* value) {
        if (value) copy.made.push_back(value);
        return value;
    };

    int32_t column = 0, row = 0;
    CellOf(r, cell, &column, &row);
    const int32_t labelWidth = word(r, TF_LABEL_WIDTH), labelHeight = word(r, TF_LABEL_HEIGHT);
    const int32_t x0 = (labelWidth + word(r, TF_LABEL_COLUMNS_SPACING)) * column;
    const int32_t y0 = (labelHeight + word(r, TF_LABEL_ROWS_SPACING)) * row;
    TFObjectBoundSlots slots;
    bool cut = false;
    if (tfObjectBoundSlots(object, &slots)) {
        int32_t x = unitsOf(r, *slots.x) + x0, y = unitsOf(r, *slots.y) + y0;
        int32_t width = unitsOf(r, *slots.width), height = unitsOf(r, *slots.height);
        // Held within the cell: one unit more than the label may show.
        x = std::max(x, x0);
        y = std::max(y, y0);
        if (x + width > x0 + labelWidth + 1) width = x0 + labelWidth + 1 - x;
        if (y + height > y0 + labelHeight + 1) height = y0 + labelHeight + 1 - y;
        cut = width < 1 || height < 1;
        *slots.x = made(constant(r, x, TF_UNIT_HORIZONTAL));
        *slots.y = made(constant(r, y, TF_UNIT_VERTICAL));
        *slots.width = made(constant(r, std::max(width, 0), TF_UNIT_HORIZONTAL));
        *slots.height = made(constant(r, std::max(height, 0), TF_UNIT_VERTICAL));
    }
    if (object->kind == TF_OBJ_COLUMN) reinterpret_cast<TFColumnRecord*>(object)->rowInDetail += cell;
    if (object->kind == TF_OBJ_COMPUTE) {
        auto* compute = reinterpret_cast<TFComputeRecord*>(object);
        if (compute->expression) compute->expression = made(shifted(r, compute->expression, cell));
    }
    const TFAttrValue* base = ownVisible ? ownVisible : object->kind == TF_OBJ_COLUMN ? nullptr : visible;
    object->visible = base ? made(shifted(r, base, cell)) : nullptr;
    if (cut) object->visible = hidden_;

    tfInsertBandObject(r->detailBand, object, nullptr);
    copies_.push_back(std::move(copy));
}

void TFLabelTF::WriteSyntax(TFTextBuffer& out) const {
    // Writing leaves the report as it was: the copies are made again afterwards.
    TFLabelCopiesAside aside(const_cast<TFLabelTF*>(this));
    TFTabulaform::WriteSyntax(out);
}

TFLabelCopiesAside::TFLabelCopiesAside(TFTabulaform* report) : exceptions_(std::uncaught_exceptions()) {
    auto* label = dynamic_cast<TFLabelTF*>(report);
    // Sources are hidden even on a sheet without cells, where no copy stands.
    if (!label || (label->copies_.empty() && label->sources_.empty())) return;
    label_ = label;
    label_->RemoveLabelCopies();
}

TFLabelCopiesAside::~TFLabelCopiesAside() {
    if (label_ && std::uncaught_exceptions() == exceptions_) label_->BuildLabelCopies();
}

void TFLabelTF::RemoveLabelCopies() {
    TFReportRecord* r = record();
    TFBandRecord* band = r->detailBand;
    for (auto it = copies_.rbegin(); it != copies_.rend(); ++it) {
        TFObjectRecord* object = it->record;
        tfUnlinkBandObject(band, object);
        for (TFAttrValue* value : it->made) tfFreeExpr(r->heap, value);
        tfFreeGobSideBlock(r, object);
        if (r->pointedObject == object) r->pointedObject = nullptr;
        zvshrPoolFree(r->heap, object);
    }
    copies_.clear();
    // A source that a Modify destroyed meanwhile is no longer in the band.
    for (TFObjectRecord* object = band ? band->firstObject : nullptr; object; object = object->next) {
        auto source = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.record == object; });
        if (source != sources_.end()) object->visible = source->visible;
    }
    sources_.clear();
    r->labelCopies = 0;
}

void TFLabelTF::TellOversizedSheet() {
    TFReportRecord* r = record();
    const int32_t across = word(r, TF_LABEL_COLUMNS), down = word(r, TF_LABEL_ROWS);
    if (toldOversized_ || tfLabelProduct(across, down) <= TF_MAX_LABELS) return;
    // Told before the box shows: a repaint under it lays out again.
    toldOversized_ = true;
    tfShowReportMessage(r, kMsgOversizedSheet, {across, down});
}

void TFLabelTF::PaintLabelShapes(void* context) {
    auto* ctx = static_cast<TFPaintContext*>(context);
    TFReportRecord* r = record();
    if (!ctx || !ctx->dc) return;
    const int64_t product = tfLabelProduct(word(r, TF_LABEL_COLUMNS), word(r, TF_LABEL_ROWS));
    if (product > TF_MAX_LABELS) return;
    const int32_t count = product > 0 ? int32_t(product) : 1;
    const TFUnitScale scale = tfPaintScale(r);
    HGDIOBJ pen = SelectObject(ctx->dc, GetStockObject(BLACK_PEN));
    HGDIOBJ brush = SelectObject(ctx->dc, GetStockObject(HOLLOW_BRUSH));
    const int32_t labelWidth = word(r, TF_LABEL_WIDTH), labelHeight = word(r, TF_LABEL_HEIGHT);
    for (int32_t cell = 0; cell < count; ++cell) {
        int32_t column = 0, row = 0;
        CellOf(r, cell, &column, &row);
        const int32_t x0 = (labelWidth + word(r, TF_LABEL_COLUMNS_SPACING)) * column;
        const int32_t y0 = (labelHeight + word(r, TF_LABEL_ROWS_SPACING)) * row;
        const int32_t left = tfDocToClientPaneX(r, tfUnitsToPixelsX(scale, x0));
        const int32_t right = left + tfUnitsToPixelsX(scale, labelWidth) + 1;
        const int32_t top = tfDetailDocToClientY(r, int64_t(ctx->rowTop) + tfUnitsToPixelsY(scale, y0));
        const int32_t bottom = top + tfUnitsToPixelsY(scale, labelHeight) + (row + 1 == word(r, TF_LABEL_ROWS) ? 0 : 1);
        switch (word(r, TF_LABEL_SHAPE)) {
        case kOval: Ellipse(ctx->dc, left, top, right, bottom); break;
        case kRectangle: Rectangle(ctx->dc, left, top, right, bottom); break;
        default:
            RoundRect(ctx->dc, left, top, right, bottom, tfUnitsToPixelsX(scale, word(r, TF_LABEL_ELLIPSE_WIDTH)),
                      tfUnitsToPixelsY(scale, word(r, TF_LABEL_ELLIPSE_HEIGHT)));
        }
    }
    SelectObject(ctx->dc, pen);
    SelectObject(ctx->dc, brush);
}

namespace {

// The factory makes label reports through this maker, placed when the engine is loaded.
const bool labelMakerPlaced = [] {
    tfPlaceReportMaker(2, [](TFReportRecord* record) -> TFTabulaform* { return new TFLabelTF(record); });
    return true;
}();

} // namespace
