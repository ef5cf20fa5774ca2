/*
 * Resolving "band=" values to band records.
 */
#include "definition/band_name.h"

#include <string>

#include "definition/band_record.h"
#include "definition/definition_readers.h"
#include "definition/group_record.h"
#include "definition/parse_context.h"
#include "definition/report_record.h"
#include "shr/lexer.h"
#include "shr/wstr.h"

namespace {

bool isOperator(const ZVRefString* token, char16_t c) { return token->text[0] == c && token->text[1] == 0; }

// The header band with the 1-based number, or null.
TFBandRecord* headerNumbered(TFReportRecord* record, int32_t number) {
    for (TFBandRecord* band = record->headerBands; band; band = band->next)
        if (int32_t(band->headerNumber) + 1 == number) return band;
    return nullptr;
}

// "header.N" or "trailer.N": the band of the group level; null when there is none.
TFBandRecord* groupBand(TFParseContext* ctx, const std::u16string& word) {
    bool header = word.rfind(u"header.", 0) == 0;
    bool trailer = word.rfind(u"trailer.", 0) == 0;
    if (!header && !trailer) return nullptr;
    std::u16string digits = word.substr(header ? 7 : 8);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of(u"0123456789") != std::u16string::npos)
        return nullptr;
    int32_t level = _wtoi(digits.c_str());
    for (TFGroupRecord* group = ctx->record->groups; group; group = group->next) {
        int32_t groupLevel = ctx->compiling ? int32_t(group->level) : int32_t(group->level) + 1;
        if (groupLevel == level) return header ? group->header : group->trailer;
    }
    return nullptr;
}

// The background or foreground band, made on first use.
TFBandRecord* layerBand(TFParseContext* ctx, TFBandRecord*& slot) {
    if (!slot) slot = tfNewBandRecord(ctx->heap, ctx->recordGroup, 0);
    return slot;
}

} // namespace

TFBandRecord* tfParseBandName(TFParseContext* ctx, int* err) {
    int wordErr = 0;
    char16_t* lowered = tfParseLowerWord(ctx, &wordErr);
    if (wordErr) {
        *err = 1;
        return nullptr;
    }
    std::u16string word(lowered);
    zvshrPoolFree(ctx->heap, lowered);
    int32_t bracket = 0;
    if (ZVRefString* op = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_OPERATOR)) {
        bool open = isOperator(op, u'[');
        zvshrRefStringRelease(ctx->heap, op);
        if (open) {
            ZVRefString* close = nullptr;
            bool ok = tfParseLong(ctx, &bracket) == 0 && (close = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_OPERATOR)) &&
                      isOperator(close, u']');
            zvshrRefStringRelease(ctx->heap, close);
            if (!ok) {
                *err = 1;
                return nullptr;
            }
        }
    }
    TFReportRecord* record = ctx->record;
    TFBandRecord* band = nullptr;
    if (bracket)
        band = word == u"header" ? headerNumbered(record, bracket) : nullptr;
    else if (word == u"detail")
        band = record->detailBand;
    else if (word == u"header")
        band = record->headerBands;
    else if (word == u"footer")
        band = record->footerBand;
    else if (word == u"summary")
        band = record->summaryBand;
    else if (word == u"background")
        band = layerBand(ctx, record->backgroundBand);
    else if (word == u"foreground")
        band = layerBand(ctx, record->foregroundBand);
    else
        band = groupBand(ctx, word);
    if (!band) *err = 1;
    return band;
}
