/*
 * Fuzz target of the expression compiler: the input, as UTF-8, compiled in a small
 * report context as a plain expression, as an attribute with its tab form and as a
 * list; every compiled value is freed again and must leave the heap as it found it.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "host/vm/vm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text = zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    ZVHeap* heap = zvshrHeapCreate(0);
    TFExprContext* ctx = tfNewExprContext(heap, 0);
    tfExprContextAddColumn(ctx, u"x", 2, 0);
    tfExprContextAddColumn(ctx, u"name", 1, 40);
    tfExprContextAddColumn(ctx, u"d", 4, 0);
    tfExprContextAddColumn(ctx, u"t", 5, 0);
    tfExprContextAddColumn(ctx, u"amount", 10, 0);
    tfExprContextAddColumn(ctx, u"stamp", 3, 0);
    tfExprContextAddArgument(ctx, u"arg", 1, false);
    tfExprContextSetGroupCount(ctx, 2);
    ZVVMContext* vm = zvvmContextCreate();
    zvvmRegisterFunction(vm, u"f", 4, {4}, [](const ZVVMValue*, size_t) { return ZVVMValue{}; });
    tfExprContextSetHostCalls(ctx, vm);
    size_t before = zvshrHeapBlockCount(heap);

    ctx->text = text.c_str();
    char16_t error[TF_EXPR_ERROR_SIZE];
    const struct {
        int kind;
        bool split;
    } runs[] = {{175, false}, {36, true}, {34, true}, {37, true}, {182, false}};
    for (const auto& run : runs) {
        TFAttrValue* v = tfCompileExpr(ctx, run.kind, run.split, error);
        if (v == nullptr) {
            // Nodes of a failed compile stay on the heap until it goes.
            before = zvshrHeapBlockCount(heap);
            continue;
        }
        tfExprNodeSize(v);
        tfExprMaxLength(ctx, v->expr);
        tfFreeExpr(heap, v);
        if (zvshrHeapBlockCount(heap) != before)
            std::abort();   // a value that does not free all it holds
    }
    tfFreeExprContext(ctx);
    zvvmContextDestroy(vm);
    zvshrHeapDestroy(heap);
    return 0;
}
