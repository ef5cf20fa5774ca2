/*
 * The shared set-up of the edit-style painters (see edit_item_look.h).
 */
#include "paint/edit_item_look.h"

#include "base/colours.h"
#include "expr/attr_eval.h"
#include "host/shr/draw_text.h"
#include "host/shr/glyph.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/ctrl_draw_service.h"
#include "paint/gdi_cache.h"
#include "paint/item_text.h"
#include "paint/object_paint_support.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/rendering_engine.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"

namespace {

// Gathers what an edit-style painter needs before it draws an item, and finds the item that
// in-place editing works on. tfSetUpEditItem changes the device context and the paint context
// together and returns the colours that follow from them. The lookups check table, buffer and
// index before they fill in an item, and report an item out of view as found but with an empty
// rectangle. Text measuring uses a screen device context and a font of its own, so it leaves a
// running paint alone.
constexpr uint32_t kHighlight = TF_COLOR_SYSTEM_FLAG | 13;
constexpr uint32_t kHighlightText = TF_COLOR_SYSTEM_FLAG | 14;

} // namespace

bool tfRowHighlighted(const TFReportRecord* record, int32_t row) {
    if (tfPaintPreview(record)) return false;
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    // The negative test must come before the cast, which would turn -1 into a huge row number.
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return false;
    return rows->row(uint32_t(row))->trailer.status & TF_ROW_SELECTED;
}

TFEditItemLook tfSetUpEditItem(TFPaintService& service, TFPaintContext* ctx, int32_t row, TFColumnRecord* column) {
    TFReportRecord* record = service.record();
    TFEditItemLook look;
    // Selected before the cached entry is read below; without an entry the line height stays 0.
    service.SelectFont(column->font, ctx, false, tfPaintReleasesGdi(record) ? 1 : 0);
    service.SetBackground(column->background, ctx);
    if (const auto* entry = static_cast<const TFFontCacheEntry*>(column->font ? column->font->cachedFont : nullptr))
        look.lineHeight = entry->lineHeight;
    look.highlighted = tfRowHighlighted(record, row);
    TFAttrReport* attrs = service.Attributes();
    // The highlight colour wins over the column's own colour expression, which is then not
    // evaluated; without an expression the colour is 0.
    const uint32_t colour = look.highlighted ? kHighlightText : column->color ? uint32_t(tfEvalAttrLong(attrs, column->color)) : 0;
    service.SetTextColor(int32_t(colour), ctx);
    // Keeps the three colour bytes and drops anything above them.
    look.text = tfResolveColor(colour) & 0xFFFFFF;
    if (look.highlighted) {
        // Lets the row's highlight show through behind the text. Mode 1 also steers the fill
        // colour below away from the column's background, so this block must come first.
        SetBkMode(ctx->dc, TRANSPARENT);
        ctx->backgroundMode = 1;
    }
    look.fill = ctx->backgroundMode == 0 && ctx->backgroundColor >= 0 ? COLORREF(ctx->backgroundColor)
                                                                       : tfResolveColor(TF_COLOR_WINDOW_FLAG) & 0xFFFFFF;
    // Keeps a glyph or box visible: with white highlight text on a white window colour, the fill
    // becomes the highlight colour.
    if (look.highlighted && look.fill == look.text) look.fill = tfResolveColor(kHighlight) & 0xFFFFFF;
    return look;
}

int32_t tfGlyphSize(const TFReportRecord* record, int32_t lineHeight, bool scaled) {
    if (tfPaintPrinting(record)) return lineHeight;
    if (!tfPaintMetafile(record) && !scaled) return zvshrGetGlyphSize();
    return lineHeight;
}

std::u16string tfItemValueText(TFReportRecord* record, int32_t row, const TFColumnRecord* column) {
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    // Column ids count from 1 and must stay below descriptorCount, because the id indexes the
    // columns array below.
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount() || column->columnId < 1 ||
        column->columnId >= record->table->descriptorCount)
        return u"";
    const void* value = rows->GetItem(uint32_t(row), column->columnId);
    if (!value) return u"null!";
    char16_t* text = tfValueDataText(record, value, record->table->columns[column->columnId].type);
    // The value is given back only after its text has been made from it.
    rows->ReleaseItem(column->columnId, value);
    std::u16string out = text ? text : u"";
    // The text came from the record's heap, so it is copied into the string and then returned to
    // that heap.
    if (text) zvshrPoolFree(record->heap, text);
    return out;
}

