/*
 * The server list of an OLE object (see ole_servers.h).
 */
#include "com/ole_servers.h"

#include "host/shr/heap.h"
#include "host/vm/ole_container.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/common_attrs.h"

// Owns the memory and the container behind an OLE object's server list. An entry is made on demand
// and becomes visible to lookups once the caller sets serverCount to 1. Release either marks the
// object for new rows or frees everything and leaves it ready to be filled again.
TFOleServerEntry* tfOleServerEntry(const TFOleRecord* ole) {
    return ole && ole->serverCount > 0 && ole->servers ? ole->servers[0] : nullptr;
}

// Relies on the pool handing out zeroed blocks: servers[0] is tested right after its array is
// allocated, and a container of 0 must mean none. serverCount is left to the caller.
TFOleServerEntry* tfOleEnsureServerEntry(TFReportRecord* record, TFOleRecord* ole) {
    if (!ole->servers) {
        ole->servers = static_cast<TFOleServerEntry**>(
            zvshrPoolAlloc(record->heap, sizeof(TFOleServerEntry*), record->groupTag));
    }
    if (!ole->servers[0]) {
        ole->servers[0] =
            static_cast<TFOleServerEntry*>(zvshrPoolAlloc(record->heap, sizeof(TFOleServerEntry), record->groupTag));
    }
    return ole->servers[0];
}

void tfOleReleaseCachedObjects(TFReportRecord* record, TFOleRecord* ole, int32_t release) {
    if (!release) {
        ole->oleFlags |= TF_OLEF_REFRESH_PENDING;
        return;
    }
    if (!ole->servers) return;
    if (TFOleServerEntry* entry = ole->servers[0]) {
        ole->oleFlags |= TF_OLEF_RELEASING;
        // The container goes before the entry, which holds its only handle here.
        if (entry->container) zvvmOleDestroyContainer(entry->container);
        zvshrPoolFree(record->heap, entry);
        ole->oleFlags &= uint16_t(~TF_OLEF_RELEASING);
    }
    zvshrPoolFree(record->heap, ole->servers);
    // Nulled so that a second release returns early and tfOleEnsureServerEntry allocates afresh.
    ole->servers = nullptr;
    ole->serverCount = 0;
}

void tfOleResetObjects(TFReportRecord* record, int32_t release) {
    if (!(record->oleFlags & TF_REPORT_OLE_OBJECTS)) return;
    struct Reset {
        TFReportRecord* record;
        int32_t release;
    } reset{record, release};
    tfForEachObject(record, [](TFObjectRecord* object, void* arg) {
        // The kind must be checked before the cast below, which is valid for OLE records only.
        if (object->kind != TF_OBJ_OLE) return;
        auto* r = static_cast<Reset*>(arg);
        tfOleReleaseCachedObjects(r->record, reinterpret_cast<TFOleRecord*>(object), r->release);
    }, &reset);
    // After mere marking the flag stays, since containers may still live and a later release must
    // find them.
    if (release) record->oleFlags &= ~TF_REPORT_OLE_OBJECTS;
}
