/*
 * The page layout visitor (see layout.h): band measurement and the lower edges of the
 * layout objects. The pass itself is in layout_pass.cpp.
 */
#include "paint/layout/layout.h"

#include <algorithm>
#include <cstdlib>

#include "expr/attr_eval.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_measure.h"
#include "objects/column_object.h"
#include "objects/compute_object.h"
#include "objects/bitmap_object.h"
#include "objects/button_object.h"
#include "objects/gob.h"
#include "objects/graph_object.h"
#include "objects/groupbox_object.h"
#include "objects/inkpic_object.h"
#include "objects/line_object.h"
#include "objects/nested_report_object.h"
#include "objects/shape_objects.h"
#include "objects/tableblob_object.h"
#include "objects/text_object.h"
#include "paint/layout/layout_pass.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/layout/page_table.h"
#include "paint/layout/text_height.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"

namespace {

bool isHeaderBand(const TFReportRecord* record, const TFBandRecord* band) {
    for (const TFBandRecord* header = record->headerBands; header; header = header->next)
        if (header == band) return true;
    return false;
}

bool isGroupBand(const TFReportRecord* record, const TFBandRecord* band) {
    // Starts at the "none" code, so a band for which the lookup leaves it alone counts as no group
    // band.
    uint16_t code = TF_NBAND_NONE;
    tfNestedSlotOfBand(record, band, &code);
    return code == TF_NBAND_GROUP_HEADER || code == TF_NBAND_GROUP_TRAILER;
}

// The 0-based index of the last primary row. A missing or empty buffer gives 0, so callers still
// have a row to measure for.
int32_t lastRowOf(const TFReportRecord* record) {
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    return rows && rows->rowCount() ? int32_t(rows->rowCount()) - 1 : 0;
}

// Sets a layout state bit for the length of a scope and puts the word back after.
class StateBit {
public:
    StateBit(TFReportRecord* record, uint32_t bit) : record_(record), saved_(record->layoutState) {
        record->layoutState |= bit;
    }
    // Because the whole word goes back, a change made to another bit of layoutState inside the
    // scope is lost too.
    ~StateBit() { record_->layoutState = saved_; }
    StateBit(const StateBit&) = delete;
    StateBit& operator=(const StateBit&) = delete;

private:
    TFReportRecord* record_;
    uint32_t saved_;
};

// Swaps a pointer member for the length of a scope.
template <typename T>
class Borrow {
public:
    // The old value is saved in the initializer list, before the body overwrites the slot. The
    // slot must outlive the Borrow, which writes to it again at the end; nested scopes unwind in
    // reverse order.
    Borrow(T& slot, T value) : slot_(slot), saved_(slot) { slot = value; }
    ~Borrow() { slot_ = saved_; }
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;

private:
    T& slot_;
    T saved_;
};

} // namespace

int32_t tfBorderExtraHeight(int32_t borderStyle) {
    switch (borderStyle) {
    case 1: return 4;
    case 2: case 4: return 1;
    case 3: case 7: case 8: return 5;
    case 5: case 6: return 2;
    default: return 0;
    }
}

// sliding_ receives this object as its TFObjectMeasure, so sliding calculations come back to the
// private Declared, Design, Measured and Visible methods below. Those answer from attrs_, row_ and
// measureDc_, which is why sliding is asked only while Measuring has them set.
TFLayout::TFLayout(TFTabulaform* report, HDC__* dc, bool fullPass)
    : report_(report), record_(report->record()), dc_(dc), fullPass_(fullPass),
      scale_(tfLayoutScale(report->record(), false, 0, 0)), sliding_(report->record(), *this) {}

