/*
 * External slots that reach the layers below through one call each: loading rows
 * from a report file, the definition generators, drag objects, the current edit
 * text's length, the rich-text window a host made, scrolling, painting into a
 * context, retrieval arguments, and the two slots by which a script reaches a nested
 * report's child for one row, and the in-place activation of OLE objects. The slots
 * of parts the engine does not hold (the drawing of graphs, web pages) fail through
 * tfMissingPart.
 */
#include <cstring>
#include <string>

#include "api/external_slots.h"
#include "bgr_graph.h"
#include "control/control_paint.h"
#include "control/current_item_editor.h"
#include "control/argument_values.h"
#include "control/renderer_front_end.h"
#include "control/rich_text_window.h"
#include "control/scroll_service.h"
#include "host/db/dbi.h"
#include "host/shr/heap.h"
#include "model/retrieve_arg_values.h"
#include "tf_current.h"
#include "tf_report_file.h"
#include "tf_syntax.h"
#include "db/query_mode.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_retrieve.h"
#include "objects/object_lookup.h"

namespace tfexternal {
namespace {

constexpr uint16_t kRichTextStyle = 7;
// The block a host hands the definition generator for its argument list.
constexpr size_t kSyntaxBlockBytes = 512;
// The scroll message of the first column.
constexpr UINT kScrollFirstColumn = 0x52D;

template <class Result>
int32_t missingPart(TFReportRecord* record, Result* result, const char16_t* slot, const char16_t* part) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        const int32_t answer = tfMissingPart(r, slot, part);
        if (result) *result = Result(answer);
        return 1;
    });
}

}  // namespace

int32_t LoadData(TFExt*, TFReportRecord* record, const char16_t* path) {
    return tfQuietSlot(record, [&](TFReportRecord* r) { return tfLoadDataProg(path, r) < 0 ? 0 : 1; });
}

int32_t SyntaxFromDesc(TFExt*, ZVHeap* heap, uint32_t group, TFSyntaxDesc* description, const char16_t* sql,
                       const TFSyntaxArgList* arguments, const char16_t* style, char16_t* errorBuffer,
                       intptr_t* result) {
    char16_t* text = tfSyntaxFromDesc(heap, group, description, sql, arguments, style, errorBuffer);
    if (result) *result = reinterpret_cast<intptr_t>(text);
    return text ? 1 : 0;
}

int32_t SyntaxFromSQLWithBlock(TFExt*, ZVDbiTransaction* transaction, const char16_t* select, const char16_t* style,
                               char16_t* errorBuffer, void** block, intptr_t* result) {
    if (block) *block = nullptr;
    if (result) *result = 0;
    if (!transaction || !transaction->heap) return 0;
    ZVHeap* heap = transaction->heap;
    void* made = zvshrPoolAlloc(heap, kSyntaxBlockBytes, transaction->group);
    if (!made) return 0;
    // The block starts as an empty argument list.
    std::memset(made, 0, kSyntaxBlockBytes);
    char16_t* text = tfSyntaxFromSQL(heap, 0, transaction, select, static_cast<const TFSyntaxArgList*>(made), style,
                                     errorBuffer);
    if (block) *block = made;
    else zvshrPoolFree(heap, made);
    if (result) *result = reinterpret_cast<intptr_t>(text);
    return text ? 1 : 0;
}

int32_t SyntaxFromSQL(TFExt*, ZVHeap* heap, uint32_t group, ZVDbiTransaction* transaction, const char16_t* sql,
                      const TFSyntaxArgList* arguments, const char16_t* style, char16_t* errorBuffer,
                      intptr_t* result) {
    char16_t* text = tfSyntaxFromSQL(heap, group, transaction, sql, arguments, style, errorBuffer);
    if (result) *result = reinterpret_cast<intptr_t>(text);
    return text ? 1 : 0;
}

int32_t DragObjectCreate(TFExt*, HWND__* window, int32_t x, int32_t y, ZVVMObject** object, int32_t* row) {
    return tfDragObjectCreate(window, x, y, object, row) == 0 ? 1 : 0;
}

int32_t DragObjectDestroy(TFExt*, HWND__* window, ZVVMObject* object) {
    return tfDragObjectDestroy(window, object) == 0 ? 1 : 0;
}

// The in-place activation of the report's OLE objects, driven by the host.
int32_t OleIPActivate(TFExt*, intptr_t window, intptr_t active) {
    tfOleFrameActivated(reinterpret_cast<HWND__*>(window), int32_t(active));
    return 1;
}

