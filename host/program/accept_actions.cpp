/*
 * The acceptance action of the host program (see accept_actions.h), as a person does
 * it: the item is made current, the text goes into its editor, and the control is
 * asked to accept it (in query mode a criterion, on a criteria row). A refused text is a failed action: the engine's message box has
 * printed why, and the refused edit is taken back so that the item keeps its value and
 * the next action starts from no pending text.
 */
#include "host/program/accept_actions.h"

#include "host/program/action_args.h"
#include "host/shr/wstr.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_columns.h"
#include "tf_current.h"
#include "tf_window.h"

namespace tabulaform {

namespace {

ActionOutcome refused(long answer, std::u16string message) {
    ActionOutcome o;
    o.ok = false;
    o.answer = answer;
    o.message = std::move(message);
    return o;
}

constexpr uint32_t kMsgAcceptText = 0x53A;

}  // namespace

ActionOutcome acceptAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readRowNumber(args[0], row)) return failedAction("--accept: '" + args[0] + "' is not a row number");
    const int32_t column = columnOfWord(session.window, args[1]);
    if (column <= 0 || tfGetColumnType(session.window, column) < 0) return failedAction("--accept: no column " + args[1]);
    switch (tfSetCurrentRowCol(session.window, row, column)) {
    case 0: break;
    case -1:
        // In range, the move was refused: by the row-change event, say.
        if (row >= 1 && row <= primaryRowCount(session.window))
            return failedAction("--accept: the item at row " + args[0] + ", column " + args[1] +
                                " could not be made current");
        return failedAction("--accept: no row " + args[0]);
    case -4: return failedAction("--accept: column " + args[1] + " has no column object in the tab order");
    default: return failedAction("--accept: the item at row " + args[0] + ", column " + args[1] + " cannot be edited");
    }
    const std::u16string text = zvshrUtf8ToUtf16(args[2]);
    if (tfSetCurrentText(session.window, text.c_str()) != 0)
        return failedAction("--accept: the item at row " + args[0] + ", column " + args[1] + " cannot be edited");
    const auto answer = tfSendMessage(session.window, kMsgAcceptText, 0, 0);
    if (answer == 1) return ActionOutcome{};
    // A shown report keeps a refused text in its editor for the user: take it back
    // as Escape does (a window-less report lets go of it by itself).
    tfSendMessage(session.window, WM_KEYDOWN, VK_ESCAPE, 0);
    return refused(long(answer), u"--accept: the text was refused");
}

} // namespace tabulaform
