/*
 * Script errors of the host's virtual machine: an error object carries a number
 * and a text; throwing it raises a script exception of the class
 * "TFRuntimeError" in the innermost call, which the script (a test) reads from
 * the call (zvvmCallRaised). No C++ exception is thrown: the engine's function
 * returns as usual and the exception is the call's outcome.
 */
#pragma once
#include <cstdint>

#include "host/vm/host_value.h"

struct ZVVM;
struct ZVVMError;

// A new error object; the caller releases it with zvvmReleaseError.
ZVVMError* zvvmCreateError(ZVVM* vm, int32_t number, const char16_t* text);
// The error's number as {number, 0x1D00, 2}; its text ("" for none).
ZVVMHostValue zvvmErrorNumberValue(ZVVM* vm, const ZVVMError* error);
const char16_t* zvvmErrorText(ZVVM* vm, const ZVVMError* error);
// Raises the error in the innermost call (a call raises once: the first error
// stays). Answers 1, or 0 without a call or for no error of the machine.
int32_t zvvmThrowError(ZVVM* vm, ZVVMError* error);
void zvvmReleaseError(ZVVM* vm, ZVVMError* error);
