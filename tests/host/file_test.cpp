// The host file service: reading and writing, text encodings on disk, the
// failure mark of close, saves that replace a file whole or keep the old one, and
// records on the caller's heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tests/host/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Checks the file service from outside: a test drives it through create or open, write or read,
// close and release, then looks at the disk with the standard library, so an error in the service
// cannot hide itself. Each test gets its own heap, pool group and scratch directory. TearDown
// expects the group to hold no blocks, so a test must release each file it got, also after closing
// it. That count is read before the heap is destroyed, since the group lives in it.
class HostFile : public ::testing::Test {
protected:
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVGroup group = zvshrPoolNewGroup(heap);
    fs::path dir;

    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tffileXXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a buffer it may change, and dir
        // is taken from it afterwards.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override {
        fs::remove_all(dir);
        EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 0u) << "every record was released";
        zvshrHeapDestroy(heap);
    }
    std::u16string path(const std::string& name) { return zvshrUtf8ToUtf16((dir / name).string()); }
    std::string contents(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The text is six UTF-16 code units, as the emoji U+1F600 takes the pair D83D DE00; hence 12 bytes
// in both UTF-16 cases, with that pair stored as 3D D8 00 DE in little-endian order. The length is
// passed to std::string because the literals hold zero bytes, at which it would otherwise stop.
TEST_F(HostFile, TextIsWrittenInTheAskedEncodingWithoutAByteOrderMark) {
    const std::u16string text = u"A\u00e9\u20ac\U0001F600\u4e2d";   // A, e-acute, euro, an emoji, a CJK letter
    struct { int32_t encoding; std::string bytes; } cases[] = {
        {ZV_ENCODING_UTF8, "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xe4\xb8\xad"},
        {ZV_ENCODING_UTF16LE, std::string("A\0\xe9\0\xac\x20\x3d\xd8\x00\xde\x2d\x4e", 12)},
        {ZV_ENCODING_UTF16BE, std::string("\0A\0\xe9\x20\xac\xd8\x3d\xde\x00\x4e\x2d", 12)},
        {ZV_ENCODING_ANSI, "A\xe9\x80??"},   // the emoji is one "?" however many code units it takes
    };
    for (const auto& c : cases) {
        const std::string name = "text" + std::to_string(c.encoding);
        ZVFile* file = zvshrFileCreate(heap, group, path(name).c_str());
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(zvshrFileWriteText(file, text.data(), text.size(), c.encoding));
        EXPECT_TRUE(zvshrFileClose(file, true));
        zvshrFileRelease(file);
        EXPECT_EQ(contents(name), c.bytes) << "encoding " << c.encoding;
    }
}

TEST_F(HostFile, AnUnknownEncodingWritesNothing) {
    ZVFile* file = zvshrFileCreate(heap, group, path("x").c_str());
    ASSERT_NE(file, nullptr);
    // The last argument is the encoding, the one before it the length. The refusal does not spoil
    // the file: the empty write after it succeeds, so true means that all was written, even when
    // that is nothing.
    EXPECT_FALSE(zvshrFileWriteText(file, u"abc", 3, 3));
    EXPECT_TRUE(zvshrFileWriteText(file, u"", 0, ZV_ENCODING_UTF8));
    zvshrFileRelease(file);   // still open: closed as complete
    EXPECT_TRUE(fs::exists(dir / "x"));
    EXPECT_EQ(contents("x"), "");
}

TEST_F(HostFile, ClosingAsFailedRemovesACreatedFileButNeverAnOpenedOne) {
    ZVFile* created = zvshrFileCreate(heap, group, path("half").c_str());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(zvshrFileWrite(created, "partial", 7), 7u);
    zvshrFileClose(created, false);
    EXPECT_FALSE(fs::exists(dir / "half"));
    // Closing ends the use of the file but not the record, which stays valid until its release;
    // that is why a second close can still be asked and answered.
    EXPECT_FALSE(zvshrFileClose(created, true)) << "a second close is refused";
    zvshrFileRelease(created);

    std::ofstream(dir / "kept") << "data";
    ZVFile* opened = zvshrFileOpen(heap, group, path("kept").c_str());
    ASSERT_NE(opened, nullptr);
    // The close itself succeeds here: the failure mark has nothing to undo on a file that was only
    // opened.
    EXPECT_TRUE(zvshrFileClose(opened, false));
    zvshrFileRelease(opened);
    EXPECT_TRUE(fs::exists(dir / "kept"));
}

TEST_F(HostFile, ReadSizeAndCreateEmptiesAnExistingFile) {
    std::ofstream(dir / "f") << "0123456789";
    ZVFile* in = zvshrFileOpen(heap, group, path("f").c_str());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(zvshrFileSize(in), 10);
    char buffer[16] = {};
    EXPECT_EQ(zvshrFileRead(in, buffer, 4), 4u);
    // The second read goes on where the first stopped: 4 of the 10 bytes are gone, so 6 are left.
    // The buffer starts as zeros, which ends the string compared next.
    EXPECT_EQ(zvshrFileRead(in, buffer + 4, 16), 6u) << "fewer bytes at the end";
    EXPECT_EQ(std::string(buffer), "0123456789");
    EXPECT_EQ(zvshrFileWrite(in, "x", 1), 0u) << "a file opened for reading is not written";
    zvshrFileClose(in, true);
    // After the close, size answers -1 and not 0, so a closed file can be told from an empty one.
    EXPECT_EQ(zvshrFileSize(in), -1);
    EXPECT_EQ(zvshrFileRead(in, buffer, 1), 0u);
    zvshrFileRelease(in);

    ZVFile* out = zvshrFileCreate(heap, group, path("f").c_str());
    ASSERT_NE(out, nullptr);
    // The size is that of the new content, which starts empty although a file of 10 bytes has this
    // name.
    EXPECT_EQ(zvshrFileSize(out), 0);
    zvshrFileRelease(out);
}

// The names in the scratch directory, sorted: a save leaves no temporary file.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save that fails in any way, on a file that exists and on one that does not,
// leaves the old state byte for byte and nothing beside it.
TEST_F(HostFile, ASaveThatFailsKeepsTheOldFileByteForByte) {
    std::string old(5000, '\0');
    // 31 is odd, so the pattern runs through all 256 byte values before it repeats (7, 38, 69 and
    // so on). Zero bytes and line ends are among them, so a copy that treats the data as text
    // would show.
    for (size_t i = 0; i < old.size(); ++i) old[i] = char(i * 31 + 7);
    const std::string fresh(3000, 'n');
    enum class Failure { ShortWrite, ShortWriteClosedAnyway, MarkedFailed };
    for (const Failure failure : {Failure::ShortWrite, Failure::ShortWriteClosedAnyway, Failure::MarkedFailed}) {
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(std::to_string(int(failure)) + (existed ? " over an old file" : " as a new file"));
            fs::remove(dir / "saved");
            if (existed) std::ofstream(dir / "saved", std::ios::binary) << old;
            ZVFile* file = zvshrFileCreate(heap, group, path("saved").c_str());
            ASSERT_NE(file, nullptr);
            size_t written;
            {
                // The limit of 1000 cuts the 3000 bytes short. The inner block lifts it right
                // after the write, so the later steps run without it and a refused close can only
                // come from the short write being remembered.
                FileSizeLimit limit(failure == Failure::MarkedFailed ? RLIM_INFINITY : 1000);
                ASSERT_TRUE(limit.active());
                written = zvshrFileWrite(file, fresh.data(), fresh.size());
            }
            if (failure == Failure::MarkedFailed) {
                EXPECT_EQ(written, fresh.size());
                // Giving up a save on request is a success, so this close answers true; the close
                // asked to complete a short write below answers false.
                EXPECT_TRUE(zvshrFileClose(file, false));
            } else {
                EXPECT_EQ(written, 1000u);
                if (failure == Failure::ShortWriteClosedAnyway) {
                    // With the limit gone this write succeeds in full, yet it must not clear the
                    // earlier failure: the content still lacks 2000 bytes.
                    EXPECT_EQ(zvshrFileWrite(file, "x", 1), 1u);
                }
                EXPECT_FALSE(zvshrFileClose(file, true)) << "a short write never replaces the old file";
            }
            zvshrFileRelease(file);
            if (existed) {
                EXPECT_EQ(contents("saved"), old);
                EXPECT_EQ(namesIn(dir), std::vector<std::string>{"saved"});
            } else {
                EXPECT_TRUE(namesIn(dir).empty());
            }
        }
    }
}

