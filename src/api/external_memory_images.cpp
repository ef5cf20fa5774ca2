/*
 * The external slots of report files and memory images: a report file loaded, the
 * rows of a data storage loaded, and a report's whole state saved into a memory image
 * and loaded back from one.
 */
#include "api/external_slots.h"
#include "model/report_record.h"
#include "reportfile/tlr_operations.h"
#include "storage/stg_roots.h"
#include "tf_report_file.h"

namespace tfexternal {
namespace {

// Modes of the memory storages of an image: the temporary root made to write it, and
// the root opened over it.
constexpr DWORD kImageCreateMode = 0x1012;
constexpr DWORD kImageOpenMode = 0x20;

}  // namespace

int32_t LoadFile(TFExt*, const char16_t* file, TFHostObject* host, intptr_t* result) {
    TFReportRecord* record = tfLoadFile(file, host);
    if (result) *result = reinterpret_cast<intptr_t>(record);
    return record ? 1 : 0;
}

int32_t LoadDataStorage(TFExt*, TFReportRecord* record, IStorage* storage) {
    if (!tfSlotReport(record)) return 0;
    return tfLoadDataStorage(storage, record, 1) == 0 ? 1 : 0;
}

int32_t SaveToMemoryImage(TFExt*, TFReportRecord* record, void** block, size_t* size, int32_t* result) {
    if (!tfSlotReport(record)) return 0;
    if (!block || !size) {
        if (result) *result = -5;
        return 0;
    }
    *block = nullptr;
    *size = 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        IStorage* storage = nullptr;
        if (FAILED(tfCreateTempStorage(nullptr, kImageCreateMode, 0, &storage)) || !storage) {
            if (result) *result = -8;
            return int32_t(0);
        }
        int32_t written = tfSaveReportToStorage(storage, record, true);
        if (written >= 0) *block = tfStgToMemory(storage, record->heap, record->groupTag, size);
        storage->lpVtbl->Release(storage);
        if (result) *result = written >= 0 && !*block ? -8 : written;
        return int32_t(1);
    });
}

int32_t LoadFromMemoryImage(TFExt*, TFReportRecord* record, const void* block, size_t size, int32_t* result) {
    if (!tfSlotReport(record)) return 0;
    if (!block || !size) {
        if (result) *result = -1;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        IStorage* storage = nullptr;
        if (FAILED(tfStgFromMemory(block, size, nullptr, kImageOpenMode, nullptr, 0, &storage)) || !storage) {
            if (result) *result = -1;
            return int32_t(0);
        }
        int32_t loaded = tfLoadDataStorage(storage, record, 1);
        storage->lpVtbl->Release(storage);
        if (result) *result = loaded;
        return int32_t(1);
    });
}

}  // namespace tfexternal
