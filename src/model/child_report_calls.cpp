/*
 * The exported calls the layers below the exports make their child reports with
 * (child_report_calls.h).
 */
#include "model/child_report_calls.h"

#include "base/missing_layer.h"

namespace {

// One table for the whole process, zero-initialized, so each call is null until the exports fill
// it. The functions below read their pointer from it on every call, so a newly placed pointer
// takes effect at the next call.
TFChildReportCalls placed{};

// These texts go to tfPlacedCall beside the pointer and tell which layer was to place it.
constexpr const char* kLoads = "the exported loads of reports";
constexpr const char* kWindows = "the control window";

} // namespace

// Returns the table itself, not a copy: what a caller writes here is what the functions below then
// call.
TFChildReportCalls& tfPlacedChildReportCalls() { return placed; }

TFReportRecord* tfLoadChildFromLibraries(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                         TFHostObject* host) {
    return tfPlacedCall(placed.loadFromLibraries, kLoads)(libraries, count, entry, host);
}

TFReportRecord* tfLoadChildFile(const char16_t* path, TFHostObject* host) {
    return tfPlacedCall(placed.loadFile, kLoads)(path, host);
}

TFReportRecord* tfLoadChildFromParentFile(TFReportRecord* parent, const char16_t* name) {
    return tfPlacedCall(placed.loadFromParentFile, kLoads)(parent, name);
}

// Goes under kLoads rather than a name of its own, because the release is placed together with the
// loads.
int tfReleaseChildReport(TFReportRecord* record) { return tfPlacedCall(placed.release, kLoads)(record); }

HWND__* tfCreateChildWindow(const char16_t* className, const char16_t* text, uint32_t style, int32_t x, int32_t y,
                            int32_t width, int32_t height, HWND__* parent, uintptr_t idOrMenu,
                            HINSTANCE__* instance, void* param) {
    return tfPlacedCall(placed.createWindow, kWindows)(className, text, style, x, y, width, height, parent,
                                                       idOrMenu, instance, param);
}

// The extended style comes first and the rest keeps tfCreateChildWindow's order, as in the Win32
// pair CreateWindow and CreateWindowEx.
HWND__* tfCreateChildWindowEx(uint32_t exStyle, const char16_t* className, const char16_t* text, uint32_t style,
                              int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parent,
                              uintptr_t idOrMenu, HINSTANCE__* instance, void* param) {
    return tfPlacedCall(placed.createWindowEx, kWindows)(exStyle, className, text, style, x, y, width, height,
                                                         parent, idOrMenu, instance, param);
}
