/*
 * The --crosstab-dialog action (see crosstab_action.h), over tfCrosstabDLG.
 */
#include "host/program/crosstab_action.h"

#include "host/program/action_args.h"
#include "tf_dialogs.h"
#include "tf_window.h"

namespace tabulaform {

// Runs the dialog, then fetches the window's record again, because a redefined crosstab is a new
// report. The refresh precedes the answer check, so it happens on failure too.
ActionOutcome crosstabDialogAction(HostSession& session, const std::vector<std::string>&) {
    const int32_t answer = tfCrosstabDLG(session.window);
    session.record = tfGetProgram(session.window);
    if (answer != 1) return failedAction("--crosstab-dialog: the crosstab was not redefined");
    return {};
}

} // namespace tabulaform
