/*
 * The acceptance action of the host program (see accept_actions.h): the item is made
 * current, the text put into its editor and accepted, as a user's typing would be. A
 * refused text is a failed action: the engine's message box has printed why, and the
 * item keeps its value.
 */
#include "host/program/accept_actions.h"

#include "host/program/action_args.h"
#include "host/shr/wstr.h"
#include "tf_columns.h"
#include "tf_current.h"
#include "tf_window.h"

namespace tabulaform {

namespace {

constexpr uint32_t kRowCount = 0x528;
constexpr uint32_t kAcceptText = 0x53A;

}  // namespace

ActionOutcome acceptAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readRowNumber(args[0], row)) return failedAction("--accept: '" + args[0] + "' is not a row number");
    const int32_t column = columnOfWord(session.window, args[1]);
    if (column <= 0 || tfGetColumnType(session.window, column) < 0) return failedAction("--accept: no column " + args[1]);
    const std::u16string text = zvshrUtf8ToUtf16(args[2]);
    // The item becomes current through its editor, the text goes into the editor as
    // if typed, and the control accepts it.
    const int16_t moved = tfSetCurrentRowCol(session.window, row, column);
    if (moved == -1 && (row < 1 || row > int32_t(tfSendMessage(session.window, kRowCount, 0, 0))))
        return failedAction("--accept: no row " + args[0]);
    if (moved == -4 || moved == -2) return failedAction("--accept: column " + args[1] + " has no column object");
    int32_t answer = moved == 0 ? tfSetCurrentText(session.window, text.c_str()) : moved;
    if (answer == 0) answer = int32_t(tfSendMessage(session.window, kAcceptText, 0, 0));
    if (answer == 1) return ActionOutcome{};
    ActionOutcome o;
    o.ok = false;
    o.answer = answer;
    o.message = u"--accept: the text was refused";
    return o;
}

} // namespace tabulaform
