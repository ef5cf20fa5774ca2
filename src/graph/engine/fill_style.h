/*
 * A fill style: a colour, a background colour and a shade colour with one fill
 * pattern, as series, items, texts and axes carry them. A copy takes the colours as
 * they were given (a system colour stays one, resolving to the same colour) and the
 * pattern.
 */
#pragma once
#include <cstdint>

#include "graph/engine/colour_object.h"

class BGRFillStyle : public BGRObject {
public:
    BGRFillStyle(BGRPlace place, BGRToolCache* cache, int32_t colour, int32_t background, int32_t shade,
                 int32_t pattern)
        : BGRObject(place),
          colour(place, cache, colour, pattern),
          background(place, cache, background, pattern),
          shade(place, cache, shade, pattern),
          pattern(int16_t(pattern)),
          cache(cache) {}
    void Destroy(int flag) override;

    // A new style in `place`, drawing with `cache`, with this one's colours and
    // pattern.
    BGRFillStyle* CopyInto(BGRPlace place, BGRToolCache* cache);
    // Part 0 the colour, 1 the background colour, 2 the shade colour.
    BGRColor* Part(int32_t part);
    int32_t Pattern() const { return pattern; }
    // 1 when unchanged, else 0.
    int32_t SetPattern(int32_t newPattern);
    BGRToolCache* Cache() const { return cache; }

    BGRColor colour;
    BGRColor background;
    BGRColor shade;

private:
    int16_t pattern;
    BGRToolCache* cache;
};
