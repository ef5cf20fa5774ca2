/*
 * The common attributes of layout objects (see common_attrs.h).
 */
#include "objects/common_attrs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "host/shr/hash.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/band_name.h"
#include "model/band_record.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/group_record.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/parse_error.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "objects/object_extent.h"
#include "objects/object_values.h"

namespace {

// The compile error that linkIntoBand sets for an object block that gave no band.
constexpr int16_t kMsgRegionRequired = 30;
// The report processing value under which linkIntoBand hands columns and computes to the rich-text
// field list instead of a band.
constexpr uint16_t kRichTextProcessing = 7;

// Sets or clears the given bits and leaves the others alone. The casts bring the result back to 16
// bits, since the operators work on int.
void setFlag(TFObjectRecord* header, uint16_t bit, bool on) {
    header->flags = on ? uint16_t(header->flags | bit) : uint16_t(header->flags & ~bit);
}

// A whole number; nonzero sets the flag.
int readNumberFlag(TFParseContext* ctx, TFObjectRecord* header, uint16_t bit) {
    // tfParseLong answers nonzero on failure, so a bad number returns before the flag is touched.
    // Any nonzero number counts as on: 2 or -1 set the flag just as 1 does.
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

// The slide-up word: a word, or a token of the other class given ("0" in definition
// text, a quoted word in Modify text). 0 with the flags, or 1 with the token kept.
int readSlideUp(ZVLexer* lexer, ZVHeap* heap, int otherClass, int* all, int* directly) {
    // Tries a plain word first, then the other class. tokenClass ends up naming the class that
    // matched, because a push back must hand the token in under that same class.
    int tokenClass = ZV_TOKEN_WORD;
    ZVRefString* word = zvshrLexNextToken(lexer, tokenClass);
    if (!word) {
        tokenClass = otherClass;
        word = zvshrLexNextToken(lexer, tokenClass);
    }
    if (!word) return 1;
    const char16_t* w = word->text;
    // At most one of the three is true. Case is ignored for the words, so "AllAbove" matches; "0"
    // is the only number accepted, and a "1" is refused.
    bool above = _wcsicmp(w, u"allabove") == 0;
    bool justAbove = _wcsicmp(w, u"directlyabove") == 0;
    bool none = _wcsicmp(w, u"no") == 0 || _wcsicmp(w, u"false") == 0 || _wcsicmp(w, u"off") == 0 ||
                wcscmp(w, u"0") == 0;
    // An unknown word goes back to the lexer, and *all and *directly stay as the caller set them.
    if (!above && !justAbove && !none) {
        zvshrLexPushBack(lexer, word, tokenClass);
        return 1;
    }
    // Released only now because w points into the token's text; the answers below are already held
    // in the bools.
    zvshrRefStringRelease(heap, word);
    *all = above;
    *directly = justAbove;
    return 0;
}

// A whole number of Modify text; nonzero sets the flag and marks the report as having
// objects the user may move or size.
int modifyNumberFlag(TFModifyContext& ctx, TFObjectRecord* header, uint16_t bit) {
    int32_t n = 0;
    // Unlike tfParseLong, this reader answers zero on failure, so the test is the other way round
    // from readNumberFlag.
    if (!tfModifyParseLong(&ctx, &n)) return 1;
    setFlag(header, bit, n != 0);
    // The report mark is only ever raised here. Setting the flag back to 0 on one object leaves
    // it, since other objects may still rely on it.
    if (n) ctx.record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
    return 0;
}

// Hands back the reader's own error code, so callers must test for nonzero, not for 1.
int modifyBooleanFlag(TFModifyContext& ctx, TFObjectRecord* header, uint16_t bit) {
    int err = 0;
    int yes = tfModifyParseBoolean(&ctx, &err);
    if (err) return err;
    setFlag(header, bit, yes != 0);
    return 0;
}

// The "allabove" bit wins if both bits are set, the same precedence tfWriteCommonAttributes uses,
// so Describe and the written syntax agree.
const char16_t* slideUpWord(const TFObjectRecord* header) {
    if (header->flags & TF_OBJF_SLIDEUP_ALL) return u"allabove";
    if (header->flags & TF_OBJF_SLIDEUP_DIRECTLY) return u"directlyabove";
    return u"no";
}

// Replaces whatever out held. The digits are plain ASCII, so copying them char by char into UTF-16
// is exact: prefix "header[", 2 and "]" give "header[2]".
void appendCounted(std::u16string& out, const char16_t* prefix, long n, const char16_t* suffix) {
    out = prefix;
    std::string digits = std::to_string(n);
    out.append(digits.begin(), digits.end());
    out += suffix;
}

} // namespace

int tfParseSlideUp(TFParseContext* ctx, int* all, int* directly) {
    return readSlideUp(ctx->lexer, ctx->heap, ZV_TOKEN_INTEGER, all, directly);
}

// The names shared by layout objects. A new entry also needs a case in the read, describe and
// modify switches: without one, reading and modifying return 1 and describing appends nothing.
// HIDESNAKED is the one entry without the tfListedKeyword mark.
const TFKeyword tfCommonAttrKeywords[] = {
    {u"BAND", tfListedKeyword(TF_COMMON_BAND)},
    {u"HEIGHT.AUTOSIZE", tfListedKeyword(TF_COMMON_HEIGHT_AUTOSIZE)},
    {u"HIDESNAKED", TF_COMMON_HIDESNAKED},
    {u"MOVEABLE", tfListedKeyword(TF_COMMON_MOVEABLE)},
    {u"NAME", tfListedKeyword(TF_COMMON_NAME)},
    {u"POINTER", tfListedKeyword(TF_COMMON_POINTER)},
    {u"RESIZEABLE", tfListedKeyword(TF_COMMON_RESIZEABLE)},
    {u"SLIDELEFT", tfListedKeyword(TF_COMMON_SLIDELEFT)},
    {u"SLIDEUP", tfListedKeyword(TF_COMMON_SLIDEUP)},
    {u"TAG", tfListedKeyword(TF_COMMON_TAG)},
    {u"VISIBLE", tfListedKeyword(TF_COMMON_VISIBLE)},
};
const uint16_t tfCommonAttrKeywordCount = sizeof(tfCommonAttrKeywords) / sizeof(tfCommonAttrKeywords[0]);

namespace {

// FixedHeight drops only HEIGHT.AUTOSIZE; any other set takes the whole table.
bool inSet(uint16_t id, TFCommonAttrSet set) {
    return !(set == TFCommonAttrSet::FixedHeight && id == TF_COMMON_HEIGHT_AUTOSIZE);
}

} // namespace

// Gives -1 both for an unknown word and for a known one outside the set, so the caller cannot tell
// the two apart. Otherwise the result can be cast to TFCommonAttr.
int tfFindCommonAttr(const char16_t* word, TFCommonAttrSet set) {
    const uint16_t id = tfLookupKeyword(word, tfCommonAttrKeywords, tfCommonAttrKeywordCount);
    return id == TF_KEYWORD_UNKNOWN || !inSet(id, set) ? -1 : int(id);
}

int tfReadCommonAttr(TFParseContext* ctx, TFCommonAttr attr, TFObjectRecord* header) {
    int err = 0;
    switch (attr) {
    case TF_COMMON_NAME: {
        char16_t* name = tfParseLowerWord(ctx, &err);
        if (err) return 1;
        // Frees the name from an earlier name= in the same block, so the last one wins. It happens
        // after the parse has succeeded, so a failed read leaves the old name in place for
        // tfEndObjectCompile to free.
        zvshrPoolFree(ctx->heap, header->name);
        header->name = name;
        return 0;
    }
    case TF_COMMON_VISIBLE: return tfObjReadValue(ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, &header->visible);
    case TF_COMMON_TAG: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &header->tag);
    case TF_COMMON_POINTER:
        if (tfObjReadValue(ctx, TF_ATTR_POINTER, TF_UNIT_NONE, &header->pointer)) return 1;
        // A pointer expression marks the report just as a moveable or resizeable flag does.
        ctx->record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
        return 0;
    case TF_COMMON_BAND: {
        TFBandRecord* band = tfParseBandName(ctx, &err);
        if (err) return 1;
        // Only notes the band. The object joins the band's list in linkIntoBand, once the whole
        // block has been read.
        header->band = band;
        return 0;
    }
    case TF_COMMON_MOVEABLE: return readNumberFlag(ctx, header, TF_OBJF_MOVEABLE);
    case TF_COMMON_RESIZEABLE: return readNumberFlag(ctx, header, TF_OBJF_RESIZEABLE);
    case TF_COMMON_HIDESNAKED: return readNumberFlag(ctx, header, TF_OBJF_HIDESNAKED);
    case TF_COMMON_SLIDELEFT: return readBooleanFlag(ctx, header, TF_OBJF_SLIDELEFT);
    case TF_COMMON_HEIGHT_AUTOSIZE: return readBooleanFlag(ctx, header, TF_OBJF_HEIGHT_AUTOSIZE);
    case TF_COMMON_SLIDEUP: {
        int all = 0, directly = 0;
        if (tfParseSlideUp(ctx, &all, &directly)) return 1;
        // Both bits are written each time, so a later slideup replaces an earlier one: "allabove"
        // followed by "no" leaves both clear.
        setFlag(header, TF_OBJF_SLIDEUP_ALL, all != 0);
        setFlag(header, TF_OBJF_SLIDEUP_DIRECTLY, directly != 0);
        return 0;
    }
    }
    return 1;
}

