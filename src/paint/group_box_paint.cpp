/*
 * The group box: its geometry (group_box_layout.h) and its painter
 * (shape_paint.h): the frame drawn classically in the box's border style or as
 * the theme's group box, with the caption on the frame's top edge, filled in the
 * background colour where the frame would run through it.
 */
#include <algorithm>
#include <string_view>

#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "host/shr/draw_text.h"
#include "objects/groupbox_object.h"
#include "paint/ctrl_draw_service.h"
#include "paint/gdi_cache.h"
#include "paint/group_box_layout.h"
#include "paint/logical_clip.h"
#include "paint/object_paint_support.h"
#include "paint/object_place.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/rendering_engine.h"
#include "base/colours.h"
#include "paint/shape_paint.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

// Starting indent in both directions, handed to GetBorderWidths in a SIZE; the layout reads the
// indent back from that SIZE, so the border service has the last word on it.
constexpr int32_t kCaptionIndent = 8;
constexpr uint32_t kThemeColourFlag = 0x2000000;

// The product of the two percentages is compared with 100 * 100, so a zoom of 150 in a preview at
// 50 gives 7500 and does not count as enlarged. A zoom of zero or less counts as 100, and the
// 64-bit product cannot overflow.
bool zoomedAboveOne(const TFReportRecord* record) {
    const int32_t zoom = record->zoom > 0 ? record->zoom : 100;
    const int32_t preview = tfPaintPreview(record) && record->previewZoom > 0 ? record->previewZoom : 100;
    return int64_t(zoom) * preview > 100 * 100;
}

// The themed drawer, on the screen only.
TFCtrlDrawService* themedDrawer(TFPaintService& service) {
    // A null result makes the painter lay out and draw the classic frame.
    TFReportRecord* record = service.record();
    if (tfPaintPrinting(record) || !record->window) return nullptr;
    return tfScreenRenderer(record)->drawService();
}

// A selected row's detail band is filled with the highlight; only there does the
// caption take the highlight-text colour.
bool highlighted(TFPaintService& service) {
    TFReportRecord* record = service.record();
    if (tfPaintPrinting(record) || tfPaintPreview(record) || tfRowsAcross(record) > 1) return false;
    // The current row's status matters only while the detail band is being painted; a box in
    // another band keeps its own colours.
    if (service.context()->band != record->detailBand) return false;
    TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    const int32_t row = record->currentRow;
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return false;
    return (rows->row(uint32_t(row))->trailer.status & TF_ROW_SELECTED) != 0;
}

} // namespace

