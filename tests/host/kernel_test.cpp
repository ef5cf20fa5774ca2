// The kernel stand-ins: environment variables with their buffer rule, the
// temporary directory and unique temporary files, the user's decimal separator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "host/shr/wstr.h"
#include "platform/kernel.h"
#include "tests/host/scoped_variable.h"

namespace {

namespace fs = std::filesystem;

// The length is counted in UTF-16 units: the value is five UTF-8 bytes but four units. A value
// that fits is answered without its terminator (4), one that does not with it (5), so a caller
// compares the answer with the buffer size to tell success from failure.
TEST(Kernel, EnvironmentVariableAnswersTheLengthOrTheSizeNeeded) {
    ScopedVariable v("TF_KERNEL_TEST", "caf\xc3\xa9");
    char16_t buffer[8] = {};
    EXPECT_EQ(GetEnvironmentVariableW(u"TF_KERNEL_TEST", buffer, 8), 4u);
    EXPECT_EQ(std::u16string(buffer), u"caf\u00e9");
    EXPECT_EQ(GetEnvironmentVariableW(u"TF_KERNEL_TEST", buffer, 5), 4u) << "exactly fits with its terminator";
    EXPECT_EQ(GetEnvironmentVariableW(u"TF_KERNEL_TEST", buffer, 4), 5u) << "one short: the size needed";
    // An absent variable and an empty one both answer 0, so the return value alone cannot tell
    // them apart.
    EXPECT_EQ(GetEnvironmentVariableW(u"TF_KERNEL_TEST_ABSENT", buffer, 8), 0u);
    ScopedVariable empty("TF_KERNEL_TEST", "");
    EXPECT_EQ(GetEnvironmentVariableW(u"TF_KERNEL_TEST", buffer, 8), 0u);
}

TEST(Kernel, TempPathFollowsTmpdirWithATrailingSlash) {
    char16_t buffer[MAX_PATH];
    {
        // The inner block ends this setting before the one below takes the same variable.
        ScopedVariable v("TMPDIR", "/var/scratch");
        EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 13u);
        EXPECT_EQ(std::u16string(buffer), u"/var/scratch/");
        // "/var/scratch/" has 13 characters. A buffer that is too small answers 14, which counts
        // the terminator as well.
        EXPECT_EQ(GetTempPathW(5, buffer), 14u);
    }
    ScopedVariable none("TMPDIR", nullptr);
    EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 5u);
    EXPECT_EQ(std::u16string(buffer), u"/tmp/");
}

TEST(Kernel, TempFileNamesAreNewFilesWithTheShortPrefix) {
    std::string templ = (fs::temp_directory_path() / "tfkernelXXXXXX").string();
    // mkdtemp replaces the X characters in place, so the directory's real name is known only after
    // this call and the conversion to UTF-16 has to follow it.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const std::u16string dir = zvshrUtf8ToUtf16(templ);
    std::set<std::u16string> names;
    for (int i = 0; i < 50; ++i) {
        char16_t name[MAX_PATH];
        UINT number = GetTempFileNameW(dir.c_str(), u"ZVTF", 0, name);
        ASSERT_NE(number, 0u);
        ASSERT_LE(number, 0xFFFFu);
        const fs::path p = zvshrUtf16ToUtf8(name);
        EXPECT_EQ(p.parent_path(), fs::path(templ));
        EXPECT_EQ(p.filename().string().substr(0, 3), "ZVT");
        EXPECT_TRUE(fs::exists(p));
        names.insert(name);
    }
    // The set drops duplicates, so 50 names left means no name came twice.
    EXPECT_EQ(names.size(), 50u);

    char16_t name[MAX_PATH];
    // Only the low 16 bits of a given number count: 0x1234A becomes 0x234A, and those four hex
    // digits go into the name.
    EXPECT_EQ(GetTempFileNameW(dir.c_str(), u"ab", 0x1234A, name), 0x234Au) << "a given number only names";
    EXPECT_EQ(std::u16string(name), dir + u"/ab234A.TMP");
    EXPECT_FALSE(fs::exists(zvshrUtf16ToUtf8(name)));
    EXPECT_EQ(GetTempFileNameW((dir + u"/missing").c_str(), u"ZVTF", 0, name), 0u);
    fs::remove_all(templ);
}

}  // namespace
