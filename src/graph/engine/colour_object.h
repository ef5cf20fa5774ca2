/*
 * A colour of a fill style with the brushes and pens made from it. Reading the
 * colour resolves it again, so that a system colour that changed is picked up and
 * the tools made for the old one are let go.
 *
 * The colour resolves from the value it was given, not from its last resolution: a
 * system colour chosen by index (bit 27) holds the index in its low bits, which its
 * resolved value replaces by the colour.
 */
#pragma once
#include <cstdint>

#include "graph/engine/ptr_list.h"
#include "platform/win32_types.h"

class BGRToolCache;
struct BGRBrush;
struct BGRPen;

class BGRColor : public BGRObject {
public:
    BGRColor(BGRPlace place, BGRToolCache* cache, int32_t value, int32_t pattern)
        : BGRObject(place), requested(value), value(BGRColor::Resolve(value)), pattern(pattern), cache(cache) {}
    void Destroy(int flag) override;

    // The resolved value; a change since the last read releases the tools.
    int32_t Value();
    // The value as it was given.
    int32_t Requested() const { return requested; }
    // Whether a value is the current one: the resolved value itself, or one that
    // resolves to it.
    bool Unchanged(int32_t newValue);
    // 1 when the new value is the current one, else 0 after storing it.
    int32_t Set(int32_t newValue);
    void SetPattern(int32_t newPattern);
    int32_t Pattern() const { return pattern; }

    // The brush of this colour and pattern; on a monochrome device white or a black
    // hatch.
    HBRUSH Brush(bool monochrome);
    // The pen of this colour (black on a monochrome device) and style word.
    HPEN Pen(int32_t style, bool monochrome);
    void ReleaseTools();

private:
    static int32_t Resolve(int32_t v);
    BGRPen* FindPen(BGRPtrList*& list, uint32_t rgb, int32_t style);

    int32_t requested;
    int32_t value;
    int32_t pattern;
    BGRBrush* ownBrush = nullptr;
    BGRBrush* monoBrush = nullptr;
    BGRPtrList* colourPens = nullptr;
    BGRPtrList* blackPens = nullptr;
    BGRToolCache* cache;
};
