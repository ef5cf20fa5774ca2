/*
 * The control site of ink pictures' containers (see ink_site.h).
 */
#include "com/ink_site.h"
#include "com/site_vtable.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "base/file_blob.h"
#include "com/ink_sites.h"
#include "com/ole_site.h"
#include "host/vm/ole_container.h"
#include "model/event_sender.h"
#include "model/ink_item.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/window_repaint.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tf_ole.h"

namespace {

enum : uint32_t { kEventDeactivated = 0x927, kEventQueryValue = 0x928, kEventPutValue = 0x929 };

// ZVROIControlSite_TFI: its count, the report and the rectangle the host gave it
// (the column's rows all share it, so no row's item is kept).
struct InkSite {
    // As the first member it shares the InkSite's address, so the interface pointer handed out in
    // tfInkAttachSite also locates the whole object.
    IROIControlSite site;
    // Starts at zero and tfInkAttachSite adds nothing to it, so the creating code holds no counted
    // reference of its own.
    std::atomic<int32_t> references{0};
    TFReportRecord* record;
    RECT rect{};
};

uint32_t* word(void* argument) { return static_cast<uint32_t*>(argument); }

// New ink for a row: a copy on the report's heap becomes the primary item's ink.
void dataChanged(TFReportRecord* record, const ZVVMInkDataChange* change) {
    TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    // The sign is tested before the cast to unsigned. With 3 rows in the primary buffer, rows 0 to
    // 2 pass, while -1 and 3 are ignored.
    if (!change || !primary || change->row < 0 || uint32_t(change->row) >= primary->rowCount()) return;
    auto* item = const_cast<TFInkItem*>(
        static_cast<const TFInkItem*>(primary->GetItem(uint32_t(change->row), uint32_t(change->column))));
    if (!item) return;
    void* block = change->data ? tfMakeBlob(record->heap, 0, tfBlobBytes(change->data), tfBlobSize(change->data))
                               : nullptr;
    // The item is given its row and buffer before SetItemData runs, so its position is already
    // current when the new ink is set. A change without data still gets here, with a null block.
    item->row = change->row;
    item->buffer = TF_BUFFER_PRIMARY;
    TFInkSiteManager(record).SetItemData(item, block);
}

// One function answers the site's calls by slot number, and the slot decides what argument points
// to: a rectangle, a window handle, a 32-bit word or an ink change. A slot without a case returns
// E_NOTIMPL, with the status word already cleared.
HRESULT answer(InkSite* site, uint32_t slot, void* argument, uint32_t* status) {
    TFReportRecord* record = site->record;
    // The first GetBorder leaves even its status word alone.
    if (slot == 38) return S_OK;
    if (status) *status = 0;
    switch (slot) {
    case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 13:
        tfInvalidateReportWindow(record, nullptr);
        return S_OK;
    case 11: dataChanged(record, static_cast<const ZVVMInkDataChange*>(argument)); return S_OK;
    case 18: case 32: return S_OK;
    case 19: tfNotifyOwner(record, kEventDeactivated); return S_OK;
    case 20: tfOleDeactivate(record->window, 0, nullptr); return S_OK;
    case 37:
        // The last rectangle given here is what slots 45 and 46 hand back; until then they return
        // all zeros.
        if (argument) site->rect = *static_cast<const RECT*>(argument);
        return S_OK;
    case 39: return S_OK;
    case 40:
        if (argument) *static_cast<HWND*>(argument) = record->window;
        return S_OK;
    case 41:
        if (argument) *static_cast<HWND*>(argument) = record->window;
        return E_NOTIMPL;
    case 45:
    case 46:
        if (argument) *static_cast<RECT*>(argument) = site->rect;
        return S_OK;
    case 50:
        // The in-place block is made here when no OLE object made it first.
        tfNotifyOwner(record, kEventQueryValue);
        if (argument) *word(argument) = tfOleEnsureControlInfo(record)->valueA;
        return S_OK;
    case 51:
        // The reverse order of slot 50: the value is stored first, so the owner can already read
        // it during the event. A null argument stores 0.
        tfOleEnsureControlInfo(record)->valueB = argument ? *word(argument) : 0;
        tfNotifyOwner(record, kEventPutValue);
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

const IROIControlSiteVtbl kSiteVtbl = tfMakeSiteVtbl<InkSite, answer>();

}  // namespace

uint32_t tfInkCreateContainer(TFInkItem* item) {
    ZVVMOleSiteDescription description{};
    const std::u16string application = u"Tabulaform";
    std::copy(application.begin(), application.end(), description.applicationName);
    description.context = item;
    ZVVMOleHandle handle = 0;
    const int32_t made = zvvmOleCreateContainer(&description, &handle);
    // The cast to unsigned keeps the shift from copying the sign bit: 0xEFA60005 gives 0xEFA6,
    // where a signed shift would give 0xFFFFEFA6 and never match. Failure leaves 0 in the item as
    // well as in the result.
    if ((uint32_t(made) >> 16) == 0xEFA6 || !handle) return item->container = 0;
    return item->container = handle;
}

// Needs a container handle already stored in the item by tfInkCreateContainer. The site keeps a
// plain pointer to the item's report and uses it when answering calls, so the report must outlive
// the site.
void tfInkAttachSite(TFInkItem* item) {
    auto* site = new InkSite;
    site->site.lpVtbl = &kSiteVtbl;
    site->record = item->record;
    const ZVVMOleHandle handle = item->container;
    zvvmOleAttachSite(handle, &site->site);
    zvvmOleSetExtraOption(handle, 0);
    zvvmOleSetDisplayType(handle, 1);
    zvvmOleSetContentsAllowed(handle, 2);
    zvvmOleSetLinkUpdateOptions(handle, 0);
}
