/*
 * The event sender (event_sender.h). A report with a window tells its owner window by
 * a command message (the parent, or the window a pop-up keeps in its "tfprop"
 * property); a window-less report, or one without an owner window, calls the notify
 * function instead (with the control id 1 when it has no window).
 */
#include "model/event_sender.h"

#include <cstring>

#include "host/shr/live_registry.h"
#include "host/vm/event.h"
#include "model/jump_frame.h"
#include "model/report_record.h"
#include "model/script_objects.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tf_events.h"

namespace {

constexpr uintptr_t kWindowlessControlId = 1;
constexpr uintptr_t kPopupControlId = 10;
constexpr uint32_t kStyleWindowless = 0x0400;

// Where the command message of an event goes, and the control id it carries; no
// target (null) means the notify function is called.
struct Target {
    HWND window = nullptr;
    uintptr_t id = 0;
};

Target targetOf(const TFReportRecord* record) {
    HWND window = record->window;
    const bool windowless = window == nullptr || (record->styleWord & kStyleWindowless) != 0;
    if (windowless) return {nullptr, kWindowlessControlId};
    if ((record->flags & TF_RECORD_NO_WINDOW_MESSAGES) != 0) return {nullptr, 0};
    // A pop-up's parent is only its owner: the window it answers to is kept apart.
    if ((uint32_t(GetWindowLongW(window, GWL_STYLE)) & WS_POPUP) != 0)
        return {static_cast<HWND>(GetPropW(window, u"tfprop")), kPopupControlId};
    return {GetParent(window), uintptr_t(uint16_t(GetWindowLongPtrW(window, GWLP_ID)))};
}

void clearArgs(TFReportRecord* record) { std::memset(record->eventArgs, 0, sizeof record->eventArgs); }

// The pending host object, handed to the script machine for the length of one event.
class PendingObject {
public:
    explicit PendingObject(TFReportRecord* record) : vm_(record->scriptMachine), object_(record->pendingHostObject) {
        record->pendingHostObject = nullptr;
        if (object_) zvvmEventObjectEnter(vm_, object_, &local_, "tfomsgs", 2703);
    }
    ~PendingObject() {
        if (!object_) return;
        tfReleaseScriptObject(vm_, object_);
        zvvmCopyValue(vm_, &local_);
    }
    PendingObject(const PendingObject&) = delete;
    PendingObject& operator=(const PendingObject&) = delete;

private:
    ZVVM* vm_;
    ZVVMObject* object_;
    ZVVMHostValue local_{};
};

} // namespace

bool tfEventWanted(const TFReportRecord* record, int word, uint32_t bit) {
    return record != nullptr && (record->eventMask[word & 1] & bit) != 0;
}

void tfSetEventArg(TFReportRecord* record, int index, uintptr_t value) { record->eventArgs[index & 7] = value; }

int32_t tfNotifyOwner(TFReportRecord* record, uint16_t code) {
    // The pending object goes to the script for this event and is let go of afterwards
    // on every road, also when the owner destroyed the report meanwhile.
    const PendingObject pending(record);
    auto notify = reinterpret_cast<TFNotifyFunc>(record->notifyFunc);
    const Target target = targetOf(record);
    if (target.window == nullptr && notify == nullptr) {
        clearArgs(record);
        return 0;
    }
    // Everything needed after the call is read before it: the record may be gone.
    bool armed = tfJumpFrameArmed(record);
    HWND__* window = record->window;
    uintptr_t first = (uintptr_t(code) << 16) | (target.id & 0xFFFF);
    record->returnCode = 0;
    if (target.window != nullptr)
        SendMessageW(target.window, WM_COMMAND, first, reinterpret_cast<LPARAM>(window));
    else
        notify(window, TF_EVENT_MESSAGE, first, reinterpret_cast<uintptr_t>(window), record->hostContext);
    const bool alive = zvshrLiveContains(record) && (window == nullptr || IsWindow(window));
    if (!alive) {
        if (armed) throw TFJump(int16_t(code));
        return -1;
    }
    int32_t answer = record->returnCode;
    record->returnCode = 0;
    clearArgs(record);
    return answer;
}
