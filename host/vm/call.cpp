/*
 * Calls: the records the engine's script functions get, their targets,
 * arguments, results and raised exceptions; see call.h.
 */
#include "host/vm/call.h"

#include "host/shr/wstr.h"
#include "host/vm/machine_state.h"

namespace {

// Finds the state by comparing the record's address with those of the machine's calls; a record
// that is not among them gives null, which the callers treat as no call.
zvvm::CallState* stateOf(ZVVMCallRecord* call) {
    if (!call || !call->vm) return nullptr;
    for (auto& state : call->vm->calls)
        if (&state->record == call) return state.get();
    return nullptr;
}

const zvvm::CallState* stateOf(const ZVVMCallRecord* call) { return stateOf(const_cast<ZVVMCallRecord*>(call)); }

// Moves the cursor before the caller looks at the type, so a typed reader that refuses an argument
// has still used it up: after a text read as a number, the next read gets the argument behind it.
const ZVVMHostValue* nextArgument(ZVVM* vm) {
    zvvm::CallState* state = vm ? zvvm::currentCall(vm) : nullptr;
    if (!state || state->next >= state->args.size()) return nullptr;
    return &state->args[state->next++];
}

void setFlag(int32_t* out, bool on) {
    if (out) *out = on ? 1 : 0;
}

} // namespace

ZVVMCallRecord* zvvmCallBegin(ZVVM* vm, ZVVMObject* target, const ZVVMHostValue* args, uint16_t count) {
    if (!vm) return nullptr;
    auto state = std::make_unique<zvvm::CallState>();
    state->record = ZVVMCallRecord{++vm->callsMade, vm, count, vm->group, vm->heap};
    // A target the machine does not know is treated like none: no reference is taken and the call
    // runs without a target.
    if (ZVVMObject* o = zvvm::find(vm->objects, target)) {
        ++o->references;
        state->target = o;
        state->holdsTarget = true;
    }
    // Without an array the count is dropped, so the record reports 0 even when the caller passed
    // 3.
    if (!args) count = 0;
    state->record.argumentCount = count;
    // A by-reference argument stays the caller's: the call stores into its cell.
    for (uint16_t i = 0; i < count; ++i)
        state->args.push_back((args[i].flags & ZVVM_FLAG_REFERENCE) ? args[i] : zvvm::ownCopy(vm, args[i]));
    // The record lies inside the state, which the list holds by pointer, so its address stays good
    // while nested calls are added.
    vm->calls.push_back(std::move(state));
    return &vm->calls.back()->record;
}

const ZVVMHostValue* zvvmCallResult(const ZVVMCallRecord* call) {
    const zvvm::CallState* state = stateOf(call);
    return state && state->hasResult ? &state->result : nullptr;
}

bool zvvmCallTakeResult(ZVVMCallRecord* call, ZVVMHostValue* out) {
    zvvm::CallState* state = stateOf(call);
    if (!state || !state->hasResult || !out) return false;
    *out = state->result;
    // Clearing the flag hands over ownership: zvvmCallEnd then leaves the result alone.
    state->hasResult = false;
    return true;
}

const ZVVMRaised* zvvmCallRaised(const ZVVMCallRecord* call) {
    const zvvm::CallState* state = stateOf(call);
    return state && state->raised ? &*state->raised : nullptr;
}

void zvvmCallEnd(ZVVMCallRecord* call) {
    zvvm::CallState* state = stateOf(call);
    if (!state) return;
    // The machine, and further down the target, are copied out because erasing the state destroys
    // the record.
    ZVVM* vm = call->vm;
    for (ZVVMHostValue& arg : state->args)
        if (!(arg.flags & ZVVM_FLAG_REFERENCE)) zvvm::releaseOwned(vm, &arg);
    if (state->hasResult) zvvm::releaseOwned(vm, &state->result);
    ZVVMObject* target = state->holdsTarget ? state->target : nullptr;
    for (auto it = vm->calls.begin(); it != vm->calls.end(); ++it) {
        if (it->get() != state) continue;
        vm->calls.erase(it);
        break;
    }
    // Last: destroying the target may run a class destroy function, a call of its own.
    if (target) zvvm::dropObject(vm, target);
}

int32_t zvvmGetCallTarget(ZVVM* vm, ZVVMObject** target, int32_t* isNull) {
    zvvm::CallState* state = vm ? zvvm::currentCall(vm) : nullptr;
    ZVVMObject* t = state ? state->target : nullptr;
    if (target) *target = t;
    setFlag(isNull, !t);
    return t ? 1 : 0;
}

const ZVVMHostValue* zvvmNextArg(ZVVM* vm) { return nextArgument(vm); }

char16_t* zvvmGetStringArg(ZVVM* vm, int32_t* isNull) {
    const ZVVMHostValue* v = nextArgument(vm);
    if (!v || zvvmIsNull(*v) || v->type != ZVVM_TEXT || !v->value) {
        setFlag(isNull, true);
        return nullptr;
    }
    setFlag(isNull, false);
    return zvshrPoolStrDup(vm->heap, static_cast<const char16_t*>(zvvmValueData(vm, v)), vm->group);
}

int32_t zvvmGetNumberArg(ZVVM* vm, int32_t* isNull) {
    const ZVVMHostValue* v = nextArgument(vm);
    if (!v || zvvmIsNull(*v) || !zvvmIsNumericType(vm, v->type)) {
        // 0 is also a valid number, so isNull is what tells a refused argument from a real 0.
        setFlag(isNull, true);
        return 0;
    }
    setFlag(isNull, false);
    return zvvmValueToLong(vm, v);
}

int32_t zvvmSetReturnValue(ZVVM* vm, const ZVVMHostValue* value) {
    if (!vm || !value) return 0;
    // Ownership is taken before the call is looked up, so that a value with no call to go to can
    // be released here rather than leak.
    zvvm::takeOver(vm, *value);
    ZVVMHostValue taken = *value;
    zvvm::CallState* state = zvvm::currentCall(vm);
    if (!state) {
        zvvm::releaseOwned(vm, &taken);
        return 0;
    }
    // A second result replaces the first, which is released before it is overwritten.
    if (state->hasResult) zvvm::releaseOwned(vm, &state->result);
    state->result = taken;
    state->hasResult = true;
    return 1;
}

int32_t zvvmReturnDouble(ZVVM* vm, double value, int32_t isNull) {
    if (!vm) return 0;
    ZVVMHostValue v = zvvmDoubleValue(vm, value);
    if (isNull) v.flags |= ZVVM_FLAG_NULL;
    return zvvmSetReturnValue(vm, &v);
}

int32_t zvvmReturnDecimal(ZVVM* vm, TFDecimal* block) {
    if (!vm) return 0;
    if (!block) {
        ZVVMHostValue none = zvvmNullValue(ZVVM_DECIMAL);
        return zvvmSetReturnValue(vm, &none);
    }
    // A block the machine does not own, such as one on the caller's stack, is not its to release,
    // so the contents are copied. An owned block goes into the result as it is.
    if (!zvvm::ownsBlock(vm, block)) {
        ZVVMHostValue copy = zvvmDecimalValue(vm, *block);
        return zvvmSetReturnValue(vm, &copy);
    }
    uint16_t flags = uint16_t(ZVVM_FLAGS_DECIMAL | (tfDecimalIsNull(*block) ? ZVVM_FLAG_NULL : 0));
    ZVVMHostValue v{reinterpret_cast<intptr_t>(block), flags, ZVVM_DECIMAL};
    return zvvmSetReturnValue(vm, &v);
}
