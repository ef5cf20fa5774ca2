/*
 * The loopback staff service's process (staff_service.py under Debian's Python),
 * started over an SQLite file and ended by its process id; shared by the
 * web-service tests' fixture and the web-service benchmark.
 */
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace wstest {

// Starts the service over `database` (TF_SOURCE_DIR locates the script); its process
// id, -1 when it could not start. The service prints its port first: it goes to
// `port` (0 when nothing was read).
inline pid_t startStaffService(const std::string& database, int* port) {
    *port = 0;
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = std::string(TF_SOURCE_DIR) + "/tests/ws/staff_service.py";
    char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(database.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    *port = std::atoi(line.c_str());
    return pid;
}

// Ends a service started above (nothing for -1).
inline void stopStaffService(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace wstest