// The caption's font must already be selected into the context. Without text or without a context
// nothing is measured, and the caption becomes an empty rectangle.
void tfLayoutGroupBox(TFPaintService& service, const TFGroupBoxRecord* box, const char16_t* text, int32_t border,
                      bool themed, RECT* rect, TFGroupBoxLayout* layout) {
    TFReportRecord* record = service.record();
    const TFPaintContext* ctx = service.context();
    int32_t widths[4] = {};
    SIZE indentSize{kCaptionIndent, kCaptionIndent};
    // The widths are used in the order left, top, right, bottom. The call is needed for a themed
    // box too, because it settles the indent; only the widths are then replaced by 1.
    service.GetBorderWidths(border, widths, &indentSize);
    const int32_t indent = indentSize.cx;
    if (themed) std::fill(std::begin(widths), std::end(widths), 1);

    const RECT object = *rect;
    const bool rightToLeft = (box->header.flags & TF_OBJF_RIGHTTOLEFT) != 0;
    int32_t lineHeight = 0, textWidth = 0;
    if (text && *text && ctx) {
        // A metafile pass measures on the reference context when there is one, otherwise on the
        // context drawn into.
        HDC measure = tfPaintMetafile(record) && ctx->referenceDc ? ctx->referenceDc : ctx->dc;
        TEXTMETRICW metrics{};
        GetTextMetricsW(measure, &metrics);
        SIZE extent{};
        const int length = int(std::u16string_view(text).size());
        GetTextExtentPoint32W(measure, text, length, &extent);
        lineHeight = metrics.tmHeight;
        textWidth = extent.cx;
        // The ampersand that marks a mnemonic is not drawn, so one average character width comes
        // off, however many ampersands the text holds.
        if (std::u16string_view(text).find(u'&') != std::u16string_view::npos) textWidth -= metrics.tmAveCharWidth;
        if (zoomedAboveOne(record)) textWidth += metrics.tmAveCharWidth / 2;
    }
    RECT& caption = layout->caption;
    if (lineHeight > 0) {
        // Half an indent of slack is shared by the two sides of the centred text. With an indent
        // of 8, a text width of 60 and an object left of 100, the caption runs from 108 to 172 and
        // the gap from 110 to 170.
        const int32_t width = textWidth + indent / 2;
        caption.top = object.top;
        caption.bottom = object.top + lineHeight;
        if (rightToLeft) {
            caption.right = object.right - indent;
            caption.left = caption.right - width;
        } else {
            caption.left = object.left + indent;
            caption.right = caption.left + width;
        }
        // The left edge is clamped first because it is the lower bound for the right one, so the
        // caption cannot turn inside out. In an object from 0 to 40 a caption from 8 to 72 is cut
        // to 8 to 40. The object's left must not exceed its right.
        caption.left = std::clamp<LONG>(caption.left, object.left, object.right);
        caption.right = std::clamp<LONG>(caption.right, caption.left, object.right);
    } else {
        // Zero width and height make IsRectEmpty true, which is how the painter recognises a box
        // without a caption.
        const LONG x = rightToLeft ? object.right - indent : object.left + indent;
        caption = RECT{x, object.top, x, object.top};
    }
    layout->gap = caption;
    if (!IsRectEmpty(&caption)) InflateRect(&layout->gap, -(indent / 4), 0);

    const int32_t top = widths[1];
    // The sides and bottom grow outwards by their border widths, while the top line is centred on
    // the caption's middle. With the object's top at 100, a line height of 16 and a top width of
    // 2, the frame starts at 107 and its line covers 107 and 108.
    layout->frame = RECT{object.left - widths[0], object.top + lineHeight / 2 - (top - top / 2),
                         object.right + widths[2], object.bottom + widths[3]};
    // The minimum keeps the inner part empty rather than inverted when the object is lower than
    // one text line.
    layout->inner = RECT{object.left, std::min<LONG>(caption.bottom, object.bottom), object.right, object.bottom};
    *rect = RECT{layout->frame.left, caption.top, layout->frame.right, layout->frame.bottom};
}

