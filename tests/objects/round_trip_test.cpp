// Every definition of tests/data/objects and every sample: compile, write, compile,
// write gives the same text, and the first written text is the golden one kept
// beside the definition (line feeds there stand for the engine's CR LF).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/shr/wstr.h"
#include "report_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::u16string withoutCarriageReturns(std::u16string text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u'\r') out += c;
    return out;
}

std::vector<fs::path> definitions() {
    std::vector<fs::path> paths;
    for (const char* dir : {TF_TEST_DATA "/objects", TF_SOURCE_DIR "/examples"})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".tfs") paths.push_back(entry.path());
    return paths;
}

TEST(RoundTrip, WrittenTextReadsBackToTheSameText) {
    std::vector<fs::path> paths = definitions();
    ASSERT_GE(paths.size(), 6u);
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        objtest::Report first(zvshrUtf8ToUtf16(readFile(path)));
        ASSERT_NE(first.get(), nullptr) << first.error();
        std::u16string written = first.syntax();
        objtest::Report second(written);
        ASSERT_NE(second.get(), nullptr) << second.error() << "\n" << objtest::narrow(written);
        EXPECT_EQ(objtest::narrow(second.syntax()), objtest::narrow(written));
        fs::path golden = path;
        golden.replace_extension(".written");
        if (!fs::exists(golden)) continue;
        EXPECT_EQ(objtest::narrow(withoutCarriageReturns(written)),
                  objtest::narrow(zvshrUtf8ToUtf16(readFile(golden))));
    }
}

} // namespace
