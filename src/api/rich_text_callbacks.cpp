/*
 * The rich-text run-time callbacks (semantic slots 149 to 176): what the host's
 * rich-text control asks of the report and hands back to it. Those that take the
 * record answer 0 without its report object, writing 0 into their result first;
 * otherwise 1. The callbacks whose body belongs to the rich-text report object
 * (field records, formatted values, print settings, typed input, event
 * notification, the jump-frame checks) answer as that object does while a report
 * has none: they do nothing and give 0.
 */
#include "api/semantic_slots.h"
#include "control/report_entries.h"
#include "db/retrieval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/row_operations.h"

namespace tfsemantic {
namespace {

constexpr uint16_t kNotInTabOrder = 32766;

// The convention of the callbacks on a record.
template <class Result, class Work>
int32_t callback(TFReportRecord* record, Result* result, Work&& work) {
    return tfRecordSlot(record, result, Result(0), std::forward<Work>(work));
}

// A callback without a result.
template <class Work>
int32_t callbackQuiet(TFReportRecord* record, Work&& work) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        work(r);
        return 1;
    });
}

int32_t withoutReportObject(TFReportRecord* record, int32_t* result) {
    return callback(record, result, [](TFReportRecord*) { return tfWithoutHelper(); });
}

bool hasTag(const TFReportRecord* record) {
    return record->tag[0] == TF_REPORT_TAG[0] && record->tag[1] == TF_REPORT_TAG[1] &&
           record->tag[2] == TF_REPORT_TAG[2];
}

// The column object of the id in the chain that starts at `first` (objects linked
// through their first word), or null.
const TFColumnRecord* columnInChain(const void* first, int32_t column) {
    for (auto* o = static_cast<const TFObjectRecord*>(first); o; o = o->next)
        if (o->kind == TF_OBJ_COLUMN && reinterpret_cast<const TFColumnRecord*>(o)->columnId == column)
            return reinterpret_cast<const TFColumnRecord*>(o);
    return nullptr;
}

bool inTabOrder(const TFColumnRecord* column) { return column && column->tabSequence != kNotInTabOrder; }

}  // namespace

int32_t tfrte_check_tblcol_compute(TFSem*, TFRec* record, int32_t column, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        const TFTableBlock* table = r->table;
        if (!table || column < 1 || column >= table->descriptorCount) return 0;
        return table->columns[column].computeText ? 1 : 0;
    });
}

int32_t tfrte_check_gobcol_update(TFSem*, void* columnObject, int32_t* result) {
    if (result) *result = inTabOrder(static_cast<const TFColumnRecord*>(columnObject)) ? 1 : 0;
    return 1;
}

int32_t tfrte_column(TFSem*, TFRec* record, void*, void*) { return callbackQuiet(record, [](TFReportRecord*) {}); }

int32_t tfrte_column_name(TFSem*, void* firstColumnObject, int32_t column, intptr_t* result) {
    const TFColumnRecord* found = columnInChain(firstColumnObject, column);
    if (result) *result = reinterpret_cast<intptr_t>(found ? found->header.name : nullptr);
    return 1;
}

int32_t tfrte_column_updateable(TFSem*, void* firstColumnObject, int32_t column, int32_t* result) {
    if (result) *result = inTabOrder(columnInChain(firstColumnObject, column)) ? 1 : 0;
    return 1;
}

int32_t tfrte_compute(TFSem*, TFRec* record, void*, void*) { return callbackQuiet(record, [](TFReportRecord*) {}); }

int32_t tfrte_delete_row(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        tfDeleteRow(r, row, 0);
        return 1;
    });
}

int32_t tfrte_expr_compute(TFSem*, TFRec* record, void*, int32_t, int32_t, intptr_t* result) {
    return callback(record, result, [](TFReportRecord*) { return intptr_t(0); });
}

int32_t tfrte_format_column(TFSem*, TFRec* record, void*, int32_t, int32_t, int32_t*, intptr_t* result) {
    return callback(record, result, [](TFReportRecord*) { return intptr_t(0); });
}

