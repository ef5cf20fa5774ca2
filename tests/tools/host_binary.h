// The built host program run as a process of its own for a test: its exit status and
// what it wrote to standard output and standard error, both caught in files so that
// neither pipe can block the other.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testtools {

struct HostRun {
    int status = -1;   // the exit status; -1 when the program did not exit
    std::string out;
    std::string err;
};

inline std::string slurpFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs `tabulaform WORDS...` with `input` on standard input.
inline HostRun runHostProgram(const std::vector<std::string>& words, const std::string& input = "") {
    char dir[] = "/tmp/tabulaform-run-XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string base = dir;
    std::ofstream(base + "/in", std::ios::binary) << input;
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen((base + "/in").c_str(), "rb", stdin);
        std::freopen((base + "/out").c_str(), "wb", stdout);
        std::freopen((base + "/err").c_str(), "wb", stderr);
        std::string program = TF_BINARY_DIR "/tabulaform";
        std::vector<std::string> copy = words;
        std::vector<char*> argv{program.data()};
        for (std::string& w : copy) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    HostRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurpFile(base + "/out");
    run.err = slurpFile(base + "/err");
    for (const char* name : {"/in", "/out", "/err"}) std::remove((base + name).c_str());
    rmdir(dir);
    return run;
}

} // namespace testtools
