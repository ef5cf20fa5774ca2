/*
 * The neutral bodies of the row store's hooks (see row_hooks.h): the parts that give
 * them meaning replace these bodies when they are built (the aggregate recalculation
 * lives with the report's aggregate stores, sharing with the sharing of rows,
 * row_sharing.cpp, and the nested scope with the nested reports, src/nested).
 */
#include "rows/row_hooks.h"

void tfFreeGroupAggregates(TFReportRecord*, TFRowDisplay*) {}
void tfReleaseBlobData(TFReportRecord*, uint32_t, void*) {}
