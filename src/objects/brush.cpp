/*
 * The brush attributes (see brush.h).
 */
#include "objects/brush.h"

#include "expr/attr_value.h"
#include "model/modify_context.h"
#include "objects/slot_attributes.h"

namespace {

// These ids link the keyword table, the slot table and slotOf; all three must agree on them.
enum : uint16_t { COLOR = 0, HATCH = 1 };

const TFKeyword kBrushKeywords[] = {
    {u"BRUSH.COLOR", tfListedKeyword(COLOR)},
    {u"BRUSH.HATCH", tfListedKeyword(HATCH)},
};

// Hatch stands before colour, the order in which a written definition gives them.
const TFSlotAttr kBrushSlots[] = {
    {HATCH, u"brush.hatch", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {COLOR, u"brush.color", TF_ATTR_WHOLE, TF_UNIT_NONE},
};

// Whatever is not COLOR gets the hatch, so a third id would need a case of its own.
TFAttrValue** slotOf(TFBrushRun* run, uint16_t id) { return id == COLOR ? &run->color : &run->hatch; }

const TFSlotAttrs<TFBrushRun> kBrush(kBrushKeywords, kBrushSlots, slotOf);

} // namespace

int tfParseBrushAttr(TFParseContext* ctx, TFBrushRun* run) { return kBrush.Parse(ctx, run); }

void tfListBrushAttributes(TFTextBuffer* answer) { kBrush.List(answer); }

int TFBrush::Describe(TFDescribeContext& ctx, const char16_t* name) const { return kBrush.Describe(ctx, name, run_); }

int TFBrush::Modify(TFModifyContext& ctx, const char16_t* name) {
    // Without an owner a null run is passed, so no value is stored. Just a result of 1 goes on to
    // mark the cached brush for re-creation.
    int set = kBrush.Modify(ctx, name, owner_ ? run_ : nullptr);
    if (set != 1) return set;
    run_->recreate = 1;
    ctx.repaint = 1;
    return 1;
}

void TFBrush::WriteSyntax(TFTextBuffer& out) const { kBrush.Write(out, run_); }
