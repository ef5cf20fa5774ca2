/*
 * The loopback staff service of the web-service tests (staff_service.py), started
 * once per test program on 127.0.0.1 and ended by its process id. Its rows live in
 * an SQLite file of its own, which a test resets with reset() and reads with
 * query().
 */
#pragma once
#include <string>
#include <sys/types.h>

namespace wstest {

struct StaffServer {
    pid_t pid = -1;
    int port = 0;
    std::string database;

    // The base URL, "http://127.0.0.1:PORT/".
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    std::u16string url16() const;
    // Back to the five rows every test starts with; the request log emptied.
    void reset() const;
    // The answer of sqlite3 to a statement over the service's file (rows as lines,
    // columns joined by "|").
    std::string query(const std::string& sql) const;
    // The lines the service logged, one per request: authorization, X-A header, action.
    std::string requests() const;
};

// The running server (started at the first call).
const StaffServer& staffServer();

}  // namespace wstest
