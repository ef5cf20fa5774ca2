/*
 * Group block reading. Everything is read into a draft; the group record and its two
 * band records are made only when the block is complete, then linked in level order.
 * Colours and pointers of group bands and the "by" expressions compile at once (a
 * text that names something defined later waits for the deferred pass).
 */
#include "definition/group_reader.h"

#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/attr_parse.h"
#include "model/band_record.h"
#include "model/definition_readers.h"
#include "model/group_keywords.h"
#include "model/group_record.h"
#include "model/keyword_table.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

struct GroupDraft {
    TFBandRecord header{};
    TFBandRecord trailer{};
    std::vector<TFGroupByItem> by;
    bool byGiven = false;
    int32_t level = 0;
    bool levelGiven = false;
    int newpage = 0;
    int resetPageCount = 0;
    int headerSuppress = 0;
    char16_t* sortText = nullptr;
};

// A quoted attribute value of the kind, compiled and shared.
bool readValue(TFParseContext* ctx, TFAttrValue*& slot, int kind) {
    int err = 0;
    TFAttrValue* value = tfParseAttrExpr(ctx, &err, kind);
    if (err) return false;
    slot = tfParseRegisterExpr(ctx, value);
    return true;
}

// by=( item, item ... ): a whole number is a column (1 to the column count), a
// quoted text an expression.
bool readByList(TFParseContext* ctx, GroupDraft& draft) {
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return false;
    const TFTableBlock* table = ctx->record->table;
    uint16_t columns = table ? uint16_t(table->descriptorCount - 1) : 0;
    draft.by.clear();
    for (;;) {
        if (zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) break;
        TFGroupByItem item{};
        int32_t column = 0;
        if (zvshrLexPeekClass(ctx->lexer) == ZV_TOKEN_STRING) {
            int err = 0;
            item.value = tfParseAttrExpr(ctx, &err, TF_ATTR_ANY);
            if (err) return false;
        } else {
            if (tfParseLong(ctx, &column) != 0 || column < 1 || column > columns) return false;
            item.column = uint16_t(column);
            std::string digits = std::to_string(column);
            std::u16string reference = u"#" + std::u16string(digits.begin(), digits.end());
            item.value = tfCompileAttrText(ctx, reference.c_str(), TF_ATTR_ANY);
        }
        draft.by.push_back(item);
        if (zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) break;
        if (!tfParseComma(ctx)) return false;
    }
    draft.byGiven = true;
    return true;
}

bool readBoolean(TFParseContext* ctx, int& slot) {
    int err = 0;
    int value = tfParseBoolean(ctx, &err);
    if (err) return false;
    slot = value;
    return true;
}

bool readAttr(TFParseContext* ctx, uint16_t id, GroupDraft& draft) {
    int flag = 0;
    switch (id) {
    case TF_GK_BY: return readByList(ctx, draft);
    case TF_GK_HEADER_COLOR: return readValue(ctx, draft.header.color, TF_ATTR_WHOLE);
    case TF_GK_HEADER_POINTER: return readValue(ctx, draft.header.pointer, TF_ATTR_POINTER);
    case TF_GK_TRAILER_COLOR: return readValue(ctx, draft.trailer.color, TF_ATTR_WHOLE);
    case TF_GK_TRAILER_POINTER: return readValue(ctx, draft.trailer.pointer, TF_ATTR_POINTER);
    case TF_GK_HEADER_HEIGHT: return tfParseLong(ctx, &draft.header.height) == 0;
    case TF_GK_TRAILER_HEIGHT: return tfParseLong(ctx, &draft.trailer.height) == 0;
    case TF_GK_HEADER_AUTOSIZE:
        if (!readBoolean(ctx, flag)) return false;
        draft.header.heightAutosize = uint16_t(flag);
        return true;
    case TF_GK_TRAILER_AUTOSIZE:
        if (!readBoolean(ctx, flag)) return false;
        draft.trailer.heightAutosize = uint16_t(flag);
        return true;
    case TF_GK_LEVEL:
        draft.levelGiven = true;
        return tfParseLong(ctx, &draft.level) == 0;
    case TF_GK_NEWPAGE: return readBoolean(ctx, draft.newpage);
    case TF_GK_RESETPAGECOUNT: return readBoolean(ctx, draft.resetPageCount);
    case TF_GK_HEADER_SUPPRESS: return readBoolean(ctx, draft.headerSuppress);
    case TF_GK_SORT: return (draft.sortText = tfParseString(ctx)) != nullptr;
    }
    return false;
}

// A band record on the report heap holding what the draft read for it.
TFBandRecord* makeBand(TFParseContext* ctx, const TFBandRecord& read) {
    TFBandRecord* band = tfNewBandRecord(ctx->heap, ctx->recordGroup, 0);
    band->height = read.height;
    band->heightAutosize = read.heightAutosize;
    band->color = read.color;
    band->pointer = read.pointer;
    return band;
}

// Links the group before the first group whose level is not smaller. The walk
// starts at the last group: definitions write their groups in level order.
void linkGroup(TFParseContext* ctx, TFGroupRecord* group) {
    TFReportRecord* record = ctx->record;
    TFGroupRecord* last = ctx->lastGroup;
    while (last && last->level >= group->level) last = last->previous;
    TFGroupRecord* at = last ? last->next : record->groups;
    group->previous = last;
    group->next = at;
    if (at)
        at->previous = group;
    else
        ctx->lastGroup = group;
    if (last)
        last->next = group;
    else
        record->groups = group;
}

} // namespace

int tfParseGroupBlock(TFParseContext* ctx) {
    GroupDraft draft;
    for (;;) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (!word) break;
        uint16_t id = tfLookupKeyword(word->text, tfGroupKeywords, tfGroupKeywordCount);
        if (id == TF_KEYWORD_UNKNOWN)
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
        else
            zvshrRefStringRelease(ctx->heap, word);
        if (id == TF_KEYWORD_UNKNOWN || !tfParseEquals(ctx) || !readAttr(ctx, id, draft)) return 1;
    }
    if (!draft.byGiven || !draft.levelGiven || draft.level <= 0 || draft.level > 0xFFFF) return 1;
    auto* group = static_cast<TFGroupRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFGroupRecord), ctx->recordGroup));
    group->byCount = uint16_t(draft.by.size());
    if (!draft.by.empty()) {
        group->by = static_cast<TFGroupByItem*>(
            zvshrPoolAlloc(ctx->heap, sizeof(TFGroupByItem) * draft.by.size(), ctx->recordGroup));
        for (size_t i = 0; i < draft.by.size(); ++i) group->by[i] = draft.by[i];
    }
    group->header = makeBand(ctx, draft.header);
    group->trailer = makeBand(ctx, draft.trailer);
    group->level = uint16_t(draft.level);
    group->newpage = uint8_t(draft.newpage);
    group->resetPageCount = uint8_t(draft.resetPageCount);
    group->headerSuppress = uint8_t(draft.headerSuppress);
    group->sortText = draft.sortText;
    linkGroup(ctx, group);
    ++ctx->record->groupCount;
    return 0;
}
