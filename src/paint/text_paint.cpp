/*
 * The painters of text objects, computed fields, columns and buttons (text_paint.h).
 * Text objects, computed fields and columns share one pipeline: place and cull the
 * object, select its font and colours, choose the drawing flags and the drawer, draw
 * the border, let go of an unshared font. They differ in where the text comes from:
 * the text attribute, the expression through its format, the item through the
 * column's format and edit style. Columns drawn as they look (check boxes, radio
 * buttons, drop-downs) go to their edit-style painters.
 */
#include "paint/logical_clip.h"
#include "paint/text_paint.h"

#include <string>

#include "base/attach_settings.h"
#include "base/colours.h"
#include "base/module_instance.h"
#include "expr/attr_eval.h"
#include "expr/expr_node.h"
#include "host/shr/draw_bitmap.h"
#include "host/shr/draw_text.h"
#include "host/shr/heap.h"
#include "host/shr/mask_edit.h"
#include "host/shr/picture.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/button_object.h"
#include "objects/column_object.h"
#include "objects/compute_object.h"
#include "objects/edit_style.h"
#include "objects/text_object.h"
#include "paint/column_display.h"
#include "paint/ctrl_draw_service.h"
#include "paint/edit_item_look.h"
#include "paint/edit_style_painters.h"
#include "paint/gdi_cache.h"
#include "paint/glyph_item_layout.h"
#include "paint/grid_style.h"
#include "paint/layout/text_height.h"
#include "paint/object_paint_support.h"
#include "paint/object_picture.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/picture_column.h"
#include "paint/rendering_engine.h"
#include "paint/text_flags.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

constexpr uint32_t kHighlight = TF_COLOR_SYSTEM_FLAG | 13;
constexpr uint32_t kHighlightText = TF_COLOR_SYSTEM_FLAG | 14;
constexpr uint32_t kGrayText = TF_COLOR_SYSTEM_FLAG | 17;
constexpr uint32_t kTransparent = 0x20000000;
constexpr uint32_t bit(int n) { return 1u << n; }

bool definitionDisplay(const TFReportRecord* r) { return r->state1 & TF_STATE1_SHOW_DEFINITION; }

int32_t evalLong(TFAttrReport* attrs, TFAttrValue* attr, int32_t fallback = 0) {
    return attr ? tfEvalAttrLong(attrs, attr) : fallback;
}

bool rowSelected(const TFReportRecord* r, int32_t row) {
    const TFDataBuffer* rows = tfBufferByKind(r->table, TF_BUFFER_PRIMARY);
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return false;
    return rows->row(uint32_t(row))->trailer.status & TF_ROW_SELECTED;
}

// A font whose escapement turns the text: the text may leave its rectangle.
bool rotated(TFAttrReport* attrs, const TFFontRecord* font) {
    return font && font->values[TF_FONT_ESCAPEMENT] && tfEvalAttrLong(attrs, font->values[TF_FONT_ESCAPEMENT]) != 0;
}

TFFontCacheEntry* fontEntry(const TFFontRecord* font) {
    return font ? static_cast<TFFontCacheEntry*>(font->cachedFont) : nullptr;
}

int32_t lineHeight(const TFFontRecord* font) {
    const TFFontCacheEntry* entry = fontEntry(font);
    return entry ? entry->lineHeight : 0;
}

// Outside the update region nothing needs drawing (metafile output draws all).
bool culled(TFPaintService& service, int32_t border, const RECT& rect) {
    RECT grown = rect;
    service.InflateByBorder(border, rect, &grown);
    return tfPaintMisses(service, grown);
}

// Fills the rectangle in the context's background colour.
void fillBackground(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ before = SelectObject(dc, brush);
    PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
    SelectObject(dc, before);
    DeleteObject(brush);
}

// Each object lets go of its own font when the GDI release setting is on.
void releaseFont(TFPaintService& service, TFFontRecord* font) {
    if (tfPaintReleasesGdi(service.record())) tfPaintReleaseFont(service, font);
}

// What a text of the pipeline is drawn with.
struct TextJob {
    const char16_t* text = u"";
    RECT rect{};
    UINT flags = 0;
    int32_t alignment = 0;
    bool escapement = false;
    bool hostDrawer = false;       // autosized or justified: the host's drawer
    bool rightToLeft = false;      // a right-to-left column: always the screen drawer
    double layoutWidth = 1.0;      // the host drawer's two numbers
    double widthCorrection = 0.0;
    HDC measureDc = nullptr;
};

