/*
 * Band block reading. The attributes are read into a scratch record first; a header
 * block with a number above 1 becomes a new band record linked in order of header
 * numbers. Colours and pointers stay tokens until the deferred pass compiles them.
 */
#include "definition/band_reader.h"

#include "host/shr/lexer.h"
#include "model/band_keywords.h"
#include "model/band_record.h"
#include "model/definition_readers.h"
#include "model/keyword_table.h"
#include "model/parse_context.h"
#include "model/report_record.h"

namespace {

constexpr uint16_t kRichText = 7;

// Replaces a kept token, releasing the old one.
void keepToken(TFParseContext* ctx, ZVRefString*& slot, ZVRefString* token) {
    zvshrRefStringRelease(ctx->heap, slot);
    slot = token;
}

// Reads one attribute's value into the scratch band; 0 or a nonzero status.
int readAttr(TFParseContext* ctx, uint16_t id, TFBandRecord& band) {
    bool richText = ctx->record->processing == kRichText;
    int status = 0;
    int err = 0;
    switch (id) {
    case TF_BAND_COLOR:
    case TF_BAND_POINTER: {
        ZVRefString* token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_STRING);
        // A colour may also be written as a bare number, as the report block takes it.
        if (!token && id == TF_BAND_COLOR) token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_INTEGER);
        if (!token) return 1;
        keepToken(ctx, id == TF_BAND_COLOR ? band.colorToken : band.pointerToken, token);
        if (id == TF_BAND_POINTER) ctx->record->flags |= TF_RECORD_BAND_POINTER;
        break;
    }
    case TF_BAND_HEIGHT:
        status = tfParseLong(ctx, &band.height);
        if (status) return status;
        break;
    case TF_BAND_HEIGHT_AUTOSIZE:
        band.heightAutosize = uint16_t(tfParseBoolean(ctx, &err));
        if (err) return 1;
        break;
    case TF_BAND_TEXT:
        band.text = tfParseString(ctx);
        if (!band.text) return 1;
        return richText ? 0 : 1;
    }
    return richText ? 1 : 0;
}

int readAttrs(TFParseContext* ctx, TFBandBlock block, TFBandRecord& band) {
    TFBandTable table = block == TF_BLOCK_SUMMARY ? TF_BANDS_SUMMARY
                      : block == TF_BLOCK_HEADER  ? TF_BANDS_HEADER
                                                  : TF_BANDS_DETAIL_FOOTER;
    for (;;) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (!word) return 0;
        uint16_t id = tfLookupBandAttribute(table, word->text);
        if (id == TF_KEYWORD_UNKNOWN) {
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
            return 1;
        }
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx)) return 1;
        int status = readAttr(ctx, id, band);
        if (status) return status;
    }
}

// Moves what a block set into the band record, releasing tokens it replaces.
void applyAttrs(TFParseContext* ctx, const TFBandRecord& read, TFBandRecord* band) {
    band->height = read.height;
    band->heightAutosize = read.heightAutosize;
    if (read.colorToken) keepToken(ctx, band->colorToken, read.colorToken);
    if (read.pointerToken) keepToken(ctx, band->pointerToken, read.pointerToken);
    if (read.text) band->text = read.text;
}

// Links a further header band before the first band whose number is not smaller.
// The walk starts at the last band: definitions write their headers in order, so
// the place is found at once.
void linkHeader(TFParseContext* ctx, TFBandRecord* band) {
    TFReportRecord* record = ctx->record;
    if (!ctx->lastHeader) ctx->lastHeader = record->headerBands;
    TFBandRecord* last = ctx->lastHeader;
    while (last && last->headerNumber >= band->headerNumber) last = last->previous;
    TFBandRecord* at = last ? last->next : record->headerBands;
    band->previous = last;
    band->next = at;
    if (at)
        at->previous = band;
    else
        ctx->lastHeader = band;
    if (last)
        last->next = band;
    else
        record->headerBands = band;
}

TFBandRecord* blockBand(TFReportRecord* record, TFBandBlock block) {
    switch (block) {
    case TF_BLOCK_DETAIL: return record->detailBand;
    case TF_BLOCK_FOOTER: return record->footerBand;
    case TF_BLOCK_SUMMARY: return record->summaryBand;
    case TF_BLOCK_HEADER: return record->headerBands;
    }
    return nullptr;
}

} // namespace

int tfParseBandBlock(TFParseContext* ctx, TFBandBlock block, int headerNumber) {
    bool newHeader = block == TF_BLOCK_HEADER && headerNumber > 1;
    const TFBandRecord* existing = blockBand(ctx->record, block);
    TFBandRecord read{};
    read.height = newHeader ? 0 : existing->height;
    read.heightAutosize = newHeader ? 0 : existing->heightAutosize;
    int status = readAttrs(ctx, block, read);
    if (status) {
        zvshrRefStringRelease(ctx->heap, read.colorToken);
        zvshrRefStringRelease(ctx->heap, read.pointerToken);
        return status;
    }
    if (!newHeader) {
        applyAttrs(ctx, read, blockBand(ctx->record, block));
        return 0;
    }
    TFBandRecord* band = tfNewBandRecord(ctx->heap, 0, 0);
    band->headerNumber = uint16_t(headerNumber - 1);
    applyAttrs(ctx, read, band);
    linkHeader(ctx, band);
    return 0;
}
