/*
 * The --answer action (answer_action.h).
 */
#include "host/program/answer_action.h"

#include "host/program/action_args.h"
#include "host/program/answer_queue.h"
#include "host/shr/wstr.h"

namespace tabulaform {

// Converts the action's word to UTF-16, has readPromptAnswer parse it and moves the result to the
// back of the session's queue. Text that does not parse is a usage error.
ActionOutcome answerAction(HostSession& session, const std::vector<std::string>& args) {
    std::string error;
    std::optional<PromptAnswer> answer = readPromptAnswer(zvshrUtf8ToUtf16(args[0]), error);
    if (!answer) return failedAction("--answer: " + error, true);
    if (session.answers) session.answers->push(std::move(*answer));
    return ActionOutcome{};
}

} // namespace tabulaform
