/*
 * The main job (scripts/sample.sh) in a copy of the repository's scripts and examples
 * of its own, with a cmake that only notes what it is asked and the host program
 * already built: it builds the host program alone, gives every bundled definition one
 * line, names one that does not compile with its message, and shows the sample's
 * rows after them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SampleScript, BuildsTheProgramAloneAndGivesEachDefinitionOneLine) {
    std::string templ = (fs::path(::testing::TempDir()) / "tfsampleXXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path root = templ;
    fs::create_directories(root / "scripts");
    fs::create_directories(root / "build");
    fs::create_directories(root / "bin");
    for (const char* script : {"sample.sh", "build.sh"})
        fs::copy_file(fs::path(TF_SOURCE_DIR) / "scripts" / script, root / "scripts" / script);
    fs::copy(fs::path(TF_SOURCE_DIR) / "examples", root / "examples");
    std::ofstream(root / "examples" / "zz_broken.tfs") << "release 11;\ntable(column=(type=long name=a) nonsense=1)\n";
    fs::create_symlink(TF_BINARY_DIR "/tabulaform", root / "build" / "tabulaform");
    // The cmake of the job only writes down its arguments.
    std::ofstream(root / "bin" / "cmake") << "#!/bin/sh\necho \"$@\" >> '" << (root / "cmake.log").string() << "'\n";
    fs::permissions(root / "bin" / "cmake", fs::perms::owner_all);

    const std::string out = testtools::run("cd '" + root.string() + "' && PATH='" + (root / "bin").string() +
                                           "':\"$PATH\" bash scripts/sample.sh 2>&1");
    const std::vector<std::string> calls = linesOf(testtools::slurpFile((root / "cmake.log").string()));
    for (const std::string& call : calls) {
        if (call.rfind("--build", 0) != 0) continue;
        EXPECT_EQ(call, "--build build --target tabulaform");
    }
    EXPECT_FALSE(calls.empty());

    std::vector<std::string> expected;
    for (const auto& entry : fs::directory_iterator(root / "examples"))
        if (entry.path().extension() == ".tfs" && entry.path().filename() != "zz_broken.tfs")
            expected.push_back("examples/" + entry.path().filename().string() + ": compiles");
    std::sort(expected.begin(), expected.end());
    ASSERT_GT(expected.size(), 5u);
    expected.push_back("examples/zz_broken.tfs: Line 2  Column 33: incorrect syntax.");
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_GT(lines.size(), expected.size() + 10) << out;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(expected.size())), expected) << out;
    // Then the rows, tab-separated, and the job's status tells of the broken definition.
    const auto heading = lines.begin() + long(expected.size());
    EXPECT_EQ(heading->rfind("== staff earning more than 6000", 0), 0u) << out;
    EXPECT_NE(heading[1].find('\t'), std::string::npos) << out;
    EXPECT_EQ(out.find("release 11;"), std::string::npos) << "no definition's text is printed";
    EXPECT_EQ(lines.back(), "(exit 256)") << out;
    fs::remove_all(root);
}

}  // namespace
