/*
 * Property records and property objects: made for the host's script object of a
 * report, for a report, column or layout object the engine hands to a script, and
 * for each step of a property path; freed when the machine destroys their object.
 */
#include "api/object_storage.h"

#include "api/slot_call.h"
#include "control/window_record.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/script_objects.h"
#include "objects/object_lookup.h"
#include "platform/window.h"
#include "tf_properties.h"

#include <cstring>

// Manages the records behind property objects, from allocation on the script machine's heap to the
// destroy call that frees them. A record gets its report, object and path first and is then
// wrapped in a property object, which owns it through field 1. Record and path are separate
// blocks, so each record needs a path of its own. A report with a window is remembered by that
// window and looked up again at each use.
TFObjectStorage* tfAllocObjectStorage(ZVVM* vm) {
    if (!vm) return nullptr;
    return static_cast<TFObjectStorage*>(zvshrPoolAlloc(zvvmHeap(vm), sizeof(TFObjectStorage), zvvmGroup(vm)));
}

TFObjectStorage* tfCopyObjectStorage(ZVVM* vm, const TFObjectStorage& from) {
    TFObjectStorage* copy = tfAllocObjectStorage(vm);
    if (!copy) return nullptr;
    *copy = from;
    // The struct copy brought the source's path pointer along; keeping it would have both records
    // free the same block.
    copy->path = nullptr;
    return copy;
}

void tfClearStoragePath(ZVVM* vm, TFObjectStorage* storage) {
    if (storage->path) zvshrPoolFree(zvvmHeap(vm), storage->path);
    storage->path = nullptr;
}

void tfSetStoragePath(ZVVM* vm, TFObjectStorage* storage, const std::u16string& path) {
    if (storage->path) zvshrPoolFree(zvvmHeap(vm), storage->path);
    // Cleared before the allocation that may throw, so a failure leaves a record without a path,
    // not one pointing at freed text.
    storage->path = nullptr;
    // Counts the terminator too: "#12" takes (3 + 1) * 2 = 8 bytes, and c_str() supplies the zero
    // that is copied.
    const size_t bytes = (path.size() + 1) * sizeof(char16_t);
    auto* text = static_cast<char16_t*>(zvshrPoolAlloc(zvvmHeap(vm), bytes, zvvmGroup(vm)));
    if (!text) throw std::bad_alloc();
    std::memcpy(text, path.c_str(), bytes);
    storage->path = text;
}

void tfFreeObjectStorage(ZVVM* vm, TFObjectStorage* storage) {
    if (!vm || !storage) return;
    // The path goes first, as its pointer is read from the record.
    if (storage->path) zvshrPoolFree(zvvmHeap(vm), storage->path);
    zvshrPoolFree(zvvmHeap(vm), storage);
}

TFReportRecord* tfStorageReport(const TFObjectStorage& storage) {
    TFReportRecord* record = storage.record;
    // A script can hold a property object longer than the window lives, so the handle is tested at
    // each use before its record is asked for.
    if (!record && storage.window && IsWindow(storage.window)) record = tfRecordOfWindow(storage.window);
    return tfSlotReport(record) ? record : nullptr;
}

ZVVMObject* tfWrapObjectStorage(ZVVM* vm, TFObjectStorage* storage) {
    ZVVMObject* object = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    // Ownership passes only when field 1 is set. If either step fails the record is freed here, so
    // a caller must not touch it after a null answer.
    if (!object || !zvvmSetObjectField(vm, object, 1, storage)) {
        tfFreeObjectStorage(vm, storage);
        if (object) tfReleaseHostObject(vm, object);
        return nullptr;
    }
    return object;
}

namespace {

// A record for the report: its window, or the record itself without one.
TFObjectStorage* storageForReport(ZVVM* vm, TFReportRecord* record) {
    TFObjectStorage* storage = tfAllocObjectStorage(vm);
    if (!storage) return nullptr;
    storage->window = record->window;
    // Only one of the two is set. With a window the record stays null, which sends tfStorageReport
    // through the window test instead of to a pointer that may have gone stale.
    if (!record->window) storage->record = record;
    return storage;
}

}  // namespace