// Appends the current value to the answer. The forms follow how each attribute is read: number
// flags answer "1" or "0", boolean flags go through tfDescribeAppendYesNo.
void tfDescribeCommonAttr(TFDescribeContext& ctx, const TFReportRecord* report, TFCommonAttr attr,
                          const TFObjectRecord* header) {
    TFTextBuffer* answer = &ctx.answer;
    const uint16_t f = header->flags;
    switch (attr) {
    case TF_COMMON_NAME: tfDescribeAppendText(answer, header->name ? header->name : u"?"); return;
    case TF_COMMON_VISIBLE:
        // An object without a visible value is shown, so the answer is "1" rather than empty.
        if (header->visible)
            tfDescribeAppendAttr(answer, header->visible);
        else
            tfDescribeAppendText(answer, u"1");
        return;
    case TF_COMMON_TAG: tfDescribeAppendAttr(answer, header->tag); return;
    case TF_COMMON_POINTER: tfDescribeAppendAttr(answer, header->pointer); return;
    // Passing true lets a group header in a tree report answer with its "tree.level." name; the
    // written syntax passes false.
    case TF_COMMON_BAND: tfDescribeAppendText(answer, tfObjectBandName(report, header->band, true)); return;
    case TF_COMMON_MOVEABLE: tfDescribeAppendText(answer, f & TF_OBJF_MOVEABLE ? u"1" : u"0"); return;
    case TF_COMMON_RESIZEABLE: tfDescribeAppendText(answer, f & TF_OBJF_RESIZEABLE ? u"1" : u"0"); return;
    case TF_COMMON_HIDESNAKED: tfDescribeAppendText(answer, f & TF_OBJF_HIDESNAKED ? u"1" : u"0"); return;
    case TF_COMMON_SLIDELEFT: tfDescribeAppendYesNo(answer, (f & TF_OBJF_SLIDELEFT) != 0); return;
    case TF_COMMON_SLIDEUP: tfDescribeAppendText(answer, slideUpWord(header)); return;
    case TF_COMMON_HEIGHT_AUTOSIZE: tfDescribeAppendYesNo(answer, (f & TF_OBJF_HEIGHT_AUTOSIZE) != 0); return;
    }
}

