/*
 * Drop-down child reports (edit style ddtf): the child loaded by its definition name,
 * guarded against a report dropping down itself; its pop-up window; the hand-over of
 * rows, filter and transaction from an old child to a new one when a Modify names
 * another definition; and the retrieval of the children on the report's transaction.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFColumnRecord;
struct TFDdtfRecord;
struct TFEditorSlot;
struct TFReportRecord;

// The child report of the definition `name`: from the child definitions of the file
// the report is bound to, else from the report's libraries. Null when the name is
// empty or names this report or one it drops down from (so a definition that drops
// down itself is loaded once more and no further), or when no source holds it. The
// child knows the name as its drop-down name and this report as its parent.
TFReportRecord* tfLoadDropDownChild(TFReportRecord* record, const char16_t* name);
// The window style of a ddtf column's child window (its edit-style flag word).
uint32_t tfDropDownWindowStyle(const TFReportRecord* record, uint32_t editStyle);
// The child's window: a "zvtf110" pop-up of the control window holding the child
// (null: a window with no report). Null when it cannot be made.
HWND tfCreateDropDownWindow(TFReportRecord* record, TFReportRecord* child, uint32_t style);
// What a new child takes over from the old one it replaces: the transaction; unless
// the old child shows another report's rows, its filter (when the new one has none)
// and the rows of each buffer the new child has none in; else the same shared rows.
void tfHandOverDropDownChild(TFReportRecord* oldChild, TFReportRecord* newChild);
// Retrieves the autoretrieve children of the column's slot (null: of every slot) on
// the report's transaction (the owner's when it shows another report's rows): each is
// given the transaction, retrieved and released from it. Children that hold rows,
// show another report's rows, or belong to a report in query mode are left alone.
void tfShareChildTransactions(TFReportRecord* record, const TFColumnRecord* column);

// Takes a drop-down child down: its window, which takes the child with it, or, for a
// child without a window, the child itself. The slot is left without either.
void tfDestroyDropDownWindow(TFEditorSlot& slot);
// Takes a child report that no window holds down (its control, else its record).
void tfDestroyDropDownReport(TFReportRecord* child);
// Takes down the drop-down children of every slot of the report (its teardown).
void tfDestroyDropDownChildren(TFReportRecord* record);
// A drop-down child going away: no slot of its parent points at it any longer.
void tfForgetDropDownChild(TFReportRecord* child);
