/*
 * The --ws-connect action: the connection settings of a web-service report, written
 * as FIELD=VALUE;... (";;" inside a value for one ";"), handed to the report through
 * its SetWebServiceConnection operation. Passwords are read from files, never from
 * the command line.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome wsConnectAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
