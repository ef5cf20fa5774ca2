/*
 * The XSL-FO renderer (see xslfo_renderer.h): what each kind of object gives for a
 * row (cell and text) and which writer operation writes it.
 */
#include "xml/xslfo_renderer.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string_view>

#include "base/colours.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/edit_style.h"
#include "paint/column_display.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "web/object_text.h"
#include "web/text_cell.h"
#include "xml/xml_encodings.h"

namespace {

// A bit tested with "&", not a colour to compare with. applyFont treats a background carrying it
// as transparent, and a default background carrying it as a request for the report's own colour.
constexpr int32_t kNoColour = 0x20000000;
// In the units that BandHeight returns. PrepareRow compares it with the page position plus the
// height of the coming row.
constexpr int32_t kPageHeight = 10000;

// Radio-button and check-box option bits of a column's edit style.
constexpr uint32_t kRadioThreeD = 0x40000000, kRadioScaled = 0x20000000;
// 0x20000000 means "scaled" for a radio button but "3D" for a check box, so the kind of edit style
// must be known before these bits are read.
constexpr uint32_t kCheckThreeD = 0x20000000, kCheckScaled = 0x10000000;
constexpr uint32_t kLeftText = 0x80000000;

// The attributes that give an object's look, where its kind has them.
struct ObjectLook {
    // The pointers refer to parts of the object's record and are not owned. Null means that the
    // kind has no such attribute, or that the object leaves it unset.
    TFFontRecord* font = nullptr;
    TFBackgroundRun* background = nullptr;
    TFAttrValue* alignment = nullptr;
    TFAttrValue* color = nullptr;
    TFAttrValue* border = nullptr;
};

// The kind decides which record type the object is cast to, so a new kind needs its own case here;
// without one it gets an empty look, and applyFont then leaves its font fields alone.
ObjectLook lookOf(TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_TEXT: {
        auto* r = reinterpret_cast<TFTextRecord*>(object);
        return {r->font, &r->background, r->alignment, r->color, r->border};
    }
    case TF_OBJ_COMPUTE: {
        auto* r = reinterpret_cast<TFComputeRecord*>(object);
        return {r->font, &r->background, r->alignment, r->color, r->border};
    }
    case TF_OBJ_COLUMN: {
        auto* r = reinterpret_cast<TFColumnRecord*>(object);
        return {r->font, &r->background, r->alignment, r->color, r->border};
    }
    case TF_OBJ_GROUPBOX: {
        auto* r = reinterpret_cast<TFGroupBoxRecord*>(object);
        return {r->font, &r->background, nullptr, r->color, nullptr};
    }
    case TF_OBJ_BUTTON: {
        auto* r = reinterpret_cast<TFButtonRecord*>(object);
        // A button keeps its alignment in hTextAlign, whose numbering differs from the other
        // kinds; applyFont translates it.
        return {r->font, &r->background, r->hTextAlign, r->color, nullptr};
    }
    default: return {};
    }
}

// A picture named relative to the current directory, as the engine reads it; the
// processor reads the document from elsewhere and would look beside it.
std::u16string pictureSource(const std::u16string& name) {
    // An absolute path, or a name with a colon such as a drive or a URL scheme, is left as it is.
    // With /work as the current directory, "img/logo.gif" becomes "/work/img/logo.gif".
    if (name.empty() || name[0] == u'/' || name.find(u':') != std::u16string::npos) return name;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return name;
    return zvshrUtf8ToUtf16(here.string()) + u"/" + name;
}

// Compares one UTF-16 unit at a time, which is enough for the plain face names it is used with.
// The size check comes first so that the loop cannot read past `text`.
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(wchar_t(text[i])) != std::towlower(wchar_t(prefix[i]))) return false;
    return true;
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) { return a.size() == b.size() && startsWithNoCase(a, b); }

// The family that the processor knows for a face.
const char16_t* familyOf(std::u16string_view face, int32_t family) {
    // The family number is tested before the face. "Courier New" with family 2 therefore gives
    // Helvetica, while with family 1 it reaches the prefix test and gives Courier.
    if (family == 0 || family == 2) return equalsNoCase(face, u"Wingdings") ? u"ZapfDingbats" : u"Helvetica";
    if (startsWithNoCase(face, u"Courier") || equalsNoCase(face, u"Lucida Console")) return u"Courier";
    if (equalsNoCase(face, u"Symbol")) return u"Symbol";
    if (equalsNoCase(face, u"Webdings")) return u"ZapfDingbats";
    return u"Times";
}

