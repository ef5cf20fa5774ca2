/*
 * Describe and Modify of band attributes. A Modify of a height to a negative or
 * unreadable value fails and leaves the height as it was, so that the caller learns
 * that nothing changed.
 */
#include "model/band_access.h"

#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object.h"
#include "model/report_record.h"

namespace {

// Reads or changes one band attribute per call: both functions turn the word into a common
// attribute id through the band's table and switch on it over the record's fields. Describe
// appends the field to the context's answer, while Modify takes "=" and the value from the
// request, stores it and sets a flag for the work that must follow.
constexpr uint16_t kRichText = 7;

} // namespace

int tfDescribeBandAttribute(TFBandRecord* band, TFBandTable table, TFDescribeContext& ctx, const char16_t* attribute) {
    uint16_t id = tfLookupBandAttribute(table, attribute);
    TFTextBuffer* answer = &ctx.answer;
    switch (id) {
    case TF_BAND_COLOR: tfDescribeAppendAttr(answer, band->color); return TF_ROUTE_DONE;
    case TF_BAND_POINTER: tfDescribeAppendAttr(answer, band->pointer); return TF_ROUTE_DONE;
    case TF_BAND_HEIGHT: tfDescribeAppendLong(answer, band->height); return TF_ROUTE_DONE;
    case TF_BAND_HEIGHT_AUTOSIZE: tfDescribeAppendYesNo(answer, band->heightAutosize); return TF_ROUTE_DONE;
    case TF_BAND_TEXT: tfDescribeAppendString(answer, band->text); return TF_ROUTE_DONE;
    default: return TF_ROUTE_UNKNOWN;
    }
}

int tfModifyBandAttribute(TFBandRecord* band, TFBandTable table, TFModifyContext& ctx, const char16_t* attribute) {
    uint16_t id = tfLookupBandAttribute(table, attribute);
    // Tested before "=" is read, so an unknown word leaves the request where it was.
    if (id == TF_KEYWORD_UNKNOWN) return TF_ROUTE_UNKNOWN;
    if (!tfModifyParseEquals(&ctx)) return TF_ROUTE_FAILED;
    int err = 0;
    int32_t height = 0;
    switch (id) {
    case TF_BAND_COLOR:
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, 0, &band->color)) return TF_ROUTE_FAILED;
        ctx.repaint = 1;
        return TF_ROUTE_DONE;
    case TF_BAND_HEIGHT:
        // Parsed into a local first: a value of -5 is refused before band->height is touched,
        // while 0 is accepted.
        if (!tfModifyParseLong(&ctx, &height) || height < 0) return TF_ROUTE_FAILED;
        band->height = height;
        ctx.relayout = 1;
        return TF_ROUTE_DONE;
    case TF_BAND_HEIGHT_AUTOSIZE: {
        int flag = tfModifyParseBoolean(&ctx, &err);
        if (err) return TF_ROUTE_FAILED;
        band->heightAutosize = uint16_t(flag);
        ctx.recompute = 1;
        return TF_ROUTE_DONE;
    }
    case TF_BAND_POINTER:
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_POINTER, 0, &band->pointer)) return TF_ROUTE_FAILED;
        ctx.record->flags |= TF_RECORD_BAND_POINTER;
        return TF_ROUTE_DONE;
    case TF_BAND_TEXT: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return TF_ROUTE_FAILED;
        // The parsed string belongs to this function until the band takes it, so here it is freed;
        // the answer is still done and band->text stays as it was.
        if (ctx.record->processing != kRichText) {
            zvshrPoolFree(ctx.heap, text);
            return TF_ROUTE_DONE;   // only the rich-text style keeps band texts
        }
        // The old text goes only after the new one was read, so a failed parse keeps it.
        zvshrPoolFree(ctx.heap, band->text);
        band->text = text;
        ctx.repaint = 1;
        return TF_ROUTE_DONE;
    }
    }
    return TF_ROUTE_UNKNOWN;
}
