/*
 * The report object's Describe and Modify: the path after "tabulaform." goes to a
 * header band by its bracket number, to a member named by its prefix (bands, the
 * table, tree and settings blocks), to a group's header or trailer, or else to the
 * report's own properties. A member that does not know the property lets the path
 * go on to the next route.
 */
#include <string>
#include <type_traits>

#include "base/operator_token.h"
#include "db/select_text.h"
#include "definition/report_properties.h"
#include "definition/pdf_export.h"
#include "definition/tree_block.h"
#include "definition/web_blocks.h"
#include "definition/xml_blocks.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/band.h"
#include "model/band_name.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/group.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object.h"
#include "model/report_keywords.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table.h"

namespace {

// The request's lexer, whichever context runs.
ZVLexer* lexerOf(TFDescribeContext& ctx) { return ctx.lexer; }
ZVLexer* lexerOf(TFModifyContext& ctx) { return ctx.lexer; }
ZVHeap* heapOf(TFDescribeContext& ctx) { return ctx.record->heap; }
ZVHeap* heapOf(TFModifyContext& ctx) { return ctx.heap; }

int call(TFBand* band, TFDescribeContext& ctx, const char16_t* a) { return band->Describe(ctx, a); }
int call(TFBand* band, TFModifyContext& ctx, const char16_t* a) { return band->Modify(ctx, a); }
int call(TFGroup* group, TFDescribeContext& ctx, const char16_t* a) { return group->Describe(ctx, a); }
int call(TFGroup* group, TFModifyContext& ctx, const char16_t* a) { return group->Modify(ctx, a); }
int call(TFTable* table, TFDescribeContext& ctx, const char16_t* a) { return table->Describe(ctx, a); }
int call(TFTable* table, TFModifyContext& ctx, const char16_t* a) { return table->Modify(ctx, a); }
template <typename Block>
int call(Block&& block, TFDescribeContext& ctx, const char16_t* a) { return block.Describe(ctx, a); }
template <typename Block>
int call(Block&& block, TFModifyContext& ctx, const char16_t* a) { return block.Modify(ctx, a); }

// A member's answer as the report's status: handled 0, failed 1; unknown stays -1.
int fromRoute(int answer) { return answer > 0 ? 0 : answer == 0 ? 1 : -1; }

// "[", n, "]" and a word ".property" after the path "header": the header band n.
template <typename Ctx>
int routeBracketHeader(TFTabulaform& report, Ctx& ctx) {
    ZVLexer* lexer = lexerOf(ctx);
    ZVHeap* heap = heapOf(ctx);
    if (!tfAcceptOperatorToken(lexer, heap, u"[")) return -1;
    ZVRefString* number = zvshrLexNextToken(lexer, ZV_TOKEN_INTEGER);
    if (!number) return 1;
    long n = _wtoi(number->text);
    zvshrRefStringRelease(heap, number);
    if (!tfAcceptOperatorToken(lexer, heap, u"]")) return 1;
    ZVRefString* word = zvshrLexNextToken(lexer, ZV_TOKEN_WORD);
    if (!word) return 1;
    std::u16string attribute = word->text[0] == u'.' ? word->text + 1 : word->text;
    zvshrRefStringRelease(heap, word);
    const auto& headers = report.headerBands();
    if (n < 1 || size_t(n) > headers.size() || attribute.empty()) return 1;
    for (char16_t& c : attribute)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return fromRoute(call(headers[size_t(n) - 1], ctx, attribute.c_str())) == 0 ? 0 : 1;
}

// The member named by the path's prefix: its answer, or -1 when there is none or it
// does not know the property.
template <typename Ctx>
int routeMember(TFTabulaform& report, Ctx& ctx, const std::u16string& prefix, const char16_t* rest) {
    if (prefix == u"detail") return fromRoute(call(report.detailBand(), ctx, rest));
    if (prefix == u"footer") return fromRoute(call(report.footerBand(), ctx, rest));
    if (prefix == u"summary") return fromRoute(call(report.summaryBand(), ctx, rest));
    if (prefix == u"header" && !report.headerBands().empty())
        return fromRoute(call(report.headerBands().front(), ctx, rest));
    if constexpr (std::is_same_v<Ctx, TFDescribeContext>) {
        // A structured select is described as the SQL it stands for on the host's database.
        if (prefix == u"table" && report.table() && tfDescribeStructuredSelect(report.record(), rest, &ctx.answer))
            return 0;
    }
    if (prefix == u"table" && report.table()) return fromRoute(call(report.table(), ctx, rest));
    if (prefix == u"tree") return fromRoute(call(TFTreeBlock(report), ctx, rest));
    if (prefix == u"import.xml") return fromRoute(call(TFXMLImport(report.record()), ctx, rest));
    if (prefix == u"export.xml") return fromRoute(call(TFXMLExport(report.record()), ctx, rest));
    if (prefix == u"export.xhtml") return fromRoute(call(TFXHTMLExport(report.record()), ctx, rest));
    if (prefix == u"export.pdf") return fromRoute(call(TFPDFExport(report.record()), ctx, rest));
    if (int kind = tfWebBlockKindOfPrefix(prefix); kind >= 0)
        return fromRoute(call(TFWebBlock(report.record(), TFWebBlockKind(kind)), ctx, rest));
    // The other settings blocks of the exports join here with their own objects.
    return -1;
}

// "header.N.property" or "trailer.N.property": the group of level N.
template <typename Ctx>
int routeGroup(TFTabulaform& report, Ctx& ctx, const std::u16string& path) {
    TFGroupBandName name;
    if (!tfReadGroupBandName(path, &name) || name.rest.empty()) return 1;
    TFGroup* group = report.firstGroup();
    for (int32_t i = 1; group && i < name.level; ++i) group = group->next;
    if (!group) return 1;
    const std::u16string attribute = (name.header ? u"header." : u"trailer.") + std::u16string(name.rest);
    return fromRoute(call(group, ctx, attribute.c_str())) == 0 ? 0 : 1;
}

template <typename Ctx>
int routeReport(TFTabulaform& report, Ctx& ctx, const char16_t* pathText) {
    std::u16string path(pathText);
    if (path == u"header") {
        int status = routeBracketHeader(report, ctx);
        if (status >= 0) return status;
    }
    size_t dot = path.find(u'.');
    if (dot != std::u16string::npos) {
        if (path.compare(0, dot, u"export") == 0 || path.compare(0, dot, u"import") == 0) {
            size_t second = path.find(u'.', dot + 1);
            dot = second;
        }
    }
    if (dot != std::u16string::npos) {
        int status = routeMember(report, ctx, path.substr(0, dot), path.c_str() + dot + 1);
        if (status >= 0) return status;
    }
    if constexpr (std::is_same_v<Ctx, TFDescribeContext>) {
        if (path == u"objects.group") {
            tfDescribeAppendText(&ctx.answer, u"group");
            return 0;
        }
    }
    uint16_t id = tfLookupKeyword(path.c_str(), tfReportKeywords, tfReportKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return path.find(u'.') == std::u16string::npos ? 1 : routeGroup(report, ctx, path);
    if constexpr (std::is_same_v<Ctx, TFDescribeContext>) {
        return tfDescribeReportProperty(ctx, id);
    } else {
        if (!tfModifyParseEquals(&ctx)) return 1;
        return tfModifyReportProperty(ctx, id);
    }
}

} // namespace

int TFTabulaform::Describe(TFDescribeContext& ctx, const char16_t* path) { return routeReport(*this, ctx, path); }

int TFTabulaform::Modify(TFModifyContext& ctx, const char16_t* path) { return routeReport(*this, ctx, path); }
