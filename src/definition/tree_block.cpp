/*
 * The tree( settings block (see tree_block.h).
 */
#include "definition/tree_block.h"

#include <cstring>
#include <iterator>
#include <string>

#include "base/decimal_text.h"
#include "definition/web_blocks.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/group.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/parse_context.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "model/tree_definition.h"

namespace {

// The ids that the lookup in kTreeKeywords yields for the block's own settings. The block reader,
// Describe and Modify all switch on them, so a new setting needs a case in each.
enum : uint16_t {
    TREE_SHOWCONNECTLINES = 0, TREE_SHOWLEAFCONNECTLINES = 1, TREE_INDENT = 4, TREE_SHOWTREENODEICON = 5,
    TREE_LEVEL = 6, TREE_TYPE = 7, TREE_DEFAULTEXPAND = 8, TREE_ALIGNMODE = 9, TREE_SELECTBYMOUSE = 10,
    TREE_RTOL = 11,
};
// The words stand in upper case and alphabetical order; a new entry should keep both.
const TFKeyword kTreeKeywords[] = {
    {u"DEFAULTEXPANDTOLEVEL", tfListedKeyword(TREE_DEFAULTEXPAND)},
    {u"INDENT", tfListedKeyword(TREE_INDENT)},
    {u"LEVEL", TREE_LEVEL},
    {u"RTOLLAYOUT", tfListedKeyword(TREE_RTOL)},
    {u"SELECTNODEBYMOUSE", tfListedKeyword(TREE_SELECTBYMOUSE)},
    {u"SHOWCONNECTLINES", tfListedKeyword(TREE_SHOWCONNECTLINES)},
    {u"SHOWLEAFNODECONNECTLINES", tfListedKeyword(TREE_SHOWLEAFCONNECTLINES)},
    {u"SHOWTREENODEICON", tfListedKeyword(TREE_SHOWTREENODEICON)},
    {u"STATEICONALIGNMODE", tfListedKeyword(TREE_ALIGNMODE)},
    {u"TYPE", TREE_TYPE},
};
// TREENODEICONNAME and EXPANDEDTREENODEICONNAME share one id, so both words set the same value of
// a level. An id is also the index into the level's values array.
const TFKeyword kLevelKeywords[] = {
    {u"COLLAPSEDTREENODEICONNAME", tfListedKeyword(TF_TREE_COLLAPSED_ICON)},
    {u"COLLAPSEDTREENODEICONTRANSCOLOR", TF_TREE_COLLAPSED_TRANSCOLOR},
    {u"EXPANDEDTREENODEICONNAME", tfListedKeyword(TF_TREE_EXPANDED_ICON)},
    {u"EXPANDEDTREENODEICONTRANSCOLOR", TF_TREE_EXPANDED_TRANSCOLOR},
    {u"TREENODEICONNAME", tfListedKeyword(TF_TREE_EXPANDED_ICON)},
};
// Indexed by value id, in step with a level's values: WriteSyntax pairs values[i] with the name at
// i. The shared icon value is therefore written as expandedtreenodeiconname, whichever word set
// it.
const char16_t* const kLevelNames[] = {u"expandedtreenodeiconname", u"collapsedtreenodeIconname",
                                       u"expandedtreenodeicontranscolor", u"collapsedtreenodeicontranscolor"};

uint16_t treeKeyword(const char16_t* word) { return tfLookupKeyword(word, kTreeKeywords, uint16_t(std::size(kTreeKeywords))); }
uint16_t levelKeyword(const char16_t* word) { return tfLookupKeyword(word, kLevelKeywords, uint16_t(std::size(kLevelKeywords))); }

// Icon names are texts, transparent colours whole numbers; both may carry an expression.
int kindOfLevelValue(uint16_t id) { return id <= TF_TREE_COLLAPSED_ICON ? TF_ATTR_TEXT : TF_ATTR_WHOLE; }

// Turns the one-based level of the syntax into the zero-based one kept in the record: 3 is stored
// as 2, 1 as 0, and 0 or a negative level also as 0. WriteSyntax and Describe add the 1 back, so a
// given 0 reads back as 1.
int32_t storedExpansion(int32_t level) { return level - 1 < 0 ? 0 : level - 1; }

// The extension holds the mouse selection and right-to-left flags and comes into being when one of
// them is first set, even to no. Until then WriteSyntax leaves both words out, and Describe
// answers as if both were off.
TFTreeExtension* ensureExtension(ZVHeap* heap, ZVGroup group, TFTreeDef* tree) {
    if (!tree->extension)
        tree->extension = static_cast<TFTreeExtension*>(zvshrPoolAlloc(heap, sizeof(TFTreeExtension), group));
    return tree->extension;
}

// Links the level in as the last one; its place in the list is its level number, counted from 1.
// The level's own next is not written here, so the caller must pass a fresh record that is in no
// list. levelCount has to match the list length, because Modify walks the list by it without a
// null check.
void appendLevel(TFTreeDef* tree, TFTreeLevelDef* level) {
    level->previous = tree->lastLevel;
    if (tree->lastLevel) tree->lastLevel->next = level;
    else tree->firstLevel = level;
    tree->lastLevel = level;
    ++tree->levelCount;
}

// Lets go of the level's values before the record that holds them. It does not unlink the level,
// so it suits only one that appendLevel has not yet taken.
void freeLevel(ZVHeap* heap, TFTreeLevelDef* level) {
    for (TFAttrValue*& value : level->values) tfReplaceAttrValue(heap, &value, nullptr);
    zvshrPoolFree(heap, level);
}

// "level=(" has been read up to "=": "(", name = value pairs, ")".
int parseLevel(TFParseContext* ctx, TFTreeDef* tree) {
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return 1;
    // The level is filled outside the tree's list and linked only after its closing bracket, so a
    // syntax error leaves the list and levelCount as they were.
    auto* level = static_cast<TFTreeLevelDef*>(zvshrPoolAlloc(ctx->heap, sizeof(TFTreeLevelDef), ctx->recordGroup));
    auto fail = [&] {
        freeLevel(ctx->heap, level);
        return 1;
    };
    // An empty "level=()" passes straight through this loop and still counts as a level.
    while (zvshrLexPeekClass(ctx->lexer) != ZV_TOKEN_CLOSE) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (!word) return fail();
        uint16_t id = levelKeyword(word->text);
        if (id == TF_KEYWORD_UNKNOWN) {
            // The unknown word goes back to the lexer instead of being released, so reading stops
            // in front of it; only a recognised word is released below.
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
            return fail();
        }
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx)) return fail();
        int err = 0;
        TFAttrValue* value = tfParseAttrExpr(ctx, &err, kindOfLevelValue(id));
        // A null value is the sign of failure here; err is not consulted.
        if (!value) return fail();
        // A value given twice in one level replaces the earlier one, also when the two icon words
        // that share an id are mixed. What is stored is the result of the registration, not the
        // value as parsed.
        tfReplaceAttrValue(ctx->heap, &level->values[id], tfParseRegisterExpr(ctx, value));
    }
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return fail();
    appendLevel(tree, level);
    return 0;
}

