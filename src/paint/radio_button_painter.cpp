/*
 * The radio-button painter (edit_style_painters.h): a radio-button column painted
 * as its code table's entries, each a glyph and its text, laid out in the style's
 * columns; and the selection of an entry of the current item.
 */
#include "paint/edit_style_painters.h"

#include <algorithm>
#include <vector>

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
#include "paint/ctrl_draw_service.h"
#include "paint/edit_item_look.h"
#include "paint/glyph_item_layout.h"
#include "paint/object_paint_support.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/radio_layout.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "rows/code_table.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"

namespace {

// These three bits are tested in a column's editStyle. kScale without kThreeD selects the circle
// drawn with pen and brush; with kThreeD also set, kScale only affects the size asked from
// tfGlyphSize.
constexpr uint32_t kLeftText = 1u << 31;
constexpr uint32_t kThreeD = 1u << 30;
constexpr uint32_t kScale = 1u << 29;

// Empty without a table or for a column id outside 1 .. descriptorCount - 1. Callers that draw or
// select stop below two entries, so an empty answer needs no handling of its own.
std::vector<TFCodeEntry> entriesOf(const TFReportRecord* record, const TFColumnRecord* column) {
    const TFTableBlock* table = record->table;
    if (!table || column->columnId < 1 || column->columnId >= table->descriptorCount) return {};
    return tfCodeTableEntries(table->columns[column->columnId].values);
}

// Compares the stored data, not the display text, and exactly. The first of several equal entries
// wins; -1 means that the value matches no entry, so no button is checked.
int32_t selectedEntry(const std::vector<TFCodeEntry>& entries, const std::u16string& value) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].data == value) return int32_t(i);
    return -1;
}

} // namespace

// Tries three ways in order: the themed drawer, a glyph bitmap, then an ellipse drawn with GDI.
// The first two use only the top left of rect, and frame matters only to the ellipse. The
// background mode and colour set here stay in the DC, so the caller must put its own back before
// it draws text.
void TFRadioButtonPainter::DrawGlyph(HDC dc, uint32_t style, bool checked, int32_t size, const RECT& rect,
                                     COLORREF frame, COLORREF fill, bool hot) {
    TFReportRecord* record = report_->record();
    const bool scaledFlat = (style & kScale) && !(style & kThreeD);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, fill);
    if (TFCtrlDrawService* themed = scaledFlat ? nullptr : tfThemedDrawer(record)) {
        // The theme's radio states are 1 unchecked, 2 unchecked hot, 5 checked and 6 checked hot,
        // so a checked hot button gives 5 + 1 = 6.
        const int themedState = (checked ? 5 : 1) + (hot ? 1 : 0);
        SIZE glyph{size, size};
        themed->GetRadioButtonSize(dc, themedState, &glyph);
        const RECT box{rect.left, rect.top, rect.left + glyph.cx, rect.top + glyph.cy};
        themed->DrawRadioButton(dc, themedState, &box);
        return;
    }
    // Printing and metafile output skip the bitmap and fall through to the ellipse. On screen the
    // branch returns even when no bitmap could be made, leaving the glyph out.
    if (!scaledFlat && !tfPaintPrinting(record) && !tfPaintMetafile(record)) {
        if (HBITMAP glyph = zvshrCreateGlyphBitmap(ZV_GLYPH_RADIO, checked ? ZV_GLYPH_ON : ZV_GLYPH_OFF, fill,
                                                   (style & kThreeD) != 0)) {
            zvshrDrawTransparentBitmap(dc, glyph, rect.left, rect.top, kZVGlyphTransparent);
            DeleteObject(glyph);
        }
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, frame);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    int32_t left = rect.left;
    // With the text on the left the circle moves towards the right edge, but never left of
    // rect.left. For a rect from 0 to 100 and size 12, left becomes 76 and the circle spans 79 to
    // 91.
    if ((style & kLeftText) && left < rect.right - 2 * size) left = rect.right - 2 * size;
    Ellipse(dc, left + 3, rect.top, left + size + 3, rect.top + size);
    if (checked) {
        HBRUSH dot = CreateSolidBrush(frame);
        SelectObject(dc, dot);
        // The dot lies 3 units inside the circle on each side: with left 76 and size 12 it spans
        // 82 to 88 within 79 to 91.
        Ellipse(dc, left + 6, rect.top + 3, left + size, rect.top + size - 3);
        // The dot brush must leave the DC before it is deleted, because GDI does not delete a
        // selected object properly.
        SelectObject(dc, brush);
        DeleteObject(dot);
    }
    // The DC gets its earlier brush and pen back first, which frees the two made here for
    // deletion.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Sets the item up once, then lays out and draws each visible cell by itself. The glyph size comes
