/*
 * The stash of a crosstab's source rows (model/crosstab_stash.h) as the report file
 * keeps rows: a storage file of the engine's own layout whose stream holds the
 * source's primary rows with their column records, as a report file's "data" stream
 * does. A nested crosstab names its stream by its parent row and its object, with
 * "crossnest_" before the numbers a report file's child stream has.
 */
#include "reportfile/crosstab_stash.h"

#include <memory>

#include "base/temp_file.h"
#include "host/shr/heap.h"
#include "model/crosstab_stash.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"
#include "nested/nested_paths.h"
#include "nested/nested_records.h"
#include "reportfile/fresh_rows.h"
#include "reportfile/held_elements.h"
#include "reportfile/nested_data.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_layout.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "storage/storage_wrapper.h"

namespace {

struct Discarder {
    void operator()(TFTLRFile* file) const { file->Discard(); }
};

bool keep(TFReportRecord* crosstab, TFReportRecord* source, std::u16string* path) {
    TFTableRows* store = source && source->reportObject ? tfTableRowsOf(source) : nullptr;
    if (!store || !store->primary) return false;
    TFStorage* opened = nullptr;
    if (path->empty()) {
        char16_t* name = tfTempFileName(crosstab->heap, 0);
        if (!name) return false;
        *path = name;
        zvshrPoolFree(crosstab->heap, name);
    } else {
        tfOpenStorageFile(path->c_str(), nullptr, TF_TLR_FILE_WRITE, nullptr, 0, &opened);
    }
    // A file made by the temporary-file call is empty: it is made a storage here.
    if (!opened && tfCreateStorageFile(path->c_str(), TF_TLR_CREATE_MODE, 0, &opened) != S_OK) return false;
    TFHeldStorage root(opened);
    TFTLRFile* made = nullptr;
    if (tfNewUnicodeTLRFile(&made) != S_OK || !made) return false;
    std::unique_ptr<TFTLRFile, Discarder> file(made);
    {
        TFHeldStream stream = tfMakeStream(root.get(), tfCrosstabStashStreamName(crosstab).c_str());
        const TFDataBuffer* rows = store->primary;
        if (!stream || file->WriteData(stream.get(), source->reportObject, rows->rows(), rows->rowCount(), 0, false) != 0)
            return false;
    }
    return root->Commit(STGC_DEFAULT) == S_OK;
}

bool restore(TFReportRecord* crosstab, TFReportRecord* source, const std::u16string& path) {
    if (!source || !source->reportObject || !tfTableRowsOf(source) || path.empty()) return false;
    TFStorage* opened = nullptr;
    if (tfOpenStorageFile(path.c_str(), nullptr, TF_TLR_FILE_READ, nullptr, 0, &opened) != S_OK) return false;
    TFHeldStorage root(opened);
    TFHeldStream stream = tfOpenStream(root.get(), tfCrosstabStashStreamName(crosstab).c_str());
    TFTLRFile* made = nullptr;
    if (!stream || tfNewUnicodeTLRFile(&made) != S_OK || !made) return false;
    std::unique_ptr<TFTLRFile, Discarder> file(made);
    TFFreshRows fresh(source);
    if (file->ReadData(stream.get(), source->reportObject, 0, fresh, false) != 0) return false;
    fresh.install();
    return true;
}

constexpr TFCrosstabStash kStash{keep, restore};

} // namespace

std::u16string tfCrosstabStashStreamName(const TFReportRecord* crosstab) {
    const TFNestedLink* link = tfIsNestedChild(crosstab) ? tfNestedLinkOf(crosstab) : nullptr;
    if (!link || !link->parent || !link->object || link->object->kind != TF_OBJ_REPORT) return TF_TLR_DATA;
    const uint16_t number = reinterpret_cast<const TFNestedReportRecord*>(link->object)->number;
    return tfTLRChildStreamName(u"crossnest_", uint32_t(link->boundRow), number, tfNestedIdPath(crosstab),
                                tfIsNestedChild(link->parent) ? tfNestedRowPath(link->parent) : std::u16string());
}

void tfInstallCrosstabStash() { tfSetCrosstabStash(&kStash); }
