/*
 * The semantic slots of memory blocks: a report's whole state saved into one block,
 * and a report made again from such a block, with or without a control of its own.
 */
#include "api/semantic_slots.h"
#include "base/attach_settings.h"
#include "control/windowless_report.h"
#include "host/vm/machine.h"
#include "model/report_record.h"
#include "platform/window.h"
#include "reportfile/memory_block.h"
#include "tf_report_file.h"
#include "tf_window.h"

namespace tfsemantic {
namespace {

// Clears the outs and sets the result to -1, as every load starts; false when an out
// or the block is missing (the slot then answers 0).
bool startLoad(const void* block, IStorage** storage, TFRec** newRecord, int32_t* result) {
    if (storage) *storage = nullptr;
    if (newRecord) *newRecord = nullptr;
    if (result) *result = -1;
    return block && storage && newRecord && result;
}

// The load of the block: the new report and its storage in the outs, the answer in
// the result.
void load(TFRec* model, const void* block, size_t size, IStorage** storage, TFRec** newRecord, int32_t* result) {
    TFHostObject* host = zvshrLiveContains(model) ? model->hostObject : nullptr;
    *result = tfLoadFromMemoryBlock(zvshrLiveContains(model) ? model : nullptr, block, host, size, newRecord, storage);
}

// The position and size of a window in its parent's coordinates.
RECT placeInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    if (HWND parent = GetParent(window)) {
        ScreenToClient(parent, &corners[0]);
        ScreenToClient(parent, &corners[1]);
    }
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Gives the new report its control window, modelled on the model window.
HWND makeWindow(TFRec* record, HWND model, bool dataStore) {
    uint32_t style = record->styleWord;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    uintptr_t id = 0;
    HWND parent = nullptr;
    RECT place{};
    if (model && IsWindow(model)) {
        style |= uint32_t(GetWindowLongPtrW(model, GWL_STYLE)) & WS_VISIBLE;
        exStyle = DWORD(GetWindowLongPtrW(model, GWL_EXSTYLE));
        instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(model, GWLP_HINSTANCE));
        id = uintptr_t(GetWindowLongPtrW(model, GWLP_ID));
        parent = GetParent(model);
        if (!dataStore) place = placeInParent(model);
    }
    if (dataStore) {
        style |= TF_STYLE_WINDOWLESS;
        place = RECT{};
    } else if (parent) {
        style |= WS_CHILD;
    }
    const uint32_t kept = record->styleWord;
    HWND window = tfCreateWindowEx(exStyle, u"zvtf110", nullptr, style, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, parent, id, instance, record);
    record->styleWord = kept;
    return window;
}

}  // namespace

int32_t SaveToMemoryBlock(TFSem*, TFRec* record, void** block, size_t* size, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        void* saved = nullptr;
        int32_t answer = -1;
        int64_t bytes = tfSaveToMemoryBlock(r->reportObject, &saved, &answer);
        if (bytes < 0) return -1;
        if (block) *block = saved;
        else zvshrPoolFree(r->heap, saved);
        if (size) *size = size_t(bytes);
        return answer;
    });
}

int32_t CreateFromMemoryBlock(TFSem*, TFRec* record, const void* block, size_t size, IStorage** storage,
                              TFRec** newRecord, int32_t* result) {
    if (!startLoad(block, storage, newRecord, result)) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        load(record, block, size, storage, newRecord, result);
        return int32_t(1);
    });
}

int32_t CreateFromMemoryBlockWithWindow(TFSem*, TFRec* record, TFWin* model, const void* block, size_t size,
                                        int32_t dataStore, int32_t, uintptr_t hostWord1, uintptr_t hostWord2,
                                        IStorage** storage, TFRec** newRecord, TFWin** window, int32_t* result) {
    if (window) *window = nullptr;
    if (!startLoad(block, storage, newRecord, result)) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        TFRec* modelRecord = zvshrLiveContains(record) ? record : tfSlotRecordOfWindow(model);
        load(modelRecord, block, size, storage, newRecord, result);
        TFRec* made = *newRecord;
        if (!made) {
            *result = -1;
            return int32_t(1);
        }
        HWND modelWindow = zvshrLiveContains(modelRecord) && modelRecord->window ? modelRecord->window : model;
        bool asDataStore = (made->styleWord & TF_STYLE_WINDOWLESS) || dataStore;
        if (asDataStore && !tfDataStoreHasWindow && made->processing != 7) {
            tfCreateControl(made->reportObject);
            if (*storage) tfLoadDataStorage(*storage, made, 1);
            return int32_t(1);
        }
        HWND created = makeWindow(made, modelWindow, asDataStore);
        if (window) *window = created;
        if (hostWord1) zvvmBindControl(hostWord1, hostWord2, created, made);
        if (*storage) tfLoadDataStorage(*storage, made, 1);
        if (created && !asDataStore && modelWindow && IsWindow(modelWindow)) {
            HWND before = GetWindow(modelWindow, GW_HWNDPREV);
            SetWindowPos(created, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return int32_t(1);
    });
}

}  // namespace tfsemantic
