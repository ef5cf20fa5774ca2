/*
 * The rich-text report's window (rich_text_window.h): the host's control is loaded
 * from the module registry once per report, the window is made with the creation
 * block, the report is set up for it, and the control learns of the report's rows
 * through its messages 0x0C22, 0x0C20 and, when the definition gave rows, 0x0BEB.
 */
#include "control/rich_text_window.h"

#include "control/control_object.h"
#include "control/control_teardown.h"
#include "control/process_attach.h"
#include "control/report_setup.h"
#include "control/rich_text_block.h"
#include "host/shr/live_registry.h"
#include "host/shr/module_registry.h"
#include "host/shr/rich_text_control.h"
#include "host/vm/machine.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/definition_order.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"
#include "tf_window.h"

namespace {

constexpr const char16_t* kControlLibrary = u"zvrtc110.dll";
constexpr const char* kControlProcedure = "RTC_WndProc";
constexpr const char16_t* kControlData = u"RTC";
constexpr UINT kMsgBind = 0x0C22;
constexpr UINT kMsgRefresh = 0x0C20;
constexpr UINT kMsgRowsLoaded = 0x0BEB;

using ControlProcedure = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Hands the loaded library to the host's virtual machine of the report, when it has one.
void registerWithHost(const TFReportRecord* record, HMODULE library) {
    if (ZVVM* vm = zvvmFromWord(record->hostContext)) zvvmRegisterModule(vm, library);
}

// Calls the control's own window procedure (from its instance data), or its
// module's entry point while it has no data, the library held for the call.
LRESULT callControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const ZVRichTextInstance* instance = zvshrRichTextInstanceOf(window))
        if (instance->procedure) return instance->procedure(window, message, wParam, lParam);
    HMODULE library = LoadLibraryW(kControlLibrary);
    if (!library) return DefWindowProcW(window, message, wParam, lParam);
    // The entry point's address becomes the procedure's type by way of the generic
    // function type, as every loader's caller does.
    auto procedure =
        reinterpret_cast<ControlProcedure>(reinterpret_cast<void (*)()>(GetProcAddress(library, kControlProcedure)));
    LRESULT answer =
        procedure ? procedure(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
    FreeLibrary(library);
    return answer;
}

// The rows the definition gives, sorted and filtered; true when there were some.
bool loadRows(TFReportRecord* record) {
    if (!record->table) return false;
    tfCreateValueFile(record);
    const bool loaded = record->table->definitionRowCount > 0;
    tfLoadDefinitionRows(record);
    tfSetUpDefinitionOrder(record);
    tfSortPrimary(record);
    TFTableRows* rows = tfTableRows(record->table);
    if (rows && rows->filter && rows->filter->filterExpression) tfApplyFilter(record);
    return loaded;
}

}  // namespace

HWND tfCreateRichTextWindow(DWORD exStyle, bool extended, const char16_t* text, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU id, TFReportRecord* record) {
    if (!record || (record->flags & TF_RECORD_WINDOWLESS)) return nullptr;
    if (!record->richTextLibrary) {
        if (!zvshrLibraryAvailable(kControlLibrary)) return nullptr;
        HMODULE library = LoadLibraryW(kControlLibrary);
        if (!library) return nullptr;
        record->richTextLibrary = library;
        registerWithHost(record, library);
    }
    uint8_t* block = tfNewRichTextBlock(record, style);
    if ((style & TF_STYLE_WINDOWLESS) && (!parent || !IsWindow(parent))) parent = GetDesktopWindow();
    HWND window = CreateWindowExW(extended ? exStyle : 0, TF_RICHTEXT_CLASS, text, style & ~(WS_HSCROLL | WS_VSCROLL),
                                  x, y, width, height, parent, id, tfInstance, block);
    if (!window) return nullptr;
    tfAttachRichTextWindow(record, window);
    return window;
}

void tfAttachRichTextWindow(TFReportRecord* record, HWND window) {
    record->window = window;
    tfSetUpReportState(record);
    tfCompileDefaultFormats(record);
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(record));
    TFTabulaformCtrl* control = TFTabulaformCtrl::Create();
    if (control) control->CreateRowBuffers(window, record);
    const bool rowsLoaded = loadRows(record);
    if (record->reportObject) record->reportObject->BindColumns();
    SendMessageW(window, kMsgBind, 0, 0);
    SendMessageW(window, kMsgRefresh, 0, 0);
    if (rowsLoaded) SendMessageW(window, kMsgRowsLoaded, 0, 0);
}

LRESULT tfrte_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        HMODULE library = LoadLibraryW(kControlLibrary);
        if (!library) return 0;
        auto* record = reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
        if (zvshrLiveContains(record)) registerWithHost(record, library);
        callControl(window, message, wParam, lParam);
        FreeLibrary(library);
        return 0;
    }
    if (!GetPropW(window, kControlData)) {
        if (message == WM_DESTROY) {
            auto* record = reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
            if (zvshrLiveContains(record) && record->reportObject) tfDestroyControl(record->reportObject);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message != WM_DESTROY) return callControl(window, message, wParam, lParam);
    callControl(window, message, wParam, lParam);
    auto* record = reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
    if (zvshrLiveContains(record) && record->reportObject) tfDestroyControl(record->reportObject);
    return DefWindowProcW(window, message, wParam, lParam);
}
