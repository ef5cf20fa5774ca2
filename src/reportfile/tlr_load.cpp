/*
 * Loading report files (see tlr_load.h).
 */
#include "reportfile/tlr_load.h"

#include <memory>
#include <string>
#include <vector>

#include "crosstab/crosstab_source.h"
#include "definition/report_image.h"
#include "definition/report_release.h"
#include "host/shr/heap.h"
#include "model/graph_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/saved_child_rows.h"
#include "nested/nested_entries.h"
#include "paint/view_geometry.h"
#include "model/table_block.h"
#include "platform/little_endian.h"
#include "platform/paint.h"
#include "reportfile/fresh_rows.h"
#include "reportfile/held_elements.h"
#include "reportfile/nested_data.h"
#include "reportfile/report_file_state.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_layout.h"
#include "reportfile/tlr_ole.h"
#include "rows/data_buffer.h"
#include "rows/row_filter.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"

namespace {

// A record without report-file state has kept no storage, so there is nothing to drop.
void forgetSavedChildRows(TFReportRecord* record) {
    if (record->reportFile) tfKeepStorage(&record->reportFile->keptNest, nullptr);
}

// tfTLRLoadData registers these two functions once it has kept a nested storage.
constexpr TFSavedChildRows kSavedChildRows{tfTLRLoadSavedChildRows, forgetSavedChildRows};

// The most bytes an image stream may have.
constexpr uint64_t kMostImageBytes = uint64_t(1) << 30;

// The whole of a stream; false when it cannot be read.
bool readWhole(TFStream* stream, std::vector<uint8_t>* bytes) {
    try {
        TFTLRReader in(stream);
        // Checked before the buffer is sized; the limit also keeps the 32-bit cast of the size
        // below from losing bits.
        if (in.left() > kMostImageBytes) return false;
        bytes->resize(size_t(in.left()));
        in.bytes(bytes->data(), uint32_t(bytes->size()));
        return true;
    } catch (const TFTLRBroken&) {
        return false;
    }
}

// The report of the image stream `object` of the storage, or compiled from its
// definition text when the image is not one this engine takes.
TFReportRecord* loadDefinition(TFTLRFile* file, TFStorage* storage, const char16_t* object, uint16_t child,
                               TFHostObject* host) {
    // A missing image stream ends the load with null, without trying the source text. The text is
    // the fallback only for an image that is there but cannot be read or is not accepted.
    TFHeldStream stream = tfOpenStream(storage, object);
    if (!stream) return nullptr;
    std::vector<uint8_t> bytes;
    TFReportRecord* record = nullptr;
    if (readWhole(stream.get(), &bytes)) record = tfReportFromImage(bytes.data(), bytes.size(), u"LoadFileBlob", host);
    stream.reset();
    return record ? record : file->LoadSource(storage, host, child);
}

// The report name of "FSInfo", when the storage holds one that names it.
std::u16string infoName(TFStorage* storage) {
    TFHeldStream stream = tfOpenStream(storage, TF_TLR_FSINFO);
    std::vector<uint8_t> bytes;
    // 132 bytes are the 4 before the name plus 64 units of 2, so the loop's last read, at bytes
    // 130 and 131, stays inside the buffer.
    if (!stream || !readWhole(stream.get(), &bytes) || bytes.size() < TF_TLR_INFO_SIZE) return {};
    std::u16string name;
    for (uint32_t i = 0; i < TF_TLR_INFO_NAME_UNITS; ++i) {
        const char16_t unit = char16_t(pfGetU16(bytes.data() + 4 + 2 * i));
        if (unit == 0) return name;
        name += unit;
    }
    return {};   // a name without its terminator is none
}

// Runs after the new rows are in place. A full state or a bound report keeps its rows in the order
// and buffers they were loaded in; otherwise the report's own sort and filter are applied, and
// that comes before the aggregates and visible rows, which depend on the outcome.
void refreshAfterLoad(TFReportRecord* record, bool fullState, bool bound) {
    TFTableRows* store = tfTableRowsOf(record);
    if (!fullState && !bound) {
        tfSortPrimary(record);
        if (store->filter && store->filter->filterExpression) {
            store->filter->filterWord = 0;
            tfApplyFilter(record);
        }
    }
    tfRecalcAggregatesDeferred(record);
    tfDestroyRowGraphs(record);
    if (tfHasSharers(record->table)) tfNotifySharers(record, 0);
    // The rows are laid out again (a window-less report when it prints).
    if (!tfIsNestedChild(record)) tfRowsChanged(record);
    tfComputeVisibleRows(record);
    if (record->window) InvalidateRect(record->window, nullptr, TRUE);
}

// Reads everything into `fresh` and `dropDowns` and installs nothing, so the caller can drop it
// all on a failure. Only the "data" stream is required; absent streams of the other buffers and of
// original values are skipped. The first nonzero answer ends the read.
int16_t readBuffers(TFTLRFile* file, TFStorage* storage, TFReportRecord* record, bool fullState, TFFreshRows& fresh,
                    std::vector<std::unique_ptr<TFFreshRows>>& dropDowns) {
    TFTabulaform* report = record->reportObject;
    TFHeldStream data = tfOpenStream(storage, TF_TLR_DATA);
    if (!data) return TF_TLR_FAILED;
    if (int16_t result = file->ReadData(data.get(), report, 0, fresh, fullState)) return result;
    if (!tfTLRDropDownChildren(record).empty()) {
        TFHeldStorage nest = tfOpenSubStorage(storage, TF_TLR_NEST);
        if (int16_t result = tfTLRReadDropDownData(file, nest.get(), record, dropDowns)) return result;
    }
    for (int kind : {1, 2}) {
        TFHeldStream rows = tfOpenStream(storage, TF_TLR_BUFFER_NAMES[kind].data);
        if (!rows) continue;
        if (int16_t result = file->ReadData(rows.get(), report, kind, fresh, fullState)) return result;
    }
    // A separate pass after the row streams, because original values are read against buffers that
    // those streams have filled.
    for (int kind : {0, 2, 1}) {
        TFHeldStream originals = tfOpenStream(storage, TF_TLR_BUFFER_NAMES[kind].originals);
        if (!originals) continue;
        if (int16_t result = file->ReadOriginalValues(originals.get(), report, fresh.buffer(kind))) return result;
    }
    return 0;
}

constexpr uint16_t kProcessingCrosstab = 4;

} // namespace

