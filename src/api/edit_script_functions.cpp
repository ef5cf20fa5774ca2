/*
 * The edit functions of host scripts (tf_edit_script.h): the call's target gives the
 * control window, the control's message 0x549 its current item's edit window, and
 * the edit messages do the work. Selections are read whole (EM_GETSEL's 32-bit
 * out-arguments, clamped to the text), so long texts are copied exactly.
 */
#include "tf_edit_script.h"

#include <algorithm>
#include <cstring>

#include "host/shr/heap.h"
#include "host/vm/call.h"
#include "host/vm/host_value.h"
#include "host/vm/object.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

constexpr uint32_t kCurrentItemWindow = 0x549;
constexpr uint16_t kTextType = 6;
constexpr uint16_t kTextFlags = 0x0D00;

// One script call: its target's control and edit windows once the target and the
// arguments were read.
class EditCall {
public:
    explicit EditCall(ZVVMCallRecord* call) : call_(call), vm_(call ? call->vm : nullptr) {
        ZVVMObject* target = nullptr;
        int32_t isNull = 1;
        zvvmGetCallTarget(vm_, &target, &isNull);
        null_ = isNull != 0 || target == nullptr;
        target_ = target;
    }

    int32_t number() {
        int32_t isNull = 1;
        const int32_t value = zvvmGetNumberArg(vm_, &isNull);
        null_ = null_ || isNull;
        return value;
    }
    char16_t* text() {
        int32_t isNull = 1;
        char16_t* value = zvvmGetStringArg(vm_, &isNull);
        null_ = null_ || isNull;
        return value;
    }
    bool null() const { return null_; }

    // The control's window, then the current item's edit window; null when missing.
    HWND control() const { return null_ ? nullptr : zvvmGetObjectWindow(vm_, target_); }
    HWND edit() const {
        HWND window = control();
        if (!window) return nullptr;
        HWND edit = reinterpret_cast<HWND>(tfSendMessage(window, kCurrentItemWindow, 0, 0));
        return edit && IsWindow(edit) ? edit : nullptr;
    }

    // A 16-bit number result; one that does not fit is the failure value.
    void answerNumber(int64_t value) {
        const int16_t shown = value < -32768 || value > 32767 ? int16_t(-1) : int16_t(value);
        ZVVMHostValue result = null_ ? zvvmNullValue(1) : zvvmInt16Value(shown);
        zvvmSetReturnValue(vm_, &result);
    }
    void answerBoolean(bool value) {
        ZVVMHostValue result = null_ ? zvvmNullValue(7) : zvvmBooleanValue(value);
        zvvmSetReturnValue(vm_, &result);
    }
    // A text result on the call's heap: the characters given (none: an empty text).
    void answerText(const char16_t* text, size_t length) {
        auto* block = static_cast<char16_t*>(zvshrPoolAlloc(call_->heap, (length + 1) * sizeof(char16_t),
                                                            ZVGroup(call_->group)));
        if (!block) {
            length = 0;
            block = static_cast<char16_t*>(zvshrPoolAlloc(call_->heap, sizeof(char16_t), ZVGroup(call_->group)));
            if (!block) return;
        }
        if (length) std::memcpy(block, text, length * sizeof(char16_t));
        block[length] = 0;
        ZVVMHostValue result{reinterpret_cast<intptr_t>(block), uint16_t(kTextFlags | (null_ ? ZVVM_FLAG_NULL : 0)),
                             kTextType};
        zvvmSetReturnValue(vm_, &result);
    }
    ZVHeap* heap() const { return call_->heap; }

private:
    ZVVMCallRecord* call_;
    ZVVM* vm_;
    ZVVMObject* target_ = nullptr;
    bool null_ = false;
};

struct Selection {
    int32_t start, end;
};

// The whole selection, clamped to the text.
Selection selectionOf(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const int32_t length = int32_t(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    const int32_t a = std::clamp(int32_t(start), 0, length), b = std::clamp(int32_t(end), 0, length);
    return {std::min(a, b), std::max(a, b)};
}

// A number read from the edit window by `read` (-1 without one).
template <typename Read>
int32_t answerFromEdit(ZVVMCallRecord* record, Read read) {
    EditCall call(record);
    HWND edit = call.null() ? nullptr : call.edit();
    call.answerNumber(edit ? read(edit) : -1);
    return 1;
}

// The selection's length before a message that works on the selection.
int32_t runOnSelection(ZVVMCallRecord* record, UINT message) {
    return answerFromEdit(record, [message](HWND edit) -> int64_t {
        const Selection s = selectionOf(edit);
        SendMessageW(edit, message, 0, 0);
        return s.end - s.start;
    });
}

}  // namespace

TF_EXPORT int32_t TF_Clear(ZVVMCallRecord* call, int32_t) { return runOnSelection(call, WM_CLEAR); }
TF_EXPORT int32_t TF_Copy(ZVVMCallRecord* call, int32_t) { return runOnSelection(call, WM_COPY); }
TF_EXPORT int32_t TF_Cut(ZVVMCallRecord* call, int32_t) { return runOnSelection(call, WM_CUT); }

TF_EXPORT int32_t TF_Paste(ZVVMCallRecord* call, int32_t) {
    return answerFromEdit(call, [](HWND edit) -> int64_t {
        const int32_t before = selectionOf(edit).start;
        SendMessageW(edit, WM_PASTE, 0, 0);
        return selectionOf(edit).start - before;
    });
}

