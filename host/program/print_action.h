/*
 * The --print action of the host program: the report printed into a PDF file.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// --print FILE: the report's print file becomes FILE (the definition's modified
// state kept) and the report prints through its control window, without the abort
// dialog, on the printer its settings name or on "Tabulaform PDF" (the "pdf"
// driver), which is this run's default printer; the settings file is not changed.
// A printer the report names that is not installed (without its fallback to the
// default printer), or a job that fails, fails the action.
ActionOutcome printAction(HostSession& session, const std::vector<std::string>& args);

// The "Tabulaform PDF" printer in the settings the process holds in memory, as the
// default printer (unless the settings read have it already).
void installPdfPrinter();

// Sets the report's print settings by Modify keeping the definition's modified
// state; answers the Modify's error text, empty when it applied.
std::u16string modifyKeepingState(HostSession& session, const std::u16string& request);

} // namespace tabulaform
