/*
 * The host program's actions that move rows between the report and files:
 * --save-as TYPE FILE [HEADINGS] saves the rows in one of the save dialog's types
 * (UTF-8 for the text types; HEADINGS "yes", the default, gives a heading row) or,
 * as TYPE "layout", the report laid out as UTF-8 text (a tab after every field,
 * CR LF after every line), or, as TYPE "xhtml", the report's XHTML page as a whole
 * document (xhtml_save_action.h), and
 * --import TYPE FILE appends the rows of a tab-separated, comma-separated, dBase or
 * XML file. A failure prints the engine's message, or the engine's answer when it
 * showed none.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome saveAsAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome importAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