const char16_t* yesNo(uint32_t flag) { return flag ? u"yes" : u"no"; }

}  // namespace

// Reads name = value pairs for as long as a word comes next, and leaves the token that ends them,
// such as the closing bracket, to the caller. Answers 0 on success and 1 on a syntax error;
// settings and levels completed before the error stay in the tree record.
int tfParseTreeBlock(TFParseContext* ctx) {
    TFReportRecord* record = ctx->record;
    // An existing tree record is kept and written over, so a further block changes single settings
    // and adds its levels behind those already there.
    if (!record->treeRecord) record->treeRecord = zvshrPoolAlloc(ctx->heap, sizeof(TFTreeDef), ctx->recordGroup);
    auto* tree = static_cast<TFTreeDef*>(record->treeRecord);
    while (zvshrLexPeekClass(ctx->lexer) == ZV_TOKEN_WORD) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        uint16_t id = treeKeyword(word->text);
        if (id == TF_KEYWORD_UNKNOWN) {
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
            return 1;
        }
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx)) return 1;
        int err = 0;
        int32_t n = 0;
        // Levels and whole numbers are finished in this switch and go on to the next word. The ids
        // that leave it are the yes/no settings, which share the one boolean read below.
        switch (id) {
        case TREE_LEVEL:
            if (parseLevel(ctx, tree)) return 1;
            continue;
        case TREE_INDENT:
        case TREE_TYPE:
        case TREE_DEFAULTEXPAND:
        case TREE_ALIGNMODE:
            // tfParseLong reports success as 0, the reverse of tfModifyParseLong in Modify.
            if (tfParseLong(ctx, &n) != 0) return 1;
            if (id == TREE_INDENT) tree->indent = n;
            else if (id == TREE_TYPE) tree->type = n;
            else if (id == TREE_DEFAULTEXPAND) tree->defaultExpansion = storedExpansion(n);
            else tree->stateIconAlignMode = int16_t(n & 0xFFFF);
            continue;
        default:
            break;
        }
        uint32_t flag = uint32_t(tfParseBoolean(ctx, &err));
        if (err) return 1;
        switch (id) {
        case TREE_SHOWCONNECTLINES: tree->showConnectLines = flag; break;
        case TREE_SHOWLEAFCONNECTLINES: tree->showLeafConnectLines = flag; break;
        case TREE_SHOWTREENODEICON: tree->showTreeNodeIcon = flag; break;
        case TREE_SELECTBYMOUSE: ensureExtension(ctx->heap, ctx->recordGroup, tree)->selectNodeByMouse = flag; break;
        case TREE_RTOL: ensureExtension(ctx->heap, ctx->recordGroup, tree)->rightToLeft = flag; break;
        default: return 1;
        }
    }
    return 0;
}

