/*
 * The table of the host program's actions, searched by name. It lists only actions
 * the engine can already serve; each later operation adds its row here.
 */
#include "program/actions.h"

#include <array>

#include "program/order_actions.h"
#include "program/row_actions.h"

namespace tabulaform {
namespace {

const std::array<ActionEntry, 6> kActions{{
    {"--data", 0, 0, dataAction},
    {"--delete", 1, 1, deleteRowAction},
    {"--filter", 1, 1, filterAction},
    {"--insert", 1, 1, insertRowAction},
    {"--set", 3, 3, setItemAction},
    {"--sort", 1, 1, sortAction},
}};

} // namespace

const ActionEntry* findAction(std::string_view name) {
    for (const ActionEntry& entry : kActions)
        if (name == entry.name) return &entry;
    return nullptr;
}

} // namespace tabulaform
