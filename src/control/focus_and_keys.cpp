/*
 * Focus and character handlers (focus_and_keys.h).
 */
#include "control/focus_and_keys.h"

#include "control/button_action.h"
#include "control/control_object.h"
#include "control/scroll_service.h"
#include "host/shr/live_registry.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/row_operations.h"
#include "unicode/uchar.h"

namespace {

constexpr uint16_t kEventFocusLost = 0x905;
constexpr uint16_t kEventFocusGained = 0x906;
constexpr uint16_t kEventSystemCharacter = 0x912;
constexpr uint16_t kEventClicked = 0x501;
constexpr uint32_t kMaskFocusLost = 0x00020000;      // first word
constexpr uint32_t kMaskFocusGained = 0x40000000;    // second word
constexpr uint32_t kMaskClicked = 0x00010000;

TFReportRecord* recordOf(TFTabulaformCtrl* control) { return control->report ? control->report->record() : nullptr; }

// A window that belongs to the control: the control itself or one of its children.
bool insideControl(const TFReportRecord* record, HWND window) {
    return window && (window == record->window || window == record->editChild || window == record->listChild ||
                      window == record->staticChild || GetParent(window) == record->window);
}

}  // namespace

LRESULT tfOnSetFocus(TFTabulaformCtrl* control, HWND previous) {
    TFReportRecord* record = recordOf(control);
    if (!record) return 0;
    const bool had = record->hasFocus;
    record->hasFocus = true;
    // Focus coming from outside shows on the current row's frame and item only.
    if (!insideControl(record, previous)) control->InvalidateCurrent();
    if (!had && tfEventWanted(record, 1, kMaskFocusGained)) tfNotifyOwner(record, kEventFocusGained);
    return 0;
}

LRESULT tfOnKillFocus(TFTabulaformCtrl* control, HWND next) {
    TFReportRecord* record = recordOf(control);
    if (!record) return 0;
    if (!(record->state1 & TF_STATE1_PRINT_PREVIEW) && insideControl(record, next)) return 0;
    const bool had = record->hasFocus;
    record->hasFocus = false;
    InvalidateRect(record->window, nullptr, FALSE);
    if (had && tfEventWanted(record, 0, kMaskFocusLost)) tfNotifyOwner(record, kEventFocusLost);
    return 0;
}

int tfOnMnemonic(TFTabulaformCtrl* control, char16_t character) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table || !character || tfRowCount(record) == 0 || !control->scroll) return 0;
    const UChar32 wanted = u_toupper(character);
    const TFTableBlock* table = record->table;
    for (uint16_t i = 0; i < table->editCount; ++i) {
        const TFColumnRecord* column = table->editObjects[i];
        if (!column->accelerator || u_toupper(column->accelerator) != wanted) continue;
        control->scroll->Scroll(TF_SCROLL_TO_COLUMN, column->columnId);
        record->state1 |= TF_STATE1_SWALLOW_SYSCOMMAND;
        return 1;
    }
    return 0;
}

LRESULT tfOnSysChar(TFTabulaformCtrl* control, char16_t character) {
    TFReportRecord* record = recordOf(control);
    if (!record) return -1;
    if (int found = tfOnMnemonic(control, character)) return found;
    record->currentKey = character;
    const int32_t answer = tfNotifyOwner(record, kEventSystemCharacter);
    if (!zvshrLiveContains(record)) return 0;
    record->currentKey = 0;
    if (answer == 0) return -1;
    record->state1 |= TF_STATE1_SWALLOW_SYSCOMMAND;
    return 0;
}

LRESULT tfOnChar(TFTabulaformCtrl* control, char16_t character) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table) return 0;
    if (character != u' ') {
        const int found = tfOnMnemonic(control, character);
        record->state1 &= ~TF_STATE1_SWALLOW_SYSCOMMAND;
        return found;
    }
    // The space bar presses the current row.
    record->pointedRow = record->table->currentRow + 1;
    record->pointedObject = nullptr;
    if (tfEventWanted(record, 0, kMaskClicked)) {
        tfSetEventArg(record, 0, 0);
        tfSetEventArg(record, 1, 0);
        tfSetEventArg(record, 2, uintptr_t(record->pointedRow <= tfRowCount(record) ? record->pointedRow : 0));
        tfSetEventArg(record, 3, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, nullptr)));
        tfNotifyOwner(record, kEventClicked);
        if (!zvshrLiveContains(record)) return 0;
    }
    record->pointedRow = 0;
    return 0;
}
