/*
 * The legend of a graph as the engine model keeps it: its position (0 to 4) and its
 * text, the graph's text of indexes 0 and 8.
 */
#pragma once
#include <cstdint>

#include "graph/engine/styled_object.h"

class BGRText;

class BGRLegend : public BGRStyledObject {
public:
    BGRLegend(BGRPlace place, BGRPainterContext* painter, BGRFillStyle* style, BGRText* text)
        : BGRStyledObject(place, painter, style), text(text) {}
    void Destroy(int flag) override;

    int32_t position = 4;
    BGRText* text;
};