void drawText(TFPaintService& service, TFFontRecord* font, TextJob job) {
    TFPaintContext* ctx = service.context();
    TFReportRecord* record = service.record();
    HDC dc = ctx->dc;
    bool madeTransparent = false;
    if (ctx->backgroundMode == 0 && !job.escapement) {
        fillBackground(dc, job.rect, COLORREF(ctx->backgroundColor));
        SetBkMode(dc, TRANSPARENT);
        madeTransparent = true;
    }
    const TFFontCacheEntry* entry = fontEntry(font);
    if ((tfPaintMetafile(record) || job.escapement) && entry) {
        // Alignment bit 0 centred, bit 1 right.
        const int32_t align = job.alignment == 2 ? 1 : job.alignment == 1 ? 2 : 0;
        tfDrawEscapementText(ctx, job.text, job.rect, entry->key, align, tfPaintMetafile(record));
    } else if (job.hostDrawer && !job.rightToLeft) {
        // The host narrows the context's clip by a region in device coordinates.
        const TFDeviceClip clip(dc, ctx->clipRegion);
        zvshrDrawTextEx(dc, job.text, -1, &job.rect, job.flags, clip.get(), job.measureDc, job.layoutWidth,
                        job.widthCorrection);
    } else {
        UINT flags = job.flags & ~UINT(ZV_DT_JUSTIFY);
        if (job.rightToLeft) flags |= DT_RTLREADING;
        tfScreenRenderer(record)->DrawText(dc, job.text, -1, &job.rect, flags);
    }
    if (madeTransparent) SetBkMode(dc, OPAQUE);
}

// A themed edit frame round the rectangle (grown by a pixel) in the state; the
// rectangle becomes its content area, filled with the highlight colour on a highlighted
// row, or with the detail band's colour (the report's when that is transparent) when
// the background is transparent.
void drawThemedEdit(TFPaintService& service, TFCtrlDrawService* themed, int state, bool highlighted, RECT* rect) {
    TFReportRecord* record = service.record();
    TFPaintContext* ctx = service.context();
    RECT frame = *rect;
    InflateRect(&frame, 1, 1);
    themed->DrawEdit(ctx->dc, state, &frame);
    themed->GetEditContentRect(ctx->dc, state, &frame, rect);
    uint32_t colour = 0;
    if (highlighted) {
        colour = kHighlight;
    } else if (ctx->backgroundMode == 1) {
        const TFBandRecord* detail = record->detailBand;
        colour = detail && detail->color ? uint32_t(evalLong(service.Attributes(), detail->color)) : kTransparent;
        if (colour & kTransparent) colour = uint32_t(record->color);
    } else {
        return;
    }
    fillBackground(ctx->dc, *rect, tfResolveColor(colour) & 0xFFFFFF);
}

// The row is painted highlighted: selected, one row across, not in print preview.
bool highlightedSingle(const TFReportRecord* record) {
    return rowSelected(record, record->currentRow) && tfRowsAcross(record) <= 1 && !tfPaintPreview(record);
}

// The rectangle of a text-showing object for the row, as high as its text needs
// when the object autosizes its height (measured on the context drawn into, in
// metafile output on its reference context).
bool placeText(TFPaintService& service, TFGob& gob, int32_t row, RECT* rect) {
    if (!tfObjectClientRect(service, gob.record(), rect)) return false;
    if ((gob.record()->flags & TF_OBJF_HEIGHT_AUTOSIZE) && !definitionDisplay(service.record())) {
        TFPaintContext* ctx = service.context();
        HDC dc = tfPaintMetafile(service.record()) && ctx->referenceDc ? ctx->referenceDc : ctx->dc;
        TFDeviceCaps* caps = dc == ctx->dc ? &ctx->deviceCaps : nullptr;
        const int32_t height = tfNeededTextHeight(service, gob.record(), service.Attributes(), row, dc, caps);
        if (height > 0) rect->bottom = rect->top + height;
    }
    return true;
}

} // namespace

