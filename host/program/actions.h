/*
 * The host program's action table: each action (a word beginning with "--") runs one
 * step on the program's report. Later work adds rows to the table; the command line
 * and the runner only go through it.
 */
#pragma once
#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct HWND__;
struct TFReportRecord;
struct ZVDbiTransaction;

namespace tabulaform {

class AnswerQueue;
class PromptPrinter;

// What an action works on: the control window of the report (the one compiled from
// the definition, or one an action loaded in its place) with its record for the
// entries that take one, the frame of --window it sits in (null without), and the
// two streams (answers and data to `out`, messages to `err`). The database
// connection of --db is the program's, freed after the report.
struct HostSession {
    HWND__* window = nullptr;
    TFReportRecord* record = nullptr;
    HWND__* frame = nullptr;
    std::ostream& out;
    std::ostream& err;
    ZVDbiTransaction* transaction = nullptr;
    AnswerQueue* answers = nullptr;   // what --answer queues for the prompts to come
    const PromptPrinter* prompts = nullptr;   // the prompts printed so far
};

// The result of one action: on failure the engine's message text, or, when it gave
// none, its answer (printed as "ACTION: ANSWER").
// A usage error (a word that does not read as what the action takes) ends the run
// with the usage status.
struct ActionOutcome {
    bool ok = true;
    long answer = 0;
    std::u16string message;
    bool usageError = false;
};

using ActionFunction = ActionOutcome (*)(HostSession& session, const std::vector<std::string>& args);

struct ActionEntry {
    const char* name;       // "--syntax" ...
    size_t minArgs;
    size_t maxArgs;
    ActionFunction run;
    const char* arguments;  // as the usage shows them: "ROW COLUMN VALUE", "" for none
    const char* summary;    // what it does, for the usage
    bool needsWindow = false;   // only after --window
};

// Every action, in name order.
std::span<const ActionEntry> actionTable();

// The entry of an action word, or null for a word that names no action.
const ActionEntry* findAction(std::string_view name);

// The usage of the program: its command line, then every action of the table with its
// arguments and what it does, one line each.
std::string usageText();

} // namespace tabulaform
