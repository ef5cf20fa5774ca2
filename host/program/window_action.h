/*
 * The host program's --window action: show the report's control window on the
 * X server (through the platform's presenter) and browse and edit in it until
 * it is closed. Given last, it runs after the other actions.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// Fails with a clear message while reports have no control window.
ActionOutcome windowAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
