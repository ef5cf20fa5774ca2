/*
 * The focus rectangle of the current item (editor_focus.h).
 */
#include "paint/editor_focus.h"

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/object_paint_support.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "rows/report_eval.h"

namespace {

// Both masks are bits of the edit style word, and editableInPlace tests each one only after the
// matching style bit has been found.
constexpr uint32_t kInkDisplayOnly = 1u << 21;
constexpr uint32_t kMaskReadOnly = 1u << 28;

// Whether the current column takes typing where it stands: an edit unless protected
// (a column given an edit limit always does), an ink edit unless display-only, an
// edit mask unless read-only.
bool editableInPlace(TFReportRecord* record, const TFColumnRecord* column, uint32_t style, int32_t row) {
    if (style & TF_STYLE_EDIT) {
        // A non-zero limit or a missing protect attribute settles the answer without evaluating
        // anything.
        if (column->limit != 0 || !column->protect) return true;
        // Protect may be an expression that differs by row, so it is evaluated for the row asked
        // about; zero means the column takes typing.
        TFRecordAttrReport attrs(record, row);
        return tfEvalAttrLong(attrs.get(), column->protect) == 0;
    }
    if (style & TF_STYLE_INKEDIT) return !(style & kInkDisplayOnly);
    if (style & TF_STYLE_EDITMASK) return !(style & kMaskReadOnly);
    return false;
}

}  // namespace

int32_t tfGetEditorRect(TFReportRecord* record, RECT* out) {
    const TFTableBlock* table = record->table;
    if (!out || (record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) || !record->hasFocus) return 0;
    // These tests come before editObjects is indexed: editCurrent must name an existing column and
    // currentRow must not be negative.
    if (!table || table->editCount == 0 || table->editCurrent == TF_NO_EDIT_OBJECT ||
        table->editCurrent >= table->editCount || table->currentRow < 0 || !record->reportObject)
        return 0;
    const int32_t column = table->editCurrent;
    const TFColumnRecord* current = table->editObjects[column];
    // A criterion is typed text whatever the column's own style.
    const uint32_t style = (record->state1 & TF_STATE1_QUERYMODE) ? TF_STYLE_EDIT : current->editStyle;
    // In query mode the style was replaced by edit above, so a grid-like report answers 0 there
    // for every column, check boxes included.
    if (tfIsGridLikeStyle(record) && (style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT))) return 0;
    // The paint service is asked for the row within the detail, while tfGetItemRect takes the
    // plain current row. With currentRow 4 and rowInDetail 1, row is 5.
    const int32_t row = table->currentRow + current->rowInDetail;
    RECT rect{};
    if (!tfGetItemRect(record, &rect, table->currentRow, column, true)) return 0;
    ITFPaintService* paint = tfPaintService(record->reportObject);
    int found = 1;
    if (style & TF_STYLE_CHECKBOX) {
        found = paint->GetCheckBoxTextRect(row, column, &rect);
    } else if (style & TF_STYLE_RADIO) {
        found = paint->GetRadioButtonRect(row, column, &rect);
    } else if (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) {
        // The measured line height plus 2 is the minimum height handed to the drop-down painter,
        // so a line of 16 asks for at least 18.
        int32_t lineHeight = 0;
        tfMeasureItemText(current, u"", &lineHeight);
        found = paint->GetDropDownTextRect(row, column, &rect, lineHeight + 2);
    } else if (!editableInPlace(record, current, style, row)) {
        return 0;
    }
    // No path that answers 0 writes to out, so the caller's rectangle stays as it was. On success
    // (10, 20, 50, 40) becomes (9, 19, 51, 41).
    if (!found) return 0;
    *out = RECT{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
    return 1;
}


void tfDrawFocusRect(TFReportRecord* record, HDC dc, const RECT& rect) {
    if (record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW | TF_STATE1_READONLY)) return;
    if (tfPaintMetafile(record)) return;
    const int mode = SetBkMode(dc, OPAQUE);
    const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // DrawFocusRect combines by XOR, so drawing the same rectangle a second time removes it;
    // callers must draw it once per repaint.
    DrawFocusRect(dc, &rect);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    SetBkMode(dc, mode);
}

void tfDrawEditorFocusRect(TFReportRecord* record, HDC dc) {
    RECT rect{};
    if (tfGetEditorRect(record, &rect)) tfDrawFocusRect(record, dc, rect);
}