int tfPaintText(TFPaintService& service, TFTextGob& gob) {
    auto* text = reinterpret_cast<TFTextRecord*>(gob.record());
    if (!text || text->header.kind != TF_OBJ_TEXT) return 0;
    TFReportRecord* record = service.record();
    TFPaintContext* ctx = service.context();
    TFAttrReport* attrs = service.Attributes();
    RECT rect;
    if (!placeText(service, gob, record->currentRow, &rect)) return 0;
    const int32_t border = evalLong(attrs, text->border);
    const bool escapement = rotated(attrs, text->font);
    if (!escapement && culled(service, border, rect)) return 0;

    service.SelectFont(text->font, ctx, false, tfPaintReleasesGdi(record) ? 1 : 0);
    service.SetBackground(text->background, ctx);
    if (highlightedSingle(record)) {
        service.SetTextColor(int32_t(kHighlightText), ctx);
        SetBkMode(ctx->dc, TRANSPARENT);
        ctx->backgroundMode = 1;
    } else {
        service.SetTextColor(evalLong(attrs, text->color), ctx);
    }
    TFTextFlagInput in;
    in.source = TFTextSource::Text;
    in.alignment = evalLong(attrs, text->alignment);
    in.boxHeight = rect.bottom - rect.top;
    in.lineHeight = lineHeight(text->font);
    in.printing = tfPaintPrinting(record);
    TextJob job;
    job.flags = tfTextDrawFlags(in);
    if (tfPaintPrinting(record) && !(record->printFlags & TF_PRINT_CLIPTEXT) && border == 0 && tfIsNotGridStyle(record))
        job.flags |= DT_NOCLIP;
    const char16_t* shown = text->text ? tfEvalAttrString(attrs, text->text) : nullptr;
    job.text = shown ? shown : u"";
    job.rect = rect;
    job.alignment = in.alignment;
    job.escapement = escapement;
    job.hostDrawer = (text->header.flags & TF_OBJF_HEIGHT_AUTOSIZE) || in.alignment == 3;
    drawText(service, text->font, job);
    service.DrawBorder(ctx, gob.record(), rect, border, nullptr);
    releaseFont(service, text->font);
    return 1;
}

int tfPaintCompute(TFPaintService& service, TFComputeGob& gob) {
    auto* compute = reinterpret_cast<TFComputeRecord*>(gob.record());
    if (!compute || !compute->expression) return 0;
    TFReportRecord* record = service.record();
    TFPaintContext* ctx = service.context();
    TFAttrReport* attrs = service.Attributes();
    RECT rect;
    if (!placeText(service, gob, record->currentRow, &rect)) return 0;
    const int32_t border = evalLong(attrs, compute->border);
    const bool escapement = rotated(attrs, compute->font);
    if (!escapement && culled(service, border, rect)) return 0;

    service.SelectFont(compute->font, ctx, false, tfPaintReleasesGdi(record) ? 1 : 0);
    service.SetBackground(compute->background, ctx);
    const bool showDefinition = definitionDisplay(record);
    if (!showDefinition && compute->expression->opcode == TF_OP_ATTR_PICTURE) {
        // A picture expression shows the picture its value names, then the border.
        int status = 0;
        char16_t* name = tfEvalComputeText(attrs, compute->expression, nullptr, &status);
        tfPaintPictureColumn(service, gob.record(), name, rect);
        if (name) zvshrPoolFree(record->heap, name);
        service.DrawBorder(ctx, gob.record(), rect, border, nullptr);
        releaseFont(service, compute->font);
        return 1;
    }
    std::u16string shown;
    uint32_t formatColour = 0;
    if (showDefinition) {
        // The definition display shows the expression's own text.
        if (compute->expression->text) shown = compute->expression->text;
    } else {
        int status = 0;
        char16_t* text = tfEvalComputeText(attrs, compute->expression, compute->format, &status, &formatColour);
        if (text) {
            shown = text;
            zvshrPoolFree(record->heap, text);
        }
    }
    if (highlightedSingle(record)) {
        service.SetTextColor(int32_t(kHighlightText), ctx);
        SetBkMode(ctx->dc, TRANSPARENT);
        ctx->backgroundMode = 1;
    } else {
        service.SetTextColor(formatColour ? int32_t(formatColour) : evalLong(attrs, compute->color), ctx);
    }
    TFCtrlDrawService* themed = border == 5 ? tfThemedDrawer(record) : nullptr;
    if (themed) drawThemedEdit(service, themed, 6, highlightedSingle(record), &rect);
    else service.DrawBorder(ctx, gob.record(), rect, border, nullptr);

    TFTextFlagInput in;
    in.source = TFTextSource::Compute;
    in.alignment = evalLong(attrs, compute->alignment);
    in.boxHeight = rect.bottom - rect.top;
    in.lineHeight = lineHeight(compute->font);
    in.printing = tfPaintPrinting(record);
    in.definitionDisplay = showDefinition;
    TextJob job;
    job.flags = tfTextDrawFlags(in);
    job.text = shown.c_str();
    job.rect = rect;
    job.alignment = in.alignment;
    job.escapement = escapement;
    job.hostDrawer = !showDefinition && ((compute->header.flags & TF_OBJF_HEIGHT_AUTOSIZE) || in.alignment == 3);
    job.layoutWidth = 0.0;
    drawText(service, compute->font, job);
    releaseFont(service, compute->font);
    return 1;
}

