/*
 * Taking a drop-down list's choice into its editor: Enter on an open list, or a
 * click or step that chose an entry. Opening, closing and stepping the lists are
 * control/drop_down_list.h.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Enter on an open list: its selection becomes the editor's text and the list
// closes; false when no list is open.
bool tfChooseDropDownEntry(TFReportRecord* record);
// A click chose an entry of the current editor's list: the entry becomes the
// editor's text and the list closes; false when there is no list.
bool tfTakeListChoice(TFReportRecord* record);
// Whether the current editor's list is open.
bool tfDropDownOpen(TFReportRecord* record);
