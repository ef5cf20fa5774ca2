/*
 * The host program's input actions, each after --window: --key KEYS presses keys
 * (blank-separated names with optional "Shift+", "Ctrl+", "Alt+") on the focus
 * window, --click X Y clicks the left button at a client point of the control, and
 * --type TEXT types a text; each pumps the messages until the program is idle.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

// One key of --key: the virtual key and the modifiers held around it.
struct KeyPress {
    int key = 0;
    bool shift = false, ctrl = false, alt = false;
};

// The key a name gives ("Ctrl+Shift+Tab", "a", "F5" ...), or none for a name that
// names no key.
std::optional<KeyPress> readKeyName(const std::string& name);
// The keys of --key's arguments, each a blank-separated list of names; none when a
// name names no key (given back in `unknown`) or no key is given.
std::optional<std::vector<KeyPress>> readKeys(const std::vector<std::string>& args, std::string* unknown);

ActionOutcome keyAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome clickAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome typeAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
