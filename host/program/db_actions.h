/*
 * The host program's database actions: --db CONN connects ("sqlite:PATH" or
 * "postgresql:CONNINFO") and hands the connection to the report; --retrieve
 * [ARG ...] retrieves with the arguments given, in the order the definition
 * declares them, each read as its declared type.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome dbAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome retrieveAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
