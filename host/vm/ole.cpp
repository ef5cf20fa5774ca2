/*
 * OLE use, ink sites and automation servers; see ole.h.
 */
#include "host/vm/ole.h"

#include <algorithm>
#include <cstring>

#include "host/vm/machine_state.h"
#include "platform/gdi.h"
#include "platform/region.h"

namespace {

ZVVMSite* siteOf(ZVVM* vm, const ZVVMSite* site) { return vm ? zvvm::find(vm->sites, site) : nullptr; }
const ZVVMSite* siteOf(const ZVVM* vm, const ZVVMSite* site) { return vm ? zvvm::find(vm->sites, site) : nullptr; }

ZVVMSite* makeSite(ZVVM* vm, bool ink) {
    if (!vm) return nullptr;
    ZVVMSite* s = vm->sites.make();
    s->ink = ink;
    return s;
}

ZVVMOleServer* serverOf(ZVVM* vm, const ZVVMOleServer* server) {
    return vm ? zvvm::find(vm->servers, server) : nullptr;
}

} // namespace

namespace zvvm {

void dropServer(ZVVM* vm, ZVVMOleServer* server) {
    if (--server->references <= 0) vm->servers.erase(server);
}

} // namespace zvvm

int32_t zvvmOleBegin(ZVVM* vm) {
    if (vm) ++vm->ole.begins;
    return 0;
}

int32_t zvvmOleEnd(ZVVM* vm) {
    if (vm) ++vm->ole.ends;
    return 0;
}

ZVVMOleUse zvvmOleUse(const ZVVM* vm) { return vm ? vm->ole : ZVVMOleUse{}; }

ZVVMSite* zvvmInkSiteCreate(ZVVM* vm) { return makeSite(vm, true); }

void zvvmSiteDestroy(ZVVM* vm, ZVVMSite* site) {
    if (vm) vm->sites.erase(site);
}

int32_t zvvmSetInkSiteProperty(ZVVM* vm, ZVVMSite* site, const ZVVMInkProperty* change) {
    ZVVMSite* s = siteOf(vm, site);
    if (!s || !change) return -1;
    s->inkChanges.push_back(*change);
    return 0;
}

std::vector<ZVVMInkProperty> zvvmInkPropertyChanges(const ZVVM* vm, const ZVVMSite* site) {
    const ZVVMSite* s = siteOf(vm, site);
    return s ? s->inkChanges : std::vector<ZVVMInkProperty>{};
}

void zvvmInkSiteSetStrokes(ZVVM* vm, ZVVMSite* site, std::vector<std::vector<POINT>> strokes) {
    ZVVMSite* s = siteOf(vm, site);
    if (s && s->ink) s->strokes = std::move(strokes);
}

int32_t zvvmInkSitePaint(ZVVM* vm, ZVVMSite* site, const ZVVMInkPaint* paint) {
    ZVVMSite* s = siteOf(vm, site);
    if (!s || !s->ink || !paint || !paint->dc) return -1;
    s->paints.push_back(*paint);
    HDC dc = paint->dc;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, paint->rect.left, paint->rect.top, paint->rect.right, paint->rect.bottom);
    HPEN pen = CreatePen(PS_SOLID, std::max(paint->width, 1), paint->color & 0xFFFFFF);
    SelectObject(dc, pen);
    for (const std::vector<POINT>& stroke : s->strokes) {
        std::vector<POINT> placed = stroke;
        for (POINT& p : placed) {
            p.x += paint->rect.left;
            p.y += paint->rect.top;
        }
        Polyline(dc, placed.data(), int(placed.size()));
    }
    RestoreDC(dc, saved);
    DeleteObject(pen);
    return 0;
}

std::vector<ZVVMInkPaint> zvvmInkSitePaints(const ZVVM* vm, const ZVVMSite* site) {
    const ZVVMSite* s = siteOf(vm, site);
    return s ? s->paints : std::vector<ZVVMInkPaint>{};
}

ZVVMOleServer* zvvmOleServerCreate(ZVVM* vm, ZVVMOleProperty property, ZVVMOleMethod method) {
    if (!vm) return nullptr;
    ZVVMOleServer* s = vm->servers.make();
    s->property = std::move(property);
    s->method = std::move(method);
    return s;
}

void zvvmOleServerRelease(ZVVM* vm, ZVVMOleServer* server) {
    if (ZVVMOleServer* s = serverOf(vm, server)) zvvm::dropServer(vm, s);
}

ZVVMObject* zvvmOleGetAutomationObject(ZVVM* vm, ZVVMOleServer* server) {
    ZVVMOleServer* s = serverOf(vm, server);
    if (!s) return nullptr;
    ZVVMObject* o = zvvmCreateObject(vm, ZVVM_CLASS_OLE_AUTOMATION);
    ++s->references;
    zvvm::find(vm->objects, o)->server = s;
    return o;
}

int32_t zvvmOleGetProperty(ZVVM* vm, ZVVMOleServer* server, const char16_t* name) {
    ZVVMOleServer* s = serverOf(vm, server);
    if (!s || !s->property || !name || !zvvm::currentCall(vm)) return 0;
    ZVVMHostValue result = zvvmNullValue(ZVVM_ANY);
    if (!s->property(vm, name, &result)) {
        zvvm::releaseOwned(vm, &result);
        return 0;
    }
    return zvvmSetReturnValue(vm, &result);
}

int32_t zvvmOleInvoke(ZVVM* vm, ZVVMOleServer* server, int32_t argumentCount) {
    ZVVMOleServer* s = serverOf(vm, server);
    zvvm::CallState* call = vm ? zvvm::currentCall(vm) : nullptr;
    if (!s || !s->method || !call || call->next >= call->args.size()) return 0;
    const ZVVMHostValue& name = call->args[call->next];
    if (name.type != ZVVM_TEXT || zvvmIsNull(name) || !name.value) return 0;
    size_t end = std::min(call->args.size(), size_t(std::max(argumentCount, 0)));
    size_t first = call->next + 1;
    const ZVVMHostValue* args = first < end ? &call->args[first] : nullptr;
    uint16_t count = uint16_t(first < end ? end - first : 0);
    ZVVMHostValue result = zvvmNullValue(ZVVM_ANY);
    if (!s->method(vm, reinterpret_cast<const char16_t*>(name.value), args, count, &result)) {
        zvvm::releaseOwned(vm, &result);
        return 0;
    }
    return zvvmSetReturnValue(vm, &result);
}
