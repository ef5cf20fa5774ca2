/*
 * The base of the HTML layouts (see html_renderer.h).
 */
#include "web/html/html_renderer.h"

#include <algorithm>

#include "base/decimal_text.h"
#include "base/units.h"
#include "base/web_template_resource.h"
#include "definition/report_block.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/unique_id.h"
#include "model/band_record.h"
#include "model/graph_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "web/band_place.h"
#include "web/cell_style.h"
#include "web/html/graph_picture.h"
#include "web/html/link_address.h"
#include "web/html_gen_args.h"
#include "web/text_grid.h"

namespace {

constexpr uint16_t kLabelStyle = 2;

// The record is cast by its kind tag alone, so an object's kind must match its real record type.
// Kinds without an appended HTML field give null, which WriteTextEvents takes as nothing to
// append.
TFAttrValue* appendedHtmlOf(const TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_TEXT: return reinterpret_cast<const TFTextRecord*>(object)->appendedHtml;
    case TF_OBJ_COMPUTE: return reinterpret_cast<const TFComputeRecord*>(object)->appendedHtml;
    case TF_OBJ_COLUMN: return reinterpret_cast<const TFColumnRecord*>(object)->appendedHtml;
    default: return nullptr;
    }
}

// A computed field whose expression text begins with "*" shows a picture.
bool computesPicture(const TFObjectRecord* object) {
    // The cast is unchecked: call this only for an object of kind TF_OBJ_COMPUTE, as
    // WriteObjectEvents does. A missing expression, a missing text or an empty text counts as no
    // picture.
    const auto* compute = reinterpret_cast<const TFComputeRecord*>(object);
    return compute->expression && compute->expression->text && compute->expression->text[0] == u'*';
}

}  // namespace

TFHTMLOutput::TFHTMLOutput(TFReportRecord* record) : text{record->heap, 0, nullptr, 0, 0} {}

TFHTMLOutput::~TFHTMLOutput() {
    // A text still held here goes back to the heap it came from, so that heap must outlive this
    // object. A receiver that takes the text over has to clear the pointer, or the text would be
    // freed twice.
    if (text.text) zvshrPoolFree(text.heap, text.text);
}

// The arguments are kept by reference, and the report, its evaluator and its links stay unset
// until BeginReport. The template may be null; AppendSection then appends nothing.
TFHTMLRenderer::TFHTMLRenderer(TFHTMLGenArgs& args)
    : args_(args), template_(tfWebTemplate()), templateArgs_(args) {}

// Defined here because the header only forward-declares TFRecordAttrReport and TFLinkAddresses,
// and unique_ptr needs the complete types to delete them.
TFHTMLRenderer::~TFHTMLRenderer() = default;

// Has to run before the other steps: they read record_, and Attributes and links() dereference
// what is created here. A second call replaces the evaluator and the links, so pointers taken from
// them earlier become invalid.
void TFHTMLRenderer::BeginReport(TFReportRecord* record) {
    record_ = record;
    attrs_ = std::make_unique<TFRecordAttrReport>(record, record->currentRow);
    links_ = std::make_unique<TFLinkAddresses>(record);
}

void TFHTMLRenderer::GetRowRange(int32_t* first, int32_t* end, int32_t* step) {
    tfWholeRowRange(record_, first, end, step);
    // A paged page returns from this block, so the input form's row limits below apply only when
    // paging is off or the page size is not positive.
    if (args_.pageMode && args_.pageSize > 0) {
        // One page of the interactive page's rows, from the page the report shows; a
        // sheet of several labels across pages by one line of labels.
        const int32_t rows = *end;
        *first = std::clamp(args_.firstRowShown, 0, rows);
        const int32_t across = record_->processing == kLabelStyle ? record_->labelLayout[TF_LABEL_COLUMNS] : 1;
        // With a step of 1, a page size of 20 and row 40 shown first of 50, the range is 40 to 50,
        // since 60 is cut to the row count. Labels three across give three rows whatever the page
        // size. The product is taken in 64 bits so that a large page size cannot overflow.
        const int64_t shown = across > 1 ? across : int64_t(*step) * args_.pageSize;
        *end = int32_t(std::min<int64_t>(rows, int64_t(*first) + shown));
        return;
    }
    if (args_.switches.inputForm && args_.firstRow >= 0) {
        const int32_t rows = *end;
        *first = std::min(args_.firstRow, rows);
        // The last row is used as an exclusive end, and a negative one keeps the whole end. The
        // lower bound keeps the range from running backwards: with 10 rows, first 4 and last 2
        // give 4 to 4, an empty range.
        if (args_.lastRow >= 0) *end = std::clamp(args_.lastRow, *first, rows);
    }
}

