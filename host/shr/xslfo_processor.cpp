/*
 * The host's XSL-FO processor run (see xslfo_processor.h): the program found, its
 * argument vector and environment built, the process started in a group of its own
 * with posix_spawn, its output read until it exits or its time runs out, and the
 * temporary output renamed over the target.
 */
#include "host/shr/xslfo_processor.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/shr/wstr.h"

extern char** environ;

namespace {

constexpr char kNoProcessor[] = "no XSL-FO processor";

// The program ZV_FOP names, else "fop" in a directory of the PATH; empty for none.
std::string processorProgram() {
    if (const char* named = std::getenv("ZV_FOP"); named && *named) return access(named, X_OK) == 0 ? named : "";
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        std::string directory(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (directory.empty()) continue;
        const std::string candidate = directory + "/fop";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// A loopback port held bound but never listening, so that every connection to it is
// refused while the processor runs; closed with the holder.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The environment of the processor: this process's, with Java's http, https and
// socks proxies pointed at the refusing port and no host exempted from them.
std::vector<std::string> processorEnvironment(int port) {
    const std::string p = std::to_string(port);
    std::string javaArgs = "-Dhttp.proxyHost=127.0.0.1 -Dhttp.proxyPort=" + p + " -Dhttps.proxyHost=127.0.0.1 -Dhttps.proxyPort=" +
                           p + " -DsocksProxyHost=127.0.0.1 -DsocksProxyPort=" + p +
                           " -Dhttp.nonProxyHosts= -Dhttps.nonProxyHosts= -Djava.net.useSystemProxies=false";
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        if (text.starts_with("JAVA_ARGS=")) {
            javaArgs += " " + std::string(text.substr(10));
            continue;
        }
        environment.emplace_back(text);
    }
    environment.push_back("JAVA_ARGS=" + javaArgs);
    return environment;
}

// The configuration that maps "Cyberbit" to DejaVu Sans, written exclusively (mode
// 0600) at the path; false when it cannot be written.
bool writeFontConfiguration(const std::string& path) {
    static const char* const kFaces[][3] = {
        {"DejaVuSans.ttf", "normal", "normal"},
        {"DejaVuSans-Bold.ttf", "normal", "bold"},
        {"DejaVuSans-Oblique.ttf", "italic", "normal"},
        {"DejaVuSans-BoldOblique.ttf", "italic", "bold"},
    };
    std::string fonts = "<fonts>\n";
    for (const auto& face : kFaces)
        fonts += std::string("<font kerning=\"yes\" embed-url=\"/usr/share/fonts/truetype/dejavu/") + face[0] +
                 "\"><font-triplet name=\"Cyberbit\" style=\"" + face[1] + "\" weight=\"" + face[2] +
                 "\"/></font>\n";
    fonts += "</fonts>\n";
    const std::string text = "<?xml version=\"1.0\"?>\n<fop version=\"1.0\">\n<base>.</base>\n<renderers>\n"
                             "<renderer mime=\"application/pdf\">\n" +
                             fonts + "</renderer>\n<renderer mime=\"application/postscript\">\n" + fonts +
                             "</renderer>\n</renderers>\n</fop>\n";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    return close(fd) == 0 && written;
}

// The processor's [ERROR] and SEVERE lines, one a line.
std::string errorLines(const std::string& output) {
    std::string lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string_view line(output.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find("[ERROR]") != std::string_view::npos || line.find("SEVERE") != std::string_view::npos) {
            if (!lines.empty()) lines += '\n';
            lines += line;
        }
        start = end + 1;
    }
    return lines;
}

struct RunResult {
    bool started = false;
    bool timedOut = false;
    int status = -1;
    std::string output;
};

// Runs the program with the arguments in a process group of its own, its standard
// output and error read together.
RunResult run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
              int timeoutSeconds) {
    RunResult result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return result;
    }
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(-child, SIGKILL);
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, int(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.output.append(chunk, size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    // The output closed: the processor ends (or was killed); a child of it that kept
    // the output open is ended with its group once the time is up.
    while (waitpid(child, &status, result.timedOut ? 0 : WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            kill(-child, SIGKILL);
        } else {
            usleep(20000);
        }
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void setError(std::u16string* errorText, const std::string& text) {
    if (errorText) *errorText = zvshrUtf8ToUtf16(text);
}

}  // namespace

int32_t zvshrXslFoToPdf(const char16_t* foPath, const char16_t* outPath, const ZVXslFoOptions& options,
                        std::u16string* errorText) {
    if (errorText) errorText->clear();
    const std::string program = processorProgram();
    if (program.empty()) {
        setError(errorText, kNoProcessor);
        return -1;
    }
    const std::string input = zvshrUtf16ToUtf8(foPath), target = zvshrUtf16ToUtf8(outPath);
    // The output goes beside the target, so that the rename stays on its file system.
    std::string temporary = target + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(errorText, "the output file cannot be made: " + std::string(std::strerror(errno)));
        return -1;
    }
    // The output gets the permissions of a file made new, not the temporary's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    std::vector<std::string> arguments{program};
    if (options.quiet) arguments.push_back("-q");
    std::string configuration;
    if (options.unicodeFonts) {
        configuration = input + ".xconf";
        unlink(configuration.c_str());
        if (!writeFontConfiguration(configuration)) {
            unlink(temporary.c_str());
            setError(errorText, "the processor's configuration cannot be written");
            return -1;
        }
        arguments.insert(arguments.end(), {"-c", configuration});
    }
    arguments.insert(arguments.end(),
                     {"-fo", input, options.output == ZV_XSLFO_TO_POSTSCRIPT ? "-ps" : "-pdf", temporary});
    RefusingPort refusing;
    const RunResult result = run(arguments, processorEnvironment(refusing.port()), options.timeoutSeconds);
    if (!configuration.empty()) unlink(configuration.c_str());
    const bool made = result.started && !result.timedOut && result.status == 0;
    if (made && rename(temporary.c_str(), target.c_str()) == 0) return 0;
    unlink(temporary.c_str());
    if (!result.started) setError(errorText, "the XSL-FO processor cannot be started: " + program);
    else if (result.timedOut) setError(errorText, "the XSL-FO processor ran out of time");
    else if (made) setError(errorText, "the output file cannot be replaced: " + std::string(std::strerror(errno)));
    else {
        const std::string lines = errorLines(result.output);
        setError(errorText, lines.empty() ? "the XSL-FO processor failed with status " + std::to_string(result.status)
                                          : lines);
    }
    return -1;
}