int tfModifyCommonAttr(TFModifyContext& ctx, TFCommonAttr attr, TFObjectRecord* header) {
    switch (attr) {
    case TF_COMMON_NAME:
    // Both are fixed once compiled. The name is a key in the report's objectNames and the band
    // owns the object's list link, so changing only the field would leave those out of step.
    case TF_COMMON_BAND: return 1;
    case TF_COMMON_VISIBLE: return tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, &header->visible);
    case TF_COMMON_TAG: return tfModifyReplaceAttrValue(&ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &header->tag);
    case TF_COMMON_POINTER:
        // The marks below are set only after the new value has been taken, so a refused text asks
        // for no repaint.
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_POINTER, TF_UNIT_NONE, &header->pointer)) return 1;
        ctx.record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
        ctx.repaint = 1;
        return 0;
    case TF_COMMON_MOVEABLE: return modifyNumberFlag(ctx, header, TF_OBJF_MOVEABLE);
    case TF_COMMON_RESIZEABLE: return modifyNumberFlag(ctx, header, TF_OBJF_RESIZEABLE);
    case TF_COMMON_HIDESNAKED: return modifyNumberFlag(ctx, header, TF_OBJF_HIDESNAKED);
    case TF_COMMON_SLIDELEFT:
        if (modifyBooleanFlag(ctx, header, TF_OBJF_SLIDELEFT)) return 1;
        ctx.repaint = 1;
        return 0;
    case TF_COMMON_HEIGHT_AUTOSIZE:
        if (modifyBooleanFlag(ctx, header, TF_OBJF_HEIGHT_AUTOSIZE)) return 1;
        // The autosize and slide-up changes ask for a recompute as well as a repaint; slideleft
        // above asks for the repaint alone.
        ctx.recompute = 1;
        ctx.repaint = 1;
        return 0;
    case TF_COMMON_SLIDEUP: {
        int all = 0, directly = 0;
        // Here the second token class is a quoted string, where definition text allows an integer.
        // On failure neither flag has changed.
        if (readSlideUp(ctx.lexer, ctx.heap, ZV_TOKEN_STRING, &all, &directly)) return 1;
        setFlag(header, TF_OBJF_SLIDEUP_ALL, all != 0);
        setFlag(header, TF_OBJF_SLIDEUP_DIRECTLY, directly != 0);
        ctx.recompute = 1;
        ctx.repaint = 1;
        return 0;
    }
    }
    return 1;
}