// from the line height that tfSetUpEditItem reports, so that call has to precede the layout work.
void TFRadioButtonPainter::PaintColumn(TFPaintContext* ctx, int32_t row, TFColumnRecord* item, const RECT& rect) {
    TFReportRecord* record = report_->record();
    const std::vector<TFCodeEntry> entries = entriesOf(record, item);
    if (entries.size() < 2 || tfPaintMisses(*tfPaintService(report_), rect)) return;
    TFPaintService& service = *tfPaintService(report_);
    TFEditItemLook look = tfSetUpEditItem(service, ctx, row, item);
    const uint32_t style = item->editStyle;
    const int32_t g = tfGlyphSize(record, look.lineHeight, (style & kScale) != 0);
    const TFRadioLayout layout(int32_t(entries.size()), int16_t(item->limit), rect);
    if (!layout.usable()) return;
    const bool opaque = ctx->backgroundMode == 0;
    // An opaque item is filled over its whole rectangle, including the strips that the cells'
    // whole-number division leaves over. A transparent one keeps what lies behind it, but its
    // glyphs still need a solid interior and take the window colour.
    if (opaque) {
        HBRUSH brush = CreateSolidBrush(COLORREF(ctx->backgroundColor));
        FillRect(ctx->dc, &rect, brush);
        DeleteObject(brush);
    } else {
        look.fill = tfResolveColor(TF_COLOR_WINDOW_FLAG) & 0xFFFFFF;
    }
    TFAttrReport* attrs = service.Attributes();
    // Without an alignment attribute nothing is evaluated and the text stays left aligned; only
    // the value 1 turns on right alignment with right-to-left reading.
    const bool rightAligned = item->alignment && tfEvalAttrLong(attrs, item->alignment) == 1;
    const int32_t selected = selectedEntry(entries, tfItemValueText(record, row, item));
    const TFCtrlDrawService* drawer = tfThemedDrawer(record);
    const bool hotItem = tfItemIsHot(service, drawer, item, row);
    const int32_t backgroundMode = ctx->backgroundMode;
    const int32_t backgroundColor = ctx->backgroundColor;
    for (int32_t i = 0; i < layout.entries(); ++i) {
        const RECT cell = layout.Cell(i);
        if (tfPaintMisses(*tfPaintService(report_), cell)) continue;
        TFGlyphItemInput in;
        in.item = cell;
        in.glyphSize = g;
        in.textWidth = tfTextWidth(ctx->dc, entries[size_t(i)].display);
        in.lineHeight = look.lineHeight;
        in.leftText = style & kLeftText;
        in.rightAligned = rightAligned;
        const TFGlyphItemLayout place = tfLayOutGlyphItem(in);
        // Only the drawer's hot entry of the hot item is drawn hot.
        const bool hot = hotItem && drawer->hotEntry == i && drawer->hotPane == int16_t(ctx->rightPane ? 1 : 0);
        DrawGlyph(ctx->dc, style, i == selected, g, place.glyph, look.text, look.fill, hot);
        // The glyph set the mode and colour directly: the item's are put back for its text.
        SetBkMode(ctx->dc, backgroundMode == 0 ? OPAQUE : TRANSPARENT);
        // A negative colour is no COLORREF and is not passed on.
        if (backgroundColor >= 0) SetBkColor(ctx->dc, COLORREF(backgroundColor));
        // DrawTextW takes a rectangle it may change, so it gets a copy of the constant layout.
        RECT textRect = place.text;
        const std::u16string& display = entries[size_t(i)].display;
        DrawTextW(ctx->dc, display.c_str(), int(display.size()), &textRect,
                  rightAligned ? DT_SINGLELINE | DT_RIGHT | DT_RTLREADING : DT_SINGLELINE);
    }
}

