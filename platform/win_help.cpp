/*
 * Recorded help and beeps; see win_help.h.
 */
#include "platform/win_help.h"

// Appends each help request and beep to a function-static list, which callers get by reference and
// can therefore read or clear.
std::vector<PFHelpCall>& pfHelpCalls() {
    static std::vector<PFHelpCall> calls;
    return calls;
}

std::vector<UINT>& pfBeeps() {
    static std::vector<UINT> beeps;
    return beeps;
}

BOOL WinHelpW(HWND owner, const char16_t* file, UINT command, ULONG_PTR data) {
    if (!file) return FALSE;
    PFHelpCall call{owner, file, command, data, {}};
    // HELP_KEY passes a text pointer in `data`; the text is copied and the pointer dropped.
    if (command == HELP_KEY && data) {
        call.keyword = reinterpret_cast<const char16_t*>(data);
        call.data = 0;
    }
    pfHelpCalls().push_back(call);
    return TRUE;
}

BOOL MessageBeep(UINT type) {
    pfBeeps().push_back(type);
    return TRUE;
}
