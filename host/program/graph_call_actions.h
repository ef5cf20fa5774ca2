/*
 * The graph table's actions of the host program: --graph-call runs one slot of the
 * graph function table on a graph object of the report and prints its result and
 * out values; --graph-save-as saves one graph's data in a table format, or the graph
 * alone as a PDF, through the table's save slot.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome graphCallAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome graphSaveAsAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
