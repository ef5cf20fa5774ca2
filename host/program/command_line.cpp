/*
 * Parsing of the host program's words: DEFINITION-FILE [--keep-going] [ACTION ...].
 * An action's arguments are the words that follow it up to the next word beginning
 * with "--"; a value that itself begins with "--" is written "\--..." and loses the
 * backslash here.
 */
#include "host/program/command_line.h"

#include "host/program/actions.h"
#include "host/program/input_actions.h"

namespace tabulaform {
namespace {

bool startsAction(const std::string& word) { return word.rfind("--", 0) == 0; }

// "\--x" stands for the value "--x"; every other word is itself.
std::string unescape(const std::string& word) {
    if (word.rfind("\\--", 0) == 0) return word.substr(1);
    return word;
}

CommandLineResult usage(std::string text) {
    CommandLineResult r;
    r.usageError = std::move(text);
    return r;
}

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& words) {
    if (words.empty()) return usage("no definition file given");
    if (startsAction(words[0])) return usage("the definition file must come first, not " + words[0]);

    CommandLine line;
    line.definitionPath = unescape(words[0]);
    size_t at = 1;
    if (at < words.size() && words[at] == "--keep-going") {
        line.keepGoing = true;
        ++at;
    }
    for (; at < words.size(); ++at) {
        const std::string& word = words[at];
        if (startsAction(word)) {
            const ActionEntry* entry = findAction(word);
            if (!entry) return usage("unknown action " + word);
            line.actions.push_back(ActionCall{entry, word, {}});
            continue;
        }
        if (line.actions.empty()) return usage("'" + word + "' is not an action");
        line.actions.back().args.push_back(unescape(word));
    }
    // The switches of the whole run stand first, before the window.
    auto isSwitch = [](const ActionCall& call) {
        return call.name == "--ink-unavailable" || call.name == "--ink-stand-in";
    };
    size_t first = 0;
    while (first < line.actions.size() && isSwitch(line.actions[first])) ++first;
    for (size_t i = first; i < line.actions.size(); ++i) {
        if (i > first && line.actions[i].name == "--window") return usage("--window must be the first action");
        if (isSwitch(line.actions[i])) return usage(line.actions[i].name + " must come before the other actions");
    }
    const bool framed = first < line.actions.size() && line.actions[first].name == "--window";
    line.framed = framed;
    line.switches = first;
    for (const ActionCall& call : line.actions) {
        size_t n = call.args.size();
        if (n < call.action->minArgs || n > call.action->maxArgs)
            return usage(call.name + ": wrong number of arguments (" + std::to_string(n) + ")");
        if (call.action->needsWindow && !framed) return usage(call.name + " needs --window first");
        std::string unknown;
        if (call.action->run == keyAction && !readKeys(call.args, &unknown))
            return usage(unknown.empty() ? "--key: no key given" : "--key: unknown key " + unknown);
    }
    CommandLineResult r;
    r.line = std::move(line);
    return r;
}

} // namespace tabulaform
