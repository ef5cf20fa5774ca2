// Reports saved into report library entries and loaded from them: the entry's bytes,
// how names and companions are looked up across libraries, what a failed save leaves,
// and the library list a loaded report keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "definition/image_save.h"
#include "definition/image_stream.h"
#include "definition/library_entry.h"
#include "host/shr/heap.h"
#include "host/shr/report_library.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/little_endian.h"
#include "tabulaform.h"
#include "tests/image/image_support.h"
#include "tf_library.h"

namespace fs = std::filesystem;
using imagetest::Report;

namespace {

// Exercises saving reports into library files, loading them back, and the rules for names,
// failures and kept library lists. Each test runs in its own scratch directory with a freshly read
// staff report, so names such as lib.tfl can repeat from test to test. The fixture's entry helpers
// use the zvshrLib calls alone, which lets a test plant or inspect raw bytes apart from the save
// and load functions being checked. Tests that damage or replace an entry first save a good one
// and assert that it worked.
std::u16string u16(const std::string& s) { return zvshrUtf8ToUtf16(s); }

// Lists /proc/self/fd, so it needs Linux's proc file system. The listing holds a descriptor of its
// own while it runs, and each call counts that alike: compare two results, but don't read one as
// an exact count.
size_t openFiles() {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) (void)entry, ++n;
    return n;
}

class Libraries : public ::testing::Test {
protected:
    fs::path dir;

    // A fatal failure in here makes googletest skip the test body, so the bodies use dir and staff
    // without checking them.
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "tflibXXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so it needs the writable
        // data() and dir can only be taken from templ afterwards.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        staff = std::make_unique<Report>(imagetest::readDefinition(TF_SOURCE_DIR "/examples/staff.tfs"));
        ASSERT_NE(staff->get(), nullptr) << staff->error();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::u16string path(const std::string& name) { return u16((dir / name).string()); }

    // The bytes of an entry as the library holds them; {0xEE} when it has none.
    std::vector<uint8_t> entryBytes(const std::string& library, const std::u16string& name) {
        ZVLibrary* lib = zvshrLibOpen(nullptr, path(library).c_str(), ZV_LIB_READ, 0);
        ZVLibEntry* entry = nullptr;
        // The null test comes first so that no entry is sought in a library that did not open. The
        // one-byte marker differs from an entry of no bytes, which comes back as an empty vector.
        if (!lib || zvshrLibEntryOpen(lib, name.c_str(), ZV_LIB_READ, &entry) != ZV_LIB_OK) {
            zvshrLibClose(lib);
            return {0xEE};
        }
        ZVLibEntryInfo info{};
        zvshrLibEntryInfo(entry, &info);
        std::vector<uint8_t> bytes(info.size);
        zvshrLibEntryRead(entry, bytes.data(), info.size);
        zvshrLibClose(lib);
        return bytes;
    }
    // Puts the bytes into an entry, through the library calls alone.
    void putEntry(const std::string& library, const std::u16string& name, const std::vector<uint8_t>& bytes) {
        // Tests call this for libraries that do not exist yet, so they rely on opening for write
        // to create the file.
        ZVLibrary* lib = zvshrLibOpen(nullptr, path(library).c_str(), ZV_LIB_WRITE, 0);
        // A failing ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(lib, nullptr);
        ZVLibEntry* entry = nullptr;
        ASSERT_EQ(zvshrLibEntryOpen(lib, name.c_str(), ZV_LIB_WRITE, &entry), ZV_LIB_OK);
        zvshrLibEntryWrite(entry, bytes.data(), uint32_t(bytes.size()));
        EXPECT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_OK);
        zvshrLibClose(lib);
    }
    TFReportRecord* loadFrom(const std::vector<std::string>& libraries, const std::u16string& entry,
                             TFHostObject* host = nullptr) {
        // Two passes are needed: names must be complete before list takes pointers into its
        // strings, because a growing vector moves them and the pointers would dangle. The record
        // returned belongs to the caller, who wraps it in a Report.
        std::vector<std::u16string> names;
        for (const std::string& l : libraries) names.push_back(path(l));
        std::vector<const char16_t*> list;
        for (const std::u16string& n : names) list.push_back(n.c_str());
        return tfLoadLibrary(list.data(), int32_t(list.size()), entry.c_str(), host);
    }

    std::unique_ptr<Report> staff;
};