namespace {

// The edit style a column's item is painted in. In query mode the sort row shows
// its orders as plain text, and a column that overrides its edit style for criteria
// shows them as a plain edit does; elsewhere the column's own style.
uint32_t paintedEditStyle(const TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    if (!(record->state1 & TF_STATE1_QUERYMODE)) return column->editStyle;
    if ((record->state2 & TF_STATE2_QUERYSORT) && row == 0) return 0;
    return (column->flags2 & TF_COLOBJ_CRITERIA_OVERRIDE) ? uint32_t(TF_STYLE_EDIT) : column->editStyle;
}

// The current item of a focused control, open to editing.
bool focusedCurrentItem(const TFReportRecord* record, const TFColumnRecord* column, int32_t row,
                        TFAttrReport* attrs) {
    const TFTableBlock* table = record->table;
    if (tfPaintPreview(record) || !table || table->editCurrent >= table->editCount || !table->editObjects) return false;
    if (table->editObjects[table->editCurrent] != column) return false;
    // The focus may be in the item's own editor: the control's focus flag says.
    if (table->currentRow != row - column->rowInDetail || !record->hasFocus) return false;
    if (column->editorSlot != record->currentSlot) return false;
    return evalLong(attrs, column->protect) == 0 && column->tabSequence != 32766;
}

// The report's current row for the visit, put back on every path.
class RowForVisit {
public:
    RowForVisit(TFReportRecord* record, int32_t row) : record_(record), kept_(record->currentRow) {
        record->currentRow = row;
    }
    ~RowForVisit() { record_->currentRow = kept_; }
    RowForVisit(const RowForVisit&) = delete;
    RowForVisit& operator=(const RowForVisit&) = delete;

private:
    TFReportRecord* record_;
    int32_t kept_;
};

// An edit mask's spin buttons or calendar button at the item's right end; the text
// keeps to the rest. The column's editor has no window of its own here, so the
// buttons take their classic look.
void drawMaskButtons(TFPaintService& service, const TFColumnRecord* column, int32_t row, bool highlighted,
                     RECT* text) {
    TFReportRecord* record = service.record();
    HDC dc = service.context()->dc;
    const RECT item = *text;
    if (column->editStyle & bit(29)) {
        const int32_t spin = zvshrMaskEditSpinWidth(nullptr, &item);
        zvshrMaskEditSetSpinColor(nullptr, highlighted ? 0 : GetBkColor(dc));
        zvshrMaskEditDrawSpin(nullptr, dc, &item);
        text->right -= spin + 2;
    } else if (column->editStyle & bit(25)) {
        const int32_t button = zvshrMaskEditButtonWidth(nullptr, &item);
        const bool inDetail = column->header.band == record->detailBand;
        if (!(inDetail && (tfPaintPrinting(record) || tfPaintPreview(record))))
            zvshrMaskEditDrawCalendarButton(nullptr, dc, &item, rowSelected(record, row) ? 1 : 0);
        text->right -= button;
    }
}

// Every tab as four spaces, for the host's drawer.
std::u16string tabsAsSpaces(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'\t') out += u"    ";
        else out += c;
    }
    return out;
}

} // namespace

