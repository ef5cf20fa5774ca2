/*
 * The --window action; see window_action.h.
 */
#include "host/program/window_action.h"

namespace tabulaform {

ActionOutcome windowAction(HostSession&, const std::vector<std::string>&) {
    // The engine builds no control window yet: there is nothing to show, so the
    // action says so instead of opening an empty window.
    ActionOutcome outcome;
    outcome.ok = false;
    outcome.answer = -1;
    outcome.message = u"--window: reports have no control window yet";
    return outcome;
}

} // namespace tabulaform
