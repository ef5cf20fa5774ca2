/*
 * The semantic slots that forward to one operation of the report: rows, items,
 * columns, finding, sorting and filtering, the database side, Describe and Modify.
 * Each keeps the calling convention of slot_call.h; the routed ones go to the
 * rich-text window of a rich-text report.
 */
#include <vector>

#include "api/semantic_slots.h"
#include "control/column_operations.h"
#include "control/crosstab_dialog.h"
#include "control/current_item_editor.h"
#include "control/current_item_operations.h"
#include "control/database_operations.h"
#include "control/object_position.h"
#include "control/report_item_helpers.h"
#include "rows/report_scope.h"
#include "control/row_focus_indicator.h"
#include "control/row_queries.h"
#include "control/row_selection.h"
#include "db/clear_originals.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"

namespace tfsemantic {
namespace {

enum ValueKind : int { kString = 1, kDouble = 2, kDateTime = 3, kDecimal = 10 };

int32_t sign16(int32_t answer) { return int16_t(answer); }

// Sorting and filtering end with the groups recalculated when the report has a tree.
void recalcTree(TFReportRecord* record) {
    if (record->treeRecord) tfRecalcGroups(record);
}

int32_t connectionText(TFReportRecord* record, TFConnectionText which, char16_t* buffer, int32_t size,
                       int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfGetConnectionText(r, which, buffer, size)); });
}

int32_t itemValue(TFReportRecord* record, int32_t row, int32_t column, void* value, int kind, int32_t buffer,
                  int32_t version, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (!value) return -5;
        return sign16(tfReportGetItemValue(r, row, column, value, kind, buffer, version != 0));
    });
}

}  // namespace

int32_t AcceptText(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x53A, 0, 0, [](TFReportRecord* r) { return tfAcceptTextAndClear(r); });
}

int32_t ResetColumnValues(TFSem*, TFRec* record, int32_t column, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return sign16(tfClearColumnValues(r, column)); });
}

int32_t Describe(TFSem*, TFRec* record, const char16_t* request, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        char16_t* answer = tfDescribeReport(r, request ? request : u"");
        if (result) *result = reinterpret_cast<intptr_t>(answer);
        return 1;
    });
}

int32_t Modify(TFSem*, TFRec* record, const char16_t* request, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        char16_t* error = tfModifyReport(r, request ? request : u"");
        if (result) *result = reinterpret_cast<intptr_t>(error);
        return 1;
    });
}

int32_t Find(TFSem*, TFRec* record, const char16_t* expression, int32_t first, int32_t last, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return tfFindRow(r, expression, first, last); });
}

int32_t FindGroupChange(TFSem*, TFRec* record, int32_t row, int32_t level, int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return tfFindGroupChangeRow(r, row, level); });
}

int32_t GetItemStatus(TFSem*, TFRec* record, int32_t row, int32_t column, int32_t buffer, int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return tfReportGetItemStatus(r, row, column, buffer); });
}

int32_t GetNextModifiedRow(TFSem*, TFRec* record, int32_t row, int32_t buffer, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return tfNextModifiedRow(r, row, buffer); });
}

int32_t GetSQLSyntax(TFSem*, TFRec* record, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (result) *result = reinterpret_cast<intptr_t>(tfGetSQLSyntax(r));
        return 1;
    });
}

int32_t GetUpdateSQLState(TFSem*, TFRec* record, int32_t* row, int16_t* buffer) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (row) *row = tfGetUpdateSQLRow(r);
        if (buffer) *buffer = tfGetUpdateSQLBuffer(r);
        return 1;
    });
}

int32_t GroupCalc(TFSem*, TFRec* record, int32_t* result) {
    return tfRecordSlot(record, result, [](TFReportRecord* r) { return sign16(tfRecalcGroups(r)); });
}

int32_t GetRowIdFromRow(TFSem*, TFRec* record, int32_t row, int32_t buffer, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (buffer < TF_BUFFER_PRIMARY || buffer > TF_BUFFER_FILTER) return -5;
        int64_t id = tfRowIdentifierOfRow(r, row, buffer);
        return id < 0 ? -1 : int32_t(id);
    });
}

int32_t GetRowFromRowId(TFSem*, TFRec* record, int32_t id, int32_t buffer, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return tfFindRowById(r, uint32_t(id), buffer); });
}

int32_t ClearOriginalValues(TFSem*, TFRec* record, int32_t* result) {
    return tfRecordSlot(record, result, [](TFReportRecord* r) { return tfClearOriginalValuesBody(r); });
}

int32_t SetItemStatus(TFSem*, TFRec* record, int32_t row, int32_t column, int32_t buffer, int32_t status,
                      int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return tfReportSetItemStatus(r, row, column, buffer, status); });
}

