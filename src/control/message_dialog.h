/*
 * The engine's error-message dialog (dialog 11 of the library): a text in a
 * static label, or in a scrolling read-only edit when it is long, with one OK
 * button. It runs modally through the platform's dialogs, so like every prompt
 * it goes through pfPrompt: tests drive it, and without a driver it is written
 * to standard error and returns at once.
 */
#pragma once
#include "control/report_dialog_info.h"
#include "platform/win32_types.h"

// The creation parameter of dialog 11.
struct TFMessageBoxParam {
    const TFReportDialogInfo* report;
    const char16_t* text;
};

enum : int { TF_MESSAGE_DIALOG = 11, TF_MESSAGE_EDIT = 110, TF_MESSAGE_STATIC = 111 };
// Texts shorter than this many characters go into the static label.
constexpr int TF_MESSAGE_STATIC_LIMIT = 101;

// Shows `text` in dialog 11 and returns when it is closed. Nothing is shown
// when the report does not allow prompts. The nearest pop-up above the control
// is disabled meanwhile; the dialog is owned by the top window above it.
void tfShowMessageDialog(const TFReportDialogInfo* report, const char16_t* text);
