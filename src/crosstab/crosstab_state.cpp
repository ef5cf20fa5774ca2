/*
 * The crosstab report's own state (see crosstab_state.h).
 */
#include "crosstab/crosstab_state.h"

#include "base/temp_file.h"
#include "definition/report_release.h"
#include "host/shr/heap.h"
#include "model/report_record.h"

// Creates a report's crosstab state on first request, hands the same object out afterwards, and on
// teardown frees it with what it holds; a record without state is left as it is.
TFCrosstabState* tfCrosstabStateOf(TFReportRecord* record) {
    if (record->crosstab == nullptr) record->crosstab = new TFCrosstabState;
    return record->crosstab;
}

void tfFreeCrosstabState(TFReportRecord* record) {
    TFCrosstabState* state = record->crosstab;
    if (state == nullptr) return;
    // Detached first, so that anything reaching the record during the releases below finds no
    // half-freed state.
    record->crosstab = nullptr;
    for (char16_t* text : state->generatedTexts) zvshrPoolFree(record->heap, text);
    if (state->source != nullptr) tfReleaseReport(state->source);
    if (state->designed != nullptr) tfReleaseReport(state->designed);
    if (!state->stashPath.empty()) tfRemoveTempFile(state->stashPath.c_str());
    delete state;
}
