/*
 * The web-generation settings blocks (see web_blocks.h): one table per block of its
 * keywords with their kinds and written names, and one machinery over the tables.
 */
#include "definition/web_blocks.h"

#include <cstring>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/generated_documents.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"

namespace {

// Each keyword id carries its slot in the low 16 bits, and slotOf masks this flag off, so DEF |
// 0x1c and 0x1c name the same slot. That slot indexes values, switches and texts alike. Whether a
// keyword may stand in definition text is decided by its kind through isRunTime, not by this flag.
constexpr uint32_t DEF = 0x10000;

// What a keyword holds.
enum Kind : uint8_t {
    // These three numbers are handed on unchanged to tfParseAttrExpr and tfModifyReplaceAttrValue
    // as the kind of value to read, so they must stay as they are. The kinds below them only steer
    // the switches in this file and must not reach those two calls.
    BOOL = 34, LONG = 36, TEXT = 37,
    RUN_SWITCH = 1,     // run-time switch: yes/no
    RUN_TEXT,           // run-time text switch
    RUN_INVERTED,       // run-time switch stored inverted, never answered
    RUN_TEXT_HIDDEN,    // run-time text never answered
    PAGING,             // htmlgen's paging method
    SELF_LINK_ARGS,     // htmlgen's link arguments text
    STYLE_SHEET,        // htmltable's style sheet
    SELF_LINK,          // htmlgen's self link (a text attribute of the self-link record)
};

// Parsing, Describe, Modify and WriteSyntax all start from one of these rows, found by word, and
// branch on its kind. PAGINGMETHOD, STYLESHEET and SELFLINKARGS have a null name although they are
// written, because WriteSyntax spells their names itself.
struct WebKeyword {
    const char16_t* word;   // upper case, the table sorted by it
    uint32_t id;
    Kind kind;
    const char16_t* name;   // the written name, null for what is never written
};

// Serves both jsgen and xsltgen, so a keyword added here appears in both blocks.
const WebKeyword kJsGen[] = {
    {u"PUBLISHPATH", DEF | 0, TEXT, u"publishPath"}, {u"RESOURCEBASE", DEF | 1, TEXT, u"resourceBase"}};
const WebKeyword kXmlGen[] = {{u"INLINE", DEF | 0, BOOL, u"inline"},
                              {u"PUBLISHPATH", DEF | 1, TEXT, u"publishPath"},
                              {u"RESOURCEBASE", DEF | 2, TEXT, u"resourceBase"}};
const WebKeyword kCssGen[] = {{u"PUBLISHPATH", DEF | 0, TEXT, u"publishPath"},
                              {u"RESOURCEBASE", DEF | 1, TEXT, u"resourceBase"},
                              {u"SESSIONSPECIFIC", DEF | 2, BOOL, u"sessionSpecific"}};
const WebKeyword kXhtmlGen[] = {{u"BROWSER", DEF | 0, TEXT, u"browser"}};
const WebKeyword kHtmlTable[] = {
    {u"BORDER", DEF | 0, LONG, u"border"},           {u"CELLPADDING", DEF | 1, LONG, u"cellPadding"},
    {u"CELLSPACING", DEF | 2, LONG, u"cellSpacing"}, {u"GENERATECSS", DEF | 3, BOOL, u"generateCSS"},
    {u"NOWRAP", DEF | 4, BOOL, u"noWrap"},           {u"STYLESHEET", DEF | 5, STYLE_SHEET, nullptr},
    {u"WIDTH", DEF | 6, LONG, u"width"},
};
// The ids run from 0 to 0x33 and do not follow the alphabetical order. TF_WEB_SLOTS is 0x34, so a
// keyword with a higher id needs that constant raised first, or its slot lies past the end of the
// record's arrays. Two ids are repeated as plain numbers elsewhere: 0x17 in
// tfInheritHtmlGenRuntime and 0x1c in TFWebBlock::Modify.
const WebKeyword kHtmlGen[] = {
    {u"BROWSER", DEF | 0x0, TEXT, u"browser"},
    {u"CLIENTCALLBACKABLE", 0x1, RUN_SWITCH, nullptr},
    {u"CLIENTCOMPUTEDFIELDS", DEF | 0x4, BOOL, u"clientComputedFields"},
    {u"CLIENTEVENTS", DEF | 0x2, BOOL, u"clientEvents"},
    {u"CLIENTFORMATTING", DEF | 0x5, BOOL, u"clientFormatting"},
    {u"CLIENTSCRIPTABLE", DEF | 0x6, BOOL, u"clientScriptable"},
    {u"CLIENTVALIDATION", DEF | 0x3, BOOL, u"clientValidation"},
    {u"COMMONJSFILE", DEF | 0x7, TEXT, u"commonJSFile"},
    {u"CONTROLDISABLE", 0x8, RUN_SWITCH, nullptr},
    {u"DATEJSFILE", DEF | 0x9, TEXT, u"dateJSFile"},
    {u"DISABLEDATACONTEXT", 0xa, RUN_SWITCH, nullptr},
    {u"DISABLEROWSELECTEDSTATE", 0xb, RUN_SWITCH, nullptr},
    {u"DISPLAYONLY", 0xc, RUN_SWITCH, nullptr},
    {u"DOUBLECLICKEDEVENT", 0xd, RUN_SWITCH, nullptr},
    {u"DYNAMICEVENTHOOK", 0xe, RUN_SWITCH, nullptr},
    {u"ENCODESELFLINKARGS", DEF | 0xf, BOOL, u"encodeSelfLinkArgs"},
    {u"EXEMPTEDSCRIPTCALLBACKDDTF", 0x10, RUN_TEXT, nullptr},
    {u"FIRSTONPAGE", DEF | 0x11, BOOL, u"firstOnPage"},
    {u"FOURGLWEB", DEF | 0x12, RUN_SWITCH, nullptr},
    {u"GENERATEDDTFFRAMES", DEF | 0x13, BOOL, u"generateDDTFFrames"},
    {u"GENERATEJAVASCRIPT", DEF | 0x14, BOOL, u"generateJavaScript"},
    {u"HIGHLIGHTTEXT", 0x15, RUN_SWITCH, nullptr},
    {u"HTMLVERSION", DEF | 0x16, TEXT, u"htmlVersion"},
    {u"MASTEROBJECTNAME", 0x17, RUN_TEXT, nullptr},
    {u"NETSCAPELAYERS", DEF | 0x18, BOOL, u"netscapeLayers"},
    {u"NUMBERJSFILE", DEF | 0x19, TEXT, u"numberJSFile"},
    {u"OBJECTNAME", DEF | 0x1a, TEXT, u"objectName"},
    {u"PAGECALLBACKRENDERING", 0x1b, RUN_SWITCH, nullptr},
    {u"PAGESIZE", DEF | 0x1c, LONG, u"pageSize"},
    {u"PAGINGMETHOD", DEF | 0x1d, PAGING, nullptr},
    {u"QUERYMODERENDERING", 0x20, RUN_SWITCH, nullptr},
    {u"RBUTTONDOWNEVENT", 0x21, RUN_SWITCH, nullptr},
    {u"RENDERBACKGROUND", 0x22, RUN_SWITCH, nullptr},
    {u"RENDERFOREGROUND", 0x23, RUN_SWITCH, nullptr},
    {u"RENDERGOBSINZEROHEIGHTBAND", 0x24, RUN_INVERTED, nullptr},
    {u"RENDERGRAPH", 0x25, RUN_SWITCH, nullptr},
    {u"RESOURCEBASE", DEF | 0x26, TEXT, u"resourceBase"},
    {u"SCRIPTCALLBACKDDTF", 0x27, RUN_SWITCH, nullptr},
    {u"SELFLINK", DEF | 0x28, SELF_LINK, u"selfLink"},
    {u"SELFLINKARGS", DEF | 0x29, SELF_LINK_ARGS, nullptr},
    {u"SHAREDATARENDERING", 0x2a, RUN_SWITCH, nullptr},
    {u"SHAREDATARENDERINGASSLAVE", 0x2b, RUN_SWITCH, nullptr},
    {u"STANDARDCOMPLIANT", 0x2c, RUN_SWITCH, nullptr},
    {u"STRINGJSFILE", DEF | 0x2d, TEXT, u"stringJSFile"},
    {u"SUPPRESSDYNAMICOPTIONS", 0x2e, RUN_SWITCH, nullptr},
    {u"SUPPRESSEDITEDITFORMAT", 0x2f, RUN_SWITCH, nullptr},
    {u"TABINDEXBASE", DEF | 0x30, LONG, u"tabIndexBase"},
    {u"TREEVIEWMINUSICONURL", 0x31, RUN_TEXT_HIDDEN, nullptr},
    {u"TREEVIEWPLUSICONURL", 0x32, RUN_TEXT_HIDDEN, nullptr},
    {u"USERJSFILE", DEF | 0x33, TEXT, u"userJSFile"},
    {u"ZVNETBUTTONRENDERING", 0x1e, RUN_SWITCH, nullptr},
    {u"ZVNETREADONLYEVENTS", 0x1f, RUN_SWITCH, nullptr},
};

// Each word in writeOrder must also be in keywords, because WriteSyntax uses the row it finds
// without testing for null. A keyword left out of writeOrder can still be read, described and
// modified, but it is lost when the definition is written.
struct BlockTable {
    const char16_t* name;
    const WebKeyword* keywords;
    size_t count;
    std::vector<const char16_t*> writeOrder;   // upper-case words in the written order
    const char16_t* closing;
};

// The rows are picked by the number of the kind, so their order must match TFWebBlockKind: htmlgen
// 0, xhtmlgen 1, cssgen 2, xmlgen 3, xsltgen 4, jsgen 5, htmltable 6. The table is built on the
// first call and kept, so references and keyword pointers into it stay valid.
const BlockTable& tableOf(TFWebBlockKind kind) {
    static const BlockTable tables[TF_WEB_BLOCK_COUNT] = {
        {u"htmlgen", kHtmlGen, std::size(kHtmlGen),
         {u"BROWSER", u"CLIENTCOMPUTEDFIELDS", u"CLIENTEVENTS", u"CLIENTFORMATTING", u"CLIENTSCRIPTABLE",
          u"CLIENTVALIDATION", u"COMMONJSFILE", u"DATEJSFILE", u"ENCODESELFLINKARGS", u"FIRSTONPAGE",
          u"GENERATEDDTFFRAMES", u"GENERATEJAVASCRIPT", u"HTMLVERSION", u"NETSCAPELAYERS", u"NUMBERJSFILE",
          u"OBJECTNAME", u"PAGESIZE", u"PAGINGMETHOD", u"RESOURCEBASE", u"SELFLINK", u"SELFLINKARGS",
          u"STRINGJSFILE", u"TABINDEXBASE", u"USERJSFILE"},
         u")\r\n"},
        {u"xhtmlgen", kXhtmlGen, std::size(kXhtmlGen), {u"BROWSER"}, u") "},
        {u"cssgen", kCssGen, std::size(kCssGen), {u"PUBLISHPATH", u"RESOURCEBASE", u"SESSIONSPECIFIC"}, u")\r\n"},
        {u"xmlgen", kXmlGen, std::size(kXmlGen), {u"PUBLISHPATH", u"RESOURCEBASE", u"INLINE"}, u")\r\n"},
        {u"xsltgen", kJsGen, std::size(kJsGen), {u"PUBLISHPATH", u"RESOURCEBASE"}, u")\r\n"},
        {u"jsgen", kJsGen, std::size(kJsGen), {u"PUBLISHPATH", u"RESOURCEBASE"}, u")\r\n"},
        {u"htmltable", kHtmlTable, std::size(kHtmlTable),
         {u"BORDER", u"CELLPADDING", u"CELLSPACING", u"GENERATECSS", u"NOWRAP", u"WIDTH", u"STYLESHEET"}, u")\r\n"},
    };
    return tables[kind];
}

// The whole word must match, in any letter case. The scan is linear and does not depend on the
// table being sorted.
const WebKeyword* findKeyword(TFWebBlockKind kind, const char16_t* word) {
    const BlockTable& t = tableOf(kind);
    for (size_t i = 0; i < t.count; ++i)
        if (_wcsicmp(word, t.keywords[i].word) == 0) return &t.keywords[i];
    return nullptr;
}

// Drops the DEF bit, leaving the index into the record's arrays.
uint16_t slotOf(const WebKeyword* k) { return uint16_t(k->id & 0xFFFF); }

bool isRunTime(const WebKeyword* k) {
    return k->kind == RUN_SWITCH || k->kind == RUN_TEXT || k->kind == RUN_INVERTED || k->kind == RUN_TEXT_HIDDEN;
}

// Gives the address of the pointer, so that tfEnsureWebBlockRecord can store a new record through
// it. The kinds before TF_WEB_HTMLTABLE index generationRecords directly, so a new kind among them
// needs room in that array.
void** slotOfRecord(TFReportRecord* record, TFWebBlockKind kind) {
    return kind == TF_WEB_HTMLTABLE ? &record->htmlTable : &record->generationRecords[kind];
}

// Indexed by pagingMethod. These are the answers of Describe; Modify takes the same words without
// the exclamation mark and in any letter case.
const char16_t* const kPagingWords[] = {u"PostBack!", u"Callback!", u"XMLClientSide!"};

// Frees the definition attributes of a record (a second block of a kind replaces all).
void clearDefinition(ZVHeap* heap, TFWebBlockRecord* r) {
    // The run-time record is left alone, so reading an htmlgen block again keeps the state of the
    // running page. The pointers are nulled after they are freed, so the record can be filled or
    // cleared again.
    for (TFAttrValue*& v : r->values) tfReplaceAttrValue(heap, &v, nullptr);
    zvshrPoolFree(heap, r->styleSheet);
    zvshrPoolFree(heap, r->selfLinkArgs);
    tfFreeLinkArgs(heap, r->linkArgs, r->linkArgCount);
    r->styleSheet = r->selfLinkArgs = nullptr;
    r->linkArgs = nullptr;
    r->linkArgCount = 0;
    r->pagingMethod = 0;
    r->hasSelfLink = 0;
}

// The length is in code units without the terminator, which is added here, so the source need not
// end in a null.
char16_t* copyText(ZVHeap* heap, const char16_t* text, size_t length) {
    auto* out = static_cast<char16_t*>(zvshrPoolAlloc(heap, (length + 1) * sizeof(char16_t), 0));
    std::memcpy(out, text, length * sizeof(char16_t));
    out[length] = 0;
    return out;
}

// Strips spaces and tabs only; line breaks stay. The result is a copy and does not depend on the
// text behind the view.
std::u16string trim(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
    return std::u16string(s);
}

}  // namespace

