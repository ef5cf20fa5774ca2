/*
 * The font attributes (see font.h).
 */
#include "objects/font.h"

#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "objects/slot_attributes.h"

namespace {

// Ids are the record slots.
const TFKeyword kFontKeywords[] = {
    {u"FONT.CHARSET", tfListedKeyword(TF_FONT_CHARSET)},
    {u"FONT.ESCAPEMENT", tfListedKeyword(TF_FONT_ESCAPEMENT)},
    {u"FONT.FACE", tfListedKeyword(TF_FONT_FACE)},
    {u"FONT.FAMILY", tfListedKeyword(TF_FONT_FAMILY)},
    {u"FONT.HEIGHT", tfListedKeyword(TF_FONT_HEIGHT)},
    {u"FONT.ITALIC", tfListedKeyword(TF_FONT_ITALIC)},
    {u"FONT.ORIENTATION", tfListedKeyword(TF_FONT_ORIENTATION)},
    {u"FONT.PITCH", tfListedKeyword(TF_FONT_PITCH)},
    {u"FONT.STRIKETHROUGH", tfListedKeyword(TF_FONT_STRIKETHROUGH)},
    {u"FONT.UNDERLINE", tfListedKeyword(TF_FONT_UNDERLINE)},
    {u"FONT.WEIGHT", tfListedKeyword(TF_FONT_WEIGHT)},
    {u"FONT.WIDTH", tfListedKeyword(TF_FONT_WIDTH)},
};

// The written order, the written names, the kinds and units.
const TFSlotAttr kFontSlots[] = {
    {TF_FONT_CHARSET, u"font.charset", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_FACE, u"font.face", TF_ATTR_TEXT, TF_UNIT_NONE},
    {TF_FONT_FAMILY, u"font.family", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_HEIGHT, u"font.height", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_ITALIC, u"font.italic", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_PITCH, u"font.pitch", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_STRIKETHROUGH, u"font.strikethrough", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_WEIGHT, u"font.weight", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_WIDTH, u"font.width", TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL},
    {TF_FONT_UNDERLINE, u"font.underline", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_ESCAPEMENT, u"font.escapement", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {TF_FONT_ORIENTATION, u"font.orientation", TF_ATTR_WHOLE, TF_UNIT_NONE},
};

TFAttrValue** slotOf(TFFontRecord* font, uint16_t slot) { return &font->values[slot]; }

const TFSlotAttrs<TFFontRecord> kFont(kFontKeywords, kFontSlots, slotOf);

bool sameValues(const TFFontRecord& a, const TFFontRecord& b) {
    for (int i = 0; i < TF_FONT_SLOTS; ++i)
        if (a.values[i] != b.values[i]) return false;
    return true;
}

// The font records already held by the objects of one band.
TFFontRecord* findInBand(const TFBandRecord* band, const TFFontRecord& description) {
    if (!band) return nullptr;
    for (const TFObjectRecord* o = band->firstObject; o; o = o->next) {
        TFFontRecord* font = nullptr;
        if (o->kind == TF_OBJ_TEXT) font = reinterpret_cast<const TFTextRecord*>(o)->font;
        if (o->kind == TF_OBJ_COMPUTE) font = reinterpret_cast<const TFComputeRecord*>(o)->font;
        if (o->kind == TF_OBJ_COLUMN) font = reinterpret_cast<const TFColumnRecord*>(o)->font;
        if (font && sameValues(*font, description)) return font;
    }
    return nullptr;
}

TFFontRecord* findInReport(const TFReportRecord* record, const TFFontRecord& description) {
    TFFontRecord* found = nullptr;
    for (const TFBandRecord* b = record->headerBands; b && !found; b = b->next) found = findInBand(b, description);
    const TFBandRecord* bands[] = {record->detailBand, record->summaryBand, record->footerBand,
                                   record->backgroundBand, record->foregroundBand};
    for (const TFBandRecord* b : bands)
        if (!found) found = findInBand(b, description);
    for (const TFGroupRecord* g = record->groups; g && !found; g = g->next) {
        found = findInBand(g->header, description);
        if (!found) found = findInBand(g->trailer, description);
    }
    return found;
}

} // namespace

int tfParseFontAttr(TFParseContext* ctx, TFFontRecord* description) { return kFont.Parse(ctx, description); }

TFFontRecord* tfInternFont(TFParseContext* ctx, const TFFontRecord& description) {
    if (TFFontRecord* found = findInReport(ctx->record, description)) {
        found->shared = 1;
        return found;
    }
    auto* font = static_cast<TFFontRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFFontRecord), ctx->recordGroup));
    for (int i = 0; i < TF_FONT_SLOTS; ++i) font->values[i] = description.values[i];
    return font;
}

void tfListFontAttributes(TFTextBuffer* answer) { kFont.List(answer); }

int TFFont::Describe(TFDescribeContext& ctx, const char16_t* name) const { return kFont.Describe(ctx, name, font_); }

int TFFont::Modify(TFModifyContext& ctx, const char16_t* name) {
    const TFSlotAttr* attr = kFont.Find(name);
    if (!attr) return -1;
    if (!owner_ || !font_) return 0;
    int err = 0;
    TFAttrValue* value = tfModifyAttrValue(&ctx, &err, attr->kind);
    if (err || !value) return 0;
    if (attr->unit) value->unit = attr->unit;
    if (font_->shared) {
        // The values stay with the other holders: both records refer to them.
        auto* copy = static_cast<TFFontRecord*>(zvshrPoolAlloc(ctx.heap, sizeof(TFFontRecord), ctx.recordGroup));
        for (int i = 0; i < TF_FONT_SLOTS; ++i) {
            copy->values[i] = font_->values[i];
            if (copy->values[i]) copy->values[i]->shared = 1;
        }
        font_ = copy;
    }
    font_->cachedFont = nullptr;
    font_->recreate = 1;
    tfReplaceAttrValue(ctx.heap, &font_->values[attr->id], value);
    return 1;
}

void TFFont::WriteSyntax(TFTextBuffer& out) const { kFont.Write(out, font_); }
