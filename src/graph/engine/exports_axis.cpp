/*
 * The exported axis functions: each takes the graph and an axis number (0 series,
 * 1 category, 2 value); another number is refused: setters and the getters that
 * answer a status with -1, the getters of a value with 0 or null.
 */
#include <cstring>

#include "bgr_graph.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"

namespace {

// Each export looks up the axis by number and then reads or writes one of its fields, or passes
// the call on to a method of the axis. The graph pointer is used at once, so it must not be null;
// an axis that is not found ends the call before anything is touched. Plain field setters store
// the value as given. Calls that can run out of memory while storing texts or date-times go
// through bgrGuard, whose failure code is chosen per function. Date-times cross the boundary as
// BGRDateTime and are handled inside as TFDateTime, which relies on both having the same layout.
const TFDateTime* record(const BGRDateTime* d) { return reinterpret_cast<const TFDateTime*>(d); }

}  // namespace

TF_EXPORT int32_t BGR_GetAxisAutoScale(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    // 0 is also a value the field can hold, so a caller cannot tell a refused axis from a stored 0
    // by this answer.
    return a ? a->autoscale : 0;
}
TF_EXPORT int32_t BGR_SetAxisAutoScale(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    // Returning here keeps a refused call from marking the graph as changed.
    if (!a) return -1;
    a->autoscale = value;
    // Marked on every accepted call, even when the new value equals the old one.
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisDropLines(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->dropLines : 0;
}
TF_EXPORT int32_t BGR_SetAxisDropLines(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->dropLines = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisFrame(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->frame : 0;
}
TF_EXPORT int32_t BGR_SetAxisFrame(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->frame = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisMajorGridLine(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->majorGridLine : 0;
}
TF_EXPORT int32_t BGR_SetAxisMajorGridLine(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->majorGridLine = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisMajorTic(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->majorTic : 0;
}
TF_EXPORT int32_t BGR_SetAxisMajorTic(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->majorTic = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisMinorGridLine(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->minorGridLine : 0;
}
TF_EXPORT int32_t BGR_SetAxisMinorGridLine(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->minorGridLine = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisMinorTic(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->minorTic : 0;
}
TF_EXPORT int32_t BGR_SetAxisMinorTic(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->minorTic = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisOriginLine(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->originLine : 0;
}
TF_EXPORT int32_t BGR_SetAxisOriginLine(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->originLine = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisPrimaryLine(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->primaryLine : 0;
}
TF_EXPORT int32_t BGR_SetAxisPrimaryLine(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->primaryLine = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisScaleType(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->scaleType : 0;
}
TF_EXPORT int32_t BGR_SetAxisScaleType(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->scaleType = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisSecondaryLine(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->secondaryLine : 0;
}
TF_EXPORT int32_t BGR_SetAxisSecondaryLine(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->secondaryLine = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisShadeBackEdge(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->shadeBackEdge : 0;
}
TF_EXPORT int32_t BGR_SetAxisShadeBackEdge(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->shadeBackEdge = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisValueType(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->valueType : 0;
}
TF_EXPORT int32_t BGR_SetAxisValueType(BGRGraph* g, int32_t axis, int32_t value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->valueType = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT const char16_t* BGR_GetAxisLabel(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    // Hands out the pointer LabelText gives, without making a copy for the caller.
    return a ? a->LabelText() : nullptr;
}
TF_EXPORT int32_t BGR_SetAxisLabel(BGRGraph* g, int32_t axis, const char16_t* label) {
    BGRAxis* a = g->Axis(axis);
    // The guard below also answers -1 when memory runs out, so that code alone does not tell the
    // two cases apart.
    if (!a) return -1;
    // The expression report that shows the label in its row joins with the drawing
    // of graphs; until then the label is the axis's own text.
    return bgrGuard(-1, [&] { return a->SetLabelText(label); });
}
TF_EXPORT int32_t BGR_GetAxisLabelEveryN(BGRGraph* g, int32_t axis, int16_t* count) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    // The count goes out through the pointer because the return value is the status. A null
    // pointer is accepted: the call then only tells whether the axis exists.
    if (count) *count = a->labelEveryN;
    return 0;
}
TF_EXPORT int32_t BGR_SetAxisLabelEveryN(BGRGraph* g, int32_t axis, int16_t count) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->labelEveryN = count;
    return 0;
}
TF_EXPORT int16_t BGR_GetAxisMajorDivs(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->majorDivisions : int16_t(0);
}
TF_EXPORT int32_t BGR_SetAxisMajorDivs(BGRGraph* g, int32_t axis, int16_t count) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->majorDivisions = count;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int16_t BGR_GetAxisMinorDivs(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->minorDivisions : int16_t(0);
}
TF_EXPORT int32_t BGR_SetAxisMinorDivs(BGRGraph* g, int32_t axis, int16_t count) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->minorDivisions = count;
    g->MarkChanged();
    return 0;
}
TF_EXPORT double BGR_GetAxisMaxVal(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    // A refused axis reads as 0.0, the same as a maximum of zero.
    return a ? a->maximum : 0.0;
}
TF_EXPORT double BGR_GetAxisMinVal(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->minimum : 0.0;
}
TF_EXPORT int32_t BGR_GetAxisMaxValDateTime(BGRGraph* g, int32_t axis, BGRDateTime* value) {
    BGRAxis* a = g->Axis(axis);
    // An axis may have no maxValue object; that answers -1 like a refused axis, and the caller's
    // record is left untouched.
    if (!a || !a->maxValue || !value) return -1;
    TFDateTime d{};
    // Read into a local of the internal type first, then copied out as bytes, so the caller's
    // record is never accessed through the other type.
    const int32_t answer = a->maxValue->GetDateTime(&d);
    // Copied whatever the answer is, so a status other than success still overwrites the caller's
    // record. The size is that of TFDateTime, and BGRDateTime must have room for it.
    std::memcpy(value, &d, sizeof d);
    return answer;
}
TF_EXPORT int32_t BGR_GetAxisMinValDateTime(BGRGraph* g, int32_t axis, BGRDateTime* value) {
    BGRAxis* a = g->Axis(axis);
    // Depends on minValue alone: the minimum can be read as a date-time even when the axis has no
    // maxValue.
    if (!a || !a->minValue || !value) return -1;
    TFDateTime d{};
    const int32_t answer = a->minValue->GetDateTime(&d);
    std::memcpy(value, &d, sizeof d);
    return answer;
}
TF_EXPORT char16_t* BGR_GetAxisMaxValString(BGRGraph* g, int32_t axis, char16_t* buffer, int32_t size) {
    BGRAxis* a = g->Axis(axis);
    // A size below 1 is refused here, so MaxText is only called with a buffer and a positive size.
    if (!a || !buffer || size < 1) return nullptr;
    // Success answers the caller's own buffer, so the result can be used directly as the text;
    // null means there is none. No memory changes hands.
    return a->MaxText(buffer, size) ? buffer : nullptr;
}
TF_EXPORT char16_t* BGR_GetAxisMinValString(BGRGraph* g, int32_t axis, char16_t* buffer, int32_t size) {
    BGRAxis* a = g->Axis(axis);
    if (!a || !buffer || size < 1) return nullptr;
    return a->MinText(buffer, size) ? buffer : nullptr;
}
TF_EXPORT double BGR_GetAxisRoundTo(BGRGraph* g, int32_t axis) {
    BGRAxis* a = g->Axis(axis);
    return a ? a->roundTo : 0.0;
}
TF_EXPORT int32_t BGR_SetAxisRoundTo(BGRGraph* g, int32_t axis, double value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    a->roundTo = value;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetAxisRoundToUnit(BGRGraph* g, int32_t axis, int32_t* unit) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    // As with the label count, a null pointer skips the value but still answers 0 for an existing
    // axis.
    if (unit) *unit = a->roundToUnit;
    return 0;
}
TF_EXPORT int32_t BGR_SetAxisRoundToUnit(BGRGraph* g, int32_t axis, int32_t unit) {
    BGRAxis* a = g->Axis(axis);
    // The axis's own method does the storing, and its status is passed on unchanged; -1 is added
    // here for a refused axis.
    return a ? a->SetRoundToUnit(unit) : -1;
}
TF_EXPORT int32_t BGR_SetAxisMaxVal(BGRGraph* g, int32_t axis, const double* value) {
    BGRAxis* a = g->Axis(axis);
    // The number comes by pointer, so it can be absent; a null is refused before the graph is
    // marked.
    if (!a || !value) return -1;
    // Marked before the axis is asked, so the graph counts as changed whatever status SetMax
    // answers.
    g->MarkChanged();
    return a->SetMax(*value);
}
TF_EXPORT int32_t BGR_SetAxisMinVal(BGRGraph* g, int32_t axis, const double* value) {
    BGRAxis* a = g->Axis(axis);
    if (!a || !value) return -1;
    g->MarkChanged();
    return a->SetMin(*value);
}
TF_EXPORT int32_t BGR_SetAxisMinMaxVal(BGRGraph* g, int32_t axis, const double* minimum, const double* maximum) {
    BGRAxis* a = g->Axis(axis);
    // Both limits are required: with one of them null, neither is set.
    if (!a || !minimum || !maximum) return -1;
    g->MarkChanged();
    // Both limits reach the axis in one call, with no moment in between where a new minimum stands
    // beside the old maximum.
    return a->SetRange(*minimum, *maximum);
}
TF_EXPORT int32_t BGR_SetAxisMaxValDateTime(BGRGraph* g, int32_t axis, const BGRDateTime* value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    // Running out of memory answers -10, apart from the -1 of a refused axis. A null value is not
    // stopped here: record passes it on as null, and SetMaxDateTime decides.
    return bgrGuard(-10, [&] { return a->SetMaxDateTime(record(value)); });
}
TF_EXPORT int32_t BGR_SetAxisMinValDateTime(BGRGraph* g, int32_t axis, const BGRDateTime* value) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    return bgrGuard(-10, [&] { return a->SetMinDateTime(record(value)); });
}
TF_EXPORT int32_t BGR_SetAxisMinMaxValDateTime(BGRGraph* g, int32_t axis, const BGRDateTime* minimum,
                                               const BGRDateTime* maximum) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    // One guard covers the whole range call, so running out of memory at either limit gives the
    // same -10.
    return bgrGuard(-10, [&] { return a->SetRangeDateTime(record(minimum), record(maximum)); });
}
TF_EXPORT int32_t BGR_SetAxisMinMaxValString(BGRGraph* g, int32_t axis, const char16_t* minimum,
                                             const char16_t* maximum) {
    BGRAxis* a = g->Axis(axis);
    if (!a) return -1;
    // Stands outside the guard, so the graph is marked even when SetRangeText runs out of memory
    // and the answer is -8.
    g->MarkChanged();
    // The texts go to the axis as given; a null one is not refused at this level.
    return bgrGuard(-8, [&] { return a->SetRangeText(minimum, maximum); });
}
TF_EXPORT int32_t BGR_GetAxisValues(BGRGraph* g, int32_t axis, BGRAxisValues* values) {
    BGRAxis* a = g->Axis(axis);
    if (!a || !values) return -1;
    // The axis fills the caller's structure and its status is returned as it is; nothing is
    // marked, since this only reads.
    return a->GetValues(values);
}
TF_EXPORT int32_t BGR_SetAxisValues(BGRGraph* g, int32_t axis, const BGRAxisValues* values) {
    BGRAxis* a = g->Axis(axis);
    if (!a || !values) return -1;
    g->MarkChanged();
    // -1 can mean a refused axis, null values or no memory. In the last case the graph has already
    // been marked.
    return bgrGuard(-1, [&] { return a->SetValues(values); });
}