TEST_F(Libraries, AnEntryHoldsTheImageHeaderAndItsBlocks) {
    ASSERT_EQ(tfSaveLibrary(staff->get(), path("lib.tfl").c_str(), u"staff.tfo"), 1);
    const std::vector<uint8_t> bytes = entryBytes("lib.tfl", u"staff.tfo");
    // The header is 8 tag bytes and a 4-byte block count, 12 in all. A missing entry gives a
    // single marker byte and stops here, before the reads below run past the end.
    ASSERT_GE(bytes.size(), 12u);
    // The length 8 is given because the tag ends in a zero byte; without it the string would stop
    // after seven characters.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("ZTF1100\0", 8));
    EXPECT_EQ(pfGetU32(bytes.data() + 8), imagetest::saveImage(staff->get()).kinds.size());
    EXPECT_EQ(bytes, imagetest::saveImage(staff->get()).bytes);

    Report loaded(loadFrom({"lib.tfl"}, u"STAFF.TFO"));   // names ignore ASCII case
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(imagetest::written(loaded.get()), imagetest::written(staff->get()));
    // The record keeps the name as the caller asked for it, not the spelling it was saved under.
    EXPECT_EQ(std::u16string(loaded->libraryEntry), u"STAFF.TFO");

    // An entry written in the other byte order loads alike.
    putEntry("lib.tfl", u"swapped.tfo", imagetest::inOtherByteOrder(imagetest::saveImage(staff->get())));
    Report swapped(loadFrom({"lib.tfl"}, u"swapped"));
    ASSERT_NE(swapped.get(), nullptr);
    EXPECT_EQ(imagetest::written(swapped.get()), imagetest::written(staff->get()));
}

TEST_F(Libraries, AnImageOfNoBlocksIsTheHeaderAlone) {
    ZVHeap* heap = zvshrHeapCreate(0);
    TFImageSaveContext ctx(heap, 0, 1);
    // The callback receives a sink for the entry's bytes, and its result tells tfWriteLibraryEntry
    // whether the writing succeeded.
    EXPECT_TRUE(tfWriteLibraryEntry(path("lib.tfl").c_str(), u"empty.tfo",
                                    [&](const std::function<bool(const void*, size_t)>& sink) {
                                        return tfImageWriteStream(ctx, sink);
                                    }));
    zvshrHeapDestroy(heap);
    // Eight tag bytes and a block count of zero make 12 bytes.
    EXPECT_EQ(entryBytes("lib.tfl", u"empty.tfo"), std::vector<uint8_t>({'Z', 'T', 'F', '1', '1', '0', '0', 0, 0, 0, 0, 0}));
    Report none(loadFrom({"lib.tfl"}, u"empty.tfo"));   // no report block: refused
    EXPECT_EQ(none.get(), nullptr);
}

TEST_F(Libraries, NamesAndCompanionsAreLookedUpByTheirRules) {
    // Each entry has different bytes, so the result shows which one was served.
    putEntry("lib.tfl", u"a.tfo", {1, 2, 3});
    putEntry("lib.tfl", u"a.bin", {9});
    putEntry("lib.tfl", u"a.b.c", {4, 5});
    putEntry("lib.tfl", u"b.tfo", {6});
    struct Case {
        const char16_t* asked;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> companion;
    };
    const Case cases[] = {
        {u"a", {1, 2, 3}, {9}},        // ".tfo" added, companion "a.bin"
        {u"A.TFO", {1, 2, 3}, {9}},
        {u"a.b.c", {4, 5}, {9}},       // several dots: as given, companion "a.bin"
        {u"b", {6}, {}},               // no companion: it is absent
    };
    // Kept in a named variable because list holds only a pointer to its characters.
    const std::u16string library = path("lib.tfl");
    const char16_t* list[] = {library.c_str()};
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.asked));
        // Fresh vectors for each case: the {9} left from "a.b.c" could otherwise pass for a
        // companion of "b".
        std::vector<uint8_t> bytes, companion;
        ASSERT_TRUE(tfReadLibraryEntry(list, 1, c.asked, &bytes, &companion));
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(companion, c.companion);
    }
    std::vector<uint8_t> bytes, companion;
    EXPECT_FALSE(tfReadLibraryEntry(list, 1, u"c", &bytes, &companion));
    EXPECT_FALSE(tfReadLibraryEntry(list, 1, std::u16string(300, u'a').c_str(), &bytes, &companion));
    // The limit is 255 characters. A name of 256 cut to fit would land on the very entry the next
    // line saves.
    EXPECT_EQ(tfSaveLibrary(staff->get(), library.c_str(), std::u16string(256, u'a').c_str()), 0);   // never cut
    EXPECT_EQ(tfSaveLibrary(staff->get(), library.c_str(), std::u16string(255, u'a').c_str()), 1);
}