// The tree record is looked up once, here, and is null for a report without one. WriteSyntax,
// Describe and Modify test for that first; levelOfPath does not and relies on its callers.
TFTreeBlock::TFTreeBlock(const TFTabulaform& report) : report_(report), tree_(static_cast<TFTreeDef*>(report.record()->treeRecord)) {}

int32_t TFTreeBlock::groupCount() const {
    int32_t count = 0;
    for (TFGroup* group = report_.firstGroup(); group; group = group->next) ++count;
    return count;
}

// Splits "level.N.name" or "leaf.name" into the one-based level number and the name, which rest
// then points to inside path. For "level.2.indent" it answers 2 with rest at "indent". Any result
// below 1 means that the path names no level, and rest may then still be unset.
int32_t TFTreeBlock::levelOfPath(const char16_t* path, const char16_t** rest) const {
    std::u16string_view text(path);
    auto startsWith = [&](std::u16string_view prefix) {
        if (text.size() < prefix.size()) return false;
        // Setting bit 0x20 lowers ASCII capitals and leaves the dot as it is, so the prefixes
        // passed in must be lower case.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (char16_t(text[i] | 0x20) != prefix[i]) return false;
        return true;
    };
    if (startsWith(u"leaf.")) {
        *rest = path + 5;
        // In a type 1 tree the leaves come one level after the groups: with two groups, "leaf."
        // means level 3. In other types it is the last level defined, and 0 when there is none.
        return tree_->type == 1 ? groupCount() + 1 : int32_t(tree_->levelCount);
    }
    if (!startsWith(u"level.")) return 0;
    size_t i = 6;
    int64_t n = 0;
    // The limit is tested after each digit, so a long run of digits cannot overflow n: 100000 is
    // still accepted, 100001 answers 0.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if ((n = n * 10 + (text[i] - u'0')) > 100000) return 0;
    // At least one digit and a dot after the number are required, so "level..name" and "level.2"
    // both answer 0.
    if (i == 6 || i >= text.size() || text[i] != u'.') return 0;
    *rest = path + i + 1;
    return int32_t(n);
}