TF_EXPORT int32_t TF_ReplaceText(ZVVMCallRecord* record, int32_t) {
    EditCall call(record);
    char16_t* text = call.text();
    HWND edit = call.null() ? nullptr : call.edit();
    int64_t answer = -1;
    if (edit && text) {
        SendMessageW(edit, EM_REPLACESEL, 0, LPARAM(text));
        SendMessageW(edit, EM_SETMODIFY, 1, 0);
        InvalidateRect(call.control(), nullptr, TRUE);
        answer = int64_t(std::char_traits<char16_t>::length(text));
    }
    if (text) zvshrPoolFree(call.heap(), text);
    call.answerNumber(answer);
    return 1;
}

TF_EXPORT int32_t TF_Scroll(ZVVMCallRecord* record, int32_t) {
    EditCall call(record);
    const int32_t lines = call.number();
    HWND edit = call.null() ? nullptr : call.edit();
    if (!edit || !(GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE)) return call.answerNumber(-1), 1;
    SendMessageW(edit, EM_LINESCROLL, 0, lines);
    call.answerNumber(int64_t(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0)) + 1);
    return 1;
}

TF_EXPORT int32_t TF_SelectText(ZVVMCallRecord* record, int32_t) {
    EditCall call(record);
    const int32_t start = call.number();
    const int32_t length = call.number();
    HWND edit = call.null() ? nullptr : call.edit();
    if (!edit) return call.answerNumber(-1), 1;
    SendMessageW(edit, EM_SETSEL, WPARAM(start - 1), LPARAM(start - 1 + length));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    const Selection s = selectionOf(edit);
    call.answerNumber(s.end - s.start);
    return 1;
}

TF_EXPORT int32_t TF_Undo(ZVVMCallRecord* call, int32_t) {
    return answerFromEdit(call, [](HWND edit) -> int64_t {
        if (!SendMessageW(edit, EM_CANUNDO, 0, 0)) return -1;
        SendMessageW(edit, EM_UNDO, 0, 0);
        return 1;
    });
}

TF_EXPORT int32_t TF_CanUndo(ZVVMCallRecord* record, int32_t) {
    EditCall call(record);
    HWND edit = call.null() ? nullptr : call.edit();
    call.answerBoolean(edit && SendMessageW(edit, EM_CANUNDO, 0, 0) != 0);
    return 1;
}

TF_EXPORT int32_t TF_LineCount(ZVVMCallRecord* call, int32_t) {
    return answerFromEdit(call, [](HWND edit) -> int64_t {
        if (SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0) == 0) return 0;
        return SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    });
}

TF_EXPORT int32_t TF_Position(ZVVMCallRecord* call, int32_t) {
    return answerFromEdit(call, [](HWND edit) -> int64_t { return int64_t(selectionOf(edit).start) + 1; });
}

TF_EXPORT int32_t TF_SelectedStart(ZVVMCallRecord* call, int32_t) {
    return answerFromEdit(call, [](HWND edit) -> int64_t { return int64_t(selectionOf(edit).start) + 1; });
}

TF_EXPORT int32_t TF_SelectedLength(ZVVMCallRecord* call, int32_t) {
    return answerFromEdit(call, [](HWND edit) -> int64_t {
        const Selection s = selectionOf(edit);
        return s.end - s.start;
    });
}

TF_EXPORT int32_t TF_SelectedLine(ZVVMCallRecord* call, int32_t) {
    return answerFromEdit(call, [](HWND edit) -> int64_t { return int64_t(SendMessageW(edit, EM_LINEFROMCHAR, WPARAM(-1), 0)) + 1; });
}

TF_EXPORT int32_t TF_SelectedText(ZVVMCallRecord* record, int32_t) {
    EditCall call(record);
    HWND edit = call.null() ? nullptr : call.edit();
    if (!edit) return call.answerText(nullptr, 0), 1;
    const int32_t length = int32_t(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    std::u16string text(size_t(length) + 1, u'\0');
    const int32_t read = int32_t(GetWindowTextW(edit, text.data(), length + 1));
    text.resize(size_t(std::clamp(read, 0, length)));
    const Selection s = selectionOf(edit);
    const int32_t end = std::min(s.end, int32_t(text.size()));
    const int32_t start = std::min(s.start, end);
    call.answerText(text.data() + start, size_t(end - start));
    return 1;
}

TF_EXPORT int32_t TF_TextLine(ZVVMCallRecord* record, int32_t) {
    EditCall call(record);
    HWND edit = call.null() ? nullptr : call.edit();
    if (!edit) return call.answerText(nullptr, 0), 1;
    const int32_t start = selectionOf(edit).start;
    SendMessageW(edit, EM_SETSEL, WPARAM(start), LPARAM(start));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    const int32_t length = int32_t(SendMessageW(edit, EM_LINELENGTH, WPARAM(-1), 0));
    std::u16string line(size_t(std::max(length, 0)) + 1, u'\0');
    line[0] = char16_t(std::min(length, 0xFFFF));   // EM_GETLINE reads its room from the first word
    const int32_t number = int32_t(SendMessageW(edit, EM_LINEFROMCHAR, WPARAM(-1), 0));
    const int32_t copied = length > 0 ? int32_t(SendMessageW(edit, EM_GETLINE, WPARAM(number), LPARAM(line.data()))) : 0;
    SendMessageW(edit, EM_SETSEL, WPARAM(start), LPARAM(start));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    call.answerText(line.data(), size_t(std::clamp(copied, 0, length)));
    return 1;
}
