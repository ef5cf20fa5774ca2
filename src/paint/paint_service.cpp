/*
 * The paint service object (paint_service.h): its construction with the edit-style
 * painters, the paint context of a pass, attribute evaluation for the current row,
 * the face's edit-style slots and the object visits, each handing its object to the
 * painter of its kind.
 */
#include "paint/paint_service.h"
#include "paint/rendering_engine.h"

#include "model/report_object.h"
#include "model/report_record.h"
#include "objects/bitmap_object.h"
#include "objects/button_object.h"
#include "objects/column_object.h"
#include "objects/compute_object.h"
#include "objects/crosstab_object.h"
#include "objects/groupbox_object.h"
#include "objects/inkpic_object.h"
#include "objects/line_object.h"
#include "objects/nested_report_object.h"
#include "objects/shape_objects.h"
#include "objects/tableblob_object.h"
#include "objects/text_object.h"
#include "paint/edit_style_painters.h"
#include "paint/embedded_paint.h"
#include "paint/gdi_cache.h"
#include "paint/layout/layout_scale.h"
#include "paint/paint_context.h"
#include "paint/rendering_engine.h"
#include "paint/shape_paint.h"
#include "paint/text_paint.h"
#include "rows/report_eval.h"

// Members are built in the order the header declares them, not the order written here: measure_
// must stay declared ahead of sliding_, which is handed a reference to it. measure_ itself gets
// *this while the service is still under construction, which works because its constructor only
// stores the reference. The painters and the sliding are tied to this one report for the service's
// whole life, while context_ and attrs_ start empty until a pass needs them.
TFPaintService::TFPaintService(TFTabulaform* report)
    : report_(report), checkBox_(std::make_unique<TFCheckBoxPainter>(report)),
      dropDown_(std::make_unique<TFDropDownPainter>(report)),
      radio_(std::make_unique<TFRadioButtonPainter>(report)), measure_(*this),
      sliding_(report->record(), measure_) {}

// The body runs before the members are destroyed and reaches the record through report_, so the
// report and its record must still exist when the service goes.
TFPaintService::~TFPaintService() {
    tfFreePaintCaches(record());
    // A report that goes without its control takes its renderer along.
    tfDestroyScreenRenderer(record());
}

TFReportRecord* TFPaintService::record() const { return report_->record(); }

// Installs a context without taking ownership and hands back the one it replaces, so that passes
// can nest. With an outer context A and an inner B the sequence is A, B, A, null: the evaluator
// survives the return to A and is dropped only at the final null.
TFPaintContext* TFPaintService::SetPaintContext(TFPaintContext* context) {
    TFPaintContext* before = context_;
    context_ = context;
    if (!context) attrs_.reset();
    return before;
}

// One evaluator serves the whole pass, built on first use and brought up to date on every call.
// Ask again after currentRow changes rather than keeping the pointer: a kept one still evaluates
// for the old row until the next call, and it dangles once a null context is installed.
TFAttrReport* TFPaintService::Attributes() {
    TFReportRecord* rec = record();
    if (!attrs_) attrs_ = std::make_unique<TFRecordAttrReport>(rec, rec->currentRow);
    TFAttrReport* attrs = attrs_->get();
    // The evaluator outlives the row it was built for. Built at row 4 and asked again at row 5, it
    // would otherwise go on answering for row 4.
    attrs->currentRow = rec->currentRow;
    // Positions and sizes in the output device's pixels: the printer's while printing.
    attrs->scale = tfPaintScale(rec);
    return attrs;
}

// Null only for a null report. The new service is registered with the report after its constructor
// returns, so nothing in that constructor may call this function: it would find no service and
// start building another. The downcast relies on SetPaintService being given nothing but a
// TFPaintService.
TFPaintService* tfPaintService(TFTabulaform* report) {
    if (!report) return nullptr;
    if (!report->paintService()) report->SetPaintService(new TFPaintService(report));
    return static_cast<TFPaintService*>(report->paintService());
}

int tfPaintWithContext(TFTabulaform* report, TFPaintContext* context) {
    TFPaintService* service = tfPaintService(report);
    if (!service) return 0;
    TFPaintContext* before = service->SetPaintContext(context);
    // The visits read the context through the service, so the walk has to finish before the
    // previous one goes back. For an outermost pass that previous context is null, and restoring
    // it also frees the evaluator.
    const int answer = report->Accept(*service->GetVisitor());
    service->SetPaintContext(before);
    return answer;
}