void tfResetHtmlGenRuntime(TFHtmlGenRuntime* runtime) {
    // The pointers are zeroed without being freed, so a record that still owns texts must have
    // them released before it comes here.
    std::memset(runtime, 0, sizeof *runtime);
    runtime->firstRow = runtime->postedFirstRow = runtime->pageSize = -1;
}

// Copies field by field rather than the whole struct, because both records own their pointers: a
// plain copy would leave two owners of the same sort text, selected node and other state. What is
// not named here stays as the report had it.
void tfInheritHtmlGenRuntime(TFReportRecord* record, const TFHtmlGenRuntime& page) {
    TFWebBlockRecord* block = tfEnsureWebBlockRecord(record, TF_WEB_HTMLGEN);
    TFHtmlGenRuntime* own = block ? block->runtime : nullptr;
    // When both are the same record, the loop below would free each text and then duplicate the
    // freed memory.
    if (!own || own == &page) return;
    // The id of MASTEROBJECTNAME in kHtmlGen; the two must agree.
    constexpr uint16_t kMasterObjectName = 0x17;
    own->firstRow = page.firstRow;
    own->postedFirstRow = page.postedFirstRow;
    own->pageSize = page.pageSize;
    own->actionRow = page.actionRow;
    own->imageCallback = page.imageCallback;
    std::memcpy(own->switches, page.switches, sizeof own->switches);
    for (uint16_t slot = 0; slot < TF_WEB_SLOTS; ++slot) {
        if (slot == kMasterObjectName) continue;
        // The report's own text goes first, then a copy takes its place, so each record frees only
        // its own. A text the page does not have becomes null here too.
        zvshrPoolFree(record->heap, own->texts[slot]);
        own->texts[slot] = page.texts[slot] ? zvshrPoolStrDup(record->heap, page.texts[slot], 0) : nullptr;
    }
    // The posted page's switches belong to the page that was posted.
    own->transformState[0] = 0;
}

