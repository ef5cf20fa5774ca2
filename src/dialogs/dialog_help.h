/*
 * Help for the engine's built-in dialogs: the report's help file opened at a
 * topic, owned by the top window above the report's control.
 */
#pragma once
#include "control/report_dialog_info.h"

// Without a help file: 0 and nothing happens. The topic is `topic`, or the
// report's default topic when null. Help command 1 asks for the topic as a
// context number (HELP_CONTEXT), 2 as a keyword (HELP_KEY, empty without a
// topic), any other the contents. Answers what WinHelpW answers.
int tfShowDialogHelp(const TFReportDialogInfo* report, const char16_t* topic);
