/*
 * Every writer that replaces a whole file, driven the same three ways: onto a
 * device (/dev/full), into a folder it may not write, and through a symbolic link.
 * Whatever fails, the old file stays byte for byte and nothing is left beside it;
 * what succeeds replaces the file the link names and keeps the link.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "host/shr/data_writer.h"
#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "host/shr/xml_document.h"
#include "platform/gdi.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "platform/storage.h"
#include "tests/platform/printer_profile.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tf_report_file.h"
#include "tf_storage.h"

namespace fs = std::filesystem;

namespace {

// Takes the file-permission override from this thread while it lives, so that a
// folder without write permission refuses new files even to the superuser.
class WithoutPermissionOverride {
public:
    // The effective set alone is cut. The permitted set stays as it was, which is what lets the
    // destructor raise the same bits again.
    WithoutPermissionOverride() {
        // Version 3 of the capability header splits the 64 bits over two 32-bit structures, so the
        // call fills both elements of saved_. Pid 0 in the header means the calling thread. When
        // the read fails, active_ stays false and the destructor has nothing to put back.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so their bits lie in element 0. One bypasses
        // read, write and search checks, the other read and search checks.
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, dropped) == 0;
    }
    ~WithoutPermissionOverride() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};

// Names without their folder and in sorted order, so two listings compare with ==. It doesn't
// descend into subfolders.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Binary mode and a whole-buffer copy keep zero bytes. A file that is missing or can't be opened
// gives an empty string, not an error, so a comparison with "differs from the old bytes" alone
// would accept a lost file.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A writer of a whole file: answers whether it reports the file written.
struct Writer {
    // Appended to each expectation, because one test body runs all the writers and the failing one
    // must be named.
    const char* name;
    std::function<bool(const std::string& path)> write;
};

class WholeFileWriters : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratchDir("whole_file_writers");
        // The two print writers find their devices through this list. The reader it displaces is
        // kept for TearDown, since it is process-wide and later tests would otherwise see these
        // printers.
        previous = pftest::listPrinters({{u"PDF Out", u"pdf,none"}, {u"PS Out", u"ps,none"}});
    }
    void TearDown() override {
        pfSetProfileReader(previous);
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }

    static bool print(const char16_t* printer, const char16_t* driver, const std::string& path) {
        HDC hdc = CreateDCW(driver, printer, nullptr, nullptr);
        if (!hdc) return false;
        // A named string, because DOCINFOW keeps only the pointer and the text must outlive the
        // StartDocW call.
        const std::u16string output = zvshrUtf8ToUtf16(path);
        DOCINFOW info{sizeof(DOCINFOW), u"page", output.c_str(), nullptr, 0};
        bool ok = StartDocW(hdc, &info) > 0;
        if (ok) {
            StartPage(hdc);
            Rectangle(hdc, 100, 100, 600, 400);
            EndPage(hdc);
            // The answer rests on both ends of the job: a target that is refused only when the
            // output is finished shows here and not in StartDocW.
            ok = EndDoc(hdc) > 0;
        }
        DeleteDC(hdc);
        return ok;
    }

    // Built anew on each call. The first entry captures this to reach the report, so the list must
    // not outlive the fixture.
    std::vector<Writer> writers() {
        return {
            {"report file save",
             [this](const std::string& path) {
                 // This call answers 1 for success, unlike the storage calls below with S_OK. The
                 // converted strings are temporaries that live until the whole expression ends, so
                 // their pointers hold during the call.
                 return tfSaveFile(zvshrUtf8ToUtf16(path).c_str(), definitionText(report.get()).c_str(), report.get(),
                                   0, 0) == 1;
             }},
            {"print to PDF", [](const std::string& path) { return print(u"PDF Out", u"pdf", path); }},
            {"print to PostScript", [](const std::string& path) { return print(u"PS Out", u"ps", path); }},
            {"named metafile",
             [](const std::string& path) {
                 const std::u16string name = zvshrUtf8ToUtf16(path);
                 HDC dc = CreateEnhMetaFileW(nullptr, name.c_str(), nullptr, nullptr);
                 if (!dc) return false;
                 Rectangle(dc, 1, 1, 50, 50);
                 // Closing yields the handle of the finished metafile, or null on failure, so a
                 // target can be refused here as well as at creation.
                 HENHMETAFILE made = CloseEnhMetaFile(dc);
                 // Frees the handle only; the file on disk stays. The pointer is afterwards
                 // compared with null and not used.
                 if (made) DeleteEnhMetaFile(made);
                 return made != nullptr;
             }},
            {"XML trace file",
             [](const std::string& path) {
                 const std::u16string name = zvshrUtf8ToUtf16(path);
                 auto trace = std::make_unique<ZVXmlTrace>();
                 if (trace->Open(1, name.c_str()) != ZV_XML_OK) return false;
                 // There is no explicit close. The trace is destroyed when the lambda returns,
                 // which is before the test looks at the file.
                 return trace->WriteText(u"traced") == ZV_XML_OK && trace->EndLine() == ZV_XML_OK;
             }},
            {"structured storage create",
             [](const std::string& path) {
                 IStorage* root = nullptr;
                 if (ZVStgCreateDocfile(zvshrUtf8ToUtf16(path).c_str(), 0x1012, 0, &root) != S_OK) return false;
                 IStream* stream = nullptr;
                 bool ok = root->lpVtbl->CreateStream(root, u"s", 0x1012, 0, 0, &stream) == S_OK;
                 if (ok) {
                     ULONG written = 0;
                     ok = stream->lpVtbl->Write(stream, "new", 3, &written) == S_OK;
                     // The stream goes before the commit and only if it was created. The root is
                     // released on either path.
                     stream->lpVtbl->Release(stream);
                 }
                 // A failed step skips the commit, so the root is then released uncommitted and
                 // the writer answers false.
                 ok = ok && root->lpVtbl->Commit(root, 0) == S_OK;
                 root->lpVtbl->Release(root);
                 return ok;
             }},
            {"compound file create",
             [](const std::string& path) {
                 IStorage* root = nullptr;
                 const std::u16string name = zvshrUtf8ToUtf16(path);
                 if (StgCreateDocfile(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root) != S_OK)
                     return false;
                 IStream* stream = nullptr;
                 bool ok = root->lpVtbl->CreateStream(root, u"s", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                      0, &stream) == S_OK;
                 if (ok) {
                     // 9000 bytes are above the 4096-byte cutoff of the compound file format, so
                     // the stream takes regular sectors and isn't packed into the mini stream.
                     const std::string bytes(9000, 'n');
                     ULONG written = 0;
                     ok = stream->lpVtbl->Write(stream, bytes.data(), ULONG(bytes.size()), &written) == S_OK;
                     stream->lpVtbl->Release(stream);
                 }
                 ok = ok && root->lpVtbl->Commit(root, STGC_DEFAULT) == S_OK;
                 root->lpVtbl->Release(root);
                 return ok;
             }},
            {"workbook save",
             [](const std::string& path) {
                 ZVHeap* heap = zvshrHeapCreate(0);
                 ZVDataWriter* w = zvshrDataWriterCreate(ZV_DATA_EXCEL8);
                 const std::u16string name = zvshrUtf8ToUtf16(path);
                 bool ok = zvshrDataWriterOpen(w, heap, 0, name.c_str(), 1, 1, 0, ZV_ENCODING_UTF8) &&
                           zvshrDataWriterAddColumn(w, u"t", 4, ZV_DATA_KIND_TEXT) &&
                           zvshrDataWriterWriteValue(w, u"new");
                 // The close stands first in the condition so that it runs even after a failed
                 // step; with the operands swapped, a failure would skip it.
                 ok = zvshrDataWriterClose(w) && ok;
                 zvshrDataWriterFree(w);
                 zvshrHeapDestroy(heap);
                 return ok;
             }},
            {"host file service",
             [](const std::string& path) {
                 ZVHeap* heap = zvshrHeapCreate(0);
                 ZVFile* file = zvshrFileCreate(heap, 0, zvshrUtf8ToUtf16(path).c_str());
                 bool ok = file && zvshrFileWrite(file, "new bytes", 9) == 9;
                 // The close is told whether all 9 bytes were taken. The trailing ok keeps a
                 // failed write a failure even if the close itself succeeds.
                 ok = file && zvshrFileClose(file, ok) && ok;
                 zvshrFileRelease(file);
                 zvshrHeapDestroy(heap);
                 return ok;
             }},
        };
    }

    fs::path dir;
    FixtureReport report;
    PFProfileReader previous;
    // The explicit length keeps the zero byte and what follows it: 12 characters, the zero, then
    // 15 more make 28. Without it the string would end after "the old file".
    const std::string old = std::string("the old file\0with every byte", 28);
};

TEST_F(WholeFileWriters, ADeviceIsNeverWrittenAndNothingIsLeftBesideIt) {
    // The device opens normally and fails each write with "no space left". Without it the writers
    // would meet an absent path, which is a different case.
    ASSERT_TRUE(fs::exists("/dev/full"));
    const std::set<std::string> before = namesIn("/dev");
    for (const Writer& writer : writers()) {
        EXPECT_FALSE(writer.write("/dev/full")) << writer.name;
        // Compared after each writer, so a temporary file left in the folder is charged to the one
        // that made it.
        EXPECT_EQ(namesIn("/dev"), before) << writer.name;
    }
}

TEST_F(WholeFileWriters, AFolderThatRefusesNewFilesKeepsTheOldFileByteForByte) {
    const fs::path locked = dir / "locked";
    for (const Writer& writer : writers()) {
        fs::create_directories(locked);
        fs::permissions(locked, fs::perms::owner_all);
        // The temporary stream closes at the end of this statement, so the old bytes are on disk
        // before the folder is locked.
        std::ofstream(locked / "target", std::ios::binary) << old;
        // Read and search remain, so the folder can be listed and the target opened, but no name
        // can be added, renamed or removed. The target keeps its own mode, so a writer that opened
        // it in place could succeed and would fail this test.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        {
            // The inner scope ends the override before the checks and the cleanup.
            WithoutPermissionOverride refused;
            EXPECT_FALSE(writer.write((locked / "target").string())) << writer.name;
        }
        EXPECT_EQ(contents(locked / "target"), old) << writer.name;
        EXPECT_EQ(namesIn(locked), std::set<std::string>{"target"}) << writer.name;
        // Deleting the target needs write permission on its folder, so this must come before
        // remove_all.
        fs::permissions(locked, fs::perms::owner_all);
        fs::remove_all(locked);
    }
}

TEST_F(WholeFileWriters, ALinkedTargetIsReplacedThroughTheLink) {
    for (const Writer& writer : writers()) {
        std::ofstream(dir / "target", std::ios::binary) << old;
        // Mode 0640 is set explicitly, independent of the umask, so that the check below can tell
        // a carried-over mode from a new file's default.
        fs::permissions(dir / "target", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::create_symlink(dir / "target", dir / "link");
        EXPECT_TRUE(writer.write((dir / "link").string())) << writer.name;
        // is_symlink looks at the link itself. A writer that renamed its result onto the given
        // path would leave a regular file here and the old bytes in the target.
        EXPECT_TRUE(fs::is_symlink(dir / "link")) << writer.name;
        EXPECT_NE(contents(dir / "target"), old) << writer.name;
        EXPECT_FALSE(contents(dir / "target").empty()) << writer.name;
        // fs::status follows links and the mask leaves only the mode bits to compare.
        EXPECT_EQ(fs::status(dir / "target").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << writer.name;
        EXPECT_EQ(namesIn(dir), (std::set<std::string>{"link", "target"})) << writer.name;
        // Both names go, because create_symlink fails on an existing name and each writer must
        // start from the old file.
        fs::remove(dir / "link");
        fs::remove(dir / "target");
    }
}

}  // namespace
