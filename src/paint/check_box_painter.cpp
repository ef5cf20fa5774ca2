/*
 * The check-box painter (edit_style_painters.h): a check-box column painted as its
 * edit style looks (the glyph of its state and its text), and the toggle of the
 * current item's value.
 */
#include "paint/edit_style_painters.h"

#include <algorithm>

#include "base/colours.h"
#include "expr/attr_eval.h"
#include "host/shr/draw_bitmap.h"
#include "host/shr/glyph.h"
#include "host/shr/live_registry.h"
#include "model/accessibility_hooks.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/check_box_values.h"
#include "paint/ctrl_draw_service.h"
#include "paint/edit_item_look.h"
#include "paint/glyph_item_layout.h"
#include "paint/logical_clip.h"
#include "paint/object_paint_support.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"

namespace {

constexpr uint32_t kLeftText = 1u << 31;
constexpr uint32_t kThreeD = 1u << 29;
constexpr uint32_t kScale = 1u << 28;

// The check mark of a scaled glyph: the font's check character, centred in the box.
void drawCheckMark(HDC dc, const RECT& box, int32_t size, COLORREF colour) {
    HFONT font = CreateFontW(size, 0, 0, 0, 700, 0, 0, 0, 2, 0, 0, 2, 2, u"Wingdings");
    HGDIOBJ before = SelectObject(dc, font);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF text = SetTextColor(dc, colour);
    RECT r = box;
    const char16_t mark[] = {char16_t(0xFC), 0};
    DrawTextW(dc, mark, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, text);
    SetBkMode(dc, mode);
    // The font must leave the context before it can be deleted.
    SelectObject(dc, before);
    DeleteObject(font);
}

// The classic printed glyph, drawn with lines at the printer's scale.
void drawPrintedGlyph(HDC dc, uint32_t style, int32_t state, const RECT& box) {
    const int32_t side = box.right - box.left;
    // The glyph is laid out on a grid of 13 units. A side of 104 gives a frame line of 8, a mark
    // line of 16 and mark points at (24, 48), (40, 72) and (80, 32) from the corner; small boxes
    // still get a line of 1.
    const int32_t line = std::max<int32_t>(side / 13, 1);
    HBRUSH inside = CreateSolidBrush(GetSysColor(state == TF_CHECK_OTHER ? COLOR_BTNHIGHLIGHT : COLOR_WINDOW));
    HPEN frame = CreatePen(PS_SOLID, line, GetSysColor((style & kThreeD) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    HGDIOBJ oldBrush = SelectObject(dc, inside);
    HGDIOBJ oldPen = SelectObject(dc, frame);
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    // An off box stays empty. The third state gets the same mark as on, but in the shadow colour
    // and over a highlight fill.
    if (state != TF_CHECK_OFF) {
        HPEN mark = CreatePen(PS_SOLID, line * 2,
                              GetSysColor(state == TF_CHECK_ON ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW));
        SelectObject(dc, mark);
        const POINT check[3] = {{box.left + side * 3 / 13, box.top + side * 6 / 13},
                                {box.left + side * 5 / 13, box.top + side * 9 / 13},
                                {box.left + side * 10 / 13, box.top + side * 4 / 13}};
        Polyline(dc, check, 3);
        // Puts the frame pen back so that the mark pen is free to be deleted.
        SelectObject(dc, frame);
        DeleteObject(mark);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(frame);
    DeleteObject(inside);
}

} // namespace

// Picks one of four ways to draw, in this order: the themed drawer, unless the glyph is scaled and
// flat; a ready-made bitmap on the screen; lines on the printer; and a plain box with a font mark
// for what is left, namely scaled flat glyphs and metafiles. The background mode and colour are
// left changed, so the caller has to restore them.
void TFCheckBoxPainter::DrawGlyph(HDC dc, uint32_t style, int32_t state, int32_t size, const RECT& rect,
                                  COLORREF frame, COLORREF fill, bool hot) {
    TFReportRecord* record = report_->record();
    const bool scaledFlat = (style & kScale) && !(style & kThreeD);
    const bool metafile = tfPaintMetafile(record);
    const bool printing = tfPaintPrinting(record);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, fill);
    if (TFCtrlDrawService* themed = scaledFlat ? nullptr : tfThemedDrawer(record)) {
        // The base is 1 for off, 5 for on and 9 for the third state, and a hot item adds one: a
        // hot checked box gives 6.
        const int themedState = (state == TF_CHECK_ON ? 5 : state == TF_CHECK_OTHER ? 9 : 1) + (hot ? 1 : 0);
        SIZE glyph{size, size};
        // The box is built after this call from whatever extent it leaves in glyph, which starts
        // out as the computed size.
        themed->GetCheckBoxSize(dc, themedState, &glyph);
        const RECT box{rect.left, rect.top, rect.left + glyph.cx, rect.top + glyph.cy};
        themed->DrawCheckBox(dc, themedState, &box);
        return;
    }
    if (!printing && !scaledFlat && !metafile) {
        const int hostState = state == TF_CHECK_ON ? ZV_GLYPH_ON : state == TF_CHECK_OTHER ? ZV_GLYPH_OTHER : ZV_GLYPH_OFF;
        // When no bitmap can be made nothing is drawn; there is no fall-back to the drawn box.
        if (HBITMAP glyph = zvshrCreateGlyphBitmap(ZV_GLYPH_CHECKBOX, hostState, fill, (style & kThreeD) != 0)) {
            zvshrDrawTransparentBitmap(dc, glyph, rect.left, rect.top, kZVGlyphTransparent);
            DeleteObject(glyph);
        }
        return;
    }
    const RECT box{rect.left, rect.top, rect.left + size, rect.top + size};
    if (printing && !scaledFlat) {
        drawPrintedGlyph(dc, style, state, box);
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, frame);
    // The third state gets a hollow box, so what was painted beneath stays visible inside it.
    HBRUSH brush = state == TF_CHECK_OTHER ? nullptr : CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush ? HGDIOBJ(brush) : GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    // Only a brush created here is deleted; the hollow one is a stock object.
    if (brush) DeleteObject(brush);
    DeleteObject(pen);
    if (state == TF_CHECK_ON) drawCheckMark(dc, box, size, frame);
}

// Sets up the item's font and colours, lays out glyph and text from the measured sizes, draws the
// glyph inside a saved device context and the text after it is restored. The order matters: the
// line height from the set-up decides the glyph size, and the text width is measured with the font
// then selected.
void TFCheckBoxPainter::PaintColumn(TFPaintContext* ctx, int32_t row, TFColumnRecord* item, const RECT& rect) {
    TFReportRecord* record = report_->record();
    const auto* settings = static_cast<const TFCheckboxRecord*>(item->editRecord);
    // A column without check-box settings, or one outside the area being painted, is left alone
    // before any state of the context changes.
    if (!settings || tfPaintMisses(*tfPaintService(report_), rect)) return;
    TFPaintService& service = *tfPaintService(report_);
    const TFEditItemLook look = tfSetUpEditItem(service, ctx, row, item);
    const uint32_t style = item->editStyle;
    const int32_t g = tfGlyphSize(record, look.lineHeight, (style & kScale) != 0);
    const std::u16string text = settings->text ? settings->text : u"";
    TFAttrReport* attrs = service.Attributes();
    const int32_t alignment = item->alignment ? tfEvalAttrLong(attrs, item->alignment) : 0;
    TFGlyphItemInput in;
    in.item = rect;
    in.glyphSize = g;
    in.textWidth = tfTextWidth(ctx->dc, text);
    in.lineHeight = look.lineHeight;
    in.leftText = style & kLeftText;
    in.rightAligned = alignment == 1;
    // Centring applies only to a glyph without text; with text, an alignment of 2 has no effect on
    // the glyph through this flag.
    in.centreGlyph = text.empty() && alignment == 2;
    const TFGlyphItemLayout layout = tfLayOutGlyphItem(in);

    const TFCheckBoxState state = tfCheckBoxState(*settings, tfItemValueText(record, row, item));
    // The clipping below and the colours DrawGlyph sets last only until the matching RestoreDC.
    const int savedDc = SaveDC(ctx->dc);
    if (!tfPaintMetafile(record)) {
        // The glyph stays inside the item and the band.
        if (ctx->clipRegion) tfSelectLogicalClip(ctx->dc, ctx->clipRegion, RGN_AND);
        IntersectClipRect(ctx->dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    DrawGlyph(ctx->dc, style, state, g, layout.glyph, look.text, look.fill,
              tfItemIsHot(service, tfThemedDrawer(record), item, row));
    RestoreDC(ctx->dc, savedDc);
    // The glyph set the mode and colour directly.
    ctx->backgroundMode = -1;
    ctx->backgroundColor = -1;
    // Has to follow the two resets: the context's notes of mode and colour no longer describe the
    // device context, and -1 marks them as unknown.
    service.SetBackground(item->background, ctx);
    if (look.highlighted) {
        // A highlighted item already has its background, so the text must not paint its own over
        // it. The note in the context is kept in step, TRANSPARENT being 1.
        SetBkMode(ctx->dc, TRANSPARENT);
        ctx->backgroundMode = 1;
    }
    if (!text.empty()) {
        // The glyph's clipping is gone by now; DrawTextW itself keeps the text within this
        // rectangle.
        RECT textRect = layout.text;
        DrawTextW(ctx->dc, text.c_str(), int(text.size()), &textRect, DT_SINGLELINE);
    }
}

namespace {

// The glyph of the item at its left, or its right with "lefttext", vertically centred.
RECT glyphRectOf(const TFReportRecord* record, const TFColumnRecord* column, const RECT& item, int32_t lineHeight) {
    const int32_t g = tfGlyphSize(record, lineHeight, (column->editStyle & kScale) != 0);
    // Half of the spare height goes above the glyph: an item from 10 to 40 with a glyph of 13 has
    // 17 to spare, so the glyph runs from 18 to 31.
    const int32_t top = item.top + (item.bottom - item.top - g) / 2;
    const int32_t left = (column->editStyle & kLeftText) ? item.right - g : item.left;
    return RECT{left, top, left + g, top + g};
}

// The check-box text's rectangle in the item.
RECT textRectOf(const TFReportRecord* record, TFAttrReport* attrs, const TFColumnRecord* column, const RECT& item) {
    // The caller must have checked that the settings and their text exist, because both are used
    // here without a test.
    const auto* settings = static_cast<const TFCheckboxRecord*>(column->editRecord);
    int32_t lineHeight = 0;
    TFGlyphItemInput in;
    // Measuring also yields the line height, which the glyph size below depends on.
    in.textWidth = tfMeasureItemText(column, settings->text, &lineHeight);
    in.item = item;
    in.lineHeight = lineHeight;
    in.glyphSize = tfGlyphSize(record, lineHeight, (column->editStyle & kScale) != 0);
    in.leftText = column->editStyle & kLeftText;
    in.rightAligned = column->alignment && tfEvalAttrLong(attrs, column->alignment) == 1;
    return tfLayOutGlyphItem(in).text;
}

} // namespace

// Changes the current item's value to the next one as if the user had typed it. The point (-1, -1)
// stands for the keyboard; any other point must hit the item. The result is 0 on every path, so it
// does not tell whether the value changed.
int TFCheckBoxPainter::ToggleCheckBox(int32_t x, int32_t y) {
    TFReportRecord* record = report_->record();
    TFCurrentEditItem item;
    if (!tfCurrentEditItem(record, TF_STYLE_CHECKBOX, &item)) return 0;
    const auto* settings = static_cast<const TFCheckboxRecord*>(item.column->editRecord);
    if (!settings) return 0;
    const bool keyboard = x == -1 && y == -1;
    // The keyboard can toggle an item that is scrolled out of view, the mouse cannot.
    if (!keyboard && (!item.inView || !PtInRect(&item.rect, POINT{x, y}))) return 0;
    const auto next = tfCheckBoxToggled(*settings, tfItemValueText(record, item.row, item.column));
    // No next value means that the toggle is refused and the item keeps its value.
    if (!next) return 0;
    tfAcceptAsTyped(record, next->c_str());
    // Accepting the value can run application code that destroys the record, so nothing below may
    // touch it before this test.
    if (!zvshrLiveContains(record)) return 0;
    if (item.inView) tfInvalidateItem(record, item.rect, true);
    tfNotifyAccessibleItem(record, EVENT_OBJECT_STATECHANGE);
    return 0;
}

// The rectangle carries the item in and the text's rectangle out. When the result is 0, because
// the column is no check box or has no text, it stays as it was.
int TFCheckBoxPainter::GetCheckBoxTextRect(int32_t row, int32_t columnIndex, RECT* rect) {
    TFReportRecord* record = report_->record();
    TFCurrentEditItem item;
    if (!rect || !tfEditItemAt(record, row, columnIndex, &item)) return 0;
    const auto* settings = static_cast<const TFCheckboxRecord*>(item.column->editRecord);
    if (!(item.column->editStyle & TF_STYLE_CHECKBOX) || !settings || !settings->text || !settings->text[0]) return 0;
    // Attributes are evaluated for the requested row, which need not be the current one, since the
    // alignment may depend on the row.
    TFRecordAttrReport attrs(record, row);
    *rect = textRectOf(record, attrs.get(), item.column, *rect);
    return 1;
}

// Repaints the glyph in every case and, with invalidate set, the text with its focus frame as
// well. On return the rectangle holds the glyph's area instead of the item's, whatever the flag
// says.
void TFCheckBoxPainter::InvalidateCheckBoxFocus(RECT* rect, TFObjectRecord* object, bool invalidate) {
    TFReportRecord* record = report_->record();
    if (!rect || !object || object->kind != TF_OBJ_COLUMN) return;
    // The kind test above is what makes this cast valid.
    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    const RECT item = *rect;
    int32_t lineHeight = 0;
    const auto* settings = static_cast<const TFCheckboxRecord*>(column->editRecord);
    // Only the line height is wanted here, so an empty text is measured.
    tfMeasureItemText(column, u"", &lineHeight);
    const RECT glyph = glyphRectOf(record, column, item, lineHeight);
    tfInvalidateItem(record, glyph, false);
    if (invalidate && settings && settings->text) {
        TFRecordAttrReport attrs(record, record->currentRow);
        RECT text = textRectOf(record, attrs.get(), column, item);
        // The focus frame: one pixel round the text.
        InflateRect(&text, 1, 1);
        tfInvalidateItem(record, text, false);
    }
    *rect = glyph;
}
