/*
 * The one road by which the engine asks a person anything: message boxes and modal
 * dialogs. A handler installed by the host program or a test sees every prompt and
 * answers it; without one, the prompt is written to standard error and answered
 * with its default button (a message box) or -1 (a dialog, which then fails:
 * no one is there to fill it in), so nothing ever waits for a person.
 * Only while a person is at a real window does a prompt wait: the X11
 * presenter installs the handler of window_prompts.h for its message loop.
 */
#pragma once
#include <functional>
#include <string>

#include "platform/win32_types.h"

struct PFPrompt {
    enum Kind { MessageBox, Dialog } kind = MessageBox;
    HWND owner = nullptr;
    std::u16string title;
    std::u16string text;
    UINT style = 0;        // message-box style bits (MB_*)
    int dialogId = 0;      // resource id of a dialog
    HWND window = nullptr; // the dialog itself, which a handler may drive (Dialog kind)
};

using PFPromptHandler = std::function<int(const PFPrompt&)>;

// Installs a handler (an empty one restores the default); answers the previous one.
PFPromptHandler pfSetPromptHandler(PFPromptHandler handler);
// Routes a prompt to the handler and answers what it answers.
int pfPrompt(const PFPrompt& prompt);
// The answer of a message box whose user presses its default button.
int pfDefaultMessageBoxAnswer(UINT style);

int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT style);
