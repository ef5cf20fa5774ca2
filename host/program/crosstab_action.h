/*
 * The --crosstab-dialog action: the "Crosstab Definition" dialog of a crosstab report
 * opened on its window, answered by the queued --answer (or a person). A crosstab
 * the dialog redefines is a new report in the same window, which the program then
 * works on.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome crosstabDialogAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