int tfPaintColumn(TFPaintService& service, TFColumnGob& gob) {
    auto* column = reinterpret_cast<TFColumnRecord*>(gob.record());
    if (!column) return 0;
    TFReportRecord* record = service.record();
    TFPaintContext* ctx = service.context();
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    const int32_t row = record->currentRow + column->rowInDetail;
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return 0;
    RowForVisit visit(record, row);
    TFAttrReport* attrs = service.Attributes();

    RECT rect;
    if (!placeText(service, gob, row, &rect)) return 1;
    const uint32_t style = paintedEditStyle(record, column, row);
    const int32_t border = evalLong(attrs, column->border);
    const bool escapement = rotated(attrs, column->font);
    const int32_t cullStyle = tfDropDownUsesBorder(style) ? 2 : border;
    if (!escapement && culled(service, cullStyle, rect)) return 1;

    const bool highlighted =
        (rowSelected(record, row) && !tfPaintPreview(record)) ||
        (record->processing == 2 && column->header.band == record->detailBand && rowSelected(record, row));
    service.SelectFont(column->font, ctx, false, tfPaintReleasesGdi(record) ? 1 : 0);
    TFCtrlDrawService* themed = tfThemedDrawer(record);
    if (!(themed && border == 5)) service.DrawBorder(ctx, gob.record(), rect, border, nullptr);

    const bool rightToLeft = column->header.flags & TF_OBJF_RIGHTTOLEFT;
    UINT baseFlags = tfColumnBaseFlags(style, rightToLeft, column->flags2 & TF_COLOBJ_INTERNAL_LEADING);

    if (style & TF_STYLE_CHECKBOX) {
        service.checkBoxPainter().PaintColumn(ctx, row, column, rect);
        releaseFont(service, column->font);
        return 1;
    }
    if (style & TF_STYLE_RADIO) {
        service.radioButtonPainter().PaintColumn(ctx, row, column, rect);
        releaseFont(service, column->font);
        return 1;
    }
    if ((style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) &&
        (tfDropDownUsesBorder(style) || focusedCurrentItem(record, column, row, attrs))) {
        // Under a theme the drop-down sits in an edit frame and paints in its content.
        if (themed && (border == 0 || border == 5)) drawThemedEdit(service, themed, 1, highlighted, &rect);
        service.dropDownPainter().PaintColumn(ctx, row, column, rect);
        releaseFont(service, column->font);
        return 1;
    }

    TFItemDisplay shown = tfColumnDisplay(record, column, row);
    if (highlighted) {
        service.SetTextColor(int32_t(kHighlightText), ctx);
    } else {
        service.SetTextColor(shown.color ? int32_t(shown.color) : evalLong(attrs, column->color), ctx);
    }
    if (tfRowsAcross(record) > 1 && rowSelected(record, row) &&
        (record->processing == 2 || (!tfPaintPrinting(record) && !tfPaintPreview(record)))) {
        // An n-up line fills its selected copies itself.
        const COLORREF fill = tfResolveColor(kHighlight) & 0xFFFFFF;
        SetBkMode(ctx->dc, OPAQUE);
        SetBkColor(ctx->dc, fill);
        ctx->backgroundMode = 0;
        ctx->backgroundColor = int32_t(fill);
    } else {
        service.SetBackground(column->background, ctx);
        if (highlighted) {
            SetBkMode(ctx->dc, TRANSPARENT);
            ctx->backgroundMode = 1;
        }
    }

    const bool autosizedFlat = (column->header.flags & TF_OBJF_HEIGHT_AUTOSIZE) && rect.bottom <= rect.top &&
                               !definitionDisplay(record);
    if (themed && border == 5 && !autosizedFlat) {
        const bool readOnly = evalLong(attrs, column->protect) != 0 || column->tabSequence == 32766;
        const int state = readOnly ? 6 : highlighted ? 3 : tfItemIsHot(service, themed, column, row) ? 2 : 1;
        drawThemedEdit(service, themed, state, highlighted, &rect);
    }
    const bool queryRow = (record->state1 & TF_STATE1_QUERYMODE) && (record->state2 & TF_STATE2_QUERYSORT) && row == 0;
    int32_t alignment = evalLong(attrs, column->alignment);
    if (queryRow && !shown.text.empty() && shown.text[0] == u'(') {
        shown.text = u" ";
        alignment = 0;
    }
    if (definitionDisplay(record)) alignment = 0;
    if (rightToLeft && !tfRtlNoAlignment) alignment = 1;

    TFTextFlagInput in;
    in.source = TFTextSource::Column;
    in.alignment = alignment;
    in.boxHeight = rect.bottom - rect.top;
    in.lineHeight = lineHeight(column->font);
    in.printing = tfPaintPrinting(record);
    in.definitionDisplay = definitionDisplay(record);
    in.baseFlags = baseFlags;
    TextJob job;
    job.flags = tfTextDrawFlags(in);
    const uint32_t family = style & TF_STYLE_MASK;
    if ((family == TF_STYLE_EDIT && (style & bit(18))) || (family == TF_STYLE_EDITMASK && (style & bit(24))))
        job.flags |= DT_END_ELLIPSIS;
    job.rect = rect;
    if (family == TF_STYLE_EDITMASK) drawMaskButtons(service, column, row, highlighted, &job.rect);
    job.alignment = alignment;
    job.escapement = escapement;
    job.rightToLeft = rightToLeft;
    job.hostDrawer =
        !definitionDisplay(record) && ((column->header.flags & TF_OBJF_HEIGHT_AUTOSIZE) || alignment == 3);
    job.layoutWidth = rect.right - rect.left;
    if (column->flags2 & TF_COLOBJ_BITMAPNAME) {
        // The item names a picture, shown instead of the text.
        tfPaintPictureColumn(service, gob.record(), shown.text.c_str(), rect);
        releaseFont(service, column->font);
        return 1;
    }
    std::u16string text = shown.text;
    if (job.hostDrawer && !rightToLeft && (record->state3 & TF_STATE3_REPLACE_TAB)) text = tabsAsSpaces(text);
    job.text = text.c_str();
    drawText(service, column->font, job);
    releaseFont(service, column->font);
    return 1;
}

