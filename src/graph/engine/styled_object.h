/*
 * The base of every engine object that draws in colours: it owns a fill style or
 * borrows its parent's, and makes the style its own (copy on write) before the first
 * change of a colour or of the pattern.
 */
#pragma once
#include <cstdint>

#include "graph/engine/fill_style.h"

class BGRPainterContext;

class BGRStyledObject : public BGRObject {
public:
    // Borrows `style` (none: the object has no style yet).
    BGRStyledObject(BGRPlace place, BGRPainterContext* context, BGRFillStyle* style)
        : BGRObject(place), painter(context), fillStyle(style) {}
    void Destroy(int flag) override;

    BGRFillStyle* Style() const { return fillStyle; }
    bool OwnsStyle() const { return ownsStyle != 0; }
    BGRPainterContext* Painter() const { return painter; }
    // Takes `style` as its own (an owned style is destroyed first).
    void AdoptStyle(BGRFillStyle* style);
    // Borrows `style` (an owned style is destroyed first).
    void BorrowStyle(BGRFillStyle* style);
    // Makes a borrowed style its own copy; the style in any case.
    BGRFillStyle* OwnStyle();
    // The resolved colour of part 0, 1 or 2; 0 without a style.
    int32_t Colour(int32_t part) const;
    // 0 changed, 1 the resolved colour is the current one, -1 without a style.
    int32_t SetColour(int32_t part, int32_t value);
    int32_t Pattern() const;
    int32_t SetPattern(int32_t pattern);

protected:
    BGRPainterContext* painter;
    BGRFillStyle* fillStyle;
    void* drawnObjects = nullptr;
    int32_t ownsStyle = 0;
    int32_t releaseFlag = 1;
};
