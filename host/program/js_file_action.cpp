/*
 * The --js-file action (js_file_action.h).
 */
#include "host/program/js_file_action.h"

#include <cstdio>
#include <sstream>

#include "host/program/action_args.h"
#include "host/shr/wstr.h"
#include "tf_web.h"

namespace tabulaform {

// Builds the engine's option array from a comma list and lets the export write the file. An
// unknown word ends the action before the export is called, so nothing is written for a partly
// valid list.
ActionOutcome jsFileAction(HostSession&, const std::vector<std::string>& args) {
    static const struct {
        const char* word;
        int option;
    } kParts[] = {{"common", TF_JS_COMMON},         {"date", TF_JS_DATE},
                  {"number", TF_JS_NUMBER},         {"string", TF_JS_STRING},
                  {"events", TF_JS_CLIENT_EVENTS}, {"scriptable", TF_JS_SCRIPTABLE}};
    int32_t options[TF_JS_OPTION_COUNT] = {};
    options[TF_JS_JAVASCRIPT40] = 1;
    // Words must match exactly, blanks included: "date, number" fails on " number". An empty PARTS
    // yields no words and leaves only the script language option on.
    std::istringstream parts(args.size() > 1 ? args[1] : "common,date,number,string");
    for (std::string part; std::getline(parts, part, ',');) {
        bool known = false;
        for (const auto& p : kParts)
            if (part == p.word) {
                options[p.option] = 1;
                known = true;
            }
        if (!known) return failedAction("--js-file: unknown part '" + part + "'", true);
    }
    const int32_t result = tfGenJSFile(zvshrUtf8ToUtf16(args[0]).c_str(), options);
    if (result == 0) return {};
    char text[32];
    // The cast prints a negative answer as its 32-bit pattern, so -1 reads 0xFFFFFFFF.
    std::snprintf(text, sizeof text, "--js-file: 0x%08X", unsigned(result));
    return failedAction(std::string(text));
}

} // namespace tabulaform
