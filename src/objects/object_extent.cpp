/*
 * The report's width as objects are linked and modified (see object_extent.h).
 */
#include "objects/object_extent.h"

#include <algorithm>
#include <cstdint>

#include "base/units.h"
#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "model/modify_context.h"
#include "model/graph_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "platform/metrics.h"

namespace {

// The attributes of an object that place it across.
struct AcrossParts {
    // A null x means that the kind takes no part in the report's width, and both users of this
    // struct stop there.
    const TFAttrValue* x = nullptr;
    const TFAttrValue* width = nullptr;
    const TFAttrValue* border = nullptr;   // only for the kinds whose border frames the content
    const TFAttrValue* x2 = nullptr;       // a line's second end point; width is null then
};

// The cast holds only when R is the record type of the object's kind. acrossParts guarantees this
// by choosing R from the kind, so a new kind needs its own case there.
template <class R>
AcrossParts boxed(const TFObjectRecord* object) {
    const R* r = reinterpret_cast<const R*>(object);
    return {r->x, r->width, nullptr, nullptr};
}

template <class R>
AcrossParts framed(const TFObjectRecord* object) {
    const R* r = reinterpret_cast<const R*>(object);
    return {r->x, r->width, r->border, nullptr};
}

// A group box's border counts when a Modify changes the box, not when it is linked.
AcrossParts acrossParts(const TFObjectRecord* object, bool linking) {
    switch (object->kind) {
    case TF_OBJ_TEXT: return framed<TFTextRecord>(object);
    case TF_OBJ_COMPUTE: return framed<TFComputeRecord>(object);
    case TF_OBJ_COLUMN: return framed<TFColumnRecord>(object);
    case TF_OBJ_BITMAP: return framed<TFBitmapRecord>(object);
    case TF_OBJ_REPORT: return framed<TFNestedReportRecord>(object);
    case TF_OBJ_TABLEBLOB: return framed<TFTableBlobRecord>(object);
    case TF_OBJ_INKPIC: return framed<TFInkPicRecord>(object);
    case TF_OBJ_GRAPH: return framed<TFGraphRecord>(object);
    case TF_OBJ_GROUPBOX: return linking ? boxed<TFGroupBoxRecord>(object) : framed<TFGroupBoxRecord>(object);
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_ELLIPSE:
    case TF_OBJ_ROUNDRECTANGLE: return boxed<TFRectRecord>(object);
    case TF_OBJ_BUTTON: return boxed<TFButtonRecord>(object);
    // A line has no width, so its reach is the larger of two end points. The non-null x2 is what
    // tells the callers to take that path.
    case TF_OBJ_LINE: {
        const auto* line = reinterpret_cast<const TFLineRecord*>(object);
        return {line->x1, nullptr, nullptr, line->x2};
    }
    // Kinds not named above give all null parts and so never widen the report.
    default: return {};
    }
}

// Only the constant part counts, since there is no row here to evaluate an expression for. A
// missing value counts as 0.
int32_t constantOf(const TFAttrValue* value) { return value ? value->constant.whole : 0; }

// The report's scale across, as far as a length in pixels needs it.
TFUnitScale acrossScale(const TFReportRecord* record) {
    // A resolution or zoom that is not set in the record leaves the default of TFUnitScale in
    // place.
    TFUnitScale scale;
    scale.units = int16_t(record->units);
    if (record->resolutionX[0]) scale.screenDpiX = scale.deviceDpiX = record->resolutionX[0];
    if (record->zoom > 0) scale.zoom = record->zoom;
    return scale;
}

// True when the report grew.
bool widenTo(TFReportRecord* record, int32_t right) {
    // The width only ever grows here. With a reportWidth of 3000, a right edge of 3000 or 2500
    // changes nothing and answers false, while 3200 is stored and answers true.
    if (right <= record->reportWidth) return false;
    record->reportWidth = right;
    return true;
}

bool sizedToDisplay(const TFObjectRecord* object) { return object->flags & TF_OBJF_SIZETODISPLAY; }

// A right edge added up in 64 bits and held to the 32-bit range: definition text may
// give any x and width.
int32_t edgeOf(int64_t x, int64_t width, int64_t allowance) {
    // For x = 2147483647 and width = 10 the 64-bit sum is 2147483657, which is held to 2147483647;
    // a 32-bit addition would overflow.
    return int32_t(std::clamp<int64_t>(x + width + allowance, INT32_MIN, INT32_MAX));
}

} // namespace

