/*
 * The external slots that measure an item's text before the host fetches it: the
 * text is made on the report's heap, its length is the result (a negative status is
 * the result itself) and the text is freed.
 */
#include <vector>

#include "api/external_slots.h"
#include "host/shr/wstr.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"

namespace tfexternal {
namespace {

enum class TextForm { Plain, WithComputed, Formatted };

// The status of making the item's text, and its length when the status is not
// negative.
int32_t itemTextLength(TFReportRecord* record, int32_t row, int32_t column, int32_t buffer, bool original,
                       TextForm form, int32_t* length) {
    if (form != TextForm::WithComputed && column > 1000) return -2;
    if (form == TextForm::Formatted) {
        std::vector<char16_t> text(256);
        for (;;) {
            int status = tfReportGetItemFormatted(record, row, column, text.data(), uint32_t(text.size()), buffer,
                                                  original);
            if (status < 0) return status;
            size_t n = wcslen(text.data());
            if (n + 1 < text.size() || text.size() >= (1u << 24)) {
                *length = int32_t(n);
                return status;
            }
            text.resize(text.size() * 4);
        }
    }
    if (buffer == TF_BUFFER_PRIMARY && !original) {
        char16_t* text = nullptr;
        int status = tfReportGetItemText(record, row, column, &text, 0, record->heap, record->groupTag);
        if (status < 0) return status;
        *length = text ? int32_t(wcslen(text)) : 0;
        if (text) zvshrPoolFree(record->heap, text);
        return status;
    }
    int status = tfReportGetItemLength(record, row, column, buffer, original);
    if (status < 0) return status;
    *length = status;
    return 0;
}

int32_t lengthSlot(TFReportRecord* record, int32_t row, int32_t column, int32_t buffer, int32_t original,
                   TextForm form, int32_t* result, bool answerStatus) {
    if (!tfSlotReport(record)) {
        if (result) *result = -5;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        int32_t length = 0;
        int32_t status = itemTextLength(record, row, column, buffer, original != 0, form, &length);
        if (result) *result = status < 0 ? status : length;
        return answerStatus ? status : int32_t(1);
    });
}

}  // namespace

int32_t GetItemStringLength(TFExt*, TFReportRecord* record, int32_t row, int32_t column, int32_t buffer,
                            int32_t original, int32_t* result) {
    return lengthSlot(record, row, column, buffer, original, TextForm::Plain, result, true);
}

int32_t GetItemStringLengthByWindow(TFExt* self, HWND__* window, int32_t row, int32_t column, int32_t buffer,
                                    int32_t original, int32_t* result) {
    self->table->GetItemStringLength(self, tfSlotRecordOfWindow(window), row, column, buffer, original, result);
    return 1;
}

int32_t GetItemStringExLength(TFExt*, TFReportRecord* record, int32_t row, int32_t column, int32_t buffer,
                              int32_t original, int32_t* result) {
    return lengthSlot(record, row, column, buffer, original, TextForm::WithComputed, result, false);
}

int32_t GetItemFormattedLength(TFExt*, TFReportRecord* record, int32_t row, int32_t column, int32_t buffer,
                               int32_t original, int32_t* result) {
    return lengthSlot(record, row, column, buffer, original, TextForm::Formatted, result, false);
}

}  // namespace tfexternal
