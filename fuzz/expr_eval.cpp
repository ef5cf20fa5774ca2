/*
 * Fuzz target of the evaluators: the input, as UTF-8, compiled as a plain expression
 * over a small table and evaluated by the evaluator of its type, and as text, for a
 * row of values, a row of null items and rows outside the buffer. Every text result
 * is released, so the heap must hold as many blocks after the evaluations as before.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/eval_items.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"

namespace {

// Row 0 holds a value in every column, row 1 only null items.
class FixedRow : public TFItemSource {
public:
    FixedRow() {
        zvshrDecimalFromText(&amount_, u"12.34");
        zvshrDateTimeMake(&date_, 2024, 2, 29, 0, 0, 0, 0);
        date_.hour = TF_TIME_NULL_HOUR;
        zvshrDateTimeMake(&time_, 1900, 1, 1, 23, 59, 59, 999999);
        time_.year = TF_DATE_NULL_YEAR;
        zvshrDateTimeMake(&stamp_, 1999, 12, 31, 12, 0, 0, 0);
    }
    int32_t rowCount() const override { return 2; }
    uint8_t columnKind(uint16_t column) const override {
        static const uint8_t kinds[] = {0, 2, 1, 4, 5, 10, 3, 11, 12};
        return column < sizeof kinds ? kinds[column] : 0;
    }
    const void* item(int32_t row, uint16_t column, bool) const override {
        if (row != 0)
            return nullptr;
        switch (column) {
        case 1: return &x_;
        case 2: return name_;
        case 3: return &date_;
        case 4: return &time_;
        case 5: return &amount_;
        case 6: return &stamp_;
        case 7: return &real_;
        case 8: return &whole_;
        default: return nullptr;
        }
    }

private:
    double x_ = -8;
    const char16_t* name_ = u"Abc  ";
    TFDecimal amount_{};
    TFDateTime date_{}, time_{}, stamp_{};
    float real_ = 0.5f;
    int32_t whole_ = -2147483647 - 1;
};

void evaluate(const TFExprNode* node, const TFEvalContext* ctx, ZVHeap* heap) {
    switch (tfExprResultType(node)) {
    case TF_TYPE_NUMBER: tfEvalDouble(node, ctx); break;
    case TF_TYPE_BOOLEAN: tfEvalBoolean(node, ctx); break;
    case TF_TYPE_DECIMAL: {
        TFDecimal d;
        tfEvalDecimal(node, ctx, &d);
        break;
    }
    case TF_TYPE_DATE:
    case TF_TYPE_TIME: {
        TFDateTime d;
        tfEvalDateTime(&d, node, ctx);
        break;
    }
    default:
        if (ZVRefString* s = tfEvalString(node, ctx))
            zvshrRefStringRelease(heap, s);
        break;
    }
    if (ZVRefString* s = tfValueToText(node, ctx))
        zvshrRefStringRelease(heap, s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    std::u16string text = zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    ZVHeap* heap = zvshrHeapCreate(0);
    TFExprContext* ctx = tfNewExprContext(heap, 0);
    tfExprContextAddColumn(ctx, u"x", 2, 0);
    tfExprContextAddColumn(ctx, u"name", 1, 40);
    tfExprContextAddColumn(ctx, u"d", 4, 0);
    tfExprContextAddColumn(ctx, u"t", 5, 0);
    tfExprContextAddColumn(ctx, u"amount", 10, 0);
    tfExprContextAddColumn(ctx, u"stamp", 3, 0);
    tfExprContextAddColumn(ctx, u"r", 11, 0);
    tfExprContextAddColumn(ctx, u"w", 12, 0);
    tfExprContextSetGroupCount(ctx, 2);
    ctx->text = text.c_str();
    char16_t error[TF_EXPR_ERROR_SIZE];
    TFAttrValue* v = tfCompileExpr(ctx, 175, false, error);
    if (v != nullptr) {
        FixedRow rows;
        TFEvalReport report;
        report.heap = heap;
        report.names = ctx;
        size_t before = zvshrHeapBlockCount(heap);
        for (int32_t row : {0, 1, -1, 2}) {
            TFEvalContext c{&report, &rows, row};
            evaluate(v->expr, &c, heap);
        }
        if (zvshrHeapBlockCount(heap) != before)
            std::abort();   // an evaluation that leaves a text behind
        tfFreeExpr(heap, v);
    }
    tfFreeExprContext(ctx);
    zvshrHeapDestroy(heap);
    return 0;
}