// Works in two passes over the same stream. The first reads the stored columns and row count, from
// which a source report is found or made; the second reads the rows into that source. The
// crosstab's own rows are then calculated from the source, not loaded. With no stored rows it
// answers 0 and leaves the record as it is.
int16_t tfTLRReadCrosstabRows(TFTLRFile* file, TFStorage* storage, const char16_t* stream, TFReportRecord* record) {
    if (!file || !storage || !stream || !record || !record->reportObject) return TF_TLR_FAILED;
    std::u16string name = stream;
    // The name as given is tried first, then its form without underscores after the eighth
    // character. For "data" both are the same, and the open below fails if the stream is missing.
    if (!tfOpenStream(storage, name.c_str())) {
        tfStripUnderscores(name.data());
        name.resize(std::char_traits<char16_t>::length(name.c_str()));
    }
    std::vector<TFCrosstabSourceColumn> columns;
    uint32_t rows = 0;
    {
        // The block closes the stream, so the second pass opens it anew and starts at the header
        // again.
        TFHeldStream data = tfOpenStream(storage, name.c_str());
        if (!data) return TF_TLR_FAILED;
        if (int16_t result = file->ReadStoredColumns(data.get(), columns, &rows)) return result;
    }
    // Saved before its first retrieve: nothing to build from.
    if (rows == 0) return 0;
    bool made = false;
    TFReportRecord* source = tfCrosstabSourceForColumns(record, columns, &made);
    if (!source || !source->reportObject || !tfTableRowsOf(source)) {
        // `made` tells who owns the source: one made by this call is released on failure, one that
        // was already there is left alone.
        if (source && made) tfReleaseReport(source);
        return TF_TLR_FAILED;
    }
    int16_t result = TF_TLR_FAILED;
    {
        // The block ends the life of `fresh` before the code below may release the source report
        // it was made for.
        TFFreshRows fresh(source);
        TFHeldStream data = tfOpenStream(storage, name.c_str());
        if (data) result = file->ReadData(data.get(), source->reportObject, 0, fresh, false);
        // Installed only after a complete read, so a failed one leaves the source's present rows
        // in place.
        if (result == 0) fresh.install();
    }
    if (result != 0) {
        if (made) tfReleaseReport(source);
        return result;
    }
    // After the adoption this function no longer releases the source. The old crosstab rows are
    // discarded before the calculation fills the report again.
    if (made) tfCrosstabAdoptSource(record, source);
    tfDiscardAllRows(record);
    record->reportObject->CalcCrosstabData(record->table);
    return 0;
}