int TFLayout::VisitDetailBand(TFBand&) {
    TFReportRecord* r = record_;
    if (!(r->state1 & TF_STATE1_PRINTING)) {
        // With drawing suspended, a report without a tree record only notes that a layout is due
        // and answers 0. Once a later visit gets past this test the mark is cleared, since that
        // visit does the work. Printing skips both steps.
        if ((r->state1 & TF_STATE1_DRAWING_SUSPENDED) && !r->treeRecord) {
            r->layoutState |= TF_LAYOUT_PENDING;
            return 0;
        }
        r->layoutState &= ~TF_LAYOUT_PENDING;
    }
    // The screen measures the autosizing header, footer and summary bands on every
    // pass (with rows or without), so that it never keeps a printer's heights; a
    // change places the view's bands again as a new size would.
    if (!(r->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) && StoreBandHeights(dc_) && r->window &&
        !tfIsNestedChild(r))
        if (TFPaintService* service = tfPaintService(report_)) tfSetPaintViewSize(service, r->clientWidth, r->clientHeight);
    const TFDataBuffer* rows = tfBufferByKind(r->table, TF_BUFFER_PRIMARY);
    // Without rows the page table no longer describes anything and is freed. Only a full pass goes
    // on from here to run the layout pass.
    if (!rows || rows->rowCount() == 0) {
        tfFreePageTable(r);
        if (!fullPass_) return 0;
    }
    TFLayoutPass pass(*this);
    return pass.Run();
}

int TFLayout::VisitHeaderBand(TFBand& band) { return BandVisit(band.record(), 0, dc_); }
int TFLayout::VisitFooterBand(TFBand& band) { return BandVisit(band.record(), lastRowOf(record_), dc_); }
int TFLayout::VisitSummaryBand(TFBand& band) { return BandVisit(band.record(), lastRowOf(record_), dc_); }

int32_t TFLayout::BandVisit(TFBandRecord* band, int32_t row, HDC__* given) {
    // A negative value means "not known yet" to MeasureBandObjects. Without this reset the band
    // would be measured with the space found below the objects of whichever band came before it.
    record_->bandBottomSpace = -1;
    HDC dc = nullptr;
    // Only an autosizing band needs a context, because MeasureBand just converts the design height
    // of the others.
    if (band->heightAutosize) dc = given ? given : GetDC(record_->window);
    const int32_t height = MeasureBand(band, row, dc, 0, nullptr);
    // Only a context fetched here is released; one passed in stays with the caller.
    if (dc && dc != given) ReleaseDC(record_->window, dc);
    return tfPixelsToUnitsY(scale_, height);
}

bool TFLayout::AutosizedBands() const {
    for (const TFBandRecord* header = record_->headerBands; header; header = header->next)
        if (header->heightAutosize) return true;
    return (record_->footerBand && record_->footerBand->heightAutosize) ||
           (record_->summaryBand && record_->summaryBand->heightAutosize);
}

bool TFLayout::StoreBandHeights(HDC__* dc) {
    bool changed = false;
    auto store = [&](TFBandRecord* band, int32_t row) {
        if (!band || !band->heightAutosize) return;
        const int32_t height = BandVisit(band, row, dc);
        // Compared before the new height replaces the kept one, and gathered with |= so that one
        // changed band is enough while the bands after it are still measured and stored.
        changed |= height != band->autosizedHeight;
        band->autosizedHeight = height;
    };
    for (TFBandRecord* header = record_->headerBands; header; header = header->next) store(header, 0);
    store(record_->footerBand, lastRowOf(record_));
    store(record_->summaryBand, lastRowOf(record_));
    return changed;
}

// Sets up what the object methods read (row_, measureDc_ and attrs_), runs the callable, and puts
// the former values back, so a measurement started inside another returns to the outer one's row
// and context.
template <class Slide>
int32_t TFLayout::Measuring(int32_t row, HDC__* dc, Slide slide) {
    Borrow<int32_t> rowScope(row_, row);
    Borrow<HDC__*> dcScope(measureDc_, dc);
    // In MM_TEXT one logical unit is one device pixel, which lets text extents be added to the
    // pixel positions. The mode is left set on the context afterwards.
    if (dc) SetMapMode(dc, MM_TEXT);
    TFRecordAttrReport attrs(record_, row);
    attrs.get()->scale = scale_;
    // Declared after attrs, so it is undone first and attrs_ does not point at an evaluator
    // already destroyed.
    Borrow<TFAttrReport*> attrScope(attrs_, attrs.get());
    return slide();
}

