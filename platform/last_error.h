/*
 * The calling thread's last error code, set by the calls of this layer that
 * fail, and the system texts of those codes.
 */
#pragma once
#include "platform/win32_types.h"

enum : DWORD {
    ERROR_SUCCESS = 0, ERROR_INVALID_HANDLE = 6, ERROR_NOT_ENOUGH_MEMORY = 8,
    ERROR_INVALID_PARAMETER = 87, ERROR_CALL_NOT_IMPLEMENTED = 120, ERROR_INSUFFICIENT_BUFFER = 122,
    ERROR_MOD_NOT_FOUND = 126, ERROR_PROC_NOT_FOUND = 127,
    ERROR_INVALID_WINDOW_HANDLE = 1400, ERROR_INVALID_INDEX = 1413,
    ERROR_CLASS_ALREADY_EXISTS = 1410, ERROR_CLASS_DOES_NOT_EXIST = 1411,
    ERROR_CANNOT_FIND_WND_CLASS = 1407, ERROR_CLASS_HAS_WINDOWS = 1412,
};
enum : DWORD { FORMAT_MESSAGE_IGNORE_INSERTS = 0x200, FORMAT_MESSAGE_FROM_SYSTEM = 0x1000 };

DWORD GetLastError();
void SetLastError(DWORD code);
// The system text of `code` (FORMAT_MESSAGE_FROM_SYSTEM only) into `buffer` of
// `size` characters, terminated; answers its length, 0 for an unknown code or a
// buffer too small.
DWORD FormatMessageW(DWORD flags, const void* source, DWORD code, DWORD language, char16_t* buffer,
                     DWORD size, void* arguments);
