/*
 * What the control does for the layers below it when an operation lacks an input
 * a person can give: the retrieve asks for its arguments and for its criteria, the
 * filter and the sort for their texts.
 * The control installs the hooks at the library's attach; without a control (no
 * window, or none attached) a hook is null and the operation goes on without it.
 */
#pragma once
#include <string>

struct TFReportRecord;
struct TFRetrieveArgValues;
struct ZVDbiTransaction;

struct TFDialogHooks {
    // The argument dialog: the values, or null (cancelled, or it could not run).
    TFRetrieveArgValues* (*retrievalArguments)(TFReportRecord* record);
    // The filter dialog: the filter text on the report heap (empty: none), or null.
    char16_t* (*filterText)(TFReportRecord* record);
    // The sort dialog: the sort specification on the report heap, or null.
    char16_t* (*sortText)(TFReportRecord* record);
    // The criteria dialog of a report whose columns ask for criteria: true with the
    // statement to run (the criteria joined to it); false when the retrieve ends
    // (cancelled, refused, or the dialog could not run).
    // The criteria are written for the transaction the retrieve runs on.
    bool (*retrieveCriteria)(TFReportRecord* record, ZVDbiTransaction* transaction, std::u16string& statement);
};
void tfSetDialogHooks(const TFDialogHooks* hooks);
const TFDialogHooks* tfDialogHooks();