TFWebBlockRecord* tfWebBlockRecord(TFReportRecord* record, TFWebBlockKind kind) {
    return static_cast<TFWebBlockRecord*>(*slotOfRecord(record, kind));
}

// Reading a block comes through here, so even an empty "jsgen()" leaves a record behind. An
// existing record is returned untouched, with its values.
TFWebBlockRecord* tfEnsureWebBlockRecord(TFReportRecord* record, TFWebBlockKind kind) {
    void** slot = slotOfRecord(record, kind);
    if (*slot != nullptr) return static_cast<TFWebBlockRecord*>(*slot);
    auto* r = static_cast<TFWebBlockRecord*>(zvshrPoolAlloc(record->heap, sizeof(TFWebBlockRecord), 0));
    // The other functions take null pointers and zero counts to mean "not set", so the new memory
    // must be cleared before use.
    std::memset(r, 0, sizeof *r);
    // The other kinds keep a null runtime, which is why its readers test it first.
    if (kind == TF_WEB_HTMLGEN) {
        r->runtime = static_cast<TFHtmlGenRuntime*>(zvshrPoolAlloc(record->heap, sizeof(TFHtmlGenRuntime), 0));
        tfResetHtmlGenRuntime(r->runtime);
    }
    *slot = r;
    return r;
}

