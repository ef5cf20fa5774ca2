// The host program's --save-library and --load-library: a report kept in a library
// and loaded in the place of the compiled one, and the failures, each told.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "host/program/host_program.h"
#include "host/shr/report_library.h"
#include "host/shr/wstr.h"
#include "tests/program/in_process_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = testtools::HostRun;

// Saves reports into a library file and loads them back, mostly by running the host program in
// process and once through the built binary. The actions take effect in the order of their words,
// so a load changes the report that later actions see, and a failed one ends the run. The tests
// compare the printed syntax with that of a plain run, and open the library directly to inspect an
// entry or plant a damaged one.
Outcome run(const std::vector<std::string>& words, const std::string& input = "") {
    return programtest::runInProcess(words, input);
}

// Has one column and a detail height of its own, so its output can't be mistaken for that of the
// staff example.
const std::string kOther = "release 11;\ndetail(height=33)\ntable(column=(type=char(8) name=w dbname=\"t.w\"))\n";

class LibraryActions : public ::testing::Test {
protected:
    fs::path dir;
    std::string library;

    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. The library
    // is only a path at this point; the first --save-library creates the file.
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tflibactXXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        library = (dir / "t.tfl").string();
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(LibraryActions, ALoadedReportTakesThePlaceOfTheCompiledOne) {
    const std::string staff = TF_SOURCE_DIR "/examples/staff.tfs";
    const Outcome syntax = run({staff, "--syntax"});
    ASSERT_EQ(syntax.status, 0) << syntax.err;
    // "first" is the optional comment of the save; the load takes just a library and an entry
    // name.
    const Outcome both = run({staff, "--save-library", library, "staff", "first", "--load-library", library, "staff", "--syntax"});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out, syntax.out);

    // The entry got ".tfo" and the comment.
    ZVLibrary* lib = zvshrLibOpen(nullptr, zvshrUtf8ToUtf16(library).c_str(), ZV_LIB_READ, 0);
    ASSERT_NE(lib, nullptr);
    ZVLibListItem item{};
    // A single save went into this fresh library, so the first entry listed is the one it wrote.
    ASSERT_TRUE(zvshrLibListFirst(lib, &item));
    EXPECT_EQ(zvshrUtf16ToUtf8(item.name), "staff.tfo");
    EXPECT_EQ(zvshrUtf16ToUtf8(item.info.comment), "first");
    zvshrLibClose(lib);

    // Another definition's program loads the kept report, and later actions act on it.
    const Outcome other = run({"-", "--load-library", library, "staff.tfo", "--describe", "tabulaform.column.count", "--syntax"}, kOther);
    ASSERT_EQ(other.status, 0) << other.err;
    // The 6 must come from the loaded report, since kOther has one column. Here the entry is named
    // with its ".tfo", above without it, and both find the same entry.
    EXPECT_EQ(other.out, "6\n" + syntax.out);

    // The built program does the same.
    const std::string out = (dir / "out.txt").string();
    const std::string command = std::string(TF_BINARY_DIR "/tabulaform ") + staff + " --save-library " + library +
                                " staff first --load-library " + library + " staff --syntax > " + out;
    // The library already holds staff.tfo from the first run, so this save must also succeed over
    // an existing entry.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::FILE* f = std::fopen(out.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string printed;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) printed.append(buffer, n);
    std::fclose(f);
    EXPECT_EQ(printed, syntax.out);
}

TEST_F(LibraryActions, EveryFailureSaysWhy) {
    // Creates the library with one good entry, so that the "missing" case below fails on the
    // entry's name and not on the file.
    ASSERT_EQ(run({"-", "--save-library", library, "kept"}, kOther).status, 0);
    const std::string text = (dir / "text.tfl").string();
    { std::FILE* f = std::fopen(text.c_str(), "w"); std::fputs("no library\n", f); std::fclose(f); }
    // An entry whose image is cut short.
    ZVLibrary* lib = zvshrLibOpen(nullptr, zvshrUtf8ToUtf16(library).c_str(), ZV_LIB_WRITE, 0);
    ZVLibEntry* entry = nullptr;
    ASSERT_EQ(zvshrLibEntryOpen(lib, u"cut.tfo", ZV_LIB_WRITE, &entry), ZV_LIB_OK);
    // The length is given because the bytes contain zeros: 7 characters and 5 escaped bytes make
    // 12, where a string length would stop at 7.
    zvshrLibEntryWrite(entry, "ZTF1100\0\1\0\0\0", 12);
    ASSERT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_OK);
    zvshrLibClose(lib);

    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    // The expected messages name the entry with ".tfo" although the words leave it out, so the
    // suffix is added before the lookup or the save.
    const Case cases[] = {
        {{"--load-library", library, "missing"}, "--load-library: " + library + " holds no entry missing.tfo\n"},
        {{"--load-library", text, "kept"}, "--load-library: " + text + " is no report library\n"},
        {{"--load-library", library, "cut"},
         "--load-library: the entry cut.tfo of " + library + " holds no report this engine can load\n"},
        {{"--save-library", text, "kept"}, "--save-library: the report could not be saved as kept.tfo in " + text + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"-"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        // A trailing --syntax would print kOther's definition if the run went on, which gives the
        // empty output checked below its meaning.
        words.push_back("--syntax");
        const Outcome r = run(words, kOther);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");   // the run stopped there
    }
}

} // namespace
