/*
 * The semantic slots that take no record (the compile and the host's ordinals), the
 * window forms (the window's record, then the sibling slot through the table), the
 * default-argument forms (answering what their sibling answers, so that a host sees
 * a refusal as one) and the slots on the record's window.
 */
#include "api/semantic_slots.h"
#include "tabulaform.h"
#include "host/shr/host_hooks.h"
#include "tf_window.h"

namespace tfsemantic {

int32_t Compile(TFSem*, const char16_t* text, char16_t* errorBuffer, intptr_t* newRecord) {
    return tfExportBoundary(static_cast<TFReportRecord*>(nullptr), int32_t(0), [&] {
        TFReportRecord* record = tfCompile(text, errorBuffer, nullptr, 0);
        if (newRecord) *newRecord = reinterpret_cast<intptr_t>(record);
        return int32_t(1);
    });
}

int32_t SharedOperation554(TFSem*, intptr_t argument, int32_t* result) {
    int32_t answer = zvshrHostQuery554(argument);
    if (result) *result = answer;
    return answer;
}

int32_t SharedOperation550(TFSem*, intptr_t argument, int32_t* result) {
    int32_t answer = zvshrHostNotify550(argument);
    if (result) *result = answer;
    return 1;
}

int32_t DescribeByWindow(TFSem* self, TFWin* window, const char16_t* request, intptr_t* result) {
    return self->table->Describe(self, tfSlotRecordOfWindow(window), request, result);
}

int32_t GetNextModifiedRowByWindow(TFSem* self, TFWin* window, int32_t row, int32_t buffer, int32_t* result) {
    TFTabulaform* report = nullptr;
    tfReportObjectFromWindow(window, &report);
    return self->table->GetNextModifiedRow(self, report ? tfSlotRecordOfWindow(window) : nullptr, row, buffer,
                                           result);
}

int32_t ModifyByWindow(TFSem* self, TFWin* window, const char16_t* request, intptr_t* result) {
    return self->table->Modify(self, tfSlotRecordOfWindow(window), request, result);
}

int32_t GetColumnByWindow(TFSem* self, TFWin* window, int32_t* result) {
    return self->table->GetColumn(self, tfSlotRecordOfWindow(window), result);
}

int32_t GetItemDateTimeByWindow(TFSem* self, TFWin* window, int32_t row, int32_t column, TFDateTime* value,
                                int32_t buffer, int32_t version, int32_t* result) {
    return self->table->GetItemDateTime(self, tfSlotRecordOfWindow(window), row, column, value, buffer, version,
                                        result);
}

int32_t GetItemStringByWindow(TFSem* self, TFWin* window, int32_t row, int32_t column, char16_t** text,
                              uint32_t length, ZVHeap* heap, uint32_t group, int32_t* result) {
    return self->table->GetItemString(self, tfSlotRecordOfWindow(window), row, column, text, length, heap, group,
                                      result);
}

int32_t RowsDiscardByWindow(TFSem* self, TFWin* window, int32_t first, int32_t last, int32_t buffer,
                            int32_t* result) {
    return self->table->RowsDiscard(self, tfSlotRecordOfWindow(window), first, last, buffer, result);
}

int32_t RowsChangedByWindow(TFSem* self, TFWin* window, int32_t* result) {
    return self->table->RowsChanged(self, tfSlotRecordOfWindow(window), result);
}

int32_t SetColumnByWindow(TFSem* self, TFWin* window, int32_t column, int32_t* result) {
    return self->table->SetColumn(self, tfSlotRecordOfWindow(window), column, result);
}

int32_t SetRowByWindow(TFSem* self, TFWin* window, int32_t row, int32_t* result) {
    return self->table->SetRow(self, tfSlotRecordOfWindow(window), row, result);
}

int32_t DeleteRowDefault(TFSem* self, TFRec* record, int32_t row, int32_t* result) {
    return self->table->DeleteRow(self, record, row, 0, result);
}

int32_t GetItemStringExDefault(TFSem* self, TFRec* record, int32_t row, int32_t column, int32_t buffer,
                               char16_t** text, uint32_t length, ZVHeap* heap, uint32_t group, int32_t* result) {
    return self->table->GetItemStringEx(self, record, row, column, buffer, text, length, heap, group, 0, result);
}

int32_t InsertRowDefault(TFSem* self, TFRec* record, int32_t row, int32_t* result) {
    return self->table->InsertRow(self, record, row, 0, result);
}

int32_t SetItemDefault(TFSem* self, TFRec* record, int32_t row, int32_t column, const void* value, int32_t kind,
                       int32_t* result) {
    return self->table->SetItem(self, record, row, column, value, kind, 0, result);
}

int32_t GetWindow(TFSem*, TFRec* record, intptr_t* window) {
    if (window) *window = zvshrLiveContains(record) ? reinterpret_cast<intptr_t>(record->window) : 0;
    return 1;
}

int32_t CallWindowProc(TFSem* self, TFRec* record, uint32_t message, uintptr_t wParam, intptr_t lParam,
                       intptr_t* result) {
    intptr_t window = 0;
    self->table->GetWindow(self, record, &window);
    if (!window) {
        if (result) *result = 0;
        return 0;
    }
    intptr_t answer = tfWinProc(reinterpret_cast<HWND__*>(window), message, wParam, lParam);
    if (result) *result = answer;
    return 1;
}

}  // namespace tfsemantic
