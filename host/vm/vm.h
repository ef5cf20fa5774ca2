/*
 * The host's virtual machine, as far as expressions reach it: global functions that
 * an expression may call by name. This stand-in has no script language: a host
 * call context is a registry of typed C++ callables. The expression compiler asks
 * for a function by name and argument type codes (zvvmFunctionResolve) and learns
 * its result type; evaluation invokes it with values of those types.
 *
 * Type codes: host_types.h.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/vm/host_types.h"

// Statuses of a resolve.
enum : int {
    ZVVM_OK = 0,
    ZVVM_NOT_FOUND = 1,        // no function of that name
    ZVVM_BAD_ARGUMENTS = 2,    // the name exists but not for these argument types
};

// One value passed to or answered by a host function.
struct ZVVMValue {
    uint16_t type = ZVVM_TEXT;
    bool isNull = false;
    double number = 0;
    bool boolean = false;
    TFDateTime datetime{};
    TFDecimal decimal{};
    std::u16string text;
};

using ZVVMFunction = std::function<ZVVMValue(const ZVVMValue* args, size_t count)>;

struct ZVVMContext;
struct ZVVMCall;

ZVVMContext* zvvmContextCreate();
void zvvmContextDestroy(ZVVMContext* ctx);

// Registers a function; the name is matched ignoring case. Several functions may
// share a name with different argument types. The argument type codes must match
// those passed at resolve time exactly.
void zvvmRegisterFunction(ZVVMContext* ctx, const char16_t* name, uint16_t resultType,
                          std::vector<uint16_t> argTypes, ZVVMFunction fn);

// Finds the function for the name and argument types. Answers the call description
// (release it with zvvmFunctionRelease) and its result type, or null with the status
// ZVVM_NOT_FOUND or ZVVM_BAD_ARGUMENTS.
ZVVMCall* zvvmFunctionResolve(ZVVMContext* ctx, const char16_t* name, const uint16_t* argTypes,
                              uint16_t count, uint16_t* resultType, int* status);
// Calls the resolved function.
ZVVMValue zvvmFunctionInvoke(ZVVMCall* call, const ZVVMValue* args, size_t count);
void zvvmFunctionRelease(ZVVMCall* call);