// Gives the picture's base name, to which WriteButton adds ".gif". Null means that the action has
// no standard picture, and WriteButton goes on to the button's own file or its caption.
const char16_t* defaultPictureOf(int32_t action) {
    switch (action) {
    case 1:
    case 2: return u"Retrieve";
    case 4: return u"PageNext";
    case 5: return u"PagePrior";
    case 6: return u"PageFirst";
    case 7: return u"PageLast";
    case 10: return u"DeleteRow";
    case 11: return u"AppendRow";
    case 12: return u"InsertRow";
    case 13: return u"Update";
    default: return nullptr;
    }
}

// The record's current row, put back when the preparation of a column ends.
class CurrentRowSet {
public:
    // The old row is read in the initialiser list, before the body overwrites it.
    CurrentRowSet(TFReportRecord* record, int32_t row) : record_(record), kept_(record->currentRow) {
        record->currentRow = row;
    }
    ~CurrentRowSet() { record_->currentRow = kept_; }
    // A copy would put the row back a second time, perhaps after someone else had moved it.
    CurrentRowSet(const CurrentRowSet&) = delete;
    CurrentRowSet& operator=(const CurrentRowSet&) = delete;

private:
    TFReportRecord* record_;
    int32_t kept_;
};

}  // namespace

// The buffer starts as null with zero sizes; EndDocument has the writer fill it.
TFXSLFOOutput::TFXSLFOOutput(TFReportRecord* record) : text{record->heap, record->groupTag, nullptr, 0, 0} {}

TFXSLFOOutput::~TFXSLFOOutput() {
    // The text goes back to the heap named in the same structure, so the record's heap must
    // outlive this output.
    if (text.text) zvshrPoolFree(text.heap, text.text);
}

TFXSLFORenderer::TFXSLFORenderer() = default;

// The attribute report goes before the writer, which puts the resolutions back.
TFXSLFORenderer::~TFXSLFORenderer() {
    breaks_.reset();
    attrs_.reset();
    writer_.reset();
}

// Must come before the other calls, which use the writer and the attribute report unchecked. The
// writer is made first because the attribute report takes its scale from it, so that positions and
// sizes come out in the writer's units.
void TFXSLFORenderer::BeginReport(TFReportRecord* record) {
    record_ = record;
    writer_ = std::make_unique<TFXSLFO>(record);
    attrs_ = std::make_unique<TFRecordAttrReport>(record, 0);
    attrs_->get()->scale = writer_->OutputScale();
}

// There is one shared attribute report, and this call moves it to `row`. A pointer kept from an
// earlier call sees the new row as well, so set the row right before evaluating. The row -1 of an
// empty report is read as row 0.
TFAttrReport* TFXSLFORenderer::Attributes(int32_t row) {
    TFAttrReport* attrs = attrs_->get();
    attrs->currentRow = row < 0 ? 0 : row;
    return attrs;
}

void TFXSLFORenderer::GetRowRange(int32_t* first, int32_t* end, int32_t* step) {
    tfWholeRowRange(record_, first, end, step);
}

void TFXSLFORenderer::BeginDocument() {
    writer_->StartFlow();
    // The positions are running sums for the whole document, so a second document on the same
    // renderer must start again from zero.
    contentWidth = documentHeight = pagePosition = flowPosition = footerExtent = 0;
    const TFDataBuffer* primary = record_->table ? tfBufferByKind(record_->table, TF_BUFFER_PRIMARY) : nullptr;
    int32_t levels = 0;
    for (TFGroupRecord* group = record_->groups; group; group = group->next) ++levels;
    // breaks_ stays unset for a report without groups, and PrepareRow then passes -1 for both
    // levels.
    if (levels) breaks_ = std::make_unique<TFGroupBreaks>(record_, primary, levels);
}

void TFXSLFORenderer::BeginRow(int32_t row, int32_t) {
    const TFDataBuffer* primary = record_->table ? tfBufferByKind(record_->table, TF_BUFFER_PRIMARY) : nullptr;
    // Row 0 of a report without data becomes -1. Dispatch then writes no columns and PrepareRow
    // does no paging, while texts and computed fields still appear.
    currentRow_ = row == 0 && (!primary || primary->rowCount() == 0) ? -1 : row;
}

void TFXSLFORenderer::EndDocument(TFRenderOutput* output) {
    // An output of another type is passed over without any call to the writer.
    if (auto* document = dynamic_cast<TFXSLFOOutput*>(output)) writer_->EndDocument(&document->text);
}

int32_t TFXSLFORenderer::BandHeight(const TFBandRecord* band) {
    // A missing band counts as height 0, so callers can add up optional headers, trailers and the
    // summary without testing them.
    return band ? tfUnitsToPixelsY(attrs_->get()->scale, tfGetBandHeight(band)) : 0;
}

int32_t TFXSLFORenderer::BandColour(TFBandRecord* band, int32_t row) {
    // 0 stands both for a missing band and for a band without a colour attribute.
    return band && band->color ? tfEvalAttrLong(Attributes(row), band->color) : 0;
}

