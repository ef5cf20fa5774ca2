/*
 * The paint service of one report: the report's ITFVisitor for painting (the walk
 * over the bands, the detail band with its rows, and one visit per object kind,
 * each handing the object to its kind's painter) and its primary face
 * (model/paint_service_face.h): fonts, pens and brushes through the report's caches,
 * colours, the view size, borders and bevels, the row focus indicator and the
 * edit-style painters. One paint pass installs a paint context, has the report
 * object accept the visitor face and puts the previous context back
 * (tfPaintWithContext). Painters draw only through the context's device context.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "model/paint_service_face.h"
#include "model/visitor.h"
#include "paint/layout/sliding.h"
#include "paint/object_place.h"
#include "paint/sheet_places.h"
#include "platform/win32_types.h"

struct TFAttrReport;
struct TFBandRecord;
struct TFBrushRun;
struct TFDeviceCaps;
struct TFPenRun;
struct TFReportRecord;
class TFCheckBoxPainter;
class TFDropDownPainter;
class TFRadioButtonPainter;
class TFRecordAttrReport;

class TFPaintService final : public ITFPaintService, public ITFVisitor {
public:
    explicit TFPaintService(TFTabulaform* report);
    ~TFPaintService() override;
    TFPaintService(const TFPaintService&) = delete;
    TFPaintService& operator=(const TFPaintService&) = delete;

    TFTabulaform* report() const { return report_; }
    TFReportRecord* record() const;
    // The context of the pass running; null between passes.
    TFPaintContext* context() const { return context_; }
    // The screen's column places, kept while print preview has the columns laid out
    // for its pages across (given back when the preview ends).
    std::optional<TFSheetPlaces>& screenSheetPlaces() { return screenSheetPlaces_; }
    // The sheet's places just ahead of the user's change an open TFSheetChangeScope
    // takes into the screen's places; none without such a scope.
    std::optional<TFSheetPlaces>& sheetBeforeChange() { return sheetBeforeChange_; }
    // Attribute evaluation for the report's current row, during a pass.
    TFAttrReport* Attributes();

    TFCheckBoxPainter& checkBoxPainter() { return *checkBox_; }
    TFRadioButtonPainter& radioButtonPainter() { return *radio_; }
    TFDropDownPainter& dropDownPainter() { return *dropDown_; }

    // ITFPaintService
    ITFVisitor* GetVisitor() override { return this; }
    void Destroy() override { delete this; }
    TFPaintContext* SetPaintContext(TFPaintContext* context) override;
    void PaintRowFocusIndicator() override;
    void ReleaseGdiCache(bool keep) override;
    void SetBackground(const TFBackgroundRun& background, TFPaintContext* context) override;
    void SelectFont(TFFontRecord* font, TFPaintContext* context, bool measureOnly, int16_t unshared) override;
    int BuildLogFont(TFFontRecord* font, LOGFONTW* out, HDC dc) override;
    void SetTextColor(int32_t color, TFPaintContext* context) override;
    void FreeBandGdiObjects() override;
    void SetViewSize(int16_t width, int16_t height) override;
    int ToggleCheckBox(int32_t x, int32_t y) override;
    int GetCheckBoxTextRect(int32_t row, int32_t columnIndex, RECT* rect) override;
    void InvalidateCheckBoxFocus(RECT* rect, TFObjectRecord* item, bool invalidate) override;
    int OpenDropDown(int32_t x, int32_t y) override;
    int GetDropDownTextRect(int32_t row, int32_t columnIndex, RECT* rect, int32_t minimumHeight) override;
    void InvalidateClientRect(const RECT* rect) override;
    void PositionDropDownList(int32_t columnIndex, const RECT& itemRect, int32_t listHeight,
                              int32_t minimumWidth) override;
    void ShowDropDownList(HWND list, HWND owner, int32_t code) override;
    void PlaceDropDownList(int32_t minimumWidth) override;
    int SelectRadioButton(int32_t xOrCode, int32_t yOrIndex) override;
    int GetRadioButtonRect(int32_t row, int32_t columnIndex, RECT* rect) override;
    void InvalidateRadioFocus(const RECT& rect, TFObjectRecord* item, bool invalidate) override;
    void DrawBorder(TFPaintContext* context, TFObjectRecord* object, const RECT& rect, int32_t style,
                    const RECT* clip) override;
    void DrawBevel(HDC dc, int32_t ringWidth, const RECT& outer, const RECT& inner, const RECT* clip,
                   const COLORREF colours[4]) override;
    void InflateByBorder(int32_t style, const RECT& in, RECT* out) override;
    void GetBorderWidths(int32_t style, int32_t widths[4], SIZE* size) override;

    // Pens and brushes of the shape painters, resolved like fonts (unshared: an entry
    // of the owner's own).
    void SelectPen(TFPenRun& pen, TFPaintContext* context, bool unshared);
    void SelectBrush(TFBrushRun& brush, TFPaintContext* context, bool unshared);

    // ITFVisitor
    int VisitTabulaform(TFTabulaform& report) override;
    int VisitGroup(TFGroup&) override { return 1; }
    int VisitBackgroundBand(TFBand& band) override;
    int VisitDetailBand(TFBand& band) override;
    int VisitFooterBand(TFBand& band) override;
    int VisitForegroundBand(TFBand& band) override;
    int VisitHeaderBand(TFBand& band) override;
    int VisitSummaryBand(TFBand&) override { return 1; }   // painted after the last row
    int VisitBitmap(TFBitmapGob& gob) override;
    int VisitButton(TFButtonGob& gob) override;
    int VisitColumn(TFColumnGob& gob) override;
    int VisitCompute(TFComputeGob& gob) override;
    int VisitCrosstab(TFCrosstabGob& gob) override;
    int VisitEllipse(TFEllipseGob& gob) override;
    int VisitGraph(TFGraphGob& gob) override;
    int VisitGroupBox(TFGroupBoxGob& gob) override;
    int VisitInkPic(TFInkPicGob& gob) override;
    int VisitLine(TFLineGob& gob) override;
    int VisitOle(TFOleGob& gob) override;
    int VisitRect(TFRectGob& gob) override;
    int VisitReport(TFReportGob& gob) override;
    int VisitRoundRect(TFRoundRectGob& gob) override;
    int VisitTableBlob(TFTableBlobGob& gob) override;
    int VisitText(TFTextGob& gob) override;

    // Sliding of the objects of the band instance painted.
    TFSlidingObject& sliding() { return sliding_; }
    // The objects of a band instance (group header or trailer, detail, summary) for a
    // row, each a column for its own row of an n-up line (detail_band.cpp).
    int PaintRowObjects(TFBandRecord* band, int32_t row);

private:
    // The bands in their order until one answers 0 (report_walk.cpp).
    void WalkBands(TFTabulaform& report);
    // A band that does not repeat with the rows, for the first or the last visible row.
    int PaintLayerBand(TFBandRecord* band, bool firstRow);
    int PaintBandObjects(TFBandRecord* band);
    void AcceptObject(TFObjectRecord* object);
    // BuildLogFont for a device whose caps are known (caps.dc null: none).
    int ResolveLogFont(TFFontRecord* font, LOGFONTW* out, const TFDeviceCaps& caps);

    TFTabulaform* report_;
    std::optional<TFSheetPlaces> screenSheetPlaces_;
    std::optional<TFSheetPlaces> sheetBeforeChange_;
    std::unique_ptr<TFCheckBoxPainter> checkBox_;
    std::unique_ptr<TFDropDownPainter> dropDown_;
    std::unique_ptr<TFRadioButtonPainter> radio_;
    TFPaintContext* context_ = nullptr;
    std::unique_ptr<TFRecordAttrReport> attrs_;
    TFPaintMeasure measure_;
    TFSlidingObject sliding_;
};

// The report's paint service, made on first use; the report object destroys it.
TFPaintService* tfPaintService(TFTabulaform* report);
// The view's new size through the service (SetViewSize), and the record's page height
// from it: outside print preview a page is the room the view has for rows; in preview
// the page is the printer's, which the layout pass keeps there.
void tfSetPaintViewSize(TFPaintService* service, int16_t width, int16_t height);
// One paint pass: installs the context, has the report accept the visitor face and
// puts the previous context back. Answers the walk's answer (1).
int tfPaintWithContext(TFTabulaform* report, TFPaintContext* context);

// The index of the animation entry of the object and row; with add a new one is
// appended ({object, row, period, owner value, tick 0, restart 1}; the period is the
// caller's to store) when none exists; -1 otherwise.
int32_t tfFindAnimationEntry(TFReportRecord* record, TFObjectRecord* object, int32_t row, int32_t ownerValue,
                             bool add);
// An object's text whose font has an escapement; alignment bit 0 centred, bit 1 right.
// In metafile output the reference context measures.
void tfDrawEscapementText(TFPaintContext* context, const char16_t* text, const RECT& rect, const LOGFONTW& font,
                          int32_t alignment, bool metafileOutput);
