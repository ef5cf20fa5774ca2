/*
 * A clicked button's action (see button_action.h).
 */
#include "control/button_action.h"

#include <string>

#include "base/generated_names.h"
#include "control/control_object.h"
#include "control/current_item_operations.h"
#include "control/message_dialog.h"
#include "control/report_entries.h"
#include "control/row_queries.h"
#include "control/scroll_service.h"
#include "db/retrieval.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/db/dbi.h"
#include "base/format_message.h"
#include "host/shr/hash.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/printer_host.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/print/print_job.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/report_eval.h"
#include "rows/row_filter.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"
#include "tf_events.h"

namespace {

constexpr UINT kMsgPageNext = 0x526;
constexpr UINT kMsgPagePrior = 0x527;
constexpr UINT kMsgSaveRowsAs = 0x519;
constexpr UINT kMsgRowAdded = 0x52D;
constexpr UINT kMsgUpdatableColumns = 0x54D;
constexpr int16_t kMsgNoUpdateCapability = 87;
constexpr int32_t kLastRow = 99999999;
constexpr int32_t kNoUpdatableColumns = -2;
constexpr int32_t kUpdateFailed = -1;
constexpr int32_t kUpdateServiceFailed = -17;

// What an action works with.
struct ActionRun {
    TFTabulaformCtrl& control;
    TFReportRecord* record;
    const TFButtonRecord* button;

    LRESULT send(UINT message, WPARAM w = 0, LPARAM l = 0) { return control.SendMessage(message, w, l); }
    void redraw(bool on) { send(WM_SETREDRAW, on ? 1 : 0); }
    void repaint() {
        if (record->window) InvalidateRect(record->window, nullptr, TRUE);
    }
    bool inQueryMode() const { return (record->state1 & TF_STATE1_QUERYMODE) != 0; }
    bool inPreview() const { return (record->state1 & TF_STATE1_PRINT_PREVIEW) != 0; }
    bool inDetail() const { return button->header.band && button->header.band == record->detailBand; }
    ZVDbiTransaction* transaction() { return tfRetrievalOf(record)->transaction; }
    bool updatable() { return int16_t(send(kMsgUpdatableColumns)) > 0; }
    void apply(const char16_t* request) { tfModifyKeepingSyntaxFlag(&control, request); }
    void scrollTo(int32_t row) {
        if (control.scroll) control.scroll->ScrollToRow(row);
    }
    void showMessage(const char16_t* text) {
        TFReportDialogInfo info;
        info.control = record->window;
        info.title = record->messageTitle;
        info.promptsNotAllowed = (record->state2 & TF_STATE2_NO_USER_PROMPTS) != 0;
        tfShowMessageDialog(&info, text);
    }
};

int16_t actionCode(TFReportRecord* record, const TFButtonRecord* button) {
    TFAttrValue* action = button->action;
    if (!action) return 0;
    if (!tfAttrHasExpr(action)) return int16_t(action->constant.whole);
    TFRecordAttrReport report(record, record->table ? record->table->currentRow : 0);
    return int16_t(tfEvalAttrLong(report.get(), action));
}

int32_t retrieve(ActionRun& run, int32_t redraw) {
    if (run.inQueryMode()) return 0;
    const int32_t result = tfDoRetrieve(run.record, redraw, nullptr);
    if (ZVDbiTransaction* t = run.transaction(); t && tfRowCount(run.record) > 0) zvshrDbiCommit(t);
    return result;
}

int32_t addRow(ActionRun& run, int32_t before) {
    if (!run.updatable()) return kNoUpdatableColumns;
    run.redraw(false);
    const int32_t row = tfInsertRow(run.record, before, 0, 0);
    if (row > 0) {
        tfRecalcGroups(run.record);
        run.scrollTo(row);
        run.send(kMsgRowAdded);
    }
    run.redraw(true);
    run.repaint();
    return row;
}

// The update commits what it sent when it is done and rolls back when the database
// or the web service failed it; refused by its start event, it leaves the
// transaction as it is.
int32_t update(ActionRun& run) {
    if (!run.updatable()) return kNoUpdatableColumns;
    ZVDbiTransaction* t = run.transaction();
    if (!t || run.inQueryMode()) return 0;
    if (!run.record->table->updateTable) {
        char16_t* text = tfFormatMessage(run.record->heap, 0, kMsgNoUpdateCapability);
        run.showMessage(text);
        zvshrPoolFree(run.record->heap, text);
        return 0;
    }
    const int32_t result = tfDoUpdate(run.record, 0, 0);
    if (result == 0) zvshrDbiCommit(t);
    if (result == kUpdateFailed || result == kUpdateServiceFailed) zvshrDbiRollback(t);
    return result;
}

int32_t run(ActionRun& r, int16_t code) {
    TFReportRecord* record = r.record;
    switch (code) {
    case TF_ACTION_RETRIEVE: return retrieve(r, 1);
    case TF_ACTION_RETRIEVE_NO_YIELD: return retrieve(r, 0);
    case TF_ACTION_CANCEL: {
        ZVDbiTransaction* t = r.transaction();
        if (!t || tfRowCount(record) <= 0) return 0;
        DS_DBCancel(record);
        return zvshrDbiRollback(t);
    }
    case TF_ACTION_PAGE_NEXT: return int32_t(r.send(kMsgPageNext));
    case TF_ACTION_PAGE_PRIOR: return int32_t(r.send(kMsgPagePrior));
    case TF_ACTION_PAGE_FIRST: r.scrollTo(1); return 0;
    case TF_ACTION_PAGE_LAST: r.scrollTo(kLastRow); return 0;
    case TF_ACTION_SORT: {
        // No text: the criteria are asked for; refused, nothing is sorted.
        if (tfParseSortSpec(record, nullptr) < 0) return 0;
        r.redraw(false);
        const int32_t result = tfSortPrimary(record);
        tfRecalcGroups(record);
        r.redraw(true);
        r.repaint();
        return result;
    }
    case TF_ACTION_FILTER: {
        if (tfCompileFilter(record, nullptr) < 0) return 0;
        r.redraw(false);
        const int32_t result = tfApplyFilter(record);
        tfRecalcGroups(record);
        r.redraw(true);
        r.repaint();
        return result;
    }
    case TF_ACTION_DELETE_ROW:
        if (!r.updatable()) return kNoUpdatableColumns;
        return tfDeleteRow(record, r.inDetail() ? record->pressedRow + 1 : 0, 0);
    case TF_ACTION_APPEND_ROW: return addRow(r, 0);
    case TF_ACTION_INSERT_ROW:
        return addRow(r, r.inDetail() ? record->pressedRow + 1 : tfGetCurrentRowNumber(record));
    case TF_ACTION_UPDATE: return update(r);
    case TF_ACTION_SAVE_ROWS_AS: {
        if (!tfAcceptText(record)) return 1;
        const int32_t result = int32_t(r.send(kMsgSaveRowsAs));
        if (result == -1) r.showMessage(u"Save Rows As failed.");
        return result;
    }
    case TF_ACTION_PRINT: return zvshrPrintingAllowed() ? tfPrint(record, false, nullptr) : 0;
    case TF_ACTION_PREVIEW:
        if (!zvshrPrintingAllowed()) return 0;
        r.apply(r.inPreview() ? u"tabulaform.print.preview=no" : u"tabulaform.print.preview=yes");
        return 0;
    case TF_ACTION_PREVIEW_RULERS:
        if (!zvshrPrintingAllowed() || !r.inPreview()) return 0;
        r.apply(record->state1 & TF_STATE1_PREVIEW_RULERS ? u"tabulaform.print.preview.rulers=no"
                                                          : u"tabulaform.print.preview.rulers=yes");
        return 0;
    case TF_ACTION_QUERY_MODE:
        if (r.inQueryMode()) {
            r.apply(u"tabulaform.querymode=no");
            return 0;
        }
        r.redraw(false);
        r.apply(u"tabulaform.querymode=yes");
        r.redraw(true);
        r.repaint();
        return 0;
    case TF_ACTION_QUERY_SORT: {
        const bool querySort = (record->state2 & TF_STATE2_QUERYSORT) != 0;
        r.redraw(false);
        if (r.inQueryMode()) {
            r.apply(querySort ? u"tabulaform.querysort=no" : u"tabulaform.querysort=yes");
        } else {
            if (querySort) r.apply(u"tabulaform.querymode=yes");
            r.apply(u"tabulaform.querysort=yes");
        }
        r.redraw(true);
        r.repaint();
        return 0;
    }
    case TF_ACTION_QUERY_CLEAR:
        r.redraw(false);
        r.apply(u"tabulaform.querysort=no");
        r.apply(u"tabulaform.queryclear=yes");
        r.redraw(true);
        r.repaint();
        return 0;
    default: return 0;
    }
}

} // namespace

