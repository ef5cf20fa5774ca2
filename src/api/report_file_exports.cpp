/*
 * The exported loads and saves of report files (tf_report_file.h).
 */
#include "tf_report_file.h"

#include "control/export_guard.h"
#include "model/child_report_calls.h"
#include "reportfile/tlr_load.h"
#include "reportfile/tlr_operations.h"

namespace {

// The report of a window that may be null: a window without a report refuses.
template <class Work>
int16_t windowOrNone(HWND__* window, Work&& work) {
    if (!window) return tfExportBoundary(nullptr, int16_t(-5), [&] { return work(nullptr); });
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) { return work(record); });
}

} // namespace

TF_EXPORT TFReportRecord* tfLoadFile(const char16_t* path, TFHostObject* host) {
    return tfExportBoundary(nullptr, static_cast<TFReportRecord*>(nullptr), [&] { return tfLoadFileBody(path, host); });
}

TF_EXPORT TFReportRecord* tfLoadStorage(IStorage* storage, TFHostObject* host) {
    return tfExportBoundary(nullptr, static_cast<TFReportRecord*>(nullptr),
                            [&] { return tfLoadStorageBody(storage, host); });
}

TF_EXPORT TFReportRecord* tfLoadTF(TFReportRecord* record, const char16_t* name) {
    return tfReportExport(record, static_cast<TFReportRecord*>(nullptr),
                          [&](TFReportRecord* parent) { return tfTLRLoadChild(parent, name); });
}

TF_EXPORT int16_t tfLoadData(const char16_t* path, HWND__* window) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) { return tfLoadDataBody(path, record); });
}

TF_EXPORT int16_t tfLoadDataProg(const char16_t* path, TFReportRecord* record) {
    return tfReportExport(record, int16_t(-5), [&](TFReportRecord* report) { return tfLoadDataBody(path, report); });
}

TF_EXPORT int16_t tfLoadDataStorage(IStorage* storage, TFReportRecord* record, int32_t fullState) {
    return tfReportExport(record, int16_t(-5), [&](TFReportRecord* report) {
        return tfLoadDataStorageBody(storage, report, fullState != 0);
    });
}

TF_EXPORT void tfLoadDataOle(const char16_t* path, TFReportRecord* record) {
    tfReportExport(record, [&](TFReportRecord* report) { tfLoadOleStorageBody(path, report); });
}

TF_EXPORT int32_t tfGetTlrDataVersion(const char16_t* path) {
    return tfExportBoundary(nullptr, int32_t(-1), [&] { return tfTLRDataVersion(path); });
}

TF_EXPORT int16_t tfSaveFile(const char16_t* path, const char16_t* text, TFReportRecord* record, int32_t, int32_t) {
    return tfReportExport(record, int16_t(-5), int16_t(0),
                          [&](TFReportRecord* report) { return tfSaveFileBody(path, text, report); });
}

TF_EXPORT int16_t tfSaveStorage(IStorage* storage, const char16_t* text, TFReportRecord* record, int32_t, int32_t) {
    return tfReportExport(record, int16_t(-5), int16_t(0),
                          [&](TFReportRecord* report) { return tfSaveStorageBody(storage, text, report); });
}

TF_EXPORT int16_t tfSaveData(const char16_t* path, HWND__* window) {
    return windowOrNone(window, [&](TFReportRecord* record) { return tfSaveDataBody(path, record); });
}

TF_EXPORT int16_t tfSaveDataStorage(IStorage* storage, HWND__* window) {
    return windowOrNone(window, [&](TFReportRecord* record) { return tfSaveDataStorageBody(storage, record); });
}

TF_EXPORT int16_t tfSaveDataCopy(const char16_t* destination, const char16_t* source, ZVHeap*, uint32_t) {
    return tfExportBoundary(nullptr, int16_t(-8), [&] { return tfSaveDataCopyBody(destination, source); });
}

TF_EXPORT int16_t tfSaveDataCopyStorage(IStorage* destination, IStorage* source, ZVHeap*, uint32_t) {
    return tfExportBoundary(nullptr, int16_t(-8), [&] { return tfSaveDataCopyStorageBody(destination, source); });
}

TF_EXPORT int16_t tfSaveObjects(const char16_t* path, HWND__* window) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) { return tfSaveObjectsBody(path, record); });
}

TF_EXPORT int16_t tfSaveOle(const char16_t* path, HWND__* window) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) { return tfSaveOleBody(path, record); });
}

namespace {

// Placed for the layers below when the engine is loaded (model/child_report_calls.h).
const bool fileLoadsPlaced = [] {
    TFChildReportCalls& calls = tfPlacedChildReportCalls();
    calls.loadFile = tfLoadFile;
    calls.loadFromParentFile = tfLoadTF;
    return true;
}();

} // namespace
