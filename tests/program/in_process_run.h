/*
 * The host program run inside the test's own process on its words, with a text as
 * its standard input: what the run gives is what a run of the built binary gives.
 */
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "tests/tools/host_binary.h"

namespace programtest {

inline testtools::HostRun runInProcess(const std::vector<std::string>& words, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = tabulaform::runHostProgram(words, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace programtest
