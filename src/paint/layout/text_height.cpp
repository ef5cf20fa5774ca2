/*
 * The height an autosizing text-showing object needs (see text_height.h).
 */
#include "paint/layout/text_height.h"

#include <string>
#include <vector>

#include "expr/attr_eval.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/column_object.h"
#include "objects/compute_object.h"
#include "objects/text_object.h"
#include "paint/layout/object_bounds.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "rows/column_format.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"

namespace {

// The text the object shows in the row, and its font.
std::u16string shownText(TFReportRecord* record, TFAttrReport* attrs, const TFObjectRecord* object, int32_t row,
                         TFFontRecord** font) {
    switch (object->kind) {
    case TF_OBJ_TEXT: {
        const auto* text = reinterpret_cast<const TFTextRecord*>(object);
        *font = text->font;
        // A text object without a text attribute, or whose evaluation gives null, shows as empty
        // and so needs no height.
        const char16_t* value = text->text ? tfEvalAttrString(attrs, text->text) : nullptr;
        return value ? value : u"";
    }
    case TF_OBJ_COMPUTE: {
        const auto* compute = reinterpret_cast<const TFComputeRecord*>(object);
        *font = compute->font;
        int status = 0;
        char16_t* value = tfEvalComputeText(attrs, compute->expression, compute->format, &status);
        std::u16string answer = value ? value : u"";
        // The evaluated text belongs to this function and lies on the report heap; it is freed
        // only after the copy into answer.
        if (value) zvshrPoolFree(record->heap, value);
        return answer;
    }
    case TF_OBJ_COLUMN: {
        const auto* column = reinterpret_cast<const TFColumnRecord*>(object);
        *font = column->font;
        // The layout measures every row: the text's room is kept from row to row.
        thread_local std::vector<char16_t> room;
        // The row counts from 0 here but the item lookup from 1, so row 0 asks for item 1. The
        // result is copied out because the next call on this thread reuses the room.
        return std::u16string(tfColumnItemText(record, TF_BUFFER_PRIMARY, row + 1, column->columnId, room));
    }
    default: return u"";
    }
}

} // namespace

int32_t tfNeededTextHeight(TFPaintService& service, TFObjectRecord* object, TFAttrReport* attrs, int32_t row,
                           HDC__* dc, TFDeviceCaps* caps) {
    TFObjectBounds b;
    if (!dc || !attrs || !tfObjectBounds(object, &b)) return 0;
    TFFontRecord* font = nullptr;
    const std::u16string text = shownText(service.record(), attrs, object, row, &font);
    // Leaves before the context is touched; for kinds that show no text, font is still null here.
    if (text.empty()) return 0;
    RECT box{0, 0, b.width ? tfEvalAttrLong(attrs, b.width) : 0, 0};
    // Both are read before SelectFont, which may change them, so that the caller's context can be
    // restored after measuring.
    HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
    const int extraBefore = GetTextCharacterExtra(dc);
    TFPaintContext measuring;
    measuring.dc = dc;
    if (caps) measuring.deviceCaps = *caps;
    service.SelectFont(font, &measuring, false, 0);
    if (caps) *caps = measuring.deviceCaps;
    // DT_CALCRECT draws nothing: the box's width sets where lines break and the return value is
    // the height. DT_NOPREFIX measures an ampersand as an ordinary character.
    const int32_t height = DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, fontBefore);
    SetTextCharacterExtra(dc, extraBefore);
    return height;
}
