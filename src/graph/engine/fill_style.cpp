/*
 * Fill styles (fill_style.h).
 */
#include "graph/engine/fill_style.h"

void BGRFillStyle::Destroy(int flag) {
    // The three colours are members of the style, so they are destroyed with 0; the caller's flag
    // goes only to the base call at the end.
    colour.Destroy(0);
    background.Destroy(0);
    shade.Destroy(0);
    BGRObject::Destroy(flag);
}

BGRFillStyle* BGRFillStyle::CopyInto(BGRPlace place, BGRToolCache* toolCache) {
    // The colours as they were given, so that a system colour stays one.
    return MakeIn<BGRFillStyle>(place, toolCache, colour.Requested(), background.Requested(), shade.Requested(),
                                pattern);
}

BGRColor* BGRFillStyle::Part(int32_t part) {
    // The answer points into this style, so it must not outlive it.
    switch (part) {
    case 0: return &colour;
    case 1: return &background;
    case 2: return &shade;
    default: return nullptr;
    }
}

int32_t BGRFillStyle::SetPattern(int32_t newPattern) {
    if (newPattern == pattern) return 1;
    pattern = int16_t(newPattern);
    // The colours were each given the pattern at construction, so all three must follow a change.
    colour.SetPattern(newPattern);
    background.SetPattern(newPattern);
    shade.SetPattern(newPattern);
    return 0;
}
