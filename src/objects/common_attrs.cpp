/*
 * The common attributes of layout objects (see common_attrs.h).
 */
#include "objects/common_attrs.h"

#include <string>

#include "definition/band_record.h"
#include "definition/definition_readers.h"
#include "definition/group_record.h"
#include "definition/parse_context.h"
#include "definition/parse_error.h"
#include "definition/report_record.h"
#include "definition/syntax_escape.h"
#include "definition/syntax_writer.h"
#include "definition/whole_number.h"
#include "expr/attr_value.h"
#include "objects/object_record.h"
#include "objects/object_values.h"
#include "shr/hash.h"
#include "shr/lexer.h"
#include "shr/wstr.h"

namespace {

constexpr int16_t kMsgRegionRequired = 30;

void setFlag(TFObjectRecord* header, uint16_t bit, bool on) {
    header->flags = on ? uint16_t(header->flags | bit) : uint16_t(header->flags & ~bit);
}

// A whole number; nonzero sets the flag.
int readNumberFlag(TFParseContext* ctx, TFObjectRecord* header, uint16_t bit) {
    int32_t n = 0;
    if (tfParseLong(ctx, &n)) return 1;
    setFlag(header, bit, n != 0);
    return 0;
}

int readBooleanFlag(TFParseContext* ctx, TFObjectRecord* header, uint16_t bit) {
    int err = 0;
    int yes = tfParseBoolean(ctx, &err);
    if (err) return 1;
    setFlag(header, bit, yes != 0);
    return 0;
}

// The group of the 1-based position N in the report's group list.
TFGroupRecord* groupAt(const TFReportRecord* record, int32_t n) {
    int32_t i = 1;
    for (TFGroupRecord* g = record->groups; g; g = g->next, ++i)
        if (i == n) return g;
    return nullptr;
}

// "header.N" or "trailer.N": the group band, or null.
TFBandRecord* groupBand(const TFReportRecord* record, const char16_t* word) {
    bool header = _wcsnicmp(word, u"header.", 7) == 0;
    bool trailer = _wcsnicmp(word, u"trailer.", 8) == 0;
    if (!header && !trailer) return nullptr;
    int32_t n = 0;
    if (!tfWholeNumberFromDigits(word + (header ? 7 : 8), false, &n)) return nullptr;
    TFGroupRecord* g = groupAt(record, n);
    if (!g) return nullptr;
    return header ? g->header : g->trailer;
}

// "header[N]": the header band numbered N.
int readHeaderNumber(TFParseContext* ctx, TFBandRecord** band) {
    ZVRefString* open = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_OPERATOR);
    if (!open) {
        *band = ctx->record->headerBands;
        return *band ? 0 : 1;
    }
    bool isOpen = open->text[0] == u'[' && open->text[1] == 0;
    if (!isOpen) {
        zvshrLexPushBack(ctx->lexer, open, ZV_TOKEN_OPERATOR);
        *band = ctx->record->headerBands;
        return *band ? 0 : 1;
    }
    zvshrRefStringRelease(ctx->heap, open);
    int32_t n = 0;
    if (tfParseNumberToken(ctx, &n)) return 1;
    ZVRefString* close = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_OPERATOR);
    bool closed = close && close->text[0] == u']' && close->text[1] == 0;
    if (!closed) {
        if (close) zvshrLexPushBack(ctx->lexer, close, ZV_TOKEN_OPERATOR);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, close);
    for (TFBandRecord* b = ctx->record->headerBands; b; b = b->next)
        if (int32_t(b->headerNumber) + 1 == n) {
            *band = b;
            return 0;
        }
    return 1;
}

void appendCounted(std::u16string& out, const char16_t* prefix, long n, const char16_t* suffix) {
    out = prefix;
    std::string digits = std::to_string(n);
    out.append(digits.begin(), digits.end());
    out += suffix;
}

void writeQuoted(TFTextBuffer* out, const char16_t* name, const TFAttrValue* value) {
    if (!value) return;
    tfTextAppend(out, name);
    tfTextAppend(out, u"=");
    tfTextAppendQuoted(out, tfAttrText(value));
    tfTextAppend(out, u" ");
}

} // namespace