int32_t Position(TFSem*, TFRec* record, const char16_t* name, const char16_t* band, int32_t toFront,
                 int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfPositionObject(r, name, band, toFront)); });
}

int32_t SetSQLSyntax(TFSem*, TFRec* record, const char16_t* text, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return sign16(tfSetSQLSyntax(r, text)); });
}

int32_t DBCancel(TFSem*, TFRec* record, int32_t* result) {
    return tfRecordSlot(record, result, [](TFReportRecord* r) { return sign16(tfCancelDatabase(r)); });
}

int32_t GetDBError(TFSem*, TFRec* record, char16_t* buffer, int32_t size, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return tfGetDBErrorText(r, buffer, size); });
}

int32_t DeletedCount(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x529, 0, 0, [](TFReportRecord* r) { return tfGetDeletedCount(r); });
}

int32_t DeleteRow(TFSem*, TFRec* record, int32_t row, int32_t option, int32_t* result) {
    return tfRoutedSlot(record, result, 0x51B, 0, row,
                        [&](TFReportRecord* r) { return tfDeleteRow(r, row, option); });
}

int32_t Filter(TFSem*, TFRec* record) {
    return tfQuietSlot(record, [](TFReportRecord* r) {
        if (tfRichTextRoute(r, static_cast<int32_t*>(nullptr), 0x51E, 0, 0)) return 1;
        tfApplyFilter(r);
        recalcTree(r);
        return 1;
    });
}

int32_t FilteredCount(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x52A, 0, 0, [](TFReportRecord* r) { return tfFilteredCount(r); });
}

int32_t GetBorderStyle(TFSem*, TFRec* record, int32_t column, int32_t* result) {
    return tfRoutedSlot(record, result, 0x53F, uintptr_t(column), 0,
                        [&](TFReportRecord* r) { return sign16(tfBorderStyleOf(r, column)); });
}

int32_t GetClickedColumn(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x537, 0, 0, [](TFReportRecord* r) { return tfGetPointedColumn(r); });
}

int32_t GetClickedRow(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x538, 0, 0, [](TFReportRecord* r) { return tfGetPointedRow(r); });
}

int32_t GetColumn(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x522, 0, 0,
                        [](TFReportRecord* r) { return int32_t(tfCurrentColumn(r, 0)); });
}

int32_t GetColumnOption(TFSem*, TFRec* record, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (tfRichTextRoute(r, result, 0x522, 1, 0)) return 1;
        intptr_t answer = tfCurrentColumn(r, 1);
        if (result) *result = answer;
        return 1;
    });
}

int32_t GetColumnFormat(TFSem*, TFRec* record, int32_t column, char16_t** buffer, int32_t size) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (buffer && *buffer) tfCopyColumnFormat(r, column, *buffer, size);
        return 1;
    });
}

int32_t GetItemDateTime(TFSem*, TFRec* record, int32_t row, int32_t column, TFDateTime* value, int32_t buffer,
                        int32_t version, int32_t* result) {
    return itemValue(record, row, column, value, kDateTime, buffer, version, result);
}

int32_t GetItemDecimal(TFSem*, TFRec* record, int32_t row, int32_t column, TFDecimal* value, int32_t buffer,
                       int32_t version, int32_t* result) {
    return itemValue(record, row, column, value, kDecimal, buffer, version, result);
}

int32_t GetItemDouble(TFSem*, TFRec* record, int32_t row, int32_t column, double* value, int32_t buffer,
                      int32_t version, int32_t* result) {
    return itemValue(record, row, column, value, kDouble, buffer, version, result);
}

int32_t GetItemString(TFSem*, TFRec* record, int32_t row, int32_t column, char16_t** text, uint32_t length,
                      ZVHeap* heap, uint32_t group, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (!text) return -5;
        return sign16(tfReportGetItemText(r, row, column, text, length, heap, group));
    });
}

int32_t GetItemStringEx(TFSem*, TFRec* record, int32_t row, int32_t column, int32_t buffer, char16_t** text,
                        uint32_t length, ZVHeap* heap, uint32_t group, int32_t original, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (!text) return -5;
        if (buffer == TF_BUFFER_PRIMARY && !original)
            return sign16(tfReportGetItemText(r, row, column, text, length, heap, group));
        if (!*text || length == 0) return -5;
        return sign16(tfReportGetItemString(r, row, column, *text, length, buffer, original != 0));
    });
}

