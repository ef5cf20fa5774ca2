/*
 * Drop-down child reports (drop_down_child.h).
 */
#include "control/drop_down_child.h"

#include "base/module_instance.h"
#include "control/database_operations.h"
#include "control/report_entries.h"
#include "control/control_teardown.h"
#include "control/report_item_helpers.h"
#include <string>

#include "db/clear_originals.h"
#include "expr/attr_value.h"
#include "db/retrieval.h"
#include "definition/report_release.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/child_report_calls.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"
#include "tf_window.h"

namespace {

constexpr uint32_t kAutoRetrieve = 1u << 20;
constexpr uint32_t kHorizontalSplit = 1u << 24;
constexpr uint32_t kHorizontalBar = 1u << 25;
constexpr uint32_t kShowList = 1u << 28;
constexpr uint32_t kVerticalBar = 1u << 29;
constexpr uint32_t kPopUpBorder = 0x80800000;   // WS_POPUP | WS_BORDER
constexpr uint32_t kChildBits = 0x12;           // a list-like drop-down child
constexpr const char16_t* kChildClass = u"zvtf110";

bool sharesAnothersRows(const TFReportRecord* record) { return record->table && record->table->owner; }

// The transaction the report's children retrieve on.
ZVDbiTransaction* transactionOf(TFReportRecord* record) {
    TFReportRecord* source = sharesAnothersRows(record) ? record->table->owner : record;
    return tfRetrievalOf(source)->transaction;
}

uint32_t rowsIn(const TFReportRecord* record, int kind) {
    return record->table ? tfTableBufferRowCount(record->table, kind) : 0;
}

void retrieveOn(TFReportRecord* child, ZVDbiTransaction* transaction) {
    tfSetTransaction(child, transaction);
    tfDoRetrieve(child, 0, nullptr);
    tfResetTransaction(child);
}

}  // namespace

TFReportRecord* tfLoadDropDownChild(TFReportRecord* record, const char16_t* name) {
    if (!record || !name || !*name || tfIsDropDownNameInChain(record, name)) return nullptr;
    TFReportRecord* child = tfLoadChildFromParentFile(record, name);
    if (!child && record->libraryCount > 0)
        child = tfLoadChildFromLibraries(record->libraries, record->libraryCount, name, record->hostObject);
    if (!child) return nullptr;
    child->dropDownName = zvshrPoolStrDup(child->heap, name, 0);
    child->dropDownParent = record;
    child->styleWord |= TF_STYLE_DROPDOWN;
    return child;
}

uint32_t tfDropDownWindowStyle(const TFReportRecord* record, uint32_t editStyle) {
    uint32_t style = kPopUpBorder | kChildBits;
    if (editStyle & kShowList) style |= TF_STYLE_DROPDOWN_STAYS;
    if (editStyle & kVerticalBar) style |= WS_VSCROLL;
    if (editStyle & kHorizontalBar) style |= WS_HSCROLL;
    if (editStyle & kHorizontalSplit) style |= uint32_t(WS_HSCROLL) | uint32_t(TF_STYLE_SPLIT_SCROLL);
    if (record->styleWord & TF_STYLE_RIGHT_TO_LEFT) style |= TF_STYLE_RIGHT_TO_LEFT;
    if (record->flags & TF_RECORD_WINDOWLESS) style |= TF_STYLE_WINDOWLESS;
    return style;
}

HWND tfCreateDropDownWindow(TFReportRecord* record, TFReportRecord* child, uint32_t style) {
    return tfCreateChildWindow(kChildClass, nullptr, style, 0, 0, 0, 0, record->window, 0, tfModuleInstance(), child);
}

void tfHandOverDropDownChild(TFReportRecord* oldChild, TFReportRecord* newChild) {
    if (!oldChild || !newChild || !oldChild->table || !newChild->table) return;
    if (ZVDbiTransaction* transaction = tfRetrievalOf(oldChild)->transaction) tfSetTransaction(newChild, transaction);
    if (sharesAnothersRows(oldChild)) {
        tfShareRows(oldChild->table->owner, newChild);
        return;
    }
    // The filter goes over as its text, compiled against the new child's columns.
    const TFFilterBuffer* oldFilter = tfTableRows(oldChild->table) ? tfTableRows(oldChild->table)->filter : nullptr;
    const TFTableRows* newRows = tfTableRowsOf(newChild);
    const bool newHasFilter = newRows && newRows->filter && newRows->filter->filterExpression;
    if (!newHasFilter && oldFilter && oldFilter->filterExpression && oldFilter->filterExpression->text) {
        std::u16string text = oldFilter->filterExpression->text;
        if (oldFilter->exactCompare) text += u" \\s";
        if (tfCompileFilter(newChild, text.c_str()) >= 0) tfApplyFilter(newChild);
    }
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_FILTER, TF_BUFFER_DELETE}) {
        const uint32_t rows = rowsIn(oldChild, kind);
        if (rows == 0 || rowsIn(newChild, kind) != 0) continue;
        tfMoveRows(oldChild, 1, int32_t(rows), kind, newChild, 1, kind, 1);
    }
    tfClearOriginalValuesBody(newChild);
}

void tfShareChildTransactions(TFReportRecord* record, const TFColumnRecord* column) {
    if (!record || !record->table || (record->state1 & TF_STATE1_QUERYMODE)) return;
    ZVDbiTransaction* transaction = transactionOf(record);
    if (!transaction) return;
    const TFTableBlock* table = record->table;
    for (uint32_t i = 0; i < table->editCount; ++i) {
        const TFColumnRecord* object = table->editObjects[i];
        if (column && object != column) continue;
        if (!(object->editStyle & TF_STYLE_DDTF) || !(object->editStyle & kAutoRetrieve)) continue;
        TFEditorSlot* slot = tfColumnSlot(record, object);
        TFReportRecord* child = slot ? slot->dropDownReport : nullptr;
        if (!child || !child->table || sharesAnothersRows(child)) continue;
        if (rowsIn(child, TF_BUFFER_PRIMARY) || rowsIn(child, TF_BUFFER_FILTER)) continue;
        retrieveOn(child, transaction);
    }
}

void tfDestroyDropDownReport(TFReportRecord* child) {
    if (!child || !zvshrLiveContains(child)) return;
    if (child->reportObject) tfDestroyControl(child->reportObject);
    else tfReleaseReport(child);
}

void tfDestroyDropDownWindow(TFEditorSlot& slot) {
    HWND window = slot.dropDown;
    TFReportRecord* child = slot.dropDownReport;
    slot.dropDown = nullptr;
    slot.dropDownReport = nullptr;
    if (window && IsWindow(window)) DestroyWindow(window);
    else tfDestroyDropDownReport(child);
}

void tfDestroyDropDownChildren(TFReportRecord* record) {
    if (!record->editorSlots) return;
    // A child's teardown empties its parent's slot itself; indexes stay valid.
    std::vector<TFEditorSlot>& slots = record->editorSlots->slots;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].dropDown || slots[i].dropDownReport) tfDestroyDropDownWindow(slots[i]);
}

void tfForgetDropDownChild(TFReportRecord* child) {
    TFReportRecord* parent = child->dropDownParent;
    if (!parent || !zvshrLiveContains(parent) || !parent->editorSlots) return;
    for (TFEditorSlot& slot : parent->editorSlots->slots) {
        if (slot.dropDownReport != child) continue;
        slot.dropDownReport = nullptr;
        slot.dropDown = nullptr;
    }
}