void TFHTMLRenderer::BeginDocument() {
    TFHTML32& writer = *args_.writer;
    if (!args_.pageMode) {
        if (!args_.formAction.empty()) writer.WriteFormStart(u"", u"POST", args_.formAction.c_str(), nullptr);
        return;
    }
    currentRow_ = -1;
    // EndDocument closes the division under this same switch, and the data form under the
    // fourGLWeb test below; each pair of conditions has to stay alike or the page's elements no
    // longer balance.
    if (args_.switches.clientCallbackable) {
        const std::u16string division = u"<DIV ID=\"" + args_.objectName + u"\" >\r\n";
        writer.AppendHead(division.c_str(), true);
    }
    if (args_.generateJavaScript) WritePageScript();
    if (!args_.switches.fourGLWeb) {
        const std::u16string form = args_.objectName + u"_dataForm";
        // The submit handler returns false, so the browser does not post this form by itself, for
        // example when Enter is pressed in an input.
        writer.WriteFormStart(form.c_str(), u"", u"", u" onSubmit=\"{return false;}\"");
    }
}

void TFHTMLRenderer::BeginRow(int32_t row, int32_t boundary) {
    const TFDataBuffer* primary = record_->table ? tfBufferByKind(record_->table, TF_BUFFER_PRIMARY) : nullptr;
    // An empty report is still walked with row 0; as -1 it fails the row tests below and in
    // ShowsSelected, so no row data is read for it.
    currentRow_ = row == 0 && (!primary || primary->rowCount() == 0) ? -1 : row;
    // The rows' client objects, on a page whose script makes the client object.
    if (boundary != 0 || !args_.pageMode || !args_.generateJavaScript || currentRow_ < 0 || !primary ||
        uint32_t(currentRow_) >= primary->rowCount())
        return;
    const bool queryMode = (record_->state1 & TF_STATE1_QUERYMODE) != 0;
    // A page that renders shared data as the slave creates no row objects of its own, except in
    // query mode, where it counts as an ordinary page.
    const bool secondary = args_.switches.shareDataRendering && args_.shareDataRenderingAsSlave && !queryMode;
    std::u16string script;
    const bool created = args_.switches.inputForm && !secondary;
    if (created) WriteRowCreation(&script, *primary, uint32_t(currentRow_));
    // Runs after WriteRowCreation because it has to know whether a row object was made: `created`
    // decides which key the information object carries. Both go into one script element.
    if (args_.switches.clientScriptable) WriteRowInfoCreation(&script, *primary, uint32_t(currentRow_), created);
    AppendScriptElement(script);
}

void TFHTMLRenderer::EndDocument(TFRenderOutput* output) {
    TFHTML32& writer = *args_.writer;
    // The frames the drop-down columns' lists stand in follow the rows; each carries
    // its own script.
    if (!trailingHtml_.empty()) writer.WriteText(trailingHtml_.c_str());
    if (args_.pageMode) {
        if (!args_.switches.fourGLWeb) writer.WriteFormEnd();
        if (args_.switches.clientCallbackable) writer.AppendTail(u"</DIV>\r\n", false);
        if (args_.generateJavaScript) WriteFormCompletion();
    } else if (!args_.formAction.empty()) {
        writer.WriteFormEnd();
    }
    // Only a TFHTMLOutput receives the page; with a null output or one of another class the cast
    // gives null and the text is not handed over.
    if (auto* page = dynamic_cast<TFHTMLOutput*>(output)) writer.WriteDocument(&page->text);
}

// There is one evaluator for the whole renderer, and each call moves it to the given row. A
// pointer kept from an earlier call therefore follows the latest row; ask again before evaluating
// for another one.
TFAttrReport* TFHTMLRenderer::Attributes(int32_t row) {
    TFAttrReport* attrs = attrs_->get();
    attrs->currentRow = row;
    return attrs;
}

