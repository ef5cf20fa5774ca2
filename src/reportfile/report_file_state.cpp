/*
 * What a report keeps of report files (see report_file_state.h).
 */
#include "reportfile/report_file_state.h"

#include "model/report_record.h"
#include "reportfile/tlr_file.h"

namespace {

// The binding's lookup and path go with it, and both kept storages lose the reference the state
// held.
void releaseState(TFReportRecord* record) {
    TFReportFileState* state = record->reportFile;
    // Both fields are cleared before anything is freed, so code reached during the teardown finds
    // no state instead of a half-deleted one.
    record->reportFile = nullptr;
    record->releaseReportFile = nullptr;
    if (!state) return;
    if (TFTLRBinding* binding = state->binding) {
        // Discard deletes the file object itself, so no other holder may use that pointer
        // afterwards.
        if (binding->file) binding->file->Discard();
        delete binding;
    }
    tfKeepStorage(&state->keptNest, nullptr);
    tfKeepStorage(&state->keptBlock, nullptr);
    delete state;
}

} // namespace

TFReportFileState* tfReportFileStateOf(TFReportRecord* record) {
    if (!record->reportFile) {
        record->reportFile = new TFReportFileState;
        record->releaseReportFile = releaseState;
    }
    return record->reportFile;
}

TFTLRBinding* tfBindingOf(const TFReportRecord* record) {
    return record->reportFile ? record->reportFile->binding : nullptr;
}

TFTLRBinding* tfMakeBinding(TFReportRecord* record) {
    TFReportFileState* state = tfReportFileStateOf(record);
    if (!state->binding) state->binding = new TFTLRBinding;
    return state->binding;
}

void tfKeepStorage(IStorage** slot, IStorage* storage) {
    // The new reference is taken before the old one is dropped: storing the same storage again,
    // held once, goes 1, 2, 1 and never touches 0.
    if (storage) storage->lpVtbl->AddRef(storage);
    if (*slot) (*slot)->lpVtbl->Release(*slot);
    *slot = storage;
}
