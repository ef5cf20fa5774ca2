/*
 * The external slots that forward to one export or operation, or keep a word for the
 * host: windows, compiles and libraries, the report's heap, the record's hooks, the
 * lengths of texts, style and option flags, columns, and the words the host stores
 * in the report object.
 */
#include <cstring>
#include <string>

#include "api/external_slots.h"
#include "control/child_reports.h"
#include "rows/row_sharing.h"
#include "control/control_object.h"
#include "api/object_storage.h"
#include "control/column_operations.h"
#include "control/control_teardown.h"
#include "control/current_item_operations.h"
#include "control/database_operations.h"
#include "control/row_heights.h"
#include "control/windowless_report.h"
#include "expr/expr_context.h"
#include "host/shr/heap.h"
#include "host/shr/host_hooks.h"
#include "host/shr/wstr.h"
#include "host/vm/machine.h"
#include "model/graph_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/report_items.h"
#include "tabulaform.h"
#include "tf_datastore_window.h"
#include "tf_default_args.h"
#include "tf_info.h"
#include "tf_library.h"
#include "tf_window.h"

namespace tfexternal {
namespace {

// The report object of a live record, or null.
TFTabulaform* reportOf(TFReportRecord* record) { return tfSlotReport(record); }

// A length slot: -5 and the answer 0 without a report object, else the length.
template <class Work>
int32_t lengthSlot(TFReportRecord* record, int16_t* length, Work&& work) {
    if (!reportOf(record)) {
        if (length) *length = -5;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        int16_t answer = int16_t(work(record));
        if (length) *length = answer;
        return int32_t(1);
    });
}

int32_t connectionLength(TFReportRecord* record, TFConnectionText which, int16_t* length) {
    return lengthSlot(record, length, [&](TFReportRecord* r) { return tfGetConnectionTextLength(r, which); });
}

// A slot that stores something in the report object: 0 without one.
template <class Work>
int32_t hostWordSlot(TFReportRecord* record, Work&& work) {
    TFTabulaform* report = reportOf(record);
    if (!report) return 0;
    return tfExportBoundary(record, int32_t(0), [&] { return int32_t(work(report->hostWords())); });
}

// A slot that reads or writes the record itself: 0, with nothing done, without the
// record's report.
template <class Work>
int32_t recordWordSlot(TFReportRecord* record, Work&& work) {
    if (!reportOf(record)) return 0;
    return tfExportBoundary(record, int32_t(0), [&] { return int32_t(work(record)); });
}

// Sets or clears bits of the record's option flags.
void setOption(TFReportRecord* record, uint32_t bit, bool on) {
    record->optionFlags = on ? (record->optionFlags | bit) : (record->optionFlags & ~bit);
}

// Copies a list of `count` texts with the global allocator, null-terminated.
char16_t** copyTexts(const char16_t* const* texts, size_t count) {
    auto* list = static_cast<char16_t**>(zvshrMemAlloc((count + 1) * sizeof(char16_t*)));
    if (!list) return nullptr;
    for (size_t i = 0; i <= count; ++i) list[i] = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const char16_t* text = texts[i] ? texts[i] : u"";
        size_t units = wcslen(text) + 1;
        list[i] = static_cast<char16_t*>(zvshrMemAlloc(units * sizeof(char16_t)));
        if (!list[i]) return list;   // the caller sees the list short and frees it
        for (size_t k = 0; k < units; ++k) list[i][k] = text[k];
    }
    return list;
}

bool isGraphObject(TFObjectRecord* object) { return object && object->kind == TF_OBJ_GRAPH; }

}  // namespace

int32_t CreateWindowEx(TFExt*, uint32_t exStyle, const char16_t* className, const char16_t* text, uint32_t style,
                       int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parent, uintptr_t id,
                       HINSTANCE__* instance, void* param, intptr_t* result) {
    HWND__* window =
        tfCreateWindowEx(exStyle, className, text, style, x, y, width, height, parent, id, instance, param);
    if (result) *result = reinterpret_cast<intptr_t>(window);
    return 1;
}

