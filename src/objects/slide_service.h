/*
 * The sliding positions a layout object asks for its row-position slots. Sliding
 * depends on the neighbours' measured sizes, which the layout and the paint service
 * know; whoever lays out or paints hands its service down to the objects.
 */
#pragma once
#include <cstdint>

struct TFObjectRecord;

class TFSlideService {
public:
    // The object's y for the row, moved by the growth of the objects above it.
    virtual int32_t SlideUpY(TFObjectRecord* object, int32_t row) = 0;
    // The object's x for the row, moved by the growth of the objects to its left.
    virtual int32_t SlideLeftX(TFObjectRecord* object, int32_t row) = 0;

protected:
    ~TFSlideService() = default;
};
