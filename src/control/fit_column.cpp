/*
 * The exported width fitting of a column (tf_columns.h): the widest of the column's
 * item texts over the first rows (and, in the grid-like styles, of the texts stacked
 * in its column of the column sheet), measured in each object's font on the screen
 * or the printer, becomes the column object's width through Modify.
 */
#include "tf_columns.h"

#include <algorithm>
#include <string>

#include "base/units.h"
#include "control/export_guard.h"
#include "control/report_entries.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/layout_scale.h"
#include "expr/attr_eval.h"
#include "paint/column_sheet.h"
#include "paint/paint_service.h"
#include "paint/print/print_service.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "rows/edit_list.h"
#include "rows/report_eval.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"

namespace {

// Finds the widest text of a column in pixels, converts it to report units and sets it as the
// column's width with a Modify string. fitColumn chooses one device context and uses it for both
// the row texts and the stacked texts, while ObjectFont selects each object's font for the length
// of a scope. The context is given up before the report is modified.
constexpr int32_t kItemTextChars = 512;
// The least width in pixels, which stands when there are no rows or their texts are empty.
constexpr int32_t kStartWidth = 4;

int32_t textWidth(HDC dc, const char16_t* text) {
    SIZE size{};
    const int length = int(std::char_traits<char16_t>::length(text));
    // An empty text or a failed measure counts as 0 and so cannot widen the column.
    return length && GetTextExtentPoint32W(dc, text, length, &size) ? int32_t(size.cx) : 0;
}

// The object's font selected into the context for the length of a measure.
class ObjectFont {
public:
    ObjectFont(TFReportRecord* record, TFFontRecord* font, HDC dc) : dc_(dc) {
        LOGFONTW logFont{};
        TFPaintService* service = tfPaintService(record->reportObject);
        // If any of these steps fails, no font is selected and the text is measured in the font
        // the context already has.
        if (service && font && service->BuildLogFont(font, &logFont, dc)) font_ = CreateFontIndirectW(&logFont);
        if (font_) old_ = SelectObject(dc, font_);
    }
    ~ObjectFont() {
        // The old font goes back first, since a GDI font must not be deleted while selected. This
        // also means the object must end before its context is released.
        if (old_) SelectObject(dc_, old_);
        if (font_) DeleteObject(font_);
    }
    ObjectFont(const ObjectFont&) = delete;
    ObjectFont& operator=(const ObjectFont&) = delete;

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// In a grid-like style the texts stacked in the column with the object (its
// headings above all) need their room too.
int32_t stackedTextsWidth(TFReportRecord* record, const TFObjectRecord* object, HDC dc, int32_t lastRow) {
    const uint16_t style = record->processing;
    const TFSpreadSheet* sheet = record->spreadSheet;
    if ((style != 1 && style != 4 && style != 9) || !sheet) return 0;
    int32_t width = 0;
    for (uint16_t e = 0; e < sheet->count; ++e) {
        const TFSpreadSheetEntry& entry = sheet->entries[e];
        // Only sheet columns whose stack holds this very object count; the others are passed over.
        if (std::find(entry.stack, entry.stack + entry.stackCount, object) == entry.stack + entry.stackCount) continue;
        // The texts' expressions are evaluated for the last measured row, counted from 0: a
        // lastRow of 20 gives 19, and a lastRow of 0 stays at 0.
        TFRecordAttrReport attributes(record, std::max(lastRow - 1, 0));
        for (uint16_t i = 0; i < entry.stackCount; ++i) {
            if (entry.stack[i]->kind != TF_OBJ_TEXT) continue;
            auto* text = reinterpret_cast<TFTextRecord*>(entry.stack[i]);
            const char16_t* shown = tfEvalAttrString(attributes.get(), text->text);
            ObjectFont font(record, text->font, dc);
            if (shown) width = std::max(width, textWidth(dc, shown));
        }
    }
    return width;
}

int16_t fitColumn(TFReportRecord* record, int32_t column, int32_t rows, bool usePrinter, const char16_t* extra) {
    const TFTableBlock* table = record->table;
    // Valid columns run from 1 to descriptorCount - 1, so a count of 4 allows 1 to 3.
    if (!table || column < 1 || column >= int32_t(table->descriptorCount)) return -2;
    const int32_t index = tfFindEditObject(record, uint32_t(column));
    if (index < 0) return -2;
    TFColumnRecord* object = table->editObjects[index];
    // Without a printer context the window's is used, and the null printer later tells the cleanup
    // which way to give dc back.
    HDC printer = usePrinter ? tfGetPrinterDC(record, false) : nullptr;
    HDC dc = printer ? printer : GetDC(record->window);
    if (!dc) return -2;
    // In MM_TEXT one logical unit is one pixel, as the conversion to report units below expects.
    SetMapMode(dc, MM_TEXT);
    int32_t width = kStartWidth;
    // Asking for 20 rows of a report with 5 measures 5; zero or a negative number measures none.
    const int32_t last = std::min(rows, tfRowCount(record));
    {
        ObjectFont font(record, object->font, dc);
        char16_t text[kItemTextChars + 1];
        for (int32_t row = 1; row <= last; ++row) {
            text[0] = 0;
            if (tfReportGetItemFormatted(record, row, column, text, kItemTextChars + 1, 0, false) < 0) continue;
            width = std::max(width, textWidth(dc, text));
        }
        // The extra text is added to the widest item, in the column's font: 80 and 6 give 86.
        // Stacked texts are compared with that sum, so a heading of 95 makes the width 95.
        if (extra) width += textWidth(dc, extra);
    }
    width = std::max(width, stackedTextsWidth(record, &object->header, dc, last));
    if (printer) DeleteDC(printer);
    else ReleaseDC(record->window, dc);
    const int32_t units = tfPixelsToUnitsX(tfPaintScale(record), width);
    // Column 3 at 120 units gives "#3.width=120". The string is plain ASCII, so widening it
    // character by character below is exact.
    const std::string change = "#" + std::to_string(column) + ".width=" + std::to_string(units);
    char16_t* error = tfModifyReport(record, std::u16string(change.begin(), change.end()).c_str());
    tfReportTextFree(record, error);
    return 0;
}

}  // namespace

TF_EXPORT int16_t tfFitColumn(HWND__* window, int32_t column, int32_t rows, int32_t usePrinter,
                              const char16_t* extra) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return fitColumn(record, column, rows, usePrinter != 0, extra);
    });
}
