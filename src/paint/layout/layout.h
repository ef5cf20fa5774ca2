/*
 * The page layout visitor. Visiting the detail band runs the report's layout pass
 * (layout_pass.h) and answers the laid-out height; visiting a header, footer or
 * summary band answers the band's height for one row in report units; visiting a
 * layout object answers the object's lower edge in the row being measured, from
 * which autosized band heights come. The other visits do nothing and answer 1.
 * A TFLayout lives on its creator's stack for one call.
 */
#pragma once
#include <cstdint>

#include "base/units.h"
#include "model/visitor.h"
#include "paint/layout/sliding.h"
#include "paint/paint_context.h"

struct HDC__;
struct TFBandRecord;
struct TFObjectRecord;
struct TFReportRecord;
struct TFAttrReport;

class TFLayout : public ITFVisitor, private TFObjectMeasure {
public:
    // fullPass: compute the autosized heights of the header, footer and summary
    // bands before laying out rows (also when the report has no rows).
    TFLayout(TFTabulaform* report, HDC__* dc, bool fullPass);

    int VisitTabulaform(TFTabulaform&) override { return 1; }
    int VisitGroup(TFGroup&) override { return 1; }
    int VisitBackgroundBand(TFBand&) override { return 1; }
    int VisitDetailBand(TFBand& band) override;
    int VisitFooterBand(TFBand& band) override;
    int VisitForegroundBand(TFBand&) override { return 1; }
    int VisitHeaderBand(TFBand& band) override;
    int VisitSummaryBand(TFBand& band) override;
    int VisitBitmap(TFBitmapGob&) override;
    int VisitButton(TFButtonGob&) override;
    int VisitColumn(TFColumnGob& gob) override;
    int VisitCompute(TFComputeGob& gob) override;
    int VisitCrosstab(TFCrosstabGob&) override { return 0; }   // never adds height
    int VisitEllipse(TFEllipseGob&) override;
    int VisitGraph(TFGraphGob&) override;
    int VisitGroupBox(TFGroupBoxGob&) override;
    int VisitInkPic(TFInkPicGob&) override;
    int VisitLine(TFLineGob&) override;
    int VisitOle(TFOleGob&) override;
    int VisitRect(TFRectGob&) override;
    int VisitReport(TFReportGob&) override;
    int VisitRoundRect(TFRoundRectGob&) override;
    int VisitTableBlob(TFTableBlobGob&) override;
    int VisitText(TFTextGob& gob) override;

    // The band's height for the row in device pixels: its design height, or for a
    // band that autosizes the largest lower edge of its visible objects plus the
    // space its design leaves below them, never below the design height. With an
    // overflow out (the detail band in the pass), *overflow becomes 1 when an object
    // does not fit in spaceLeft.
    int32_t MeasureBand(TFBandRecord* band, int32_t row, HDC__* dc, int32_t spaceLeft, int* overflow);
    // Lays out, for the 0-based row, the children of the band's nested objects unless
    // the band autosizes (autosized bands lay theirs out while measured); children not
    // yet retrieved for the row are retrieved first. The pass says which bands show
    // around the row and publishes where a group band stands before visiting it.
    void LayoutNestedBand(TFBandRecord* band, int32_t row);
    // Measures each autosizing header band (for row 0), the footer and the summary
    // band (for the last row, row 0 without rows) with dc (the window's when none)
    // and keeps the height in the band record, where tfGetBandHeight reads it.
    // True when a kept height changed.
    bool StoreBandHeights(HDC__* dc);
    // Whether a header band, the footer or the summary band autosizes.
    bool AutosizedBands() const;

    // The object's y and x for the 0-based row as sliding moves them, the autosizing
    // neighbours measured with dc: where the view finds a sliding object on screen.
    int32_t SlidY(TFObjectRecord* object, int32_t row, HDC__* dc);
    int32_t SlidX(TFObjectRecord* object, int32_t row, HDC__* dc);
    // The object's height for the 0-based row as the pass measures it with dc: the
    // height of its text for the row when it autosizes its height (0 for no text),
    // else its declared height.
    int32_t HeightForRow(TFObjectRecord* object, int32_t row, HDC__* dc);
    // Where the nested report object's child starts in the row when it begins a page
    // of its own (TFSlidingObject::NestedTopOffset), measured with dc.
    int32_t NestedTopOffset(TFObjectRecord* object, int32_t row, HDC__* dc);

    void SetRecordWidths(bool on) { recordWidths_ = on; }
    bool GetRecordWidths() const { return recordWidths_; }
    // The scale measurements use; the pass sets the printer's while it lays out for one.
    void SetScale(const TFUnitScale& scale) { scale_ = scale; }
    const TFUnitScale& scale() const { return scale_; }
    TFTabulaform* report() const { return report_; }
    HDC__* dc() const { return dc_; }
    bool fullPass() const { return fullPass_; }

private:
    // What sliding asks of the objects, answered for the measurement running.
    int32_t DeclaredX(TFObjectRecord* object, int32_t row) override;
    int32_t DeclaredWidth(TFObjectRecord* object, int32_t row) override;
    int32_t DesignX(TFObjectRecord* object) override;
    int32_t DesignWidth(TFObjectRecord* object) override;
    int32_t DeclaredY(TFObjectRecord* object, int32_t row) override;
    int32_t DeclaredHeight(TFObjectRecord* object, int32_t row) override;
    int32_t MeasuredHeight(TFObjectRecord* object, int32_t row) override;
    bool Visible(TFObjectRecord* object, int32_t row) override;
    int32_t ObjectHeight(TFObjectRecord* object, bool mayAutosize);
    // What slide answers while the row is measured with dc.
    template <class Slide>
    int32_t Measuring(int32_t row, HDC__* dc, Slide slide);
    // The autosizing band's height from its objects (at least base), inside Measuring.
    int32_t MeasureBandObjects(TFBandRecord* band, int32_t base, int32_t spaceLeft, int* overflow);

    // The band visits' answer: the band measured for the row in report units with
    // dc, or the window's context when none is given and the band autosizes.
    int32_t BandVisit(TFBandRecord* band, int32_t row, HDC__* dc);
    // The laid-out height of the nested object's child for the row (as
    // TFNestedReport::RetrieveAndBind answers), the child starting at the object's
    // top in the row and as high as declared (device pixels).
    int32_t LayOutChild(TFObjectRecord* object, int32_t row, HDC__* dc, int32_t top, int32_t height);
    // The height a band other than the detail band gives its nested objects' children
    // (the header bands together); 0 for the detail band.
    int32_t BandSpace(const TFBandRecord* band) const;
    // Rule of the ordinary objects: y for the row plus the height (measured when the
    // object autosizes and may), plus the border's extra for a column.
    int32_t ObjectBottom(TFObjectRecord* object, bool mayAutosize, bool withBorder);

    TFTabulaform* report_;
    TFReportRecord* record_;
    HDC__* dc_;
    bool fullPass_;
    bool recordWidths_ = false;
    int32_t row_ = 0;
    HDC__* measureDc_ = nullptr;       // the context of the measurement running
    TFDeviceCaps measureCaps_;         // what the measuring contexts' devices answered
    bool groupVisit_ = false;          // the pass visits a group band's nested objects
    TFAttrReport* attrs_ = nullptr;    // attribute evaluation for the row measured
    TFUnitScale scale_;
    TFSlidingObject sliding_;
};

// Extra pixels below an object for its border style: 1 -> 4; 2, 4 -> 1; 3, 7, 8 ->
// 5; 5, 6 -> 2; none for other styles and for kinds without a border.
int32_t tfBorderExtraHeight(int32_t borderStyle);