namespace {

// The control's pressed button on the painted row (its row counted from 1), while the
// control has the focus.
bool pressedOnRow(const TFReportRecord* record, const TFButtonRecord* button) {
    return record->pressedButton == &button->header && record->pressedRow == record->currentRow + 1 &&
           record->window && GetFocus() == record->window;
}

// Drawn pressed: the pressed button while the left button is held down.
bool pressed(const TFReportRecord* record, const TFButtonRecord* button) {
    return pressedOnRow(record, button) && GetKeyState(VK_LBUTTON) < 0;
}

// The built-in picture of the action drawn into the box.
void drawDefaultPicture(HDC dc, int32_t action, const RECT& box) {
    const int32_t resource = tfButtonDefaultPicture(action);
    if (!resource) return;
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0,
                                                   0, LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION));
    if (!bitmap) return;
    if (HBITMAP prepared = zvshrPrepareButtonBitmap(dc, bitmap)) {
        BITMAP info{};
        GetObjectW(prepared, sizeof info, &info);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ before = SelectObject(source, prepared);
        StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, source, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
        SelectObject(source, before);
        DeleteDC(source);
        DeleteObject(prepared);
    }
    DeleteObject(bitmap);
}

bool followsRow(const TFAttrValue* value) { return value && value->expr; }

// The button's "filename" picture at the content's size, loaded once and kept.
ZVPicture* buttonPicture(TFPaintService& service, TFButtonRecord* button, const RECT& content) {
    if (button->picture) return button->picture;
    TFAttrReport* attrs = service.Attributes();
    const char16_t* name = button->filename ? tfEvalAttrString(attrs, button->filename) : nullptr;
    if (!name || !name[0]) return nullptr;
    uint32_t flags = ZV_PICTURE_FIT;
    COLORREF transparent = 0;
    if (button->transparentColor) {
        flags |= ZV_PICTURE_TRANSPARENT;
        transparent = COLORREF(evalLong(attrs, button->transparentColor)) & 0xFFFFFF;
    }
    const TFPictureRequest request{service.context()->dc, flags, transparent, int(content.right - content.left),
                                   int(content.bottom - content.top), int(evalLong(attrs, button->rotation))};
    button->picture = tfLoadObjectPicture(service.record(), name, request, &button->pictureRefusalTold);
    return button->picture;
}

} // namespace

