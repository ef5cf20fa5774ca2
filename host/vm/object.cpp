/*
 * Objects: their classes, fields, windows and records, and the two-step
 * release; see object.h.
 */
#include "host/vm/object.h"

#include "host/vm/machine_state.h"

namespace {

// Makes objects in the machine's table and takes them out again when their references are gone.
// The public functions look a pointer up in that table before reading it, so one that is not the
// machine's gets a null, 0 or -1 answer. An object ends either through zvvmObjectRelease to 0 and
// then zvvmObjectDestroy, or through dropObject, which does both steps; the two ways meet in
// destroy.
ZVVMObject* make(ZVVM* vm, uint16_t classCode) {
    ZVVMObject* o = vm->objects.make();
    o->classCode = classCode;
    return o;
}

// Runs the class's destroy function on the object (a call whose target holds
// no reference), then forgets the object with its events.
void destroy(ZVVM* vm, ZVVMObject* o) {
    // Set before the destroy function runs: that function may release or destroy the same object,
    // and dropObject and zvvmObjectDestroy then leave it alone.
    o->dying = true;
    auto fn = vm->destroyFunctions.find(o->classCode);
    if (fn != vm->destroyFunctions.end()) {
        ZVVMHostFunction run = fn->second;   // the function may change the table
        ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, nullptr, 0);
        // Sets the target without touching the reference count or holdsTarget.
        zvvm::currentCall(vm)->target = o;
        run(call, 0);
        zvvmCallEnd(call);
    }
    for (auto it = vm->events.begin(); it != vm->events.end();)
        it = it->second.object == o ? vm->events.erase(it) : std::next(it);
    // Calls still open on this object would keep a dangling target. Clearing holdsTarget too
    // leaves them no reference to give back.
    for (auto& call : vm->calls) {
        if (call->target != o) continue;
        call->target = nullptr;
        call->holdsTarget = false;
    }
    if (o->server) zvvm::dropServer(vm, o->server);
    vm->objects.erase(o);
}

} // namespace

namespace zvvm {

void dropObject(ZVVM* vm, ZVVMObject* object) {
    // A count already at 0 belongs to an object released but not yet destroyed; it is not lowered
    // further, and the object is destroyed here.
    if (object->references > 0) --object->references;
    if (object->references == 0 && !object->dying) destroy(vm, object);
}

} // namespace zvvm

ZVVMObject* zvvmCreateObject(ZVVM* vm, uint16_t classCode) { return vm ? make(vm, classCode) : nullptr; }

ZVVMObject* zvvmCreateDataStore(ZVVM* vm, void* record, HWND window) {
    if (!vm) return nullptr;
    ZVVMObject* o = make(vm, ZVVM_CLASS_DATASTORE);
    o->record = record;
    o->window = window;
    return o;
}

ZVVMObject* zvvmCreateControl(ZVVM* vm, HWND window) {
    if (!vm) return nullptr;
    ZVVMObject* o = make(vm, ZVVM_CLASS_CONTROL);
    o->window = window;
    return o;
}

uint16_t zvvmGetObjectClass(ZVVM* vm, const ZVVMObject* object) {
    const ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    return o ? o->classCode : 0;
}

HWND zvvmGetObjectWindow(ZVVM* vm, const ZVVMObject* object) {
    const ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    return o ? o->window : nullptr;
}

void* zvvmGetDataStoreRecord(ZVVM* vm, const ZVVMObject* object) {
    const ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    return o && o->classCode == ZVVM_CLASS_DATASTORE ? o->record : nullptr;
}

void* zvvmGetObjectField(ZVVM* vm, const ZVVMObject* object, uint16_t field) {
    const ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    if (!o) return nullptr;
    auto it = o->fields.find(field);
    return it == o->fields.end() ? nullptr : it->second;
}

int32_t zvvmSetObjectField(ZVVM* vm, ZVVMObject* object, uint16_t field, void* value) {
    ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    if (!o) return 0;
    // Replaces an earlier word without freeing what it pointed to.
    o->fields[field] = value;
    return 1;
}

int32_t zvvmObjectAddRef(ZVVM* vm, ZVVMObject* object) {
    ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    // An object at 0 that is not yet being destroyed comes back to 1, and zvvmObjectDestroy then
    // refuses it.
    return o ? ++o->references : -1;
}

int32_t zvvmObjectRelease(ZVVM* vm, ZVVMObject* object) {
    ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    if (!o) return -1;
    if (o->references == 0) return 0;
    // Releasing the innermost call's target gives back the reference the call
    // handed over with it.
    zvvm::CallState* call = zvvm::currentCall(vm);
    // Just the innermost call is looked at; outer calls on the same object keep their references.
    if (call && call->target == o && call->holdsTarget) call->holdsTarget = false;
    return --o->references;
}

int32_t zvvmObjectDestroy(ZVVM* vm, ZVVMObject* object) {
    ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    if (!o || o->references > 0 || o->dying) return 0;
    destroy(vm, o);
    return 1;
}

int32_t zvvmObjectReferences(ZVVM* vm, const ZVVMObject* object) {
    const ZVVMObject* o = vm ? zvvm::find(vm->objects, object) : nullptr;
    return o ? o->references : -1;
}
