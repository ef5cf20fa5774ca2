/*
 * The host program's OLE actions: --ole-data OBJECT FILE gives the named OLE object
 * FILE's bytes as its stored data (a first line naming the server's program
 * identifier, then the server's bytes), as the load of a report file's OLE data
 * does, its container made when missing; --ole-payload OBJECT FILE writes into FILE
 * what the object's server last took from the report (the stand-in's recording
 * servers keep it under the object's client name).
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome oleDataAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome olePayloadAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
