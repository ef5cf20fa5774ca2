/*
 * The semantic slots of result sets (a report's rows handed out, a report made of a
 * result set, rows sent to the application server), the mouse's objects, required
 * items, OLE items, selection, child reports, change blobs and shared rows, the
 * current item and its text, importing, row heights, printing and saving rows as
 * text, and the page actions of generated web pages.
 */
#include <string>

#include "base/text_copy.h"

#include "api/blob_item_activation.h"
#include "api/semantic_slots.h"
#include "base/generated_names.h"
#include "control/child_reports.h"
#include "control/current_item_operations.h"
#include "control/current_item_editor.h"
#include "control/print_proxy.h"
#include "control/renderer_front_end.h"
#include "control/required_items.h"
#include "control/detail_heights.h"
#include "control/row_selection.h"
#include "host/shr/heap.h"
#include "model/handed_out.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "paint/print/print_job.h"
#include "rows/row_operations.h"
#include "tf_current.h"
#include "tf_save_rows.h"

#include "db/reselect_row.h"
#include "db/result_send.h"
#include "db/result_set.h"
#include "db/select_text.h"
#include "rows/row_sharing.h"
#include "sharing/change_blob.h"

namespace tfsemantic {
namespace {

// The encoding code of the plain-text save without one: Western ANSI.
constexpr int32_t kWesternEncoding = 2;

int32_t sign16(int32_t answer) { return int16_t(answer); }

// What an export on the control's window writes into a buffer, handed out on the
// window's report heap through *text (null when the export refused).
int32_t windowText(TFWin* window, char16_t** text, int32_t* result,
                   int32_t (*exported)(HWND__*, char16_t*, int32_t)) {
    if (!window) return 0;
    if (text) *text = nullptr;
    return tfRecordSlot(tfSlotRecordOfWindow(window), result, [&](TFReportRecord* r) {
        char16_t buffer[TF_NAME_MAX + 32] = {};
        const int32_t answer = exported(window, buffer, int32_t(sizeof buffer / sizeof buffer[0]));
        if (answer >= 0 && text) *text = tfHandOutText(r, zvshrPoolStrDup(r->heap, buffer, 0));
        return answer;
    });
}

}  // namespace

int32_t SetResultSet(TFSem*, TFWin* window, TFRec* record, void* resultSet, TFRec** newRecord, int32_t* result) {
    if (window && IsWindow(window)) record = tfSlotRecordOfWindow(window);
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return tfReportFromResultSet(window, r, static_cast<IZV_ResultSet*>(resultSet), newRecord);
    });
}

int32_t FindRequired(TFSem*, TFRec* record, int32_t buffer, int32_t* row, int32_t* column, char16_t* columnName,
                     int32_t updatableOnly, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return int32_t(tfFindRequiredItem(r, buffer, row, column, columnName, updatableOnly != 0));
    });
}

int32_t CreateResultSet(TFSem*, TFRec* record, int32_t kind, void** resultSet, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        IZV_ResultSet* made = nullptr;
        const int32_t answer = tfCreateResultSet(r, kind, &made);
        if (resultSet) *resultSet = made;
        else if (made) made->lpVtbl->Release(made);
        return answer;
    });
}

int32_t SendResultSet(TFSem*, TFRec* record, int32_t kind, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return tfSendResultSet(r, kind); });
}

int32_t GetBandUnderMouse(TFSem*, TFWin* window, char16_t** bandName, int32_t* result) {
    return windowText(window, bandName, result, tfGetBandUnderMouse);
}

int32_t GetObjectUnderMouse(TFSem*, TFWin* window, char16_t** objectName, int32_t* result) {
    return windowText(window, objectName, result, tfGetObjectUnderMouse);
}

// The child's record goes to *child and its window (0 for a window-less child or
// none) to the result.
int32_t GetChild(TFSem*, TFRec* record, const char16_t* name, TFRec** child, intptr_t* childWindow) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        TFReportRecord* found = tfChildReport(r, name);
        if (child) *child = found;
        if (childWindow) *childWindow = found ? reinterpret_cast<intptr_t>(found->window) : 0;
        return 1;
    });
}