// Works from left to right, cutting one element per round at the next "|" outside quotes. For
// "a=1|b='x|y'" the pairs are a with 1, and b with 'x|y', quotes included. A null or blank text is
// a success with no pairs.
bool tfParseLinkArgs(ZVHeap* heap, const char16_t* text, TFLinkArg** out, uint16_t* count) {
    *out = nullptr;
    *count = 0;
    // Pairs are gathered here first and reach the heap only when the whole text has proved good,
    // so a failure leaves nothing to free and the outputs stay null and 0.
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    std::u16string_view rest = text != nullptr ? text : u"";
    // A blank remainder ends the loop, so one trailing "|" is accepted, as in "a=1|". An empty
    // element before another one is not: "a=1||b=2" fails on the missing "=".
    while (!trim(rest).empty()) {
        size_t end = 0;
        char16_t quote = 0;
        for (; end < rest.size(); ++end) {
            char16_t c = rest[end];
            // Inside quotes only the same quote character ends them, so a double quote within
            // single quotes is plain text. A quote that is never closed takes the rest of the text
            // into its element.
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'|') {
                break;
            }
        }
        std::u16string_view element = rest.substr(0, end);
        // The first "=" divides the element, so "a=b=c" gives the name a and the expression b=c.
        // The name must not be blank, but the expression may be empty.
        size_t eq = element.find(u'=');
        if (eq == std::u16string_view::npos || trim(element.substr(0, eq)).empty()) return false;
        pairs.emplace_back(trim(element.substr(0, eq)), trim(element.substr(eq + 1)));
        rest = end < rest.size() ? rest.substr(end + 1) : std::u16string_view();
    }
    // No pairs is a success without an allocation. More than 65535 is a failure, as the count is
    // kept in 16 bits.
    if (pairs.empty() || pairs.size() > UINT16_MAX) return pairs.empty();
    auto* args = static_cast<TFLinkArg*>(zvshrPoolAlloc(heap, pairs.size() * sizeof(TFLinkArg), 0));
    for (size_t i = 0; i < pairs.size(); ++i) {
        args[i].name = copyText(heap, pairs[i].first.data(), pairs[i].first.size());
        args[i].expression = copyText(heap, pairs[i].second.data(), pairs[i].second.size());
    }
    *out = args;
    *count = uint16_t(pairs.size());
    return true;
}

