/*
 * The exported comparators (include/tf_sort.h): the row comparator over the report's
 * own comparison of two rows by its sort keys, and the value-list comparator over the
 * order the order-based aggregates sort their values in.
 */
#include "tf_sort.h"

#include "control/export_guard.h"
#include "expr/value_list_order.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"

namespace {

// The index of the row an array entry points at in the primary buffer, or -1. An
// entry of the buffer's own array gives it at once; another array's is searched for.
int64_t indexOf(const TFDataBuffer* primary, TFRow* const* entry) {
    if (!entry || !*entry) return -1;
    TFRow* const* rows = primary->rows();
    const uint32_t count = primary->rowCount();
    if (entry >= rows && entry < rows + count) return entry - rows;
    for (uint32_t i = 0; i < count; ++i)
        if (rows[i] == *entry) return i;
    return -1;
}

}  // namespace

TF_EXPORT int32_t tfTableSortCmp(const TFSortContext* context, TFRow* const* rowA, TFRow* const* rowB) {
    if (!context) return 0;
    return tfReportExport(context->report, 0, [&](TFReportRecord* record) -> int32_t {
        if (!record->table || (context->table && context->table != record->table)) return 0;
        const TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
        if (!primary) return 0;
        const int64_t a = indexOf(primary, rowA), b = indexOf(primary, rowB);
        if (a < 0 || b < 0) return 0;
        return tfCompareRowsBySortKeys(record, uint32_t(a), uint32_t(b));
    });
}

TF_EXPORT int32_t tfTableAggrSortCmp(const TFValueList* list, TFValueListElement* const* elementA,
                                     TFValueListElement* const* elementB) {
    if (!list || !elementA || !elementB || !*elementA || !*elementB) return 0;
    int32_t isNull = 0;
    const int16_t order = tfCompareListValues(list->type, (*elementA)->value, (*elementB)->value, &isNull);
    return list->descending && !isNull ? -order : order;
}
