/*
 * The update action of the host program (see update_actions.h).
 */
#include "host/program/update_actions.h"

#include "host/db/dbi.h"
#include "tf_update.h"

namespace tabulaform {

ActionOutcome updateAction(HostSession& session, const std::vector<std::string>&) {
    ActionOutcome o;
    if (session.transaction == nullptr) {
        o.ok = false;
        o.message = u"--update: no database is connected (give --db first)";
        return o;
    }
    const int32_t answer = tfDoUpdate(session.record, 0, 0);
    o.answer = answer;
    if (answer == 0) {
        if (zvshrDbiCommit(session.transaction) == 0) return o;
        o.ok = false;
        o.message = u"--update: the commit failed: " + std::u16string(session.transaction->errorText);
        return o;
    }
    // The engine has shown why (the message box prints); nothing of it reached the
    // database.
    zvshrDbiRollback(session.transaction);
    o.ok = false;
    return o;
}

} // namespace tabulaform