void tfDescribeObjectAttributes(TFTextBuffer* answer, TFCommonAttrSet set, const TFKeyword* kindTable,
                                uint16_t kindCount) {
    // Works on a copy, so the two constant tables stay as they are while their entries are merged
    // and sorted.
    std::vector<TFKeyword> names;
    // The cast keeps the low 16 bits of the id, which is what inSet compares with the plain
    // attribute id.
    for (uint16_t i = 0; i < tfCommonAttrKeywordCount; ++i)
        if (inSet(uint16_t(tfCommonAttrKeywords[i].id), set)) names.push_back(tfCommonAttrKeywords[i]);
    names.insert(names.end(), kindTable, kindTable + kindCount);
    // Sorts across both tables regardless of case, so common and kind-specific names come out
    // interleaved in one list.
    std::sort(names.begin(), names.end(),
              [](const TFKeyword& a, const TFKeyword& b) { return _wcsicmp(a.name, b.name) < 0; });
    tfDescribeAppendTreeIcon(answer, names.data(), uint16_t(names.size()), 1, nullptr);
}

// Numbered names are built in one buffer per thread, so such a result holds only until the next
// call on that thread that builds one. Copy it before asking for another band. Fixed names are
// literals and stay valid.
const char16_t* tfObjectBandName(const TFReportRecord* record, const TFBandRecord* band, bool describe) {
    static thread_local std::u16string name;
    if (!band) return u"?";
    if (band == record->detailBand) return u"detail";
    for (const TFBandRecord* b = record->headerBands; b; b = b->next) {
        if (b != band) continue;
        // A lone header band is plain "header". With several, the number is one-based:
        // headerNumber 0 gives "header[1]".
        if (!record->headerBands->next) return u"header";
        appendCounted(name, u"header[", long(b->headerNumber) + 1, u"]");
        return name.c_str();
    }
    if (band == record->footerBand) return u"footer";
    if (band == record->summaryBand) return u"summary";
    if (band == record->backgroundBand) return u"background";
    if (band == record->foregroundBand) return u"foreground";
    // Groups are numbered from 1 by their place in the list, so the second group's bands are
    // "header.2" and "trailer.2".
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
    // The band belongs to no list of this report; the answer is the same as for a null band.
    return u"?";
}

