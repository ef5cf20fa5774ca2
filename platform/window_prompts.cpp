/*
 * Prompts at a real window; see window_prompts.h.
 */
#include "platform/window_prompts.h"

#include <utility>

#include "platform/dialog.h"
#include "platform/message_box_dialog.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

// Runs the layer's queue for a modal dialog until it ends or a quit request
// waits (the dialog's own loop takes that). Answers -1 (the dialog decided by
// itself) or IDCANCEL when the window system went away.
int runUntilEnded(HWND dialog, const std::function<bool()>& wait) {
    while (IsWindow(dialog) && !pfDialogEnded(dialog)) {
        pfRunUntilIdle();
        MSG quit;
        if (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) break;
        if (pfDialogEnded(dialog)) break;
        if (!wait()) return IDCANCEL;
    }
    return -1;
}

} // namespace

PFPromptHandler pfWindowPromptHandler(std::function<bool()> wait) {
    return [wait = std::move(wait)](const PFPrompt& prompt) {
        if (prompt.kind == PFPrompt::MessageBox) {
            // A box that could not be shown, or was left when the window
            // system went away, answers as its default button would.
            int answer = pfShowMessageBoxDialog(prompt);
            return answer > 0 ? answer : pfDefaultMessageBoxAnswer(prompt.style);
        }
        return runUntilEnded(prompt.window, wait);
    };
}
