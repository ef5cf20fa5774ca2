/*
 * The loads of report files and storages as the exports run them (see
 * tlr_operations.h).
 */
#include <memory>

#include "model/report_record.h"
#include "reportfile/held_elements.h"
#include "reportfile/report_file_state.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_layout.h"
#include "reportfile/tlr_load.h"
#include "reportfile/tlr_ole.h"
#include "reportfile/tlr_operations.h"

namespace {

struct Discarder {
    void operator()(TFTLRFile* file) const { file->Discard(); }
};
using HeldFile = std::unique_ptr<TFTLRFile, Discarder>;

// Loads through the held object; the binding may take it.
TFReportRecord* loadReport(HeldFile& file, TFStorage* storage, TFHostObject* host, const char16_t* bindPath) {
    TFTLRFile* loading = file.release();
    TFReportRecord* record = tfTLRLoadReportFromStorage(&loading, storage, host, bindPath);
    file.reset(loading);
    return record;
}

} // namespace

TFReportRecord* tfLoadFileBody(const char16_t* path, TFHostObject* host) {
    // The file is opened once, for the choice of the file object and the load.
    TFStorage* opened = nullptr;
    if (!path || tfOpenStorageFile(path, nullptr, TF_TLR_FILE_READ, nullptr, 0, &opened) != S_OK) return nullptr;
    TFHeldStorage root(opened);
    TFTLRFile* made = nullptr;
    if (tfNewTLRFileForStorage(root.get(), &made) != S_OK || !made) return nullptr;
    HeldFile file(made);
    return loadReport(file, root.get(), host, path);
}

TFReportRecord* tfLoadStorageBody(IStorage* storage, TFHostObject* host) {
    TFTLRFile* made = nullptr;
    if (tfNewTLRFileForIStorage(storage, &made) != S_OK || !made) return nullptr;
    HeldFile file(made);
    TFHeldStorage wrapper = tfBorrowStorage(storage);
    return wrapper ? loadReport(file, wrapper.get(), host, nullptr) : nullptr;
}

int16_t tfLoadDataStorageBody(IStorage* storage, TFReportRecord* record, bool fullState) {
    if (!storage) return -5;
    TFHeldStorage wrapper = tfBorrowStorage(storage);
    if (!wrapper) return TF_TLR_FAILED;
    if (TFTLRBinding* binding = tfBindingOf(record); binding && binding->file)
        return tfTLRLoadData(binding->file, wrapper.get(), record, fullState);
    TFTLRFile* made = nullptr;
    // A storage without "data" holds nothing to read.
    if (tfNewTLRFileForStorageStream(wrapper.get(), TF_TLR_DATA, &made) != S_OK || !made) return 0;
    HeldFile file(made);
    return tfTLRLoadData(file.get(), wrapper.get(), record, fullState);
}

int16_t tfLoadDataBody(const char16_t* path, TFReportRecord* record) {
    if (!path) return -5;
    TFStorage* opened = nullptr;
    if (tfOpenStorageFile(path, nullptr, TF_TLR_FILE_READ, nullptr, 0, &opened) != S_OK) return 0;
    TFHeldStorage root(opened);
    TFTLRFile* made = nullptr;
    if (tfNewTLRFileForStorageStream(root.get(), TF_TLR_DATA, &made) != S_OK || !made) return 0;
    HeldFile file(made);
    const int16_t result = tfTLRLoadData(file.get(), root.get(), record, false);
    // A load from a file keeps no storage of the file open: the children's rows are
    // kept in a copy in memory.
    if (record->reportFile && record->reportFile->keptNest) {
        TFHeldStorage kept = tfBorrowStorage(record->reportFile->keptNest);
        TFHeldStorage copy = tfNewMemoryStorage();
        const bool copied = kept && copy && kept->CopyTo(0, nullptr, nullptr, copy.get()) == S_OK;
        tfKeepStorage(&record->reportFile->keptNest, copied ? copy->storage() : nullptr);
    }
    return result;
}

void tfLoadOleStorageBody(const char16_t* path, TFReportRecord* record) {
    if (!path || !record) return;
    TFStorage* opened = nullptr;
    if (tfOpenStorageFile(path, nullptr, TF_TLR_FILE_READ, nullptr, 0, &opened) != S_OK) return;
    TFHeldStorage root(opened);
    tfTLRLoadOleObjects(root.get(), record, TF_TLR_OLE_OWN);
}
