/*
 * The report's expression context and compile (see report_expr.h).
 */
#include "model/report_expr.h"

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

// Keeps one compile context per report, built on first need and stored in the record for later
// compiles to reuse. A build takes columns and arguments from the table, then named computes and
// column objects from a walk over the bands, then the group count and the host calls. The three
// compile entries differ in how a failure is told: in a box, not at all, or in the caller's
// buffer. None of them renews a context that is already there; after a change to the table or the
// objects, tfBuildExprContext has to run again.
TFExprContext* contextOf(TFReportRecord* record) {
    if (!record->exprContext) tfBuildExprContext(record);
    return record->exprContext;
}

// Calls visit with every named object of the report's bands, in band order.
void forEachNamedObject(const TFReportRecord* record, const std::function<void(const TFObjectRecord*)>& visit) {
    auto visitBand = [&](const TFBandRecord* band) {
        // The report's band pointers may be null, as when it has no background band; such a band
        // adds nothing.
        if (!band) return;
        for (const TFObjectRecord* o = band->firstObject; o; o = o->next)
            if (o->name) visit(o);
    };
    for (const TFBandRecord* header = record->headerBands; header; header = header->next) visitBand(header);
    visitBand(record->detailBand);
    visitBand(record->summaryBand);
    visitBand(record->footerBand);
    for (const TFGroupRecord* g = record->groups; g; g = g->next) {
        visitBand(g->header);
        visitBand(g->trailer);
    }
    visitBand(record->backgroundBand);
    visitBand(record->foregroundBand);
}

// The computed fields and the column objects expressions name.
void addNamedObjects(TFExprContext* ctx, const TFReportRecord* record) {
    forEachNamedObject(record, [ctx](const TFObjectRecord* o) {
        // The kind tells which record the object really is, so it must be tested before the cast.
        if (o->kind == TF_OBJ_COMPUTE)
            tfExprContextAddComputedField(ctx, o->name, reinterpret_cast<const TFComputeRecord*>(o)->expression);
        else if (o->kind == TF_OBJ_COLUMN)
            tfExprContextAddColumnObject(ctx, o->name, reinterpret_cast<const TFColumnRecord*>(o)->columnId);
    });
}

} // namespace

void tfForEachComputedField(const TFReportRecord* record, const std::function<void(const TFComputeRecord*)>& visit) {
    forEachNamedObject(record, [&](const TFObjectRecord* o) {
        if (o->kind == TF_OBJ_COMPUTE) visit(reinterpret_cast<const TFComputeRecord*>(o));
    });
}

void tfExprContextAddTable(TFExprContext* ctx, const TFTableBlock* table) {
    // Entry 0 is left out: with a descriptorCount of 4, columns 1, 2 and 3 are added.
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        const TFTableColumn& column = table->columns[c];
        // No number is passed along, so a computed column is added nameless to hold its place;
        // leaving out a computed column 2 would make column 3 the second one added.
        tfExprContextAddColumn(ctx, column.computeText ? nullptr : column.name, column.type, int32_t(column.width));
    }
    for (uint16_t a = 0; a < table->argumentCount; ++a) {
        const TFRetrieveArg& arg = table->arguments[a];
        tfExprContextAddArgument(ctx, arg.name, uint8_t(arg.type), arg.isList != 0);
    }
}

void tfBuildExprContext(TFReportRecord* record) {
    // From here until the assignment at the end the record still holds the released pointer, so
    // nothing called in between may read record->exprContext.
    tfFreeExprContext(record->exprContext);
    TFExprContext* ctx = tfNewExprContext(record->heap, record->groupTag);
    if (record->table) tfExprContextAddTable(ctx, record->table);
    addNamedObjects(ctx, record);
    tfExprContextSetGroupCount(ctx, record->groupCount);
    tfExprContextSetHostCalls(ctx, static_cast<ZVVMContext*>(record->hostCallContext));
    record->exprContext = ctx;
}

TFAttrValue* tfCompileReportExpr(TFReportRecord* record, const char16_t* text, int kind, bool force) {
    bool prompts = (record->state2 & TF_STATE2_NO_USER_PROMPTS) == 0;
    // Force lifts only the nested child's silence; a report that forbids prompts stays quiet even
    // with force set.
    bool show = prompts && (force || (record->state2 & TF_STATE2_NESTED_CHILD) == 0);
    return tfCompileExprShowingError(contextOf(record), text, kind, record->messageTitle, show);
}

TFAttrValue* tfCompileReportExprQuietly(TFReportRecord* record, const char16_t* text, int kind) {
    return tfCompileExprShowingError(contextOf(record), text, kind, record->messageTitle, false);
}

TFAttrValue* tfCompileReportExprForCheck(TFReportRecord* record, const char16_t* text, int kind, char16_t* error) {
    TFExprContext* ctx = contextOf(record);
    const char16_t* saved = ctx->text;
    // The context outlives this compile, so its text is swapped in for the one call and put back
    // afterwards, whether or not the compile succeeded.
    ctx->text = text;
    TFAttrValue* value = tfCompileExpr(ctx, kind, kind == TF_ATTR_WHOLE || kind == TF_ATTR_FORMAT, error);
    ctx->text = saved;
    return value;
}
