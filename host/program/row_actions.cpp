/*
 * Row actions of the host program (see row_actions.h). Each goes through the
 * engine's exported window-less operations; a word that does not read is a failed
 * action with the program's own message.
 */
#include "host/program/row_actions.h"

#include <ostream>

#include "host/program/action_args.h"
#include "host/program/console_text.h"
#include "host/program/typed_value.h"
#include "host/shr/wstr.h"
#include "tf_datastore.h"
#include "tf_requests.h"

namespace tabulaform {
namespace {

ActionOutcome answered(long answer, bool ok) {
    ActionOutcome o;
    o.ok = ok;
    o.answer = answer;
    return o;
}

} // namespace

ActionOutcome insertRowAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t before = 0;
    if (!readRowNumber(args[0], before)) return failedAction("--insert: '" + args[0] + "' is not a row number");
    int32_t row = DS_InsertRow(session.record, before);
    return answered(row, row > 0);
}

ActionOutcome deleteRowAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readRowNumber(args[0], row)) return failedAction("--delete: '" + args[0] + "' is not a row number");
    int32_t answer = DS_DeleteRow(session.record, row);
    return answered(answer, answer == 1);
}

ActionOutcome setItemAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readRowNumber(args[0], row)) return failedAction("--set: '" + args[0] + "' is not a row number");
    int32_t column = columnOfWord(session.record, args[1]);
    int32_t type = DS_GetColumnType(session.record, column);
    if (column <= 0 || type < 0) return failedAction("--set: no column " + args[1]);
    TypedValue value;
    if (!readTypedValue(args[2], type, value))
        return failedAction("--set: '" + args[2] + "' is not a value of column " + args[1]);
    int32_t answer = value.isNull ? DS_SetItemNull(session.record, row, column)
                                  : DS_SetItem(session.record, row, column, value.data(), value.kind);
    return answered(answer, answer == 0);
}

ActionOutcome dataAction(HostSession& session, const std::vector<std::string>&) {
    int32_t rows = DS_RowCount(session.record);
    char16_t* answer = tfDescribeReport(session.record, u"tabulaform.data");
    if (!answer) return failedAction("--data: the report cannot answer Describe");
    // The rows come separated by CR LF; the console gets one line per row, written
    // at once.
    const std::u16string_view text(answer);
    std::string lines;
    lines.reserve(text.size() + text.size() / 4);
    size_t start = 0;
    for (int32_t r = 0; r < rows; ++r) {
        size_t end = text.find(u"\r\n", start);
        zvshrAppendUtf8(lines, text.substr(start, end == std::u16string_view::npos ? end : end - start));
        lines.push_back('\n');
        if (end == std::u16string_view::npos) break;
        start = end + 2;
    }
    tfReportTextFree(session.record, answer);
    session.out.write(lines.data(), std::streamsize(lines.size()));
    return answered(rows, true);
}

} // namespace tabulaform
