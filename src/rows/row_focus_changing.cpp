/*
 * The question every move of the current row asks first (tfNotifyFocusChanging in
 * row_hooks.h): the owner hears event 0x802 with the current and the new row (from
 * 1) and refuses the move by answering anything but 0. An owner that does not ask
 * for the event, and a nested child that tells its owner nothing of its own, let
 * every move go.
 */
#include "model/event_sender.h"
#include "model/report_record.h"
#include "rows/row_hooks.h"

namespace {

constexpr uint16_t kEventRowFocusChanging = 0x802;
constexpr uint32_t kMask2RowFocusChanging = 0x400000;

}  // namespace

bool tfNotifyFocusChanging(TFReportRecord* record, int32_t fromRow, int32_t toRow) {
    if (!tfEventWanted(record, 1, kMask2RowFocusChanging)) return true;
    if ((record->state2 & TF_STATE2_NESTED_CHILD) && !(record->flags & TF_RECORD_NO_WINDOW_MESSAGES)) return true;
    tfSetEventArg(record, 0, uintptr_t(intptr_t(fromRow) + 1));
    tfSetEventArg(record, 1, uintptr_t(intptr_t(toRow) + 1));
    return tfNotifyOwner(record, kEventRowFocusChanging) == 0;
}
