// The heavy optional services are modules opened at their first use: the host
// libraries need none of their libraries to start, a run that uses none of them
// starts with the module folder empty, and with a module missing its first use
// fails with a message naming the module.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/host_binary.h"

namespace {

const char kDefinition[] =
    "release 11;\ndetail(height=20)\n"
    "table(column=(type=long name=a dbname=\"a\") column=(type=char(10) name=b dbname=\"b\"))\n"
    "column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\n"
    "data(1, \"one\", 2, \"two\")\n";

// The libraries a shared object names as its own needs.
std::string neededOf(const std::string& path) {
    std::string out;
    if (FILE* p = popen(("readelf -d " + path).c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p))
            if (std::string(line).find("(NEEDED)") != std::string::npos) out += line;
        pclose(p);
    }
    return out;
}

// The host program run with the module folder set to a folder holding no module.
class WithoutModules : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tf_no_modules_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        setenv("ZV_MODULE_PATH", folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZV_MODULE_PATH");
        std::filesystem::remove_all(folder);
    }
    std::string file(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST(OptionalModules, TheHostLibrariesNeedNoneOfTheirLibraries) {
    for (const char* library : {"libzvshr.so", "libzvdbi.so", "libzvplatform.so", "libzvtfe110.so"}) {
        const std::string needed = neededOf(std::string(TF_BINARY_DIR "/") + library);
        ASSERT_NE(needed, "") << library;
        for (const char* heavy : {"libgs", "xerces", "libpq", "libX11"})
            EXPECT_EQ(needed.find(heavy), std::string::npos) << library << " needs " << heavy;
    }
}

TEST_F(WithoutModules, ARunThatUsesNoneStartsAndWorks) {
    const testtools::HostRun run = testtools::runHostProgram({"-", "--syntax", "--data"}, kDefinition);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("two"), std::string::npos);
}

TEST_F(WithoutModules, EachServiceFailsAtItsFirstUseNamingItsModule) {
    std::ofstream(file("rows.xml")) << "<rows><row><a>3</a><b>three</b></row></rows>";
    struct Case {
        std::vector<std::string> words;
        const char* module;
    };
    const Case cases[] = {
        {{"-", "--save-as", "pdf", file("out.pdf")}, "libzvdistill.so"},
        {{"-", "--import", "xml", file("rows.xml")}, "libzvxmlparse.so"},
        {{"-", "--db", "postgresql:host=127.0.0.1 port=1 dbname=none"}, "libzvdbpg.so"},
    };
    for (const Case& c : cases) {
        const testtools::HostRun run = testtools::runHostProgram(c.words, kDefinition);
        EXPECT_NE(run.status, 0) << c.module;
        EXPECT_NE(run.err.find(std::string("The optional library ") + folder.string() + "/" + c.module +
                               " cannot be loaded"),
                  std::string::npos)
            << run.err;
    }
    // A window needs the presenter only where there is a display to show it on.
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    setenv("DISPLAY", ":0", 1);
    const testtools::HostRun window = testtools::runHostProgram({"-", "--window"}, kDefinition);
    if (display) setenv("DISPLAY", kept.c_str(), 1);
    else unsetenv("DISPLAY");
    EXPECT_NE(window.err.find("libzvx11.so cannot be loaded"), std::string::npos) << window.err;
}

}  // namespace