TFObjectStorage* tfAllocReportStorage(TFReportRecord* record, ZVVMObject* host, ZVVM* vm) {
    TFObjectStorage* storage = storageForReport(vm, record);
    if (!storage) return nullptr;
    // Set only once the storage exists, so a failed allocation leaves the report's script links as
    // they were. tfCreatePropertyObject later depends on the machine kept here.
    record->scriptObject = host;
    record->scriptMachine = vm;
    return storage;
}

namespace {

// "#" and the column number.
std::u16string columnPath(int16_t column) {
    const std::string digits = std::to_string(int32_t(column));
    return u"#" + std::u16string(digits.begin(), digits.end());
}

}  // namespace

TF_EXPORT void* tfCreateObjectStorage(HWND__* window, ZVVMObject* host, ZVVM* vm) {
    return tfExportBoundary(nullptr, static_cast<void*>(nullptr), [&]() -> void* {
        TFReportRecord* record = nullptr;
        if (window) {
            // A window that is gone answers null; the host object is considered only when no
            // window was given.
            if (!IsWindow(window)) return nullptr;
            record = tfRecordOfWindow(window);
        } else if (zvvmGetObjectClass(vm, host) == ZVVM_CLASS_DATASTORE) {
            record = static_cast<TFReportRecord*>(zvvmGetDataStoreRecord(vm, host));
        }
        return tfSlotReport(record) ? tfAllocReportStorage(record, host, vm) : nullptr;
    });
}

TF_EXPORT int32_t tfDestroyObjectStorage(ZVVMCallRecord* call, int32_t) {
    ZVVM* vm = call ? call->vm : nullptr;
    ZVVMObject* target = nullptr;
    int32_t isNull = 1;
    if (!zvvmGetCallTarget(vm, &target, &isNull) || isNull) return 1;
    auto* storage = static_cast<TFObjectStorage*>(zvvmGetObjectField(vm, target, 1));
    if (!storage) return 1;
    // Emptied before the record is freed, so a repeated destroy finds null and returns instead of
    // freeing twice.
    zvvmSetObjectField(vm, target, 1, nullptr);
    tfFreeObjectStorage(vm, storage);
    return 1;
}

TF_EXPORT ZVVMObject* tfCreatePropertyObject(TFReportRecord* record, void* layoutObject, int16_t column) {
    // A report that no script object was made for has no machine, and so no heap to put a record
    // on.
    if (!tfSlotReport(record) || !record->scriptMachine) return nullptr;
    return tfExportBoundary(record, static_cast<ZVVMObject*>(nullptr), [&]() -> ZVVMObject* {
        ZVVM* vm = record->scriptMachine;
        TFObjectStorage* storage = storageForReport(vm, record);
        if (!storage) return nullptr;
        auto* object = static_cast<TFObjectRecord*>(layoutObject);
        storage->object = object;
        storage->column = column;
        std::u16string path;
        if (object) {
            // The flags steer later reads: tfReadPathData reads a compute by its computed field
            // id, a column by its column id, and the whole report when neither flag is set.
            if (object->kind == TF_OBJ_OLE) storage->flags |= TF_OS_OLE;
            if (object->kind == TF_OBJ_COLUMN) storage->flags |= TF_OS_COLUMN;
            if (object->kind == TF_OBJ_COMPUTE) storage->flags |= TF_OS_COMPUTE;
            // A generated name is stored in the layout object, so later paths find the same one. A
            // nameless object with a column number keeps no name and is addressed by number:
            // column 3 gives "#3".
            if (!object->name && column == 0) object->name = tfGenerateObjectName(record);
            path = object->name ? std::u16string(object->name) : columnPath(column);
        } else if (column != 0) {
            storage->flags |= TF_OS_COLUMN;
            path = columnPath(column);
        } else {
            // With neither object nor column the path starts at the report itself.
            path = u"tabulaform";
        }
        tfSetStoragePath(vm, storage, path);
        return tfWrapObjectStorage(vm, storage);
    });
}

TF_EXPORT int32_t tfReleaseHostObject(ZVVM* vm, ZVVMObject* object) { return tfReleaseScriptObject(vm, object); }

TF_EXPORT int32_t tfReleaseCallObject(ZVVMCallRecord* call, ZVVMObject* object) {
    return tfReleaseHostObject(call ? call->vm : nullptr, object);
}
