/*
 * The external slots whose operation belongs to a helper the engine does not hold
 * yet: loading rows from a data image,
 * definition generators, drag objects, OLE,
 * rich-text window set-up, painting into a context, script files, the criteria
 * report's set-up, web page rendering and the graph engine's clicked objects.
 * Each keeps the slot's convention and answers as its operation does while the
 * helper is missing: nothing is done. Whether criteria can apply to a report's
 * select is answered by query mode itself. Also here: the two slots by which a
 * script reaches a nested report's child for one row.
 */
#include "api/external_slots.h"
#include "db/query_mode.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_retrieve.h"
#include "objects/object_lookup.h"

namespace tfexternal {
namespace {

// A slot with a result whose operation gives 0 without its helper; 0 without a
// report object.
template <class Result>
int32_t withoutHelper(TFReportRecord* record, Result* result) {
    return tfQuietSlot(record, [&](TFReportRecord*) {
        if (result) *result = Result(tfWithoutHelper());
        return 1;
    });
}

}  // namespace

int32_t LoadData(TFExt*, TFReportRecord*, const void*) { return 0; }

int32_t SyntaxFromDesc(TFExt*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                       intptr_t* result) {
    if (result) *result = 0;
    return 0;
}

int32_t SyntaxFromSQLWithBlock(TFExt*, ZVDbiTransaction*, const char16_t*, const char16_t*, char16_t*,
                               void** block, intptr_t* result) {
    if (block) *block = nullptr;
    if (result) *result = 0;
    return 0;
}

int32_t SyntaxFromSQL(TFExt*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                      intptr_t* result) {
    if (result) *result = 0;
    return 0;
}

int32_t DragObjectCreate(TFExt*, HWND__*, intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

int32_t DragObjectDestroy(TFExt*, HWND__*, intptr_t) { return 0; }

int32_t OleIPActivate(TFExt*, intptr_t, intptr_t) { return 0; }

int32_t OleDeactivate(TFExt*, intptr_t, intptr_t, intptr_t, int32_t* result) {
    if (result) *result = 0;
    return 0;
}

int32_t OleIPResize(TFExt*, intptr_t) { return 0; }

int32_t GetTextLength(TFExt*, TFReportRecord* record, int32_t* result) {
    if (!tfSlotReport(record)) {
        if (result) *result = -5;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        if (tfRichTextRoute(record, result, 3101, 0, 0)) return int32_t(1);
        // No current item holds an edit text until the editors exist.
        if (result) *result = -3;
        return int32_t(1);
    });
}

int32_t AttachRichTextWindow(TFExt*, TFReportRecord*, HWND__*) { return 0; }

int32_t ScrollFirstColumn(TFExt*, TFReportRecord* record) {
    return tfQuietSlot(record, [](TFReportRecord*) { return 1; });
}

int32_t PaintInto(TFExt*, TFReportRecord*, void*, const void*) { return 0; }

int32_t GenJSFile(TFExt*, const char16_t*, uint8_t, uint8_t, int32_t* result) {
    if (result) *result = -1;
    return 0;
}

int32_t TakeRetrievalArguments(TFExt*, TFReportRecord*, const void*, int32_t, int32_t*) { return 0; }

int32_t FreeFetchBuffers(TFExt*, TFReportRecord*, intptr_t) { return 0; }

// The child of the named nested object bound to the 1-based row, handed to the caller
// as a report of its own (not a bound child) until the caller gives it back.
int32_t BindNestedChild(TFExt*, TFReportRecord* record, const char16_t* name, int32_t row, TFReportRecord** child,
                        intptr_t* window) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (child) *child = nullptr;
        if (window) *window = 0;
        TFObjectRecord* object = name ? tfFindLayoutObject(r, name) : nullptr;
        if (!object || object->kind != TF_OBJ_REPORT) return 0;
        const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
        TFReportRecord* bound = tfNestedBindChild(r, int32_t(nested->number) - 1, row - 1, object->band, object);
        if (bound) {
            bound->state2 &= ~TF_STATE2_NESTED_CHILD;
            if (window) *window = reinterpret_cast<intptr_t>(bound->window);
        }
        if (child) *child = bound;
        return 1;
    });
}

// A record a caller held through BindNestedChild is a bound child again; the
// instances of the record's own nested objects for the 1-based row are made and
// filled.
int32_t PrepareNestedRow(TFExt*, TFReportRecord* record, int32_t row) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (const TFNestedLink* link = tfNestedLinkOf(r); link && link->parent) r->state2 |= TF_STATE2_NESTED_CHILD;
        tfNestedPrepareRow(r, row - 1);
        return 1;
    });
}

int32_t IsStructuredSelect(TFExt*, TFReportRecord* record, int32_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* report) {
        if (result) *result = tfReportTakesCriteria(report);
        return 1;
    });
}

int32_t GraphClickedObject(TFExt*, TFReportRecord* record, const char16_t*, int32_t, int32_t, int32_t,
                           int32_t* series, int32_t* item, int32_t* result) {
    // No graph object holds an engine graph until the graph engine builds one.
    return tfQuietSlot(record, [&](TFReportRecord*) {
        if (series) *series = 0;
        if (item) *item = 0;
        if (result) *result = -14;
        return 1;
    });
}

int32_t IsFieldMarked(TFExt*, TFReportRecord* record, int32_t, int32_t, int32_t* result) {
    return withoutHelper(record, result);
}

int32_t RenderDropDownHtml(TFExt*, TFReportRecord* record, const char16_t*, intptr_t* result) {
    return withoutHelper(record, result);
}

}  // namespace tfexternal
