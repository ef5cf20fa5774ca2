/*
 * The frame round an item invalidated for its repaint (item_frame.h).
 */
#include "control/item_frame.h"

#include <algorithm>

#include "model/object_record.h"
#include "paint/paint_service.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/rendering_engine.h"
#include "paint/view_geometry.h"

void tfInvalidateItemFrame(TFReportRecord* record, int32_t lineRow, int32_t tab) {
    const TFTableBlock* table = record->table;
    // The tab must be checked against editCount before it picks from editObjects. The paint
    // service used below is taken from the report object, so that must exist too.
    if (!record->window || !record->reportObject || !table || tab < 0 || tab >= int32_t(table->editCount)) return;
    const TFColumnRecord* column = table->editObjects[tab];
    RECT rect{};
    if (!tfGetItemRect(record, &rect, lineRow, tab, true)) return;
    // The rectangle is asked for by line row, but the paint service takes the column's own row:
    // line row 4 with rowInDetail 1 gives row 5.
    const int32_t row = lineRow + column->rowInDetail;
    TFPaintService* paint = tfPaintService(record->reportObject);
    if (column->editStyle & TF_STYLE_CHECKBOX) {
        if (!paint->GetCheckBoxTextRect(row, tab, &rect)) return;
    } else if (column->editStyle & TF_STYLE_RADIO) {
        if (!paint->GetRadioButtonRect(row, tab, &rect)) return;
    } else {
        // An empty text is measured, so only the font counts. The rectangle grows downwards and
        // never shrinks: top 20, bottom 28 and a line of 16 give bottom 36.
        int32_t lineHeight = 0;
        tfMeasureItemText(column, u"", &lineHeight);
        rect.bottom = std::max(rect.bottom, rect.top + lineHeight);
    }
    // Right and bottom edges are exclusive, so the strips lie just outside the item: left 10 and
    // right 110 give side strips covering x 9 and x 110.
    const RECT strips[4] = {{rect.left - 1, rect.top - 1, rect.right + 2, rect.top},
                            {rect.left - 1, rect.bottom, rect.right + 2, rect.bottom + 1},
                            {rect.left - 1, rect.top, rect.left, rect.bottom},
                            {rect.right, rect.top, rect.right + 1, rect.bottom}};
    TFRenderingEngine* screen = tfScreenRenderer(record);
    for (const RECT& strip : strips) screen->InvalidateRect(record->window, &strip, TRUE);
}