const char16_t* tfMakeUniqueObjectName(TFReportRecord* record, const TFObjectRecord* object) {
    zvshrPoolFree(record->heap, record->pendingHostValue);
    record->pendingHostValue = nullptr;
    if (object && object->name) {
        const size_t length = std::char_traits<char16_t>::length(object->name);
        auto* copy = static_cast<char16_t*>(zvshrPoolAlloc(record->heap, (length + 1) * sizeof(char16_t), 0));
        std::char_traits<char16_t>::copy(copy, object->name, length + 1);
        record->pendingHostValue = copy;
    } else {
        uint32_t counter = 1;
        record->pendingHostValue = tfGenObjectName(record->heap, 0, &counter, [record](const char16_t* name) {
            return record->objectNames && zvshrHashFind(record->objectNames, name) != nullptr;
        });
    }
    return record->pendingHostValue;
}

void TFTabulaformCtrl::ButtonAction(TFObjectRecord* object) {
    TFReportRecord* record = report ? report->record() : nullptr;
    if (!record || !object || object->kind != TF_OBJ_BUTTON) return;
    const auto* button = reinterpret_cast<const TFButtonRecord*>(object);
    if (!(button->buttonFlags & TF_BUTTON_ENABLED)) return;
    const int16_t code = actionCode(record, button);
    const bool events = !(button->buttonFlags & TF_BUTTON_SUPPRESS_EVENTS);
    const uintptr_t row = uintptr_t(record->pressedRow + 1);
    if (events) {
        tfSetEventArg(record, 0, row);
        tfSetEventArg(record, 1, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, object)));
        const int32_t answer = tfNotifyOwner(record, TFN_BUTTONCLICKING);
        if (!zvshrLiveContains(record) || answer != 0) return;
    }
    ActionRun r{*this, record, button};
    const int32_t result = run(r, code);
    if (!events || !zvshrLiveContains(record)) return;
    tfSetEventArg(record, 0, row);
    tfSetEventArg(record, 1, uintptr_t(intptr_t(result)));
    tfSetEventArg(record, 2, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, object)));
    tfNotifyOwner(record, TFN_BUTTONCLICKED);
}