// Adds up everything that goes out with this row, so that the row stays on one page with its group
// headers and trailers. A level of -1 means that no group starts or ends here.
int32_t TFXSLFORenderer::rowHeightForPage(int32_t row, int32_t startLevel, int32_t endLevel) {
    int32_t height = BandHeight(record_->detailBand);
    int32_t level = 0;
    for (TFGroupRecord* group = record_->groups; group; group = group->next, ++level) {
        // Levels count from 0 at the outermost group, and a break at one level also breaks those
        // inside it. With three groups and startLevel 1, the headers of levels 1 and 2 are added
        // and that of level 0 is not.
        if (startLevel >= 0 && level >= startLevel && !group->headerSuppress) height += BandHeight(group->header);
        if (endLevel >= 0 && level >= endLevel) height += BandHeight(group->trailer);
    }
    const TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    // The summary follows the last row, so its height is reserved together with that row.
    if (primary && row == int32_t(primary->rowCount()) - 1) height += BandHeight(record_->summaryBand);
    return height;
}

void TFXSLFORenderer::PrepareRow() {
    if (!paginate || currentRow_ < 0) return;
    const int32_t row = currentRow_;
    // Row 0 has no row before it to compare with, so every group is taken to start there.
    const int32_t startLevel = breaks_ ? (row == 0 ? 0 : breaks_->StartLevel(row)) : -1;
    const int32_t endLevel = breaks_ ? breaks_->EndLevel(row) : -1;
    // A sum of exactly 10000 still fits. With 9800 used and a row of 250 the sum is 10050, and the
    // row moves to the next page. The test is made once per row, so a row taller than a page
    // causes one break and not a loop.
    if (pagePosition + rowHeightForPage(row, startLevel, endLevel) <= kPageHeight) return;
    writer_->PageBreak();
    ++pageCount;
    // The new page begins below the page header, while flowPosition, which WritePicture subtracts,
    // starts again at 0.
    pagePosition = headerHeight;
    flowPosition = 0;
    // The groups that go on over the break show their headers again, outermost first.
    int32_t level = 0;
    for (TFGroupRecord* group = record_->groups; group; group = group->next, ++level) {
        // Groups from startLevel inwards begin with this row and get their headers in the normal
        // way; repeating them here would show them twice. With startLevel 1 just the outermost
        // header is repeated, with -1 all of them are candidates.
        if (startLevel >= 0 && level >= startLevel) break;
        TFBandRecord* header = group->header;
        // Suppressed, missing, empty or practically flat headers have nothing to repeat.
        if (group->headerSuppress || !header || header->height <= 1 || !header->firstObject) continue;
        std::unique_ptr<TFTextRegion> region(CreateRegion(header));
        region->Render(row, 0, TF_RENDER_NO_END_ROW);
    }
}

// Decides by kind first and by the visible attribute second. Kinds that fall to the default, such
// as rectangles, ellipses and group boxes, are not written through RenderObject whatever their
// visible attribute gives.
bool TFXSLFORenderer::IsShown(TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_BITMAP:
    case TF_OBJ_COLUMN:
    case TF_OBJ_COMPUTE:
    case TF_OBJ_LINE:
    case TF_OBJ_TEXT: break;
    case TF_OBJ_BUTTON: {
        auto* button = reinterpret_cast<TFButtonRecord*>(object);
        const int32_t action = button->action ? tfEvalAttrLong(Attributes(currentRow_), button->action) : 0;
        // Buttons with these actions are left out of the document even when they are visible; a
        // button without an action attribute counts as 0 and stays.
        if (action == 3 || (action >= 8 && action <= 20)) return false;
        break;
    }
    default: return false;
    }
    // No visible attribute means shown. The expression is evaluated for the current row, so an
    // object can come and go from row to row.
    return !object->visible || tfEvalAttrLong(Attributes(currentRow_), object->visible) != 0;
}

// The cell must have been filled by PrepareObject beforehand; the write methods use its position
// and look as they find them.
void TFXSLFORenderer::RenderObject(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text) {
    if (IsShown(object)) Dispatch(object, cell, text);
}

void TFXSLFORenderer::Dispatch(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text) {
    switch (object->kind) {
    case TF_OBJ_BITMAP: WritePicture(object, cell, text); return;
    case TF_OBJ_COLUMN:
        // Row -1 means that the report has no data, so there is no value to show.
        if (currentRow_ != -1) WriteColumn(object, cell, text);
        return;
    case TF_OBJ_COMPUTE: WriteCompute(object, cell, text); return;
    case TF_OBJ_TEXT: WriteTextObject(object, cell, text); return;
    case TF_OBJ_BUTTON: WriteButton(object, cell, text); return;
    case TF_OBJ_LINE: WriteLine(object, cell, text); return;
    case TF_OBJ_ELLIPSE: WriteEllipse(object, cell, text); return;
    case TF_OBJ_RECTANGLE: WriteRectangle(object, cell, text); return;
    case TF_OBJ_ROUNDRECTANGLE: WriteRoundRectangle(object, cell, text); return;
    case TF_OBJ_GROUPBOX: WriteGroupBox(object, cell, text); return;
    default: return;
    }
}

