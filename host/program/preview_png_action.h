/*
 * The --preview-png action of the host program: one page of the print preview
 * written as a PNG file.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// --preview-png FILE PAGE: print preview is switched on (the definition's modified
// state kept), the preview pages from the first to PAGE (from 1) through the
// control's paging messages, and the window is written as --png writes it. A PAGE
// that is not a number from 1 to the preview's page count fails the action.
ActionOutcome previewPngAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
