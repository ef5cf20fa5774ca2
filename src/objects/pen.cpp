/*
 * The pen attributes (see pen.h).
 */
#include "objects/pen.h"

#include "expr/attr_value.h"
#include "model/modify_context.h"
#include "objects/slot_attributes.h"

namespace {

enum : uint16_t { STYLE = 0, WIDTH = 1, COLOR = 2 };

const TFKeyword kPenKeywords[] = {
    {u"PEN.COLOR", tfListedKeyword(COLOR)},
    {u"PEN.STYLE", tfListedKeyword(STYLE)},
    {u"PEN.WIDTH", tfListedKeyword(WIDTH)},
};

// Write follows the order of these rows, while a name is found through kPenKeywords and joined to
// its row by id.
const TFSlotAttr kPenSlots[] = {
    {STYLE, u"pen.style", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {WIDTH, u"pen.width", TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL},
    {COLOR, u"pen.color", TF_ATTR_WHOLE, TF_UNIT_NONE},
};

// The default case stands for COLOR, so an id added to the tables without a case here would share
// the colour's slot.
TFAttrValue** slotOf(TFPenRun* run, uint16_t id) {
    switch (id) {
    case STYLE: return &run->style;
    case WIDTH: return &run->width;
    default: return &run->color;
    }
}

const TFSlotAttrs<TFPenRun> kPen(kPenKeywords, kPenSlots, slotOf);

} // namespace

int tfParsePenAttr(TFParseContext* ctx, TFPenRun* run) { return kPen.Parse(ctx, run); }

void tfListPenAttributes(TFTextBuffer* answer) { kPen.List(answer); }

int TFPen::Describe(TFDescribeContext& ctx, const char16_t* name) const { return kPen.Describe(ctx, name, run_); }

int TFPen::Modify(TFModifyContext& ctx, const char16_t* name) {
    // Without an owner the table gets a null run and answers -1, as for a name that is not a pen
    // attribute.
    int set = kPen.Modify(ctx, name, owner_ ? run_ : nullptr);
    if (set != 1) return set;
    // Reached only after a value was stored: the cached pen still has the old look until this flag
    // is seen.
    run_->recreate = 1;
    ctx.repaint = 1;
    return 1;
}

void TFPen::WriteSyntax(TFTextBuffer& out) const { kPen.Write(out, run_); }
