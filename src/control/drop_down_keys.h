/*
 * The keys of a drop-down list editor: F4 and Alt+Down open and close the list
 * (F4 does nothing on a list that always shows), Up and Down move the selection of an
 * open list or, on a closed one, choose the next or previous entry at once, and Enter
 * on an open list takes its selection into the editor.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// F4 or Alt+Up/Down on the current editor: true when a list was opened or closed.
bool tfHandleDropDownKey(TFReportRecord* record, int32_t key, bool alt);
// Up or Down: true when a list's selection moved (the editor shows the entry).
bool tfStepDropDownSelection(TFReportRecord* record, int32_t key);
// Enter on an open list: its selection becomes the editor's text and the list
// closes; false when no list is open.
bool tfChooseDropDownEntry(TFReportRecord* record);
// A click chose an entry of the current editor's list: the entry becomes the
// editor's text and the list closes; false when there is no list.
bool tfTakeListChoice(TFReportRecord* record);
// Whether the current editor's list is open.
bool tfDropDownOpen(TFReportRecord* record);
