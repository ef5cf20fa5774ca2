/*
 * OLE use and automation servers; see ole.h.
 */
#include "host/vm/ole.h"

#include <algorithm>
#include <cstring>

#include "host/vm/machine_state.h"

namespace {

// Counts the engine's OLE brackets and runs automation servers made from two callables. serverOf
// checks a server against the machine's table before it is used, so a foreign or erased pointer is
// refused. Property reads and method calls put their result into the innermost call, so a call
// must be open for either.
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
    // This reference is the object's own; destroying the object drops it, so the server outlives
    // its creator's release while an object still uses it.
    ++s->references;
    zvvm::find(vm->objects, o)->server = s;
    return o;
}

int32_t zvvmOleGetProperty(ZVVM* vm, ZVVMOleServer* server, const char16_t* name) {
    ZVVMOleServer* s = serverOf(vm, server);
    if (!s || !s->property || !name || !zvvm::currentCall(vm)) return 0;
    ZVVMHostValue result = zvvmNullValue(ZVVM_ANY);
    if (!s->property(vm, name, &result)) {
        // A callable that refuses may still have put something into the result, which is given
        // back here.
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
    // A negative count becomes 0, and one beyond the call's arguments is cut to their number.
    size_t end = std::min(call->args.size(), size_t(std::max(argumentCount, 0)));
    size_t first = call->next + 1;
    const ZVVMHostValue* args = first < end ? &call->args[first] : nullptr;
    // With 4 arguments, the name at index 1 and argumentCount 4, first is 2 and two arguments are
    // passed. With argumentCount 2 there are none, and args is null.
    uint16_t count = uint16_t(first < end ? end - first : 0);
    ZVVMHostValue result = zvvmNullValue(ZVVM_ANY);
    if (!s->method(vm, reinterpret_cast<const char16_t*>(name.value), args, count, &result)) {
        zvvm::releaseOwned(vm, &result);
        return 0;
    }
    return zvvmSetReturnValue(vm, &result);
}
