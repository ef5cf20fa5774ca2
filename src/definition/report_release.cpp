/*
 * Releasing a report that no control holds (see report_release.h).
 */
#include "definition/report_release.h"

#include "db/retrieval.h"
#include "db/ws_binding.h"
#include "host/shr/live_registry.h"
#include "host/shr/module_registry.h"
#include "model/data_templates.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/pointer_cursor_cache.h"
#include "model/report_object.h"
#include "objects/bitmap_object.h"
#include "objects/common_attrs.h"
#include "model/report_record.h"
#include "rows/code_table.h"
#include "rows/report_aggregates.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

// Needs a non-null record that nothing else will use again. The steps that read the record's own
// fields all come before its heap goes, and the optional parts are tested first, so a partly built
// report can pass through too.
void tfReleaseReport(TFReportRecord* record) {
    zvshrLiveRemove(record);
    if (record->richTextLibrary) FreeLibrary(static_cast<HMODULE>(record->richTextLibrary));
    tfReleaseRetrieval(record);
    if (record->table) tfWSBindingFree(record->table);
    if (record->nestedLink) tfReleaseNestedLink(record);
    if (record->releaseReportFile) record->releaseReportFile(record);
    tfReleaseEditorSlots(record);
    tfReleaseTableRows(record);
    tfReleaseReportAggregates(record);
    tfReleaseCodeTables(record);
    tfFreePointerCursors(record);
    // The callback captures nothing, so the record travels to it through the last argument and
    // comes back as arg.
    tfForEachObject(record, [](TFObjectRecord* object, void* arg) {
        tfReleaseObjectPicture(object);
        // An OLE object's containers belong to the process, not to the heap.
        if (object->kind == TF_OBJ_OLE)
            tfOleReleaseServers(static_cast<TFReportRecord*>(arg), reinterpret_cast<TFOleRecord*>(object), 1);
    }, record);
    // Cleared at once so that the steps still to come find null instead of a dangling pointer.
    delete record->reportObject;
    record->reportObject = nullptr;
    tfReleaseTemplateChains(record);
    // Must stay last: the record lives on this heap, so the caller's pointer dangles from here on.
    zvshrHeapDestroy(record->heap);
}