int32_t TFLayout::MeasureBand(TFBandRecord* band, int32_t row, HDC__* dc, int32_t spaceLeft, int* overflow) {
    const int32_t base = tfUnitsToPixelsY(scale_, band->height);
    // A fixed band returns before anything is evaluated: dc may be null, and overflow is left as
    // the caller set it.
    if (!band->heightAutosize) return base;
    return Measuring(row, dc, [&] { return MeasureBandObjects(band, base, spaceLeft, overflow); });
}

int32_t TFLayout::MeasureBandObjects(TFBandRecord* band, int32_t base, int32_t spaceLeft, int* overflow) {
    // An object without a visible attribute is shown; otherwise a nonzero value for the row shows
    // it.
    auto visible = [&](const TFObjectRecord* object) {
        return !object->visible || tfEvalAttrLong(attrs_, object->visible) != 0;
    };
    // The space the design leaves under its lowest visible object, taken from declared positions
    // and not from measured heights. With base 100 and a lowest edge at 80 it is 20, so an object
    // that grows to end at 130 makes the band 150. The value stays in the record and serves later
    // rows until it is set negative again.
    if (record_->bandBottomSpace < 0) {
        int32_t lowest = -1;
        for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
            TFObjectBounds b;
            if (!visible(object) || !tfObjectBounds(object, &b)) continue;
            const int32_t bottom = (b.y ? tfEvalAttrLong(attrs_, b.y) : 0) + (b.height ? tfEvalAttrLong(attrs_, b.height) : 0) +
                                   (b.border ? tfBorderExtraHeight(tfEvalAttrLong(attrs_, b.border)) : 0);
            lowest = std::max(lowest, bottom);
        }
        // No visible object with bounds leaves lowest at -1 and gives 0; an object reaching below
        // the band's design height gives 0 as well, not a negative space.
        record_->bandBottomSpace = lowest < 0 ? 0 : std::max(0, base - lowest);
    }
    const int32_t bottomSpace = record_->bandBottomSpace;

    // Header, footer and summary bands are measured once; the others once per row,
    // where chains of sliding objects share their computed positions.
    const bool memoize = !(band == record_->summaryBand || band == record_->footerBand) &&
                         !isHeaderBand(record_, band);
    // A nonzero answer means the band was prepared here and needs the matching call with false,
    // which the guard below makes on every way out, exceptions included.
    const int prepared = memoize ? sliding_.PrepareBand(band, true) : 0;
    struct Unprepare {
        TFSlidingObject& sliding;
        TFBandRecord* band;
        int prepared;
        ~Unprepare() {
            if (prepared) sliding.PrepareBand(band, false);
        }
    } unprepare{sliding_, band, prepared};
    // A band measured once per row lays out each nested child once per row.
    struct HeightCache {
        TFReportRecord* record;
        TFBandRecord* band;
        bool on;
        void use(bool cacheOn) const {
            if (!on) return;
            for (TFObjectRecord* object = band->firstObject; object; object = object->next)
                if (object->kind == TF_OBJ_REPORT) tfNestedUseHeightCache(record, object, cacheOn);
        }
        ~HeightCache() { use(false); }
    } heightCache{record_, band, memoize};
    // Called only once the guard exists, so an exception part way through still switches the cache
    // off.
    heightCache.use(true);

    int32_t height = base;
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        if (!visible(object)) continue;
        TFGob* gob = tfCreateGob(record_, object);
        if (!gob) continue;
        int32_t extent = 0;
        {
            // The bit covers just the visit of this one object. The gob is declared after it, so
            // it is deleted before the state word is restored.
            StateBit measuring(record_, TF_LAYOUT_MEASURING);
            struct Owned {
                TFGob* gob;
                ~Owned() { delete gob; }
            } owned{gob};
            // Accept calls back the Visit method for the object's kind, which answers the object's
            // lower edge in pixels for row_.
            extent = gob->Accept(*this) + bottomSpace;
        }
        // A nested report goes on across the page end by itself.
        if (overflow && object->kind != TF_OBJ_REPORT && (spaceLeft < 0 || extent + bottomSpace > spaceLeft))
            *overflow = 1;
        // Starting from base, the height can only grow, so short or empty rows keep the design
        // height.
        height = std::max(height, extent);
    }
    if (band == record_->detailBand) record_->lastDetailHeight = height;
    return height;
}

