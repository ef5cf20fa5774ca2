/*
 * The exported current-item editing functions (tf_current.h) over the current item's
 * operations (current_item_editor.h): making an item current, putting a text into
 * the editor as if typed, reading the editor's text and its length. Rows and columns
 * count from 1.
 */
#include <algorithm>
#include <string>

#include "control/current_item_editor.h"
#include "control/export_guard.h"
#include "model/report_record.h"
#include "tf_current.h"

TF_EXPORT int16_t tfSetCurrentRowCol(HWND__* window, int32_t row, int32_t column) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfSetCurrentItem(record, row, column); });
}

TF_EXPORT int16_t tfSetCurrentText(HWND__* window, const char16_t* text) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfSetCurrentEditText(record, text); });
}

TF_EXPORT int32_t tfGetCurrentText(HWND__* window, char16_t* buffer, int32_t length) {
    return tfWindowExport(window, -5, [&](TFReportRecord* record) {
        if (!buffer || length < 1) return -5;
        std::u16string text;
        const int32_t answer = tfCurrentEditText(record, &text);
        if (answer < 0) return answer;
        const size_t copied = std::min(text.size(), size_t(length - 1));
        std::copy_n(text.begin(), copied, buffer);
        buffer[copied] = 0;
        return 0;
    });
}

TF_EXPORT int32_t tfGetCurrentTextLength(HWND__* window) {
    return tfWindowExport(window, -5, [&](TFReportRecord* record) {
        std::u16string text;
        const int32_t answer = tfCurrentEditText(record, &text);
        return answer < 0 ? answer : int32_t(text.size());
    });
}