// Writes each attribute with a trailing space so that the next can follow directly. Flags appear
// only when set, so a cleared one leaves no text.
void tfWriteCommonAttributes(TFTextBuffer* out, const TFReportRecord* record, const TFObjectRecord* header) {
    if (header->name) {
        tfTextAppend(out, u"name=");
        tfTextAppend(out, header->name);
        tfTextAppend(out, u" ");
    }
    tfWriteAttr(out, header->visible, u"visible");
    tfWriteAttr(out, header->pointer, u"pointer");
    tfWriteAttr(out, header->tag, u"tag");
    uint16_t f = header->flags;
    if (f & TF_OBJF_MOVEABLE) tfTextAppend(out, u"moveable=1 ");
    // This and righttoleft have no entry in tfCommonAttrKeywords, so tfReadCommonAttr does not
    // read them back.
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
    // No real band name begins with "?", so the first character is enough to leave out band= for
    // an object without a band.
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
        // The arguments are held as text rather than as an attribute value, so they are quoted
        // here instead of going through tfWriteAttr.
        tfTextAppendQuoted(out, link->argsText);
        tfTextAppend(out, u" ");
    }
    tfWriteAttr(out, link->target, u"html.linkTarget");
}

// Makes the block on first use, so the link attributes of one object share it in whatever order
// they come, and an object with none keeps a null slot.
TFLinkBlock* tfEnsureLinkBlock(TFParseContext* ctx, TFLinkBlock** slot) {
    if (!*slot) *slot = static_cast<TFLinkBlock*>(zvshrPoolAlloc(ctx->heap, sizeof(TFLinkBlock), ctx->recordGroup));
    return *slot;
}

namespace {

// Appends the record to the band its block named, counts and enters its name: 0, or
// 1 with compile error 30 when the block named no band.
int linkIntoBand(TFParseContext* ctx, TFObjectRecord* header) {
    TFReportRecord* record = ctx->record;
    // The rich-text control places the fields in its document; the report object
    // gives them their band when it binds them.
    if (record->processing == kRichTextProcessing &&
        (header->kind == TF_OBJ_COLUMN || header->kind == TF_OBJ_COMPUTE)) {
        // Drops any band the block named. This path also returns before the name is counted or
        // entered in objectNames.
        header->band = nullptr;
        tfAppendRichTextField(record, header);
        return 0;
    }
    TFBandRecord* band = header->band;
    // Checked before anything is linked, so on failure tfEndObjectCompile can free the record with
    // no list still pointing at it.
    if (!band) {
        tfSetParseError(ctx, kMsgRegionRequired);
        return 1;
    }
    tfInsertBandObject(band, header, nullptr);
    tfExtendReportForObject(record, header);
    // Compiling sets the report mark here, from the final flags, because readNumberFlag does not;
    // Modify sets it in modifyNumberFlag.
    if (header->flags & (TF_OBJF_MOVEABLE | TF_OBJF_RESIZEABLE)) record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
    if (header->name) {
        // Counts named objects only, and does so even when the report has no name table.
        ++record->objectCount;
        if (record->objectNames) zvshrHashInsert(record->objectNames, header->name, header);
    }
    return 0;
}

}  // namespace

// The last step of an object's compile. On success the report owns the record; on failure, whether
// from status or from linking, everything is freed and *out is left alone. The name is freed here,
// so callers must not list it in owned.
int tfEndObjectCompile(TFParseContext* ctx, void* record, TFObjectRecord* header, int status,
                       std::initializer_list<void*> owned, TFObjectRecord** out) {
    // Linking is tried only when the block itself compiled, so a half-read object never reaches a
    // band.
    if (status == 0 && linkIntoBand(ctx, header) == 0) {
        if (out) *out = header;
        return 0;
    }
    zvshrPoolFree(ctx->heap, header->name);
    for (void* block : owned) zvshrPoolFree(ctx->heap, block);
    // The record goes last because the header, whose name is read above, may lie inside it.
    zvshrPoolFree(ctx->heap, record);
    return 1;
}

// Visits the objects band by band in a fixed order, the group bands last. Objects in no band, such
// as rich-text fields not yet bound, are not reached.
void tfForEachObject(const TFReportRecord* record, void (*fn)(TFObjectRecord*, void*), void* arg) {
    auto band = [&](const TFBandRecord* b) {
        if (!b) return;
        for (TFObjectRecord* o = b->firstObject; o;) {
            // The link is read before the call, so fn may unlink or free the object it is given,
            // but not the one after it.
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
    // The callback is a plain function pointer, so the lambda cannot capture; the kind and the
    // running count travel through arg instead.
    tfForEachObject(
        record,
        [](TFObjectRecord* o, void* arg) {
            auto* c = static_cast<Count*>(arg);
            if (o->kind == c->kind) ++c->n;
        },
        &count);
    return count.n;
}
