/*
 * A data item of a series: its value (and x value in scatter graphs), null flag,
 * explode percentage, and its own symbol, line style and colours, each of which may
 * follow the series (88).
 */
#pragma once
#include <cstdint>

#include "graph/engine/styled_object.h"

class BGRValue;
struct BGRSeries;
struct BGRSymbolBitmap;

constexpr int32_t kBGRAsSeries = 88;
constexpr int32_t kBGRUndefinedStyle = 99;
constexpr int32_t kBGRNamedSymbol = 77;

class BGRItem : public BGRStyledObject {
public:
    BGRItem(BGRPlace place, BGRPainterContext* painter, BGRFillStyle* seriesStyle)
        : BGRStyledObject(place, painter, seriesStyle) {}
    void Destroy(int flag) override;
    // Destroys the x value and the value and marks the item null.
    void MakeNull();
    // Releases the item's own symbol bitmap and name.
    void ReleaseSymbol();
    // The item's own line fill style, made from its line style or fill style.
    BGRFillStyle* OwnLineStyle();
    void DropLineStyle();

    int32_t null = 1;
    BGRValue* x = nullptr;
    BGRValue* value = nullptr;
    int32_t explode = 0;
    int32_t symbol = kBGRAsSeries;
    char16_t* symbolName = nullptr;
    BGRSymbolBitmap* bitmap = nullptr;
    int32_t lineStyle = kBGRAsSeries;
    BGRFillStyle* lineFill = nullptr;
    int32_t ownsLineFill = 0;
};