int32_t CreateWindow(TFExt*, const char16_t* className, const char16_t* text, uint32_t style, int32_t x, int32_t y,
                     int32_t width, int32_t height, HWND__* parent, uintptr_t id, HINSTANCE__* instance, void* param,
                     intptr_t* result) {
    HWND__* window = tfCreateWindow(className, text, style, x, y, width, height, parent, id, instance, param);
    if (result) *result = reinterpret_cast<intptr_t>(window);
    return 1;
}

int32_t SetNotifyFunc(TFExt*, TFReportRecord* record, TFNotifyFunc function) {
    if (!reportOf(record)) return 0;
    return DS_SetNotifyFunc(record, function);
}

int32_t LoadLibrary(TFExt*, const char16_t* const* libraries, int32_t count, const char16_t* entry,
                    TFHostObject* host, intptr_t* result) {
    TFReportRecord* record = tfLoadLibrary(libraries, count, entry, host);
    if (result) *result = reinterpret_cast<intptr_t>(record);
    return 1;
}

int32_t Compile(TFExt*, const char16_t* text, char16_t* errorBuffer, TFHostObject* host, uint32_t unused,
                intptr_t* result) {
    TFReportRecord* record = tfCompile(text, errorBuffer, host, unused);
    if (result) *result = reinterpret_cast<intptr_t>(record);
    return 1;
}

int32_t IsControlAlive(TFExt*, TFReportRecord* record, intptr_t, int32_t* result) {
    if (!result || !reportOf(record)) return 0;
    *result = record->controlObject ? 1 : 0;
    return 1;
}

int32_t SetRC(TFExt*, HWND__* window, int32_t value, int32_t) {
    return tfSetRC(window, value, nullptr) == 0 ? 1 : 0;
}

int32_t DestroyControl(TFExt*, TFReportRecord* record) {
    TFTabulaform* report = reportOf(record);
    if (!report) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        tfDestroyControl(report);
        return int32_t(1);
    });
}

int32_t SetEventFlags(TFExt*, HWND__* window, TFReportRecord* record, uint32_t mask1, uint32_t mask2) {
    return tfSetEventFlags(window, mask1, mask2, record);
}

int32_t SetLibrary(TFExt*, TFReportRecord* record, const char16_t* const* libraries, int32_t count) {
    if (!reportOf(record)) return 0;
    return tfSetLibrary(record, libraries, count) == 0 ? 1 : 0;
}

int32_t Free(TFExt*, TFReportRecord* record) {
    if (!reportOf(record)) return 0;
    return tfFree(record);
}

int32_t SaveLibrary(TFExt*, TFReportRecord* record, const char16_t* library, const char16_t* entry) {
    if (!reportOf(record)) return 0;
    return tfSaveLibrary(record, library, entry) != 0 ? 1 : 0;
}

int32_t AllocOnReportHeap(TFExt*, TFReportRecord* record, size_t size, intptr_t* result) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        void* block = zvshrPoolAlloc(r->heap, size, r->groupTag);
        if (block) memset(block, 0, size);
        if (result) *result = reinterpret_cast<intptr_t>(block);
        return 1;
    });
}

int32_t AllocOnReportHeapByWindow(TFExt* self, HWND__* window, size_t size, intptr_t* result) {
    return self->table->AllocOnReportHeap(self, tfSlotRecordOfWindow(window), size, result);
}

int32_t FreeOnReportHeap(TFExt*, TFReportRecord* record, void* block) {
    if (reportOf(record) && block) zvshrPoolFree(record->heap, block);
    return 1;
}

int32_t FreeOnReportHeapByWindow(TFExt* self, HWND__* window, void* block) {
    return self->table->FreeOnReportHeap(self, tfSlotRecordOfWindow(window), block);
}

int32_t FreeOnHeap(TFExt*, ZVHeap* heap, void* block) { return zvshrPoolFree(heap, block); }

int32_t FreeOnHeapIfAny(TFExt*, ZVHeap* heap, void* block) { return block ? zvshrPoolFree(heap, block) : 0; }

int32_t AllocObjectStorage(TFExt*, TFReportRecord* record, intptr_t host, intptr_t machine, intptr_t* result) {
    if (!tfSlotReport(record)) return 0;
    if (result) *result = 0;
    ZVVM* vm = zvvmFromWord(uintptr_t(machine));
    if (!vm) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        TFObjectStorage* storage = tfAllocReportStorage(record, reinterpret_cast<ZVVMObject*>(host), vm);
        if (result) *result = reinterpret_cast<intptr_t>(storage);
        return storage ? int32_t(1) : int32_t(0);
    });
}

