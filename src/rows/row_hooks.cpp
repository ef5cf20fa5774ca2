/*
 * The one neutral body left of the row store's hooks (see row_hooks.h): the blob
 * data of the embedded-object sites, which are not built yet. The other hooks live
 * with the parts that give them meaning (the aggregate recalculation with the
 * report's aggregate stores, sharing with the sharing of rows, row_sharing.cpp, the
 * nested scope with the nested reports, src/nested, the focus question in
 * row_focus_changing.cpp).
 */
#include "rows/row_hooks.h"

void tfReleaseBlobData(TFReportRecord*, uint32_t, void*) {}
