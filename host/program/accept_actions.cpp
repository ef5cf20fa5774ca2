/*
 * The acceptance action of the host program (see accept_actions.h). A refused text is
 * a failed action: the engine's message box has printed why, and the item keeps its
 * value.
 */
#include "host/program/accept_actions.h"

#include "host/program/action_args.h"
#include "host/shr/wstr.h"
#include "tf_accept.h"
#include "tf_columns.h"

namespace tabulaform {

ActionOutcome acceptAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readRowNumber(args[0], row)) return failedAction("--accept: '" + args[0] + "' is not a row number");
    const int32_t column = columnOfWord(session.window, args[1]);
    if (column <= 0 || tfGetColumnType(session.window, column) < 0) return failedAction("--accept: no column " + args[1]);
    const std::u16string text = zvshrUtf8ToUtf16(args[2]);
    const int32_t answer = DS_AcceptText(session.record, row, column, text.c_str());
    if (answer == 1) return ActionOutcome{};
    if (answer == -1) return failedAction("--accept: no row " + args[0]);
    if (answer == -2) return failedAction("--accept: column " + args[1] + " has no column object");
    ActionOutcome o;
    o.ok = false;
    o.answer = answer;
    o.message = u"--accept: the text was refused";
    return o;
}

} // namespace tabulaform
