/*
 * The host program's action table: each action (a word beginning with "--") runs one
 * step on the program's report. Later work adds rows to the table; the command line
 * and the runner only go through it.
 */
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct TFReportRecord;

namespace tabulaform {

// What an action works on: the report compiled from the definition and the two
// streams (answers and data to `out`, messages to `err`).
struct HostSession {
    TFReportRecord* record = nullptr;
    std::ostream& out;
    std::ostream& err;
};

// The result of one action: on failure the engine's message text, or, when it gave
// none, its answer (printed as "ACTION: ANSWER").
struct ActionOutcome {
    bool ok = true;
    long answer = 0;
    std::u16string message;
};

using ActionFunction = ActionOutcome (*)(HostSession& session, const std::vector<std::string>& args);

struct ActionEntry {
    const char* name;      // "--syntax" ...
    size_t minArgs;
    size_t maxArgs;
    ActionFunction run;
};

// The entry of an action word, or null for a word that names no action.
const ActionEntry* findAction(std::string_view name);

} // namespace tabulaform
