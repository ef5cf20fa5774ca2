// A test fixture with a fresh directory of its own under the temporary directory,
// removed with everything in it after each test; path() gives a file's name in it as
// the UTF-16 text the storage calls take.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>

#include "host/shr/wstr.h"

namespace testtools {

class ScratchDirTest : public ::testing::Test {
protected:
    // The directory's name begins with the prefix.
    explicit ScratchDirTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / (prefix_ + "XXXXXX")).string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::u16string path(const std::string& name) { return zvshrUtf8ToUtf16((dir / name).string()); }

    std::filesystem::path dir;

private:
    std::string prefix_;
};

} // namespace testtools
