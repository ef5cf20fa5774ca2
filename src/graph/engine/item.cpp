/*
 * Data items (item.h).
 */
#include "graph/engine/item.h"

#include "graph/engine/painter_context.h"
#include "graph/engine/value.h"

// Releases what an item owns, leaving null pointers behind so that a second release does no harm.
void BGRItem::MakeNull() {
    bgrDestroy(x);
    bgrDestroy(value);
    x = value = nullptr;
    null = 1;
}

void BGRItem::ReleaseSymbol() {
    // The bitmap belongs to the painter's cache, so it is given back, not destroyed.
    if (bitmap && painter) painter->symbols->Release(bitmap);
    bitmap = nullptr;
    Free(symbolName);
    symbolName = nullptr;
}

BGRFillStyle* BGRItem::OwnLineStyle() {
    // Copied once, so that changes do not reach a borrowed style.
    if (!ownsLineFill) {
        BGRFillStyle* from = lineFill ? lineFill : fillStyle;
        if (!from) return nullptr;
        lineFill = from->CopyInto(Place(), from->Cache());
        ownsLineFill = 1;
    }
    return lineFill;
}

void BGRItem::DropLineStyle() {
    if (ownsLineFill) bgrDestroy(lineFill);
    lineFill = nullptr;
    ownsLineFill = 0;
}

void BGRItem::Destroy(int flag) {
    MakeNull();
    ReleaseSymbol();
    DropLineStyle();
    // Last, as it may free the item's own block.
    BGRStyledObject::Destroy(flag);
}
