/*
 * Script events of the host's virtual machine. A script (a test) registers an
 * event by name on an object, with its signature and a C++ handler; the engine
 * finds it by name and signature and triggers it with host values. A parameter
 * by reference takes a by-reference argument (zvvmRefArgInit): a cell the
 * handler can assign to (zvvmRefArgAssign) and the engine reads back through
 * zvvmValueData before it gives the cell back (zvvmRefArgRelease).
 *
 * While an event of the engine carries a host object, the engine enters it
 * (zvvmEventObjectEnter) into a local of its own, which it gives back
 * afterwards with zvvmCopyValue; handlers see the entered objects.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/vm/host_value.h"

struct ZVVM;
struct ZVVMObject;

struct ZVVMEventParam {
    uint16_t type;      // a host type, 8 for any
    bool byReference;
};

// The handler gets the engine's arguments (by-reference ones as references to
// their cells); 0 means it ran, anything else makes the trigger fail.
using ZVVMEventHandler = std::function<int32_t(ZVVM* vm, ZVVMObject* object, ZVVMHostValue* args, uint16_t count)>;

// Registers the event on the object; answers its id (from 1), or -1 for an
// empty name or no object of the machine. The event goes with the object.
int32_t zvvmRegisterEvent(ZVVM* vm, ZVVMObject* object, const char16_t* name, std::vector<ZVVMEventParam> signature,
                          ZVVMEventHandler handler);
// The id of the object's event of that name (ignoring case) whose signature is
// exactly the one given (types and by-reference marks); -1 when there is none.
int32_t zvvmFindEvent(ZVVM* vm, const ZVVMObject* object, const char16_t* name, const ZVVMEventParam* signature,
                      uint16_t count);
// Runs the event's handler: its answer (0 when it ran), or -1 when the event is
// not the object's, the count differs from the signature, a by-reference
// parameter gets no by-reference argument, or a typed parameter a value of
// another type.
int32_t zvvmTriggerEvent(ZVVM* vm, ZVVMObject* object, int32_t event, ZVVMHostValue* args, uint16_t count);

// Makes `ref` a by-reference argument whose cell holds a copy of `initial`
// (its type is initial's).
void zvvmRefArgInit(ZVVM* vm, ZVVMHostValue* ref, const ZVVMHostValue* initial);
// Assigns a copy of `value` to the cell, giving back what it held: 1, or 0 for
// no by-reference argument of the machine.
int32_t zvvmRefArgAssign(ZVVM* vm, const ZVVMHostValue* ref, const ZVVMHostValue* value);
// Gives back the cell and what it holds; the record becomes a null.
void zvvmRefArgRelease(ZVVM* vm, ZVVMHostValue* ref);

// Enters `object` into the engine's `local` for an event: the local receives
// {object, 0x0D00, class}; the machine keeps where, from which source and line,
// until the local is given back (zvvmCopyValue). References are not touched.
void zvvmEventObjectEnter(ZVVM* vm, ZVVMObject* object, ZVVMHostValue* local, const char* source, int32_t line);
struct ZVVMEnteredObject {
    ZVVMObject* object;
    const ZVVMHostValue* local;
    std::string source;
    int32_t line;
};
std::vector<ZVVMEnteredObject> zvvmEnteredObjects(const ZVVM* vm);
