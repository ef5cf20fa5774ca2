/*
 * In-place activation of OLE objects (see ole_in_place.h and include/tf_ole.h).
 */
#include "com/ole_in_place.h"

#include "com/ole_servers.h"
#include "com/ole_site.h"
#include "control/cursor_guard.h"
#include "control/export_guard.h"
#include "control/window_record.h"
#include "host/vm/ole_container.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "model/window_repaint.h"
#include "paint/view_geometry.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tf_ole.h"

namespace {

constexpr uint16_t kEventOpening = 0x930;
constexpr int kWaitCursor = 32514;
// The server's answer that it cannot leave its place yet; tfOleDeactivate may then try again
// through a posted message.
constexpr int16_t kPostponed = -4149;

// The container of the object in place, or 0.
uint32_t activeContainer(TFReportRecord* record) {
    // Each step may be missing: the control info, the active object, or its server entry. All of
    // these give 0, which the callers take as nothing to do.
    const TFOleControlInfo* info = record->oleControlInfo;
    if (!info || !info->activeObject) return 0;
    const TFOleServerEntry* entry = tfOleServerEntry(static_cast<TFOleRecord*>(info->activeObject));
    return entry ? entry->container : 0;
}

// With frameFlag set the frame is the top-level window above the report, otherwise the report
// window's direct parent.
HWND frameOf(TFReportRecord* record) {
    const TFOleControlInfo* info = record->oleControlInfo;
    return info && info->frameFlag ? GetAncestor(record->window, GA_ROOT) : GetParent(record->window);
}

}  // namespace

// Activates only a server that already has its container; it makes none. The owner is notified
// before the activation, and the report is repainted only when the activation succeeds.
void tfOleOpenServer(TFReportRecord* record, TFOleRecord* ole) {
    TFCursor wait(kWaitCursor);
    const TFOleServerEntry* entry = tfOleServerEntry(ole);
    if (!entry || !entry->container || !record->window) return;
    tfNotifyOwner(record, kEventOpening);
    RECT rect{};
    tfGetObjectBoxRect(record, &rect, record->currentRow, &ole->header, false);
    HWND parent = GetParent(record->window);
    // The activation takes the rectangle in the parent's coordinates. The RECT is mapped as two
    // points: a box from (10, 10) to (60, 40) in a report lying at (100, 50) in its parent becomes
    // (110, 60) to (160, 90).
    MapWindowPoints(record->window, parent, reinterpret_cast<POINT*>(&rect), 2);
    const ZVVMOleActivation block{0, 0, parent, rect, 0};
    if (zvvmOleActivate(entry->container, &block) < 0) return;
    tfInvalidateReportWindow(record, nullptr);
    tfUpdateReportWindow(record);
}

TFOleControlInfo* tfOleGetControlInfo(HWND__* window) {
    return tfWindowExport(window, static_cast<TFOleControlInfo*>(nullptr),
                          [](TFReportRecord* record) { return record->oleControlInfo; });
}

int32_t tfOleReset(HWND__* window, int32_t release) {
    return tfWindowExport(window, int32_t(-5), [&](TFReportRecord* record) {
        tfOleResetObjects(record, release);
        return int32_t(0);
    });
}

void tfOleIPactivate(HWND__* window, int32_t active) {
    tfWindowExport(window, 0, [&](TFReportRecord* record) {
        if (const uint32_t container = activeContainer(record)) zvvmOleFrameActivate(container, 0, active);
        return 0;
    });
}

int32_t tfOleDeactivate(HWND__* window, int32_t noRepost, HWND__* windowToClose) {
    return tfWindowExport(window, int32_t(0), [&](TFReportRecord* record) -> int32_t {
        TFOleControlInfo* info = record->oleControlInfo;
        if (!record->window || !info || !info->activeObject) return 0;
        auto* ole = static_cast<TFOleRecord*>(info->activeObject);
        const TFOleServerEntry* entry = tfOleServerEntry(ole);
        if (!entry || !entry->container) return 1;
        // The result is in the upper 16 bits and is signed: 0xEFCB0000 shifted down gives 0xEFCB,
        // which as int16_t is -4149, the postponed case.
        const auto answer = int16_t(uint32_t(zvvmOleDeactivate(entry->container)) >> 16);
        if (answer == 0) {
            // Only an answer of 0 ends the in-place state here: the focus returns to the frame,
            // and the active object and both flags are cleared together, so that no later call
            // finds a half-active object.
            SetFocus(frameOf(record));
            info->activeObject = nullptr;
            ole->oleFlags &= uint16_t(~TF_OLEF_REFRESH_PENDING);
            record->oleFlags &= ~TF_REPORT_OLE_IN_PLACE;
            return 1;
        }
        if (answer == kPostponed) {
            // The posted message lets the server finish its work before the next try, and carries
            // windowToClose along. With noRepost set, the caller gets 0 and has to repeat the call
            // itself.
            if (!noRepost)
                PostMessageW(record->window, TF_MSG_OLE_DEACTIVATE, WPARAM(record->window), LPARAM(windowToClose));
            return 0;
        }
        // Other answers also give 1, but the object stays recorded as active.
        return 1;
    });
}

void tfOleIPResize(HWND__* window) {
    tfWindowExport(window, 0, [&](TFReportRecord* record) {
        const uint32_t container = activeContainer(record);
        if (!container) return 0;
        RECT client{};
        GetClientRect(GetParent(record->window), &client);
        // A container other than 0 means activeContainer found the control info, so it is used
        // here without a test. The size passed is the client area of the report's parent, not that
        // of the report.
        zvvmOleResize(container, record->oleControlInfo->frameFlag, &client);
        return 0;
    });
}
