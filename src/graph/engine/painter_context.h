/*
 * A graph's painter context as far as the engine model needs it: the tool cache its
 * fill styles draw with and the symbol bitmaps its series and items show. The drawn
 * objects of a paint pass join it with the drawing of graphs.
 */
#pragma once
#include "graph/engine/symbol_bitmap.h"
#include "graph/engine/tool_cache.h"

class BGRPainterContext : public BGRObject {
public:
    explicit BGRPainterContext(BGRPlace place)
        : BGRObject(place), tools(Make<BGRToolCache>()), symbols(Make<BGRSymbolCache>()) {}
    void Destroy(int flag) override;
    // Lets go of every system object the context holds.
    void Release();

    BGRToolCache* tools;
    BGRSymbolCache* symbols;
};