void tfFreeLinkArgs(ZVHeap* heap, TFLinkArg* args, uint16_t count) {
    // A null array is accepted, so a record without link arguments can be cleared the same way.
    if (args == nullptr) return;
    for (uint16_t i = 0; i < count; ++i) {
        zvshrPoolFree(heap, args[i].name);
        zvshrPoolFree(heap, args[i].expression);
    }
    zvshrPoolFree(heap, args);
}

// The old pairs are freed only after the new text has been parsed. A blank text counts as good and
// leaves the record with no pairs. The text itself is not kept; its owner stores it separately.
bool tfModifyLinkArgs(ZVHeap* heap, const char16_t* text, TFLinkArg** args, uint16_t* count) {
    TFLinkArg* parsed = nullptr;
    uint16_t n = 0;
    if (!tfParseLinkArgs(heap, text, &parsed, &n)) return false;
    tfFreeLinkArgs(heap, *args, *count);
    *args = parsed;
    *count = n;
    return true;
}

// Everything is read into a local record and moved to the report's record at the end, so a syntax
// error leaves the earlier settings unchanged. On success the block replaces all the earlier ones:
// a keyword it does not mention becomes unset.
int tfParseWebBlock(TFParseContext* ctx, TFWebBlockKind kind) {
    TFWebBlockRecord* r = tfEnsureWebBlockRecord(ctx->record, kind);
    TFWebBlockRecord read{};
    auto fail = [&] {
        clearDefinition(ctx->heap, &read);
        return 1;
    };
    // The closing parenthesis is only peeked at, so it is still the next token when this returns.
    while (zvshrLexPeekClass(ctx->lexer) != ZV_TOKEN_CLOSE) {
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (word == nullptr) return fail();
        const WebKeyword* k = findKeyword(kind, word->text);
        // xmlgen accepts "paging=" with a number although its table has no such keyword. The
        // number is read and dropped, so it is neither written back nor known to Describe and
        // Modify.
        bool paging = kind == TF_WEB_XMLGEN && _wcsicmp(word->text, u"paging") == 0;
        // Run-time keywords are refused in definition text, though Describe and Modify know them.
        bool readable = paging || (k != nullptr && !isRunTime(k) && (kind != TF_WEB_XHTMLGEN || slotOf(k) == 0));
        if (!readable) {
            // The refused word goes back to the lexer, which then stands at the word that caused
            // the error.
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
            return fail();
        }
        // The word can go now, since k points into the static table and not into the token.
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx)) return fail();
        int err = 0;
        int32_t n = 0;
        // Must come before the switch, because k is null for this word.
        if (paging) {
            if (tfParseLong(ctx, &n) != 0) return fail();
            continue;
        }
        switch (k->kind) {
        case PAGING:
            if (tfParseLong(ctx, &n) != 0) return fail();
            read.pagingMethod = uint16_t(n);
            break;
        case STYLE_SHEET:
        case SELF_LINK_ARGS: {
            char16_t* text = tfParseString(ctx);
            if (text == nullptr) return fail();
            char16_t*& field = k->kind == STYLE_SHEET ? read.styleSheet : read.selfLinkArgs;
            // A keyword given twice keeps its last value; the earlier text is freed here, as
            // tfReplaceAttrValue does for the attribute values below.
            zvshrPoolFree(ctx->heap, field);
            field = text;
            if (k->kind == SELF_LINK_ARGS) read.hasSelfLink = 1;
            break;
        }
        default: {
            // SELF_LINK is a kind of this file only, so the value is read as a text attribute. The
            // others that get here are BOOL, LONG and TEXT, since run-time kinds were refused
            // above.
            TFAttrValue* value = tfParseAttrExpr(ctx, &err, k->kind == SELF_LINK ? TEXT : k->kind);
            if (value == nullptr) return fail();
            tfReplaceAttrValue(ctx->heap, &read.values[slotOf(k)], value);
            if (k->kind == SELF_LINK) read.hasSelfLink = 1;
        }
        }
    }
    // Done after the loop, so only the last selfLinkArgs is split into pairs. A text of the wrong
    // form fails the whole block.
    if (read.selfLinkArgs != nullptr &&
        !tfParseLinkArgs(ctx->heap, read.selfLinkArgs, &read.linkArgs, &read.linkArgCount))
        return fail();
    // Nothing can fail from here on. The old definition is freed, then the pointers move from the
    // local record to the report's, which becomes their owner; the local record must not be
    // cleared afterwards.
    clearDefinition(ctx->heap, r);
    std::memcpy(r->values, read.values, sizeof r->values);
    r->styleSheet = read.styleSheet;
    r->pagingMethod = read.pagingMethod;
    r->hasSelfLink = read.hasSelfLink;
    r->selfLinkArgs = read.selfLinkArgs;
    r->linkArgs = read.linkArgs;
    r->linkArgCount = read.linkArgCount;
    return 0;
}

