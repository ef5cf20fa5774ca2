/*
 * Help and the warning sound: there is no help viewer and no speaker here, so
 * WinHelpW and MessageBeep are recorded (and answer success) for tests to check.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/win32_types.h"

enum : UINT { HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_CONTENTS = 0x0003, HELP_KEY = 0x0101 };

struct PFHelpCall {
    HWND owner;
    std::u16string file;
    UINT command;
    ULONG_PTR data;          // the context number, or 0
    std::u16string keyword;  // HELP_KEY: the keyword text
};

BOOL WinHelpW(HWND owner, const char16_t* file, UINT command, ULONG_PTR data);
BOOL MessageBeep(UINT type);

std::vector<PFHelpCall>& pfHelpCalls();
std::vector<UINT>& pfBeeps();
