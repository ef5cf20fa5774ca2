/*
 * The legend's release (legend.h).
 */
#include "graph/engine/legend.h"

#include "graph/engine/text_object.h"

// Destroys the text before the base release, which may free the legend.
void BGRLegend::Destroy(int flag) {
    bgrDestroy(text);
    text = nullptr;
    BGRStyledObject::Destroy(flag);
}
