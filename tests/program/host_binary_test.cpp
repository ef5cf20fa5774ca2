// The built host program as a subprocess: exit statuses, standard input, and the
// split between standard output and standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the binary with the words, `input` on standard input; both outputs are
// caught in files so that neither pipe can block the other.
Result runBinary(const std::vector<std::string>& words, const std::string& input) {
    char dir[] = "/tmp/tabulaform-test-XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string base = dir;
    std::ofstream(base + "/in", std::ios::binary) << input;
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen((base + "/in").c_str(), "rb", stdin);
        std::freopen((base + "/out").c_str(), "wb", stdout);
        std::freopen((base + "/err").c_str(), "wb", stderr);
        std::vector<char*> argv;
        std::string program = TF_BINARY_DIR "/tabulaform";
        argv.push_back(program.data());
        std::vector<std::string> copy = words;
        for (std::string& w : copy) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(base + "/out");
    r.err = slurp(base + "/err");
    for (const char* name : {"/in", "/out", "/err"}) std::remove((base + name).c_str());
    rmdir(dir);
    return r;
}

TEST(HostBinary, ExitStatusesAndStreams) {
    const std::string good = "release 11;\ntable(column=(type=long name=a dbname=\"a\"))\n";
    Result ok = runBinary({"-"}, good);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out + ok.err, "");

    Result keepGoing = runBinary({"-", "--keep-going"}, good);
    EXPECT_EQ(keepGoing.status, 0);

    Result bad = runBinary({"-"}, "release 11;\r\ndetail(height=1 width=2)\r\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "Line 2  Column 17: incorrect syntax.\n");

    Result usage = runBinary({}, "");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_NE(usage.err.find("usage: tabulaform"), std::string::npos);

    EXPECT_EQ(runBinary({"-", "--bogus", "\\--value"}, good).status, 2);
    EXPECT_EQ(runBinary({"-", "stray"}, good).status, 2);
}

TEST(HostBinary, CompilesEveryExample) {
    for (const char* name : {"orders.tfs", "employees.tfs"}) {
        Result r = runBinary({std::string(TF_SOURCE_DIR "/examples/") + name}, "");
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "") << name;
    }
}

} // namespace
