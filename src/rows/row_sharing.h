/*
 * Reports that show one set of rows. A sharer shows the rows its owner holds and keeps
 * none of its own: while it shares, its table reaches the owner's row store (its own,
 * emptied, is set aside until sharing ends), so every read and store through either
 * report touches the same rows, on the owner's heap. Each row carries one display
 * record per sharer in its extra block (slot 0 is the owner's, its position kept by row);
 * they are made only while sharing runs.
 *
 * A report is alone, an owner (it has sharers) or a sharer (it has an owner); a
 * sharer never has sharers of its own. Operations that change rows as a whole
 * (retrieve, update, delete, moves, applied changes) run on the owner; each sharer
 * then shows them afresh, its editor on its row. A sharer that holds nested reports
 * keeps the children it makes for the owner's rows on its own display records; they
 * go when it leaves or the owner's rows go. A nested child takes no part in sharing.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "model/table_block.h"

struct TFReportRecord;
struct TFTableBlock;

// Answers of tfShareRows.
enum : int16_t { TF_SHARE_OK = 0, TF_SHARE_REFUSED = -5 };

// Whether the report shows another report's rows.
bool tfIsDataShared(const TFReportRecord* record);
// The report whose rows the record shows: its owner while it shares, else itself.
TFReportRecord* tfRowsOwner(TFReportRecord* record);

// Makes the sharer show the owner's rows (the rows of the owner's own owner when the
// owner is a sharer itself). The sharer's own rows are discarded and any sharing of
// its own ended. 0, also when it shares those rows already (nothing changes); -5 when
// the sharer would be the owner, either report is a nested child instance, or the
// columns differ (by type, date and datetime alike).
int16_t tfShareRows(TFReportRecord* owner, TFReportRecord* sharer);
// Ends every sharing the report takes part in: its sharers leave, or it leaves its
// owner. Answers 0.
int16_t tfEndDataSharing(TFReportRecord* record);
// Removes one sharer from the owner, or every sharer when both are the same record.
// The sharer is left with empty rows of its own, no owner and no slot; the sharers
// that stay are numbered again in list order. With `free` the sharer's display
// records are freed (else they are only taken out of the rows).
void tfEndSharing(TFReportRecord* owner, TFReportRecord* sharer, bool free);
// Accepts the pending edit of every sharer of the owner (before the owner's rows are
// written): 1, also without sharers; 0 at the first sharer that refuses its edit.
int tfAcceptTextInSharers(TFReportRecord* owner);
// Before the owner's rows go: the sharers that hold nested reports discard the
// children they made for those rows.
void tfDiscardSharersNestedInstances(TFReportRecord* owner);
// After the owner's rows changed as a whole: gives every row display records for
// every sharer where they are missing, and has each sharer regroup.
void tfRebindAllSharers(TFReportRecord* owner);
