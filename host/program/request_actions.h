/*
 * The host program's definition actions: --syntax (the definition as the engine
 * writes it back), --describe REQUEST (the answer as the engine gives it, "!"
 * included) and --modify REQUEST (applied; a failure gives the engine's error text).
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome syntaxAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome describeAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome modifyAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
