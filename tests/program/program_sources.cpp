// The host program is an executable, not a library: its sources (all but main.cpp)
// are compiled into this test so that runHostProgram can be driven in-process. The
// built binary itself is tested as a subprocess in host_binary_test.cpp.
#include "host/program/actions.cpp"
#include "host/program/command_line.cpp"
#include "host/program/console_text.cpp"
#include "host/program/host_program.cpp"
#include "host/program/prompt_printer.cpp"