int tfParseSlideUp(TFParseContext* ctx, int* all, int* directly) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_INTEGER);
    if (!word) return 1;
    const char16_t* w = word->text;
    int status = 0;
    if (_wcsicmp(w, u"allabove") == 0) {
        *all = 1;
        *directly = 0;
    } else if (_wcsicmp(w, u"directlyabove") == 0) {
        *all = 0;
        *directly = 1;
    } else if (_wcsicmp(w, u"no") == 0 || _wcsicmp(w, u"false") == 0 || _wcsicmp(w, u"off") == 0 ||
               wcscmp(w, u"0") == 0) {
        *all = 0;
        *directly = 0;
    } else {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    return status;
}

int tfParseBandName(TFParseContext* ctx, TFBandRecord** band) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return 1;
    const TFReportRecord* record = ctx->record;
    const char16_t* w = word->text;
    TFBandRecord* found = nullptr;
    bool header = false;
    if (_wcsicmp(w, u"detail") == 0) found = record->detailBand;
    else if (_wcsicmp(w, u"footer") == 0) found = record->footerBand;
    else if (_wcsicmp(w, u"summary") == 0) found = record->summaryBand;
    else if (_wcsicmp(w, u"background") == 0) found = record->backgroundBand;
    else if (_wcsicmp(w, u"foreground") == 0) found = record->foregroundBand;
    else if (_wcsicmp(w, u"header") == 0) header = true;
    else found = groupBand(record, w);
    if (!found && !header) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (header) return readHeaderNumber(ctx, band);
    *band = found;
    return 0;
}

int tfReadCommonAttr(TFParseContext* ctx, TFCommonAttr attr, TFObjectRecord* header) {
    int err = 0;
    switch (attr) {
    case TF_COMMON_NAME: {
        char16_t* name = tfParseLowerWord(ctx, &err);
        if (err) return 1;
        zvshrPoolFree(ctx->heap, header->name);
        header->name = name;
        return 0;
    }
    case TF_COMMON_VISIBLE: return tfObjReadValue(ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, &header->visible);
    case TF_COMMON_TAG: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &header->tag);
    case TF_COMMON_POINTER:
        if (tfObjReadValue(ctx, TF_ATTR_POINTER, TF_UNIT_NONE, &header->pointer)) return 1;
        ctx->record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
        return 0;
    case TF_COMMON_BAND: return tfParseBandName(ctx, &header->band);
    case TF_COMMON_MOVEABLE: return readNumberFlag(ctx, header, TF_OBJF_MOVEABLE);
    case TF_COMMON_RESIZEABLE: return readNumberFlag(ctx, header, TF_OBJF_RESIZEABLE);
    case TF_COMMON_HIDESNAKED: return readNumberFlag(ctx, header, TF_OBJF_HIDESNAKED);
    case TF_COMMON_SLIDELEFT: return readBooleanFlag(ctx, header, TF_OBJF_SLIDELEFT);
    case TF_COMMON_HEIGHT_AUTOSIZE: return readBooleanFlag(ctx, header, TF_OBJF_HEIGHT_AUTOSIZE);
    case TF_COMMON_SLIDEUP: {
        int all = 0, directly = 0;
        if (tfParseSlideUp(ctx, &all, &directly)) return 1;
        setFlag(header, TF_OBJF_SLIDEUP_ALL, all != 0);
        setFlag(header, TF_OBJF_SLIDEUP_DIRECTLY, directly != 0);
        return 0;
    }
    }
    return 1;
}

const char16_t* tfObjectBandName(const TFReportRecord* record, const TFBandRecord* band, bool describe) {
    static thread_local std::u16string name;
    if (!band) return u"?";
    if (band == record->detailBand) return u"detail";
    for (const TFBandRecord* b = record->headerBands; b; b = b->next) {
        if (b != band) continue;
        if (!record->headerBands->next) return u"header";
        appendCounted(name, u"header[", long(b->headerNumber) + 1, u"]");
        return name.c_str();
    }
    if (band == record->footerBand) return u"footer";
    if (band == record->summaryBand) return u"summary";
    if (band == record->backgroundBand) return u"background";
    if (band == record->foregroundBand) return u"foreground";
    long n = 1;
    for (const TFGroupRecord* g = record->groups; g; g = g->next, ++n) {
        if (band == g->header) {
            appendCounted(name, describe && record->treeRecord ? u"tree.level." : u"header.", n, u"");
            return name.c_str();
        }
        if (band == g->trailer) {
            appendCounted(name, u"trailer.", n, u"");
            return name.c_str();
        }
    }
    return u"?";
}

