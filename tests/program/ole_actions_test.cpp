// The host program's --ole-data and --ole-payload: an OLE object given its stored
// data paints its server's picture and sends the rows in view to the server, whose
// payload the program writes out; the failures, each told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"
#include "tests/tools/png_image.h"

namespace fs = std::filesystem;

namespace {

// Rows of regions N, N, S grouped by region, and one OLE object over the rows in view
// (painted on each row, each time sending them all).
std::string definition(const std::string& attributes) {
    return "release 11;\r\ntabulaform(units=1)\r\ndetail(height=40)\r\n"
           "table(column=(type=char(2) name=region dbname=\"t.region\")\r\n"
           " column=(type=decimal(2) name=amount dbname=\"t.amount\")\r\n"
           " column=(type=char(20) name=note dbname=\"t.note\"))\r\n"
           "group(level=1 header.height=10 trailer.height=10 by=(\"region\"))\r\n"
           "ole(name=pic band=detail x=\"1\" y=\"0\" height=\"30\" width=\"60\" clientname=\"pic\" binaryindex=1 "
           "range=-1 " +
           attributes + ")\r\ndata(\"N\", 5, \"ab\", \"N\", 7, \"{}\\\\\", \"S\", 11, \"caf\xc3\xa9\")\r\n";
}


class OleActions : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_ole_actions_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The file's bytes without the zero that ends a text block.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string out = text.str();
        while (!out.empty() && out.back() == '\0') out.pop_back();
        return out;
    }
    testtools::HostRun run(const std::string& attributes, const std::string& server) {
        const std::string report = write("ole.tfs", definition(attributes));
        const std::string data = write("data.ole", server + "\n");
        return programtest::runInProcess({report, "--ole-data", "pic", data, "--png", (dir / "p.png").string(),
                                          "--ole-payload", "pic", (dir / "payload").string()});
    }
};

TEST_F(OleActions, TheRowsInViewReachTheServerGroupedWhenTheTargetsAggregate) {
    testtools::HostRun outcome = run("target=\"region, sum(amount for group 1)\" groupby=\"region\"", "Tabulaform.Text");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(read((dir / "payload").string()), "\"N\"\t12\r\n\"S\"\t11\r\n");
    // The server's picture: a frame of dark blue on each row.
    EXPECT_GT(testtools::PngImage(dir / "p.png").count(0x0000A0), 100);
    outcome = run("target=\"region, amount\"", "Tabulaform.Text");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(read((dir / "payload").string()), "\"N\"\t5\r\n\"N\"\t7\r\n\"S\"\t11\r\n");
}

TEST_F(OleActions, ADocumentServerTakesAnRtfTableThatAReaderReadsWhole) {
    const testtools::HostRun outcome = run("target=\"region, note\"", "Word.Document.8");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string command = "unrtf --text '" + (dir / "payload").string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
    // The reader writes the ANSI page's bytes: the accent comes as Latin-1 0xE9.
    for (const char* value : {"ab", "{}\\", "caf\xe9", "N", "S"}) EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
}

// The data travel in the compiled image: a report kept in a library and loaded back
// shows its server's picture (here in a header, as the library keeps no rows).
TEST_F(OleActions, StoredDataTravelThroughAReportLibrary) {
    const std::string report =
        write("lib.tfs", "release 11;\r\ntabulaform(units=1)\r\nheader(height=60)\r\ndetail(height=20)\r\n"
                         "table(column=(type=long name=id dbname=\"t.id\"))\r\n"
                         "ole(name=pic band=header x=\"10\" y=\"5\" height=\"40\" width=\"80\" binaryindex=2)\r\n");
    const std::string data = write("data.ole", "Tabulaform.Picture\nkept\n");
    const std::string library = (dir / "kept.tfl").string();
    testtools::HostRun outcome = programtest::runInProcess({report, "--ole-data", "pic", data, "--save-library", library, "e"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    outcome = programtest::runInProcess({report, "--load-library", library, "e", "--png", (dir / "lib.png").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_GT(testtools::PngImage(dir / "lib.png").count(0x0000A0), 100);
    // Without the data the object shows no picture.
    outcome = programtest::runInProcess({report, "--png", (dir / "none.png").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(testtools::PngImage(dir / "none.png").count(0x0000A0), 0);
}

TEST_F(OleActions, FailuresAreTold) {
    // A client name no other test's server recorded under.
    std::string text = definition("target=\"amount\"");
    text.replace(text.find("clientname=\"pic\""), 16, "clientname=\"unpainted\"");
    const std::string report = write("ole.tfs", text);
    struct Case {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{"--ole-data", "nosuch", report}, "nosuch is no OLE object"},
        {{"--ole-data", "pic", (dir / "missing").string()}, "cannot be read"},
        {{"--ole-payload", "pic", (dir / "out").string()}, "took nothing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), report);
        const testtools::HostRun outcome = programtest::runInProcess(words);
        EXPECT_NE(outcome.status, 0);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

}  // namespace
