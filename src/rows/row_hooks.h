/*
 * Hooks of the row store into parts that are built elsewhere: edit acceptance, item
 * errors, sharing rows with other reports, aggregate recalculation, blob object data
 * and the focus notification; the nested-report scope and instances come with
 * model/nested_hooks.h. Until those parts exist each does the neutral thing: accept, the
 * record itself, nothing to recalculate or release.
 */
#pragma once
#include <cstdint>

#include "model/nested_hooks.h"   // the nested-report scope and instances

struct TFReportRecord;
struct TFTableBlock;

// Acceptance of the edit on the current item (edit_accept.h): 1 accepted (or nothing
// pending), 0 refused (the edit stays). A null text takes the edit window's text.
int tfAcceptText(TFReportRecord* record, char16_t* text = nullptr, int32_t dropDownRow = 0);
// Accepts a text on the current item as if the user had typed it there (null: the
// null value), under the report's jump frame; no edit stays pending afterwards (a
// report without an edit window keeps none). 1 accepted, 0 refused or the report
// destroyed by its owner during an event.
int tfAcceptAsTyped(TFReportRecord* record, const char16_t* text);
// Stores a value that tfTextToItemValue made (null for null) into the item of the
// 0-based primary row and column as an accepted edit does: the value block becomes
// the item's (or is freed), dependent values are recalculated and the change is
// announced. False when the row store refused it.
bool tfStoreAcceptedValue(TFReportRecord* record, uint32_t row, uint32_t column, void* value);
// The report's sharers are told that its rows changed (row_sharing.cpp); the kind is
// not read.
void tfNotifySharers(TFReportRecord* record, int kind);
// Whether the table shows or lends rows to other reports.
bool tfHasSharers(const TFTableBlock* table);
// Groups and aggregates after rows of the primary buffer changed (report_aggregates.h):
// any row, or the 0-based row and the column of one changed item.
void tfRecalcAggregatesDeferred(TFReportRecord* record);
void tfRecalcAfterChange(TFReportRecord* record, uint32_t row, uint32_t column);
// Releases what the embedded-object sites hold for a blob item before the item goes:
// a table-blob item's container and file (model/blob_item.h); an ink item holds its
// data in its value block alone.
void tfReleaseBlobData(TFReportRecord* record, uint32_t column, void* value);
// Asks the owner whether the current item may move from one row to another (rows
// from 0; event 0x802, row_focus_changing.cpp): false when it refuses.
bool tfNotifyFocusChanging(TFReportRecord* record, int32_t fromRow, int32_t toRow);
