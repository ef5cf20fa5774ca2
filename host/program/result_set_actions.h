/*
 * The host program's result-set actions: --result-set-report makes a result set over
 * one row buffer of the report and a new report from it, which takes the report's
 * place in its window with the program's set-up; --send-result-set sends a buffer's
 * rows as the application server's result set. Both go through the report's semantic
 * operations.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome resultSetReportAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome sendResultSetAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