void TFTreeBlock::WriteSyntax(TFTextBuffer& out) const {
    if (!tree_) return;
    std::u16string head = u"tree(type=" + tfDecimalText(tree_->type) + u" showconnectlines=" + yesNo(tree_->showConnectLines) +
                          u" showleafnodeconnectLines=" + yesNo(tree_->showLeafConnectLines) + u"  indent=" +
                          tfDecimalText(tree_->indent) + u" showtreenodeicon=" + yesNo(tree_->showTreeNodeIcon) +
                          u" defaultexpandtolevel=" + tfDecimalText(tree_->defaultExpansion + 1) + u" stateiconalignmode=" +
                          tfDecimalText(tree_->stateIconAlignMode) + u" ";
    tfTextAppend(&out, head.c_str());
    if (tree_->extension) {
        std::u16string words = std::u16string(u" selectnodebymouse=") + yesNo(tree_->extension->selectNodeByMouse) +
                               u" rtollayout=" + yesNo(tree_->extension->rightToLeft) + u" ";
        tfTextAppend(&out, words.c_str());
    }
    for (const TFTreeLevelDef* level = tree_->firstLevel; level; level = level->next) {
        tfTextAppend(&out, u"\r\nlevel=(");
        // The four value ids serve as index to both arrays.
        for (int i = 0; i < 4; ++i) tfWriteAttr(&out, level->values[i], kLevelNames[i]);
        tfTextAppend(&out, u") ");
    }
    tfTextAppend(&out, u"\r\n) ");
}

// Answers 1 when it has written an answer, 0 for a bare "level" and -1 when the path names nothing
// here; a path passed on to a group returns that group's result. Without a tree record the answer
// is "?".
int TFTreeBlock::Describe(TFDescribeContext& ctx, const char16_t* path) {
    if (!tree_) {
        tfDescribeAppendText(&ctx.answer, u"?");
        return 1;
    }
    TFTextBuffer* answer = &ctx.answer;
    switch (treeKeyword(path)) {
    case TREE_SHOWCONNECTLINES: tfDescribeAppendYesNo(answer, int(tree_->showConnectLines)); return 1;
    case TREE_SHOWLEAFCONNECTLINES: tfDescribeAppendYesNo(answer, int(tree_->showLeafConnectLines)); return 1;
    case TREE_SHOWTREENODEICON: tfDescribeAppendYesNo(answer, int(tree_->showTreeNodeIcon)); return 1;
    case TREE_SELECTBYMOUSE:
        tfDescribeAppendYesNo(answer, tree_->extension ? int(tree_->extension->selectNodeByMouse) : 0);
        return 1;
    // Unlike the other flags, this one is answered as 1 or 0 rather than yes or no.
    case TREE_RTOL: tfDescribeAppendLong(answer, tree_->extension && tree_->extension->rightToLeft ? 1 : 0); return 1;
    case TREE_INDENT: tfDescribeAppendLong(answer, tree_->indent); return 1;
    case TREE_TYPE: tfDescribeAppendLong(answer, tree_->type); return 1;
    case TREE_ALIGNMODE: tfDescribeAppendLong(answer, tree_->stateIconAlignMode); return 1;
    case TREE_DEFAULTEXPAND: tfDescribeAppendLong(answer, tree_->defaultExpansion + 1); return 1;
    case TREE_LEVEL: return 0;
    default: break;
    }
    // What is no setting of the block must be a level path. Its name is tried as a level value
    // first and otherwise handed to a group.
    const char16_t* rest = nullptr;
    int32_t n = levelOfPath(path, &rest);
    if (n < 1) return -1;
    uint16_t id = levelKeyword(rest);
    if (id != TF_KEYWORD_UNKNOWN) {
        const TFTreeLevelDef* level = tree_->firstLevel;
        for (int32_t i = 1; level && i < n; ++i) level = level->next;
        // A level beyond the list answers an empty text; asking does not create it, whereas Modify
        // does.
        if (!level) tfDescribeAppendText(answer, u"");
        else tfDescribeAppendAttr(answer, level->values[id]);
        return 1;
    }
    TFGroup* group = report_.firstGroup();
    for (int32_t i = 1; group && i < n; ++i) group = group->next;
    if (!group) return -1;
    // Other names are read as attributes of the header of group n: "level.2.height" becomes
    // "header.height" on the second group. The leaf level of a type 1 tree lies past the last
    // group and so ends at the -1 above.
    std::u16string header = std::u16string(u"header.") + rest;
    return group->Describe(ctx, header.c_str());
}

