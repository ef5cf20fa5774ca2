/*
 * The host program's row actions on its window-less report: --insert ROW,
 * --delete ROW, --set ROW COLUMN VALUE (COLUMN by name or number) and --data (the
 * primary buffer, tab-separated, one row a line, as the column formats show it).
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome insertRowAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome deleteRowAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome setItemAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome dataAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
