/*
 * Starting, resetting and ending the loopback staff service.
 */
#include "tests/ws/staff_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/shr/wstr.h"
#include "tests/ws/staff_process.h"

namespace wstest {

namespace {

// Returns what the command wrote to standard output. The exit status is dropped, so a command that
// failed and one that printed nothing both give an empty string.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// reset() puts this text between double quotes of a shell command, so the SQL uses single quotes
// and has to stay free of double quotes, dollar signs and backticks.
constexpr const char* kRows =
    "DELETE FROM staff;"
    "INSERT INTO staff VALUES (7, 'na<me>&7', '1234.50', '2024-03-04 10:11:12');"
    "INSERT INTO staff VALUES (8, 'é', '900.00', '2023-01-02 00:00:00');"
    "INSERT INTO staff VALUES (9, 'Bo', '1500.25', '2022-05-06 07:08:09');"
    "INSERT INTO staff VALUES (10, 'Cy', '1000.00', '2021-12-31 23:59:59');"
    "INSERT INTO staff VALUES (11, NULL, '50.00', NULL);";

class Environment : public ::testing::Environment {
public:
    void TearDown() override {
        stopStaffService(server.pid);
        server.pid = -1;
        if (!server.database.empty()) {
            std::filesystem::remove(server.database);
            std::filesystem::remove(server.database + ".requests");
        }
    }
    StaffServer server;
};
Environment* environment = nullptr;

}  // namespace

std::u16string StaffServer::url16() const { return zvshrUtf8ToUtf16(url()); }

std::string StaffServer::query(const std::string& sql) const {
    return run("sqlite3 '" + database + "' \"" + sql + "\"");
}

void StaffServer::reset() const {
    run("sqlite3 '" + database + "' \"" + kRows + "\"");
    // Opening with trunc empties the request log, or creates it when the service has not logged
    // yet.
    std::ofstream(database + ".requests", std::ios::trunc);
}

std::string StaffServer::requests() const {
    std::ifstream in(database + ".requests");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first call does the work and later calls return the same server. GoogleTest takes ownership
// of the environment, whose TearDown ends the process and removes both files. The table is created
// and filled before the service starts over it.
const StaffServer& staffServer() {
    if (environment != nullptr) return environment->server;
    environment = new Environment;
    ::testing::AddGlobalTestEnvironment(environment);
    StaffServer& s = environment->server;
    // The process id in the name keeps test programs that run at the same time on separate
    // databases.
    s.database = (std::filesystem::temp_directory_path() / ("staff-" + std::to_string(getpid()) + ".db")).string();
    run("sqlite3 '" + s.database +
        "' \"CREATE TABLE staff (id INTEGER PRIMARY KEY, name TEXT, salary TEXT, hired TEXT);\"");
    s.reset();
    s.pid = startStaffService(s.database, &s.port);
    return s;
}

}  // namespace wstest
