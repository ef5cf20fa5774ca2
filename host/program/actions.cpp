/*
 * The table of the host program's actions, searched by name, in name order. It
 * lists only actions the engine can already serve; each action lives in the file of
 * its family (rows, acceptance, definition requests, database, ordering, update).
 */
#include "program/actions.h"

#include <array>

#include "program/accept_actions.h"
#include "program/db_actions.h"
#include "program/order_actions.h"
#include "program/request_actions.h"
#include "program/row_actions.h"
#include "program/update_actions.h"
#include "program/window_action.h"

namespace tabulaform {
namespace {

const std::array<ActionEntry, 14> kActions{{
    {"--accept", 3, 3, acceptAction},
    {"--data", 0, 0, dataAction},
    {"--db", 1, 1, dbAction},
    {"--delete", 1, 1, deleteRowAction},
    {"--describe", 1, 1, describeAction},
    {"--filter", 1, 1, filterAction},
    {"--insert", 1, 1, insertRowAction},
    {"--modify", 1, 1, modifyAction},
    {"--retrieve", 0, 0xFFFF, retrieveAction},
    {"--set", 3, 3, setItemAction},
    {"--sort", 1, 1, sortAction},
    {"--syntax", 0, 0, syntaxAction},
    {"--update", 0, 0, updateAction},
    {"--window", 0, 0, windowAction},
}};

} // namespace

const ActionEntry* findAction(std::string_view name) {
    for (const ActionEntry& entry : kActions)
        if (name == entry.name) return &entry;
    return nullptr;
}

} // namespace tabulaform
