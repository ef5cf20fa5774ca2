/*
 * The host program's accessibility actions (after --window): --accessible prints one
 * line per object of the control's accessibility object, the control (id 0) first,
 * then its children by id: id, role (decimal), name, value, state (hexadecimal),
 * left, top, width, height (screen pixels) and default action, tab-separated; a
 * field the object refuses is empty. --accessible-do ID runs child ID's default
 * action. The program is the control's host: it gives the window a host control
 * record ("CTLDATA") with a script object and the window's text as the caption.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome accessibleAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome accessibleDoAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
