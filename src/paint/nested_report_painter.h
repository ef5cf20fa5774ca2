/*
 * The painter of a nested report object: the child bound to the parent row being
 * painted is drawn inside the object's rectangle, its header bands stacked from the
 * top, its footer at the bottom and its rows between, every band clipped to its part
 * of the rectangle within the parent's view.
 */
#pragma once
#include <cstdint>

#include "nested/nested_binding.h"
#include "platform/win32_types.h"

class TFPaintService;

// The part of a parent's view a child shows in: the object's rectangle rc (client
// pixels of the parent), its height lowered to the child's laid-out height when that
// is smaller (childHeight < 0: unknown), its bottom cut so that it stays within the
// 16-bit coordinate range. False when the child ends at or above the view's top or
// starts at or below its bottom (the view reaching from viewTop to viewBottom, in the
// same pixels as rc).
bool tfNestedPaintArea(const RECT& rc, int32_t childHeight, int32_t viewTop, int32_t viewBottom, RECT* area);

class TFNestedReportPainter : public TFNestedReport {
public:
    TFNestedReportPainter() : TFNestedReport(true) {}
    // The height the child of the nested object was laid out to for the 0-based parent
    // row, -1 when nothing is bound to the row or it was not laid out.
    static int32_t LaidOutHeight(TFReportRecord* parent, TFObjectRecord* object, int32_t row);
    // Paints the child of the nested object for the 0-based parent row into rc: 1 when
    // it was painted, 0 when nothing is bound to the row or nothing of it is in view.
    int Paint(TFPaintService& parent, TFObjectRecord* object, int32_t row, const RECT& rc);
};
