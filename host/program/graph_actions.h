/*
 * The graph actions of the host program: the engine graph of a report's graph object,
 * asked for by name as a script asks for it (the control's message 0x54A), printed as
 * its data (--graph-data), as the settings the graph engine's getters answer
 * (--graph-info), asked what its last drawing shows at a point (--graph-hit), or
 * edited in its property sheet (--graph-dialog).
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome graphDataAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome graphInfoAction(HostSession& session, const std::vector<std::string>& args);
// Opens the graph's property sheet on a page (graph, series, category, values,
// text or text:N), owned by the control window and answered by the next --answer.
ActionOutcome graphDialogAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome graphHitAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