int32_t TFLayout::SlidY(TFObjectRecord* object, int32_t row, HDC__* dc) {
    return Measuring(row, dc, [&] { return sliding_.SlideUpY(object, row); });
}

int32_t TFLayout::SlidX(TFObjectRecord* object, int32_t row, HDC__* dc) {
    return Measuring(row, dc, [&] { return sliding_.SlideLeftX(object, row); });
}

int32_t TFLayout::HeightForRow(TFObjectRecord* object, int32_t row, HDC__* dc) {
    return Measuring(row, dc, [&] { return ObjectHeight(object, true); });
}

int32_t TFLayout::NestedTopOffset(TFObjectRecord* object, int32_t row, HDC__* dc) {
    return Measuring(row, dc, [&] { return sliding_.NestedTopOffset(object, row); });
}

// Shared by DeclaredHeight, which never measures, and by MeasuredHeight and HeightForRow, which
// may. Text is measured only if the caller allows it, the object autosizes its height and a
// context is set; otherwise the height attribute is evaluated.
int32_t TFLayout::ObjectHeight(TFObjectRecord* object, bool mayAutosize) {
    TFObjectBounds b;
    // attrs_ is null outside Measuring, and the answer is then 0; the same holds for an object
    // without bounds.
    if (!attrs_ || !tfObjectBounds(object, &b)) return 0;
    if (!(mayAutosize && (object->flags & TF_OBJF_HEIGHT_AUTOSIZE) && measureDc_))
        return b.height ? tfEvalAttrLong(attrs_, b.height) : 0;
    TFPaintService* service = tfPaintService(report_);
    // measureCaps_ belongs to the layout object, so what is learned about a device can serve the
    // next text measured.
    return service ? tfNeededTextHeight(*service, object, attrs_, row_, measureDc_, &measureCaps_) : 0;
}

// The row argument is ignored here and in the methods like it: attrs_ is already bound to the row
// given to Measuring, so callers must ask about that same row.
int32_t TFLayout::DeclaredX(TFObjectRecord* object, int32_t) {
    TFObjectBounds b;
    return attrs_ && tfObjectBounds(object, &b) && b.x ? tfEvalAttrLong(attrs_, b.x) : 0;
}
int32_t TFLayout::DeclaredWidth(TFObjectRecord* object, int32_t) {
    TFObjectBounds b;
    return attrs_ && tfObjectBounds(object, &b) && b.width ? tfEvalAttrLong(attrs_, b.width) : 0;
}
// Takes no row: the attribute is read through tfAttrConstPixels, where DeclaredX evaluates it for
// the row being measured.
int32_t TFLayout::DesignX(TFObjectRecord* object) {
    TFObjectBounds b;
    return attrs_ && tfObjectBounds(object, &b) && b.x ? tfAttrConstPixels(attrs_, b.x) : 0;
}
int32_t TFLayout::DesignWidth(TFObjectRecord* object) {
    TFObjectBounds b;
    return attrs_ && tfObjectBounds(object, &b) && b.width ? tfAttrConstPixels(attrs_, b.width) : 0;
}
int32_t TFLayout::DeclaredY(TFObjectRecord* object, int32_t) {
    TFObjectBounds b;
    return attrs_ && tfObjectBounds(object, &b) && b.y ? tfEvalAttrLong(attrs_, b.y) : 0;
}
int32_t TFLayout::DeclaredHeight(TFObjectRecord* object, int32_t) { return ObjectHeight(object, false); }
int32_t TFLayout::MeasuredHeight(TFObjectRecord* object, int32_t) { return ObjectHeight(object, true); }
// With no measurement running, the object counts as visible, unlike the positions and sizes, which
// answer 0.
bool TFLayout::Visible(TFObjectRecord* object, int32_t) {
    return !object->visible || !attrs_ || tfEvalAttrLong(attrs_, object->visible) != 0;
}

