/*
 * The calls of the OLE layer for the layers below it (ole_hooks.h), each through
 * its placed call.
 */
#include "model/ole_hooks.h"

#include "base/missing_layer.h"

namespace {

// Forwards the lower layers' OLE requests through one table of function pointers, which the OLE
// layer fills through tfPlacedOleHooks when the engine is loaded. Each wrapper reads its pointer
// anew at every call and keeps no state of its own. The empty braces set every pointer to null
// before any start-up code runs, so they cannot wipe out a call that another file's static
// constructor has placed.
TFOleHooks placed{};

// Goes to tfPlacedCall beside the pointer in each wrapper; the wrappers make no null test
// themselves.
constexpr const char* kOle = "the OLE layer";

}  // namespace

// Returns the table itself, not a copy, so a pointer stored through the reference serves the next
// call.
TFOleHooks& tfPlacedOleHooks() { return placed; }

void tfOlePaintObject(TFReportRecord* record, TFOleRecord* ole, HDC dc, const RECT* rect, int32_t row) {
    tfPlacedCall(placed.paint, kOle)(record, ole, dc, rect, row);
}

void tfOleReleaseServers(TFReportRecord* record, TFOleRecord* ole, int32_t release) {
    tfPlacedCall(placed.releaseServers, kOle)(record, ole, release);
}

void tfOleClientNameChanged(TFReportRecord* record, TFOleRecord* ole) {
    tfPlacedCall(placed.clientNameChanged, kOle)(record, ole);
}

void tfOleActivateObject(TFReportRecord* record, TFOleRecord* ole) {
    tfPlacedCall(placed.activate, kOle)(record, ole);
}

int32_t tfOleDeactivateInPlace(HWND window, int32_t noRepost, HWND windowToClose) {
    return tfPlacedCall(placed.deactivate, kOle)(window, noRepost, windowToClose);
}

void tfOleFrameActivated(HWND window, int32_t active) { tfPlacedCall(placed.frameActivate, kOle)(window, active); }

void tfOleFrameResized(HWND window) { tfPlacedCall(placed.resize, kOle)(window); }

int32_t tfOleMouseNotify(TFReportRecord* record, uintptr_t wParam, intptr_t lParam) {
    return tfPlacedCall(placed.mouseNotify, kOle)(record, wParam, lParam);
}

int32_t tfOleLoadData(TFReportRecord* record, TFOleRecord* ole, const void* block) {
    return tfPlacedCall(placed.loadData, kOle)(record, ole, block);
}

// `bytes` is neither cleared nor tested here; what it holds after false is up to the placed
// function.
bool tfOleStoredData(TFReportRecord* record, TFOleRecord* ole, std::vector<uint8_t>* bytes) {
    return tfPlacedCall(placed.storedData, kOle)(record, ole, bytes);
}

ZVVMOleServer* tfOleAutomation(TFReportRecord* record, TFOleRecord* ole, ZVVM* vm) {
    return tfPlacedCall(placed.automation, kOle)(record, ole, vm);
}
