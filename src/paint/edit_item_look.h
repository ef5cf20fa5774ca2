/*
 * What the edit-style painters share for an item: its font selected, its background
 * set, the text colour (the highlight text colour on a highlighted row) and the fill
 * colour of its glyph or box, the glyph size, and the item's value as the text the
 * edit style compares ("null!" for a null).
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/text.h"
#include "platform/win32_types.h"

class TFCtrlDrawService;
class TFPaintService;
struct TFColumnRecord;
struct TFPaintContext;
struct TFReportRecord;

struct TFEditItemLook {
    bool highlighted = false;
    COLORREF text = 0;
    COLORREF fill = 0;
    int32_t lineHeight = 0;
};

// Selects the item's font and background and sets its text colour for the row.
TFEditItemLook tfSetUpEditItem(TFPaintService& service, TFPaintContext* context, int32_t row,
                               TFColumnRecord* column);
// The side of a glyph: the font's line height while printing, with metafile output
// or for a scaled glyph; else the system's glyph size.
int32_t tfGlyphSize(const TFReportRecord* record, int32_t lineHeight, bool scaled);
// The item's value as a text ("null!" for a null, empty outside the buffer).
std::u16string tfItemValueText(TFReportRecord* record, int32_t row, const TFColumnRecord* column);
// The row is selected and painted highlighted (never in print preview).
bool tfRowHighlighted(const TFReportRecord* record, int32_t row);
// The width of a text in the context's current font.
int32_t tfTextWidth(HDC dc, const std::u16string& text);

// The current item of the in-place edit styles: a current column object of the style
// (a style bit of edit_style.h) on a row of the buffer, in a report that is neither
// in print preview nor read-only; its rectangle when it is in view (else empty).
struct TFCurrentEditItem {
    TFColumnRecord* column = nullptr;
    int32_t row = -1;
    RECT rect{};
    bool inView = false;
};
bool tfCurrentEditItem(TFReportRecord* record, uint32_t styleBit, TFCurrentEditItem* out);
// The column object of an entry of the edit list, with its rectangle in the row.
bool tfEditItemAt(TFReportRecord* record, int32_t row, int32_t editIndex, TFCurrentEditItem* out);
// The width of a text in the column's font on the screen (its cached font, or the
// default font before the font was first made).
int32_t tfMeasureItemText(const TFColumnRecord* column, const std::u16string& text, int32_t* lineHeight);
// The logical font the column's items are painted with on the screen; false before
// the column's font was first made (its items then use the default font).
bool tfColumnFontKey(const TFColumnRecord* column, LOGFONTW* key);
// The themed drawer of the report's screen, or null while printing, in metafile output
// or without visual styles.
TFCtrlDrawService* tfThemedDrawer(TFReportRecord* record);
// The item is the one the mouse is over: the drawer names this column object and row,
// not in print preview, and the column is not protected.
bool tfItemIsHot(TFPaintService& service, const TFCtrlDrawService* drawer, const TFColumnRecord* column,
                 int32_t row);
// Invalidates a client rectangle of the report's window with erasing, and with
// update the window is painted at once, through the screen renderer.
void tfInvalidateItem(TFReportRecord* record, const RECT& rect, bool update);