// The old file stays readable as it was until the save is closed complete; then the
// new bytes replace it, with its permissions, and a symbolic link to it stays a link.
TEST_F(HostFile, ASaveReplacesTheFileWholeWhenClosedComplete) {
    std::ofstream(dir / "target") << "the old text";
    // Mode 0600 differs from the 0644 that a plainly created file gets under the common umask 022,
    // so the check further down notices permissions that were not carried over.
    fs::permissions(dir / "target", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(dir / "target", dir / "link");
    // The rounds build on each other: the second writes through the link and finds "new through
    // target" as the old content.
    for (const char* name : {"target", "link"}) {
        SCOPED_TRACE(name);
        const std::string before = contents("target");
        ZVFile* file = zvshrFileCreate(heap, group, path(name).c_str());
        ASSERT_NE(file, nullptr);
        const std::string fresh = std::string("new through ") + name;
        ASSERT_EQ(zvshrFileWrite(file, fresh.data(), fresh.size()), fresh.size());
        EXPECT_EQ(contents("target"), before) << "nothing shows before the close";
        EXPECT_TRUE(zvshrFileClose(file, true));
        zvshrFileRelease(file);
        EXPECT_EQ(contents("target"), fresh);
        EXPECT_EQ(fs::status(dir / "target").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // Renaming the new file over the link's own name would turn the link into a regular file
        // and leave the target with its old text.
        EXPECT_TRUE(fs::is_symlink(dir / "link"));
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"link", "target"}));
    }
}

TEST_F(HostFile, WhatCannotBeOpenedOrDeletedAnswersNoFile) {
    fs::create_directory(dir / "sub");
    // A missing name, a directory and an empty path have to fail alike, for opening and for
    // deleting.
    for (const std::u16string& p : {path("missing"), path("sub"), std::u16string()}) {
        EXPECT_EQ(zvshrFileOpen(heap, group, p.c_str()), nullptr);
        EXPECT_FALSE(zvshrFileDelete(p.c_str()));
    }
    EXPECT_EQ(zvshrFileCreate(heap, group, path("sub").c_str()), nullptr);
    // Creating a file does not create the directory it should stand in.
    EXPECT_EQ(zvshrFileCreate(heap, group, path("missing/x").c_str()), nullptr);
    EXPECT_EQ(zvshrFileOpen(heap, group, nullptr), nullptr);
    EXPECT_FALSE(zvshrFileDelete(nullptr));
}

TEST_F(HostFile, DeleteTakesAUnicodePath) {
    // Six Cyrillic letters as 12 UTF-8 bytes. The file is made under these bytes but deleted
    // through the UTF-16 path, so the service has to convert back to exactly the same bytes.
    const std::string name = "\xd0\xb4\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5.txt";
    std::ofstream(dir / name) << "x";
    EXPECT_TRUE(zvshrFileDelete(path(name).c_str()));
    EXPECT_FALSE(fs::exists(dir / name));
}

}  // namespace
