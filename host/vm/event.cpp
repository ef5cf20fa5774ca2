/*
 * Events, by-reference arguments and the objects entered for an event of the
 * engine; see event.h.
 */
#include "host/vm/event.h"

#include "host/shr/wstr.h"
#include "host/vm/machine_state.h"

namespace {

bool sameSignature(const std::vector<ZVVMEventParam>& a, const ZVVMEventParam* b, uint16_t count) {
    if (a.size() != count) return false;
    for (uint16_t i = 0; i < count; ++i)
        if (a[i].type != b[i].type || a[i].byReference != b[i].byReference) return false;
    return true;
}

bool fits(ZVVM* vm, const ZVVMEventParam& p, const ZVVMHostValue& arg) {
    bool isReference = (arg.flags & ZVVM_FLAG_REFERENCE) && zvvm::find(vm->cells, reinterpret_cast<void*>(arg.value));
    if (p.byReference != isReference) return false;
    return p.type == ZVVM_ANY || p.type == arg.type;
}

} // namespace

int32_t zvvmRegisterEvent(ZVVM* vm, ZVVMObject* object, const char16_t* name, std::vector<ZVVMEventParam> signature,
                          ZVVMEventHandler handler) {
    if (!vm || !zvvm::find(vm->objects, object) || !name || !*name) return -1;
    int32_t id = ++vm->eventsMade;
    vm->events[id] = zvvm::Event{object, name, std::move(signature), std::move(handler)};
    return id;
}

int32_t zvvmFindEvent(ZVVM* vm, const ZVVMObject* object, const char16_t* name, const ZVVMEventParam* signature,
                      uint16_t count) {
    if (!vm || !object || !name) return -1;
    for (const auto& [id, e] : vm->events)
        if (e.object == object && _wcsicmp(e.name.c_str(), name) == 0 && sameSignature(e.signature, signature, count))
            return id;
    return -1;
}

int32_t zvvmTriggerEvent(ZVVM* vm, ZVVMObject* object, int32_t event, ZVVMHostValue* args, uint16_t count) {
    if (!vm) return -1;
    auto it = vm->events.find(event);
    if (it == vm->events.end() || it->second.object != object || it->second.signature.size() != count) return -1;
    for (uint16_t i = 0; i < count; ++i)
        if (!fits(vm, it->second.signature[i], args[i])) return -1;
    ZVVMEventHandler handler = it->second.handler;   // the handler may register or drop events
    return handler ? handler(vm, object, args, count) : 0;
}

void zvvmRefArgInit(ZVVM* vm, ZVVMHostValue* ref, const ZVVMHostValue* initial) {
    if (!vm || !ref) return;
    const ZVVMHostValue held = initial ? zvvm::ownCopy(vm, *initial) : zvvmNullValue(ZVVM_ANY);
    ZVVMHostValue* c = vm->cells.make();
    *c = held;
    uint16_t type = c->type;
    *ref = ZVVMHostValue{reinterpret_cast<intptr_t>(c), uint16_t(ZVVM_FLAGS_POINTER | ZVVM_FLAG_REFERENCE), type};
}

int32_t zvvmRefArgAssign(ZVVM* vm, const ZVVMHostValue* ref, const ZVVMHostValue* value) {
    if (!vm || !ref || !value || !(ref->flags & ZVVM_FLAG_REFERENCE)) return 0;
    ZVVMHostValue* cell = zvvm::find(vm->cells, reinterpret_cast<void*>(ref->value));
    if (!cell) return 0;
    ZVVMHostValue copy = zvvm::ownCopy(vm, *value);
    zvvm::releaseOwned(vm, cell);
    *cell = copy;
    return 1;
}

void zvvmRefArgRelease(ZVVM* vm, ZVVMHostValue* ref) {
    if (!vm || !ref || !(ref->flags & ZVVM_FLAG_REFERENCE)) return;
    zvvm::releaseOwned(vm, ref);
}

void zvvmEventObjectEnter(ZVVM* vm, ZVVMObject* object, ZVVMHostValue* local, const char* source, int32_t line) {
    if (!vm || !local || !zvvm::find(vm->objects, object)) return;
    *local = zvvmObjectValue(vm, object);
    vm->entered.push_back(zvvm::Entered{object, local, source ? source : "", line});
}

std::vector<ZVVMEnteredObject> zvvmEnteredObjects(const ZVVM* vm) {
    std::vector<ZVVMEnteredObject> out;
    if (!vm) return out;
    for (const zvvm::Entered& e : vm->entered) out.push_back(ZVVMEnteredObject{e.object, e.local, e.source, e.line});
    return out;
}