int32_t InfoResourceNames(TFExt*, ZVHeap* heap, uint32_t group, const char16_t* library, const char16_t* entry,
                          intptr_t* result) {
    ZVList* names = tfInfoResourceNames(heap, group, library, entry);
    if (result) *result = reinterpret_cast<intptr_t>(names);
    return names ? 1 : 0;
}

int32_t DefaultArgs(TFExt*, ZVHeap* heap, const char16_t* statement, ZVDbiTransaction* transaction,
                    const TFArgumentBlock* arguments, int16_t* unusedIndex, intptr_t* result) {
    char16_t* text = tfDefaultArgs(heap, statement, transaction, arguments, unusedIndex);
    if (result) *result = reinterpret_cast<intptr_t>(text);
    return text ? 1 : 0;
}

int32_t SetScrollRanges(TFExt*, HWND__* window, intptr_t style) {
    TFReportRecord* record = tfSlotRecordOfWindow(window);
    if (!reportOf(record) || !record->controlObject) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        return int16_t(record->controlObject->SetScrollRanges(uint32_t(style))) == 0 ? int32_t(1) : int32_t(0);
    });
}

int32_t GetOleContainer(TFExt*, HWND__* window, intptr_t* container) {
    TFReportRecord* record = tfSlotRecordOfWindow(window);
    if (!window || !zvshrLiveContains(record)) return 0;
    // A report holds no OLE container until its OLE objects are built.
    if (container) *container = 0;
    return 1;
}

int32_t GetEventArgs(TFExt*, HWND__* window, TFReportRecord* record, intptr_t* arguments) {
    if (window) record = tfSlotRecordOfWindow(window);
    return recordWordSlot(record, [&](TFReportRecord* r) {
        if (arguments) *arguments = reinterpret_cast<intptr_t>(&r->eventArgs[0]);
        return 1;
    });
}

int32_t GetColumnNumber(TFExt*, TFReportRecord* record, const char16_t* name, int16_t* column) {
    if (!reportOf(record)) {
        if (column) *column = 0;
        return 1;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        int32_t number = tfFindColumnNumber(record, name);
        if (column) *column = int16_t(number);
        return int32_t(1);
    });
}

int32_t GetDBErrorLength(TFExt*, TFReportRecord* record, int16_t* length) {
    return lengthSlot(record, length, [](TFReportRecord* r) { return tfDBErrorLength(r); });
}

int32_t GetColumnFormatLength(TFExt*, TFReportRecord* record, int32_t column, int16_t* length) {
    return lengthSlot(record, length, [&](TFReportRecord* r) { return tfColumnFormatLength(r, column); });
}

int32_t GetColumnType(TFExt*, TFReportRecord* record, int32_t column, intptr_t* typeText) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        std::u16string request = u"#";
        for (char c : std::to_string(column)) request += char16_t(c);
        request += u".coltype";
        if (typeText) *typeText = reinterpret_cast<intptr_t>(tfDescribeReport(r, request.c_str()));
        return 1;
    });
}

int32_t GetItemLength(TFExt*, TFReportRecord* record, int32_t row, int32_t column, int32_t buffer,
                      int32_t original, int32_t* result) {
    return tfRecordSlot(record, result, int32_t(-5), [&](TFReportRecord* r) {
        return tfReportGetItemLength(r, row, column, buffer, original != 0);
    });
}

int32_t GetItemLengthByWindow(TFExt* self, HWND__* window, int32_t row, int32_t column, int32_t buffer,
                              int32_t original, int32_t* result) {
    return self->table->GetItemLength(self, tfSlotRecordOfWindow(window), row, column, buffer, original, result);
}

