/*
 * The calls of the nested reports for the layers below them (nested_hooks.h,
 * nested_release.h, nested_broadcast.h).
 */
#include "model/nested_hooks.h"

#include "base/missing_layer.h"
#include "model/nested_broadcast.h"
#include "model/nested_release.h"

namespace {

// The single table behind all the calls below; its pointers are null until the nested reports fill
// them in.
TFNestedHooks placed{};

constexpr const char* kNested = "the nested reports";

} // namespace

// Hands out a reference, so what is stored through it takes effect in the functions below.
TFNestedHooks& tfPlacedNestedHooks() { return placed; }

TFReportRecord* tfNestedScopeEnter(TFReportRecord* record, int flag) {
    // The pointer is fetched from the table at each call, not remembered, so a hook placed later
    // is picked up. The functions below work the same way.
    return tfPlacedCall(placed.scopeEnter, kNested)(record, flag);
}

void tfNestedScopeLeave(TFReportRecord* record) { tfPlacedCall(placed.scopeLeave, kNested)(record); }

void tfDiscardNestedInstances(TFReportRecord* record) { tfPlacedCall(placed.discardInstances, kNested)(record); }

void tfReleaseNestedLink(TFReportRecord* record) { tfPlacedCall(placed.releaseLink, kNested)(record); }

TFReportRecord* tfNestedParentRow(const TFReportRecord* record, int32_t* row) {
    return tfPlacedCall(placed.parentRow, kNested)(record, row);
}

void tfReleaseNestedObject(TFReportRecord* record, TFObjectRecord* object) {
    tfPlacedCall(placed.releaseObject, kNested)(record, object);
}

void tfNestedBroadcast(TFReportRecord* record, int kind, int32_t value) {
    // The kind is passed on unchecked; its meaning is left to the placed function.
    tfPlacedCall(placed.broadcast, kNested)(record, kind, value);
}
