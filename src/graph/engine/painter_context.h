/*
 * A graph's painter context: the tool cache its fill styles draw with, the symbol
 * bitmaps its series and items show, and what the last paint pass drew
 * (graph/draw/drawing.h).
 */
#pragma once
#include "graph/engine/symbol_bitmap.h"
#include "graph/engine/tool_cache.h"

class BGRDrawing;

class BGRPainterContext : public BGRObject {
public:
    explicit BGRPainterContext(BGRPlace place)
        : BGRObject(place), tools(Make<BGRToolCache>()), symbols(Make<BGRSymbolCache>()) {}
    void Destroy(int flag) override;
    // Lets go of every system object the context holds and of the last drawing.
    void Release();

    BGRToolCache* tools;
    BGRSymbolCache* symbols;
    BGRDrawing* drawing = nullptr;
};
