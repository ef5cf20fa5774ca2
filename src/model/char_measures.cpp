/*
 * The report's character measures, read when first needed; see char_measures.h.
 */
#include "model/char_measures.h"

#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/text.h"

// Puts off measuring the screen's font: this only sets a flag, and the next settle reads and
// stores the measures.
void tfDeferCharMeasures(TFReportRecord* record) { record->charMeasuresPending = true; }

void tfSettleCharMeasures(const TFReportRecord* record) {
    if (!record->charMeasuresPending) return;
    // Cleared before GetDC, so a failure is not retried and the earlier measures stay.
    record->charMeasuresPending = false;
    HDC screen = GetDC(nullptr);
    if (!screen) return;
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(screen, &metrics)) {
        record->charWidth = uint16_t(metrics.tmAveCharWidth);
        record->charHeight = uint16_t(metrics.tmHeight);
    }
    ReleaseDC(nullptr, screen);
}
