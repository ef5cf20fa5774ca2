/*
 * The machine's side of the graph script functions (see graph_script.h).
 */
#include "host/vm/graph_script.h"

#include "host/vm/call.h"
#include "host/vm/machine_state.h"

namespace {

const ZVVMObject* objectOf(const ZVVM* vm, const ZVVMObject* object) {
    return vm && object ? zvvm::find(vm->objects, object) : nullptr;
}

ZVVM* machineOf(const ZVVMCallRecord* call) { return call ? call->vm : nullptr; }

void setFlag(int32_t* out, bool on) {
    if (out) *out = on ? 1 : 0;
}

bool enumerated(uint16_t type) { return (type & 0xC000) == 0x4000; }

// The next argument when it is numeric (or enumerated, `orEnum`); null otherwise.
const ZVVMHostValue* numericArg(ZVVM* vm, int32_t* isNull, bool orEnum) {
    const ZVVMHostValue* v = zvvmNextArg(vm);
    const bool fits = v && !zvvmIsNull(*v) && (zvvmIsNumericType(vm, v->type) || (orEnum && enumerated(v->type)));
    setFlag(isNull, !fits);
    return fits ? v : nullptr;
}

}  // namespace

ZVVMObject* zvvmCreateGraphControl(ZVVM* vm, void* graph, HWND window) {
    ZVVMObject* o = zvvmCreateObject(vm, ZVVM_CLASS_GRAPH_CONTROL);
    if (!o) return nullptr;
    o->record = graph;
    o->window = window;
    return o;
}

int32_t zvvmIsReportGraph(ZVVMCallRecord* call, const ZVVMObject* object) {
    const ZVVMObject* o = objectOf(machineOf(call), object);
    return o && (o->classCode == ZVVM_CLASS_CONTROL || o->classCode == ZVVM_CLASS_DATASTORE) ? 1 : 0;
}

void* zvvmGetGraphObject(ZVVMCallRecord* call, const ZVVMObject* object) {
    const ZVVMObject* o = objectOf(machineOf(call), object);
    return o && o->classCode == ZVVM_CLASS_GRAPH_CONTROL ? o->record : nullptr;
}

HWND zvvmGetReportWindow(ZVVMCallRecord* call, const ZVVMObject* object) {
    const ZVVMObject* o = objectOf(machineOf(call), object);
    return o ? o->window : nullptr;
}

HWND zvvmGetTargetWindow(ZVVM* vm, const ZVVMObject* object) {
    const ZVVMObject* o = objectOf(vm, object);
    return o ? o->window : nullptr;
}

int16_t zvvmGetIntArg(ZVVM* vm, int32_t* isNull) {
    const ZVVMHostValue* v = numericArg(vm, isNull, true);
    if (!v) return 0;
    return enumerated(v->type) ? int16_t(v->value) : int16_t(zvvmValueToLong(vm, v));
}

int32_t zvvmGetLongArg(ZVVM* vm, int32_t* isNull) {
    const ZVVMHostValue* v = numericArg(vm, isNull, false);
    return v ? zvvmValueToLong(vm, v) : 0;
}

const ZVVMHostValue* zvvmPeekArg(ZVVM* vm) {
    zvvm::CallState* state = vm ? zvvm::currentCall(vm) : nullptr;
    return state && state->next < state->args.size() ? &state->args[state->next] : nullptr;
}

const ZVVMHostValue* zvvmGetRefArg(ZVVM* vm, int32_t* isNull) {
    const ZVVMHostValue* v = zvvmNextArg(vm);
    if (!v || !(v->flags & ZVVM_FLAG_REFERENCE)) {
        setFlag(isNull, true);
        return nullptr;
    }
    const ZVVMHostValue* cell = zvvm::find(vm->cells, reinterpret_cast<void*>(v->value));
    setFlag(isNull, !cell || zvvmIsNull(*cell));
    return v;
}

uint32_t zvvmResolveArgType(ZVVM* vm, uint16_t, uint16_t) {
    return vm ? uint32_t(vm->resolvedArgType) << 16 : 0xC0000000u;
}

void zvvmSetResolvedArgType(ZVVM* vm, uint16_t type) {
    if (vm) vm->resolvedArgType = type;
}

int32_t zvvmGraphArgOrder(ZVVMCallRecord* call, const ZVVMObject*) {
    ZVVM* vm = machineOf(call);
    return vm ? vm->graphArgOrder : 1;
}

void zvvmSetGraphArgOrder(ZVVM* vm, int32_t order) {
    if (vm) vm->graphArgOrder = order;
}

void zvvmSetRestricted(ZVVM* vm, bool restricted) {
    if (vm) vm->restricted = restricted;
}

bool zvvmIsRestricted(const ZVVM* vm) { return vm && vm->restricted; }