int32_t GetDBVendorLength(TFExt*, TFReportRecord* r, int16_t* n) { return connectionLength(r, TF_DB_VENDOR, n); }
int32_t GetDBLogIdLength(TFExt*, TFReportRecord* r, int16_t* n) { return connectionLength(r, TF_DB_LOGID, n); }
int32_t GetDBLogPassLength(TFExt*, TFReportRecord* r, int16_t* n) { return connectionLength(r, TF_DB_LOGPASS, n); }
int32_t GetDBServerLength(TFExt*, TFReportRecord* r, int16_t* n) { return connectionLength(r, TF_DB_SERVER, n); }
int32_t GetDBDatabaseLength(TFExt*, TFReportRecord* r, int16_t* n) {
    return connectionLength(r, TF_DB_DATABASE, n);
}
int32_t GetDBUserIdLength(TFExt*, TFReportRecord* r, int16_t* n) { return connectionLength(r, TF_DB_USERID, n); }
int32_t GetDBDatabasePassLength(TFExt*, TFReportRecord* r, int16_t* n) {
    return connectionLength(r, TF_DB_DATABASEPASS, n);
}
int32_t GetDBParmLength(TFExt*, TFReportRecord* r, int16_t* n) { return connectionLength(r, TF_DB_PARM, n); }

int32_t GetValidateLength(TFExt*, TFReportRecord* record, int32_t column, int16_t* length) {
    return lengthSlot(record, length, [&](TFReportRecord* r) { return tfColumnValidationLength(r, column); });
}

int32_t GetValueLength(TFExt*, TFReportRecord* record, int32_t column, int32_t index, int16_t* length) {
    return lengthSlot(record, length, [&](TFReportRecord* r) { return tfColumnValueLength(r, column, index); });
}

int32_t CreateControl(TFExt*, TFReportRecord* record) {
    TFTabulaform* report = reportOf(record);
    if (!report) return 0;
    return tfCreateControl(report) == 1 ? 1 : 0;
}

intptr_t SendMessage(HWND__* window, TFReportRecord* record, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!zvshrLiveContains(record)) return 0;
    if (window && record->window && IsChild(record->window, window))
        return SendMessageW(window, message, wParam, lParam);
    return tfSendMessage(record->window, message, wParam, lParam);
}

intptr_t SendMessageAlso(HWND__* window, TFReportRecord* record, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
    return SendMessage(window, record, message, wParam, lParam);
}

int32_t SetDataStoreHWndBehavior(TFExt*, int32_t flag, int32_t* previous) {
    int32_t before = tfSetDataStoreHWndBehavior(flag);
    if (previous) *previous = before;
    return 1;
}

int32_t GetEditWindow(TFExt*, TFReportRecord* record, intptr_t* window) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (window) *window = reinterpret_cast<intptr_t>(tfGetCurrentItemWindow(r));
        return 1;
    });
}

int32_t SetReportWord(TFExt*, TFReportRecord* record, int32_t value) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        words.reportWord = int16_t(value);
        return 1;
    });
}

int32_t SetNameLists(TFExt*, TFReportRecord* record, const char16_t* const* first, const char16_t* const* second,
                     const char16_t* const* third, const char16_t* const* fourth) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        words.FreeNameLists();
        if (!first && !second && !third && !fourth) return 1;
        const char16_t* const* given[4] = {first, second, third, fourth};
        const size_t counts[4] = {12, 12, 7, 7};
        for (int i = 0; i < 4; ++i) {
            if (!given[i]) continue;
            words.nameLists[i] = copyTexts(given[i], counts[i]);
            if (!words.nameLists[i] || !words.nameLists[i][counts[i] - 1]) {
                words.FreeNameLists();
                return 0;
            }
        }
        return 1;
    });
}

int32_t SetReportText(TFExt*, TFReportRecord* record, const char16_t* text) {
    return hostWordSlot(record, [&](TFHostWords& words) { return words.SetText(&words.reportText, text) ? 1 : 0; });
}

int32_t GetWindowKind(TFExt*, TFReportRecord* record, int32_t* kind) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        int32_t answer = 0;
        if (r->styleWord & TF_STYLE_DROPDOWN)
            answer = 1;
        else if (r->state2 & TF_STATE2_NESTED_CHILD)
            answer = 2;
        if (kind) *kind = answer;
        return 1;
    });
}

int32_t GetStyleFlags(TFExt*, TFReportRecord* record, uint32_t* flags) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        if (flags) *flags = r->styleWord;
        return 1;
    });
}