// The block goes to *blob and the rows it carries to the second out word; the
// answer is the block's size, -1 without changes.
int32_t GetChangeBlob(TFSem*, TFRec* record, void** blob, int32_t* size, int32_t, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        void* block = nullptr;
        int32_t rows = 0;
        const int32_t answer = tfBuildChangeBlob(r, &block, &rows);
        if (blob) *blob = block;
        else tfFreeChangeBlock(r, block);
        if (size) *size = rows;
        return answer;
    });
}

int32_t OleActivateItem(TFSem*, TFRec* record, int32_t row, const char16_t* column, int32_t, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return tfActivateBlobItem(r, row, column ? tfFindColumnByName(r, column) : 0);
    });
}

int32_t ShareData(TFSem*, TFRec* record, TFRec* other, int32_t* result) {
    if (!tfSlotReport(other)) {
        if (result) *result = -13;
        return 0;
    }
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return int32_t(tfShareRows(r, other)); });
}

int32_t ShareDataOff(TFSem*, TFRec* record, int32_t* result) {
    return tfRecordSlot(record, result, [](TFReportRecord* r) { return int32_t(tfEndDataSharing(r)); });
}

int32_t GetSelectedRow(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return tfRoutedSlot(record, result, 0x536, 0, row, [&](TFReportRecord* r) { return tfNextSelectedRow(r, row); });
}

// The answer is a copy of the select on the report's heap, 0 when it has none.
int32_t GetSQLSelect(TFSem*, TFRec* record, int32_t option, intptr_t* result) {
    return tfRoutedSlot(record, result, 0x53B, uintptr_t(0), intptr_t(option), [](TFReportRecord* r) {
        char16_t* text = nullptr;
        tfGetSqlSelect(r, &text);
        return reinterpret_cast<intptr_t>(text);
    });
}

int32_t GetText(TFSem*, TFRec* record, char16_t* buffer, int32_t size, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        if (!buffer || size < 1) return -5;
        std::u16string text;
        const int32_t answer = tfCurrentEditText(r, &text);
        tfCopyTextCut(answer < 0 ? std::u16string() : text, buffer, size);
        return answer;
    });
}

int32_t ImportFile(TFSem*, TFRec* record, intptr_t first, intptr_t second, int32_t* result) {
    return tfRoutedSlot(record, result, 0x530, uintptr_t(first), second, [&](TFReportRecord* r) {
        return tfControlImportFile(r, reinterpret_cast<const TFImportRequest*>(second));
    });
}

int32_t IsSelected(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return tfRoutedSlot(record, result, 0x539, 0, row, [&](TFReportRecord* r) { return tfIsRowSelected(r, row); });
}

int32_t SetDetailHeight(TFSem*, TFRec* record, int32_t first, int32_t last, int32_t height, int32_t* result) {
    return tfRecordSlot(record, result,
                        [&](TFReportRecord* r) { return sign16(tfSetRowsDetailHeight(r, first, last, height)); });
}

int32_t SetHTMLAction(TFSem*, TFRec* record, intptr_t action, intptr_t context, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return sign16(tfControlHtmlAction(r, reinterpret_cast<const char16_t*>(action),
                                          reinterpret_cast<const char16_t*>(context)));
    });
}

int32_t Print(TFSem*, TFRec* record, int32_t flag, int32_t* result) {
    return tfRoutedSlot(
        record, result, 0x517, uintptr_t(flag), 0, [&](TFReportRecord* r) { return tfPrint(r, flag != 0, nullptr); },
        true);
}

int32_t PrintEx(TFSem*, TFRec* record, int32_t flag, int32_t* result) {
    return tfRoutedSlot(
        record, result, 0x517, flag ? 0x11 : 0x10, 0,
        [&](TFReportRecord* r) { return tfPrintOrProxy(r, flag != 0, nullptr); }, true);
}

