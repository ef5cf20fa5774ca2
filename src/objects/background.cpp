/*
 * The background attributes (see background.h).
 */
#include "objects/background.h"

#include "expr/attr_value.h"
#include "model/modify_context.h"
#include "objects/slot_attributes.h"

namespace {

enum : uint16_t { COLOR = 0, MODE = 1 };

const TFKeyword kBackgroundKeywords[] = {
    {u"BACKGROUND.COLOR", tfListedKeyword(COLOR)},
    {u"BACKGROUND.MODE", tfListedKeyword(MODE)},
};

const TFSlotAttr kBackgroundSlots[] = {
    {MODE, u"background.mode", TF_ATTR_WHOLE, TF_UNIT_NONE},
    {COLOR, u"background.color", TF_ATTR_WHOLE, TF_UNIT_NONE},
};

// Every id other than COLOR lands on the mode slot, so a further attribute needs its own branch
// here as well as rows in both tables.
TFAttrValue** slotOf(TFBackgroundRun* run, uint16_t id) { return id == COLOR ? &run->color : &run->mode; }

// Parsing, listing, describing, modifying and writing all go through this one object and so share
// the same tables and slot lookup.
const TFSlotAttrs<TFBackgroundRun> kBackground(kBackgroundKeywords, kBackgroundSlots, slotOf);

} // namespace

int tfParseBackgroundAttr(TFParseContext* ctx, TFBackgroundRun* run) { return kBackground.Parse(ctx, run); }

void tfListBackgroundAttributes(TFTextBuffer* answer) { kBackground.List(answer); }

int TFBackground::Describe(TFDescribeContext& ctx, const char16_t* name) const {
    return kBackground.Describe(ctx, name, run_);
}

int TFBackground::Modify(TFModifyContext& ctx, const char16_t* name) {
    // Without an owner, a null run is passed instead of run_. Only a result of 1 requests a
    // repaint; other results leave the flag as it was.
    int set = kBackground.Modify(ctx, name, owner_ ? run_ : nullptr);
    if (set == 1) ctx.repaint = 1;
    return set;
}

void TFBackground::WriteSyntax(TFTextBuffer& out) const { kBackground.Write(out, run_); }