int32_t GetItemFormatted(TFSem*, TFRec* record, int32_t row, int32_t column, char16_t** text, uint32_t length,
                         ZVHeap* heap, uint32_t group, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (!text) return -5;
        if (length > 0 && *text)
            return sign16(tfReportGetItemFormatted(r, row, column, *text, length, TF_BUFFER_PRIMARY, false));
        // Without room of the caller's: a new text on the heap given.
        if (!heap) return -5;
        std::vector<char16_t> formatted(256);
        for (;;) {
            int status = tfReportGetItemFormatted(r, row, column, formatted.data(), uint32_t(formatted.size()),
                                                  TF_BUFFER_PRIMARY, false);
            if (status < 0) return sign16(status);
            if (wcslen(formatted.data()) + 1 < formatted.size() || formatted.size() >= (1u << 24)) {
                *text = zvshrPoolStrDup(heap, formatted.data(), ZVGroup(group));
                return *text ? sign16(status) : -5;
            }
            formatted.resize(formatted.size() * 4);
        }
    });
}

int32_t GetRow(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x521, 0, 0, [](TFReportRecord* r) { return tfGetCurrentRowNumber(r); });
}

int32_t GetDBVendor(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_VENDOR, b, n, out);
}
int32_t GetDBLogId(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_LOGID, b, n, out);
}
int32_t GetDBLogPass(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_LOGPASS, b, n, out);
}
int32_t GetDBServer(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_SERVER, b, n, out);
}
int32_t GetDBDatabase(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_DATABASE, b, n, out);
}
int32_t GetDBUserId(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_USERID, b, n, out);
}
int32_t GetDBDatabasePass(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_DATABASEPASS, b, n, out);
}
int32_t GetDBParm(TFSem*, TFRec* r, char16_t* b, int32_t n, int32_t* out) {
    return connectionText(r, TF_DB_PARM, b, n, out);
}

int32_t GetValidate(TFSem*, TFRec* record, int32_t column, char16_t* buffer, int32_t size, int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfCopyColumnValidation(r, column, buffer, size)); });
}

int32_t GetValue(TFSem*, TFRec* record, int32_t column, int32_t index, char16_t* buffer, int32_t size,
                 int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return sign16(tfCopyColumnValue(r, column, buffer, size, index));
    });
}

int32_t HasValueList(TFSem*, TFRec* record, int32_t column, int32_t* flag, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (r->processing == 7) return -5;
        int16_t has = 0;
        int32_t answer = sign16(tfHasValueList(r, column, &has));
        if (answer == 0 && flag) *flag = has;
        return answer;
    });
}

int32_t InsertRow(TFSem*, TFRec* record, int32_t row, int32_t option, int32_t* result) {
    return tfRoutedSlot(record, result, 0x520, 0, row,
                        [&](TFReportRecord* r) { return tfInsertRow(r, row, option, 0); });
}

int32_t GetMessageText(TFSem*, TFRec* record, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (result) *result = reinterpret_cast<intptr_t>(tfGetReportMessageText(r));
        return 1;
    });
}

int32_t RowsMove(TFSem*, TFRec* record, int32_t first, int32_t last, int32_t buffer, TFRec* target,
                 int32_t targetRow, int32_t targetBuffer, int32_t mode, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return sign16(tfMoveRows(r, first, last, buffer, target, targetRow, targetBuffer, mode));
    });
}

int32_t RowsDiscard(TFSem*, TFRec* record, int32_t first, int32_t last, int32_t buffer, int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfDiscardRows(r, first, last, buffer)); });
}

int32_t RowCount(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x52B, 0, 0, [](TFReportRecord* r) {
        TFReportScope scope(r);
        return scope.record() ? tfRowCount(scope.record()) : 0;
    });
}

int32_t ResetTransaction(TFSem*, TFRec* record, int32_t* result) {
    return tfRecordSlot(record, result, [](TFReportRecord* r) { return sign16(tfResetTransaction(r)); });
}

int32_t Retrieve(TFSem*, TFRec* record, int32_t redraw, const TFRetrieveArgBlock* arguments, int32_t* result) {
    return tfRoutedSlot(
        record, result, 0x51A, uintptr_t(redraw), reinterpret_cast<intptr_t>(arguments),
        [&](TFReportRecord* r) { return tfDoRetrieve(r, redraw, arguments); }, true);
}

int32_t RowCountInScope(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x528, 0, 0, [](TFReportRecord* r) { return tfRowCount(r); });
}

int32_t SetBorderStyle(TFSem*, TFRec* record, int32_t column, int32_t border, int32_t* result) {
    return tfRoutedSlot(record, result, 0x540, uintptr_t(column), border,
                        [&](TFReportRecord* r) { return sign16(tfReplaceBorderStyle(r, column, border)); });
}

int32_t SetFilter(TFSem*, TFRec* record, const char16_t* text, int32_t* result) {
    return tfRoutedSlot(record, result, 0x51F, 0, reinterpret_cast<intptr_t>(text),
                        [&](TFReportRecord* r) { return tfCompileFilter(r, text); });
}

