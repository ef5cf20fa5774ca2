/*
 * The saves of report files and storages as the exports run them (see
 * tlr_operations.h).
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/report_record.h"
#include "reportfile/held_elements.h"
#include "reportfile/nested_data.h"
#include "reportfile/report_file_state.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_layout.h"
#include "reportfile/tlr_operations.h"
#include "reportfile/tlr_save.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "storage/stg_roots.h"

namespace {

// The most bytes a copied data stream may have.
constexpr uint64_t kMostCopyBytes = uint64_t(1) << 31;

struct Discarder {
    void operator()(TFTLRFile* file) const { file->Discard(); }
};

// The file object of the report's binding, or a new UTF-16 one held here.
class SaveFile {
public:
    explicit SaveFile(TFReportRecord* record) {
        TFTLRBinding* binding = record ? tfBindingOf(record) : nullptr;
        if (binding && binding->file) {
            file_ = binding->file;
        } else {
            TFTLRFile* made = nullptr;
            tfNewUnicodeTLRFile(&made);
            own_.reset(made);
            file_ = made;
        }
    }
    TFTLRFile* get() const { return file_; }

private:
    TFTLRFile* file_ = nullptr;
    std::unique_ptr<TFTLRFile, Discarder> own_;
};

// Runs `write` on a copy of the elements of the file at `path` and, when it answers 0,
// copies them back into the file and commits it (writers only make and replace
// elements, so the copy holds every element the file is to keep). The answer of `write`, or -8 when the
// file cannot be opened, copied or committed; the file is left as it was unless the
// commit ran.
int16_t updateFile(const char16_t* path, const std::function<int16_t(TFStorage*)>& write) {
    TFStorage* opened = nullptr;
    if (tfOpenStorageFile(path, nullptr, TF_TLR_FILE_WRITE, nullptr, 0, &opened) != S_OK) return TF_TLR_FAILED;
    TFHeldStorage file(opened);
    TFHeldStorage work = tfNewMemoryStorage();
    if (!work || file->CopyTo(0, nullptr, nullptr, work.get()) != S_OK) return TF_TLR_FAILED;
    if (int16_t result = write(work.get())) return result;
    if (work->CopyTo(0, nullptr, nullptr, file.get()) != S_OK || file->Commit(STGC_DEFAULT) != S_OK)
        return TF_TLR_FAILED;
    return 0;
}

// Whether the storage holds the element.
bool holdsStorage(TFStorage* storage, const char16_t* name) { return tfOpenSubStorage(storage, name) != nullptr; }

bool copyStorageInto(TFStorage* from, TFStorage* into, const char16_t* name) {
    TFHeldStorage source = tfOpenSubStorage(from, name);
    TFHeldStorage made = tfMakeStorage(into, name);
    return source && made && source->CopyTo(0, nullptr, nullptr, made.get()) == S_OK;
}

bool readStream(TFStorage* storage, const char16_t* name, std::vector<uint8_t>* bytes) {
    TFHeldStream stream = tfOpenStream(storage, name);
    if (!stream) return false;
    try {
        TFTLRReader in(stream.get());
        if (in.left() > kMostCopyBytes) return false;
        bytes->resize(size_t(in.left()));
        in.bytes(bytes->data(), uint32_t(bytes->size()));
        return true;
    } catch (const TFTLRBroken&) {
        return false;
    }
}

bool writeStream(TFStorage* storage, const char16_t* name, const std::vector<uint8_t>& bytes) {
    TFHeldStream stream = tfMakeStream(storage, name);
    if (!stream) return false;
    ULONG written = 0;
    return stream->Write(bytes.data(), ULONG(bytes.size()), &written) == S_OK && written == bytes.size();
}

// The definition saved as a new compound file that replaces the target whole: the
// platform's storage makes the file beside the target and puts it in the target's
// place at the commit, so after any failure the old file stays as it was and no new
// file is left.
int16_t saveDefinitionFile(const char16_t* path, const char16_t* text, TFReportRecord* record) {
    TFStorage* created = nullptr;
    if (tfCreateStorageFile(path, TF_TLR_CREATE_MODE, 0, &created) != S_OK) return -1;
    TFHeldStorage root(created);
    int16_t result = tfTLRWriteDefinition(root.get(), text, record, false);
    if (result == 1 && root->Commit(STGC_DEFAULT) != S_OK) result = 0;
    return result;
}

} // namespace

int16_t tfSaveFileBody(const char16_t* path, const char16_t* text, TFReportRecord* record) {
    if (!path || !*path) return -5;
    if (!text || !record) return 0;
    return saveDefinitionFile(path, text, record);
}

int16_t tfSaveStorageBody(IStorage* storage, const char16_t* text, TFReportRecord* record) {
    TFHeldStorage wrapper = tfBorrowStorage(storage);
    if (!wrapper) return -5;
    return tfTLRWriteDefinition(wrapper.get(), text, record, true);
}

int16_t tfSaveDataBody(const char16_t* path, TFReportRecord* record) {
    if (!path) return -5;
    SaveFile file(record);
    if (!file.get()) return 0;
    return updateFile(path, [&](TFStorage* work) -> int16_t {
        if (!record) return tfTLRWriteEmptyData(work, true);
        return tfTLRWriteReportData(file.get(), work, record, false);
    });
}

int16_t tfSaveDataStorageBody(IStorage* storage, TFReportRecord* record) {
    TFHeldStorage wrapper = tfBorrowStorage(storage);
    if (!wrapper) return -5;
    if (!record) return tfTLRWriteEmptyData(wrapper.get(), false);
    SaveFile file(record);
    if (!file.get()) return 0;
    TFHeldStream data = tfMakeStream(wrapper.get(), TF_TLR_DATA);
    TFHeldStorage nest = tfOpenSubStorage(wrapper.get(), TF_TLR_NEST);
    TFTableRows* store = record->table ? tfTableRowsOf(record) : nullptr;
    if (!data || !nest || !store || !record->reportObject) return TF_TLR_FAILED;
    TFDataBuffer* rows = tfPrimaryDataRows(store);
    if (int16_t result = file.get()->WriteData(data.get(), record->reportObject, rows->rows(), rows->rowCount(), 0,
                                               false))
        return result;
    if (int16_t result = tfTLRWriteDropDownData(file.get(), nest.get(), record)) return result;
    return tfTLRWriteNestedData(file.get(), nest.get(), record, rows, false);
}

int16_t tfSaveDataCopyBody(const char16_t* destination, const char16_t* source) {
    if (!destination || !source) return -5;
    // The source is read whole before the destination is touched.
    TFStorage* opened = nullptr;
    if (tfOpenStorageFile(source, nullptr, TF_TLR_FILE_READ, nullptr, 0, &opened) != S_OK) return TF_TLR_FAILED;
    TFHeldStorage from(opened);
    std::vector<uint8_t> data;
    if (!readStream(from.get(), TF_TLR_DATA, &data)) return TF_TLR_FAILED;
    const bool hasNest = holdsStorage(from.get(), TF_TLR_NEST);
    return updateFile(destination, [&](TFStorage* work) -> int16_t {
        if (!writeStream(work, TF_TLR_DATA, data)) return TF_TLR_FAILED;
        if (hasNest && !copyStorageInto(from.get(), work, TF_TLR_NEST)) return TF_TLR_FAILED;
        return 0;
    });
}

int16_t tfSaveDataCopyStorageBody(IStorage* destination, IStorage* source) {
    TFHeldStorage to = tfBorrowStorage(destination);
    TFHeldStorage from = tfBorrowStorage(source);
    if (!to || !from) return -5;
    // Everything is gathered in a scratch storage first; the destination receives it
    // only when all of it could be read.
    TFHeldStorage work = tfNewMemoryStorage();
    std::vector<uint8_t> data;
    if (!work || !readStream(from.get(), TF_TLR_DATA, &data) || !writeStream(work.get(), TF_TLR_DATA, data))
        return TF_TLR_FAILED;
    for (const char16_t* name : {TF_TLR_NEST, TF_TLR_CHILDREN, TF_TLR_OLE})
        if (holdsStorage(from.get(), name) && !copyStorageInto(from.get(), work.get(), name)) return TF_TLR_FAILED;
    return work->CopyTo(0, nullptr, nullptr, to.get()) == S_OK ? int16_t(0) : TF_TLR_FAILED;
}

int16_t tfSaveObjectsBody(const char16_t* path, TFReportRecord* record) {
    if (!path || !record) return -5;
    return updateFile(path, [&](TFStorage* work) { return tfTLRSaveChildLibrary(work, record); });
}

int16_t tfSaveOleBody(const char16_t* path, TFReportRecord* record) {
    if (!path || !record) return -5;
    // The engine's reports hold no OLE objects yet: the file must hold "olestg",
    // which stays as it is.
    return updateFile(path, [&](TFStorage* work) -> int16_t {
        return holdsStorage(work, TF_TLR_OLE) ? int16_t(0) : TF_TLR_FAILED;
    });
}

int32_t tfSaveReportToStorage(IStorage* storage, TFReportRecord* record, bool fullState) {
    TFHeldStorage wrapper = tfBorrowStorage(storage);
    if (!wrapper || !record) return -5;
    SaveFile file(record);
    if (!file.get()) return -1;
    return tfTLRSaveReport(file.get(), wrapper.get(), record, fullState);
}

int32_t tfSaveAsReportFile(TFReportRecord* record, const char16_t* path, bool* made) {
    if (made) *made = false;
    if (!record || !path || !*path) return -5;
    // The file is made only when the whole report is in the tree and it is
    // committed, so that a report that cannot be saved leaves the file alone.
    IStorage* root = nullptr;
    if (tfStgCreateFileRoot(path, TF_TLR_CREATE_MODE, &root) != S_OK) return 0;
    TFStorage* wrapper = nullptr;
    if (tfWrapStorage(root, true, &wrapper) != S_OK) {
        root->lpVtbl->Release(root);
        return 0;
    }
    TFHeldStorage target(wrapper);
    SaveFile file(record);
    if (!file.get()) return -1;
    const int32_t saved = tfTLRSaveReport(file.get(), target.get(), record, false);
    if (saved < 0) return saved;
    if (target->Commit(STGC_DEFAULT) != S_OK) return -1;
    if (made) *made = true;
    return saved;
}
