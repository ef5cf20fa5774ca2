/*
 * The host program's acceptance action: --accept ROW COLUMN TEXT (COLUMN by name or
 * number) puts TEXT on the item as a user would type it and accepts it, with the
 * column's checks, rules and events.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome acceptAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
