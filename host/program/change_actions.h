/*
 * The host program's actions on a report's changes as bytes: --get-changes FILE
 * writes the block of the report's changed rows to FILE (its size in bytes, nothing
 * when no row changed or the write fails), --set-changes FILE applies the block FILE
 * holds to the report.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome getChangesAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome setChangesAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
