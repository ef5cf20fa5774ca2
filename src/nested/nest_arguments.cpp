/*
 * Building a child's nest arguments (nest_arguments.h).
 */
#include "nested/nest_arguments.h"

#include "expr/attr_eval.h"
#include "expr/eval.h"
#include "expr/expr_node.h"
#include "expr/values.h"
#include "host/shr/heap.h"
#include "host/shr/refstring.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/report_eval.h"

namespace {

// Declared argument types as the child's table gives them, the same codes as TFNestArgument::type.
// A code outside this set makes evaluate answer false.
enum : int32_t { kString = 1, kNumber = 2, kDateTime = 3, kDate = 4, kTime = 5, kDecimal = 10 };

// The kind of value the expression gives (an attribute opcode).
int kindOf(const TFAttrValue* value) {
    // A specific opcode already tells the kind; only the general one needs the expression's result
    // type. An unlisted result type gives 0, which fits no typed argument, though a string
    // argument still takes it.
    if (value->opcode != TF_OP_ATTR_ANY) return value->opcode;
    switch (tfExprResultType(value->expr)) {
    case TF_TYPE_TEXT: return TF_OP_ATTR_TEXT;
    case TF_TYPE_NUMBER: return TF_OP_ATTR_NUMBER;
    case TF_TYPE_DECIMAL: return TF_OP_ATTR_DECIMAL;
    // A date result counts as a datetime, so it fits both datetime and date arguments.
    case TF_TYPE_DATE: return TF_OP_ATTR_DATETIME;
    case TF_TYPE_TIME: return TF_OP_ATTR_TIME;
    default: return 0;
    }
}

bool isNumeric(int kind) {
    return kind == TF_OP_ATTR_NUMBER || kind == TF_OP_ATTR_WHOLE || kind == TF_OP_ATTR_DECIMAL;
}

// One argument of the declared type from the expression; false when the kinds do not fit.
bool evaluate(TFAttrValue* value, int32_t type, const TFEvalContext& ctx, ZVHeap* heap, TFNestArgument* out) {
    out->type = type;
    const int kind = kindOf(value);
    switch (type) {
    case kString: {
        // A string argument takes an expression of whatever kind, as `kind` is not checked here.
        // An empty text counts as null.
        ZVRefString* s = tfEvalString(value, &ctx);
        out->isNull = !s || !*s->text;
        // The text is copied before the release below, after which `s` may be gone.
        if (s) out->text = s->text;
        if (s) zvshrRefStringRelease(heap, s);
        return true;
    }
    case kNumber:
        if (!isNumeric(kind)) return false;
        out->number = tfEvalDouble(value, &ctx);
        out->isNull = tfNumberIsNull(out->number);
        return true;
    case kDecimal:
        if (!isNumeric(kind)) return false;
        tfEvalDecimal(value, &ctx, &out->decimal);
        out->isNull = tfDecimalIsNull(out->decimal);
        return true;
    case kDateTime:
    case kDate:
        // The opcode written below stays in the parent's expression, so the next build for the
        // same date argument arrives with TF_OP_ATTR_DATE. The second test lets that through;
        // without it only the first retrieve would work.
        if (kind != TF_OP_ATTR_DATETIME && !(type == kDate && kind == TF_OP_ATTR_DATE)) return false;
        // A datetime bound to a date argument is a date expression from here on.
        if (type == kDate) value->opcode = TF_OP_ATTR_DATE;
        tfEvalDateTime(&out->dateTime, value, &ctx);
        if (type == kDate) {
            // A date argument loses its time of day: 14:30:15 becomes 00:00:00.
            out->dateTime.hour = out->dateTime.minute = out->dateTime.second = 0;
            out->dateTime.microseconds = 0;
        }
        out->isNull = tfDateIsNull(out->dateTime);
        return true;
    case kTime:
        if (kind != TF_OP_ATTR_TIME) return false;
        tfEvalDateTime(&out->dateTime, value, &ctx);
        out->isNull = tfTimeIsNull(out->dateTime);
        return true;
    default:
        return false;
    }
}

const void* valueOf(const TFNestArgument& a) {
    // A null argument goes to the retrieve as a null pointer, not as an empty text or a zero.
    if (a.isNull) return nullptr;
    switch (a.type) {
    case kString: return a.text.c_str();
    case kNumber: return &a.number;
    case kDecimal: return &a.decimal;
    default: return &a.dateTime;
    }
}

}  // namespace

bool tfBuildNestArguments(TFReportRecord* parent, int32_t row, const TFReportRecord* child,
                          TFNestArguments* expressions, TFNestArgumentArray* out) {
    const TFTableBlock* table = child->table;
    // A child without a table declares no arguments, so it needs an expression list with a count
    // of 0. A null list is refused even then.
    const uint16_t declared = table ? table->argumentCount : 0;
    if (!expressions || expressions->count != declared) return false;
    TFRecordAttrReport attrs(parent, row);
    const TFAttrReport* report = attrs.get();
    const TFEvalContext ctx{&report->eval, report->items, row};
    // Sized once before the loop, because the items made below point into these elements; adding
    // to `values` afterwards could move them. A copy of the array would likewise point into the
    // original.
    out->values.assign(declared, {});
    for (uint16_t i = 0; i < declared; ++i) {
        const TFRetrieveArg& arg = table->arguments[i];
        TFAttrValue* value = expressions->values[i];
        // One misfit ends the build with `values` partly filled and `items` not rebuilt, so the
        // block is usable only after true.
        if (!value || arg.isList || !evaluate(value, arg.type, ctx, parent->heap, &out->values[i])) return false;
    }
    out->items.clear();
    for (const TFNestArgument& a : out->values) out->items.push_back({a.type, valueOf(a)});
    return true;
}