// Takes a point or one of the TF_RADIO codes, finds the entry through tfRadioSelection, and enters
// its data as if typed. Every path answers 0, so the result does not tell whether the selection
// changed.
int TFRadioButtonPainter::SelectRadioButton(int32_t xOrCode, int32_t yOrIndex) {
    TFReportRecord* record = report_->record();
    TFCurrentEditItem item;
    if (!tfCurrentEditItem(record, TF_STYLE_RADIO, &item)) return 0;
    const std::vector<TFCodeEntry> entries = entriesOf(record, item.column);
    if (entries.size() < 2) return 0;
    // Codes need no rectangle, only the entry count; a point needs the item in view.
    const RECT area = item.inView ? item.rect : RECT{0, 0, 1 << 16, 1 << 16};
    const TFRadioLayout layout(int32_t(entries.size()), int16_t(item.column->limit), area);
    // The previous and next codes count only when both arguments carry them, while -3 is a code
    // whatever the second argument holds. (-1, 5) is therefore a point.
    const bool point = !((xOrCode == -1 && yOrIndex == -1) || (xOrCode == -2 && yOrIndex == -2) || xOrCode == -3);
    if (point && !item.inView) return 0;
    const int32_t selected = selectedEntry(entries, tfItemValueText(record, item.row, item.column));
    const int32_t next = tfRadioSelection(layout, selected, xOrCode, yOrIndex);
    // Negative also covers choosing the entry already selected, so that choice neither enters text
    // nor notifies anyone.
    if (next < 0) return 0;
    tfAcceptAsTyped(record, entries[size_t(next)].data.c_str());
    // Accepting the text can end with the report gone, so the record is looked up among the live
    // ones before it is touched again.
    if (!zvshrLiveContains(record)) return 0;
    if (item.inView) {
        InvalidateRadioFocus(item.rect, &item.column->header, true);
        tfInvalidateItem(record, item.rect, true);
    }
    // The buttons of an item are consecutive children from the item's first.
    tfNotifyAccessibleItem(record, EVENT_OBJECT_FOCUS, next);
    // Both the newly checked button and the one that lost its check changed state; the latter
    // exists only if the old value matched an entry.
    tfNotifyAccessibleItem(record, EVENT_OBJECT_STATECHANGE, next);
    if (selected >= 0) tfNotifyAccessibleItem(record, EVENT_OBJECT_STATECHANGE, selected);
    return 0;
}

// On entry rect holds the item's rectangle, on success the text rectangle of its selected entry,
// or of entry 0 when none matches. On a 0 answer rect is left as it was.
int TFRadioButtonPainter::GetRadioButtonRect(int32_t row, int32_t columnIndex, RECT* rect) {
    TFReportRecord* record = report_->record();
    TFCurrentEditItem item;
    if (!rect || !tfEditItemAt(record, row, columnIndex, &item) || !(item.column->editStyle & TF_STYLE_RADIO)) return 0;
    const std::vector<TFCodeEntry> entries = entriesOf(record, item.column);
    if (entries.size() < 2) return 0;
    const TFRadioLayout layout(int32_t(entries.size()), int16_t(item.column->limit), *rect);
    if (!layout.usable()) return 0;
    const int32_t selected = std::max(selectedEntry(entries, tfItemValueText(record, row, item.column)), 0);
    int32_t lineHeight = 0;
    TFGlyphItemInput in;
    // Measuring also fills lineHeight, which the glyph size below depends on, so this has to run
    // first.
    in.textWidth = tfMeasureItemText(item.column, entries[size_t(selected)].display, &lineHeight);
    in.item = layout.Cell(selected);
    in.lineHeight = lineHeight;
    in.glyphSize = tfGlyphSize(record, lineHeight, (item.column->editStyle & kScale) != 0);
    in.leftText = item.column->editStyle & kLeftText;
    // The alignment is evaluated for the row asked about, as there is no paint pass here to supply
    // attributes.
    TFRecordAttrReport attrs(record, row);
    in.rightAligned = item.column->alignment && tfEvalAttrLong(attrs.get(), item.column->alignment) == 1;
    *rect = tfLayOutGlyphItem(in).text;
    return 1;
}

void TFRadioButtonPainter::InvalidateRadioFocus(const RECT& rect, TFObjectRecord* object, bool) {
    TFReportRecord* record = report_->record();
    // The kind check must stay ahead of the cast: only a column's record may be read as
    // TFColumnRecord.
    if (!object || object->kind != TF_OBJ_COLUMN) return;
    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    const std::vector<TFCodeEntry> entries = entriesOf(record, column);
    const TFRadioLayout layout(int32_t(entries.size()), int16_t(column->limit), rect);
    // Each cell holds its glyph and the focus frame round its text.
    for (int32_t i = 0; i < layout.entries(); ++i) tfInvalidateItem(record, layout.Cell(i), false);
}
