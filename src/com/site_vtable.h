/*
 * The method table of the engine's control sites (an OLE object's, a table-blob
 * item's): QueryInterface for the site interface alone, a reference count whose
 * last release destroys the site, and every numbered slot handed to the site's one
 * answering function with the slot's number. A site record starts with its
 * IROIControlSite and holds its count in `references`.
 */
#pragma once
#include <cstdint>
#include <new>
#include <utility>

#include "host/vm/ole_container.h"
#include "platform/com.h"

namespace tfsite {

template <class Site, HRESULT (*Answer)(Site*, uint32_t, void*, uint32_t*), uint32_t N>
HRESULT slot(IROIControlSite* self, void* argument, uint32_t* status) {
    return Answer(reinterpret_cast<Site*>(self), N, argument, status);
}

template <class Site, HRESULT (*Answer)(Site*, uint32_t, void*, uint32_t*), uint32_t... N>
IROIControlSiteVtbl makeVtbl(std::integer_sequence<uint32_t, N...>) {
    IROIControlSiteVtbl v{};
    v.QueryInterface = [](IROIControlSite* self, REFIID iid, void** out) {
        return pfQueryInterface(self, iid, out, {&IID_IROIControlSite});
    };
    v.AddRef = [](IROIControlSite* self) { return ULONG(++reinterpret_cast<Site*>(self)->references); };
    v.Release = [](IROIControlSite* self) {
        const int32_t left = --reinterpret_cast<Site*>(self)->references;
        if (left == 0) self->lpVtbl->destroy(self, 1);
        return ULONG(left);
    };
    ((v.slots[N] = &slot<Site, Answer, N + 3>), ...);
    v.destroy = [](IROIControlSite* self, int free) {
        Site* s = reinterpret_cast<Site*>(self);
        s->~Site();
        if (free) ::operator delete(s);
    };
    return v;
}

}  // namespace tfsite

// The table of a site kind: slots 3 and on answered by `Answer`.
template <class Site, HRESULT (*Answer)(Site*, uint32_t, void*, uint32_t*)>
IROIControlSiteVtbl tfMakeSiteVtbl() {
    return tfsite::makeVtbl<Site, Answer>(std::make_integer_sequence<uint32_t, ZVVM_SITE_SLOTS - 3>{});
}
