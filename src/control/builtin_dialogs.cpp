/*
 * The shared side of the built-in dialogs (builtin_dialogs.h).
 */
#include "control/builtin_dialogs.h"

#include "base/format_message.h"
#include "base/module_instance.h"
#include "control/cursor_guard.h"
#include "control/dialog_help.h"
#include "control/owner_frame.h"
#include "host/shr/dialog_box.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "tf_window.h"
#include "platform/prompt.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/window.h"

namespace {

constexpr int kWaitCursor = 32514;
constexpr int16_t kMsgErrorTitle = 158;
constexpr int16_t kMsgTitle = 160;

// Enables the window again when the run ends, however it ends.
class PopupDisabled {
public:
    explicit PopupDisabled(HWND popup) : popup_(popup && IsWindowEnabled(popup) ? popup : nullptr) {
        if (popup_) EnableWindow(popup_, FALSE);
    }
    ~PopupDisabled() {
        if (popup_ && IsWindow(popup_)) EnableWindow(popup_, TRUE);
    }
    PopupDisabled(const PopupDisabled&) = delete;
    PopupDisabled& operator=(const PopupDisabled&) = delete;

private:
    HWND popup_;
};

} // namespace

TFReportDialogInfo tfDialogInfoOf(const TFReportRecord* record) {
    TFReportDialogInfo info;
    if (!record) return info;
    info.control = record->window;
    info.title = record->messageTitle;
    info.promptsNotAllowed = (record->state2 & TF_STATE2_NO_USER_PROMPTS) != 0;
    info.helpFile = record->helpFile;
    info.helpCommand = record->helpCommand;
    info.helpTopic = record->helpTopics[TF_TOPIC_DEFAULT];
    return info;
}

bool tfDialogPromptsAllowed(const TFReportRecord* record) {
    // A DataStore, with a hidden window or none, has no person to ask.
    return record && (record->state2 & TF_STATE2_NO_USER_PROMPTS) == 0 && (record->styleWord & TF_STYLE_WINDOWLESS) == 0;
}

bool tfDialogHasHelp(const TFReportRecord* record) { return record && record->helpFile && *record->helpFile; }

void tfDialogShowHelp(const TFReportRecord* record, TFDialogTopic topic) {
    const TFReportDialogInfo info = tfDialogInfoOf(record);
    const char16_t* own = record ? record->helpTopics[topic] : nullptr;
    tfShowDialogHelp(&info, own && *own ? own : nullptr);
}

INT_PTR tfRunBuiltinDialog(const TFReportRecord* record, int id, DLGPROC proc, void* data, TFDialogRun how) {
    HWND control = record ? record->window : nullptr;
    PopupDisabled popup(how.disablePopup ? tfGetOwnerFrame(control, true) : nullptr);
    if (!how.waitCursor)
        return zvshrDialogBox(tfModuleInstance(), id, tfGetOwnerFrame(control, false), proc, LPARAM(data));
    TFCursor wait(kWaitCursor);
    return zvshrDialogBox(tfModuleInstance(), id, tfGetOwnerFrame(control, false), proc, LPARAM(data));
}

void tfDialogAttachData(HWND dialog, const char16_t* property, void* data) {
    SetPropW(dialog, property, static_cast<HANDLE>(data));
}

void* tfDialogData(HWND dialog, const char16_t* property) { return GetPropW(dialog, property); }

void tfDialogDetachData(HWND dialog, const char16_t* property) { RemovePropW(dialog, property); }

bool tfIsDialogColourMessage(UINT message) { return message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC; }

INT_PTR tfDialogColour(WPARAM dc, HBRUSH brush) {
    SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

int tfDialogMessageBox(const TFReportRecord* record, HWND dialog, const char16_t* text, UINT style, bool error) {
    if (record && record->messageTitle && *record->messageTitle)
        return MessageBoxW(dialog, text, record->messageTitle, style);
    ZVHeap* heap = zvshrHeapCreate(0);
    char16_t* title = tfFormatMessage(heap, 0, error ? kMsgErrorTitle : kMsgTitle);
    const int answer = MessageBoxW(dialog, text, title ? title : u"", style);
    zvshrHeapDestroy(heap);
    return answer;
}

namespace {

int messageWith(const TFReportRecord* record, HWND dialog, int16_t id, std::initializer_list<TFMessageArg> values,
                UINT style, bool error) {
    ZVHeap* heap = zvshrHeapCreate(0);
    char16_t* text = tfFormatMessage(heap, 0, id, values);
    const int answer = tfDialogMessageBox(record, dialog, text ? text : u"", style, error);
    zvshrHeapDestroy(heap);
    return answer;
}

int warnWith(const TFReportRecord* record, HWND dialog, int16_t id, TFMessageArg value) {
    return messageWith(record, dialog, id, {value}, MB_TASKMODAL | MB_ICONEXCLAMATION, true);
}

} // namespace

int tfDialogShowMessage(const TFReportRecord* record, HWND dialog, int16_t id, bool error) {
    return messageWith(record, dialog, id, {}, MB_ICONEXCLAMATION, error);
}

int tfDialogWarn(const TFReportRecord* record, HWND dialog, int16_t id, const char16_t* value) {
    return warnWith(record, dialog, id, TFMessageArg(value ? value : u""));
}

int tfDialogWarnNumber(const TFReportRecord* record, HWND dialog, int16_t id, int32_t value) {
    return warnWith(record, dialog, id, TFMessageArg(value));
}
