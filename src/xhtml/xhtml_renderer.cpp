/*
 * The XHTML page's walk operations, naming and object choice (see xhtml_renderer.h).
 */
#include "xhtml/xhtml_renderer.h"

#include <algorithm>

#include "base/decimal_text.h"
#include "base/units.h"
#include "expr/attr_eval.h"
#include "host/shr/unique_id.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "rows/row_operations.h"
#include "web/absolute_units.h"
#include "web/band_place.h"
#include "web/cell_style.h"
#include "web/html/button_link.h"
#include "web/html/link_address.h"
#include "web/html/text_measure.h"
#include "xhtml/xhtml_gen_args.h"

namespace {

// The report style in which a paged page can hold a single line of labels; see GetRowRange.
constexpr uint16_t kLabelStyle = 2;

bool treeStyle(const TFReportRecord* record) { return record->processing == 8 || record->processing == 9; }

// Button actions a page writes: those the page's switches take, and the row
// actions only on an input form.
bool buttonAccepted(const TFXHTMLGenArgs& args, int32_t action) {
    // Row actions 10 to 13 depend on the input form switch alone and never reach the name lookup
    // below.
    if (action >= 10 && action <= 13) return args.switches.inputForm;
    // Codes outside 1 to 20 pass without a lookup, 0 among them, which is what a button without an
    // action expression counts as. Inside that range the page must have a name for the action.
    return action < 1 || action > 20 || tfButtonActionName(args, action);
}

}  // namespace

// One pass in which each "&" is settled by what follows it: "&Save && exit" becomes "Save & exit".
// An "&" at the very end is dropped too.
std::u16string tfXhtmlLabelText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            out += u'&';
            ++i;
        } else if (text.substr(i).starts_with(u"&nbsp;")) {
            out += u'\u00A0';
            // Five here and one from the loop step over the six characters of "&nbsp;".
            i += 5;
        }
    }
    return out;
}

// The form name is settled here for good: arguments that BeginReport makes later leave it at
// "Default_dataForm".
TFXHTMLRenderer::TFXHTMLRenderer(std::unique_ptr<TFXHTMLGenArgs> args) : args_(std::move(args)) {
    // The form is named after the page's object.
    formName_ = (args_ ? args_->objectName : std::u16string(u"Default")) + u"_dataForm";
}

// The report's own units come back before the arguments go.
TFXHTMLRenderer::~TFXHTMLRenderer() { absoluteUnits_.reset(); }

// Must run before the other walk operations, which use the record, the arguments and the attribute
// evaluator set here without checking them.
void TFXHTMLRenderer::BeginReport(TFReportRecord* record) {
    record_ = record;
    if (!args_) {
        TFXhtmlGenRequest request;
        request.record = record;
        request.xmlData = true;
        args_ = std::make_unique<TFXHTMLGenArgs>(request);
    }
    if (record->units != TF_UNITS_PIXELS) {
        absoluteUnits_ = std::make_unique<TFAbsoluteUnits>(record);
        absoluteUnits_->Begin();
    }
    attrs_ = std::make_unique<TFRecordAttrReport>(record, record->currentRow);
    links_ = std::make_unique<TFLinkAddresses>(record);
}

TFMeasureGrid TFXHTMLRenderer::MeasureGrid() const {
    TFMeasureGrid grid;
    grid.perInch = record_->units == TF_UNITS_PIXELS ? 96 : 1000;
    grid.fontResolution = record_->resolutionY[0] > 0 ? record_->resolutionY[0] : 96;
    return grid;
}

// One evaluator serves every row. The pointer returned is the same each time, so a call for
// another row moves it for earlier holders as well.
TFAttrReport* TFXHTMLRenderer::Attributes(int32_t row) {
    TFAttrReport* attrs = attrs_->get();
    attrs->currentRow = row;
    return attrs;
}

namespace {

// Screen and device get the same resolution, 96 or 1000 to the inch, so the unit conversion yields
// layout lengths: pixels on a pixel report, thousandths of an inch on any other.
TFUnitScale layoutScale(const TFReportRecord* record) {
    TFUnitScale scale;
    scale.units = int16_t(record->units);
    const int32_t dpi = record->units == TF_UNITS_PIXELS ? 96 : 1000;
    scale.screenDpiX = scale.deviceDpiX = scale.screenDpiY = scale.deviceDpiY = dpi;
    return scale;
}

}  // namespace

