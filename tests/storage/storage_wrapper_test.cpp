// The engine's storage and stream objects over the platform's interfaces: the
// factories that open and create storage files, checked against independent writers
// and readers of compound files, and what owning and borrowing wrappers release.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "storage/stg_roots.h"
#include "storage/stg_tree.h"
#include "storage/storage_wrapper.h"
#include "tests/tools/command_output.h"
#include "tests/tools/foreign_compound_file.h"
#include "tests/tools/scratch_dir.h"
#include "tests/tools/test_bytes.h"
#include "tf_storage.h"

namespace fs = std::filesystem;

namespace {

using testtools::hex;
using testtools::pattern;
using testtools::run;

// Creates the stream, writes the data in one call and answers the first result that is not S_OK.
// The stream is released before the write's result is returned, so a failed write leaves no
// reference behind that would keep the exclusively opened name busy.
HRESULT writeStream(TFStorage* storage, const std::u16string& name, const std::vector<uint8_t>& data) {
    TFStream* stream = nullptr;
    HRESULT hr = storage->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
    if (hr != S_OK) return hr;
    ULONG written = 0;
    hr = stream->Write(data.data(), ULONG(data.size()), &written);
    stream->Release();
    return hr;
}

// Answers a stream's bytes, up to 65536 of them. A failed open gives the single byte 0xEE, not an
// empty vector, so it cannot pass for an empty stream, and it matches none of the expected
// contents here, which have at least 3 bytes.
std::vector<uint8_t> readStream(TFStorage* storage, const std::u16string& name) {
    TFStream* stream = nullptr;
    if (storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream) != S_OK) return {0xEE};
    std::vector<uint8_t> out(1 << 16);
    ULONG read = 0;
    stream->Read(out.data(), ULONG(out.size()), &read);
    stream->Release();
    // Trims the buffer to what was read: a stream of 5000 bytes leaves 5000 of the 65536.
    out.resize(read);
    return out;
}

class StorageFiles : public testtools::ScratchDirTest {
protected:
    StorageFiles() : ScratchDirTest("tfwrap") {}
};

