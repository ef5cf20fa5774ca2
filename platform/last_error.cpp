/*
 * The last error code and the texts of the codes this layer sets; see last_error.h.
 */
#include "platform/last_error.h"

#include <string_view>

namespace {

// Keeps one error code per thread and finds the English text for a fixed set of codes. Setting
// overwrites the code and reading does not clear it, so a value stays until the next set on the
// same thread; each thread starts at 0.
thread_local DWORD lastError = 0;

struct ErrorText {
    DWORD code;
    std::u16string_view text;
};

// Each text ends in CR LF, which counts in the length FormatMessageW returns.
const ErrorText errorTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command.\r\n"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not supported on this system.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\r\n"},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found.\r\n"},
    {ERROR_INVALID_WINDOW_HANDLE, u"Invalid window handle.\r\n"},
    {ERROR_CANNOT_FIND_WND_CLASS, u"Cannot find window class.\r\n"},
    {ERROR_CLASS_ALREADY_EXISTS, u"Class already exists.\r\n"},
    {ERROR_CLASS_DOES_NOT_EXIST, u"Class does not exist.\r\n"},
    {ERROR_CLASS_HAS_WINDOWS, u"Class still has open windows.\r\n"},
    {ERROR_INVALID_INDEX, u"Invalid index.\r\n"},
};

} // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD code) { lastError = code; }

DWORD FormatMessageW(DWORD flags, const void*, DWORD code, DWORD, char16_t* buffer, DWORD size, void*) {
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) return 0;
    for (const ErrorText& e : errorTexts) {
        if (e.code != code) continue;
        // The terminator needs room too: "Invalid index." with its CR LF is 16 characters, so a
        // size of 16 fails and 17 returns 16. Text is never cut short.
        if (e.text.size() + 1 > size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        e.text.copy(buffer, e.text.size());
        buffer[e.text.size()] = 0;
        return DWORD(e.text.size());
    }
    // An unknown code leaves the last error as it was.
    return 0;
}
