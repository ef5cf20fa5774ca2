/*
 * The grid of the criteria dialog and the criteria page: a report of this engine,
 * generated from the report's columns (one "column_N" per table column, rows joined
 * by "or"), put into query mode over the dialog's frame, and applied: the typed
 * criteria become the statement the retrieve runs and the criteria kept for the next
 * time the grid is shown.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32_types.h"

struct TFReportRecord;
struct ZVDbiTransaction;

// Control ids of the dialog and the page.
enum : int {
    TF_CRITERIA_FRAME = 110,   // the static frame the grid takes the place of
    TF_CRITERIA_GRID = 111,
    TF_CRITERIA_HELP = 112,
};

// What a dialog or page keeps of its criteria while it runs.
struct TFCriteriaBlock {
    TFReportRecord* record = nullptr;
    ZVDbiTransaction* transaction = nullptr;   // the one the criteria are built for
    std::optional<std::u16string> select;      // handed in; after an apply the one built
    bool allColumns = false;                   // every column is shown, not only those asking
    intptr_t hostWord = 0;
    HWND grid = nullptr;
};

// Makes the grid over the frame of the dialog (or page) in the font of `fontSource`,
// in query mode with the kept criteria, the focus on its first shown column. False
// when it could not be made (the frame stays).
bool tfCriteriaGridPrepare(HWND dialog, HWND fontSource, TFCriteriaBlock& block);

// Sets the grid report (made by tfBuildColumnsSyntax from the report) up after the
// report's columns: their database names, the columns shown (those asking for
// criteria, or every one the select reads), the lists of the list styles, the
// required columns, and a drop-down mark in the header over each list column
// (named "dd_indicator_N" when asked). False when a Modify failed; the first column
// shown (0: none) in *firstShown.
bool tfCriteriaGridSetup(TFReportRecord* record, TFReportRecord* grid, bool allColumns, bool namedIndicators,
                         uint32_t* firstShown);

// Applies the grid: its pending edit accepted, every required column given an
// equality (else message 33 and the cell made current), the statement with the
// criteria into the block and the rows typed kept in the report. False when the
// dialog (or page) stays.
bool tfCriteriaGridApply(HWND dialog, TFCriteriaBlock& block);

// Whether criteria can join the report's select; when not, message 37 has been shown.
bool tfCriteriaApplicable(TFReportRecord* record);