// Works in place and can only shorten: "nestdata_3_1" becomes "nestdata31". The first eight
// characters are kept even if they hold underscores, and shorter names do not change. A caller
// holding a string object must correct its size afterwards.
void tfStripUnderscores(char16_t* name) {
    size_t length = std::char_traits<char16_t>::length(name);
    if (length <= 8) return;
    char16_t* to = name + 8;
    for (const char16_t* from = name + 8; *from; ++from)
        if (*from != u'_') *to++ = *from;
    *to = 0;
}

// `*file` is set to null when the report's binding takes the file object; otherwise the caller
// still owns it and must dispose of it. With no `bindPath` the report comes back without a binding
// from here.
TFReportRecord* tfTLRLoadReportFromStorage(TFTLRFile** file, TFStorage* storage, TFHostObject* host,
                                           const char16_t* bindPath) {
    if (!file || !*file || !storage) return nullptr;
    TFReportRecord* record = loadDefinition(*file, storage, TF_TLR_OBJECT, TF_TLR_NO_CHILD, host);
    if (record) tfTLRLoadOleObjects(storage, record, TF_TLR_OLE_OWN);
    if (!record || !bindPath) return record;
    try {
        const std::u16string name = infoName(storage);
        // The stored name only fills a gap: a library entry the report already has is kept. The
        // copy is allocated from the report's own heap.
        if (!name.empty() && (!record->libraryEntry || !*record->libraryEntry))
            record->libraryEntry = zvshrPoolStrDup(record->heap, name.c_str(), 0);
        // Without a library of children there is nothing to load later, so no binding is made and
        // the caller keeps the file object.
        TFHeldStorage children = tfOpenSubStorage(storage, TF_TLR_CHILDREN);
        if (!children) return record;
        TFTLRBinding* binding = tfMakeBinding(record);
        if (binding->path.empty()) binding->path = bindPath;
        if (!binding->file) {
            binding->file = *file;
            *file = nullptr;
        }
        TFHeldStream lookup = tfOpenStream(children.get(), TF_TLR_LOOKUP);
        if (lookup) {
            const int32_t read = binding->file->ReadChildLookup(lookup.get(), binding->lookup);
            // Thrown so that the handler below releases the report. Any other answer but 1 leaves
            // hasLookup false, and tfTLRLoadChild then tries the lookup again.
            if (read == TF_TLR_FAILED) throw TFTLRBroken{};
            binding->hasLookup = read == 1;
        }
        return record;
    } catch (...) {
        // Reached for any exception, including failed allocations. A file object already handed to
        // the binding is not put back into `*file`.
        tfReleaseReport(record);
        return nullptr;
    }
}

