// Whole-file blocks and temporary files, on real files in a scratch directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/file_blob.h"
#include "base/temp_file.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tests/host/file_size_limit.h"
#include "tests/host/scoped_variable.h"

namespace {

namespace fs = std::filesystem;

// Runs the file functions against a scratch directory that is created for each test and removed
// after it. Every test also gets its own heap and pool group, so the number of blocks left in the
// group shows whether a call kept memory it should have released. Blocks from tfReadFileBlob begin
// with a four-byte count, and the file's bytes follow at offset 4.
class FileBlob : public ::testing::Test {
protected:
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVGroup group = zvshrPoolNewGroup(heap);
    fs::path dir;

    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tfblobXXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's writable
        // buffer; templ then holds the real directory name.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override {
        fs::remove_all(dir);
        zvshrHeapDestroy(heap);
    }
    std::u16string path(const std::string& name) { return zvshrUtf8ToUtf16((dir / name).string()); }
    void writeBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

TEST_F(FileBlob, ReadGivesTheCountWordThenTheBytes) {
    // More than 65535 bytes, so a count cut to 16 bits would show up as 4464 instead of 70000.
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    writeBytes("data.bin", bytes);
    auto* block = static_cast<unsigned char*>(tfReadFileBlob(heap, group, path("data.bin").c_str()));
    ASSERT_NE(block, nullptr);
    uint32_t count;
    std::memcpy(&count, block, 4);
    EXPECT_EQ(count, bytes.size());
    EXPECT_EQ(std::memcmp(block + 4, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 1u) << "the file record is gone, the block stays";
}

TEST_F(FileBlob, AnEmptyMissingOrUnreadableFileGivesNullAndLeavesNothing) {
    writeBytes("empty.bin", "");
    // The directory itself serves as the unreadable case: the path exists, yet it has no bytes to
    // read as a file.
    for (const std::u16string& p : {path("empty.bin"), path("missing.bin"), zvshrUtf8ToUtf16(dir.string())}) {
        EXPECT_EQ(tfReadFileBlob(heap, group, p.c_str()), nullptr);
        EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 0u);
    }
}

TEST_F(FileBlob, WriteThenReadRoundTripsThroughAUnicodeName) {
    // The name is UTF-8 for an o with diaeresis and a euro sign. The literal is split before the b
    // because a hex escape would otherwise take that letter as another digit.
    const std::u16string name = path("bl\xc3\xb6" "b \xe2\x82\xac.bin");
    const std::vector<unsigned char> data = {0, 1, 2, 0xFF, 0x80, 0x7F};
    ASSERT_TRUE(tfWriteFileBlob(heap, group, name.c_str(), data.data(), data.size()));
    EXPECT_TRUE(fs::exists(dir / "bl\xc3\xb6" "b \xe2\x82\xac.bin"));
    auto* block = static_cast<unsigned char*>(tfReadFileBlob(heap, group, name.c_str()));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block + 4, data.data(), data.size()), 0);
    zvshrPoolFree(heap, block);
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 0u);
}

// A write that fails half way (the disk fills up) leaves the old file byte for byte.
TEST_F(FileBlob, AFailedWriteLeavesTheOldFileByteForByte) {
    std::string old(4096, '\0');
    // Mixing in the high byte makes the pattern differ from one run of 256 bytes to the next, so a
    // moved or repeated piece would not go unnoticed.
    for (size_t i = 0; i < old.size(); ++i) old[i] = char(i ^ (i >> 8));
    writeBytes("picture.bin", old);
    const std::vector<unsigned char> data(10000, 0xAB);
    bool written;
    {
        // The limit of 2000 lies below the 10000 bytes to be written, and it ends with this block,
        // before the checks read the directory.
        FileSizeLimit limit(2000);
        ASSERT_TRUE(limit.active());
        written = tfWriteFileBlob(heap, group, path("picture.bin").c_str(), data.data(), data.size());
    }
    EXPECT_FALSE(written);
    std::ifstream in(dir / "picture.bin", std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(now, old);
    // Exactly one entry means that only picture.bin is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file stays";
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 0u);
}

TEST_F(FileBlob, WriteIntoAMissingDirectoryFails) {
    const std::u16string name = path("no/such/dir.bin");
    EXPECT_FALSE(tfWriteFileBlob(heap, group, name.c_str(), "x", 1));
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 0u);
}

TEST_F(FileBlob, TempFilesAreNewEmptyAndInTmpdir) {
    char16_t *first, *second;
    {
        // TMPDIR is needed only while the names are made; the checks below use the full paths that
        // came back.
        ScopedVariable tmpdir("TMPDIR", dir.string().c_str());
        first = tfTempFileName(heap, group);
        second = tfTempFileName(heap, group);
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const fs::path a = zvshrUtf16ToUtf8(first), b = zvshrUtf16ToUtf8(second);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), dir);
    EXPECT_EQ(a.filename().string().substr(0, 3), "ZVT");
    EXPECT_EQ(a.extension(), ".TMP");
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(fs::file_size(a), 0u);
    EXPECT_TRUE(tfRemoveTempFile(first));
    EXPECT_FALSE(fs::exists(a));
    // A second removal of the same name reports false, so the result tells whether a file was
    // really deleted.
    EXPECT_FALSE(tfRemoveTempFile(first)) << "already gone";
    EXPECT_TRUE(tfRemoveTempFile(second));
}

TEST_F(FileBlob, NoTempFileWhenTheDirectoryIsTooLong) {
    // A path of 301 characters gives null, not a shortened name.
    ScopedVariable tmpdir("TMPDIR", ("/" + std::string(300, 'd')).c_str());
    EXPECT_EQ(tfTempFileName(heap, group), nullptr);
}

}  // namespace