// Turns a caption into plain text: "&File" gives "File" and "Fish && Chips" gives "Fish & Chips".
// The second "&" of a pair is not skipped by the index; the next turn of the loop meets it as a
// single one and drops it.
std::u16string TFXSLFORenderer::StripMnemonics(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            // The writer escapes the "&" it is given.
            out += u'&';
        } else if (std::u16string_view(text).substr(i).starts_with(u"&nbsp;")) {
            // The "&" of "&nbsp;" is kept, so "a&nbsp;b" passes through unchanged and does not
            // lose its first character as a mnemonic would.
            out += u'&';
        }
    }
    return out;
}

void TFXSLFORenderer::WriteText(TFObjectRecord*, TFTextCell* cell, const std::u16string& text, bool stripMnemonics) {
    const std::u16string shown = stripMnemonics ? StripMnemonics(text) : text;
    if (container_) {
        writer_->StartContainer(cell);
        const int16_t border = cell->borderKind;
        const int32_t transparent = cell->transparent;
        // The container has already been given the cell with its border and background. The block
        // inside gets neither, so that they are not applied twice, and both values are put back
        // afterwards for the caller.
        cell->borderKind = -1;
        cell->transparent = 1;
        writer_->Block(shown.c_str(), cell, TF_XSLFO_NO_LINE_END);
        cell->borderKind = border;
        cell->transparent = transparent;
        writer_->EndContainer();
        return;
    }
    writer_->Block(shown.c_str(), cell, TF_XSLFO_NO_LINE_END);
}

std::u16string TFXSLFORenderer::ObjectName(TFObjectRecord* object) {
    std::u16string name = object->name && object->name[0] ? std::u16string(object->name) : u"no_name";
    // Detail objects occur once per row, so the row number keeps their names apart: "qty" in row 3
    // becomes "qty_3". Objects of other bands keep the plain name.
    if (object->band && object->band == record_->detailBand) {
        const std::string row = std::to_string(currentRow_);
        name += u'_';
        name.append(row.begin(), row.end());
    }
    return name;
}

// Writes every entry of the column's code table as a button and a label, each at a place computed
// from the cell as it came in. Without a code table nothing is written. The cell is left at the
// position of the last label.
void TFXSLFORenderer::WriteRadioGroup(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text) {
    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    const uint32_t style = column->editStyle;
    const bool threeD = style & kRadioThreeD, scaled = style & kRadioScaled, leftText = style & kLeftText;
    const TFCodeTable* table = tfColumnCodeTable(record_, column->columnId);
    if (!table) return;
    // The entries fill rows of the edit style's column count side by side, each in
    // an equal share of the width; a count of 0 lays them in one column.
    const int32_t perRow = std::max<int32_t>(column->limit, 1);
    const int32_t box = writer_->CheckBoxSize(cell, threeD, scaled);
    const std::u16string name = ObjectName(object);
    // The column shows its value; the entry of that value is the checked one.
    const TFCodeEntry* shown = table->byData(text.c_str());
    // A value that is not in the table is compared as it stands with the display texts. The
    // reference stays valid because both the table entry and `text` outlive the loop.
    const std::u16string& current = shown ? shown->display : text;
    // A copy is needed because place() overwrites the cell for each button and label.
    const TFTextCell start = *cell;
    const int32_t share = start.width > 0 ? start.width / perRow : start.width;
    for (uint32_t i = 0; i < table->count(); ++i) {
        const TFCodeEntry& entry = table->entry(i);
        // With two per row, a width of 3000 and a box of 150, the share is 1500 and a label gets
        // 1500 - 150 - 100 = 1250. Entry 3 then lies in the second column, 1500 to the right, and
        // in the second line, 250 down. A negative share moves nothing to the left.
        const int32_t left = start.left + int32_t(i % uint32_t(perRow)) * std::max(share, 0);
        const int32_t top = start.top + int32_t(i / uint32_t(perRow)) * (box + 100);
        const int32_t labelWidth = std::max(share - box - 100, 0);
        auto place = [&](int32_t at, int32_t width) {
            cell->left = at;
            cell->top = top;
            cell->width = width;
            cell->height = start.height;
        };
        // With the text on the left the button stands after the label, at left + 1250 in the
        // example above; otherwise it stands at the left edge with the label behind it.
        place(leftText ? left + labelWidth : left, box + 100);
        if (container_) writer_->StartContainer(cell);
        writer_->RadioButton(name.c_str(), entry.data.c_str(), cell, entry.display == current, threeD, scaled);
        if (container_) writer_->EndContainer();
        place(leftText ? left : left + box + 100, labelWidth);
        if (container_) writer_->StartContainer(cell);
        writer_->Block(StripMnemonics(entry.display).c_str(), cell, TF_XSLFO_NO_LINE_END);
        if (container_) writer_->EndContainer();
    }
}

