/*
 * Text drawing flags of the text-showing objects (see text_flags.h).
 */
#include "paint/text_flags.h"

#include "host/shr/draw_text.h"
#include "objects/edit_style.h"

namespace {

constexpr uint32_t bit(int n) { return 1u << n; }

// The style's horizontal-scroll option: edit and ink edit bit 27, drop-down list bit
// 29, drop-down report bit 30.
bool scrollsHorizontally(uint32_t editStyle) {
    // The style family is matched first because bit numbers are reused: bit 29 means scrolling for
    // a drop-down list, but spin buttons for an edit mask.
    switch (editStyle & TF_STYLE_MASK) {
    case TF_STYLE_EDIT:
    case TF_STYLE_INKEDIT: return editStyle & bit(27);
    case TF_STYLE_DDLB: return editStyle & bit(29);
    case TF_STYLE_DDTF: return editStyle & bit(30);
    default: return false;
    }
}

} // namespace

UINT tfTextDrawFlags(const TFTextFlagInput& in) {
    UINT flags = in.baseFlags;
    if (in.source != TFTextSource::Text) flags |= DT_NOPREFIX;
    const bool column = in.source == TFTextSource::Column;
    if (!column) flags |= DT_WORDBREAK;
    // Only a column drops its alignment while definitions show; a computed field keeps its own.
    const int32_t alignment = column && in.definitionDisplay ? 0 : in.alignment;
    switch (alignment) {
    case 1: flags |= DT_RIGHT; break;
    case 2: flags |= DT_CENTER; break;
    case 3: flags |= ZV_DT_JUSTIFY; break;
    default: break;
    }
    const bool definitionLine = in.definitionDisplay && in.source != TFTextSource::Text;
    const int32_t h = in.lineHeight;
    // The halving is integral: at line height 15 the limit is 22, so a box of 21 loses its word
    // breaks, even those from baseFlags, and one of 22 keeps them.
    if (definitionLine || in.boxHeight < h + h / 2) {
        flags = (flags & ~UINT(DT_WORDBREAK)) | DT_SINGLELINE;
        if (in.printing) flags |= DT_VCENTER;
    }
    return flags;
}

UINT tfColumnBaseFlags(uint32_t editStyle, bool rightToLeft, bool useInternalLeading) {
    UINT flags = DT_NOPREFIX;
    if (rightToLeft || !scrollsHorizontally(editStyle)) flags |= DT_WORDBREAK;
    if (useInternalLeading) flags |= DT_EXTERNALLEADING;
    return flags;
}

UINT tfButtonCaptionFlags(int32_t hTextAlign, int32_t vTextAlign) {
    // These codes differ from a text's alignment, where 1 is right and 2 centred.
    UINT flags = hTextAlign == 1 ? DT_LEFT : hTextAlign == 2 ? DT_RIGHT : DT_CENTER;
    // DT_BOTTOM and DT_VCENTER work only together with DT_SINGLELINE, so a wrapped caption starts
    // at the top.
    switch (vTextAlign) {
    case 1: return flags | DT_SINGLELINE | DT_TOP;
    case 2: return flags | DT_SINGLELINE | DT_BOTTOM;
    case 3: return flags | DT_WORDBREAK;
    default: return flags | DT_SINGLELINE | DT_VCENTER;
    }
}
