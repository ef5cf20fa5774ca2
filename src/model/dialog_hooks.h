/*
 * What the built-in dialogs do for the layers below them when an operation lacks an
 * input a person can give: the retrieve asks for its arguments and for its criteria,
 * the filter and the sort for their texts; and the dialogs the host's function tables
 * open (the crosstab's definition) or set up (the grid of a host's criteria page).
 * The dialogs install the hooks when the engine is loaded; without them the hooks are
 * null and the operation goes on without the dialog.
 */
#pragma once
#include <cstdint>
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
    // The crosstab dialog of a crosstab report: 1 after the crosstab was made anew
    // (the record is then gone), 0 when it was not.
    int16_t (*crosstabDefinition)(TFReportRecord* record);
    // A criteria grid the host made from the report's columns set up after them (the
    // columns shown, lists, required columns): false when that failed; the first
    // column shown (0: none) in *firstShown.
    bool (*criteriaGridSetup)(TFReportRecord* record, TFReportRecord* grid, bool allColumns, bool namedIndicators,
                              uint32_t* firstShown);
};
void tfSetDialogHooks(const TFDialogHooks* hooks);
const TFDialogHooks* tfDialogHooks();
