/*
 * The compile entry: a definition text becomes a new report. The compile makes the
 * report's heap and record, skips the export header lines, checks the release
 * statement, builds the object tree and the report object, and answers the record.
 * A failure leaves nothing behind (no heap, no record, no report object) and hands
 * the first error text back: into the caller's buffer, or a "Tabulaform Error"
 * message box unless prompts are forbidden.
 */
#include "definition/compile.h"

#include <charconv>
#include <string>

#include "base/format_message.h"
#include "base/operator_token.h"
#include "definition/report_factory.h"
#include "definition/report_tree.h"
#include "definition/ws_assembly.h"
#include "expr/deferred_compile.h"
#include "model/dependency_lists.h"
#include "expr/expr_context.h"
#include "expr/expr_sharing.h"
#include "host/shr/hash.h"
#include "host/shr/lexer.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/data_templates.h"
#include "model/handed_out.h"
#include "model/parse_context.h"
#include "model/parse_error.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "tabulaform.h"

namespace {

constexpr int16_t kMsgIncorrectSyntax = 93;
constexpr int16_t kMsgBadRelease = 104;
constexpr int16_t kMsgErrorTitle = 158;
constexpr uint32_t kObjectNameBuckets = 503;
constexpr char16_t kExportPrefix[] = u"$ZVExport";
constexpr size_t kExportPrefixLength = 9;

// The record as the compile entry starts it, on the report heap's group 0.
TFReportRecord* newRecord(ZVHeap* heap, ZVGroup compileGroup, TFHostObject* host) {
    auto* record = static_cast<TFReportRecord*>(zvshrPoolAlloc(heap, sizeof(TFReportRecord), 0));
    for (int i = 0; i < 4; ++i) record->tag[i] = TF_REPORT_TAG[i];
    record->heap = heap;
    record->color = 0x40000000;
    record->wordBeforeUnits = 0xFFFF;
    record->hostObject = host;
    if (host && host->noPrompts) record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    record->rowsPerDetail = 1;
    record->nextObjectNumber = 1000;
    // Report properties that are on, or have a value, when the definition does not say.
    // A crosstab is static (it keeps the columns its definition holds) unless the
    // definition says it is rebuilt from its data.
    record->state2 |= TF_STATE2_PRINT_COLLATE | TF_STATE2_GRID_COLUMNMOVE | TF_STATE2_CROSSTAB_STATIC;
    record->state3 |= TF_STATE3_PREVIEW_OUTLINE;
    record->printColumns = 1;
    record->copies = 1;
    record->labelLayout[8] = 6;   // label shape: round rectangle
    record->gridColor = -1;
    record->currentRow = -1;
    record->objectNames = zvshrHashCreate(kObjectNameBuckets, nullptr, ZV_HASH_IGNORE_CASE, heap, compileGroup);
    // Without a screen device context the fixed metrics of a missing screen apply.
    record->charWidth = 16;
    record->charHeight = 10;
    record->resolutionX[0] = record->resolutionX[1] = 96;
    record->resolutionY[0] = record->resolutionY[1] = 96;
    record->headerBands = tfNewBandRecord(heap, 0, 0);
    record->detailBand = tfNewBandRecord(heap, 0, 1);
    record->footerBand = tfNewBandRecord(heap, 0, 0);
    record->summaryBand = tfNewBandRecord(heap, 0, 1);
    return record;
}

// Skips the lines that begin with "$ZVExport"; null when such a line has no line feed.
const char16_t* skipExportHeader(const char16_t* text) {
    while (wcsncmp(text, kExportPrefix, kExportPrefixLength) == 0) {
        const char16_t* lineEnd = wcschr(text, u'\n');
        if (!lineEnd) return nullptr;
        text = lineEnd + 1;
    }
    return text;
}

// "release N;" with N one of 2 to 10, 10.5 and 11 (compared as single precision).
bool readRelease(TFParseContext* ctx) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return false;
    if (_wcsicmp(word->text, u"release") != 0) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return false;
    }
    zvshrRefStringRelease(ctx->heap, word);
    ZVRefString* number = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_INTEGER);
    if (!number) number = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_REAL);
    if (!number) return false;
    std::u16string digits(number->text);
    zvshrRefStringRelease(ctx->heap, number);
    if (!tfAcceptOperatorToken(ctx->lexer, ctx->heap, u";")) return false;
    std::string ascii(digits.begin(), digits.end());
    float release = 0;
    auto parsed = std::from_chars(ascii.data(), ascii.data() + ascii.size(), release);
    if (parsed.ec != std::errc() || parsed.ptr != ascii.data() + ascii.size()) return false;
    static const float accepted[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10.5f, 11};
    for (float r : accepted)
        if (release == r) return true;
    return false;
}

