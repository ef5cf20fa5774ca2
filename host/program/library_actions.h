/*
 * The host program's library actions: --save-library LIB ENTRY [COMMENT] keeps the
 * report's compiled definition as an entry of a report library, and --load-library LIB
 * ENTRY puts the report loaded from such an entry, set up like the compiled one, in
 * its place for the actions that follow. An entry name without "." gets ".tfo".
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome saveLibraryAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome loadLibraryAction(HostSession& session, const std::vector<std::string>& args);

} // namespace tabulaform