int32_t SetStyleFlags(TFExt*, TFReportRecord* record, uint32_t flags) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        r->styleWord = flags;
        return 1;
    });
}

int32_t IsGraphObjectWithData(TFExt*, TFReportRecord* record, const char16_t* name, int32_t* flag,
                              int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        TFObjectRecord* object = tfFindLayoutObject(r, name);
        if (!isGraphObject(object)) return -5;
        if (flag) *flag = tfHeldGraph(tfGraphRecordOf(object)) ? 1 : 0;
        return 0;
    });
}

int32_t HasUpdateTable(TFExt*, TFReportRecord* record, int32_t* has) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        const TFTableBlock* table = r->table;
        bool any = table && ((table->updateTable && table->updateTable[0]) || table->methods[0] ||
                             table->methods[1] || table->methods[2]);
        if (has) *has = any ? 1 : 0;
        return 1;
    });
}

int32_t GetDataSourceKind(TFExt*, TFReportRecord* record, int32_t* result) {
    if (!reportOf(record)) {
        if (result) *result = -13;
        return 0;
    }
    if (result) *result = record->table ? record->table->sourceKind : 0;
    return 1;
}

int32_t SetPageContextWord(TFExt*, TFReportRecord* record, int32_t value) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        words.pageWord = value;
        return 1;
    });
}

int32_t GetLastColumn(TFExt*, TFReportRecord* record, int16_t* columns, int32_t* result) {
    if (!reportOf(record)) {
        if (result) *result = -13;
        return 0;
    }
    const TFTableBlock* table = record->table;
    if (columns) *columns = table ? int16_t(table->descriptorCount - 1) : 0;
    if (result) *result = 0;
    return 1;
}

int32_t GetColumnName(TFExt*, TFReportRecord* record, int32_t column, intptr_t* name, int32_t) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        const TFTableBlock* table = r->table;
        if (!table || column < 1 || column >= table->descriptorCount) return 1;
        if (name) *name = reinterpret_cast<intptr_t>(table->columns[column].name);
        return 1;
    });
}

int32_t ModifyExpressionDialog(TFExt*, TFReportRecord* record, intptr_t, intptr_t, intptr_t, intptr_t,
                               int32_t* result) {
    // The dialog comes with the control's dialogs; without it the expression is
    // left as it was (-9).
    return tfQuietSlot(record, [&](TFReportRecord*) {
        if (result) *result = -9;
        return 1;
    });
}

int32_t SetRecordOption40000000(TFExt*, TFReportRecord* record, int32_t flag) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        setOption(r, 0x40000000, flag != 0);
        return 1;
    });
}

int32_t SharedOperation1023(TFExt*) {
    zvshrHostNotify1023();
    return 1;
}

int32_t CreateRowGraphs(TFExt*, TFReportRecord* record) {
    return tfQuietSlot(record, [](TFReportRecord* r) {
        r->reportObject->BuildAllGraphs();
        return 1;
    });
}

int32_t SetReportHostFlag(TFExt*, TFReportRecord* record, int32_t value) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        words.hostFlag = value;
        return 1;
    });
}

int32_t GetSharedDataOwner(TFExt*, TFReportRecord* record, intptr_t* owner) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        if (owner) *owner = tfIsDataShared(r) ? reinterpret_cast<intptr_t>(tfRowsOwner(r)) : 0;
        return 1;
    });
}

int32_t IsDataOwner(TFExt*, TFReportRecord* record, int32_t* owner) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        if (owner) *owner = tfIsDataShared(r) ? 0 : 1;
        return 1;
    });
}

int32_t SetControlWord(TFExt*, TFReportRecord* record, uintptr_t value) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        words.controlWord = value;
        return 1;
    });
}

int32_t SetFileResolver(TFExt*, TFReportRecord* record, void* function) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        r->fileResolver = function;
        return 1;
    });
}

int32_t SetHostCallContext(TFExt*, TFReportRecord* record, void* function) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        r->hostCallContext = function;
        // Expressions compiled from now on may call the host's functions.
        if (r->exprContext) tfExprContextSetHostCalls(r->exprContext, static_cast<ZVVMContext*>(function));
        return 1;
    });
}