int32_t OleDeactivate(TFExt*, intptr_t window, intptr_t noRepost, intptr_t windowToClose, int32_t* result) {
    const int32_t answer = tfOleDeactivateInPlace(reinterpret_cast<HWND__*>(window), int32_t(noRepost),
                                                  reinterpret_cast<HWND__*>(windowToClose));
    if (result) *result = answer;
    return 1;
}

int32_t OleIPResize(TFExt*, intptr_t window) {
    tfOleFrameResized(reinterpret_cast<HWND__*>(window));
    return 1;
}

int32_t GetTextLength(TFExt*, TFReportRecord* record, int32_t* result) {
    if (!tfSlotReport(record)) {
        if (result) *result = -5;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        if (tfRichTextRoute(record, result, 3101, 0, 0)) return int32_t(1);
        std::u16string text;
        const int32_t answer = tfCurrentEditText(record, &text);
        if (result) *result = answer < 0 ? answer : int32_t(text.size());
        return int32_t(1);
    });
}

int32_t AttachRichTextWindow(TFExt*, TFReportRecord* record, HWND__* window) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (r->processing != kRichTextStyle || !window) return 0;
        tfAttachRichTextWindow(r, window);
        return 1;
    });
}

int32_t ScrollFirstColumn(TFExt*, TFReportRecord* record) {
    return tfQuietSlot(record, [](TFReportRecord* r) {
        tfScrollByMessage(r, kScrollFirstColumn, 0);
        return 1;
    });
}

int32_t PaintInto(TFExt*, TFReportRecord* record, HDC__* deviceContext, const RECT* rectangle) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (!deviceContext || !rectangle) return 0;
        tfPaintReportInto(r, deviceContext, *rectangle);
        return 1;
    });
}

int32_t GenJSFile(TFExt*, const char16_t* file, uint8_t first, uint8_t second, int32_t* result) {
    // The groups of the first bit set and the features of the second; scripts of the
    // host's pages always use the newer script language.
    const int32_t options[7] = {first & 1, (first >> 1) & 1, (first >> 2) & 1, (first >> 3) & 1,
                                second & 1, (second >> 1) & 1, 1};
    int32_t answer = -1;
    if (file && *file) {
        const int32_t status = tfControlGenJSFile(file, options);
        answer = status == 0 ? 0 : status == int32_t(0x80000000) ? -2 : -3;
    }
    if (result) *result = answer;
    return 1;
}

int32_t TakeRetrievalArguments(TFExt*, TFReportRecord* record, const char16_t* const* arguments, int32_t count,
                               intptr_t* result) {
    if (!arguments || count < 1 || !result) return 0;
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        *result = reinterpret_cast<intptr_t>(tfTakeRetrievalArguments(r, arguments, count));
        return 1;
    });
}

int32_t FreeFetchBuffers(TFExt*, TFReportRecord* record, TFRetrieveArgValues* arguments) {
    return tfQuietSlot(record, [&](TFReportRecord*) {
        // A retrieve keeps no fetched values past its fetch: what is left to free is
        // the argument block the host took.
        if (arguments) tfFreeRetrieveArgValues(arguments);
        return 1;
    });
}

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

int32_t GraphClickedObject(TFExt*, TFReportRecord* record, const char16_t* name, int32_t x, int32_t y, int32_t,
                           int32_t* series, int32_t* item, int32_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (series) *series = 0;
        if (item) *item = 0;
        BGRGraph* graph = r->reportObject ? r->reportObject->FindGraphByName(name) : nullptr;
        if (!graph) {
            if (result) *result = -14;
            return 1;
        }
        int32_t kind = 0, s = 0, i = 0;
        BGR_GetClickedObject(graph, BGRPoint{x, y}, &kind, &s, &i);
        if (series) *series = s;
        if (item) *item = i;
        if (result) *result = kind;
        return 1;
    });
}

int32_t IsFieldMarked(TFExt*, TFReportRecord* record, int32_t, int32_t, int32_t* result) {
    return missingPart(record, result, u"IsFieldMarked", u"the page context of generated web pages");
}

int32_t RenderDropDownHtml(TFExt*, TFReportRecord* record, const char16_t* columnName, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        const char16_t* html = tfControlRenderDropDownHtml(r, columnName);
        if (result) *result = reinterpret_cast<intptr_t>(html);
        return 1;
    });
}

}  // namespace tfexternal