// Shows the error in the task-modal "Tabulaform Error" box.
void showError(TFParseContext* ctx) {
    char16_t* title = tfFormatMessage(ctx->heap, ctx->group, kMsgErrorTitle);
    PFPrompt prompt;
    prompt.kind = PFPrompt::MessageBox;
    prompt.title = title ? title : u"";
    prompt.text = ctx->errorText;
    prompt.style = MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION;
    zvshrPoolFree(ctx->heap, title);
    pfPrompt(prompt);
}

// Hands the error text back and answers the failure; the caller destroys the heap.
void reportFailure(TFParseContext* ctx, char16_t* errorBuffer) {
    if (errorBuffer) {
        size_t n = 0;
        for (; ctx->errorText[n] && n < TF_ERROR_TEXT_LIMIT; ++n) errorBuffer[n] = ctx->errorText[n];
        errorBuffer[n] = 0;
        return;
    }
    if (ctx->record->state2 & TF_STATE2_NO_USER_PROMPTS) return;
    showError(ctx);
}

// The steps of the compile on a fresh heap; answers the record, or null with the
// error text in the context.
TFReportRecord* compileOnHeap(TFParseContext& ctx, const char16_t* text, TFHostObject* host, TFTabulaform*& object) {
    ctx.record = newRecord(ctx.heap, ctx.group, host);
    ctx.compiling = 1;
    ctx.pendingDeferred = 1;
    ctx.exprContext = tfNewExprContext(ctx.heap, ctx.recordGroup);
    ctx.record->exprContext = ctx.exprContext;
    ctx.exprSharing = tfNewExprShareTable(ctx.heap, ctx.group);
    ctx.deferredAttrs = tfNewDeferredAttrs(ctx.heap, ctx.group);
    const char16_t* body = skipExportHeader(text);
    if (!body) {
        tfSetParseError(&ctx, kMsgBadRelease);
        return nullptr;
    }
    ctx.lexer = zvshrLexCreate(ctx.heap, ctx.group, body);
    if (!readRelease(&ctx)) {
        tfSetParseError(&ctx, kMsgBadRelease);
        return nullptr;
    }
    if (tfBuildReportTree(&ctx) != 0) {
        tfSetParseError(&ctx, kMsgIncorrectSyntax);
        return nullptr;
    }
    tfCreateReportObject(ctx.record, &object);
    ctx.record->reportObject = object;
    zvshrLexDestroy(ctx.lexer);
    ctx.lexer = nullptr;
    ctx.record->objectNames = nullptr;
    const TFTableBlock* table = ctx.record->table;
    bool webService = table->sourceKind == TF_SOURCE_WEBSERVICE;
    for (const TFUpdateMethod* method : table->methods) webService = webService || (method && method->type == TF_METHOD_WS);
    if (webService) tfGenerateWSAssemblyOnCompile(&ctx);
    if (tfParseFailed(&ctx)) return nullptr;
    tfRegisterAllDependencies(ctx.record);
    return ctx.record;
}

} // namespace

TFReportRecord* tfCompileReport(const char16_t* text, char16_t* errorBuffer, TFHostObject* host) {
    ZVHeap* heap = nullptr;
    TFTabulaform* object = nullptr;
    TFParseContext ctx{};
    auto discard = [&] {
        if (ctx.record) {
            zvshrLiveRemove(ctx.record);
            tfReleaseTemplateChains(ctx.record);
        }
        delete object;
        if (ctx.lexer) zvshrLexDestroy(ctx.lexer);
        if (heap) zvshrHeapDestroy(heap);
    };
    try {
        heap = zvshrHeapCreateSized(0);
        ctx.heap = heap;
        ctx.group = zvshrPoolNewGroup(heap);
        zvshrPoolNameGroup(heap, ctx.group, u"tfCompile");
        TFReportRecord* record = compileOnHeap(ctx, text, host, object);
        if (record) {
            zvshrPoolFreeGroup(heap, ctx.group);
            zvshrLiveAdd(record);
            tfHandOutReportObject(record);
            return record;
        }
        reportFailure(&ctx, errorBuffer);
    } catch (...) {
        if (errorBuffer) errorBuffer[0] = 0;
        discard();
        throw;
    }
    discard();
    return nullptr;
}