int32_t tfTextWidth(HDC dc, const std::u16string& text) {
    SIZE size{};
    if (text.empty() || !GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size)) return 0;
    return size.cx;
}

bool tfEditItemAt(TFReportRecord* record, int32_t row, int32_t editIndex, TFCurrentEditItem* out) {
    const TFTableBlock* table = record->table;
    const TFDataBuffer* rows = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    if (!table || !rows || !table->editObjects || editIndex < 0 || editIndex >= int32_t(table->editCount)) return false;
    if (row < 0 || uint32_t(row) >= rows->rowCount()) return false;
    out->column = table->editObjects[editIndex];
    out->row = row;
    // An item scrolled out of view still counts as found, so callers must test inView before they
    // use the rectangle.
    out->inView = tfGetObjectRect(record, &out->rect, row, &out->column->header, false) != 0;
    if (!out->inView) out->rect = RECT{};
    return true;
}

bool tfCurrentEditItem(TFReportRecord* record, uint32_t styleBit, TFCurrentEditItem* out) {
    if (record->state1 & (TF_STATE1_PRINT_PREVIEW | TF_STATE1_READONLY)) return false;
    const TFTableBlock* table = record->table;
    if (!table || table->editCurrent == TF_NO_EDIT_OBJECT || !table->editObjects || table->currentRow < 0 ||
        table->editCurrent >= table->editCount)
        return false;
    const TFColumnRecord* column = table->editObjects[table->editCurrent];
    // One matching bit is enough, so a caller can pass several styles at once, as the drop-down
    // painter does with its two.
    if (!(column->editStyle & styleBit)) return false;
    // A column can sit on a later row of its detail: current row 10 with rowInDetail 1 looks up
    // row 11.
    return tfEditItemAt(record, table->currentRow + column->rowInDetail, table->editCurrent, out);
}

bool tfColumnFontKey(const TFColumnRecord* column, LOGFONTW* key) {
    const auto* entry = static_cast<const TFFontCacheEntry*>(column->font ? column->font->cachedFont : nullptr);
    if (!entry) return false;
    *key = entry->key;
    return true;
}

int32_t tfMeasureItemText(const TFColumnRecord* column, const std::u16string& text, int32_t* lineHeight) {
    HDC dc = GetDC(nullptr);
    LOGFONTW key{};
    // Made from a copy of the cached key, so this font can be deleted below while the cached one
    // stays. Without a key the device context's default font is measured.
    HFONT made = tfColumnFontKey(column, &key) ? zvshrFontCreate(&key) : nullptr;
    HGDIOBJ before = made ? SelectObject(dc, made) : nullptr;
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The caller may pass null when it needs just the width.
    if (lineHeight) *lineHeight = tm.tmHeight + tm.tmExternalLeading;
    const int32_t width = tfTextWidth(dc, text);
    if (made) {
        // Puts the earlier font back first, since a font still selected must not be deleted.
        SelectObject(dc, before);
        DeleteObject(made);
    }
    ReleaseDC(nullptr, dc);
    return width;
}

void tfInvalidateItem(TFReportRecord* record, const RECT& rect, bool update) {
    if (!record->window) return;
    TFRenderingEngine* screen = tfScreenRenderer(record);
    screen->InvalidateRect(record->window, &rect, TRUE);
    if (update) screen->UpdateWindow(record->window);
}

TFCtrlDrawService* tfThemedDrawer(TFReportRecord* record) {
    if (tfPaintPrinting(record) || tfPaintMetafile(record) || !record->window) return nullptr;
    return tfScreenRenderer(record)->drawService();
}

bool tfItemIsHot(TFPaintService& service, const TFCtrlDrawService* drawer, const TFColumnRecord* column,
                 int32_t row) {
    // Compares the address of the column's header, so another column with equal contents does not
    // match. A null drawer, as when printing, is never hot.
    if (!drawer || drawer->hotObject != &column->header || drawer->hotRow != row) return false;
    if (tfPaintPreview(service.record())) return false;
    // In a split view the item is hot only in the pane the pointer is in.
    const TFPaintContext* ctx = service.context();
    if (ctx && drawer->hotPane != int16_t(ctx->rightPane ? 1 : 0)) return false;
    // The protect expression is evaluated last, once the cheaper tests have passed; a column
    // without one, or with a result of 0, can be hot.
    return !column->protect || tfEvalAttrLong(service.Attributes(), column->protect) == 0;
}