bool TFHTMLRenderer::IsObjectRendered(TFObjectRecord* object, const TFCellStyle* cell,
                                      const TFCellStyle* enclosing) {
    if (!object) return false;
    // An enclosing height below 1 sets no limit. With a height of 100, an object whose top is 100
    // is kept and one at 101 is dropped.
    if (cell && enclosing && enclosing->height >= 1 && enclosing->height < cell->top) return false;
    switch (object->kind) {
    case TF_OBJ_BITMAP:
    case TF_OBJ_COLUMN:
    case TF_OBJ_COMPUTE:
    case TF_OBJ_TEXT:
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_GROUPBOX: return true;
    // A line needs its cell to be judged: asked without one, it counts as not rendered.
    case TF_OBJ_LINE: return cell && cell->height != 0;
    case TF_OBJ_GRAPH: return args_.renderGraph;
    case TF_OBJ_BUTTON: {
        if ((record_->state1 & TF_STATE1_PRINT_PREVIEW) && !(record_->state3 & TF_STATE3_PREVIEW_BUTTONS))
            return false;
        auto* button = reinterpret_cast<TFButtonRecord*>(object);
        // A button without an action expression counts as action 0, which falls in none of the
        // groups below and is written. Action 11 is written on an input form even without
        // zvNetButtonRendering, while action 8 is not. The action is evaluated at the current row,
        // so BeginRow must have set it.
        const int32_t action = button->action ? tfEvalAttrLong(Attributes(currentRow_), button->action) : 0;
        const bool zvNet = args_.zvNetButtonRendering;
        if (action == 3 || action == 8 || action == 9 || (action >= 14 && action <= 17)) return zvNet;
        if (action >= 10 && action <= 13) return zvNet || args_.switches.inputForm;
        if (action >= 18 && action <= 20) return args_.switches.queryModeRendering;
        return true;
    }
    // Of the kinds not named above, only those numbered beyond TF_OBJ_INKPIC are written, so a new
    // kind's place in the enumeration decides its default.
    default: return object->kind > TF_OBJ_INKPIC;
    }
}

bool TFHTMLRenderer::IsObjectVisible(TFObjectRecord* object, const TFCellStyle* cell) {
    if (!IsObjectRendered(object, cell, nullptr)) return false;
    // No visible expression means visible. Only the low 16 bits of the result count, so a value of
    // 0x10000 hides the object.
    return !object->visible || (tfEvalAttrLong(Attributes(currentRow_), object->visible) & 0xFFFF) != 0;
}

bool TFHTMLRenderer::ShowsSelected(const TFBandRecord* band, int32_t row) const {
    // The row is checked against 0 here and against the row count below, before the buffer is
    // asked for it, so -1 for "no row" may be passed.
    if (!args_.pageMode || !band || band != record_->detailBand || row < 0 || !record_->table) return false;
    const TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    return primary && uint32_t(row) < primary->rowCount() &&
           (primary->row(uint32_t(row))->trailer.status & TF_ROW_SELECTED) != 0;
}

void TFHTMLRenderer::GetBandKind(const TFBandRecord* band, int32_t* kind, int32_t* level) const {
    *level = 0;
    // Each test below first requires a band, because a null band would otherwise equal the null
    // footer or summary of a report that lacks one. A null or unmatched band ends as a group
    // trailer of level 0.
    bool trailer = false;
    if (band && band == record_->detailBand) *kind = TF_HTML_BAND_DETAIL;
    else if (band && tfHeaderIndexOfBand(record_, band) >= 0) *kind = TF_HTML_BAND_HEADER;
    else if (band && band == record_->footerBand) *kind = TF_HTML_BAND_FOOTER;
    else if (band && band == record_->summaryBand) *kind = TF_HTML_BAND_SUMMARY;
    else if (const int32_t group = band ? tfGroupLevelOfBand(record_, band, &trailer) : -1; group >= 0) {
        *kind = trailer ? TF_HTML_BAND_GROUP_TRAILER : TF_HTML_BAND_GROUP_HEADER;
        *level = group;
    } else {
        *kind = TF_HTML_BAND_GROUP_TRAILER;
    }
}

void TFHTMLRenderer::GetRegionBandKind(const TFObjectRecord* object, int32_t* kind, int32_t* level) const {
    GetBandKind(object ? object->band : nullptr, kind, level);
}

