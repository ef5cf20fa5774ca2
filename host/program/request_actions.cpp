/*
 * The host program's definition actions (see request_actions.h), through the
 * exported Describe and Modify of the report's control window; every text the engine
 * answers goes back with tfStgFree.
 */
#include "host/program/request_actions.h"

#include "host/program/console_text.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_requests.h"

namespace tabulaform {

ActionOutcome syntaxAction(HostSession& session, const std::vector<std::string>&) {
    char16_t* text = tfDescribe(session.window, u"tabulaform.syntax");
    if (!text) return {false, 0, u"The report has no definition text."};
    writeText(session.out, text);
    tfStgFree(session.window, text);
    return {};
}

ActionOutcome describeAction(HostSession& session, const std::vector<std::string>& args) {
    std::u16string request = zvshrUtf8ToUtf16(args[0]);
    char16_t* answer = tfDescribe(session.window, request.c_str());
    if (!answer) return {false, 0, u"The report cannot answer Describe."};
    writeLine(session.out, answer);
    tfStgFree(session.window, answer);
    return {};
}

ActionOutcome modifyAction(HostSession& session, const std::vector<std::string>& args) {
    std::u16string request = zvshrUtf8ToUtf16(args[0]);
    char16_t* error = tfModify(session.window, request.c_str());
    if (!error) return {};
    std::u16string message(error);
    tfStgFree(session.window, error);
    return {false, 0, message};
}

} // namespace tabulaform
