/*
 * The table of the host program's actions, searched by name. It lists only actions
 * the engine can already serve; each later operation adds its row here.
 */
#include "program/actions.h"

#include <array>
#include <ostream>

#include "program/console_text.h"
#include "tf_syntax_text.h"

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

const std::array<ActionEntry, 1> kActions{{
    {"--syntax", 0, 0, runSyntax},
}};

} // namespace

const ActionEntry* findAction(std::string_view name) {
    for (const ActionEntry& entry : kActions)
        if (name == entry.name) return &entry;
    return nullptr;
}

} // namespace tabulaform
