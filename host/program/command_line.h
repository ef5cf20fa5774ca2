/*
 * The command line of the host program: the definition file, the keep-going switch
 * and the actions with their arguments, checked against the action table before
 * anything runs, so that a usage error never leaves half the actions done.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tabulaform {

struct ActionEntry;

struct ActionCall {
    const ActionEntry* action = nullptr;
    std::string name;                  // as written, "--" included
    std::vector<std::string> args;     // leading "\" of an escaped "--" value dropped
};

struct CommandLine {
    std::string definitionPath;        // "-" for standard input
    bool keepGoing = false;
    bool framed = false;               // --window comes first (after the switches of the run)
    size_t switches = 0;               // the leading actions that are switches of the whole run
    std::vector<ActionCall> actions;   // left to right
};

struct CommandLineResult {
    std::optional<CommandLine> line;   // set when the words make sense
    std::string usageError;            // set otherwise
};

// Reads the words after the program name. Every action must be in the action table
// and get an argument count it accepts; --window only comes first, or after the
// switches of the whole run (--ink-unavailable, --ink-stand-in), which only stand
// there.
CommandLineResult parseCommandLine(const std::vector<std::string>& words);

} // namespace tabulaform
