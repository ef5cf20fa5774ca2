/*
 * The update action of the host program (see update_actions.h): the control's
 * message 0x518 sends the changes on the --db connection, which the program then
 * commits or rolls back.
 */
#include "host/program/update_actions.h"

#include <string>

#include "host/db/dbi.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

constexpr uint32_t kMsgUpdate = 0x518;

// Whether the report sends its changes to web-service methods, which need no database.
bool updatesThroughWebService(HostSession& session) {
    for (const char16_t* request :
         {u"tabulaform.table.delete.type", u"tabulaform.table.insert.type", u"tabulaform.table.update.type"}) {
        char16_t* answer = tfDescribe(session.window, request);
        const bool webService = answer && std::u16string(answer) == u"WS";
        if (answer) tfStgFree(session.window, answer);
        if (webService) return true;
    }
    return false;
}

} // namespace

ActionOutcome updateAction(HostSession& session, const std::vector<std::string>&) {
    ActionOutcome o;
    if (session.transaction == nullptr && updatesThroughWebService(session)) {
        // Each call stands alone: nothing to commit or roll back.
        o.answer = int32_t(tfSendMessage(session.window, kMsgUpdate, 0, 0));
        o.ok = o.answer == 0;
        return o;
    }
    if (session.transaction == nullptr) {
        o.ok = false;
        o.message = u"--update: no database is connected (give --db first)";
        return o;
    }
    const int32_t answer = int32_t(tfSendMessage(session.window, kMsgUpdate, 0, 0));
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
