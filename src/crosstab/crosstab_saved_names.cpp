/*
 * The crosstab's source names on its source table (see crosstab_saved_names.h).
 */
#include "crosstab/crosstab_saved_names.h"

#include "crosstab/crosstab_source.h"
#include "crosstab/crosstab_state.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"

// Renames a source table's columns by position, then rebuilds the expression context from the new
// names. The record overload parses the crosstab's stored names and passes them on; an invalid
// text parses to an empty list, which is turned away here. Descriptor 0 is skipped, so three names
// need a descriptorCount of 4.
bool tfRenameSourceColumns(TFReportRecord* source, const std::vector<std::u16string>& names) {
    TFTableBlock* table = source != nullptr ? source->table : nullptr;
    if (table == nullptr || names.empty() || names.size() + 1 != table->descriptorCount) return false;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        TFTableColumn& column = table->columns[c];
        zvshrPoolFree(source->heap, column.name);
        column.name = zvshrPoolStrDup(source->heap, names[c - 1u].c_str(), 0);
    }
    tfBuildExprContext(source);
    return true;
}

bool tfApplySavedColumnNames(TFReportRecord* record) {
    if (record == nullptr || record->crosstab == nullptr) return false;
    const TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    if (crosstab == nullptr) return false;
    // A null source needs no test here, as the callee returns false for it.
    return tfRenameSourceColumns(record->crosstab->source, tfCrosstabParseSourceNames(crosstab->sourceNames));
}