int32_t TFHTMLRenderer::RowOfPlace(const TFBandRecord* band, const TFObjectRecord* object, int32_t row) const {
    // In a detail band showing several rows, a band at row 6 and a column whose rowInDetail is 2
    // give row 8. Objects other than columns keep the band's own row.
    if (band != record_->detailBand || object->kind != TF_OBJ_COLUMN || tfRowsAcross(record_) <= 1) return row;
    return row + reinterpret_cast<const TFColumnRecord*>(object)->rowInDetail;
}

// In the detail band on row 5, "qty" with index 2 gives "qty_2_5" and with index -1 gives "qty_5";
// in other bands it stays "qty" and the index is ignored. For an unnamed object, keep the first
// result if the name is needed twice, since a second call gives a different one.
std::u16string TFHTMLRenderer::GetElementName(const TFObjectRecord* object, int32_t index) {
    std::u16string name = object->name && *object->name ? object->name : u"no_name_" + tfDecimalText(zvshrUniqueId());
    if (object->band != record_->detailBand) return name;
    if (index >= 0) name += u"_" + tfDecimalText(index);
    return name + u"_" + tfDecimalText(currentRow_);
}

std::u16string TFHTMLRenderer::GetReportElementId() const { return args_.objectName + u"_tabulaform"; }

std::u16string TFHTMLRenderer::GetBandElementId(const TFBandRecord* band, int32_t row) const {
    return tfBandElementId(record_, args_.objectName, band, row);
}

bool TFHTMLRenderer::HooksEvents() const {
    return args_.switches.dynamicEventHook && args_.browser.internetExplorer && !args_.hookSuppression;
}

// The section is expanded with templateArgs_ as they stand, so the caller sets them first. The
// expansion lands in a buffer on the report's heap, which is copied to `out` and released here.
void TFHTMLRenderer::AppendSection(std::u16string* out, const char16_t* section) {
    if (!template_) return;
    TFTextBuffer buffer{record_->heap, 0, nullptr, 0, 0};
    args_.writer->WriteTemplateSection(template_, section, &templateArgs_, &buffer);
    if (buffer.text) {
        out->append(buffer.text, buffer.length);
        zvshrPoolFree(buffer.heap, buffer.text);
    }
}

void TFHTMLRenderer::AppendOptionalSections(std::u16string* out) {
    if (args_.doubleClickedEvent) AppendSection(out, u"DoubleClickedEvent");
    if (args_.rButtonDownEvent) AppendSection(out, u"RButtonDownEvent");
}

void TFHTMLRenderer::WriteRegionEvents(std::u16string* out, const TFBandRecord* band) {
    if (!args_.generateJavaScript) return;
    templateArgs_.Reset(currentRow_, -1, u"tabulaform", 0);
    // Slots 1 and 2 hold the band kind and group level; they serve both the plain attributes below
    // and the template sections.
    GetBandKind(band, &templateArgs_.numbers[1], &templateArgs_.numbers[2]);
    if (args_.switches.dynamicEventHook && args_.browser.internetExplorer) {
        // With the hook suppressed, a region gets no event attributes at all. Texts and graphs
        // differ: for them HooksEvents is then false and they fall back to the template sections.
        if (args_.hookSuppression) return;
        *out += u" rowno=" + tfDecimalText(currentRow_) + u" bandid=" + tfDecimalText(templateArgs_.numbers[1]) +
                u" grouplevel=" + tfDecimalText(templateArgs_.numbers[2]);
        return;
    }
    AppendSection(out, u"RegionEvents");
    AppendOptionalSections(out);
}

void TFHTMLRenderer::WriteTextEvents(std::u16string* out, TFObjectRecord* object, TFAttrValue* appendedHtml) {
    if (args_.pageMode && args_.generateJavaScript) {
        templateArgs_.Reset(currentRow_, -1, object->name, 0);
        GetRegionBandKind(object, &templateArgs_.numbers[1], &templateArgs_.numbers[2]);
        if (HooksEvents()) {
            *out += u" rowno=" + tfDecimalText(currentRow_) + u" gobname=\"" + (object->name ? object->name : u"") +
                    u"\" bandid=" + tfDecimalText(templateArgs_.numbers[1]) + u" grouplevel=" +
                    tfDecimalText(templateArgs_.numbers[2]);
        } else {
            AppendSection(out, u"TextEvents");
            AppendOptionalSections(out);
        }
    }
    // Stands outside the interactive test, so appended HTML is written on static pages too. It
    // goes in as it is, after a blank that parts it from the attributes before it.
    const char16_t* appended = appendedHtml ? tfEvalAttrString(Attributes(currentRow_), appendedHtml) : nullptr;
    if (appended && *appended) *out += std::u16string(u" ") + appended;
}