void TFXSLFORenderer::WriteCheckBox(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text) {
    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    const uint32_t style = column->editStyle;
    const bool threeD = style & kCheckThreeD, scaled = style & kCheckScaled, leftText = style & kLeftText;
    const int32_t box = writer_->CheckBoxSize(cell, threeD, scaled);
    const auto* check = static_cast<const TFCheckboxRecord*>(column->editRecord);
    // The box is checked only when the edit style names an "on" value and the column's text equals
    // it exactly. Without an edit record the box is unchecked and the label empty.
    const bool checked = check && check->on && text == check->on;
    const std::u16string label = StripMnemonics(check && check->text ? check->text : u"");
    const std::u16string name = ObjectName(object);
    // Both lambdas read the cell when they are called, so moving cell->left between the two calls
    // is what sets the label and the box side by side.
    auto label_ = [&] {
        if (container_) writer_->StartContainer(cell);
        writer_->Block(label.c_str(), cell, TF_XSLFO_NO_LINE_END);
        if (container_) writer_->EndContainer();
    };
    auto box_ = [&] {
        if (container_) writer_->StartContainer(cell);
        writer_->CheckBox(name.c_str(), text.c_str(), cell, checked, threeD, scaled);
        if (container_) writer_->EndContainer();
    };
    if (leftText) {
        label_();
        // Moves the box to the right end of the cell: a width of 2000 and a box of 150 give a
        // shift of 1750.
        cell->left += cell->width - box - 100;
        box_();
    } else {
        box_();
        cell->left += box + 100;
        label_();
    }
    // The label was written without a line end, so the line is closed here, after both parts.
    writer_->NewLine();
}

void TFXSLFORenderer::WriteColumn(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text) {
    // The radio test comes first and so wins if both bits are set. Plain column text keeps its "&"
    // characters, since in data they are content and not mnemonics.
    const uint32_t style = reinterpret_cast<TFColumnRecord*>(object)->editStyle;
    if (style & TF_STYLE_RADIO) WriteRadioGroup(object, cell, text);
    else if (style & TF_STYLE_CHECKBOX) WriteCheckBox(object, cell, text);
    else WriteText(object, cell, text, false);
}

namespace {

// The source text of a computed field's expression (what a report showing its
// definition shows): the part of the attribute's text after its tab.
std::u16string expressionText(const TFObjectRecord* object) {
    const TFAttrValue* expression = reinterpret_cast<const TFComputeRecord*>(object)->expression;
    const char16_t* text = expression ? tfAttrText(expression) : nullptr;
    if (!text) return {};
    const std::u16string_view written(text);
    // "total<tab>sum(price)" written with a real tab gives "sum(price)"; text without a tab is
    // returned whole.
    const size_t tab = written.find(u'\t');
    return std::u16string(tab == std::u16string_view::npos ? written : written.substr(tab + 1));
}

}  // namespace

void TFXSLFORenderer::WriteCompute(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text) {
    // When the report shows its definition, `text` holds the expression and not a file name, so
    // even a picture field is written as text.
    if (tfIsPictureCompute(object) && !(record_->state1 & TF_STATE1_SHOW_DEFINITION))
        WritePictureCompute(object, cell, text);
    else
        WriteText(object, cell, text, false);
}

void TFXSLFORenderer::WritePictureCompute(TFObjectRecord* object, TFTextCell* cell, const std::u16string& fileName) {
    WritePicture(object, cell, fileName);
}

void TFXSLFORenderer::WriteTextObject(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text) {
    WriteText(object, cell, text, true);
}

// Places the picture relative to the end of the previous one. With flowPosition 100, a top of 300
// becomes 200; a height of 50 then gives 100 + 200 + 50 = 350, which is the picture's bottom edge
// in the original coordinates. Pictures must therefore be written in order, and the cell's top
// stays changed for the caller.
void TFXSLFORenderer::WritePicture(TFObjectRecord*, TFTextCell* cell, const std::u16string& fileName) {
    const int32_t top = cell->top - flowPosition;
    cell->top = top;
    writer_->Graphic(pictureSource(fileName).c_str(), cell->height, cell->width, cell);
    flowPosition += top + cell->height;
    if (tfIsGridLikeStyle(record_)) flowPosition += 40;
}

