/*
 * The end-of-definition pass. Band colours and pointers were kept as the lexer's
 * tokens (they may name columns defined later); here they become texts on the report
 * heap, because the tokens go with the compile group.
 */
#include "definition/end_of_definition.h"

#include "definition/band_record.h"
#include "definition/group_record.h"
#include "definition/parse_context.h"
#include "definition/report_block.h"
#include "definition/report_record.h"

namespace {

// Moves a kept token's text onto the report heap and releases the token.
void settleToken(TFParseContext* ctx, ZVRefString*& token, char16_t*& text) {
    if (!token) return;
    text = zvshrPoolStrDup(ctx->heap, token->text, ctx->recordGroup);
    zvshrRefStringRelease(ctx->heap, token);
    token = nullptr;
}

void settleBand(TFParseContext* ctx, TFBandRecord* band) {
    if (!band) return;
    settleToken(ctx, band->colorToken, band->colorText);
    settleToken(ctx, band->pointerToken, band->pointerText);
}

} // namespace

int tfEndOfDefinition(TFParseContext* ctx) {
    TFReportRecord* record = ctx->record;
    uint16_t index = 0;
    record->groupHeaderHeights = 0;
    for (TFGroupRecord* group = record->groups; group; group = group->next) {
        group->level = index++;
        record->groupHeaderHeights += group->header->height;
        settleBand(ctx, group->header);
        settleBand(ctx, group->trailer);
    }
    for (TFBandRecord* band = record->headerBands; band; band = band->next) settleBand(ctx, band);
    settleBand(ctx, record->footerBand);
    settleBand(ctx, record->detailBand);
    settleBand(ctx, record->summaryBand);
    settleBand(ctx, record->backgroundBand);
    settleBand(ctx, record->foregroundBand);
    tfApplyReportBlockDefaults(ctx);
    return 0;
}
