/*
 * Script errors and their raising in a call; see error.h.
 */
#include "host/vm/error.h"

#include "host/vm/machine_state.h"

ZVVMError* zvvmCreateError(ZVVM* vm, int32_t number, const char16_t* text) {
    if (!vm) return nullptr;
    // The text is copied before the record is made: should the copy throw, the table holds no
    // half-filled error.
    std::u16string kept = text ? text : u"";
    ZVVMError* e = vm->errors.make();
    e->number = number;
    e->text = std::move(kept);
    return e;
}

ZVVMHostValue zvvmErrorNumberValue(ZVVM* vm, const ZVVMError* error) {
    const ZVVMError* e = vm ? zvvm::find(vm->errors, error) : nullptr;
    return e ? zvvmLongValue(e->number) : zvvmNullValue(ZVVM_LONG);
}

const char16_t* zvvmErrorText(ZVVM* vm, const ZVVMError* error) {
    const ZVVMError* e = vm ? zvvm::find(vm->errors, error) : nullptr;
    // The pointer leads into the error's own string, so it ends with the error.
    return e ? e->text.c_str() : u"";
}

int32_t zvvmThrowError(ZVVM* vm, ZVVMError* error) {
    const ZVVMError* e = vm ? zvvm::find(vm->errors, error) : nullptr;
    zvvm::CallState* call = vm ? zvvm::currentCall(vm) : nullptr;
    if (!e || !call) return 0;
    // Number and text are copied, so the error may be released once thrown. Throwing 5 and then 7
    // leaves 5 raised, and both throws answer 1.
    if (!call->raised) call->raised = ZVVMRaised{u"TFRuntimeError", e->number, e->text};
    return 1;
}

void zvvmReleaseError(ZVVM* vm, ZVVMError* error) {
    if (vm) vm->errors.erase(error);
}