void TFXSLFORenderer::WriteButton(TFObjectRecord* object, TFTextCell* cell, const std::u16string& caption) {
    auto* button = reinterpret_cast<TFButtonRecord*>(object);
    TFAttrReport* attrs = Attributes(currentRow_);
    const int32_t action = button->action ? tfEvalAttrLong(attrs, button->action) : 0;
    const char16_t* picture = defaultPictureOf(action);
    const std::u16string shown = StripMnemonics(caption);
    const std::u16string name = ObjectName(object);
    // The standard picture comes first, then the button's own file, and last a button with just
    // its caption. The caption goes along with a picture button too.
    if (picture && (button->buttonFlags & TF_BUTTON_DEFAULT_PICTURE)) {
        const std::u16string file = std::u16string(picture) + u".gif";
        writer_->PictureButton(name.c_str(), file.c_str(), shown.c_str(), cell);
        return;
    }
    // The string comes from the shared attribute report, so it is used at once and no other
    // attribute is evaluated in between.
    const char16_t* own = button->filename ? tfEvalAttrString(attrs, button->filename) : nullptr;
    if (own && own[0]) writer_->PictureButton(name.c_str(), pictureSource(own).c_str(), shown.c_str(), cell);
    else writer_->Button(name.c_str(), shown.c_str(), cell);
}

void TFXSLFORenderer::WriteLine(TFObjectRecord*, TFTextCell* cell, const std::u16string&) {
    // A line has no area to fill, so the background is switched off before the container sees the
    // cell.
    cell->transparent = 1;
    if (container_) writer_->StartContainer(cell);
    writer_->Line(cell);
    if (container_) writer_->EndContainer();
}

// Evaluates the position for whatever row the attribute report stands on, so Attributes() must
// have been called for the right row. A kind without a case leaves the cell as it was.
void TFXSLFORenderer::place(TFTextCell* cell, TFObjectRecord* object) {
    TFAttrReport* attrs = attrs_->get();
    if (object->kind == TF_OBJ_LINE) {
        auto* line = reinterpret_cast<TFLineRecord*>(object);
        const int32_t x1 = tfEvalAttrLong(attrs, line->x1), y1 = tfEvalAttrLong(attrs, line->y1);
        cell->left = x1;
        cell->top = y1;
        // A line stores two end points, not a size. The differences keep their sign: from x1 = 500
        // to x2 = 200 the width is -300.
        cell->width = tfEvalAttrLong(attrs, line->x2) - x1;
        cell->height = tfEvalAttrLong(attrs, line->y2) - y1;
        return;
    }
    TFAttrValue *x = nullptr, *y = nullptr, *width = nullptr, *height = nullptr;
    switch (object->kind) {
    case TF_OBJ_BITMAP: {
        auto* r = reinterpret_cast<TFBitmapRecord*>(object);
        x = r->x, y = r->y, width = r->width, height = r->height;
        break;
    }
    case TF_OBJ_TEXT: {
        auto* r = reinterpret_cast<TFTextRecord*>(object);
        x = r->x, y = r->y, width = r->width, height = r->height;
        break;
    }
    case TF_OBJ_COMPUTE: {
        auto* r = reinterpret_cast<TFComputeRecord*>(object);
        x = r->x, y = r->y, width = r->width, height = r->height;
        break;
    }
    case TF_OBJ_COLUMN: {
        auto* r = reinterpret_cast<TFColumnRecord*>(object);
        x = r->x, y = r->y, width = r->width, height = r->height;
        break;
    }
    case TF_OBJ_BUTTON: {
        auto* r = reinterpret_cast<TFButtonRecord*>(object);
        x = r->x, y = r->y, width = r->width, height = r->height;
        break;
    }
    case TF_OBJ_GROUPBOX: {
        auto* r = reinterpret_cast<TFGroupBoxRecord*>(object);
        x = r->x, y = r->y, width = r->width, height = r->height;
        break;
    }
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_ELLIPSE:
    case TF_OBJ_ROUNDRECTANGLE: {
        auto* r = reinterpret_cast<TFRectRecord*>(object);
        x = r->x, y = r->y, width = r->width, height = r->height;
        break;
    }
    default: return;
    }
    cell->left = tfEvalAttrLong(attrs, x);
    cell->top = tfEvalAttrLong(attrs, y);
    cell->width = tfEvalAttrLong(attrs, width);
    cell->height = tfEvalAttrLong(attrs, height);
}