// The comparison is exact, so "HtmlGen" gives -1, unlike the property names, which match in any
// letter case.
int tfWebBlockKindOfPrefix(const std::u16string& prefix) {
    for (int kind = 0; kind < TF_WEB_BLOCK_COUNT; ++kind)
        if (prefix == tableOf(TFWebBlockKind(kind)).name) return kind;
    return -1;
}

TFWebBlock::TFWebBlock(TFReportRecord* record, TFWebBlockKind kind) : record_(record), kind_(kind) {}

// A block that was never made writes nothing, while one without settings still writes its name and
// parentheses. Keywords come out in writeOrder, not in table order: xmlgen writes inline last.
void TFWebBlock::WriteSyntax(TFTextBuffer& out) const {
    const TFWebBlockRecord* r = tfWebBlockRecord(record_, kind_);
    if (r == nullptr) return;
    const BlockTable& t = tableOf(kind_);
    tfTextAppend(&out, t.name);
    tfTextAppend(&out, u"(");
    for (const char16_t* word : t.writeOrder) {
        const WebKeyword* k = findKeyword(kind_, word);
        switch (k->kind) {
        // Written even when it is 0, as "pagingMethod=0 ", and as a number rather than a word.
        case PAGING: {
            std::u16string pair = u"pagingMethod=" + zvshrUtf8ToUtf16(std::to_string(r->pagingMethod)) + u" ";
            tfTextAppend(&out, pair.c_str());
            break;
        }
        case STYLE_SHEET:
        case SELF_LINK_ARGS: {
            const char16_t* text = k->kind == STYLE_SHEET ? r->styleSheet : r->selfLinkArgs;
            // Texts that are not set are left out. An empty one is still written, as a pair of
            // quotes.
            if (text == nullptr || (k->kind == SELF_LINK_ARGS && !r->hasSelfLink)) break;
            tfTextAppend(&out, k->kind == STYLE_SHEET ? u" styleSheet=\"" : u" selfLinkArgs=\"");
            tfAppendEscaped(&out, text);
            tfTextAppend(&out, u"\" ");
            break;
        }
        case SELF_LINK:
            if (r->hasSelfLink) tfWriteAttr(&out, r->values[slotOf(k)], k->name);
            break;
        default: tfWriteAttr(&out, r->values[slotOf(k)], k->name);
        }
    }
    tfTextAppend(&out, t.closing);
}

