/*
 * The --html-form action of the host program: a range of the report's rows as the
 * plain input form the engine's export gives, written as a UTF-8 file.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// --html-form FILE ACTION [FIRST LAST [FIRSTCOL LASTCOL]]: the form posting to ACTION
// ("" for none) of rows FIRST to LAST (0 and 0, the default, every row) and grid
// columns FIRSTCOL to LASTCOL (default 0 and 0: from the first to the 1000th).
// "--html-form: ANSWER" when the export refuses, a usage error for a word that is
// no number.
ActionOutcome htmlFormAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