int32_t SetFormat(TFSem*, TFRec* record, int32_t column, const char16_t* format, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (!format) return -5;
        return sign16(tfReplaceColumnFormat(r, column, format));
    });
}

int32_t SetItem(TFSem*, TFRec* record, int32_t row, int32_t column, const void* value, int32_t kind, int32_t,
                int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (!value) return sign16(tfReportSetItemNull(r, row, column, TF_BUFFER_PRIMARY));
        return sign16(tfReportSetItem(r, row, column, TF_BUFFER_PRIMARY, value, kind));
    });
}

int32_t SetItemFromText(TFSem*, TFRec* record, int32_t row, int32_t column, const char16_t* text, int32_t,
                        int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfReportSetItemFromText(r, row, column, text)); });
}

int32_t CrosstabDialog(TFSem*, TFWin* window, int32_t* result) {
    TFReportRecord* record = tfSlotRecordOfWindow(window);
    if (!tfSlotReport(record) || !record->controlObject) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        if (result) *result = tfCrosstabDialog(record);
        return int32_t(1);
    });
}

int32_t SelectRow(TFSem*, TFRec* record, int32_t row, int32_t select, int32_t* result) {
    return tfRoutedSlot(record, result, 0x535, uintptr_t(select), row,
                        [&](TFReportRecord* r) { return tfSelectRow(r, row, select != 0); });
}

int32_t SetSort(TFSem*, TFRec* record, const char16_t* text, int32_t* result) {
    return tfRoutedSlot(record, result, 0x51D, 0, reinterpret_cast<intptr_t>(text),
                        [&](TFReportRecord* r) { return sign16(tfParseSortSpec(r, text)); });
}

int32_t SetTransaction(TFSem*, TFRec* record, ZVDbiTransaction* transaction, int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfSetTransaction(r, transaction)); });
}

int32_t SetValidate(TFSem*, TFRec* record, int32_t column, const char16_t* rule, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (tfIsCrosstabStyle(r->processing)) return -5;
        return sign16(tfReplaceColumnValidation(r, column, rule ? rule : u""));
    });
}

int32_t SetValue(TFSem*, TFRec* record, int32_t column, int32_t index, const char16_t* value, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (r->processing == 7) return -5;
        if (index < 1) return -15;
        return sign16(tfPutColumnValue(r, column, value, index));
    });
}

int32_t Sort(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x51C, 0, 0, [](TFReportRecord* r) {
        int32_t answer = tfSortPrimary(r);
        recalcTree(r);
        return answer;
    });
}

int32_t Update(TFSem*, TFRec* record, int32_t skipAccept, int32_t keepStatuses, int32_t* result) {
    return tfRoutedSlot(record, result, 0x518, uintptr_t(skipAccept), keepStatuses,
                        [&](TFReportRecord* r) { return tfDoUpdate(r, skipAccept, keepStatuses); });
}

int32_t SetRowFocusIndicatorBitmap(TFSem*, TFRec* record, int32_t option, uintptr_t indicator, int32_t* result) {
    // The option is the indicator's vertical offset here, the horizontal one in slot 129.
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        int32_t answer = sign16(tfSetRowFocusIndicator(r, 0, indicator, nullptr));
        if (answer == 1) r->focusOffsetY = option;
        return answer;
    });
}

int32_t SetRowFocusIndicator(TFSem*, TFRec* record, int32_t option, uintptr_t indicator, int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfSetRowFocusIndicator(r, option, indicator, nullptr)); });
}

int32_t IsItemNull(TFSem*, TFRec* record, int32_t row, int32_t column, int32_t buffer, int32_t original,
                   int32_t* flag, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        int isNull = 0;
        int32_t answer = tfReportIsItemNull(r, row, column, buffer, original != 0, &isNull);
        if (answer >= 0 && flag) *flag = isNull ? 1 : 0;
        return answer;
    });
}

int32_t SetItemNull(TFSem*, TFRec* record, int32_t row, int32_t column, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (column > 1000 || tfReportGetItemType(r, column) <= 0) return -2;
        return sign16(tfReportSetItemNull(r, row, column, TF_BUFFER_PRIMARY));
    });
}

int32_t SetItemDecimalText(TFSem*, TFRec* record, int32_t row, int32_t column, const char16_t* text, int32_t,
                           int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        TFDecimal value{};
        if (!text || zvshrDecimalFromText(&value, text) != 0) return -5;
        return sign16(tfReportSetItem(r, row, column, TF_BUFFER_PRIMARY, &value, kDecimal));
    });
}

}  // namespace tfsemantic
