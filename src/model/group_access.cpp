/*
 * Describe and Modify of a group's band attributes. A header height is stored as
 * given, negative values included; an unreadable height fails and changes nothing,
 * so that the caller learns that the clause did not apply.
 */
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/group.h"
#include "model/group_keywords.h"
#include "model/group_record.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/report_object.h"
#include "model/report_record.h"

int TFGroup::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    uint16_t id = tfLookupKeyword(attribute, tfGroupKeywords, tfGroupKeywordCount);
    TFTextBuffer* answer = &ctx.answer;
    const TFBandRecord* header = record_->header;
    const TFBandRecord* trailer = record_->trailer;
    switch (id) {
    case TF_GK_HEADER_COLOR: tfDescribeAppendAttr(answer, header->color); return TF_ROUTE_DONE;
    case TF_GK_HEADER_POINTER: tfDescribeAppendAttr(answer, header->pointer); return TF_ROUTE_DONE;
    case TF_GK_TRAILER_COLOR: tfDescribeAppendAttr(answer, trailer->color); return TF_ROUTE_DONE;
    case TF_GK_TRAILER_POINTER: tfDescribeAppendAttr(answer, trailer->pointer); return TF_ROUTE_DONE;
    case TF_GK_HEADER_HEIGHT: tfDescribeAppendLong(answer, header->height); return TF_ROUTE_DONE;
    case TF_GK_TRAILER_HEIGHT: tfDescribeAppendLong(answer, trailer->height); return TF_ROUTE_DONE;
    case TF_GK_HEADER_AUTOSIZE: tfDescribeAppendYesNo(answer, header->heightAutosize); return TF_ROUTE_DONE;
    case TF_GK_TRAILER_AUTOSIZE: tfDescribeAppendYesNo(answer, trailer->heightAutosize); return TF_ROUTE_DONE;
    case TF_GK_HEADER_SUPPRESS: tfDescribeAppendYesNo(answer, record_->headerSuppress); return TF_ROUTE_DONE;
    case TF_KEYWORD_UNKNOWN: return TF_ROUTE_UNKNOWN;
    default: return TF_ROUTE_FAILED;   // by, level, newpage, resetpagecount, sort
    }
}

namespace {


bool readFlag(TFModifyContext& ctx, uint16_t& slot) {
    int err = 0;
    int flag = tfModifyParseBoolean(&ctx, &err);
    if (err) return false;
    slot = uint16_t(flag);
    return true;
}

} // namespace

int TFGroup::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    uint16_t id = tfLookupKeyword(attribute, tfGroupKeywords, tfGroupKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return TF_ROUTE_UNKNOWN;
    if (!tfModifyParseEquals(&ctx)) return TF_ROUTE_FAILED;
    TFBandRecord* header = record_->header;
    TFBandRecord* trailer = record_->trailer;
    TFTabulaform* report = ctx.record->reportObject;
    int32_t height = 0;
    uint16_t flag = 0;
    switch (id) {
    case TF_GK_HEADER_COLOR:
    case TF_GK_TRAILER_COLOR:
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, 0, id == TF_GK_HEADER_COLOR ? &header->color : &trailer->color))
            return TF_ROUTE_FAILED;
        ctx.repaint = 1;
        return TF_ROUTE_DONE;
    case TF_GK_HEADER_POINTER:
    case TF_GK_TRAILER_POINTER:
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_POINTER, 0, id == TF_GK_HEADER_POINTER ? &header->pointer
                                                                                          : &trailer->pointer))
            return TF_ROUTE_FAILED;
        ctx.record->flags |= TF_RECORD_BAND_POINTER;
        return TF_ROUTE_DONE;
    case TF_GK_HEADER_HEIGHT:
    case TF_GK_TRAILER_HEIGHT:
        if (!tfModifyParseLong(&ctx, &height)) return TF_ROUTE_FAILED;
        (id == TF_GK_HEADER_HEIGHT ? header : trailer)->height = height;
        ctx.relayout = 1;
        if (report) report->RefreshGroupSummary();
        return TF_ROUTE_DONE;
    case TF_GK_HEADER_AUTOSIZE:
    case TF_GK_TRAILER_AUTOSIZE:
        if (!readFlag(ctx, (id == TF_GK_HEADER_AUTOSIZE ? header : trailer)->heightAutosize)) return TF_ROUTE_FAILED;
        ctx.relayout = 1;
        if (report) report->RefreshGroupSummary();
        return TF_ROUTE_DONE;
    case TF_GK_HEADER_SUPPRESS:
        if (!readFlag(ctx, flag)) return TF_ROUTE_FAILED;
        record_->headerSuppress = uint8_t(flag);
        ctx.relayout = 1;
        if (report) report->RefreshGroupSummary();
        return TF_ROUTE_DONE;
    default:
        return TF_ROUTE_FAILED;   // by, level, newpage, resetpagecount and sort are fixed
    }
}
