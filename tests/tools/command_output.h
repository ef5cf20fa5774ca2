// Runs a shell command for a test (the independent readers and dump tools) and
// answers what it printed; a command that fails adds "(exit N)" on a line of its
// own, so that no expected output matches it.
#pragma once
#include <cstdio>
#include <string>

namespace testtools {

inline std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) out += "\n(exit " + std::to_string(status) + ")";
    return out;
}

} // namespace testtools
