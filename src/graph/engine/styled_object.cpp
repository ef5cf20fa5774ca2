/*
 * Styled objects and their copy on write (styled_object.h).
 */
#include "graph/engine/styled_object.h"

#include "graph/engine/colour_value.h"
#include "graph/engine/painter_context.h"

// Decides when a fill style is destroyed, replaced or copied, with ownsStyle recording whether
// this object must destroy it. The setters compare with the present value first and call OwnStyle
// only for a real change, so setting the same colour or pattern again leaves a borrowed style
// shared.
void BGRStyledObject::Destroy(int flag) {
    if (releaseFlag && ownsStyle) bgrDestroy(fillStyle);
    fillStyle = nullptr;
    ownsStyle = 0;
    BGRObject::Destroy(flag);
}

void BGRStyledObject::AdoptStyle(BGRFillStyle* style) {
    // Adopting the style already owned must not destroy it, hence the comparison.
    if (ownsStyle && fillStyle != style) bgrDestroy(fillStyle);
    fillStyle = style;
    ownsStyle = style ? 1 : 0;
}

void BGRStyledObject::BorrowStyle(BGRFillStyle* style) {
    if (ownsStyle && fillStyle != style) bgrDestroy(fillStyle);
    fillStyle = style;
    ownsStyle = 0;
}

BGRFillStyle* BGRStyledObject::OwnStyle() {
    if (fillStyle && !ownsStyle) {
        fillStyle = fillStyle->CopyInto(Place(), fillStyle->Cache());
        ownsStyle = 1;
    }
    return fillStyle;
}

int32_t BGRStyledObject::Colour(int32_t part) const {
    if (!fillStyle) return 0;
    BGRColor* c = fillStyle->Part(part);
    return c ? c->Value() : 0;
}

int32_t BGRStyledObject::SetColour(int32_t part, int32_t value) {
    if (!fillStyle) return -1;
    BGRColor* current = fillStyle->Part(part);
    if (!current) return -1;
    if (current->Unchanged(value)) return 1;
    // `current` may belong to the parent's style, so the part is fetched again from the style
    // OwnStyle answers.
    return OwnStyle()->Part(part)->Set(value);
}

int32_t BGRStyledObject::Pattern() const { return fillStyle ? fillStyle->Pattern() : 0; }

int32_t BGRStyledObject::SetPattern(int32_t pattern) {
    if (!fillStyle) return -1;
    if (fillStyle->Pattern() == pattern) return 1;
    return OwnStyle()->SetPattern(pattern);
}