// Answers 1 when the change is made, 0 when the value cannot be read or the path is a bare
// "level", and -1 when the path names nothing; a group's own result is passed through. The stored
// setting or level value changes only after its new value has been read.
int TFTreeBlock::Modify(TFModifyContext& ctx, const char16_t* path) {
    if (!tree_) return -1;
    uint16_t id = treeKeyword(path);
    if (id == TREE_LEVEL) return 0;
    if (id != TF_KEYWORD_UNKNOWN) {
        if (!tfModifyParseEquals(&ctx)) return 0;
        int err = 0;
        int32_t n = 0;
        uint32_t flag = 0;
        bool isNumber = id == TREE_INDENT || id == TREE_TYPE || id == TREE_DEFAULTEXPAND || id == TREE_ALIGNMODE;
        // The two readers report differently: the number reader answers nonzero on success, the
        // boolean reader sets err on failure.
        bool ok = isNumber ? tfModifyParseLong(&ctx, &n) != 0 : ((flag = uint32_t(tfModifyParseBoolean(&ctx, &err))), !err);
        if (id != TREE_DEFAULTEXPAND && id != TREE_SELECTBYMOUSE) ctx.repaint = 1;   // also after a bad value
        if (!ok) return 0;
        switch (id) {
        case TREE_SHOWCONNECTLINES: tree_->showConnectLines = flag; break;
        case TREE_SHOWLEAFCONNECTLINES: tree_->showLeafConnectLines = flag; break;
        case TREE_SHOWTREENODEICON: tree_->showTreeNodeIcon = flag; break;
        case TREE_INDENT: tree_->indent = n; break;
        case TREE_TYPE: tree_->type = n; break;
        case TREE_ALIGNMODE: tree_->stateIconAlignMode = int16_t(n & 0xFFFF); break;
        case TREE_DEFAULTEXPAND:
            tree_->defaultExpansion = storedExpansion(n);
            // The page generator learns that the opening level is no longer the definition's.
            if (TFWebBlockRecord* web = tfWebBlockRecord(report_.record(), TF_WEB_HTMLGEN); web && web->runtime)
                web->runtime->treeExpansionModified = 1;
            break;
        case TREE_RTOL: ensureExtension(ctx.heap, ctx.recordGroup, tree_)->rightToLeft = flag; break;
        case TREE_SELECTBYMOUSE:
            ensureExtension(ctx.heap, ctx.recordGroup, tree_)->selectNodeByMouse = flag;
            // Switching mouse selection on needs nothing more. Switching it off also clears the
            // present selection, and only then is a repaint requested.
            if (flag) break;
            report_.tree().ClearSelection();
            ctx.repaint = 1;
            break;
        default: return -1;
        }
        return 1;
    }
    const char16_t* rest = nullptr;
    int32_t n = levelOfPath(path, &rest);
    if (n < 1) return -1;
    // A type 1 tree has at most one level per group plus the leaf level: with two groups,
    // "level.9" is taken as level 3.
    if (tree_->type == 1 && n > groupCount() + 1) n = groupCount() + 1;
    // Fills the list up to level n: with one level present, "level.3" adds two. This happens
    // before the name is looked up, so it also applies to paths that go on to a group header.
    while (int32_t(tree_->levelCount) < n)
        appendLevel(tree_, static_cast<TFTreeLevelDef*>(zvshrPoolAlloc(ctx.heap, sizeof(TFTreeLevelDef), ctx.recordGroup)));
    uint16_t valueId = levelKeyword(rest);
    if (valueId == TF_KEYWORD_UNKNOWN) {
        TFGroup* group = report_.firstGroup();
        for (int32_t i = 1; group && i < n; ++i) group = group->next;
        if (!group) return -1;
        std::u16string header = std::u16string(u"header.") + rest;
        return group->Modify(ctx, header.c_str());
    }
    TFTreeLevelDef* level = tree_->firstLevel;
    // No null check is needed, since the loop above has made sure that at least n levels exist.
    for (int32_t i = 1; i < n; ++i) level = level->next;
    if (!tfModifyParseEquals(&ctx)) return 0;
    int err = 0;
    TFAttrValue* value = tfModifyAttrValue(&ctx, &err, kindOfLevelValue(valueId));
    // The old value stays in place when the new one cannot be read.
    if (!value) return 0;
    tfReplaceAttrValue(ctx.heap, &level->values[valueId], value);
    ctx.repaint = 1;
    return 1;
}
