/*
 * The neutral bodies of the row store's hooks (see row_hooks.h): the parts that give
 * them meaning replace these bodies when they are built (the aggregate recalculation
 * lives with the report's aggregate stores).
 */
#include "rows/row_hooks.h"

void tfNotifySharers(TFReportRecord*, int) {}
bool tfHasSharers(const TFTableBlock*) { return false; }
TFReportRecord* tfNestedScopeEnter(TFReportRecord* record, int) { return record; }
void tfNestedScopeLeave(TFReportRecord*) {}
void tfFreeGroupAggregates(TFReportRecord*, TFRowDisplay*) {}
void tfReleaseBlobData(TFReportRecord*, uint32_t, void*) {}
void tfDiscardNestedInstances(TFReportRecord*) {}
void tfSharersRowAdded(TFReportRecord*, uint32_t, int) {}
bool tfNotifyFocusChanging(TFReportRecord*, int32_t, int32_t) { return true; }