// Answers 1 once the box is drawn and 0 when there is no context, no client rectangle or nothing
// to paint in view. Font and background are set first, since the layout measures with the font and
// the caption fill uses the background.
int tfPaintGroupBox(TFPaintService& service, TFGroupBoxGob& gob) {
    TFPaintContext* ctx = service.context();
    if (!ctx || !ctx->dc) return 0;
    auto* box = reinterpret_cast<TFGroupBoxRecord*>(gob.record());
    TFReportRecord* record = service.record();
    TFAttrReport* attrs = service.Attributes();
    RECT rc;
    if (!tfObjectClientRect(service, &box->header, &rc)) return 0;
    const int32_t border = box->border ? tfEvalAttrLong(attrs, box->border) : 0;
    const bool release = tfPaintReleasesGdi(record);
    service.SelectFont(box->font, ctx, false, release ? 1 : 0);
    service.SetBackground(box->background, ctx);

    TFCtrlDrawService* themed = themedDrawer(service);
    const char16_t* text = box->text ? tfEvalAttrString(attrs, box->text) : nullptr;
    TFGroupBoxLayout layout;
    tfLayoutGroupBox(service, box, text, border, themed != nullptr, &rc, &layout);
    // The layout has widened rc to the frame and the caption's top, so a box whose border alone
    // reaches the painted area is still drawn. This exit must release the font just as the normal
    // end does.
    if (tfPaintMisses(service, rc)) {
        if (release) tfPaintReleaseFont(service, box->font);
        return 0;
    }

    HDC dc = ctx->dc;
    const bool onHighlight = highlighted(service);
    const uint32_t colourValue = box->color ? uint32_t(tfEvalAttrLong(attrs, box->color)) : 0;
    COLORREF textColour = onHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : tfResolveColor(colourValue);
    // Read before the highlight branch overwrites the context's mode with -1, which is neither
    // TRANSPARENT (1) nor OPAQUE (2).
    const bool transparent = onHighlight || ctx->backgroundMode == 1;
    if (onHighlight) {
        SetBkMode(dc, TRANSPARENT);
        // Set here, not through the service.
        ctx->backgroundMode = -1;
    }

    const bool captionShown = !IsRectEmpty(&layout.caption);
    if (themed) {
        if (!onHighlight && (colourValue & kThemeColourFlag)) themed->GetGroupBoxTextColor(1, &textColour);
        // The saved state undoes the clip exclusion after the frame is drawn; otherwise the
        // caption's fill and text would be clipped away as well.
        const int saved = SaveDC(dc);
        if (captionShown && !tfPaintMetafile(record))
            ExcludeClipRect(dc, layout.caption.left, layout.caption.top, layout.caption.right, layout.caption.bottom);
        themed->DrawGroupBox(dc, 1, &layout.frame);
        RestoreDC(dc, saved);
    } else {
        int32_t widths[4] = {};
        service.GetBorderWidths(border, widths, nullptr);
        // Takes the border widths off the outer frame again, which brings the left, right and
        // bottom back to the object's own edges.
        const RECT within{layout.frame.left + widths[0], layout.frame.top + widths[1], layout.frame.right - widths[2],
                          layout.frame.bottom - widths[3]};
        service.DrawBorder(ctx, &box->header, within, border, captionShown ? &layout.caption : nullptr);
    }

    if (captionShown && text && *text) {
        if (!transparent) {
            RECT fill = layout.caption;
            if (themed) {
                // Keeps the fill off the frame's side lines when a narrow box has had its caption
                // clamped to the object's edge.
                fill.left = std::max(fill.left, layout.frame.left + 2);
                fill.right = std::min(fill.right, layout.frame.right - 2);
            }
            HBRUSH brush = CreateSolidBrush(GetBkColor(dc));
            HGDIOBJ before = SelectObject(dc, brush);
            PatBlt(dc, fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top, PATCOPY);
            // The former brush goes back first, because a brush must not be deleted while it is
            // selected into a context.
            SelectObject(dc, before);
            DeleteObject(brush);
        }
        SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, textColour);
        RECT textRect = layout.caption;
        const bool rightToLeft = (box->header.flags & TF_OBJF_RIGHTTOLEFT) != 0;
        // The escapement path needs the font's cache entry for its key; a metafile pass without
        // one falls through to the ordinary text calls.
        if (tfPaintMetafile(record) && box->font && box->font->cachedFont) {
            const auto* entry = static_cast<const TFFontCacheEntry*>(box->font->cachedFont);
            tfDrawEscapementText(ctx, text, textRect, entry->key, 1, true);
        } else if ((box->header.flags & TF_OBJF_HEIGHT_AUTOSIZE) && !rightToLeft) {
            // The host narrows the context's clip by a region in device coordinates.
            const TFDeviceClip clip(dc, ctx->clipRegion);
            zvshrDrawTextEx(dc, text, -1, &textRect, DT_SINGLELINE | DT_CENTER, clip.get(), nullptr, 1.0, 0.0);
        } else {
            tfScreenRenderer(record)->DrawText(dc, text, -1, &textRect, DT_SINGLELINE | DT_CENTER);
        }
        // The mode becomes OPAQUE whatever it was on entry, so later drawing cannot count on an
        // earlier transparent mode.
        SetBkMode(dc, OPAQUE);
        // The background mode and text colour were set here, not through the service.
        ctx->backgroundMode = -1;
        ctx->textColor = -1;
    }
    if (release) tfPaintReleaseFont(service, box->font);
    return 1;
}