int TFWebBlock::Describe(TFDescribeContext& ctx, const char16_t* path) {
    const WebKeyword* k = findKeyword(kind_, path);
    if (k == nullptr) return -1;
    TFWebBlockRecord* r = tfWebBlockRecord(record_, kind_);
    // A known property of a block the report does not have is answered with "?" as a success. This
    // comes before the look at the kind, so the hidden run-time properties get the same answer
    // here.
    if (r == nullptr) {
        tfDescribeAppendText(&ctx.answer, u"?");
        return 1;
    }
    switch (k->kind) {
    case RUN_INVERTED:
    case RUN_TEXT_HIDDEN: return 0;
    case RUN_SWITCH:
        if (r->runtime == nullptr) tfDescribeAppendText(&ctx.answer, u"?");
        else tfDescribeAppendYesNo(&ctx.answer, r->runtime->switches[slotOf(k)]);
        return 1;
    case RUN_TEXT: {
        const char16_t* text = r->runtime != nullptr ? r->runtime->texts[slotOf(k)] : nullptr;
        // Tells an unset text, answered as empty, from a missing run-time record, answered with
        // "?".
        tfDescribeAppendText(&ctx.answer, r->runtime == nullptr ? u"?" : text != nullptr ? text : u"");
        return 1;
    }
    case PAGING:
        // The block reader takes the number without a range check, so the index is tested before
        // the words are used.
        tfDescribeAppendText(&ctx.answer, r->pagingMethod <= 2 ? kPagingWords[r->pagingMethod] : u"?");
        return 1;
    case STYLE_SHEET: {
        // The HTML front end answers it; a program without that layer cannot.
        const TFGeneratedDocuments* documents = tfGeneratedDocuments();
        // The answer is the text the front end gives for ctx.record, not the styleSheet field read
        // from the definition. Without the front end, or when it declines, the result is 0 and
        // nothing is appended.
        std::u16string text;
        if (!documents || !documents->htmlStyleSheet || !documents->htmlStyleSheet(ctx.record, &text)) return 0;
        tfDescribeAppendText(&ctx.answer, text.c_str());
        return 1;
    }
    case SELF_LINK_ARGS:
        tfDescribeAppendText(&ctx.answer, r->hasSelfLink && r->selfLinkArgs != nullptr ? r->selfLinkArgs : u"?");
        return 1;
    case SELF_LINK:
        if (!r->hasSelfLink) tfDescribeAppendText(&ctx.answer, u"?");
        else tfDescribeAppendAttr(&ctx.answer, r->values[slotOf(k)]);
        return 1;
    default: tfDescribeAppendAttr(&ctx.answer, r->values[slotOf(k)]); return 1;
    }
}