// For y 40, height 20 and border style 3, the edge is 65 with the border and 60 without. An object
// that slides up takes its y from sliding_, so its edge follows the objects above it.
int32_t TFLayout::ObjectBottom(TFObjectRecord* object, bool mayAutosize, bool withBorder) {
    TFObjectBounds b;
    if (!attrs_ || !tfObjectBounds(object, &b)) return 0;
    const int32_t y = tfSlidesUp(object) ? sliding_.SlideUpY(object, row_) : DeclaredY(object, row_);
    const int32_t height = ObjectHeight(object, mayAutosize);
    const int32_t border = withBorder && b.border ? tfBorderExtraHeight(tfEvalAttrLong(attrs_, b.border)) : 0;
    return y + height + border;
}

int TFLayout::VisitText(TFTextGob& gob) { return ObjectBottom(gob.record(), true, false); }
int TFLayout::VisitCompute(TFComputeGob& gob) { return ObjectBottom(gob.record(), true, false); }
int TFLayout::VisitColumn(TFColumnGob& gob) { return ObjectBottom(gob.record(), true, true); }

int TFLayout::VisitBitmap(TFBitmapGob& gob) { return ObjectBottom(gob.record(), true, false); }
// Passes false for mayAutosize, as the group box does, so the declared height counts even when the
// object's autosize flag is set.
int TFLayout::VisitButton(TFButtonGob& gob) { return ObjectBottom(gob.record(), false, false); }
int TFLayout::VisitEllipse(TFEllipseGob& gob) { return ObjectBottom(gob.record(), true, false); }
int TFLayout::VisitGroupBox(TFGroupBoxGob& gob) { return ObjectBottom(gob.record(), false, false); }
int TFLayout::VisitInkPic(TFInkPicGob& gob) { return ObjectBottom(gob.record(), true, false); }
int TFLayout::VisitRect(TFRectGob& gob) { return ObjectBottom(gob.record(), true, false); }
int TFLayout::VisitRoundRect(TFRoundRectGob& gob) { return ObjectBottom(gob.record(), true, false); }
int TFLayout::VisitTableBlob(TFTableBlobGob& gob) { return ObjectBottom(gob.record(), true, false); }

// A line: its upper end plus the distance between its ends, and the pixel it ends on.
int TFLayout::VisitLine(TFLineGob& gob) {
    if (!attrs_) return 0;
    const auto* line = reinterpret_cast<const TFLineRecord*>(gob.record());
    const int32_t y1 = line->y1 ? tfEvalAttrLong(attrs_, line->y1) : 0;
    const int32_t y2 = line->y2 ? tfEvalAttrLong(attrs_, line->y2) : 0;
    // This comes to the larger y plus one whichever way the line runs: ends at 30 and 10 give 10 +
    // 20 + 1 = 31.
    return std::min(y1, y2) + std::abs(y2 - y1) + 1;
}

int TFLayout::VisitGraph(TFGraphGob& gob) { return ObjectBottom(gob.record(), true, false); }

// The OLE kind has no class of its own yet, so no object reaches this slot; it answers
// the lower edge of its kind once the kind's class calls it.
int TFLayout::VisitOle(TFOleGob&) { return 0; }