TEST_F(StorageFiles, ACreatedStorageFileIsACompoundFileThatAnIndependentReaderReads) {
    // The sizes fall on both sides of the compound format's 4096-byte limit: 100 and 300 bytes go
    // into the mini stream, 5000 into ordinary sectors. The differing second arguments keep the
    // contents apart, so swapped streams would show.
    const std::vector<uint8_t> small = pattern(100, 1), large = pattern(5000, 2), inner = pattern(300, 3);
    TFStorage* root = nullptr;
    ASSERT_EQ(tfCreateStorageFile(path("made.cfb").c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
              S_OK);
    EXPECT_EQ(writeStream(root, u"small", small), S_OK);
    EXPECT_EQ(writeStream(root, u"large", large), S_OK);
    TFStorage* nested = nullptr;
    ASSERT_EQ(root->CreateStorage(u"nested", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &nested), S_OK);
    EXPECT_EQ(writeStream(nested, u"inner", inner), S_OK);
    // A name longer than the format holds is refused through the wrapper as well.
    TFStream* stream = reinterpret_cast<TFStream*>(1);
    // A directory entry has room for 31 UTF-16 units and a terminating null, so 32 is the shortest
    // name that must fail.
    EXPECT_EQ(nested->CreateStream(std::u16string(32, u'n').c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0,
                                   0, &stream),
              STG_E_INVALIDNAME);
    // The pointer started as 1, so null here proves that the failing call cleared it.
    EXPECT_EQ(stream, nullptr);
    nested->Release();
    // The nested storage is let go first, then the root is committed and released, so the file is
    // complete and no longer held when the script opens it.
    EXPECT_EQ(root->Commit(0), S_OK);
    root->Release();

    // The listing is expected in alphabetical order, not in the order of creation. Each stream
    // line gives path, length and content in hex, and 2>&1 brings the script's own errors into the
    // compared text.
    EXPECT_EQ(run("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/ole_dump.py '" + (dir / "made.cfb").string() + "' 2>&1"),
              "stream large 5000 " + hex(large) + "\n"
              "storage nested\n"
              "stream nested/inner 300 " + hex(inner) + "\n"
              "stream small 100 " + hex(small) + "\n");

    // Opened again, the file goes to the platform: its roots are not the own storage's.
    IStorage* opened = nullptr;
    ASSERT_EQ(ZVStgOpenStorage(path("made.cfb").c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &opened),
              S_OK);
    EXPECT_EQ(TFStgStorage::from(opened), nullptr);
    opened->lpVtbl->Release(opened);
    // The platform's own answers come back as they are.
    EXPECT_EQ(ZVStgOpenStorage(path("made.cfb").c_str(), nullptr, STGM_READ, nullptr, 1, &opened),
              StgOpenStorage(path("made.cfb").c_str(), nullptr, STGM_READ, nullptr, 1, &opened));
}

TEST_F(StorageFiles, FilesOfEitherKindOpenThroughOneFactory) {
    const testtools::ForeignTree tree;
    const std::string made = testtools::makeForeignCompoundFile(dir, "other.cfb", tree);
    // Without the file nothing below can run, so the test stops here and shows what the tool
    // printed.
    ASSERT_TRUE(fs::exists(dir / "other.cfb")) << made;

    TFStorage* root = nullptr;
    ASSERT_EQ(tfOpenStorageFile(path("other.cfb").c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              S_OK);
    TFStorage* top = nullptr;
    ASSERT_EQ(root->OpenStorage(u"src", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &top), S_OK);
    EXPECT_EQ(readStream(top, u"small"), tree.small);
    EXPECT_EQ(readStream(top, u"large"), tree.large);
    TFStorage* sub = nullptr;
    ASSERT_EQ(top->OpenStorage(u"sub", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub), S_OK);
    EXPECT_EQ(readStream(sub, u"inner"), tree.inner);
    sub->Release();
    top->Release();
    root->Release();

    // A file of the own layout opens through the same factory.
    IStorage* own = nullptr;
    ASSERT_EQ(ZVStgCreateDocfile(path("own.tfs").c_str(), 0x1012, 0, &own), S_OK);
    TFStorage* wrapped = nullptr;
    ASSERT_EQ(tfWrapStorage(own, true, &wrapped), S_OK);
    EXPECT_EQ(writeStream(wrapped, u"data", tree.small), S_OK);
    EXPECT_EQ(wrapped->Commit(0), S_OK);
    // The wrapper took over the reference in own, so this one Release ends both and the file can
    // be opened again below.
    EXPECT_EQ(wrapped->Release(), 0u);
    ASSERT_EQ(tfOpenStorageFile(path("own.tfs").c_str(), nullptr, STGM_READ, nullptr, 0, &root), S_OK);
    // The counterpart of the null check in the test above: this root does belong to the own
    // storage.
    EXPECT_NE(TFStgStorage::from(root->storage()), nullptr);
    EXPECT_EQ(readStream(root, u"data"), tree.small);
    root->Release();
}

TEST(StorageWrappers, OwningAndBorrowingWrappersReleaseWhatIsTheirs) {
    // The value 8 is a marker that is never dereferenced. Refusing a null object leaves the out
    // pointer as it was, unlike the failed CreateStream above, which sets it to null.
    TFStorage* untouched = reinterpret_cast<TFStorage*>(8);
    EXPECT_EQ(tfWrapStorage(nullptr, true, &untouched), E_INVALIDARG);
    EXPECT_EQ(untouched, reinterpret_cast<TFStorage*>(8));
    TFStream* stream = reinterpret_cast<TFStream*>(8);
    EXPECT_EQ(tfWrapStream(nullptr, true, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, reinterpret_cast<TFStream*>(8));

    IStorage* host = nullptr;
    ASSERT_EQ(tfCreateTempStorage(nullptr, 0x1012, 0, &host), S_OK);
    TFStorage* borrowed = nullptr;
    ASSERT_EQ(tfWrapStorage(host, false, &borrowed), S_OK);
    EXPECT_EQ(writeStream(borrowed, u"kept", pattern(10, 1)), S_OK);
    // Zero is the count of the wrapper alone; the reference in host stays with the test.
    EXPECT_EQ(borrowed->Release(), 0u);
    // The host's storage is still there, with what was written through the wrapper.
    IStream* kept = nullptr;
    ASSERT_EQ(host->lpVtbl->OpenStream(host, u"kept", nullptr, 0, 0, &kept), S_OK);
    kept->lpVtbl->Release(kept);

    TFStorage* owning = nullptr;
    ASSERT_EQ(tfWrapStorage(host, true, &owning), S_OK);
    owning->AddRef();   // the host keeps one reference
    // The count went from 1 to 2 and back to 1, so the wrapper has not reached its end and host is
    // still usable for the next wrap.
    EXPECT_EQ(owning->Release(), 1u);
    TFStorage* again = nullptr;
    ASSERT_EQ(tfWrapStorage(host, true, &again), S_OK);
    // Turns the owning wrapper into a borrowing one, so its last Release leaves host alone. The
    // final line then gives up the one remaining reference and gets 0.
    again->Borrow();
    EXPECT_EQ(again->Release(), 0u);
    EXPECT_EQ(host->lpVtbl->Release(host), 0u);
}

} // namespace
