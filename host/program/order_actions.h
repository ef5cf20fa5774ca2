/*
 * The host program's sort and filter actions on its report: --sort SPEC sets the
 * sort specification and sorts the rows; --filter EXPR sets the filter expression
 * and applies it. Each answers what the engine answered.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome sortAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome filterAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
