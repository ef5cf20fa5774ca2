/*
 * What the OLE layer (src/com) does for the layers below it: an OLE object painted
 * with its server's picture, its servers released or marked for new rows, its client
 * name handed on, its server opened by a double click, in-place activation ended or
 * told of the frame's activation, a mouse click passed to the object in place, and
 * the data of a report file given to an object. The OLE files place their calls when
 * the engine is loaded.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win32_types.h"

// The control's message for a postponed deactivation: wParam the control window,
// lParam a window to close once the object is deactivated (or 0).
constexpr uint32_t TF_MSG_OLE_DEACTIVATE = 0x550;

struct TFOleRecord;
struct TFReportRecord;
struct ZVVM;
struct ZVVMOleServer;

struct TFOleHooks {
    void (*paint)(TFReportRecord* record, TFOleRecord* ole, HDC dc, const RECT* rect, int32_t row);
    void (*releaseServers)(TFReportRecord* record, TFOleRecord* ole, int32_t release);
    void (*clientNameChanged)(TFReportRecord* record, TFOleRecord* ole);
    void (*activate)(TFReportRecord* record, TFOleRecord* ole);
    int32_t (*deactivate)(HWND window, int32_t noRepost, HWND windowToClose);
    void (*frameActivate)(HWND window, int32_t active);
    void (*resize)(HWND window);
    int32_t (*mouseNotify)(TFReportRecord* record, uintptr_t wParam, intptr_t lParam);
    int32_t (*loadData)(TFReportRecord* record, TFOleRecord* ole, const void* block);
    bool (*storedData)(TFReportRecord* record, TFOleRecord* ole, std::vector<uint8_t>* bytes);
    ZVVMOleServer* (*automation)(TFReportRecord* record, TFOleRecord* ole, ZVVM* vm);
};

// The calls in place, for the OLE layer to fill when the engine is loaded.
TFOleHooks& tfPlacedOleHooks();

// The OLE object of the row painted into the rectangle (client coordinates of `dc`).
void tfOlePaintObject(TFReportRecord* record, TFOleRecord* ole, HDC dc, const RECT* rect, int32_t row);
// Release 0 marks the object for new rows at its next refresh; otherwise its
// servers are released.
void tfOleReleaseServers(TFReportRecord* record, TFOleRecord* ole, int32_t release);
// A new client name reaches the object's container.
void tfOleClientNameChanged(TFReportRecord* record, TFOleRecord* ole);
// A double click opens the object's server (objects of activation 1).
void tfOleActivateObject(TFReportRecord* record, TFOleRecord* ole);
// Ends in-place activation (see tfOleDeactivate in include/tf_ole.h).
int32_t tfOleDeactivateInPlace(HWND window, int32_t noRepost, HWND windowToClose);
// The control window was activated (1) or deactivated (0) while an object is in place.
void tfOleFrameActivated(HWND window, int32_t active);
// The frame was resized while an object is in place (see tfOleIPResize).
void tfOleFrameResized(HWND window);
// A mouse click the control did not use, for the object in place: 1 when its
// container ended in-place activation, else 0.
int32_t tfOleMouseNotify(TFReportRecord* record, uintptr_t wParam, intptr_t lParam);
// The object takes stored data {u32 n, n bytes} and its container is made or loaded
// again: 1, or 0 when no container could take them.
int32_t tfOleLoadData(TFReportRecord* record, TFOleRecord* ole, const void* block);
// The object's data as they are to be stored: its container's current data when it
// has a container holding some, else the data it keeps; false when it has none.
bool tfOleStoredData(TFReportRecord* record, TFOleRecord* ole, std::vector<uint8_t>* bytes);
// The automation server of the object's server for the machine's scripts (made for
// the current row when the object has none yet), a reference the caller gives back;
// null when there is none.
ZVVMOleServer* tfOleAutomation(TFReportRecord* record, TFOleRecord* ole, ZVVM* vm);
