/*
 * The throwaway PostgreSQL cluster (see pg_cluster.h), made on first use and removed
 * by a GoogleTest environment at the end of the program.
 */
#include "tests/db/pg_cluster.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Holds a blank, a single quote and a double quote, so whatever passes it on has to quote it
// properly. start() spells the same password again in the conninfo, with the single quote escaped
// for libpq; the two must change together.
constexpr const char* kPassword = "s3cret pw'\"x";
constexpr int kStartAttempts = 8;

// The server binaries: the newest /usr/lib/postgresql/N/bin that has initdb.
std::string serverBinaries() {
    std::string best;
    long bestVersion = -1;
    std::error_code ec;
    // With the error code a missing directory gives an empty loop, not an exception, and so an
    // empty result. Versions compare as numbers: 16 beats 9, which it would not as text.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::string bin = entry.path().string() + "/bin";
        const long version = std::strtol(entry.path().filename().c_str(), nullptr, 10);
        if (version <= bestVersion || !std::filesystem::exists(bin + "/initdb")) continue;
        best = bin;
        bestVersion = version;
    }
    return best;
}

struct Cluster {
    std::string dir;
    std::string conninfo;
    std::string failure;
    std::string runAs;   // "runuser -u postgres -- " as root
    std::string bin;
    std::string port;
    bool started = false;

    // Gives 0 only when the command succeeded. The shell parses the text, so arguments with blanks
    // need their own quotes, and its output is dropped, which is why a failed server start is
    // explained from the log file.
    int run(const std::string& command) const { return std::system((runAs + command + " >/dev/null 2>&1").c_str()); }

    // Leaves either started with port and conninfo filled, or failure filled and started false. An
    // early return may leave the directory behind; cluster() then calls stop() to remove it.
    void start() {
        bin = serverBinaries();
        if (bin.empty()) {
            failure = "PostgreSQL server binaries are not installed";
            return;
        }
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char pattern[] = "/tmp/zvpg.XXXXXX";
        if (!mkdtemp(pattern)) { failure = "no temporary directory"; return; }
        dir = pattern;
        {
            std::ofstream pw(dir + "/pw");
            pw << kPassword << "\n";
        }
        // mkdtemp makes the directory accessible to its owner alone, so it and the password file
        // must change hands before a command runs as postgres.
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw) { failure = "running as root and there is no postgres user"; return; }
            if (chown(dir.c_str(), pw->pw_uid, pw->pw_gid) != 0 ||
                chown((dir + "/pw").c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                failure = "cannot hand the directory to the postgres user";
                return;
            }
            runAs = "runuser -u postgres -- ";
        }
        if (run(bin + "/initdb -D " + dir + "/data -U zvtest --pwfile=" + dir +
                "/pw -A scram-sha-256 --auth-local=trust -E UTF8 --no-locale -N") != 0) {
            failure = "initdb failed";
            return;
        }
        // The free port is only free when it was asked for: a server of another test
        // program may bind it before ours does. Then ours is started on a new one.
        for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
            const int candidate = freePort();
            if (candidate == 0) { failure = "no free port on 127.0.0.1"; return; }
            // Each attempt needs a fresh log: an "Address already in use" left from an earlier one
            // would make a different failure look like another lost port.
            std::filesystem::remove(dir + "/log");
            const std::string options = "-k " + dir + " -p " + std::to_string(candidate) +
                                        " -c listen_addresses=127.0.0.1 -c fsync=off";
            // The single quotes keep all server options together as the one value of -o. With -w a
            // result of 0 means the server already accepts connections, so conninfo is usable at
            // once.
            if (run(bin + "/pg_ctl -D " + dir + "/data -l " + dir + "/log -w -t 60 -o '" + options +
                    "' start") == 0) {
                started = true;
                port = std::to_string(candidate);
                conninfo = "host=127.0.0.1 port=" + port +
                           " dbname=postgres user=zvtest password='s3cret pw\\'\"x'";
                return;
            }
            const std::string log = readLog();
            // Only a lost port is worth another attempt; any other error would come back on each
            // port, so it ends the loop with the log as the reason.
            if (log.find("Address already in use") == std::string::npos) {
                failure = "the server did not start:\n" + log;
                return;
            }
        }
        failure = "the server found no free port in " + std::to_string(kStartAttempts) + " attempts";
    }

    // The server's log (its last lines), for a failure that says why.
    std::string readLog() const {
        std::ifstream in(dir + "/log");
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        constexpr size_t kTail = 2000;
        return text.size() > kTail ? text.substr(text.size() - kTail) : text;
    }

    // Can be called twice, as happens after a failed start: started and dir are reset, so the
    // second call does nothing. The server has to stop before its files go; immediate mode skips
    // the clean shutdown, since the data is deleted anyway.
    void stop() {
        if (started) run(bin + "/pg_ctl -D " + dir + "/data -m immediate -w stop");
        started = false;
        if (!dir.empty()) std::filesystem::remove_all(dir);
        dir.clear();
    }

    // The address is zeroed, so bind gets port 0 and the kernel picks a free port, which
    // getsockname reads back. The socket is closed before returning, so the port is not reserved.
    // Returns 0 on failure.
    static int freePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int found = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            found = ntohs(a.sin_port);
        close(s);
        return found;
    }
};

Cluster theCluster;
bool tried = false;

Cluster& cluster() {
    if (tried) return theCluster;
    // Set before the start, so a failed start is not repeated by each later call; they all see the
    // same failure text.
    tried = true;
    theCluster.start();
    if (!theCluster.started) {
        theCluster.stop();
        std::fprintf(stderr, "no PostgreSQL server could be started: %s\n", theCluster.failure.c_str());
    }
    return theCluster;
}

class ClusterEnvironment : public ::testing::Environment {
public:
    void TearDown() override { theCluster.stop(); }
};

// Registered during static initialization, before the tests run. GoogleTest owns and deletes the
// object. It overrides TearDown alone, so a program that never asks for the cluster starts no
// server.
[[maybe_unused]] const auto* registered = ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);

}  // namespace

const std::string& pgClusterConninfo() { return cluster().conninfo; }
const std::string& pgClusterStartFailure() { return cluster().failure; }
const std::string& pgClusterPort() { return cluster().port; }
const char* pgClusterPassword() { return kPassword; }
