/*
 * The release of a row's blob data (see row_hooks.h): a table-blob item gives back
 * its object's container and its file; an ink item its files and ink. The other hooks live with the parts that give them meaning (the aggregate
 * recalculation with the report's aggregate stores, sharing with the sharing of
 * rows, row_sharing.cpp, the nested scope with the nested reports, src/nested, the
 * focus question in row_focus_changing.cpp).
 */
#include "rows/row_hooks.h"

#include "model/blob_site_hooks.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/blob_column.h"

void tfReleaseBlobData(TFReportRecord* record, uint32_t column, void* value) {
    const TFTableBlock* table = record ? record->table : nullptr;
    if (!value || !table || column >= table->descriptorCount) return;
    const uint16_t presenter = tfBlobPresenterKind(table->columns[column]);
    if (presenter == TF_OBJ_TABLEBLOB) tfBlobReleaseItem(static_cast<TFBlobItem*>(value));
    else if (presenter == TF_OBJ_INKPIC) tfInkReleaseItem(static_cast<TFInkItem*>(value));
}
