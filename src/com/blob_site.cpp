/*
 * The control site and notification callback of table-blob items (see blob_site.h).
 */
#include "com/blob_site.h"
#include "com/site_vtable.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "host/vm/ole_container.h"
#include "model/blob_item.h"
#include "model/report_record.h"
#include "model/window_repaint.h"
#include "platform/com.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

// Repaints the whole control unless the item is being painted or loaded.
void repaint(TFBlobItem* item) {
    // A container can report changes while it is being loaded; the busy flag set around the load
    // keeps those reports from asking for repaints.
    if (!(item->flags & TF_BLOBF_BUSY)) tfInvalidateReportWindow(item->record, nullptr);
}

HWND controlWindow(const TFBlobItem* item) { return item->record ? item->record->window : nullptr; }

// ZVROIControlSite_TFB: its count, the item and its report.
struct BlobSite {
    // As the first member it shares its address with the BlobSite, so a pointer to one can be
    // turned into a pointer to the other.
    IROIControlSite site;
    // Starts at 0, as tfBlobCreateSite keeps no reference of its own once the site is attached.
    std::atomic<int32_t> references{0};
    TFBlobItem* item;
    TFReportRecord* record;
};

// Answers the slots of the site by number. Out values go through `argument` and are skipped when
// it is null; `status` is cleared first, even for slots that end in E_NOTIMPL.
HRESULT answer(TFBlobItem* item, uint32_t slot, void* argument, uint32_t* status) {
    if (status) *status = 0;
    switch (slot) {
    case 3: case 5: case 6: case 7: case 8: repaint(item); return S_OK;
    case 9: repaint(item); return E_NOTIMPL;
    case 10:
        // The data changed: saved (and the row marked) before the repaint shows them.
        if (HWND window = controlWindow(item))
            SendMessageW(window, TF_MSG_BLOB_DATA_CHANGED, 0, reinterpret_cast<LPARAM>(item));
        repaint(item);
        return S_OK;
    case 12: repaint(item); return S_OK;
    case 13: return S_OK;
    case 40:
    case 41:
        if (argument) *static_cast<HWND*>(argument) = controlWindow(item);
        return S_OK;
    case 45:
    case 46:
        if (argument) *static_cast<RECT*>(argument) = item->rect;
        return S_OK;
    case 55:
        if (argument) *static_cast<uint32_t*>(argument) = 0;
        return S_OK;
    case 60:
        if (argument) *static_cast<uint32_t*>(argument) = 1;
        return S_OK;
    default: return E_NOTIMPL;
    }
}

HRESULT answerSite(BlobSite* site, uint32_t slot, void* argument, uint32_t* status) {
    return answer(site->item, slot, argument, status);
}
// One table serves all sites, since what differs between items is in the BlobSite.
const IROIControlSiteVtbl kSiteVtbl = tfMakeSiteVtbl<BlobSite, answerSite>();

}  // namespace

uint32_t tfBlobCreateSite(TFBlobItem* item, const std::u16string& clientName) {
    TFReportRecord* record = item->record;
    ZVVMOleSiteDescription description{};
    // The description starts zero-filled, so a name cut to 127 characters is still followed by a
    // null.
    std::copy_n(clientName.begin(), std::min<size_t>(clientName.size(), 127), description.clientName);
    const std::u16string application = u"Tabulaform";
    std::copy(application.begin(), application.end(), description.applicationName);
    description.callback = [](void* context, ZVVMOleNotification* block) { return tfBlobSiteNotify(context, block); };
    // The container gets the item's bare address, so it has to be destroyed before the item's
    // memory is freed.
    description.context = item;
    ZVVMOleHandle handle = 0;
    const int32_t made = zvvmOleCreateContainer(&description, &handle);
    // An upper half of 0xEFA6 means failure whatever the lower 16 bits hold: 0xEFA60001 fails, for
    // example. A zero handle fails too, and the assignment leaves the item without a container.
    if ((uint32_t(made) >> 16) == 0xEFA6 || !handle) return item->container = 0;
    item->container = handle;
    auto* site = new BlobSite;
    site->site.lpVtbl = &kSiteVtbl;
    site->item = item;
    site->record = record;
    zvvmOleAttachSite(handle, &site->site);
    zvvmOleSetExtraOption(handle, 0);
    zvvmOleSetDisplayType(handle, 1);
    zvvmOleSetContentsAllowed(handle, 2);
    zvvmOleSetLinkUpdateOptions(handle, 0);
    return handle;
}

uint32_t tfBlobSiteNotify(void* context, void* block) {
    auto* item = static_cast<TFBlobItem*>(context);
    auto* n = static_cast<ZVVMOleNotification*>(block);
    if (!item || !n) return 0;
    switch (n->code) {
    case 0x00: case 0x02: case 0x03: case 0x04: case 0x06: case 0x07: case 0x08: case 0x09: repaint(item); return 0;
    // Posted here, where slot 10 of the site sends. The message carries a bare pointer, and the
    // item may go before it arrives; TFBlobSiteManager::Holds can check such a pointer.
    case 0x0A:
        // Saved once the host's call has returned.
        if (HWND window = controlWindow(item))
            PostMessageW(window, TF_MSG_BLOB_DATA_CHANGED, 0, reinterpret_cast<LPARAM>(item));
        return 0;
    case 0x31:
    // Questions are answered in place, in the block's data, as the return value is 0 for every
    // code.
    case 0x32: n->data.window = controlWindow(item); return 0;
    case 0x34:
    case 0x35: n->data.rect = item->rect; return 0;
    case 0x57: n->data.value = 1; return 0;
    default: return 0;
    }
}
