/*
 * What the engine's graph script functions ask of the host's virtual machine: graph
 * controls (objects a test makes with an engine graph and a window) and report
 * controls whose graph objects a script names, the typed and by-reference
 * arguments, the enumerated type of an argument given untyped, the order in which
 * a data function's two values go to the engine, and the machine's restricted mode.
 *
 * Calls the machine has under other names, used for them: zvvmGetArgValue is
 * zvvmNextArg (call.h); zvvmSetReturnDouble is zvvmReturnDouble; the
 * zvvmSetRefArg* stores (zvvmSetRefArgEnum among them) are zvvmRefArgAssign
 * (event.h) of a value made by host_value.h; zvvmRaiseError is zvvmThrowError
 * (error.h) of an error whose number is the code and whose text the function's
 * name.
 */
#pragma once
#include <cstdint>

#include "host/vm/host_value.h"
#include "platform/win32_types.h"

struct ZVVM;
struct ZVVMCallRecord;
struct ZVVMObject;

// A new graph control object (one reference, the caller's) with its engine graph
// and the window that shows it.
ZVVMObject* zvvmCreateGraphControl(ZVVM* vm, void* graph, HWND window);

// Nonzero when the object is a report control or DataStore: a script calls a graph
// function on it with the graph object's name first.
int32_t zvvmIsReportGraph(ZVVMCallRecord* call, const ZVVMObject* object);
// The engine graph of a graph control; null for any other object.
void* zvvmGetGraphObject(ZVVMCallRecord* call, const ZVVMObject* object);
// The window of the control that shows the graph (report control, DataStore or
// graph control); null for another object.
HWND zvvmGetReportWindow(ZVVMCallRecord* call, const ZVVMObject* object);
// The window a save as PDF and the prompt rule of a save go by: the object's.
HWND zvvmGetTargetWindow(ZVVM* vm, const ZVVMObject* object);

// The next argument as a 16-bit integer (also an enumerated value) or a 32-bit
// long: *isNull nonzero and 0 for a null, a missing or a non-numeric argument.
int16_t zvvmGetIntArg(ZVVM* vm, int32_t* isNull);
int32_t zvvmGetLongArg(ZVVM* vm, int32_t* isNull);
// The next argument's record without taking it, or null when none is left.
const ZVVMHostValue* zvvmPeekArg(ZVVM* vm);
// The next argument passed by reference (its record: the value word addresses the
// variable's cell, the type word is the variable's type); null with *isNull nonzero
// for a missing argument or one not passed by reference, and *isNull nonzero for a
// variable that holds a null.
const ZVVMHostValue* zvvmGetRefArg(ZVVM* vm, int32_t* isNull);

// The enumerated type of an argument given untyped, in the high word of the answer
// (0xC000 when it has none): what the test set, 0xC000 until then.
uint32_t zvvmResolveArgType(ZVVM* vm, uint16_t value, uint16_t type);
void zvvmSetResolvedArgType(ZVVM* vm, uint16_t type);
// 0 when a data function's two values go to the engine as (category, value): what
// the test set, 1 until then.
int32_t zvvmGraphArgOrder(ZVVMCallRecord* call, const ZVVMObject* object);
void zvvmSetGraphArgOrder(ZVVM* vm, int32_t order);

// The machine's restricted mode, in which scripts may neither save nor read files.
void zvvmSetRestricted(ZVVM* vm, bool restricted);
bool zvvmIsRestricted(const ZVVM* vm);
