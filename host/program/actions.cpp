/*
 * The table of the host program's actions, searched by name. It lists only actions
 * the engine can already serve; each later operation adds its row here.
 */
#include "program/actions.h"

#include <array>
#include <ostream>

#include "program/console_text.h"
#include "shr/wstr.h"
#include "tf_requests.h"
#include "tf_syntax_text.h"

#include "program/row_actions.h"

namespace tabulaform {
namespace {

// --syntax: the definition as the engine writes it back.
ActionOutcome runSyntax(HostSession& session, const std::vector<std::string>&) {
    uint32_t needed = tfReportSyntaxText(session.record, nullptr, 0);
    if (needed == 0) return {false, 0, u"The report has no definition text."};
    std::u16string text(needed, u'\0');
    tfReportSyntaxText(session.record, text.data(), needed);
    text.resize(needed - 1);
    writeText(session.out, text);
    return {};
}

// --describe REQUEST: the answer as the engine gives it, "!" included.
ActionOutcome runDescribe(HostSession& session, const std::vector<std::string>& args) {
    std::u16string request = zvshrUtf8ToUtf16(args[0]);
    char16_t* answer = tfDescribeReport(session.record, request.c_str());
    if (!answer) return {false, 0, u"The report cannot answer Describe."};
    writeLine(session.out, answer);
    tfReportTextFree(session.record, answer);
    return {};
}

// --modify REQUEST: applies it; a failure gives the engine's error text.
ActionOutcome runModify(HostSession& session, const std::vector<std::string>& args) {
    std::u16string request = zvshrUtf8ToUtf16(args[0]);
    char16_t* error = tfModifyReport(session.record, request.c_str());
    if (!error) return {};
    std::u16string message(error);
    tfReportTextFree(session.record, error);
    return {false, 0, message};
}

const std::array<ActionEntry, 7> kActions{{
    {"--data", 0, 0, dataAction},
    {"--delete", 1, 1, deleteRowAction},
    {"--describe", 1, 1, runDescribe},
    {"--insert", 1, 1, insertRowAction},
    {"--modify", 1, 1, runModify},
    {"--set", 3, 3, setItemAction},
    {"--syntax", 0, 0, runSyntax},
}};

} // namespace

const ActionEntry* findAction(std::string_view name) {
    for (const ActionEntry& entry : kActions)
        if (name == entry.name) return &entry;
    return nullptr;
}

} // namespace tabulaform
