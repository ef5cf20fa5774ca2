/*
 * What the engine's message dialog and dialog help read of a report: its
 * control window, title, the prompts switch and the help settings
 * (`help.file`, `help.command`, `help.typeid`). The report record hands these
 * over; the helpers keep nothing.
 */
#pragma once
#include "platform/win32_types.h"

struct TFReportDialogInfo {
    HWND control = nullptr;               // the report's control window, or null
    const char16_t* title = nullptr;      // the report's title; null or empty: none
    bool promptsNotAllowed = false;       // the report may not ask a person anything
    const char16_t* helpFile = nullptr;   // null or empty: the report names no help file
    int helpCommand = 0;                  // 1 context number, 2 keyword, else contents
    const char16_t* helpTopic = nullptr;  // the report's default topic
};
