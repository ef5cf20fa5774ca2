/*
 * The --html-form action (html_form_action.h).
 */
#include "host/program/html_form_action.h"

#include <fstream>

#include "host/program/action_args.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_web.h"

namespace tabulaform {

// Turns the optional bounds into numbers, has the engine build the form, and writes it out as
// UTF-8 bytes. The file is opened last, so a bad word or a refusal by the engine leaves an
// existing file as it was.
ActionOutcome htmlFormAction(HostSession& session, const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 4 && args.size() != 6)
        return failedAction("--html-form: FIRST and LAST, and FIRSTCOL and LASTCOL, come in pairs", true);
    int32_t bounds[4] = {};
    // Words after FILE and ACTION shift down by two: "5 9" gives {5, 9, 0, 0}, since bounds not
    // given stay 0.
    for (size_t i = 2; i < args.size(); ++i)
        if (!readRowNumber(args[i], bounds[i - 2]))
            return failedAction("--html-form: " + args[i] + " is no row or column number", true);
    char16_t* form = nullptr;
    char16_t* style = nullptr;
    const std::u16string action = zvshrUtf8ToUtf16(args[1]);
    const int32_t answer = tfGenerateHTMLForm(session.window, &form, &style, action.c_str(), bounds[0], bounds[1],
                                              bounds[2], bounds[3], 0);
    if (answer != 0) return failedAction("--html-form: " + std::to_string(answer));
    const std::string text = zvshrUtf16ToUtf8(form ? form : u"");
    tfStgFree(session.window, form);
    tfStgFree(session.window, style);
    std::ofstream out(args[0], std::ios::binary);
    out << text;
    // A failed open is caught here as well, because the stream stays failed through the write and
    // the flush.
    if (!out.flush()) return failedAction("--html-form: " + args[0] + " cannot be written");
    return {};
}

} // namespace tabulaform