// A nested report that autosizes its height ends where its child's rows laid out for
// the row end (its border below them when it trails the child's footer); one that
// does not, at its declared height. A child that cannot be retrieved keeps the
// declared height.
int TFLayout::VisitReport(TFReportGob& gob) {
    TFObjectRecord* object = gob.record();
    const int32_t declared = ObjectBottom(object, false, false);
    if (!attrs_) return declared;
    const int32_t top = tfSlidesUp(object) ? sliding_.SlideUpY(object, row_) : DeclaredY(object, row_);
    // Done before the autosize test, so an object of fixed height also has its child retrieved and
    // laid out for the row. Outside a measurement the visitor's own context is used.
    const int32_t laidOut = LayOutChild(object, row_, measureDc_ ? measureDc_ : dc_, top, DeclaredHeight(object, row_));
    // Only a negative answer means failure. A child laid out to height 0 is valid and puts the
    // lower edge at top.
    if (laidOut < 0 || !(object->flags & TF_OBJF_HEIGHT_AUTOSIZE)) return declared;
    const auto* r = reinterpret_cast<const TFNestedReportRecord*>(object);
    // With top 50, a child 200 high, a trailing footer and border style 1, the edge is 50 + 200 +
    // 4 = 254.
    int32_t bottom = top + laidOut;
    if ((r->reportFlags & TF_NESTED_TRAIL_FOOTER) && r->border)
        bottom += tfBorderExtraHeight(tfEvalAttrLong(attrs_, r->border));
    return bottom;
}

int32_t TFLayout::LayOutChild(TFObjectRecord* object, int32_t row, HDC__* dc, int32_t top, int32_t height) {
    TFNestedLink* link = tfNestedLinkOf(record_);
    // Positions the pass published stand for a row of the detail band and, while the
    // pass visits them, of the group bands; a child of another band, or of a band
    // measured while its positions are not yet known, starts a page of its own.
    const bool inRow = object->band == record_->detailBand || (groupVisit_ && isGroupBand(record_, object->band));
    TFNestedPublished saved;
    if (link) {
        // The link is shared by the report's nested objects, so the pass's values are set aside,
        // replaced by this object's for the one call, and put back below for the next object.
        saved = link->published;
        link->published.startOffset = top;
        link->published.objectHeight = height;
        link->published.objectAutosizes = (object->flags & TF_OBJF_HEIGHT_AUTOSIZE) != 0;
        link->published.bandHeight = BandSpace(object->band);
        // valid is only ever cleared here. Where the pass published no position, a detail or group
        // child is not given one by this call.
        if (!inRow) link->published.valid = false;
    }
    TFNestedReport nested;
    const int32_t laidOut = nested.RetrieveAndBind(record_, true, object, row, dc);
    if (link) {
        const uint16_t overflow = link->flags & TF_NLINK_OVERFLOW;
        link->published = saved;
        link->flags |= overflow;
    }
    return laidOut;
}

// Sums the design heights of the header bands and looks for the band in the same walk. Headers of
// 30 and 20 pixels give 50 for an object in either, while a footer of 40 gives 40.
int32_t TFLayout::BandSpace(const TFBandRecord* band) const {
    if (!band || band == record_->detailBand) return 0;
    int32_t height = 0;
    bool header = false;
    for (const TFBandRecord* h = record_->headerBands; h; h = h->next) {
        height += tfUnitsToPixelsY(scale_, h->height);
        header = header || h == band;
    }
    return header ? height : tfUnitsToPixelsY(scale_, band->height);
}

void TFLayout::LayoutNestedBand(TFBandRecord* band, int32_t row) {
    if (!(record_->state2 & TF_STATE2_NESTED) || !band || band->heightAutosize) return;
    // This runs outside Measuring, where attrs_ may be null, so it brings its own evaluator for
    // the row with the current scale.
    TFRecordAttrReport attrs(record_, row);
    attrs.get()->scale = scale_;
    // Tells LayOutChild that the positions published by the pass hold for a group band during this
    // visit; otherwise it would mark them invalid.
    Borrow<bool> groupVisit(groupVisit_, isGroupBand(record_, band));
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        if (object->kind != TF_OBJ_REPORT) continue;
        TFObjectBounds b;
        const bool bounds = tfObjectBounds(object, &b);
        const int32_t top = bounds && b.y ? tfEvalAttrLong(attrs.get(), b.y) : 0;
        const int32_t height = bounds && b.height ? tfEvalAttrLong(attrs.get(), b.height) : 0;
        // The height answered is dropped: a fixed band does not grow, and the call is made for its
        // effect of retrieving and laying out the child.
        LayOutChild(object, row, dc_, top, height);
    }
}
