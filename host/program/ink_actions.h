/*
 * The host program's actions on the ink pictures of a report's rows: --ink-data
 * ROW COLUMN FILE has the column's ink container report FILE's bytes as the row's
 * new ink (as the user's drawing does: the row's item takes them and the row is
 * modified); --ink-file ROW COLUMN FILE writes the row's ink into FILE; --ink-reset
 * ROW COLUMN clears the row's ink (row 0: every row's); --ink-unavailable makes the
 * stand-in ink container refuse to become an ink picture for the run, as a host
 * without ink does, and --ink-stand-in installs the platform's stand-in ink edit
 * control for the run; these two are switches of the run, before every other
 * action. --ink-recognize TEXT has the stand-in ink edit control of the current
 * item report ink written, then its recognition as TEXT.
 */
#pragma once
#include <string>
#include <vector>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome inkDataAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome inkFileAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome inkResetAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome inkUnavailableAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome inkStandInAction(HostSession& session, const std::vector<std::string>& args);
ActionOutcome inkRecognizeAction(HostSession& session, const std::vector<std::string>& args);

// The ink switches of a run turned off again at its end (the engine's own
// ink-unavailable state stays for the process).
class InkSwitches {
public:
    explicit InkSwitches(bool given) : given_(given) {}
    ~InkSwitches();
    InkSwitches(const InkSwitches&) = delete;
    InkSwitches& operator=(const InkSwitches&) = delete;

private:
    bool given_;
};

} // namespace tabulaform
