/*
 * The host program's --generate STYLE SQL [NAME:TYPE ...]: a definition generated
 * from the select on the --db connection with the style string and the retrieval
 * arguments (TYPE a word of the generated arguments list: number, string, date ...,
 * each with "list"), printed, compiled, and made the program's report in place of the
 * current one.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome generateAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