// The edit-style slots belong to their painters.
int TFPaintService::ToggleCheckBox(int32_t x, int32_t y) { return checkBox_->ToggleCheckBox(x, y); }
int TFPaintService::GetCheckBoxTextRect(int32_t row, int32_t columnIndex, RECT* rect) {
    return checkBox_->GetCheckBoxTextRect(row, columnIndex, rect);
}
void TFPaintService::InvalidateCheckBoxFocus(RECT* rect, TFObjectRecord* item, bool invalidate) {
    checkBox_->InvalidateCheckBoxFocus(rect, item, invalidate);
}
int TFPaintService::OpenDropDown(int32_t x, int32_t y) { return dropDown_->OpenDropDown(x, y); }
int TFPaintService::GetDropDownTextRect(int32_t row, int32_t columnIndex, RECT* rect, int32_t minimumHeight) {
    return dropDown_->GetDropDownTextRect(row, columnIndex, rect, minimumHeight);
}
void TFPaintService::InvalidateClientRect(const RECT* rect) { dropDown_->InvalidateClientRect(rect); }
void TFPaintService::PositionDropDownList(int32_t columnIndex, const RECT& itemRect, int32_t listHeight,
                                          int32_t minimumWidth) {
    dropDown_->PositionDropDownList(columnIndex, itemRect, listHeight, minimumWidth);
}
void TFPaintService::ShowDropDownList(HWND list, HWND owner, int32_t code) {
    dropDown_->ShowDropDownList(list, owner, code);
}
void TFPaintService::PlaceDropDownList(int32_t minimumWidth) { dropDown_->PlaceDropDownList(minimumWidth); }
int TFPaintService::SelectRadioButton(int32_t xOrCode, int32_t yOrIndex) {
    return radio_->SelectRadioButton(xOrCode, yOrIndex);
}
int TFPaintService::GetRadioButtonRect(int32_t row, int32_t columnIndex, RECT* rect) {
    return radio_->GetRadioButtonRect(row, columnIndex, rect);
}
void TFPaintService::InvalidateRadioFocus(const RECT& rect, TFObjectRecord* item, bool invalidate) {
    radio_->InvalidateRadioFocus(rect, item, invalidate);
}

// Object visits.
int TFPaintService::VisitBitmap(TFBitmapGob& gob) { return tfPaintBitmap(*this, gob); }
// Each painter receives the service itself, through which it reaches the context, the evaluator
// and the caches, and its answer goes back to the walk unchanged. The picture painter, for one,
// answers 0 when its bordered rectangle misses the update and 1 once it has drawn.
int TFPaintService::VisitButton(TFButtonGob& gob) { return tfPaintButton(*this, gob); }
int TFPaintService::VisitColumn(TFColumnGob& gob) { return tfPaintColumn(*this, gob); }
int TFPaintService::VisitCompute(TFComputeGob& gob) { return tfPaintCompute(*this, gob); }
int TFPaintService::VisitCrosstab(TFCrosstabGob& gob) { return tfPaintCrosstab(*this, gob); }
int TFPaintService::VisitEllipse(TFEllipseGob& gob) { return tfPaintEllipse(*this, gob); }
int TFPaintService::VisitGraph(TFGraphGob& gob) { return tfPaintGraph(*this, gob); }
int TFPaintService::VisitGroupBox(TFGroupBoxGob& gob) { return tfPaintGroupBox(*this, gob); }
int TFPaintService::VisitInkPic(TFInkPicGob& gob) { return tfPaintInkPic(*this, gob); }
int TFPaintService::VisitLine(TFLineGob& gob) { return tfPaintLine(*this, gob); }
int TFPaintService::VisitOle(TFOleGob& gob) { return tfPaintOle(*this, gob); }
int TFPaintService::VisitRect(TFRectGob& gob) { return tfPaintRect(*this, gob); }
int TFPaintService::VisitReport(TFReportGob& gob) { return tfPaintNestedReport(*this, gob); }
int TFPaintService::VisitRoundRect(TFRoundRectGob& gob) { return tfPaintRoundRect(*this, gob); }
int TFPaintService::VisitTableBlob(TFTableBlobGob& gob) { return tfPaintTableBlob(*this, gob); }
int TFPaintService::VisitText(TFTextGob& gob) { return tfPaintText(*this, gob); }