void TFXSLFORenderer::applyFont(TFTextCell* cell, TFObjectRecord* object, int32_t defaultBackground,
                                const std::u16string& text) {
    TFAttrReport* attrs = attrs_->get();
    const ObjectLook look = lookOf(object);
    // An attribute that is not set counts as 0.
    auto whole = [attrs](TFAttrValue* value) { return value ? tfEvalAttrLong(attrs, value) : 0; };
    if (look.border) cell->borderKind = int16_t(whole(look.border));
    if (look.color) cell->textColor = int32_t(tfResolveColor(uint32_t(whole(look.color))));
    int32_t alignment = whole(look.alignment);
    // Button alignment 1 becomes 0, 2 becomes 1, and anything else, an unset one included, becomes
    // 2. The range check below then turns values outside 0 to 3 of the other kinds into 0.
    if (object->kind == TF_OBJ_BUTTON) alignment = alignment == 1 ? 0 : alignment == 2 ? 1 : 2;
    cell->alignment = uint16_t(alignment > 3 || alignment < 0 ? 0 : alignment);

    // A kind without a background record is treated as mode 1, that is transparent.
    const int32_t mode = look.background ? whole(look.background->mode) : 1;
    const int32_t colour = look.background ? whole(look.background->color) : 0;
    cell->transparent = mode == 1 || (colour & kNoColour) ? 1 : 0;
    if (cell->transparent) {
        // A transparent cell still gets a background colour, namely that of what lies behind it:
        // the default passed in, or the report's colour when the default carries the no-colour
        // bit.
        const int32_t background = defaultBackground & kNoColour ? record_->color : defaultBackground;
        cell->backgroundColor = int32_t(tfResolveColor(uint32_t(background)));
    } else {
        cell->backgroundColor = int32_t(tfResolveColor(uint32_t(colour)));
    }

    TFFontRecord* font = look.font;
    // Without a font record the cell's font fields, font text and code page keep their previous
    // values.
    if (!font) return;
    TFAttrValue** v = font->values;
    cell->italic = whole(v[TF_FONT_ITALIC]) != 0;
    cell->underline = whole(v[TF_FONT_UNDERLINE]) != 0;
    cell->strikeThrough = whole(v[TF_FONT_STRIKETHROUGH]) != 0;
    cell->fontWeight = uint16_t(whole(v[TF_FONT_WEIGHT]));
    int32_t height = whole(v[TF_FONT_HEIGHT]);
    // A height in report units is a length: its points are the length's at 72 a inch.
    const int32_t points = height > 0 ? tfUnitsToPixelsY(attrs->scale, height) * 72 / 1000 : -height;
    // A height of -10 means 10 points and gives 10 * 1000 / 72 = 138 pixels; a zoom of 50 makes
    // that 69. The zoom affects the measured size but not the point size in the font text.
    int32_t pixels = points * 1000 / 72;
    if (record_->zoom > 0) pixels = pixels * record_->zoom / 100;
    cell->fontPixelHeight = pixels;
    // A rough width of 60 percent of the height: 138 gives 82. EstimateWrap divides by it.
    cell->averageCharWidth = pixels * 60 / 100;
    const char16_t* face = v[TF_FONT_FACE] ? tfEvalAttrString(attrs, v[TF_FONT_FACE]) : nullptr;
    // The text decides before the face does: a single character outside code page 1252 selects
    // this font for the whole cell. This is why the text must be known before applyFont is called.
    const char16_t* family = tfHasCharsOutside1252(text.c_str())
                                 ? u"Cyberbit"
                                 : familyOf(face ? face : u"", whole(v[TF_FONT_FAMILY]));
    std::string size = std::to_string(points) + "pt ";
    std::u16string fontText(size.begin(), size.end());
    fontText += family;
    // At most 63 characters are copied, which leaves room for the closing zero in a buffer of 64.
    fontText.resize(std::min<size_t>(fontText.size(), 63));
    std::copy(fontText.begin(), fontText.end(), cell->fontText);
    cell->fontText[fontText.size()] = 0;
    const int32_t codePage = tfCodePageOfCharset(whole(v[TF_FONT_CHARSET]));
    if (codePage) cell->codePage = codePage;
}

// Guesses the number of lines from the average character width and multiplies the cell's height by
// it. Trailing spaces are cut from the caller's text first, so they cannot cause an extra line.
void TFXSLFORenderer::EstimateWrap(TFTextCell* cell, std::u16string& text) {
    while (!text.empty() && text.back() == u' ') text.pop_back();
    // A font of no size gives no measure: the text keeps one line.
    if (cell->averageCharWidth <= 0) return;
    // At least one character per line, so a very narrow cell does not give 0.
    const size_t perLine = size_t(std::max(cell->width / cell->averageCharWidth, 1));
    if (text.size() <= perLine) return;
    int32_t lines = 1;
    size_t start = 0;
    while (text.size() - start > perLine) {
        // Breaks at the last space that fits. With a width of 600 and 60 per character a line
        // holds 10, so "alpha beta gamma" breaks at position 10; the remaining 5 characters fit
        // and the height is doubled.
        size_t end = text.rfind(u' ', start + perLine);
        // A word longer than the line has no space within reach, so it runs on to the next space.
        // If none follows, the rest stays on this line. Each turn moves `start` forward, which
        // ends the loop.
        if (end == std::u16string::npos || end < start) end = text.find(u' ', start + perLine);
        if (end == std::u16string::npos) break;
        start = end + 1;
        ++lines;
    }
    cell->height *= lines;
    bandBottom = std::max(bandBottom, cell->height);
}

