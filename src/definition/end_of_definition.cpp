/*
 * The end-of-definition pass. Band colours and pointers were kept as the lexer's
 * tokens; now that every column is known they compile (equal texts into one shared
 * value), computed columns get their expressions and types, the values that did not
 * compile while the text was read are compiled again, and the computed fields'
 * formats take the types of the values their expressions give.
 */
#include "definition/end_of_definition.h"

#include "definition/report_block.h"
#include "expr/attr_value.h"
#include "expr/deferred_compile.h"
#include "expr/expr_context.h"
#include "model/attr_parse.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/compute_object.h"
#include "objects/computed_columns.h"

namespace {

// Compiles a kept token as the kind, shares the value, and releases the token.
void settleToken(TFParseContext* ctx, ZVRefString*& token, TFAttrValue*& value, int kind) {
    if (!token) return;
    value = tfParseRegisterExpr(ctx, tfCompileAttrText(ctx, token->text, kind));
    zvshrRefStringRelease(ctx->heap, token);
    token = nullptr;
}

void settleBand(TFParseContext* ctx, TFBandRecord* band) {
    if (!band) return;
    settleToken(ctx, band->colorToken, band->color, TF_ATTR_WHOLE);
    settleToken(ctx, band->pointerToken, band->pointer, TF_ATTR_POINTER);
}

// A computed column's expression; its result gives the column's type and width.
void compileComputedColumns(TFParseContext* ctx, TFTableBlock* table) {
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        TFTableColumn& column = table->columns[c];
        if (!column.computeText) continue;
        column.compute = tfCompileAttrText(ctx, column.computeText, TF_ATTR_ANY);
        if (tfAttrIsCompileLater(column.compute)) continue;
        column.type = uint8_t(ctx->exprContext->valueKind);
        column.width = ctx->exprContext->widthBound;
    }
}

} // namespace

int tfEndOfDefinition(TFParseContext* ctx) {
    TFReportRecord* record = ctx->record;
    uint16_t index = 0;
    record->groupHeaderHeights = 0;
    for (TFGroupRecord* group = record->groups; group; group = group->next) {
        group->level = index++;
        record->groupHeaderHeights += group->header->height;
    }
    tfExprContextSetGroupCount(ctx->exprContext, record->groupCount);
    for (TFBandRecord* band = record->headerBands; band; band = band->next) settleBand(ctx, band);
    settleBand(ctx, record->footerBand);
    settleBand(ctx, record->detailBand);
    settleBand(ctx, record->summaryBand);
    settleBand(ctx, record->backgroundBand);
    settleBand(ctx, record->foregroundBand);
    compileComputedColumns(ctx, record->table);
    ctx->pendingDeferred = 0;
    tfCompileDeferredAttrs(ctx->exprContext, ctx->deferredAttrs);
    // The computed fields' formats follow the values their expressions now give.
    tfForEachObject(record, [](TFObjectRecord* field, void* parse) {
        tfSettleComputeFormat(static_cast<TFParseContext*>(parse), field);
    }, ctx);
    tfComputedColumnsToFields(ctx);
    tfApplyReportBlockDefaults(ctx);
    return 0;
}
