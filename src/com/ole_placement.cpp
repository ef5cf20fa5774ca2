/*
 * The OLE layer's calls placed for the layers below it (model/ole_hooks.h) when the
 * engine is loaded.
 */
#include "com/ole_automation.h"
#include "com/ole_in_place.h"
#include "com/ole_refresh.h"
#include "com/ole_servers.h"
#include "com/ole_site.h"
#include "host/vm/ole_container.h"
#include "model/ole_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/ole_object.h"
#include "base/file_blob.h"
#include "tf_ole.h"

namespace {

// Fills the hook table through which the layers below reach the OLE code, once, during static
// initialization. Some hooks point straight at functions of the OLE layer; the others go to the
// small adapters here, which look up the object's server entry and pass the call to its container.
// An adapter that finds no container does nothing, reports 0 or falls back on the data kept in the
// object, except loadData, which makes one.
void paint(TFReportRecord* record, TFOleRecord* ole, HDC dc, const RECT* rect, int32_t row) {
    if (rect) tfOlePaint(record, ole, dc, *rect, row);
}

// Only a live container needs telling: tfOleCreateSite reads the client name itself when it makes
// one later.
void clientNameChanged(TFReportRecord*, TFOleRecord* ole) {
    const TFOleServerEntry* entry = tfOleServerEntry(ole);
    if (entry && entry->container) zvvmOleSetClientName(entry->container, ole->clientName ? ole->clientName : u"");
}

void activate(TFReportRecord* record, TFOleRecord* ole) {
    if (ole->activation == 1) tfOleOpenServer(record, ole);
}

int32_t mouseNotify(TFReportRecord* record, uintptr_t wParam, intptr_t lParam) {
    const TFOleControlInfo* info = record->oleControlInfo;
    const TFOleServerEntry* entry =
        info && info->activeObject ? tfOleServerEntry(static_cast<TFOleRecord*>(info->activeObject)) : nullptr;
    if (!entry || !entry->container) return 0;
    // The container's 0 is turned into 1 for the caller; 0 means the message was not taken.
    return zvvmOleMouseNotify(entry->container, wParam, lParam) == 0 ? 1 : 0;
}

// Stored data of a report file: the object keeps them (taking an index when it has
// none) and its container is made, or loaded again.
int32_t loadData(TFReportRecord* record, TFOleRecord* ole, const void* block) {
    tfOleSetBinaryData(record, ole, tfBlobBytes(block), tfBlobSize(block));
    TFOleServerEntry* entry = tfOleEnsureServerEntry(record, ole);
    // tfOleServerEntry reports no entry while the count is 0, so the entry just made would stay
    // hidden without this.
    ole->serverCount = 1;
    if (!entry->container) entry->container = tfOleCreateSite(record, ole);
    // On failure the data and the empty entry stay, so a later refresh can try again to make the
    // container.
    if (!entry->container) return 0;
    // tfOleResetObjects skips the whole report unless this flag is set.
    record->oleFlags |= TF_REPORT_OLE_OBJECTS;
    return zvvmOleLoadData(entry->container, ole->binaryData) == 0 ? 1 : 0;
}

// The live container is asked first, and the object's own copy serves when it has no data or the
// call fails. False leaves `bytes` empty.
bool storedData(TFReportRecord*, TFOleRecord* ole, std::vector<uint8_t>* bytes) {
    bytes->clear();
    const TFOleServerEntry* entry = tfOleServerEntry(ole);
    if (entry && entry->container && zvvmOleSiteHasData(entry->container)) {
        void* data = nullptr;
        uint32_t size = 0;
        if (zvvmOleSiteGetData(entry->container, &data, &size) == 0) {
            const auto* from = static_cast<const uint8_t*>(data);
            // Copied before the container's block is given back on the next line.
            bytes->assign(from, from + size);
            zvvmOleSiteFreeData(entry->container, data);
            return true;
        }
    }
    if (!ole->binaryData) return false;
    const auto* kept = static_cast<const uint8_t*>(tfBlobBytes(ole->binaryData));
    bytes->assign(kept, kept + tfBlobSize(ole->binaryData));
    return true;
}

// The bool only gives the lambda an initializer to run in; the hooks are set as a side effect.
const bool placed = [] {
    TFOleHooks& hooks = tfPlacedOleHooks();
    hooks.paint = paint;
    hooks.releaseServers = tfOleReleaseCachedObjects;
    hooks.clientNameChanged = clientNameChanged;
    hooks.activate = activate;
    hooks.deactivate = tfOleDeactivate;
    hooks.frameActivate = tfOleIPactivate;
    hooks.resize = tfOleIPResize;
    hooks.mouseNotify = mouseNotify;
    hooks.loadData = loadData;
    hooks.storedData = storedData;
    hooks.automation = tfOleAutomationServer;
    return true;
}();

}  // namespace
