/*
 * The report block's reader for the properties that choose the report object. The
 * parse context remembers whether selected.mouse was written, so that its default
 * can follow the processing style once the whole block is known.
 */
#include "definition/report_block.h"

#include "definition/definition_readers.h"
#include "definition/keyword_table.h"
#include "definition/parse_context.h"
#include "definition/report_record.h"
#include "shr/lexer.h"

namespace {

enum ReportAttr : uint16_t { PROCESSING = 13, SELECTED_MOUSE = 43, UNITS = 46 };

const TFKeyword kReportKeywords[] = {
    {u"PROCESSING", tfListedKeyword(PROCESSING)},
    {u"SELECTED.MOUSE", tfListedKeyword(SELECTED_MOUSE)},
    {u"UNITS", tfListedKeyword(UNITS)},
};
constexpr uint16_t kReportKeywordCount = sizeof(kReportKeywords) / sizeof(kReportKeywords[0]);

int readAttr(TFParseContext* ctx, uint16_t id) {
    TFReportRecord* record = ctx->record;
    int32_t n = 0;
    int err = 0;
    switch (id) {
    case PROCESSING:
        if (tfParseLong(ctx, &n) != 0 || n < 0 || n > 9) return 1;
        record->processing = uint16_t(n);
        return 0;
    case UNITS:
        if (tfParseLong(ctx, &n) != 0 || n < 0 || n > 3) return 1;
        record->units = uint16_t(n);
        return 0;
    case SELECTED_MOUSE: {
        int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        record->state1 = yes ? record->state1 | TF_STATE1_SELECTED_MOUSE : record->state1 & ~TF_STATE1_SELECTED_MOUSE;
        ctx->selectedMouseGiven = 1;
        return 0;
    }
    }
    return 1;
}

} // namespace

int tfParseReportBlock(TFParseContext* ctx) {
    for (;;) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (!word) return 0;
        uint16_t id = tfLookupKeyword(word->text, kReportKeywords, kReportKeywordCount);
        if (id == TF_KEYWORD_UNKNOWN) {
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
            return 1;
        }
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx)) return 1;
        if (readAttr(ctx, id)) return 1;
    }
}

void tfApplyReportBlockDefaults(TFParseContext* ctx) {
    TFReportRecord* record = ctx->record;
    if (ctx->selectedMouseGiven) return;
    if (tfIsGridLikeStyle(record))
        record->state1 |= TF_STATE1_SELECTED_MOUSE;
    else
        record->state1 &= ~TF_STATE1_SELECTED_MOUSE;
}
