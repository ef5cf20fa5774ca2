/*
 * OLE as the host's virtual machine offers it to the engine. The engine brackets
 * its use of platform storage files with zvvmOleBegin and zvvmOleEnd (counted).
 * OLE automation servers are made from callables for their properties and
 * methods; their automation objects (0x4094) are objects of the machine. The OLE
 * objects and ink pictures themselves live in the host's containers
 * (ole_container.h).
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "host/vm/host_value.h"
#include "platform/win32_types.h"

struct ZVVM;
struct ZVVMObject;
struct ZVVMOleServer;

int32_t zvvmOleBegin(ZVVM* vm);   // answers 0
int32_t zvvmOleEnd(ZVVM* vm);     // answers 0
struct ZVVMOleUse {
    uint32_t begins = 0;
    uint32_t ends = 0;
};
ZVVMOleUse zvvmOleUse(const ZVVM* vm);

// An automation server. The property reader fills the result (made with the
// makers of host_value.h or any value the call may take over) and answers true,
// or false for an unknown property; the method likewise with its arguments.
using ZVVMOleProperty = std::function<bool(ZVVM* vm, const char16_t* name, ZVVMHostValue* result)>;
using ZVVMOleMethod = std::function<bool(ZVVM* vm, const char16_t* name, const ZVVMHostValue* args, uint16_t count,
                                         ZVVMHostValue* result)>;
// A new server with one reference, the caller's; its automation objects hold
// one each.
ZVVMOleServer* zvvmOleServerCreate(ZVVM* vm, ZVVMOleProperty property, ZVVMOleMethod method);
void zvvmOleServerRelease(ZVVM* vm, ZVVMOleServer* server);
// A new automation object of the server (class 0x4094) with one reference, the
// caller's; null for no server of the machine.
ZVVMObject* zvvmOleGetAutomationObject(ZVVM* vm, ZVVMOleServer* server);
// Reads the property into the innermost call's result: 1, or 0 when the
// server refuses (no result is set) or there is no call.
int32_t zvvmOleGetProperty(ZVVM* vm, ZVVMOleServer* server, const char16_t* name);
// Calls a method with the innermost call's arguments from the next one on (the
// method's name, then its arguments; none is consumed, so the engine can still
// read the name): its result becomes the call's. Answers 1, or 0 when the
// server refuses, the name is missing or there is no call. `argumentCount`
// (the call's count) limits the arguments passed.
int32_t zvvmOleInvoke(ZVVM* vm, ZVVMOleServer* server, int32_t argumentCount);