int32_t TFXHTMLRenderer::LayoutLengthX(int32_t units) const { return tfUnitsToPixelsX(layoutScale(record_), units); }
int32_t TFXHTMLRenderer::LayoutLengthY(int32_t units) const { return tfUnitsToPixelsY(layoutScale(record_), units); }

int32_t TFXHTMLRenderer::OutputLength(int32_t pixels) const {
    if (record_->units == TF_UNITS_PIXELS) return pixels;
    // Adding 48, half the divisor, rounds to nearest for lengths that are not negative: 96 pixels
    // give 1000, 2 give 21. The product is taken in 64 bits because it could overflow 32.
    return int32_t((int64_t(pixels) * 1000 + 48) / 96);
}

void TFXHTMLRenderer::GetRowRange(int32_t* first, int32_t* end, int32_t* step) {
    const TFXHTMLGenArgs& a = *args_;
    const int32_t rows = tfRowCount(record_);
    *step = std::max(tfRowsAcross(record_), 1);
    bool paged = a.pageSize != 0 && !a.templateBuild && !a.nested;
    if (treeStyle(record_)) paged = paged && rows >= 101;
    if (paged) {
        // With 50 rows, 20 to a page, one across and a first row of 40, the page is rows 40 up to
        // but not including 50. A remembered row past the end gives an empty page.
        firstRow_ = std::min(a.firstRowShown, rows);
        const int64_t onPage =
            record_->processing == kLabelStyle && *step > 1 ? *step : int64_t(*step) * a.pageSize;
        endRow_ = int32_t(std::min<int64_t>(firstRow_ + onPage, rows));
    } else if (a.switches.inputForm && a.firstRow >= 0) {
        // The first row is capped before it serves as the clamp's lower bound, which must not
        // exceed the upper one. The last row is exclusive: first 5 and last 3 give the empty range
        // 5 to 5, and a negative last row means through the end.
        firstRow_ = std::min(a.firstRow, rows);
        endRow_ = a.lastRow >= 0 ? std::clamp(a.lastRow, firstRow_, rows) : rows;
    } else {
        firstRow_ = 0;
        endRow_ = rows;
    }
    // Client-side paging walks every row in its first pass; the page keeps its range.
    if (a.pagingMethod == 2 && !a.secondPass) {
        *first = 0;
        *end = rows;
        return;
    }
    *first = firstRow_;
    *end = endRow_;
}

void TFXHTMLRenderer::BeginDocument() {
    TFXHTMLGenArgs& a = *args_;
    currentRow_ = -1;
    TFXHTML10& writer = *a.writer;
    // The style sheet is started only once the page document has opened. If either fails,
    // EndDocument returns at once and delivers nothing.
    documentOpen_ = writer.StartPageDocument(a.templateBuild, a.nested, formName_) >= 0 &&
                    writer.StartStyleSheet() >= 0;
    if (!documentOpen_) return;
    if (!a.switches.fourGLWeb && !a.templateBuild && !a.nested)
        writer.WriteFormStart(formName_.c_str(), u"", u"", u" onSubmit=\"{return false;}\"");
}

void TFXHTMLRenderer::BeginRow(int32_t row, int32_t boundary) {
    currentRow_ = row == 0 && tfRowCount(record_) == 0 ? -1 : row;
    boundary_ = boundary;
}

void TFXHTMLRenderer::WriteRegionAttributes(std::u16string* out, const TFBandRecord* band) {
    const TFXHTMLGenArgs& a = *args_;
    // With 50 rows, the first pass writes row 49 as -1 on the detail band and as 48 on other
    // bands.
    int32_t row = currentRow_;
    const int32_t rows = tfRowCount(record_);
    // The last row of a client-side paged page's first pass is the rows' template.
    if (a.pagingMethod == 2 && !a.secondPass && row == rows - 1)
        row = band == record_->detailBand ? -1 : rows - 2;
    if (a.xmlData && (!a.generateJavaScript || !a.switches.clientEvents)) *out += u" row=\"" + tfDecimalText(row) + u"\"";
    if (a.templateBuild) {
        const size_t at = out->find(u" row=");
        // This cuts from the first " row=" to the end of the string, so anything appended after
        // the row would go with it.
        if (at != std::u16string::npos) out->erase(at);
    }
}