int32_t CancelPrint(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x547, 0, 0, [](TFReportRecord* r) {
        tfCancelPrint(r);
        return 0;
    });
}

int32_t PrintByControl(TFSem*, TFRec* record, int32_t flag) {
    if (!tfSlotReport(record)) return -1;
    return tfExportBoundary(record, int32_t(-1), [&] {
        // The host hands the device context to print into as a 32-bit word (0: the
        // job chooses its printer), which holds any context handle whole. Through the
        // control's own print message when there is a control.
        const uintptr_t context = uintptr_t(uint32_t(flag));
        const intptr_t answer = record->controlObject && record->window
                                    ? SendMessageW(record->window, 0x517, 0, LPARAM(context))
                                    : intptr_t(tfPrint(record, false, reinterpret_cast<HDC>(context)));
        return answer < 0 ? int32_t(-1) : int32_t(1);
    });
}

int32_t PrintProxy(TFSem*, TFRec* record, int32_t flag, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return tfPrintOrProxy(r, flag != 0, nullptr); });
}

// The rows were replaced from outside: every row of the report is let go.
int32_t RowsChanged(TFSem*, TFRec* record, int32_t* result) {
    return tfRoutedSlot(record, result, 0x531, 0, 0, [](TFReportRecord* r) { return tfResetReport(r); });
}

int32_t ReselectRow(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return tfRoutedSlot(record, result, 0x53E, 0, row, [&](TFReportRecord* r) { return tfReselectRow(r, row); });
}

int32_t SaveAsFormatted(TFSem*, TFRec* record, const char16_t* fileName, const char16_t* separator,
                        const char16_t* quote, const char16_t* lineEnd, int32_t keepLineBreaks, int32_t encoding,
                        int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        const TFTextSaveRequest request{fileName, separator, quote, lineEnd, keepLineBreaks != 0, encoding};
        return tfControlSaveText(r, request);
    });
}

int32_t SaveAsAscii(TFSem* semantic, TFRec* record, const char16_t* fileName, const char16_t* separator,
                    const char16_t* quote, const char16_t* lineEnd, int32_t keepLineBreaks, int32_t* result) {
    return SaveAsFormatted(semantic, record, fileName, separator, quote, lineEnd, keepLineBreaks,
                           kWesternEncoding, result);
}

int32_t SetColumn(TFSem*, TFRec* record, int32_t column, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        const int32_t row = tfGetCurrentRowNumber(r);
        return sign16(tfSetCurrentItem(r, row, column));
    });
}

int32_t SetRow(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        const int32_t column = r->processing == 7 ? int32_t(SendMessageW(r->window, 0x522, 0, 0))
                                                  : int32_t(tfCurrentColumn(r, 0));
        return sign16(tfSetCurrentItem(r, row, column));
    });
}

int32_t SetColumnAt(TFSem*, TFRec* record, int32_t row, int32_t column, int32_t* result) {
    return tfRoutedSlot(record, result, 0x532, uintptr_t(row), column,
                        [&](TFReportRecord* r) { return tfFocusColumnAt(r, column, row); });
}

int32_t SetChanges(TFSem*, TFRec* record, const void* blob, int32_t size, int32_t, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return size < 0 ? int32_t(-1) : tfApplyChangeBlob(r, blob, uint32_t(size));
    });
}

int32_t SetSQLSelect(TFSem*, TFRec* record, const char16_t* text, int32_t* result) {
    return tfRoutedSlot(record, result, 0x53D, 0, reinterpret_cast<intptr_t>(text),
                        [&](TFReportRecord* r) { return int32_t(tfSetSqlSelect(r, text)); });
}

int32_t SetText(TFSem*, TFRec* record, const char16_t* text, int32_t* result) {
    return tfQuietSlotOr13(record, result, [&](TFReportRecord* r) {
        if (tfRichTextRoute(r, result, 3004, 0, reinterpret_cast<intptr_t>(text))) return 1;
        if (result) *result = sign16(tfSetCurrentEditText(r, text ? text : u""));
        return 1;
    });
}

}  // namespace tfsemantic
