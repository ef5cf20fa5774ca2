/*
 * The host program's update action: --update sends the report's changes on the
 * connection of --db, commits them when the update succeeds and rolls back when it
 * fails (the report then keeps its changes, so that a later --update can retry).
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome updateAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
