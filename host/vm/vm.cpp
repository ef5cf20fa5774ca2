/*
 * The registry of host functions behind vm.h: a list of named, typed callables per
 * host call context.
 */
#include "host/vm/vm.h"

#include <memory>

#include "host/shr/wstr.h"

struct ZVVMEntry {
    std::u16string name;
    uint16_t resultType;
    std::vector<uint16_t> argTypes;
    ZVVMFunction fn;
};

struct ZVVMContext {
    std::vector<std::unique_ptr<ZVVMEntry>> functions;
};

struct ZVVMCall {
    const ZVVMEntry* entry;
};

ZVVMContext* zvvmContextCreate() { return new ZVVMContext; }

void zvvmContextDestroy(ZVVMContext* ctx) { delete ctx; }

void zvvmRegisterFunction(ZVVMContext* ctx, const char16_t* name, uint16_t resultType,
                          std::vector<uint16_t> argTypes, ZVVMFunction fn) {
    auto entry = std::make_unique<ZVVMEntry>();
    entry->name = name;
    entry->resultType = resultType;
    entry->argTypes = std::move(argTypes);
    entry->fn = std::move(fn);
    ctx->functions.push_back(std::move(entry));
}

ZVVMCall* zvvmFunctionResolve(ZVVMContext* ctx, const char16_t* name, const uint16_t* argTypes,
                              uint16_t count, uint16_t* resultType, int* status) {
    *status = ZVVM_NOT_FOUND;
    if (ctx == nullptr || name == nullptr)
        return nullptr;
    for (const auto& entry : ctx->functions) {
        if (_wcsicmp(entry->name.c_str(), name) != 0)
            continue;
        *status = ZVVM_BAD_ARGUMENTS;
        if (entry->argTypes.size() != count)
            continue;
        bool fits = true;
        for (uint16_t i = 0; i < count && fits; ++i)
            fits = entry->argTypes[i] == argTypes[i];
        if (!fits)
            continue;
        *status = ZVVM_OK;
        *resultType = entry->resultType;
        return new ZVVMCall{entry.get()};
    }
    return nullptr;
}

ZVVMValue zvvmFunctionInvoke(ZVVMCall* call, const ZVVMValue* args, size_t count) {
    return call->entry->fn(args, count);
}

void zvvmFunctionRelease(ZVVMCall* call) { delete call; }
