/*
 * The host program as a function of its words and streams, so that main() only
 * binds it to the process: `tabulaform DEFINITION-FILE [--keep-going] [ACTION ...]`.
 */
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace tabulaform {

// Exit statuses of the host program.
enum ExitStatus : int { EXIT_OK = 0, EXIT_FAILED = 1, EXIT_USAGE = 2 };

// Runs the program over `words` (the arguments after the program name): compiles the
// definition (`-` reads it from `in`) and runs the actions left to right on the report.
// Answers and data go to `out`, messages to `err`. Answers the exit status. The only
// word "--help" prints the usage with every action to `out`.
int runHostProgram(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace tabulaform
