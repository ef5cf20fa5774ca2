/*
 * What the nested reports do for the layers below them: the scope in which a row
 * operation works on a nested child's bound instance, the instances a report's rows
 * hold discarded when the rows go and at the report's release, the parent row of a
 * bound child, the children of a nested object that is destroyed
 * (model/nested_release.h) and the settings a report hands down to its children
 * (model/nested_broadcast.h). The nested-report files place their calls when the
 * engine is loaded.
 */
#pragma once
#include <cstdint>

struct TFObjectRecord;
struct TFReportRecord;

struct TFNestedHooks {
    TFReportRecord* (*scopeEnter)(TFReportRecord* record, int flag);
    void (*scopeLeave)(TFReportRecord* record);
    void (*discardInstances)(TFReportRecord* record);
    void (*releaseLink)(TFReportRecord* record);
    TFReportRecord* (*parentRow)(const TFReportRecord* record, int32_t* row);
    void (*releaseObject)(TFReportRecord* record, TFObjectRecord* object);
    void (*broadcast)(TFReportRecord* record, int kind, int32_t value);
};

// The calls in place, for the nested reports to fill when the engine is loaded.
TFNestedHooks& tfPlacedNestedHooks();

// The record item operations work on: with a nonzero flag (an operation that changes
// rows), the report whose rows the record shows; for a nested child, the bound
// instance; else the record itself. Null when no instance is bound.
// A scope entered on a record is left on the same record; the leave releases only a
// binding its enter raised and, after a changing operation on a nested child, has the
// child's rows written back and the outermost report laid out again.
TFReportRecord* tfNestedScopeEnter(TFReportRecord* record, int flag);
void tfNestedScopeLeave(TFReportRecord* record);
// Discards the nested report instances the primary rows of a report with nested
// reports hold (their report objects, windows or controls, buffers).
void tfDiscardNestedInstances(TFReportRecord* record);
// At the report's release: its nested instances discarded (each child freed with its
// window) and its nested link freed.
void tfReleaseNestedLink(TFReportRecord* record);
// The parent report of a nested child bound to one of its rows, and that row (0-based,
// in *row); null when the record acts as no nested child.
TFReportRecord* tfNestedParentRow(const TFReportRecord* record, int32_t* row);
