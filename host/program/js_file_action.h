/*
 * The --js-file action of the host program: the client script library file of web
 * pages written through the engine's export.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// --js-file FILE [PARTS]: PARTS is a comma list of common, date, number, string,
// events and scriptable (default common,date,number,string); the newer script
// language is always on. Prints nothing when written; "--js-file: 0x..." (the
// export's answer) when not; an unknown part is a usage error.
ActionOutcome jsFileAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
