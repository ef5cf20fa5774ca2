/*
 * The semantic slots whose operation belongs to a helper of the report that this
 * engine does not hold yet: result sets, the mouse's objects, required items, OLE
 * items, selection, query mode, editors and the current item, importing, row
 * heights, web pages, printing and saving rows as text. Each keeps the slot's
 * convention and answers as its operation does while the helper is missing: it does
 * nothing and gives 0. The slots of change blobs, shared rows, the select and
 * the reselect of a row run their operations.
 */
#include "api/semantic_slots.h"
#include "control/print_proxy.h"
#include "control/renderer_front_end.h"
#include "paint/print/print_job.h"
#include "tf_save_rows.h"

#include "db/reselect_row.h"
#include "db/select_text.h"
#include "rows/row_sharing.h"
#include "sharing/change_blob.h"

namespace tfsemantic {
namespace {

// The encoding code of the plain-text save without one: Western ANSI.
constexpr int32_t kWesternEncoding = 2;

// A record slot whose operation answers 0 without its helper.
int32_t withoutHelper(TFReportRecord* record, int32_t* result) {
    return tfRecordSlot(record, result, [](TFReportRecord*) { return tfWithoutHelper(); });
}

// The same for a slot routed to the rich-text window.
int32_t routedWithoutHelper(TFReportRecord* record, int32_t* result, uint32_t message, uintptr_t wParam,
                            intptr_t lParam, bool minusOneWithoutWindow = false) {
    return tfRoutedSlot(
        record, result, message, wParam, lParam, [](TFReportRecord*) { return tfWithoutHelper(); },
        minusOneWithoutWindow);
}

}  // namespace

int32_t SetResultSet(TFSem*, TFWin* window, TFRec* record, void*, TFRec** newRecord, int32_t* result) {
    // No report can be built from a result set before the result-set road exists.
    if (window) record = tfSlotRecordOfWindow(window);
    return tfRecordSlot(record, result, [&](TFReportRecord*) {
        if (newRecord) *newRecord = nullptr;
        return -5;
    });
}

int32_t FindRequired(TFSem*, TFRec* record, int32_t, int32_t*, int32_t*, char16_t** columnName, int32_t,
                     int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord*) {
        if (columnName) *columnName = nullptr;
        return tfWithoutHelper();
    });
}

int32_t CreateResultSet(TFSem*, TFRec* record, int32_t, void** resultSet, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord*) {
        if (resultSet) *resultSet = nullptr;
        return tfWithoutHelper();
    });
}

int32_t SendResultSet(TFSem*, TFRec* record, int32_t, int32_t* result) { return withoutHelper(record, result); }

int32_t GetBandUnderMouse(TFSem*, TFWin* window, char16_t** bandName, int32_t* result) {
    if (!window) return 0;
    if (bandName) *bandName = nullptr;
    return withoutHelper(tfSlotRecordOfWindow(window), result);
}

int32_t GetObjectUnderMouse(TFSem*, TFWin* window, char16_t** objectName, int32_t* result) {
    if (!window) return 0;
    if (objectName) *objectName = nullptr;
    return withoutHelper(tfSlotRecordOfWindow(window), result);
}

int32_t GetChild(TFSem*, TFRec* record, const char16_t*, TFRec** child, intptr_t* childWindow) {
    // Child reports come with drop-down editors and nested reports; until then a
    // report has none.
    return tfQuietSlot(record, [&](TFReportRecord*) {
        if (child) *child = nullptr;
        if (childWindow) *childWindow = 0;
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

int32_t OleActivateItem(TFSem*, TFRec* record, int32_t, const char16_t*, int32_t, int32_t* result) {
    return withoutHelper(record, result);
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
    return routedWithoutHelper(record, result, 0x536, 0, row);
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
    return tfRecordSlot(record, result, [&](TFReportRecord*) {
        if (buffer && size > 0) buffer[0] = 0;
        return tfWithoutHelper();
    });
}

int32_t ImportFile(TFSem*, TFRec* record, intptr_t first, intptr_t second, int32_t* result) {
    return tfRoutedSlot(record, result, 0x530, uintptr_t(first), second, [&](TFReportRecord* r) {
        return tfControlImportFile(r, reinterpret_cast<const TFImportRequest*>(second));
    });
}

int32_t IsSelected(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return routedWithoutHelper(record, result, 0x539, 0, row);
}

int32_t SetDetailHeight(TFSem*, TFRec* record, int32_t, int32_t, int32_t, int32_t* result) {
    return withoutHelper(record, result);
}

int32_t SetHTMLAction(TFSem*, TFRec* record, intptr_t, intptr_t, int32_t* result) {
    return withoutHelper(record, result);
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

int32_t PrintProxy(TFSem*, TFRec* record, int32_t, int32_t* result) { return withoutHelper(record, result); }

int32_t RowsChanged(TFSem*, TFRec* record, int32_t* result) {
    return routedWithoutHelper(record, result, 0x531, 0, 0);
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

int32_t SetColumn(TFSem*, TFRec* record, int32_t, int32_t* result) { return withoutHelper(record, result); }

int32_t SetRow(TFSem*, TFRec* record, int32_t, int32_t* result) { return withoutHelper(record, result); }

int32_t SetColumnAt(TFSem*, TFRec* record, int32_t row, int32_t column, int32_t* result) {
    return routedWithoutHelper(record, result, 0x532, uintptr_t(row), column);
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
        // No current edit holds text until the editors exist.
        if (result) *result = -3;
        return 1;
    });
}

}  // namespace tfsemantic
