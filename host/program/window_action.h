/*
 * The report's control window in the host program. Without --window the report is a
 * DataStore: a hidden control window (style 0x400) whose events reach the program's
 * notify function. With --window (the first action only) it is a visible child over
 * the 800 x 600 client area of a frame of the program's own class, whose events
 * reach the frame as WM_COMMAND and are answered 0; with DISPLAY set the frame shows
 * under the X11 presenter and, when standard input is a terminal, the program stays
 * after the last action until it is closed.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

struct ReportWindows {
    HWND__* frame = nullptr;     // the top-level frame of --window, or null
    HWND__* control = nullptr;   // the report's control window, null when it could not be made
};

// Makes the frame of --window; null when it cannot be made.
HWND__* makeFrame();
// Makes the report's control window: a visible child over the whole client area of
// `frame`, or without one the hidden window of a DataStore. Null when it cannot be made.
HWND__* makeControlWindow(TFReportRecord* record, HWND__* frame);
// The --window action at its place in the run: the window exists already.
ActionOutcome windowAction(HostSession& session, const std::vector<std::string>& args);
// After the actions: shows the frame under the presenter and waits until a person
// closes it when standard input is a terminal; at once otherwise.
void showUntilClosed(const ReportWindows& windows);
// Destroys the windows that still exist (the report goes with its control window).
void destroyReportWindows(const ReportWindows& windows);

} // namespace tabulaform
