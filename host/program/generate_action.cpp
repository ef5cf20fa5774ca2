/*
 * The host program's --generate (see generate_action.h).
 */
#include "host/program/generate_action.h"

#include "host/program/action_args.h"

#include <ostream>

#include "host/program/console_text.h"
#include "host/program/report_setup.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_database.h"
#include "tf_syntax.h"

namespace tabulaform {
namespace {

// The type code of an argument's type word, 0 for a word that is none.
uint8_t argumentType(const std::string& word) {
    // The position of a word is its code: "number" at index 0 gives 1, "string" at index 2 gives
    // 3, "decimallist" at index 11 gives 12. A new word in the middle would shift the codes after
    // it, and the loop bound has to match the table's length. The match is exact and
    // case-sensitive.
    static const char* const words[] = {"number", "numberlist", "string", "stringlist", "datetime", "datetimelist",
                                        "date", "datelist", "time", "timelist", "decimal", "decimallist"};
    for (uint8_t i = 0; i < 12; ++i)
        if (word == words[i]) return uint8_t(i + 1);
    return 0;
}

} // namespace

// The session keeps its current report until the generated one is compiled and set up, so a
// failure on the way leaves it in place. The definition is printed before it is compiled, so one
// that does not compile can still be read in the output.
ActionOutcome generateAction(HostSession& session, const std::vector<std::string>& args) {
    if (session.transaction == nullptr) return failedAction(u"--generate: no database is connected (--db CONN first)", true);
    // STYLE and SQL must both be present: the subtraction is unsigned and would wrap with fewer
    // than two words.
    std::vector<TFSyntaxArg> arguments(args.size() - 2);
    for (size_t i = 2; i < args.size(); ++i) {
        // The split is at the last colon, so a name may hold colons itself: "a:b:date" is the name
        // "a:b" with the type "date".
        const size_t colon = args[i].rfind(':');
        const std::u16string name = zvshrUtf8ToUtf16(colon == std::string::npos ? "" : args[i].substr(0, colon));
        const uint8_t type = colon == std::string::npos ? 0 : argumentType(args[i].substr(colon + 1));
        if (name.empty() || name.size() >= std::size(arguments[0].name) || type == 0)
            return failedAction(zvshrUtf8ToUtf16("--generate: '" + args[i] + "' is not NAME:TYPE"), true);
        TFSyntaxArg& a = arguments[i - 2];
        // Clearing the record also ends the name, since copy() writes no terminating zero; the
        // length check above leaves room for one.
        a = {};
        name.copy(a.name, name.size());
        a.type = type;
    }
    TFSyntaxArgList list{0, int16_t(arguments.size()), arguments.data()};
    const std::u16string style = zvshrUtf8ToUtf16(args[0]);
    const std::u16string sql = zvshrUtf8ToUtf16(args[1]);
    ZVHeap* heap = zvshrHeapCreate(0);
    char16_t error[TF_SYNTAX_ERROR_CHARS] = {};
    char16_t* text = tfSyntaxFromSQL(heap, 0, session.transaction, sql.c_str(), arguments.empty() ? nullptr : &list,
                                     style.c_str(), error);
    if (text == nullptr) {
        zvshrHeapDestroy(heap);
        return failedAction(error[0] ? std::u16string(error) : u"--generate: no definition was generated");
    }
    // The definition is copied out first, because the heap it was generated with goes next.
    const std::u16string definition = text;
    zvshrHeapDestroy(heap);
    writeText(session.out, definition);
    session.out << '\n';
    char16_t compileError[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition.c_str(), compileError, nullptr, 0);
    if (record == nullptr) return failedAction(compileError);
    HWND__* control = setUpReport(record, session.frame);
    if (control == nullptr) {
        tfFree(record);
        return failedAction(u"--generate: the generated report could not be set up");
    }
    // The old window goes only once its replacement exists. The new control is then given the
    // session's transaction, which it needs for its own database work.
    DestroyWindow(session.window);
    session.window = control;
    session.record = record;
    tfSetTrans(session.window, session.transaction);
    return {};
}

} // namespace tabulaform