void tfWriteCommonAttributes(TFTextBuffer* out, const TFReportRecord* record, const TFObjectRecord* header) {
    if (header->name) {
        tfTextAppend(out, u"name=");
        tfTextAppend(out, header->name);
        tfTextAppend(out, u" ");
    }
    writeQuoted(out, u"visible", header->visible);
    writeQuoted(out, u"pointer", header->pointer);
    writeQuoted(out, u"tag", header->tag);
    uint16_t f = header->flags;
    if (f & TF_OBJF_MOVEABLE) tfTextAppend(out, u"moveable=1 ");
    if (f & TF_OBJF_SIZETODISPLAY) tfTextAppend(out, u"sizetodisplay=1 ");
    if (f & TF_OBJF_RESIZEABLE) tfTextAppend(out, u"resizeable=1 ");
    if (f & TF_OBJF_RIGHTTOLEFT) tfTextAppend(out, u"righttoleft=1 ");
    if (f & TF_OBJF_SLIDELEFT) tfTextAppend(out, u"slideleft=yes ");
    if (f & TF_OBJF_HEIGHT_AUTOSIZE) tfTextAppend(out, u"height.autosize=yes ");
    if (f & TF_OBJF_HIDESNAKED) tfTextAppend(out, u"hidesnaked=1 ");
    if (f & TF_OBJF_SLIDEUP_ALL)
        tfTextAppend(out, u"slideup=allabove ");
    else if (f & TF_OBJF_SLIDEUP_DIRECTLY)
        tfTextAppend(out, u"slideup=directlyabove ");
    const char16_t* band = tfObjectBandName(record, header->band, false);
    if (band[0] == u'?') return;
    tfTextAppend(out, u"band=");
    tfTextAppend(out, band);
    tfTextAppend(out, u" ");
}

void tfWriteHtmlLinkAttributes(TFTextBuffer* out, const TFLinkBlock* link) {
    if (!link) return;
    tfWriteAttr(out, link->link, u"html.link");
    if (link->argsText) {
        tfTextAppend(out, u" html.linkArgs=");
        tfTextAppendQuoted(out, link->argsText);
        tfTextAppend(out, u" ");
    }
    tfWriteAttr(out, link->target, u"html.linkTarget");
}

TFLinkBlock* tfEnsureLinkBlock(TFParseContext* ctx, TFLinkBlock** slot) {
    if (!*slot) *slot = static_cast<TFLinkBlock*>(zvshrPoolAlloc(ctx->heap, sizeof(TFLinkBlock), ctx->recordGroup));
    return *slot;
}

int tfLinkCompiledObject(TFParseContext* ctx, TFObjectRecord* header) {
    TFReportRecord* record = ctx->record;
    if (!header->band) header->band = record->detailBand;
    TFBandRecord* band = header->band;
    if (!band) {
        tfSetParseError(ctx, kMsgRegionRequired);
        return 1;
    }
    header->previous = band->lastObject;
    header->next = nullptr;
    if (band->lastObject)
        band->lastObject->next = header;
    else
        band->firstObject = header;
    band->lastObject = header;
    if (header->flags & (TF_OBJF_MOVEABLE | TF_OBJF_RESIZEABLE)) record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
    if (header->name) {
        ++record->objectCount;
        if (record->objectNames) zvshrHashInsert(record->objectNames, header->name, header);
    }
    return 0;
}

void tfForEachObject(const TFReportRecord* record, void (*fn)(TFObjectRecord*, void*), void* arg) {
    auto band = [&](const TFBandRecord* b) {
        if (!b) return;
        for (TFObjectRecord* o = b->firstObject; o;) {
            TFObjectRecord* next = o->next;
            fn(o, arg);
            o = next;
        }
    };
    band(record->backgroundBand);
    for (const TFBandRecord* b = record->headerBands; b; b = b->next) band(b);
    band(record->summaryBand);
    band(record->footerBand);
    band(record->detailBand);
    band(record->foregroundBand);
    for (const TFGroupRecord* g = record->groups; g; g = g->next) {
        band(g->header);
        band(g->trailer);
    }
}

uint32_t tfCountObjects(const TFReportRecord* record, uint16_t kind) {
    struct Count {
        uint16_t kind;
        uint32_t n;
    } count{kind, 0};
    tfForEachObject(
        record,
        [](TFObjectRecord* o, void* arg) {
            auto* c = static_cast<Count*>(arg);
            if (o->kind == c->kind) ++c->n;
        },
        &count);
    return count.n;
}
