/*
 * A control window taking another report (see report_replace.h).
 */
#include "control/report_replace.h"

#include "control/control_object.h"
#include "control/control_teardown.h"
#include "control/database_operations.h"
#include "control/window_record.h"
#include "db/retrieval.h"
#include "definition/report_release.h"
#include "host/shr/live_registry.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

// What the host set on the report for its window, not in its definition.
struct HostSettings {
    ZVDbiTransaction* transaction = nullptr;
    uint32_t eventMask[2] = {};
    void* notifyFunc = nullptr;
    uintptr_t hostContext = 0;
    uintptr_t hostCallback = 0;
    uint32_t noPrompts = 0;

    explicit HostSettings(TFReportRecord* record)
        : transaction(record->retrieval ? static_cast<TFRetrieval*>(record->retrieval)->transaction : nullptr),
          eventMask{record->eventMask[0], record->eventMask[1]}, notifyFunc(record->notifyFunc),
          hostContext(record->hostContext), hostCallback(record->hostCallback),
          noPrompts(record->state2 & TF_STATE2_NO_USER_PROMPTS) {}

    void giveTo(TFReportRecord* record) const {
        record->eventMask[0] = eventMask[0];
        record->eventMask[1] = eventMask[1];
        record->notifyFunc = notifyFunc;
        record->hostContext = hostContext;
        record->hostCallback = hostCallback;
        record->state2 |= noPrompts;
        if (transaction) tfSetTransaction(record, transaction);
    }
};

} // namespace

bool tfWindowReportReplaceable(const TFReportRecord* record) {
    return record->window && record->reportObject && !tfIsNestedChild(record) && !record->dropDownParent;
}

bool tfReplaceWindowReport(HWND__* window, TFReportRecord* replacement) {
    TFReportRecord* old = tfRecordOfWindow(window);
    if (!zvshrLiveContains(old) || !tfWindowReportReplaceable(old) || !zvshrLiveContains(replacement) ||
        replacement->window) {
        if (zvshrLiveContains(replacement) && !replacement->window) tfReleaseReport(replacement);
        return false;
    }
    const HostSettings settings(old);
    tfDestroyControl(old->reportObject);
    settings.giveTo(replacement);
    // The window is made again for the replacement as far as the control sees it.
    TFTabulaformCtrl* control = TFTabulaformCtrl::Create();
    if (!control) {
        tfReleaseReport(replacement);
        return false;
    }
    CREATESTRUCTW create{};
    create.lpCreateParams = replacement;
    create.style = LONG(GetWindowLongW(window, GWL_STYLE) & ~(TF_STYLE_PARAM_BLOCK | TF_STYLE_TEXT_NAMES_ENTRY));
    create.hwndParent = GetParent(window);
    try {
        control->OnCreate(window, &create);
    } catch (...) {
        tfReleaseReport(replacement);
        throw;
    }
    if (replacement->window == window) {
        // As after a creation, the report learns the size of the view it paints.
        RECT client{};
        GetClientRect(window, &client);
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        return true;
    }
    // The window holds the control unbound; it goes with the window.
    tfReleaseReport(replacement);
    return false;
}
