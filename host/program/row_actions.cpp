/*
 * Row actions of the host program (see row_actions.h). Each goes through the
 * engine's exports on the report's control window: the control's messages for rows
 * (0x520 insert, 0x51B delete), the typed item setters and Describe (the rows' texts
 * and their count); a word that does not read is a failed action with the program's
 * own message.
 */
#include "host/program/row_actions.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "host/program/action_args.h"
#include "host/program/console_text.h"
#include "host/program/typed_value.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_columns.h"
#include "tf_items.h"
#include "tf_requests.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

constexpr uint32_t kMsgDeleteRow = 0x51B;
constexpr uint32_t kMsgInsertRow = 0x520;

ActionOutcome answered(long answer, bool ok) {
    ActionOutcome o;
    o.ok = ok;
    o.answer = answer;
    return o;
}

// Stores the value through the setter of its kind; the null value as a null text.
int16_t setItem(HWND__* window, int32_t row, int32_t column, const TypedValue& value) {
    if (value.isNull) return tfSetItemString(window, row, column, nullptr);
    switch (value.kind) {
    case 1: return tfSetItemString(window, row, column, value.text.c_str());
    case 2: return tfSetItemDouble(window, row, column, value.number);
    case 3: case 4: case 5: return tfSetItemDateTime(window, row, column, &value.dateTime);
    case 10: return tfSetItemDecimal(window, row, column, &value.decimal);
    case 12: return tfSetItemLong(window, row, column, value.longValue);
    case 13: return tfSetItemULong(window, row, column, value.ulongValue);
    default: return -5;
    }
}

} // namespace

ActionOutcome insertRowAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t before = 0;
    if (!readRowNumber(args[0], before)) return failedAction("--insert: '" + args[0] + "' is not a row number");
    const int32_t row = int32_t(tfSendMessage(session.window, kMsgInsertRow, 0, before));
    return answered(row, row > 0);
}

ActionOutcome deleteRowAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readRowNumber(args[0], row)) return failedAction("--delete: '" + args[0] + "' is not a row number");
    const int32_t answer = int32_t(tfSendMessage(session.window, kMsgDeleteRow, 0, row));
    return answered(answer, answer == 1);
}

ActionOutcome setItemAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t row = 0;
    if (!readRowNumber(args[0], row)) return failedAction("--set: '" + args[0] + "' is not a row number");
    const int32_t column = columnOfWord(session.window, args[1]);
    const int32_t type = column > 0 ? tfGetColumnType(session.window, column) : -2;
    if (column <= 0 || type < 0) return failedAction("--set: no column " + args[1]);
    TypedValue value;
    if (!readTypedValue(args[2], type, value))
        return failedAction("--set: '" + args[2] + "' is not a value of column " + args[1]);
    const int16_t answer = setItem(session.window, row, column, value);
    return answered(answer, answer == 0);
}

ActionOutcome dataAction(HostSession& session, const std::vector<std::string>&) {
    const int32_t rows = primaryRowCount(session.window);
    char16_t* answer = rows >= 0 ? tfDescribe(session.window, u"tabulaform.data") : nullptr;
    if (!answer) return failedAction("--data: the report cannot answer Describe");
    // The rows come separated by CR LF; the console gets them as lines. A line break
    // inside an item stays in the output as a line break of its own: nothing of any
    // row is dropped. The answer is converted and written a piece at a time (a piece
    // never ends inside a surrogate pair or a CR LF), each CR LF closed up to LF: in
    // UTF-8 a CR byte is only ever a CR.
    if (rows > 0) {
        constexpr size_t kPieceUnits = 64 * 1024;
        const std::u16string_view text(answer);
        std::string lines;
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.size(), start + kPieceUnits);
            while (end < text.size() && (text[end - 1] == u'\r' || (text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF)))
                ++end;
            lines.clear();
            zvshrAppendUtf8(lines, text.substr(start, end - start));
            // Each stretch up to a CR moves down over the CRs dropped before it.
            char* bytes = lines.data();
            const size_t size = lines.size();
            size_t kept = 0;
            for (size_t from = 0; from < size;) {
                const void* cr = std::memchr(bytes + from, '\r', size - from);
                const size_t at = cr ? size_t(static_cast<const char*>(cr) - bytes) : size;
                const size_t upto = at < size && !(at + 1 < size && bytes[at + 1] == '\n') ? at + 1 : at;
                std::memmove(bytes + kept, bytes + from, upto - from);
                kept += upto - from;
                from = at < size ? at + 1 : size;
            }
            session.out.write(bytes, std::streamsize(kept));
            start = end;
        }
        session.out.put('\n');
    }
    tfStgFree(session.window, answer);
    return answered(rows, true);
}

} // namespace tabulaform
