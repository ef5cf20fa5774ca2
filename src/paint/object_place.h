/*
 * Where a layout object is painted: its box for the report's current row in the
 * band instance being painted, in client pixels of the pane painted. x is slid left
 * and y slid up under the objects above; both edges are computed in 32 bits and each
 * held to the drawing range +-32767.
 */
#pragma once
#include <cstdint>

#include "paint/layout/sliding.h"
#include "platform/win32_types.h"

class TFPaintService;
struct TFObjectRecord;

// What sliding asks of the objects of a band instance, answered for the painted row.
class TFPaintMeasure final : public TFObjectMeasure {
public:
    explicit TFPaintMeasure(TFPaintService& service) : service_(service) {}
    int32_t DeclaredX(TFObjectRecord* object, int32_t row) override;
    int32_t DeclaredWidth(TFObjectRecord* object, int32_t row) override;
    int32_t DesignX(TFObjectRecord* object) override;
    int32_t DesignWidth(TFObjectRecord* object) override;
    int32_t DeclaredY(TFObjectRecord* object, int32_t row) override;
    int32_t DeclaredHeight(TFObjectRecord* object, int32_t row) override;
    int32_t MeasuredHeight(TFObjectRecord* object, int32_t row) override;
    bool Visible(TFObjectRecord* object, int32_t row) override;

private:
    TFPaintService& service_;
};

// The object's client rectangle; false for a kind without a box, or when the object
// lies wholly outside the drawing range (nothing of it can show).
bool tfObjectClientRect(TFPaintService& service, TFObjectRecord* object, RECT* rect);
// A document point of the band instance (y relative to the row top) in client pixels, held.
POINT tfObjectClientPoint(TFPaintService& service, int32_t x, int32_t y);
