/*
 * The prompts of a person in front of a real window. The presenter of a
 * window system installs this handler (pfSetPromptHandler) while it runs the
 * message loop: a message box then shows as the built-in dialog window
 * (message_box_dialog.h) and a modal dialog stays up until the person ends
 * it. Everywhere else (tests, the host program without a window, CI) the
 * handler is not installed and prompts are recorded and answered at once.
 */
#pragma once
#include <functional>

#include "platform/prompt.h"

// A handler for real windows. `wait` runs whenever a modal dialog has nothing
// left to do: it takes the window system's events into the layer's queue and
// shows what was painted, and answers false once the window system is gone,
// which cancels the dialog (IDCANCEL) instead of leaving it up forever.
PFPromptHandler pfWindowPromptHandler(std::function<bool()> wait);
