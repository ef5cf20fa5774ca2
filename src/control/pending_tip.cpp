/*
 * Ending the pending object tip (pending_tip.h).
 */
#include "control/pending_tip.h"

#include "model/report_record.h"
#include "platform/message_loop.h"
#include "platform/paint.h"

void tfEndPendingTip(TFReportRecord* record) {
    if (record->state3 & TF_STATE3_TIP_PENDING) {
        record->state3 &= ~TF_STATE3_TIP_PENDING;
        if (record->window) {
            InvalidateRect(record->window, nullptr, FALSE);
            UpdateWindow(record->window);
            KillTimer(record->window, record->wheelTip[5]);
        }
    }
    record->wheelTip[0] = 0;
}
