/*
 * The host program's definition actions (see request_actions.h), over the exports
 * that take a report record.
 */
#include "host/program/request_actions.h"

#include "host/program/console_text.h"
#include "host/shr/wstr.h"
#include "tf_requests.h"
#include "tf_syntax_text.h"

namespace tabulaform {

ActionOutcome syntaxAction(HostSession& session, const std::vector<std::string>&) {
    uint32_t needed = tfReportSyntaxText(session.record, nullptr, 0);
    if (needed == 0) return {false, 0, u"The report has no definition text."};
    std::u16string text(needed, u'\0');
    tfReportSyntaxText(session.record, text.data(), needed);
    text.resize(needed - 1);
    writeText(session.out, text);
    return {};
}

ActionOutcome describeAction(HostSession& session, const std::vector<std::string>& args) {
    std::u16string request = zvshrUtf8ToUtf16(args[0]);
    char16_t* answer = tfDescribeReport(session.record, request.c_str());
    if (!answer) return {false, 0, u"The report cannot answer Describe."};
    writeLine(session.out, answer);
    tfReportTextFree(session.record, answer);
    return {};
}

ActionOutcome modifyAction(HostSession& session, const std::vector<std::string>& args) {
    std::u16string request = zvshrUtf8ToUtf16(args[0]);
    char16_t* error = tfModifyReport(session.record, request.c_str());
    if (!error) return {};
    std::u16string message(error);
    tfReportTextFree(session.record, error);
    return {false, 0, message};
}

} // namespace tabulaform
