/*
 * The host program's actions on the database blob objects of a report's rows:
 * --blob-data ROW COLUMN FILE opens the row's object (as a double click does) and
 * has its server take FILE's bytes as its new stored data (a first line naming the
 * server's program identifier, then its bytes) and report the change, so that the
 * report saves them into the row's item and marks the row modified; --blob-file
 * ROW COLUMN FILE writes the data the row's item holds into FILE; --blob-open ROW
 * COLUMN opens the row's object, made from the object's template or class when the
 * row has none, and prints the engine's answer when it is negative.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome blobDataAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome blobFileAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome blobOpenAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
