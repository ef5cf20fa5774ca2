/*
 * The exports that work on a control window's record or control object rather than
 * on the report's operations (tf_window.h): the control's message dispatch and style
 * change, the record itself, its message text, switches and callbacks, a dump of its
 * heap, an expression check, the prompt switch, and the tab-order comparison.
 */
#include "tf_window.h"

#include "control/control_object.h"
#include "control/export_guard.h"
#include "control/report_item_helpers.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "rows/edit_list.h"

namespace {

constexpr int kAnyKind = 175;

bool isNested(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

}  // namespace

TF_EXPORT intptr_t tfSendMessage(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfWindowExport(window, intptr_t(0), [&](TFReportRecord* record) -> intptr_t {
        TFTabulaformCtrl* control = record->controlObject;
        return control ? control->SendMessage(message, wParam, lParam) : 0;
    });
}

TF_EXPORT int16_t tfStyleChange(HWND__* window, uint32_t style) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        TFTabulaformCtrl* control = record->controlObject;
        return int16_t(control ? control->SetScrollRanges(style) : -5);
    });
}

TF_EXPORT TFReportRecord* tfGetProgram(HWND__* window) {
    return tfWindowExport(window, static_cast<TFReportRecord*>(nullptr),
                          [](TFReportRecord* record) { return isNested(record) ? nullptr : record; });
}

TF_EXPORT char16_t* tfGetMessageText(HWND__* window) {
    return tfWindowExport(window, static_cast<char16_t*>(nullptr), tfGetReportMessageText);
}

TF_EXPORT int16_t tfGDICacheControl(HWND__* window, int32_t on) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        if (on)
            record->flags |= TF_RECORD_GDI_CACHE;
        else
            record->flags &= ~TF_RECORD_GDI_CACHE;
        return int16_t(0);
    });
}

TF_EXPORT int32_t tfSetWebLoadCallback(HWND__* window, void* callback) {
    return tfWindowExport(window, -5, [&](TFReportRecord* record) {
        record->webLoadCallback = callback;
        return 0;
    });
}

TF_EXPORT int16_t tfStorageDump(HWND__* window, const char16_t* file) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        zvshrHeapDump(record->heap, 0, file);
        return int16_t(0);
    });
}

TF_EXPORT int16_t tfExprValidate(HWND__* window, const char16_t* expression) {
    if (!expression) return -5;
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        TFAttrValue* compiled = tfCompileReportExprQuietly(record, expression, kAnyKind);
        if (!compiled) return int16_t(-7);
        tfFreeExpr(record->heap, compiled);
        return int16_t(0);
    });
}

TF_EXPORT int32_t TF_User_Prompts_Are_NOT_Allowed(TFReportRecord* record) {
    return tfReportExport(record, 0,
                          [](TFReportRecord* report) { return (report->state2 & TF_STATE2_NO_USER_PROMPTS) ? 1 : 0; });
}

TF_EXPORT int32_t tfTabSortCmp(const TFColumnRecord* a, const TFColumnRecord* b) {
    return tfCompareTabSequence(a, b);
}
