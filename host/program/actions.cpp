/*
 * The table of the host program's actions, searched by name. It lists only actions
 * the engine can already serve; each later operation adds its row here.
 */
#include "program/actions.h"

#include <array>

namespace tabulaform {
namespace {

const std::array<ActionEntry, 0> kActions{};

} // namespace

const ActionEntry* findAction(std::string_view name) {
    for (const ActionEntry& entry : kActions)
        if (name == entry.name) return &entry;
    return nullptr;
}

} // namespace tabulaform
