/*
 * A graph's cache of brushes and pens: one per (colour, pattern) and per (colour,
 * style word), shared by every colour object of the graph with a reference count, so
 * that drawing a graph again makes no new system object.
 */
#pragma once
#include <cstdint>

#include "graph/engine/object.h"
#include "platform/win32_types.h"

struct BGRBrush {
    BGRBrush* next;
    int32_t count;
    uint32_t rgb;
    int32_t pattern;   // 0 solid, 1 to 6 the hatch styles 0 to 5
    HBRUSH brush;
};

struct BGRPen {
    BGRPen* next;
    int32_t count;
    uint32_t rgb;
    int32_t style;     // low 8 bits the pen style, the next 16 the width
    HPEN pen;
};

class BGRToolCache : public BGRObject {
public:
    explicit BGRToolCache(BGRPlace place) : BGRObject(place) {}
    void Destroy(int flag) override;

    // The element with its count raised, or a new one with count 1.
    BGRBrush* Brush(uint32_t rgb, int32_t pattern);
    BGRPen* Pen(uint32_t rgb, int32_t style);
    // Lowers the count; at 0 the system object is deleted and the element unlinked.
    void Release(BGRBrush* brush);
    void Release(BGRPen* pen);

private:
    BGRBrush* brushes = nullptr;
    BGRPen* pens = nullptr;
};
