/*
 * The stated answers of calls without a counterpart here; see recorded_stubs.h.
 */
#include "platform/recorded_stubs.h"

#include <cstdint>
#include <cstdio>

#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// Answers keyboard layout, input-method, accessibility and palette calls from in-process state.
// The layouts and the active one live in one function-local static, which ActivateKeyboardLayout
// changes and the queries read. Attempts to switch layouts and the input-method status calls
// append a line of text to one log, while NotifyWinEvent appends to a separate list.
struct InstalledLayout {
    HKL layout;
    bool rightToLeft;
};

HKL usEnglish() { return reinterpret_cast<HKL>(uintptr_t(0x04090409)); }

struct Layouts {
    std::vector<InstalledLayout> installed{{usEnglish(), false}};
    HKL active = usEnglish();
};

Layouts& layouts() {
    static Layouts state;
    return state;
}

std::string hex(const void* value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(value)));
    return text;
}

}  // namespace

HKL GetKeyboardLayout(DWORD) { return layouts().active; }

// The call is logged before the lookup, so an attempt with a layout that is not installed is
// recorded too. Such a layout changes nothing and sends no message.
HKL ActivateKeyboardLayout(HKL layout, UINT flags) {
    pfKeyboardCalls().push_back("ActivateKeyboardLayout " + hex(layout) + " " + std::to_string(flags));
    Layouts& state = layouts();
    for (const InstalledLayout& installed : state.installed) {
        if (installed.layout != layout) continue;
        HKL previous = state.active;
        // Set before the message goes out, so a WM_INPUTLANGCHANGE handler that asks
        // GetKeyboardLayout already gets the new layout. Activating the layout that is already
        // active sends nothing.
        state.active = layout;
        // The focus window hears of the new input language, as after a switch by the user.
        if (previous != layout)
            if (HWND focus = GetFocus()) SendMessageW(focus, WM_INPUTLANGCHANGE, 0, reinterpret_cast<LPARAM>(layout));
        return previous;
    }
    return nullptr;
}

// The answer is the full count whatever `size` is: with two layouts installed and size 1, one
// entry is written and 2 returned. A null list just asks for the count.
int GetKeyboardLayoutList(int size, HKL* list) {
    const std::vector<InstalledLayout>& installed = layouts().installed;
    for (int i = 0; list && i < size && size_t(i) < installed.size(); ++i) list[i] = installed[size_t(i)].layout;
    return int(installed.size());
}

HIMC ImmGetContext(HWND) { return nullptr; }

BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

BOOL ImmGetOpenStatus(HIMC context) {
    pfKeyboardCalls().push_back("ImmGetOpenStatus");
    return context ? TRUE : FALSE;
}

BOOL ImmSetOpenStatus(HIMC, BOOL open) {
    pfKeyboardCalls().push_back("ImmSetOpenStatus " + std::to_string(open));
    return FALSE;
}

BOOL ImmGetConversionStatus(HIMC, DWORD* conversion, DWORD* sentence) {
    pfKeyboardCalls().push_back("ImmGetConversionStatus");
    if (conversion) *conversion = 0;
    if (sentence) *sentence = 0;
    return FALSE;
}

BOOL ImmSetConversionStatus(HIMC, DWORD conversion, DWORD sentence) {
    pfKeyboardCalls().push_back("ImmSetConversionStatus " + std::to_string(conversion) + " " + std::to_string(sentence));
    return FALSE;
}

// A layout already in the list keeps its first direction; installing it again with another
// `rightToLeft` has no effect. Installing does not activate.
void pfInstallKeyboardLayout(HKL layout, bool rightToLeft) {
    for (const InstalledLayout& installed : layouts().installed)
        if (installed.layout == layout) return;
    layouts().installed.push_back({layout, rightToLeft});
}

// Replaces the list and the active layout together, so the active one is again in the list. No
// WM_INPUTLANGCHANGE is sent, and the events in pfWinEvents stay.
void pfResetKeyboardLayouts() {
    layouts() = Layouts{};
    pfKeyboardCalls().clear();
}

bool pfKeyboardLayoutIsRightToLeft(HKL layout) {
    for (const InstalledLayout& installed : layouts().installed)
        if (installed.layout == layout) return installed.rightToLeft;
    return false;
}

// The log itself is returned, not a copy, so a caller can clear it, and a reference held across
// later calls sees their entries.
std::vector<std::string>& pfKeyboardCalls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<PFWinEvent>& pfWinEvents() {
    static std::vector<PFWinEvent> events;
    return events;
}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG object, LONG child) {
    pfWinEvents().push_back(PFWinEvent{event, hwnd, object, child});
}

HPALETTE SelectPalette(HDC, HPALETTE palette, BOOL) { return palette; }

UINT RealizePalette(HDC) { return 0; }
