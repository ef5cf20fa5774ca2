/*
 * The "Specify Retrieval Criteria" dialog (template 16): the criteria grid over the
 * dialog's frame, OK (or Enter in the grid) applying it, Tab past the last cell to
 * OK and Shift+Tab before the first to Cancel. A retrieve of a report whose columns
 * ask for criteria runs it before the statement; the criteria typed are kept for
 * the next time.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialog.h"

struct TFReportRecord;
struct ZVDbiTransaction;

PFDialogTemplate tfCriteriaDialogTemplate();

// What the dialog is asked with: the select the criteria join, whether every column
// is shown (and the kept criteria given and answered instead of the statement), the
// criteria text to keep first, the host's word, and the transaction the criteria
// are written for (null: the report's).
struct TFCriteriaRequest {
    std::u16string select;
    bool allColumns = false;
    const char16_t* criteria = nullptr;
    intptr_t hostWord = 0;
    ZVDbiTransaction* transaction = nullptr;
};

// Runs the dialog. OK answers, without the all-columns flag, the select with the
// criteria (none when the grid built none); with it, the kept criteria (empty when
// there are none). None after Cancel, when the dialog could not run, at once for a
// report that may not prompt, and when criteria cannot join the report's select
// (message 37 shown).
std::optional<std::u16string> tfQueryCriteriaDialog(TFReportRecord* record, const TFCriteriaRequest& request);