int32_t tfBorderAllowance(const TFReportRecord* record, int32_t borderCode) {
    int32_t pixels = 0;
    switch (borderCode) {
    case 1: pixels = 4; break;
    case 2: pixels = 1; break;
    // The frame width comes from the system, so the allowance for this code can differ between
    // machines.
    case 3: pixels = GetSystemMetrics(SM_CXFRAME); break;
    case 5:
    case 6: pixels = 2; break;
    // Codes such as 0 and 4 add nothing and skip the unit conversion.
    default: return 0;
    }
    return pixels > 0 ? tfPixelsToUnitsX(acrossScale(record), pixels) : 0;
}

// With x 100, width 500 and border code 2 the edge is 600 plus one pixel in report units. A line
// from 900 to 200 gives 900, whichever end comes first. Passing true for linking leaves a group
// box's border out.
int32_t tfObjectRightEdge(const TFReportRecord* record, const TFObjectRecord* object) {
    const AcrossParts parts = acrossParts(object, true);
    if (!parts.x) return 0;
    if (parts.x2) return std::max(constantOf(parts.x), constantOf(parts.x2));
    return edgeOf(constantOf(parts.x), constantOf(parts.width), tfBorderAllowance(record, constantOf(parts.border)));
}

// There is no modify context while linking, so growth shows only in reportWidth and no
// extentChanged is set.
void tfExtendReportForObject(TFReportRecord* record, const TFObjectRecord* object) {
    if (sizedToDisplay(object)) return;
    widenTo(record, tfObjectRightEdge(record, object));
}

// A null border becomes code 0 and adds no allowance. extentChanged is set only when the report
// grew and is never cleared here, so earlier growth in the same context stays noted.
void tfExtendObjectExtent(TFModifyContext& ctx, const TFAttrValue* x, const TFAttrValue* width,
                          const TFAttrValue* border) {
    if (!x || !width) return;
    if (widenTo(ctx.record, edgeOf(constantOf(x), constantOf(width), tfBorderAllowance(ctx.record, constantOf(border)))))
        ctx.extentChanged = 1;
}

void tfExtendObjectExtentForLine(TFModifyContext& ctx, const TFAttrValue* x1, const TFAttrValue* x2) {
    if (!x1 || !x2) return;
    if (widenTo(ctx.record, std::max(constantOf(x1), constantOf(x2)))) ctx.extentChanged = 1;
}

// Must run after the new value is stored, because the edge is worked out from the values in the
// record. The attribute name only decides whether the edge can have moved.
void tfExtendAfterModify(TFModifyContext& ctx, const TFObjectRecord* object, const char16_t* attribute) {
    if (sizedToDisplay(object)) return;
    const AcrossParts parts = acrossParts(object, false);
    if (!parts.x) return;
    if (parts.x2) {
        if (_wcsicmp(attribute, u"x1") == 0 || _wcsicmp(attribute, u"x2") == 0)
            tfExtendObjectExtentForLine(ctx, parts.x, parts.x2);
        // Lines stop here whatever the attribute was, so they never reach the test for x, width
        // and border below.
        return;
    }
    // The border is compared only for kinds that supply one: changing it on a text object may
    // widen the report, on a rectangle it does not.
    if (_wcsicmp(attribute, u"x") == 0 || _wcsicmp(attribute, u"width") == 0 ||
        (parts.border && _wcsicmp(attribute, u"border") == 0))
        tfExtendObjectExtent(ctx, parts.x, parts.width, parts.border);
}
