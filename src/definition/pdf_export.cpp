/*
 * The export.pdf( settings block (see pdf_export.h).
 */
#include "definition/pdf_export.h"

#include <string>

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"

namespace {

enum : uint16_t { PDF_CUSTOMPOSTSCRIPT = 0, PDF_METHOD = 1, PDF_PRINT = 2 };
const TFKeyword kPdfKeywords[] = {
    {u"DISTILL.CUSTOMPOSTSCRIPT", PDF_CUSTOMPOSTSCRIPT}, {u"METHOD", PDF_METHOD}, {u"XSLFOP.PRINT", PDF_PRINT}};

uint16_t lookup(const char16_t* word) { return tfLookupKeyword(word, kPdfKeywords, uint16_t(std::size(kPdfKeywords))); }

int optionOf(uint16_t id) { return id == PDF_CUSTOMPOSTSCRIPT ? 0 : 1; }

const char16_t* const kMethodWords[] = {u"Distill!", u"XSLFOP!"};

}  // namespace

int tfParseExportPDF(TFParseContext* ctx) {
    CTF_ExportDataPDF* list = tfEnsurePDFExport(ctx->record);
    list->setDefined();
    int32_t method = 0;
    TFAttrValue* options[2] = {};
    auto fail = [&] {
        for (TFAttrValue*& v : options) tfReplaceAttrValue(ctx->heap, &v, nullptr);
        return 1;
    };
    while (zvshrLexPeekClass(ctx->lexer) != ZV_TOKEN_CLOSE) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (word == nullptr) return fail();
        uint16_t id = lookup(word->text);
        if (id == TF_KEYWORD_UNKNOWN) {
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
            return fail();
        }
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx)) return fail();
        if (id == PDF_METHOD) {
            if (tfParseLong(ctx, &method) != 0) return fail();
            continue;
        }
        int err = 0;
        TFAttrValue* value = tfParseAttrExpr(ctx, &err, 34);
        if (value == nullptr) return fail();
        tfReplaceAttrValue(ctx->heap, &options[optionOf(id)], tfParseRegisterExpr(ctx, value));
    }
    list->SetMethod(uint16_t(method));
    for (int i = 0; i < 2; ++i) list->SetOption(ctx->heap, i, options[i]);
    return 0;
}

TFPDFExport::TFPDFExport(TFReportRecord* record) : list_(tfFindPDFExport(record)) {
    if (list_ && !list_->defined()) list_ = nullptr;
}

void TFPDFExport::WriteSyntax(TFTextBuffer& out) const {
    if (list_ == nullptr) return;
    std::u16string head = u"export.pdf(method=" + zvshrUtf8ToUtf16(std::to_string(list_->GetMethod())) + u" ";
    tfTextAppend(&out, head.c_str());
    tfWriteAttr(&out, list_->optionSetting(CTF_ExportDataPDF::kCustomPostScript), u"distill.customPostScript");
    tfWriteAttr(&out, list_->optionSetting(CTF_ExportDataPDF::kPrint), u"xslfop.print");
    tfTextAppend(&out, u")\r\n");
}

int TFPDFExport::Describe(TFDescribeContext& ctx, const char16_t* path) {
    uint16_t id = lookup(path);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    if (list_ == nullptr) {
        tfDescribeAppendText(&ctx.answer, u"?");
        return 1;
    }
    const int32_t method = list_->GetMethod();
    if (id == PDF_METHOD) tfDescribeAppendText(&ctx.answer, method >= 0 && method <= 1 ? kMethodWords[method] : u"?");
    else tfDescribeAppendAttr(&ctx.answer, list_->optionSetting(optionOf(id)));
    return 1;
}

int TFPDFExport::Modify(TFModifyContext& ctx, const char16_t* path) {
    uint16_t id = lookup(path);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    if (list_ == nullptr || !tfModifyParseEquals(&ctx)) return 0;
    if (id != PDF_METHOD) {
        int err = 0;
        TFAttrValue* value = tfModifyAttrValue(&ctx, &err, 36);
        if (value == nullptr) return 0;
        list_->SetOption(ctx.heap, optionOf(id), value);
        return 1;
    }
    if (ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD)) {
        int found = _wcsicmp(word->text, u"distill") == 0 ? 0 : _wcsicmp(word->text, u"xslfop") == 0 ? 1 : -1;
        zvshrRefStringRelease(ctx.heap, word);
        ZVRefString* mark = found >= 0 ? zvshrLexNextToken(ctx.lexer, ZV_TOKEN_OPERATOR) : nullptr;
        if (mark == nullptr) return 0;
        zvshrRefStringRelease(ctx.heap, mark);
        list_->SetMethod(found);
        return 1;
    }
    int32_t n = -1;
    if (!tfModifyParseLong(&ctx, &n) || n < 0 || n > 1) return 0;
    list_->SetMethod(n);
    return 1;
}
