/*
 * The acceptance action of the host program (see accept_actions.h). A refused text is
 * a failed action: the engine's message box has printed why, and the item keeps its
 * value.
 */
#include "program/accept_actions.h"

#include <charconv>

#include "shr/wstr.h"
#include "tf_accept.h"
#include "tf_datastore.h"

namespace tabulaform {
namespace {

ActionOutcome failed(const std::string& text) {
    ActionOutcome o;
    o.ok = false;
    o.message = zvshrUtf8ToUtf16(text);
    return o;
}

bool readNumber(const std::string& word, int32_t& out) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return !word.empty() && result.ec == std::errc() && result.ptr == word.data() + word.size() && out >= 0;
}

} // namespace

ActionOutcome acceptAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readNumber(args[0], row)) return failed("--accept: '" + args[0] + "' is not a row number");
    int32_t column = 0;
    if (!readNumber(args[1], column)) column = DS_FindColumn(session.record, zvshrUtf8ToUtf16(args[1]).c_str());
    if (column <= 0 || column > DS_ColumnCount(session.record)) return failed("--accept: no column " + args[1]);
    const std::u16string text = zvshrUtf8ToUtf16(args[2]);
    const int32_t answer = DS_AcceptText(session.record, row, column, text.c_str());
    if (answer == 1) return ActionOutcome{};
    if (answer == -1) return failed("--accept: no row " + args[0]);
    if (answer == -2) return failed("--accept: column " + args[1] + " has no column object");
    ActionOutcome o;
    o.ok = false;
    o.answer = answer;
    o.message = u"--accept: the text was refused";
    return o;
}

} // namespace tabulaform