void TFHTMLRenderer::WriteGraph(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    TFAttrReport* attrs = Attributes(row);
    // The picture's size is worked out afresh at the real resolution instead of being taken from
    // `cell`, whose lengths may be in absolute units; the host is asked for a picture of right
    // minus left by bottom minus top. `cell` only goes on to the image element.
    const TFGridCell size = tfGridCellOf(record_, attrs, object,
                                         {args_.absoluteUnits.realResolutionX(), args_.absoluteUnits.realResolutionY()});
    auto* graph = reinterpret_cast<TFGraphRecord*>(object);
    // A graph over a range of rows is built anew for each: its engines go after the picture.
    const std::u16string source = tfGraphPictureAddress(record_, graph, row, size.right - size.left,
                                                        size.bottom - size.top, graph->range != 0);
    std::u16string events;
    if (args_.zvNetButtonRendering) {
        templateArgs_.Reset(row, -1, object->name, 0);
        GetRegionBandKind(object, &templateArgs_.numbers[1], &templateArgs_.numbers[2]);
        if (HooksEvents()) {
            events = u" rowno=" + tfDecimalText(row) + u" gobname=\"" + (object->name ? object->name : u"") + u"\" bandid=" +
                     tfDecimalText(templateArgs_.numbers[1]) + u" grouplevel=" + tfDecimalText(templateArgs_.numbers[2]);
        } else {
            AppendSection(&events, u"ImgEvents");
            AppendOptionalSections(&events);
        }
    }
    args_.writer->WriteImage(source.c_str(), nullptr, -1, -1, events.empty() ? nullptr : events.c_str(), cell, false);
}

bool TFHTMLRenderer::WriteObjectEvents(std::u16string* out, TFObjectRecord* object, const TFCellStyle* cell) {
    if (!object || !IsObjectVisible(object, cell)) return false;
    // Columns are shown as their display text on the pages these layouts write; the
    // controls of an editing page give their own events.
    switch (object->kind) {
    case TF_OBJ_COMPUTE:
        // A computed field that shows a picture is no text, so it gets neither text events nor
        // appended HTML here.
        if (computesPicture(object)) return false;
        [[fallthrough]];
    case TF_OBJ_COLUMN:
    // The answer is true even when nothing was appended, as on a static page without appended
    // HTML; WriteCellAttributes tests the text as well for that reason.
    case TF_OBJ_TEXT: WriteTextEvents(out, object, appendedHtmlOf(object)); return true;
    default: return false;
    }
}

void TFHTMLRenderer::WriteRegionAttributes(std::u16string* out, const TFBandRecord* band) {
    // On a nested page the three attributes are written whether or not the page generates script;
    // elsewhere WriteRegionEvents writes nothing without it.
    if (!args_.nestedMode) {
        WriteRegionEvents(out, band);
        return;
    }
    int32_t kind = 0, level = 0;
    GetBandKind(band, &kind, &level);
    *out += u" rowno=" + tfDecimalText(currentRow_) + u" bandid=" + tfDecimalText(kind) + u" grouplevel=" + tfDecimalText(level);
}

bool TFHTMLRenderer::WriteCellAttributes(std::u16string* out, TFObjectRecord* object, const TFCellStyle* cell) {
    const bool textLike = object->kind == TF_OBJ_TEXT || object->kind == TF_OBJ_COMPUTE ||
                          (object->kind == TF_OBJ_COLUMN && !args_.switches.inputForm);
    if (!textLike) return false;
    // The emptiness test looks at the whole of `out`, so the answer speaks for this object only
    // when the caller passes an empty string. Visibility is asked on this path alone: a nested
    // page gives hidden objects their attributes too.
    if (!args_.nestedMode) return WriteObjectEvents(out, object, cell) && !out->empty();
    int32_t kind = 0, level = 0;
    GetRegionBandKind(object, &kind, &level);
    *out += u" rowno=" + tfDecimalText(currentRow_) + u" gobname=\"" + (object->name ? object->name : u"") +
            u"\" bandid=" + tfDecimalText(kind) + u" grouplevel=" + tfDecimalText(level);
    return true;
}