TEST_F(Libraries, ACompanionThatCannotBeReadFailsTheLoad) {
    ASSERT_EQ(tfSaveLibrary(staff->get(), path("lib.tfl").c_str(), u"staff.tfo"), 1);
    // 300000 bytes are well over the 65536 overwritten below, so the damage can stay within the
    // companion's data.
    putEntry("lib.tfl", u"staff.bin", std::vector<uint8_t>(300000, 0x5A));
    {
        // Shows that the pair loads while intact, so the refusal further down can only come from
        // the damage.
        Report both(loadFrom({"lib.tfl"}, u"staff"));
        ASSERT_NE(both.get(), nullptr);
    }
    // The companion's pages are the file's last: damaged, they no longer read.
    const fs::path file = dir / "lib.tfl";
    const auto size = fs::file_size(file);
    // Opening for both in and out keeps the file's contents; out alone would truncate it.
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    damage.seekp(std::streamoff(size - 64 * 1024));
    const std::string garbage(64 * 1024, '\xFF');
    damage.write(garbage.data(), std::streamsize(garbage.size()));
    // Closing flushes the garbage to the file before the library is opened again.
    damage.close();
    EXPECT_NE(entryBytes("lib.tfl", u"staff.tfo"), std::vector<uint8_t>{0xEE});   // the entry itself still reads
    Report refused(loadFrom({"lib.tfl"}, u"staff"));
    EXPECT_EQ(refused.get(), nullptr);
}

TEST_F(Libraries, TheFirstLibraryHoldingTheEntryServesAndNothingStaysOpen) {
    ASSERT_EQ(tfSaveLibrary(staff->get(), path("second.tfl").c_str(), u"staff.tfo"), 1);
    putEntry("first.tfl", u"other.tfo", {1});
    // The temporary stream closes at the end of this statement, so it is not part of the count
    // taken next.
    std::ofstream(dir / "text.tfl") << "no library at all\n";
    const size_t before = openFiles();
    // The first three are passed over for different reasons: no such file, not a library, and a
    // library without the entry. None of them ends the search.
    Report loaded(loadFrom({"missing.tfl", "text.tfl", "first.tfl", "second.tfl"}, u"staff"));
    ASSERT_NE(loaded.get(), nullptr);
    // Counted while the loaded report is still alive, so the report itself holds no library open
    // either.
    EXPECT_EQ(openFiles(), before);
    Report none(loadFrom({"first.tfl", "text.tfl"}, u"staff"));
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(openFiles(), before);
    // A file that is no library is neither read nor written.
    EXPECT_EQ(tfSaveLibrary(staff->get(), path("text.tfl").c_str(), u"staff.tfo"), 0);
    std::ifstream text(dir / "text.tfl");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "no library at all\n");
}

TEST_F(Libraries, AFailedSaveLeavesTheOldEntryLoadable) {
    ASSERT_EQ(tfSaveLibrary(staff->get(), path("lib.tfl").c_str(), u"staff.tfo"), 1);
    const std::vector<uint8_t> old = entryBytes("lib.tfl", u"staff.tfo");
    // Half the bytes written, then the writer fails.
    EXPECT_FALSE(tfWriteLibraryEntry(path("lib.tfl").c_str(), u"staff.tfo",
                                     [&](const std::function<bool(const void*, size_t)>& sink) {
                                         // The sink really receives half the bytes before the
                                         // callback answers false, so the failure comes in the
                                         // middle of the write and not before it.
                                         return sink(old.data(), old.size() / 2) && false;
                                     }));
    EXPECT_EQ(entryBytes("lib.tfl", u"staff.tfo"), old);

    // A save that runs out of memory anywhere answers 0 and keeps the old entry.
    Report other(u"release 11;\ndetail(height=7)\ntable(column=(type=long name=x dbname=\"t.x\"))\n");
    ASSERT_NE(other.get(), nullptr) << other.error();
    // Moves the failure one step later each round, starting at 0, until a save finishes without
    // meeting it. There is no upper bound; success is the only way out of the loop.
    for (long failAfter = 0;; ++failAfter) {
        zvshrHeapFailAfter(failAfter);
        const int16_t saved = tfSaveLibrary(other.get(), path("lib.tfl").c_str(), u"staff.tfo");
        // Switches the failures off before the checks below allocate anything. The value handed
        // back is below zero when the failure was reached during the save.
        const bool failed = zvshrHeapFailAfter(-1) < 0;
        if (!failed) {
            EXPECT_EQ(saved, 1);
            break;
        }
        EXPECT_EQ(saved, 0) << failAfter;
        EXPECT_EQ(entryBytes("lib.tfl", u"staff.tfo"), old) << failAfter;
    }
    Report replaced(loadFrom({"lib.tfl"}, u"staff.tfo"));
    ASSERT_NE(replaced.get(), nullptr);
    EXPECT_EQ(imagetest::written(replaced.get()), imagetest::written(other.get()));
}

