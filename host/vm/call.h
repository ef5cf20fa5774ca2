/*
 * Calls of the host's virtual machine into the engine's script functions. A call
 * record is the block every script function gets: its second word is the
 * machine (passed to every zvvm* call) and its fifth the heap of the call, on
 * which text arguments arrive and text results are allocated. The machine
 * holds the call's target (with one reference), its arguments (its own copies)
 * and, once set, its result and the script exception it raised.
 *
 * A test plays the script: zvvmCallBegin, the engine's function with the record
 * and the argument count, then zvvmCallResult / zvvmCallRaised, then
 * zvvmCallEnd, which gives back what the call still holds. Calls nest (an event
 * handler may call again); the calls below speak to the innermost call begun.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/shr/heap.h"
#include "host/vm/host_value.h"

struct ZVVM;
struct ZVVMObject;

struct ZVVMCallRecord {
    uintptr_t number;          // the call's number in its machine, from 1
    ZVVM* vm;                  // second word: the machine
    uintptr_t argumentCount;
    uintptr_t group;           // the allocation group of the call's blocks
    ZVHeap* heap;              // fifth word: the heap of the call
};
static_assert(sizeof(ZVVMCallRecord) == 5 * sizeof(void*));

// Begins a call on `target` (null: the script gave none) with copies of the
// arguments (a by-reference argument, zvvmRefArgInit, is passed as it is: the
// call stores into the caller's cell, which the caller gives back); the call holds a reference to the target until the engine
// releases it (zvvmObjectRelease of the target during the call) or the call
// ends. Null for a null machine.
ZVVMCallRecord* zvvmCallBegin(ZVVM* vm, ZVVMObject* target, const ZVVMHostValue* args, uint16_t count);
// The result set, or null when none was.
const ZVVMHostValue* zvvmCallResult(const ZVVMCallRecord* call);
// Moves the result to the caller (who releases it); false when none was set.
bool zvvmCallTakeResult(ZVVMCallRecord* call, ZVVMHostValue* out);
// The script exception the call raised (zvvmThrowError), or null.
struct ZVVMRaised {
    std::u16string className;   // "TFRuntimeError"
    int32_t number;
    std::u16string text;
};
const ZVVMRaised* zvvmCallRaised(const ZVVMCallRecord* call);
// Ends the call: its arguments, its result and its hold on the target are given
// back, and the record is freed.
void zvvmCallEnd(ZVVMCallRecord* call);

// The engine's side, on the innermost call:
// The object the script called the function on; *isNull is nonzero when there
// is none. Answers 1 with a target, 0 without (or without a call).
int32_t zvvmGetCallTarget(ZVVM* vm, ZVVMObject** target, int32_t* isNull);
// The next argument's record (the call's own; valid until the call ends), or
// null when none is left.
const ZVVMHostValue* zvvmNextArg(ZVVM* vm);
// The next argument as a text on the call's heap (the caller frees it with
// zvshrPoolFree), with *isNull nonzero and no text for a null, a missing
// argument or one that is no text.
char16_t* zvvmGetStringArg(ZVVM* vm, int32_t* isNull);
// The next argument as a 32-bit integer (zvvmValueToLong), with *isNull nonzero
// and 0 for a null, a missing argument or one that is not numeric.
int32_t zvvmGetNumberArg(ZVVM* vm, int32_t* isNull);

// Sets the call's result, giving back one set before. The result takes over
// what the value owns: a text must be a block of the call's heap, which the
// machine then frees; blocks of zvvmAllocValueData and the like, and the
// reference of an object or array, pass to it. Answers 1, or 0 without a call
// (the value is given back at once).
int32_t zvvmSetReturnValue(ZVVM* vm, const ZVVMHostValue* value);
// A double result {block, 0x0D00, 4}, null when isNull is nonzero.
int32_t zvvmReturnDouble(ZVVM* vm, double value, int32_t isNull);
// A decimal result {block, 0x0D3E, 5} over a block of zvvmAllocDecimal, which
// passes to it (another block is copied); null by the decimal's null bit.
int32_t zvvmReturnDecimal(ZVVM* vm, TFDecimal* block);