int32_t SetHostCallContextIfReport(TFExt* self, TFReportRecord* record, void* function) {
    if (!reportOf(record)) return 0;
    return self->table->SetHostCallContext(self, record, function);
}

int32_t GetChild(TFExt*, TFReportRecord* record, const char16_t* name, TFReportRecord** child, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        TFReportRecord* found = tfChildReport(r, name);
        if (child) *child = found;
        if (result) *result = found ? reinterpret_cast<intptr_t>(found->window) : 0;
        return 1;
    });
}

int32_t SetCriteriaDialogHandler(TFExt*, TFReportRecord* record, void* function) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        words.criteriaDialogHandler = function;
        return 1;
    });
}

int32_t IsInNestedScope(TFExt*, TFReportRecord* record, int32_t* nested) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        if (nested) *nested = (r->optionFlags & 0x4) ? 1 : 0;
        return 1;
    });
}

int32_t DropDownChildCount(TFExt*, TFReportRecord* record, int16_t* count) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        if (count) *count = int16_t(tfDropDownChildren(r).size());
        return 1;
    });
}

// The caller's arrays are sized from slot 120.
int32_t DropDownChildRecords(TFExt*, TFReportRecord* record, TFReportRecord** records) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        size_t i = 0;
        for (const TFDropDownChild& c : tfDropDownChildren(r))
            if (records) records[i++] = c.child;
        return 1;
    });
}

int32_t DropDownChildNames(TFExt*, TFReportRecord* record, const char16_t** names) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        size_t i = 0;
        for (const TFDropDownChild& c : tfDropDownChildren(r))
            if (names) names[i++] = c.object->name;
        return 1;
    });
}

int32_t HasGraphObject(TFExt*, TFReportRecord* record) {
    return recordWordSlot(record, [](TFReportRecord* r) {
        bool found = false;
        tfVisitLayoutObjects(
            r, [](TFObjectRecord* object, void* any) { *static_cast<bool*>(any) |= isGraphObject(object); }, &found);
        return found ? 1 : 0;
    });
}

int32_t GetPageContextCurrent(TFExt*, TFReportRecord* record, int32_t* current) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        if (current) *current = words.pageCurrent;
        return 1;
    });
}

int32_t SetPageContextCurrent(TFExt*, TFReportRecord* record, int32_t current) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        words.pageCurrent = current;
        return 1;
    });
}

int32_t GetRowHeight(TFExt*, TFReportRecord* record, int32_t row, int32_t* height) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (height) *height = tfGetRowHeight(r, row);
        return 1;
    });
}

int32_t GetGroupLevelCount(TFExt*, TFReportRecord* record, int32_t* levels) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        int32_t count = 0;
        for (const TFGroupRecord* g = r->groups; g; g = g->next) count = g->level + 1;
        if (levels) *levels = count;
        return 1;
    });
}

int32_t SetRecordOption8000000(TFExt*, TFReportRecord* record, int32_t flag) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        setOption(r, 0x8000000, flag == 1);
        return 1;
    });
}

int32_t GetRecordOption8000000(TFExt*, TFReportRecord* record, int32_t* flag) {
    return recordWordSlot(record, [&](TFReportRecord* r) {
        if (flag) *flag = (r->optionFlags & 0x8000000) ? 1 : 0;
        return 1;
    });
}

int32_t SharedOperation1137(TFExt*, intptr_t argument) {
    zvshrHostNotify1137(argument);
    return 1;
}

int32_t GetDataSourceCode(TFExt*, TFReportRecord* record, int32_t* result) {
    if (!reportOf(record) || !record->table) {
        if (result) *result = 1;
        return 0;
    }
    uint8_t kind = record->table->sourceKind;
    if (result) *result = (kind >= 2 && kind <= 5) ? kind : 1;
    return 1;
}

int32_t ClearReportFlag(TFExt*, TFReportRecord* record) {
    return hostWordSlot(record, [](TFHostWords& words) {
        words.oleFlag = 0;
        return 1;
    });
}

int32_t GetReportFlag(TFExt*, TFReportRecord* record, int32_t* flag) {
    return hostWordSlot(record, [&](TFHostWords& words) {
        if (flag) *flag = words.oleFlag ? 1 : 0;
        return 1;
    });
}

}  // namespace tfexternal
