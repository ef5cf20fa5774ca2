/*
 * The --html-action action (html_action.h).
 */
#include "host/program/html_action.h"

#include "host/program/action_args.h"
#include "host/shr/wstr.h"
#include "tf_web.h"

namespace tabulaform {

// Both files of input are resolved before the report changes: the context file is read whole
// first, so an unreadable one fails without the engine being called.
ActionOutcome htmlActionAction(HostSession& session, const std::vector<std::string>& args) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(zvshrUtf8ToUtf16(args[1]), bytes))
        return failedAction("--html-action: " + args[1] + " could not be read");
    const std::u16string context = zvshrUtf8ToUtf16(std::string(bytes.begin(), bytes.end()));
    const int16_t answer =
        tfSetHTMLAction(session.window, zvshrUtf8ToUtf16(args[0]).c_str(), context.c_str());
    // A refusal carries only the number, with no message text set here; 0 and positive answers
    // alike give the default, successful outcome.
    if (answer >= 0) return {};
    ActionOutcome o;
    o.ok = false;
    o.answer = answer;
    return o;
}

} // namespace tabulaform
