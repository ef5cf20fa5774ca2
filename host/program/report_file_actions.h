/*
 * The host program's report file actions: --save-report FILE saves the whole report
 * (definition, rows of its three buffers, original values) into a report file of the
 * engine's own layout, as the control's save-as of a report file does; --load-report
 * FILE puts the report loaded from a report file, set up like the compiled one, in its
 * place for the actions that follow. A report file keeps no row states: the rows of a
 * loaded report are unchanged rows.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome saveReportAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome loadReportAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