int TFWebBlock::Modify(TFModifyContext& ctx, const char16_t* path) {
    const WebKeyword* k = findKeyword(kind_, path);
    if (k == nullptr) return -1;
    TFWebBlockRecord* r = tfWebBlockRecord(record_, kind_);
    // Modify does not make a block: on a report without it, each known property fails. The style
    // sheet cannot be changed this way. The equals sign is read last, once the property is known
    // to be changeable.
    if (r == nullptr || k->kind == STYLE_SHEET || !tfModifyParseEquals(&ctx)) return 0;
    uint16_t slot = slotOf(k);
    switch (k->kind) {
    case RUN_SWITCH:
    case RUN_INVERTED: {
        if (r->runtime == nullptr) return 0;
        int err = 0;
        int on = tfModifyParseBoolean(&ctx, &err);
        if (err) return 0;
        // RENDERGOBSINZEROHEIGHTBAND=yes is stored as 0 and "no" as 1; code that reads this slot
        // must expect the opposite of what was set. An ordinary switch is stored as 0 or 1.
        r->runtime->switches[slot] = k->kind == RUN_INVERTED ? !on : on != 0;
        return 1;
    }
    case RUN_TEXT:
    case RUN_TEXT_HIDDEN: {
        if (r->runtime == nullptr) return 0;
        char16_t* text = tfParseStringInModify(&ctx);
        if (text == nullptr) return 1;   // no string: the switch stays as it is
        zvshrPoolFree(ctx.heap, r->runtime->texts[slot]);
        r->runtime->texts[slot] = text;
        return 1;
    }
    case PAGING: {
        // A word is tried first: "callback" in any letter case gives 1. An unknown word fails at
        // once; only when there is no word is a number from 0 to 2 read.
        if (ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD)) {
            int found = -1;
            const char16_t* const words[] = {u"postback", u"callback", u"xmlclientside"};
            for (int i = 0; i < 3; ++i)
                if (_wcsicmp(word->text, words[i]) == 0) found = i;
            zvshrRefStringRelease(ctx.heap, word);
            if (found < 0) return 0;
            r->pagingMethod = uint16_t(found);
            return 1;
        }
        int32_t n = -1;
        if (!tfModifyParseLong(&ctx, &n) || n < 0 || n > 2) return 0;
        r->pagingMethod = uint16_t(n);
        return 1;
    }
    case SELF_LINK_ARGS: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (text == nullptr) return 0;
        // The pairs are replaced before the text, and only if the new text is good. A bad one is
        // freed here, and the old text and old pairs stay together.
        if (!tfModifyLinkArgs(ctx.heap, text, &r->linkArgs, &r->linkArgCount)) {
            zvshrPoolFree(ctx.heap, text);
            return 0;
        }
        zvshrPoolFree(ctx.heap, r->selfLinkArgs);
        r->selfLinkArgs = text;
        r->hasSelfLink = 1;
        return 1;
    }
    case SELF_LINK:
        // Read as TEXT, as in the block reader. The flag is set only on success, because Describe
        // and WriteSyntax ignore the value without it.
        if (tfModifyReplaceAttrValue(&ctx, TEXT, 0, &r->values[slot]) != 0) return 0;
        r->hasSelfLink = 1;
        return 1;
    default:
        if (tfModifyReplaceAttrValue(&ctx, k->kind, 0, &r->values[slot]) != 0) return 0;
        // Slot 0x1c is PAGESIZE. The run-time record keeps its evaluated value, so that is set
        // back to "not yet evaluated"; otherwise the old page size would stay in use.
        if (kind_ == TF_WEB_HTMLGEN && slot == 0x1c && r->runtime != nullptr) r->runtime->pageSize = -1;
        return 1;
    }
}
