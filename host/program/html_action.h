/*
 * The --html-action action of the host program: what an interactive page posted (its
 * action and its context) applied to the report through the engine's export.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// --html-action NAME CONTEXT-FILE: the file is read whole as UTF-8 (an empty file is
// an empty context) and handed with NAME to tfSetHTMLAction. Prints nothing when the
// answer is 0 or more; a negative answer fails as "--html-action: ANSWER".
ActionOutcome htmlActionAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