// The tests run in order and the first match wins. Background and foreground bands count as
// headers, and a band matching nothing counts as a group trailer with `level` untouched, so
// callers should set `level` beforehand.
void TFXHTMLRenderer::GetBandKind(const TFBandRecord* band, int32_t* kind, int32_t* level) const {
    bool trailer = false;
    if (band == record_->detailBand) {
        *kind = TF_XHTML_BAND_DETAIL;
    } else if (tfHeaderIndexOfBand(record_, band) >= 0 || band == record_->backgroundBand ||
               band == record_->foregroundBand) {
        *kind = TF_XHTML_BAND_HEADER;
    } else if (band == record_->footerBand) {
        *kind = TF_XHTML_BAND_FOOTER;
    } else if (band == record_->summaryBand) {
        *kind = TF_XHTML_BAND_SUMMARY;
    } else if (const int32_t group = tfGroupLevelOfBand(record_, band, &trailer); group >= 0) {
        *kind = trailer ? TF_XHTML_BAND_GROUP_TRAILER : TF_XHTML_BAND_GROUP_HEADER;
        *level = group;
    } else {
        *kind = TF_XHTML_BAND_GROUP_TRAILER;
    }
}

std::u16string TFXHTMLRenderer::GetBandElementId(const TFBandRecord* band, int32_t row) const {
    return tfBandElementId(record_, args_->objectName, band, row);
}

std::u16string TFXHTMLRenderer::MakeReportElementId() const { return args_->objectName + u"_tabulaform"; }

// In a tree view, objects of any band count as row objects while the boundary given to BeginRow is
// 0.
bool TFXHTMLRenderer::IsRowObject(const TFObjectRecord* object) const {
    return object->band == record_->detailBand || (treeStyle(record_) && boundary_ == 0);
}

// For client name "page", object "total", index 1 and row 42 of a page starting at 40, the class
// is "page_total_1" and the name "page_total_1_2". An unnamed object draws a new number on each
// call, so a caller needing the name twice must keep it.
std::u16string TFXHTMLRenderer::MakeElementName(const TFObjectRecord* object, TFCellStyle* cell, int32_t index) {
    const TFXHTMLGenArgs& a = *args_;
    const std::u16string name =
        object->name && *object->name ? std::u16string(object->name) : u"no_name_" + tfDecimalText(zvshrUniqueId());
    std::u16string shared = a.clientObjectName + u"_" + name;
    if (index >= 0) shared += u"_" + tfDecimalText(index);
    if (IsRowObject(object) && !a.templateBuild) {
        if (cell && (cell->ownClass || cell->noRule)) {
            // The class is shortened to fit the cell's fixed array with its terminator; the
            // returned name keeps its full length.
            const size_t n = std::min(shared.size(), std::size(cell->className) - 1);
            shared.copy(cell->className, n);
            cell->className[n] = 0;
        }
        return shared + u"_" + tfDecimalText(currentRow_ - firstRow_);
    }
    return a.nested ? shared + u"_nested" : shared;
}

bool TFXHTMLRenderer::AcceptsObject(TFObjectRecord* object, const TFCellStyle* cell, const TFCellStyle* band) {
    if (!object) return false;
    const bool autosizedDetail = object->band == record_->detailBand && record_->detailBand->heightAutosize;
    // An object starting exactly at the band's height still passes. A missing cell or band, or a
    // height of 0, skips the test.
    if (cell && band && band->height > 0 && cell->top > band->height && !autosizedDetail) return false;
    switch (object->kind) {
    case TF_OBJ_ELLIPSE:
    case TF_OBJ_ROUNDRECTANGLE:
    case TF_OBJ_TABLEBLOB:
    case TF_OBJ_CROSSTAB:
    case TF_OBJ_OLE: return false;
    case TF_OBJ_LINE:
        if (!cell || cell->height == 0) return false;
        break;
    case TF_OBJ_GRAPH:
        if (!args_->renderGraph) return false;
        break;
    case TF_OBJ_BUTTON: {
        auto* button = reinterpret_cast<TFButtonRecord*>(object);
        const int32_t action = button->action ? tfEvalAttrLong(Attributes(currentRow_), button->action) : 0;
        if (!buttonAccepted(*args_, action)) return false;
        break;
    }
    default: break;
    }
    // Visibility is evaluated last, for the current row; an object without the attribute is
    // visible.
    return !object->visible || tfEvalAttrLong(Attributes(currentRow_), object->visible) != 0;
}

bool TFXHTMLRenderer::RenderObject(TFObjectRecord* object, TFCellStyle* cell, const TFCellStyle* band,
                                   const std::u16string& text, bool sortHook) {
    if (!AcceptsObject(object, cell, band)) return false;
    RenderObjectByKind(object, cell, text, sortHook);
    return true;
}
