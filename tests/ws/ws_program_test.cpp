/*
 * The host program on the web-service example against the loopback staff service:
 * --ws-connect redirects the proxy made from the saved WSDL, carries credentials and a
 * header, and a failed operation prints the error box's texts and ends with 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/program/host_program.h"
#include "tests/tools/scratch_dir.h"
#include "tests/ws/staff_server.h"

namespace {

class WSProgram : public testtools::ScratchDirTest {
protected:
    WSProgram() : ScratchDirTest("ws-program-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        server = &wstest::staffServer();
        ASSERT_GT(server->port, 0);
        // The server is shared by the whole test program, so rows changed and requests logged by
        // an earlier test are cleared first.
        server->reset();
        // The example names its WSDL and proxy from the repository's root.
        previous = std::filesystem::current_path();
        std::filesystem::create_directories(dir / "examples");
        std::filesystem::create_directories(dir / "build");
        std::filesystem::copy_file(std::filesystem::path(TF_SOURCE_DIR) / "examples/staff_service.wsdl",
                                   dir / "examples/staff_service.wsdl");
        // The working directory is process-wide. It changes only after the copy, and the old one
        // is already saved for TearDown.
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        // Leaves the scratch folder before the base class finishes with it.
        std::filesystem::current_path(previous);
        ScratchDirTest::TearDown();
    }
    // Puts the example's path before the actions and gives the program an empty input. Both
    // outputs are emptied first, so the checks after a run see that run's text alone.
    int run(std::vector<std::string> actions) {
        actions.insert(actions.begin(), std::string(TF_SOURCE_DIR) + "/examples/staff_ws.tfs");
        std::istringstream in;
        out.str("");
        err.str("");
        return tabulaform::runHostProgram(actions, in, out, err);
    }
    std::string connect(const std::string& more = "") { return "url=" + server->url() + more; }

    const wstest::StaffServer* server = nullptr;
    std::filesystem::path previous;
    std::ostringstream out, err;
};

TEST_F(WSProgram, RetrievesThroughTheEndpointGivenAndSendsChanges) {
    // A minimum of 1000 keeps 1234.50, 1500.25 and 1000.00 and leaves out 900.00 and 50.00.
    ASSERT_EQ(run({"--ws-connect", connect(), "--retrieve", "1000", "--data"}), 0) << err.str();
    EXPECT_NE(out.str().find("na<me>&7"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1500.25"), std::string::npos);
    EXPECT_EQ(out.str().find("900.00"), std::string::npos);

    ASSERT_EQ(run({"--ws-connect", connect(), "--retrieve", "0", "--set", "1", "2", "Ann", "--delete", "2",
                   "--insert", "0", "--set", "5", "1", "30", "--update"}),
              0)
        << err.str();
    // The minimum of 0 retrieved five rows. Deleting row 2 (id 8) leaves four, so the inserted row
    // is row 5 and gets id 30. Ids 11 and 30 have no name, which sqlite3 prints as nothing after
    // the bar.
    EXPECT_EQ(server->query("SELECT id, name FROM staff ORDER BY id"), "7|Ann\n9|Bo\n10|Cy\n11|\n30|\n");
}

TEST_F(WSProgram, CredentialsAndHeadersReachTheServiceButNoText) {
    std::ofstream(dir / "secret") << "s3cret\n";
    // No salary reaches 5000, so the retrieve gives no rows; the test is about the request that
    // was logged and the texts printed.
    ASSERT_EQ(run({"--ws-connect", connect(";user=ann;password-file=" + (dir / "secret").string() +
                                           ";preemptive=yes;header=X-A: b"),
                   "--retrieve", "5000", "--describe", "tabulaform.table.webservice"}),
              0)
        << err.str();
    // The log separates its fields with tabs, so the header's value b is matched as a whole field
    // right after the authorization.
    EXPECT_NE(server->requests().find("Basic YW5uOnMzY3JldA==\tb\t"), std::string::npos) << server->requests();
    EXPECT_EQ(out.str().find("s3cret"), std::string::npos);
    EXPECT_EQ(err.str().find("s3cret"), std::string::npos);

    // A header holding a line break never reaches the engine.
    EXPECT_NE(run({"--ws-connect", connect(";header=X-A: b\nX-B: c"), "--retrieve", "0"}), 0);
    EXPECT_NE(err.str().find("is refused"), std::string::npos) << err.str();
}

TEST_F(WSProgram, AFailedOperationPrintsTheBoxAndEndsWithOne) {
    // A second row of id 7 is refused by the service.
    EXPECT_EQ(run({"--ws-connect", connect(), "--retrieve", "0", "--insert", "0", "--set", "6", "1", "7", "--update"}),
              1);
    const std::string text = err.str();
    // The info part names the saved WSDL the example was compiled with, although the call itself
    // went to the URL given by --ws-connect.
    for (const char* part : {"Web Service Error", "Operation: Insert", "Row: 6", "Buffer: Primary",
                             "WS Info: Assembly:examples/staff_service.wsdl", "Method: InsertStaff", "Error message: "})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

}  // namespace
