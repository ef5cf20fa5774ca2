/*
 * The --png action of the host program: the report as its control window shows it,
 * written as a PNG file.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// --png FILE [WIDTH HEIGHT] (800 x 600 by default): after --window the visible
// control, sized when a size is given, is written as the window shows it; otherwise
// the DataStore's hidden control window is sized and painted into a memory bitmap,
// which is written. A size below 1 is a usage error; a file that cannot be written
// fails the action.
ActionOutcome pngAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