int32_t tfrte_get_initial_value(TFSem*, TFRec* record, int32_t column, intptr_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        const TFTableBlock* table = r->table;
        if (!table || column < 1 || column >= table->descriptorCount) return intptr_t(0);
        return reinterpret_cast<intptr_t>(table->columns[column].initial);
    });
}

int32_t tfrte_insert_row(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) { return tfInsertRow(r, row, 0, 0); });
}

int32_t tfrte_next_column(TFSem*, void* columnObject, intptr_t* result) {
    auto* object = static_cast<const TFObjectRecord*>(columnObject);
    if (result) *result = reinterpret_cast<intptr_t>(object ? object->next : nullptr);
    return 1;
}

int32_t tfrte_next_compute(TFSem*, void* computeObject, intptr_t* result) {
    auto* object = static_cast<const TFObjectRecord*>(computeObject);
    if (result) *result = reinterpret_cast<intptr_t>(object ? object->next : nullptr);
    return 1;
}

int32_t tfrte_notify(TFSem*, TFRec* record, int32_t, int32_t* result) { return withoutReportObject(record, result); }

int32_t tfrte_print_info(TFSem*, TFRec* record, void*) { return callbackQuiet(record, [](TFReportRecord*) {}); }

int32_t tfrte_printingmore_off(TFSem*, TFRec* record) { return callbackQuiet(record, [](TFReportRecord*) {}); }

int32_t tfrte_print_cleanup(TFSem*, TFRec* record) { return callbackQuiet(record, [](TFReportRecord*) {}); }

int32_t tfrte_print_info_set(TFSem*, TFRec* record, const void*) {
    return callbackQuiet(record, [](TFReportRecord*) {});
}

int32_t tfrte_print_info_set_margins(TFSem*, TFRec* record, const void* margins) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        if (!margins) return;
        const auto* m = static_cast<const int32_t*>(margins);
        for (int i = 0; i < 4; ++i) r->printMargins[i] = m[i];
    });
}

int32_t tfrte_print_preview_set(TFSem*, TFRec* record, int32_t flag) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        r->state1 = flag ? (r->state1 | TF_STATE1_PRINT_PREVIEW) : (r->state1 & ~TF_STATE1_PRINT_PREVIEW);
    });
}

int32_t tfrte_retrieve_as_required(TFSem*, TFRec* record, int32_t* result) {
    return callback(record, result, [](TFReportRecord* r) {
        return r->table && (r->table->tableFlags & TF_TABLE_RETRIEVE_AS_NEEDED) ? 1 : 0;
    });
}

int32_t tfrte_retrieve_pending(TFSem*, TFRec* record, int32_t* result) {
    return callback(record, result, [](TFReportRecord* r) {
        if (!tfRetrievalOf(r)->pending) return 0;
        tfFinishPendingRetrieve(r, 1);
        return 1;
    });
}

int32_t tfrte_set_notifyarg(TFSem*, TFRec* record, int32_t index, uintptr_t value, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!hasTag(r) || index < 0 || index >= 8) return 0;
        r->eventArgs[index] = value;
        return 1;
    });
}

int32_t tfrte_set_notifyarg_tfo(TFSem*, TFRec* record, int32_t, void*, int32_t, int32_t* result) {
    return withoutReportObject(record, result);
}

int32_t tfrte_set_units(TFSem*, TFRec* record, int32_t value) {
    return callbackQuiet(record, [&](TFReportRecord* r) { r->units = value == 1000 ? 2 : 3; });
}

int32_t tfrte_terminate_check(TFSem*, TFRec* record, void*, int32_t* result) {
    return withoutReportObject(record, result);
}

int32_t tfrte_terminate_save(TFSem*, TFRec* record, const void*) {
    return callbackQuiet(record, [](TFReportRecord*) {});
}

int32_t tfrte_update_inputfield(TFSem*, TFRec* record, int32_t, int32_t, const char16_t*, void*, int32_t, int32_t,
                                int32_t* result) {
    return withoutReportObject(record, result);
}

}  // namespace tfsemantic