// The row buffers are replaced only once all of them have been read, so a failing read returns its
// code with the report's rows still as they were. A crosstab takes its own path, since its stored
// rows belong to its source, and keeps no nested storage.
int16_t tfTLRLoadData(TFTLRFile* file, TFStorage* storage, TFReportRecord* record, bool fullState) {
    if (!file || !storage || !record || !record->reportObject || !record->table) return TF_TLR_FAILED;
    if (!tfTableRowsOf(record)) return TF_TLR_FAILED;
    const bool bound = tfBindingOf(record) != nullptr;
    if (record->processing == kProcessingCrosstab) {
        if (int16_t result = tfTLRReadCrosstabRows(file, storage, TF_TLR_DATA, record)) return result;
        refreshAfterLoad(record, false, bound);
        return 0;
    }
    {
        // The temporary rows live only in this block and are gone before the refresh. The report's
        // own rows are installed first, then those of each drop-down child, which is refreshed at
        // once.
        TFFreshRows fresh(record);
        std::vector<std::unique_ptr<TFFreshRows>> dropDowns;
        if (int16_t result = readBuffers(file, storage, record, fullState, fresh, dropDowns)) return result;
        fresh.install();
        for (auto& rows : dropDowns) {
            rows->install();
            tfTLRRefreshChildRows(rows->record());
        }
    }
    // The children's data storage is kept for the loads of nested children's rows.
    TFReportFileState* state = tfReportFileStateOf(record);
    // For an unbound load without full state this is null, which also replaces a storage kept by
    // an earlier load, so nested children do not get rows from the previous file.
    TFHeldStorage nest = (bound || fullState) ? tfOpenSubStorage(storage, TF_TLR_NEST) : nullptr;
    tfKeepStorage(&state->keptNest, nest ? nest->storage() : nullptr);
    state->nestKeyedById = fullState;
    if (nest) tfSetSavedChildRows(&kSavedChildRows);
    refreshAfterLoad(record, fullState, bound);
    return 0;
}

// Looks for the library in this order: the binding's open root, the file at its path, and, when
// the path is empty, the kept memory block. Null means the child is not there or could not be
// loaded.
TFReportRecord* tfTLRLoadChild(TFReportRecord* parent, const char16_t* name) {
    TFTLRBinding* binding = tfBindingOf(parent);
    // A report made from a memory block has no file: the block's storage holds its library.
    IStorage* block = parent->reportFile ? parent->reportFile->keptBlock : nullptr;
    if (!binding || !binding->file || !name || (binding->path.empty() && !binding->root && !block)) return nullptr;
    // When the lookup is already known, a missing name is answered without opening the file.
    if (binding->hasLookup && !binding->lookup.find(name)) return nullptr;
    // Owns the storage only when it is opened or wrapped here; the binding's own root is used
    // without being released. It is declared before `children`, so it is destroyed after it.
    TFHeldStorage opened;
    TFStorage* root = binding->root;
    if (!root && binding->path.empty()) {
        opened = tfBorrowStorage(block);
        root = opened.get();
    }
    if (!root) {
        TFStorage* file = nullptr;
        if (tfOpenStorageFile(binding->path.c_str(), nullptr, TF_TLR_FILE_READ, nullptr, 0, &file) != S_OK)
            return nullptr;
        opened.reset(file);
        root = file;
    }
    TFHeldStorage children = tfOpenSubStorage(root, TF_TLR_CHILDREN);
    if (!children) return nullptr;
    if (!binding->hasLookup) {
        TFHeldStream lookup = tfOpenStream(children.get(), TF_TLR_LOOKUP);
        // The lookup stays in the binding, so later calls for other children do not read it again.
        if (!lookup || binding->file->ReadChildLookup(lookup.get(), binding->lookup) != 1) return nullptr;
        binding->hasLookup = true;
    }
    const TFChildLookup::Entry* entry = binding->lookup.find(name);
    if (!entry) return nullptr;
    // Entry number 3 leads to the stream "object_3"; the same number goes along for the source
    // fallback and the OLE objects, which are looked up from the root rather than from the
    // children's storage.
    const std::u16string object = tfTLRNumbered(TF_TLR_OBJECT, entry->number);
    TFReportRecord* child = loadDefinition(binding->file, children.get(), object.c_str(), entry->number, parent->hostObject);
    if (child) tfTLRLoadOleObjects(root, child, entry->number);
    return child;
}

// Answers -1 alike for a null path, a file that does not open, a missing or short "data" stream
// and a header without digits. Only the header is read, no rows.
int32_t tfTLRDataVersion(const char16_t* path) {
    TFStorage* opened = nullptr;
    if (!path || tfOpenStorageFile(path, nullptr, TF_TLR_FILE_READ, nullptr, 0, &opened) != S_OK) return -1;
    TFHeldStorage root(opened);
    TFHeldStream data = tfOpenStream(root.get(), TF_TLR_DATA);
    uint8_t header[TF_TLR_HEADER_SIZE];
    if (!data || !tfTLRReadHeader(data.get(), header)) return -1;
    return tfTLRHeaderVersion(header);
}