bool TFHTMLRenderer::ShowsReadOnlyControls() const {
    return args_.browser.netscape ? args_.browser.level >= 5 : args_.switches.javaScript40;
}

uint16_t TFHTMLRenderer::TabIndexOf(const TFColumnRecord* column, int32_t row) const {
    const uint16_t tabOrder = column->tabSequence;
    if (tabOrder == TF_HTML_NO_TAB_STOP) return ShowsReadOnlyControls() ? TF_HTML_NO_TAB_STOP : 0xFFFF;
    int64_t place = 0, counted = 0;
    for (TFBandRecord* band : tfReportBands(record_)) {
        // Columns are counted in the order of the bands and their object chains, not by the size
        // of their tab order: with orders 10, 30 and 20 met in turn, the column of order 20 has
        // place 3. Once the place is found, the remaining bands are passed over. Columns sharing
        // an order share the place of the first.
        for (TFObjectRecord* object = band->firstObject; object && !place; object = object->next) {
            if (object->kind != TF_OBJ_COLUMN) continue;
            const uint16_t order = reinterpret_cast<const TFColumnRecord*>(object)->tabSequence;
            if (order == 0 || order == TF_HTML_NO_TAB_STOP) continue;
            ++counted;
            if (order == tabOrder) place = counted;
        }
    }
    // The order was not met in any band, so its tenth stands in for the place: 40 gives 4.
    if (!place) place = tabOrder / 10;
    const int64_t perLine = std::max(tfRowsAcross(record_), 1);
    const int64_t columns = record_->table && record_->table->descriptorCount ? record_->table->descriptorCount - 1 : 0;
    const int64_t index = place + int64_t(row) / perLine * columns * perLine + args_.tabIndexBase;
    return uint16_t(std::clamp<int64_t>(index, 0, TF_HTML_LARGEST_TAB_INDEX));
}

int32_t TFHTMLRenderer::OutputLength(int32_t pixels) const {
    if (record_->units == TF_UNITS_PIXELS || !args_.absoluteUnits.on()) return pixels;
    // Adding half the resolution rounds to the nearest: at 96 pixels an inch, 11 pixels are (11000
    // + 48) / 96 = 115 thousandths. The product is taken in 64 bits.
    return int32_t((int64_t(pixels) * 1000 + args_.absoluteUnits.realResolutionY() / 2) /
                   args_.absoluteUnits.realResolutionY());
}

int32_t TFHTMLRenderer::LineHeight(const TFCellStyle* cell) const {
    const int32_t height = std::max(cell->fontHeight, 0);
    // Fonts measure at the report's resolution: in absolute units a pixel report's
    // lines are thousandths of an inch high.
    if (record_->units != TF_UNITS_PIXELS || !args_.absoluteUnits.on()) return height;
    // The reverse of OutputLength's conversion, rounded the same way: a font height of 160 at 96
    // pixels an inch gives (15360 + 500) / 1000 = 15.
    return int32_t((int64_t(height) * args_.absoluteUnits.realResolutionY() + 500) / 1000);
}

TFMeasureGrid TFHTMLRenderer::MeasureGrid() const {
    TFMeasureGrid grid;
    const bool thousandths = record_->units != TF_UNITS_PIXELS && args_.absoluteUnits.on();
    // The page's lengths and the fonts' resolution are set apart: lengths count 1000 to the inch
    // only for a non-pixel report in absolute units, while fonts keep the report's own resolution,
    // or 96 when it has none.
    grid.perInch = thousandths ? 1000 : args_.absoluteUnits.realResolutionY();
    grid.fontResolution = record_->resolutionY[0] > 0 ? record_->resolutionY[0] : 96;
    return grid;
}

bool TFHTMLRenderer::MeasureText(const TFCellStyle& cell, std::u16string_view text, TFMeasuredText* out) const {
    return tfMeasureText(cell, text, MeasureGrid(), out);
}

bool TFHTMLRenderer::MeasureWrappedText(const TFCellStyle& cell, std::u16string_view text,
                                        TFMeasuredText* out) const {
    return tfMeasureWrappedText(cell, text, MeasureGrid(), out);
}
