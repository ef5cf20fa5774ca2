/*
 * The table of the host program's actions, searched by name. It lists only actions
 * the engine can already serve; each later operation adds its row here.
 */
#include "program/actions.h"

#include <array>
#include <ostream>

#include "program/console_text.h"
#include "program/db_actions.h"
#include "program/order_actions.h"
#include "program/row_actions.h"
#include "program/update_actions.h"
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

const std::array<ActionEntry, 10> kActions{{
    {"--data", 0, 0, dataAction},
    {"--db", 1, 1, dbAction},
    {"--delete", 1, 1, deleteRowAction},
    {"--filter", 1, 1, filterAction},
    {"--insert", 1, 1, insertRowAction},
    {"--retrieve", 0, 0xFFFF, retrieveAction},
    {"--set", 3, 3, setItemAction},
    {"--sort", 1, 1, sortAction},
    {"--syntax", 0, 0, runSyntax},
    {"--update", 0, 0, updateAction},
}};

} // namespace

const ActionEntry* findAction(std::string_view name) {
    for (const ActionEntry& entry : kActions)
        if (name == entry.name) return &entry;
    return nullptr;
}

} // namespace tabulaform
