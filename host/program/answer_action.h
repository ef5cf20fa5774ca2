/*
 * The --answer action: queues an answer for the next prompt (answer_queue.h).
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome answerAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
