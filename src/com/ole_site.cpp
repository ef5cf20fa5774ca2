/*
 * The OLE object's control site and notification callback (see ole_site.h).
 */
#include "com/ole_site.h"
#include "com/site_vtable.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "com/ole_in_place.h"
#include "com/ole_servers.h"
#include "host/shr/heap.h"
#include "host/vm/ole_container.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/window_repaint.h"
#include "platform/window.h"
#include "tf_ole.h"

namespace {

// Makes an object's container and answers what the container asks of its host. Questions come in
// two ways, through the site's vtable and through the notification callback, and both end in
// tfOleSiteSlot, apart from a few codes the callback answers itself. The answers draw on the
// object's server entry, for its rectangle and container, and on the report's control info, for
// the frame settings, the active object and the exchanged values. tfOleCreateSite ties both ways
// to a new container, and its caller stores the handle in the entry.
enum : uint16_t {
    kEventActivated = 0x926, kEventDeactivated = 0x927, kEventQueryValue = 0x928, kEventPutValue = 0x929,
};

// The frame window: the control's parent, or its top-level ancestor under the frame flag.
HWND frameWindow(TFReportRecord* record, const TFOleControlInfo* info) {
    HWND parent = GetParent(record->window);
    // GA_ROOT climbs the chain of parents but not of owners, so an owned popup is itself the end
    // of the climb.
    if (info && info->frameFlag) return GetAncestor(record->window, GA_ROOT);
    return parent;
}

// Under size-to-display, in place, with 1-pixel changes asked for.
bool edgeAdjusted(TFReportRecord* record, TFOleRecord* ole) {
    if (!(ole->header.flags & TF_OBJF_SIZETODISPLAY) || !(record->oleFlags & TF_REPORT_OLE_IN_PLACE)) return false;
    const TFOleServerEntry* entry = tfOleServerEntry(ole);
    // Starts at 1, so an object without a container counts as not adjusted; only an explicit 0
    // asks for the pixel.
    uint32_t edge = 1;
    if (entry && entry->container) zvvmOleGetEdgeFlag(entry->container, &edge);
    return edge == 0;
}

void viewChanged(TFReportRecord* record, TFOleRecord* ole) {
    // The painting test breaks a loop: tfOlePaint sets the flag, and a change reported while
    // drawing must not ask for another paint.
    if (!record->window || !IsWindowVisible(record->window) || (ole->oleFlags & TF_OLEF_PAINTING)) return;
    tfInvalidateReportWindow(record, nullptr);
}

void inPlaceActivated(TFReportRecord* record, TFOleRecord* ole) {
    // Sent before the state below is written, so at this point the control info and the in-place
    // flag still show what held earlier.
    tfNotifyOwner(record, kEventActivated);
    TFOleControlInfo* info = tfOleEnsureControlInfo(record);
    // mouseNotify finds the container that gets mouse messages through this field.
    info->activeObject = ole;
    info->report = record;
    info->window = record->window;
    if (const TFOleServerEntry* entry = tfOleServerEntry(ole)) info->container = entry->container;
    record->oleFlags |= TF_REPORT_OLE_IN_PLACE;
}

// Border space of the widths (left, top, right, bottom): status 1 when there is no
// room for them.
void requestBorderSpace(TFReportRecord* record, TFOleRecord* ole, const RECT* widths, uint32_t* status) {
    if (!widths || !record->window) return;
    const TFOleControlInfo* info = record->oleControlInfo;
    if (!info || !info->frameFlag) {
        HWND parent = GetParent(record->window);
        RECT control{}, client{};
        GetWindowRect(record->window, &control);
        POINT corners[2] = {{control.left, control.top}, {control.right, control.bottom}};
        // GetWindowRect gives screen coordinates, while the widths are compared with distances
        // inside the parent's client area.
        for (POINT& p : corners) ScreenToClient(parent, &p);
        GetClientRect(parent, &client);
        // In a parent of 800 by 600 with the control from (40, 30) to (700, 500), widths 20, 25,
        // 60, 50 fit: 30 >= 25, 40 >= 20, 100 >= 60, 100 >= 50. A top of 32 would set status 1.
        const bool room = corners[0].y - client.top >= widths->top && corners[0].x - client.left >= widths->left &&
                          client.right - corners[1].x >= widths->right &&
                          client.bottom - corners[1].y >= widths->bottom;
        if (!room && status) *status = 1;
        return;
    }
    if (!info->workspace) return;
    RECT client{};
    GetClientRect(frameWindow(record, info), &client);
    // A client area of 1000 by 700 with widths 0, 50, 0, 20 gives the workspace position (0, 50)
    // and size 1000 by 630.
    int x = client.left + widths->left, y = client.top + widths->top;
    int cx = client.right - client.left - widths->left - widths->right;
    int cy = client.bottom - client.top - widths->top - widths->bottom;
    const TFOleServerEntry* entry = tfOleServerEntry(ole);
    uint32_t edge = 1;
    if (entry && entry->container) zvvmOleGetEdgeFlag(entry->container, &edge);
    // One pixel more on each side, so the size grows by 2: the example becomes (-1, 49) and 1002
    // by 632.
    if (edge == 0) {
        x -= 1;
        y -= 1;
        cx += 2;
        cy += 2;
    }
    SetWindowPos(info->workspace, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without an entry the rectangle is empty. It stays in the control's client coordinates unless the
// edge is adjusted.
void positionRect(TFReportRecord* record, TFOleRecord* ole, RECT* out) {
    const TFOleServerEntry* entry = tfOleServerEntry(ole);
    *out = entry ? entry->rect : RECT{};
    if (!edgeAdjusted(record, ole)) return;
    // The RECT is passed as two points, its corners: with the control's client area at (10, 20) in
    // the parent, {0, 0, 300, 200} becomes {10, 20, 310, 220}.
    MapWindowPoints(record->window, GetParent(record->window), reinterpret_cast<POINT*>(out), 2);
}

// The whole client area of the parent, drawn in by a pixel on each side when adjusted: 800 by 600
// gives {1, 1, 799, 599}.
void clipRect(TFReportRecord* record, TFOleRecord* ole, RECT* out) {
    *out = RECT{};
    GetClientRect(GetParent(record->window), out);
    if (!edgeAdjusted(record, ole)) return;
    out->left += 1;
    out->top += 1;
    out->right -= 1;
    out->bottom -= 1;
}

// The site object: its count, the object and its report.
struct OleSite {
    // The container is given the address of this member, whose lpVtbl leads to the table shared by
    // all sites.
    IROIControlSite site;
    // tfOleCreateSite takes no reference for itself, so the count is 0 when the site is attached.
    std::atomic<int32_t> references{0};
    TFOleRecord* ole;
    TFReportRecord* record;
};

HRESULT answerSite(OleSite* site, uint32_t slot, void* argument, uint32_t* status) {
    return tfOleSiteSlot(site->record, site->ole, slot, argument, status);
}
// One constant table serves each site; the object and report come from the OleSite the call
// arrives on.
const IROIControlSiteVtbl kSiteVtbl = tfMakeSiteVtbl<OleSite, answerSite>();

uint32_t* word(void* argument) { return static_cast<uint32_t*>(argument); }

}  // namespace

// One block per report, allocated on first need from the report's heap and shared by all its OLE
// objects.
TFOleControlInfo* tfOleEnsureControlInfo(TFReportRecord* record) {
    if (!record->oleControlInfo)
        record->oleControlInfo = static_cast<TFOleControlInfo*>(
            zvshrPoolAlloc(record->heap, sizeof(TFOleControlInfo), record->groupTag));
    return record->oleControlInfo;
}

int32_t tfOleSiteSlot(TFReportRecord* record, TFOleRecord* ole, uint32_t slot, void* argument, uint32_t* status) {
    // Cleared first, so a caller sees a nonzero status only where a slot sets it. Refusals go
    // through the status, with S_OK still returned.
    if (status) *status = 0;
    switch (slot) {
    case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 13: viewChanged(record, ole); return S_OK;
    case 18: inPlaceActivated(record, ole); return S_OK;
    case 19: tfNotifyOwner(record, kEventDeactivated); return S_OK;
    case 20: tfOleDeactivate(record->window, 0, nullptr); return S_OK;
    case 32: requestBorderSpace(record, ole, static_cast<const RECT*>(argument), status); return S_OK;
    case 38:
    case 39:
        if (argument) GetClientRect(frameWindow(record, record->oleControlInfo), static_cast<RECT*>(argument));
        return S_OK;
    case 40:
        if (argument) *static_cast<HWND*>(argument) = GetParent(record->window);
        return S_OK;
    case 41:
        if (argument) *static_cast<HWND*>(argument) = record->window;
        return E_NOTIMPL;
    case 42:
        if (argument) *static_cast<HWND*>(argument) = frameWindow(record, record->oleControlInfo);
        return S_OK;
    case 43:
        // Widened through a signed type: a flag of -1 goes out as 0xFFFFFFFF.
        if (argument) *word(argument) = record->oleControlInfo ? uint32_t(int32_t(record->oleControlInfo->frameFlag)) : 0;
        return S_OK;
    case 45:
    case 46:
        if (argument) positionRect(record, ole, static_cast<RECT*>(argument));
        return S_OK;
    case 47:
        if (argument) clipRect(record, ole, static_cast<RECT*>(argument));
        return S_OK;
    case 50:
        // The owner is told before the value is read, which lets its handler put a fresh one in
        // valueA.
        tfNotifyOwner(record, kEventQueryValue);
        if (argument) *word(argument) = tfOleEnsureControlInfo(record)->valueA;
        return S_OK;
    case 51:
        // The other way round from slot 50: the value is stored first so that the owner's handler
        // can read it. A null argument stores 0.
        tfOleEnsureControlInfo(record)->valueB = argument ? *word(argument) : 0;
        tfNotifyOwner(record, kEventPutValue);
        return S_OK;
    case 52:
    case 53:
        if (argument) *word(argument) = (ole->header.flags & TF_OBJF_SIZETODISPLAY) ? 0 : 1;
        return S_OK;
    case 55:
        if (argument) *word(argument) = 0;
        return S_OK;
    case 56: case 57: case 58: case 59:
        if (status) *status = 1;
        return S_OK;
    case 60:
        if (argument) *word(argument) = 1;
        return S_OK;
    default: return E_NOTIMPL;
    }
}

uint32_t tfOleCreateSite(TFReportRecord* record, TFOleRecord* ole) {
    ZVVMOleSiteDescription description{};
    const std::u16string client = ole->clientName ? ole->clientName : u"";
    // At most 127 characters are taken, so a name of 200 loses its last 73; the description starts
    // zeroed, so the rest of the field stays zero.
    std::copy_n(client.begin(), std::min<size_t>(client.size(), 127), description.clientName);
    const std::u16string application = record->messageTitle && *record->messageTitle ? record->messageTitle : u"Tabulaform";
    std::copy_n(application.begin(), std::min<size_t>(application.size(), 127), description.applicationName);
    description.callback = [](void* context, ZVVMOleNotification* block) {
        return TF_ole_control_notify(context, block);
    };
    // TF_ole_control_notify casts this back to the OLE record, so the record must stay alive as
    // long as its container can call.
    description.context = ole;
    // Made before the container, so that the control info exists before the first callback can
    // come in.
    tfOleEnsureControlInfo(record);
    ZVVMOleHandle handle = 0;
    // The site is allocated only after this test, so a failed creation leaves nothing to free
    // here.
    if (zvvmOleCreateContainer(&description, &handle) != 0 || !handle) return 0;
    auto* site = new OleSite;
    site->site.lpVtbl = &kSiteVtbl;
    site->ole = ole;
    site->record = record;
    zvvmOleAttachSite(handle, &site->site);
    zvvmOleSetDisplayType(handle, ole->displayType);
    zvvmOleSetContentsAllowed(handle, ole->contentsAllowed);
    zvvmOleSetLinkUpdateOptions(handle, ole->linkUpdateOptions);
    return handle;
}

// The result is 0 except for the refused codes and for border space without room. A missing
// context, block or report also gives 0.
uint32_t TF_ole_control_notify(void* context, void* block) {
    auto* ole = static_cast<TFOleRecord*>(context);
    auto* n = static_cast<ZVVMOleNotification*>(block);
    if (!ole || !n || !ole->report) return 0;
    TFReportRecord* record = ole->report;
    uint32_t status = 0;
    switch (n->code) {
    case 0x00: case 0x02: case 0x03: case 0x04: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A:
        // These codes share one answer: slot 3 stands in for the whole group that leads to
        // viewChanged.
        tfOleSiteSlot(record, ole, 3, nullptr, &status);
        return 0;
    case 0x12: tfOleSiteSlot(record, ole, 18, nullptr, &status); return 0;
    case 0x13: tfOleSiteSlot(record, ole, 19, nullptr, &status); return 0;
    case 0x31: tfOleSiteSlot(record, ole, 40, &n->data.window, &status); return 0;
    case 0x32: n->data.window = record->window; return 0;
    case 0x33: tfOleSiteSlot(record, ole, 42, &n->data.window, &status); return 0;
    case 0x34:
    case 0x35: tfOleSiteSlot(record, ole, 45, &n->data.rect, &status); return 0;
    case 0x36: tfOleSiteSlot(record, ole, 47, &n->data.rect, &status); return 0;
    case 0x37: tfOleSiteSlot(record, ole, 43, &n->data.value, &status); return 0;
    case 0x39:
    case 0x3A: tfOleSiteSlot(record, ole, 38, &n->data.rect, &status); return 0;
    // Refused directly, in line with slots 56 to 59, which set status 1.
    case 0x3C: case 0x3D: case 0x3E: case 0x3F: return 1;
    case 0x47: {
        // The slot gets a copy of the widths and reads it through a const pointer, so the cast
        // does not lead to a write.
        const RECT widths = n->data.rect;
        tfOleSiteSlot(record, ole, 32, const_cast<RECT*>(&widths), &status);
        return status ? 1 : 0;
    }
    // The same field carries the value out for 0x49 and in for 0x4A.
    case 0x49: tfOleSiteSlot(record, ole, 50, &n->data.value, &status); return 0;
    case 0x4A: tfOleSiteSlot(record, ole, 51, &n->data.value, &status); return 0;
    case 0x51: tfOleSiteSlot(record, ole, 20, nullptr, &status); return 0;
    case 0x52:
    case 0x54: tfOleSiteSlot(record, ole, 52, &n->data.value, &status); return 0;
    case 0x57: n->data.value = 1; return 0;
    default: return 0;
    }
}