void TFXSLFORenderer::prepareColumn(TFObjectRecord* object, TFTextCell* cell, int32_t row,
                                    int32_t defaultBackground) {
    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    // A detail band may hold several data rows, and rowInDetail says which of them this column
    // shows.
    const int32_t itemRow = row + column->rowInDetail;
    const TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    // The display code works on the record's current row, so it must stand on the item's row for
    // the rest of this function. The attribute report is moved separately by the next call.
    CurrentRowSet rowSet(record_, itemRow);
    Attributes(itemRow);
    valueText_.clear();
    uint32_t formatColour = 0;
    // Past the last data row the text stays empty, but the cell is still placed and given its
    // look.
    if (primary && itemRow >= 0 && uint32_t(itemRow) < primary->rowCount()) {
        TFItemDisplay display = tfColumnDisplay(record_, column, itemRow);
        valueText_ = std::move(display.text);
        formatColour = display.color;
    }
    if ((record_->state1 & TF_STATE1_QUERYMODE) && (record_->state2 & TF_STATE2_QUERYSORT) && itemRow == 0 &&
        valueText_.starts_with(u"("))
        valueText_.clear();
    place(cell, object);
    applyFont(cell, object, defaultBackground, valueText_);
    // Comes after applyFont, which sets the text colour from the column's attribute; a colour from
    // the display format overrides it, and 0 means that there is none.
    if (formatColour) cell->textColor = int32_t(formatColour);
    cell->multiLine = 0;
    cell->lineCount = 1;
    // A cell at least two font heights tall wraps its text: a height of 500 with a font of 138
    // gives 3 lines. Such a cell is not also passed to EstimateWrap, so its height stays as
    // designed.
    if (cell->fontPixelHeight > 0 && cell->height >= 2 * cell->fontPixelHeight) {
        cell->multiLine = 1;
        int32_t lines = cell->height / cell->fontPixelHeight;
        if (column->editStyle & 0x8000000) --lines;
        // The deduction above can leave fewer than one line, so one is the least.
        cell->lineCount = uint16_t(std::max(lines, 1));
    } else if (record_->detailBand && record_->detailBand->heightAutosize) {
        EstimateWrap(cell, valueText_);
    }
}

// Fills the cell's place and look and returns the text to show. The result refers to valueText_,
// which the next call overwrites, so the caller must use or copy it before preparing another
// object.
const std::u16string& TFXSLFORenderer::PrepareObject(TFObjectRecord* object, TFTextCell* cell, int32_t row,
                                                     int32_t defaultBackground) {
    TFAttrReport* attrs = Attributes(row);
    valueText_.clear();
    switch (object->kind) {
    case TF_OBJ_BITMAP: {
        auto* bitmap = reinterpret_cast<TFBitmapRecord*>(object);
        const char16_t* name = bitmap->filename ? tfEvalAttrString(attrs, bitmap->filename) : nullptr;
        valueText_ = name ? name : u"";
        // File names may be written with backslashes; pictureSource looks for a leading "/" and
        // joins with "/", so they are turned here, before the name reaches it.
        std::replace(valueText_.begin(), valueText_.end(), u'\\', u'/');
        place(cell, object);
        break;
    }
    case TF_OBJ_LINE:
    case TF_OBJ_ELLIPSE:
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_ROUNDRECTANGLE: place(cell, object); break;
    case TF_OBJ_TEXT:
    case TF_OBJ_GROUPBOX:
    case TF_OBJ_BUTTON: {
        if (object->kind == TF_OBJ_GROUPBOX) {
            TFAttrValue* caption = reinterpret_cast<TFGroupBoxRecord*>(object)->text;
            const char16_t* shown = caption ? tfEvalAttrString(attrs, caption) : nullptr;
            valueText_ = shown ? shown : u"";
        } else {
            valueText_ = tfObjectRowText(record_, attrs, object, row);
        }
        place(cell, object);
        applyFont(cell, object, defaultBackground, valueText_);
        break;
    }
    case TF_OBJ_COMPUTE: {
        // In definition mode the field shows its expression, and the look and the wrap estimate
        // below are worked out for that text.
        valueText_ = (record_->state1 & TF_STATE1_SHOW_DEFINITION) ? expressionText(object)
                                                                   : tfObjectRowText(record_, attrs, object, row);
        place(cell, object);
        applyFont(cell, object, defaultBackground, valueText_);
        if (record_->detailBand && record_->detailBand->heightAutosize) EstimateWrap(cell, valueText_);
        break;
    }
    case TF_OBJ_COLUMN: prepareColumn(object, cell, row, defaultBackground); break;
    default: break;
    }
    return valueText_;
}