int tfPaintButton(TFPaintService& service, TFButtonGob& gob) {
    auto* button = reinterpret_cast<TFButtonRecord*>(gob.record());
    if (!button) return 0;
    TFReportRecord* record = service.record();
    if (tfPaintPrinting(record) && !(record->state3 & TF_STATE3_PRINT_BUTTONS)) return 0;
    if (tfPaintPreview(record) && !(record->state3 & TF_STATE3_PREVIEW_BUTTONS)) return 0;
    TFPaintContext* ctx = service.context();
    TFAttrReport* attrs = service.Attributes();
    RECT face;
    if (!tfObjectClientRect(service, gob.record(), &face)) return 0;
    const bool isPressed = pressed(record, button);
    const int32_t borderStyle = isPressed ? 8 : 7;
    if (culled(service, borderStyle, face)) return 0;

    int32_t widths[4] = {};
    service.GetBorderWidths(borderStyle, widths, nullptr);
    RECT content{face.left + widths[0], face.top + widths[1], face.right - widths[2], face.bottom - widths[3]};

    service.SelectFont(button->font, ctx, false, tfPaintReleasesGdi(record) ? 1 : 0);
    service.SetBackground(button->background, ctx);
    const bool enabled = (button->buttonFlags & TF_BUTTON_ENABLED) != 0;
    TFCtrlDrawService* themed = tfThemedDrawer(record);
    if (themed) {
        const bool hot = themed->hotObject == gob.record() && themed->hotRow == record->currentRow &&
                         themed->hotPane == int16_t(ctx->rightPane ? 1 : 0);
        const int state = !enabled ? 4 : isPressed ? 3 : hot ? 2 : 1;
        themed->DrawPushButton(ctx->dc, state, &face);
        themed->GetPushButtonContentRect(ctx->dc, state, &face, &content);
        if ((record->state3 & TF_STATE3_SHOW_BACKCOLOR_XP) && ctx->backgroundMode == 1 && button->background.color)
            fillBackground(ctx->dc, content, tfResolveColor(uint32_t(evalLong(attrs, button->background.color))) & 0xFFFFFF);
    } else if (ctx->backgroundMode == 0) {
        fillBackground(ctx->dc, face, COLORREF(ctx->backgroundColor));
    }

    if (button->buttonFlags & TF_BUTTON_DEFAULT_PICTURE) {
        const bool sameBox = EqualRect(&face, &content);
        drawDefaultPicture(ctx->dc, evalLong(attrs, button->action), sameBox ? face : content);
        if (!enabled) zvshrDrawDisabledPicture(ctx->dc, &content);
    } else if (ZVPicture* picture = buttonPicture(service, button, content)) {
        if (tfPaintPrinting(record)) zvshrPicturePrint(picture, ctx->dc, content.left, content.top);
        else zvshrPictureDraw(picture, ctx->dc, content.left, content.top);
        if (!enabled) zvshrDrawDisabledPicture(ctx->dc, &content);
        // A picture that follows the row is loaded again for the next one.
        if (followsRow(button->filename) || followsRow(button->transparentColor) || followsRow(button->rotation) ||
            followsRow(button->page)) {
            zvshrBitmapRelease(picture);
            button->picture = nullptr;
        }
    }

    const char16_t* caption = button->text ? tfEvalAttrString(attrs, button->text) : nullptr;
    const UINT flags = tfButtonCaptionFlags(evalLong(attrs, button->hTextAlign), evalLong(attrs, button->vTextAlign));
    RECT captionRect = content;
    if (isPressed) OffsetRect(&captionRect, 1, 1);
    const int oldMode = SetBkMode(ctx->dc, TRANSPARENT);
    if (!enabled && !tfPaintPrinting(record)) {
        // Embossed: a white shadow 2 pixels right and down, the grey text over it.
        RECT shadow = captionRect;
        shadow.left += 2;
        shadow.top += 2;
        ::SetTextColor(ctx->dc, RGB(255, 255, 255));
        DrawTextW(ctx->dc, caption ? caption : u"", -1, &shadow, flags);
        ::SetTextColor(ctx->dc, tfResolveColor(kGrayText) & 0xFFFFFF);
        DrawTextW(ctx->dc, caption ? caption : u"", -1, &captionRect, flags);
        ctx->textColor = -1;
    } else {
        service.SetTextColor(highlightedSingle(record) ? int32_t(kHighlightText) : evalLong(attrs, button->color), ctx);
        tfScreenRenderer(record)->DrawText(ctx->dc, caption ? caption : u"", -1, &captionRect, flags);
    }
    SetBkMode(ctx->dc, oldMode);
    if (pressedOnRow(record, button)) {
        RECT focus = content;
        if (isPressed) OffsetRect(&focus, 1, 1);
        DrawFocusRect(ctx->dc, &focus);
    }
    if (!themed) service.DrawBorder(ctx, gob.record(), face, borderStyle, nullptr);
    releaseFont(service, button->font);
    return 1;
}