TEST_F(Libraries, ALoadedReportKeepsTheListOfLibrariesOfReports) {
    ASSERT_EQ(tfSaveLibrary(staff->get(), path("One.ZVD").c_str(), u"staff.tfo"), 1);
    ASSERT_EQ(tfSaveLibrary(staff->get(), path("Plain.db").c_str(), u"staff.tfo"), 1);
    ASSERT_EQ(tfSaveLibrary(staff->get(), path("Own.TFL").c_str(), u"staff.tfo"), 1);
    auto asGiven = [&](const std::string& name) { return zvshrUtf16ToUtf8(path(name)); };
    // Goes by libraryCount alone, so a record whose list is null with a count of 0 gives an empty
    // vector.
    auto listOf = [](TFReportRecord* r) {
        std::vector<std::string> names;
        for (uint16_t i = 0; i < r->libraryCount; ++i) names.push_back(zvshrUtf16ToUtf8(r->libraries[i]));
        return names;
    };
    // kept holds for the list as a whole: one name ending in .zvd or .tfl, in any case and any
    // position, keeps the others too, Plain.db included.
    struct Case {
        std::vector<std::string> libraries;
        bool kept;
    };
    const Case cases[] = {
        {{"One.ZVD", "Plain.db"}, true},
        {{"Plain.db", "Own.TFL"}, true},
        {{"Plain.db"}, false},
    };
    for (const Case& c : cases) {
        Report loaded(loadFrom(c.libraries, u"staff"));
        ASSERT_NE(loaded.get(), nullptr);
        std::vector<std::string> expected;
        if (c.kept)
            for (const std::string& l : c.libraries) expected.push_back(asGiven(l));
        EXPECT_EQ(listOf(loaded.get()), expected) << c.libraries[0];
        // The kept names open the libraries again, capitals and all.
        if (c.kept) {
            Report again(tfLoadLibrary(loaded->libraries, loaded->libraryCount, u"staff", nullptr));
            EXPECT_NE(again.get(), nullptr) << c.libraries[0];
        }
    }

    // The host object comes with the report, and its wish for no prompts.
    TFHostObject host{1, u"Host"};
    // The record holds the address of host, which is declared first and therefore outlives the
    // report.
    Report quiet(loadFrom({"Plain.db"}, u"staff", &host));
    ASSERT_NE(quiet.get(), nullptr);
    EXPECT_EQ(quiet->hostObject, &host);
    EXPECT_NE(quiet->state2 & TF_STATE2_NO_USER_PROMPTS, 0u);

    // The list is set again by the same rule.
    const std::u16string a = u"/X/A.ZVD", b = u"/x/b.db";
    const char16_t* both[] = {a.c_str(), b.c_str()};
    EXPECT_EQ(tfSetLibrary(quiet.get(), both, 2), 0);
    EXPECT_EQ(listOf(quiet.get()), (std::vector<std::string>{"/X/A.ZVD", "/x/b.db"}));
    // Starting at both + 1 passes "/x/b.db" alone. No name qualifies, so the earlier list is
    // dropped rather than left in place.
    EXPECT_EQ(tfSetLibrary(quiet.get(), both + 1, 1), 0);
    EXPECT_EQ(quiet->libraryCount, 0u);
    EXPECT_EQ(quiet->libraries, nullptr);
    EXPECT_EQ(tfSetLibrary(nullptr, both, 2), -5);
    // Aligned so that the cast pointer is a valid address for a record. Only 64 bytes exist, so
    // the refusal has to come from the leading ones.
    alignas(8) char notARecord[64] = "ztf";
    EXPECT_EQ(tfSetLibrary(reinterpret_cast<TFReportRecord*>(notARecord), both, 2), -5);
}

} // namespace
