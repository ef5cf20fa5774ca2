// The engine's own structured storage: the layout it writes (checked byte for byte and
// by an independent reader), the layouts it refuses, its roots and the behaviour of
// its storages and streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "platform/storage.h"
#include "storage/stg_layout.h"
#include "tests/host/file_size_limit.h"
#include "storage/stg_roots.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/tools/storage_bytes.h"
#include "tf_storage.h"

namespace fs = std::filesystem;

namespace {

using testtools::flatten;
using testtools::run;

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Lowest byte first, whatever the byte order of the machine: 130 becomes 82 00 00 00.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// The length is in bytes and includes the closing zero unit: "Temp" gives 2 * (4 + 1) = 10,
// followed by eight bytes of text and two zero bytes. The units are written low byte first, like
// the numbers.
void putName(std::vector<uint8_t>& out, const std::u16string& name) {
    putU32(out, uint32_t(2 * (name.size() + 1)));
    for (char16_t c : name) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}
// The length word 130 is 65 units of two bytes. With the word itself the signature takes 134
// bytes, which is where the root record starts.
std::vector<uint8_t> signature() {
    std::vector<uint8_t> out;
    putU32(out, 130);
    for (int i = 0; i < 65; ++i) {
        out.push_back(uint8_t(tfStgSignature[i]));
        out.push_back(uint8_t(tfStgSignature[i] >> 8));
    }
    return out;
}

// STGM_CREATE makes a second write under the same name replace the stream instead of adding to it.
// The stream is released whether or not the write worked, and the caller gets the result of the
// write.
HRESULT writeStream(IStorage* storage, const std::u16string& name, const std::vector<uint8_t>& data) {
    IStream* stream = nullptr;
    HRESULT hr = storage->lpVtbl->CreateStream(storage, name.c_str(), STGM_CREATE | STGM_WRITE, 0, 0, &stream);
    if (hr != S_OK) return hr;
    ULONG written = 0;
    hr = stream->lpVtbl->Write(stream, data.data(), ULONG(data.size()), &written);
    stream->lpVtbl->Release(stream);
    return hr;
}

// A stream that cannot be opened gives the single byte EE, so that a missing stream is not taken
// for an empty one. One read of at most 65536 bytes is made; a longer stream would come back cut
// short.
std::vector<uint8_t> readStream(IStorage* storage, const std::u16string& name) {
    IStream* stream = nullptr;
    if (storage->lpVtbl->OpenStream(storage, name.c_str(), nullptr, STGM_READ, 0, &stream) != S_OK) return {0xEE};
    std::vector<uint8_t> out(1 << 16);
    ULONG read = 0;
    stream->lpVtbl->Read(stream, out.data(), ULONG(out.size()), &read);
    stream->lpVtbl->Release(stream);
    out.resize(read);
    return out;
}

// The caller owns the reference handed back and must release it. After a failed create the test is
// marked as failed but goes on with whatever pointer was left.
IStorage* createStorage(IStorage* parent, const std::u16string& name) {
    IStorage* child = nullptr;
    EXPECT_EQ(parent->lpVtbl->CreateStorage(parent, name.c_str(), STGM_CREATE | STGM_WRITE, 0, 0, &child), S_OK);
    return child;
}

// Passing no name gives a root that lives in memory; in its image it carries the name "Temp".
IStorage* memoryRoot() {
    IStorage* root = nullptr;
    EXPECT_EQ(tfCreateTempStorage(nullptr, STGM_CREATE | STGM_READWRITE, 0, &root), S_OK);
    return root;
}

// A file that cannot be opened reads as no bytes, so compare with known contents or check
// separately that the file exists.
std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary, so the file is closed at the end of the statement and the bytes are
// there for the next call. A file already present is overwritten from the start.
void putFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class OwnStorage : public testtools::ScratchDirTest {
protected:
    OwnStorage() : ScratchDirTest("tfstg") {}

    // The script reads the file without the engine, so a mistake made alike in the engine's writer
    // and reader still shows. Error output is joined to the normal output, so a script that fails
    // spoils the comparison and its message appears in the test log. The name stands in single
    // quotes and must not contain one.
    std::string dump(const std::string& name) {
        return run("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/stg_dump.py '" + (dir / name).string() + "' 2>&1");
    }
};

TEST_F(OwnStorage, AnEmptyRootIsTheSignatureItsRecordAndTheEndMarker) {
    IStorage* root = nullptr;
    ASSERT_EQ(ZVStgCreateDocfile(path("empty.tfs").c_str(), 0x1012, 0, &root), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
    root->lpVtbl->Release(root);
    // After the signature come the root record (its kind, its name, which for a file is the full
    // path, and a count of 0 sub-storages) and the end marker. Streams are not counted anywhere:
    // with none present, nothing stands between the count and the marker.
    std::vector<uint8_t> expected = signature();
    putU32(expected, 1);
    putName(expected, path("empty.tfs"));
    putU32(expected, 0);
    putU32(expected, 0xE100F17E);
    EXPECT_EQ(fileBytes(dir / "empty.tfs"), expected);

    // A memory image of the same tree differs in the root record only.
    IStorage* memory = memoryRoot();
    std::vector<uint8_t> image = signature();
    putU32(image, 3);
    putName(image, u"Temp");
    putU32(image, 0);
    putU32(image, 0xE100F17E);
    EXPECT_EQ(flatten(memory), image);
    memory->lpVtbl->Release(memory);
}

TEST_F(OwnStorage, AnIndependentReaderListsAWrittenTree) {
    IStorage* root = nullptr;
    ASSERT_EQ(ZVStgCreateDocfile(path("tree.tfs").c_str(), 0x1012, 0, &root), S_OK);
    EXPECT_EQ(writeStream(root, u"data", bytesOf("first")), S_OK);
    EXPECT_EQ(writeStream(root, u"empty", {}), S_OK);
    IStorage* same = createStorage(root, u"data");   // a storage and a stream of one name
    EXPECT_EQ(writeStream(same, u"inner", bytesOf("xyz")), S_OK);
    IStorage* deeper = createStorage(same, u"deeper");
    deeper->lpVtbl->Release(deeper);
    same->lpVtbl->Release(same);
    // Creating "data" again puts it behind "empty" in the listing below, and it appears there
    // once, with the six bytes of "second". The storage of the same name is not touched by this.
    EXPECT_EQ(writeStream(root, u"data", bytesOf("second")), S_OK);   // re-created: last, once
    EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
    root->lpVtbl->Release(root);

    const std::string name = (dir / "tree.tfs").string();
    // The streams of a storage come before its sub-storages, although the storage "data" was made
    // before the second stream "data". Contents are shown in hex: 78797a is "xyz". An empty stream
    // leaves a space at the end of its line.
    EXPECT_EQ(dump("tree.tfs"), "root 1 " + name +
                                    "\n"
                                    "stream empty 0 \n"
                                    "stream data 6 7365636f6e64\n"
                                    "storage data\n"
                                    "stream data/inner 3 78797a\n"
                                    "storage data/deeper\n");

    // The engine reads back what it wrote.
    IStorage* again = nullptr;
    ASSERT_EQ(ZVStgOpenStorage(path("tree.tfs").c_str(), nullptr, STGM_READ, nullptr, 0, &again), S_OK);
    EXPECT_EQ(readStream(again, u"data"), bytesOf("second"));
    EXPECT_EQ(readStream(again, u"empty"), std::vector<uint8_t>{});
    IStorage* opened = nullptr;
    ASSERT_EQ(again->lpVtbl->OpenStorage(again, u"data", nullptr, STGM_READ, nullptr, 0, &opened), S_OK);
    EXPECT_EQ(readStream(opened, u"inner"), bytesOf("xyz"));
    opened->lpVtbl->Release(opened);
    STATSTG stat{};
    ASSERT_EQ(again->lpVtbl->Stat(again, &stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(std::u16string(stat.pwcsName), path("tree.tfs"));
    EXPECT_EQ(stat.type, 1u);
    // Stat allocates the name when it is asked for with STATFLAG_DEFAULT, and the caller has to
    // free it.
    CoTaskMemFree(stat.pwcsName);
    again->lpVtbl->Release(again);
}

TEST_F(OwnStorage, TheEightBitFormOpensWithItsNamesConverted) {
    std::vector<uint8_t> file;
    // The first word chooses the form: 65 means names of one byte per character, 130 the UTF-16
    // form.
    putU32(file, 65);
    for (int i = 0; i < 65; ++i) file.push_back(uint8_t('#'));   // not compared in this form
    auto putNarrow = [&](const std::string& name) {
        // In this form the length counts single bytes and one closing zero: "old" gives 4.
        putU32(file, uint32_t(name.size() + 1));
        file.insert(file.end(), name.begin(), name.end());
        file.push_back(0);
    };
    putU32(file, 1);
    putNarrow("old");
    // The root announces one sub-storage. The 2 that follows opens a stream record, which the
    // count does not include; sub-storage records open with 1, as the root of a file does.
    putU32(file, 1);
    putU32(file, 2);
    // The byte 80 tells the code page: it must come back as the euro sign, as in Windows-1252,
    // whereas Latin-1 has a control character there. E9 is the same letter in both.
    putNarrow("caf\xE9 \x80");
    putU32(file, 2);
    file.push_back('h');
    file.push_back('i');
    putU32(file, 1);   // the sub-storage
    putNarrow("sub\xFC");
    putU32(file, 0);
    putU32(file, 0xE100F17E);
    putFile(dir / "old.tfs", file);

    IStorage* root = nullptr;
    ASSERT_EQ(ZVStgOpenStorage(path("old.tfs").c_str(), nullptr, STGM_READ, nullptr, 0, &root), S_OK);
    EXPECT_EQ(readStream(root, u"caf\u00e9 \u20ac"), bytesOf("hi"));
    IStorage* sub = nullptr;
    EXPECT_EQ(root->lpVtbl->OpenStorage(root, u"sub\u00fc", nullptr, STGM_READ, nullptr, 0, &sub), S_OK);
    if (sub) sub->lpVtbl->Release(sub);
    root->lpVtbl->Release(root);
}

TEST_F(OwnStorage, ALayoutThatDoesNotHoldTogetherIsRefusedAtEveryCut) {
    IStorage* root = memoryRoot();
    EXPECT_EQ(writeStream(root, u"a", bytesOf("alpha")), S_OK);
    IStorage* sub = createStorage(root, u"s");
    EXPECT_EQ(writeStream(sub, u"b", bytesOf("beta")), S_OK);
    IStorage* empty = createStorage(sub, u"e");
    empty->lpVtbl->Release(empty);
    sub->lpVtbl->Release(sub);
    const std::vector<uint8_t> image = flatten(root);
    root->lpVtbl->Release(root);

    IStorage* out = nullptr;
    // The whole image has to open first; otherwise the refusals below could come from something
    // other than the cut or the damage.
    ASSERT_EQ(tfStgFromMemory(image.data(), image.size(), nullptr, 0x20, nullptr, 0, &out), S_OK);
    out->lpVtbl->Release(out);
    for (size_t cut = 0; cut < image.size(); ++cut) {
        // The pointer starts as a value that is not null, so the check after the call proves that
        // a refusal clears it.
        out = reinterpret_cast<IStorage*>(1);
        EXPECT_EQ(tfStgFromMemory(image.data(), cut, nullptr, 0x20, nullptr, 0, &out), E_FAIL) << cut;
        EXPECT_EQ(out, nullptr);
    }

    struct Case {
        const char* what;
        size_t at;
        uint32_t word;
    };
    // Offset of the root record: the length word of 4 bytes plus 65 units of 2. From there the
    // kind takes 4 bytes, the name length 4 and the name "Temp" 10, so the sub-storage count is at
    // 134 + 18 = 152. The record of stream "a" follows at 156 with its kind, name length and a
    // name of 4 bytes, which puts its data length at 168. A change to the tree above or to the
    // root's name moves these offsets.
    const size_t rootRecord = 134;
    const Case damaged[] = {
        {"a first word of neither 130 nor 65", 0, 131},
        {"another signature", 4, 0x41},
        {"a sub-storage count past the bytes", rootRecord + 4 + 4 + 10, 1000000},
        {"a name length past the bytes", rootRecord + 4, 0x7FFFFFF0},
        {"an odd name length", rootRecord + 4, 9},
        {"a storage record after the last one counted", rootRecord + 4 + 4 + 10, 0},
        {"a data length past the bytes", rootRecord + 4 + 4 + 10 + 4 + 4 + 4 + 4, 0x10000},
    };
    for (const Case& c : damaged) {
        std::vector<uint8_t> bad = image;
        // Just one word is overwritten, low byte first, and the size stays the same, so each
        // refusal is due to that word. Setting the count from 1 to 0, for example, leaves the
        // record of "s" standing where the end marker is due.
        for (int i = 0; i < 4; ++i) bad[c.at + size_t(i)] = uint8_t(c.word >> (8 * i));
        out = nullptr;
        EXPECT_EQ(tfStgFromMemory(bad.data(), bad.size(), nullptr, 0x20, nullptr, 0, &out), E_FAIL) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
    }
    // The image must end exactly at the end marker; even one zero byte behind it is refused.
    std::vector<uint8_t> longer = image;
    longer.push_back(0);
    EXPECT_EQ(tfStgFromMemory(longer.data(), longer.size(), nullptr, 0x20, nullptr, 0, &out), E_FAIL);

    // A file is refused alike.
    std::vector<uint8_t> cutFile(image.begin(), image.end() - 5);
    putFile(dir / "cut.tfs", cutFile);
    out = reinterpret_cast<IStorage*>(1);
    EXPECT_EQ(ZVStgOpenStorage(path("cut.tfs").c_str(), nullptr, STGM_READ, nullptr, 0, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ZVStgOpenStorage(path("missing.tfs").c_str(), nullptr, STGM_READ, nullptr, 0, &out), E_FAIL);
}

TEST_F(OwnStorage, StreamsAppendAndReadFromTheStart) {
    IStorage* root = memoryRoot();
    IStream* stream = nullptr;
    ASSERT_EQ(root->lpVtbl->CreateStream(root, u"s", 0, 0, 0, &stream), S_OK);
    ULONG n = 0;
    // Writing does not move the read position: the first read through the same pointer still
    // starts at "a".
    EXPECT_EQ(stream->lpVtbl->Write(stream, "abcdef", 6, &n), S_OK);
    EXPECT_EQ(n, 6u);
    char buffer[16] = {};
    EXPECT_EQ(stream->lpVtbl->Read(stream, buffer, 4, &n), S_OK);
    EXPECT_EQ(std::string(buffer, n), "abcd");
    EXPECT_EQ(stream->lpVtbl->Read(stream, buffer, 10, &n), S_OK);   // the rest, then nothing
    EXPECT_EQ(std::string(buffer, n), "ef");
    // The end of the stream is not an error. The answer is S_OK with a count of 0, so a reading
    // loop has to stop on the count and not on the result.
    EXPECT_EQ(stream->lpVtbl->Read(stream, buffer, 10, &n), S_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(stream->lpVtbl->Read(stream, nullptr, 1, &n), STG_E_INVALIDPOINTER);

    uint64_t position = 7;
    // There is no seeking; to read a stream from its start again, it has to be opened again, as is
    // done further down.
    EXPECT_EQ(stream->lpVtbl->Seek(stream, 0, STREAM_SEEK_SET, &position), E_NOTIMPL);
    // The out pointer starts out pointing at something, to show that the refused call sets it to
    // null.
    void* other = &position;
    EXPECT_EQ(stream->lpVtbl->QueryInterface(stream, IID_IStorage, &other), E_NOTIMPL);
    EXPECT_EQ(other, nullptr);
    other = &position;
    EXPECT_EQ(root->lpVtbl->QueryInterface(root, IID_IStream, &other), E_NOTIMPL);
    EXPECT_EQ(other, nullptr);

    // A write that cannot be held is refused whole.
    EXPECT_EQ(stream->lpVtbl->Write(stream, buffer, 0xFFFFFFFFu, &n), STG_E_MEDIUMFULL);
    EXPECT_EQ(n, 0u);
    STATSTG stat{};
    EXPECT_EQ(stream->lpVtbl->Stat(stream, &stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize, 6u);
    EXPECT_EQ(stat.pwcsName, nullptr);

    // Opening the stream again reads it from the start; CopyTo goes on from the
    // read position and never past the end.
    IStream* again = nullptr;
    ASSERT_EQ(root->lpVtbl->OpenStream(root, u"s", nullptr, 0, 0, &again), S_OK);
    EXPECT_EQ(again->lpVtbl->Read(again, buffer, 2, &n), S_OK);
    EXPECT_EQ(std::string(buffer, n), "ab");
    IStream* copy = nullptr;
    ASSERT_EQ(root->lpVtbl->CreateStream(root, u"copy", 0, 0, 0, &copy), S_OK);
    uint64_t read = 0, written = 0;
    // Two of the six bytes have been read already, so a request for 100 copies the remaining
    // "cdef", and both counts say 4.
    EXPECT_EQ(again->lpVtbl->CopyTo(again, copy, 100, &read, &written), S_OK);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(written, 4u);
    copy->lpVtbl->Release(copy);
    again->lpVtbl->Release(again);
    stream->lpVtbl->Release(stream);
    EXPECT_EQ(readStream(root, u"copy"), bytesOf("cdef"));

    EXPECT_EQ(root->lpVtbl->OpenStream(root, u"S", nullptr, 0, 0, &again), STG_E_FILENOTFOUND);   // case counts
    // A missing name gets a different error for a stream than for a storage, and a reserved
    // argument that is not 0 is refused too.
    EXPECT_EQ(root->lpVtbl->CreateStream(root, nullptr, 0, 0, 0, &again), STG_E_INVALIDPARAMETER);
    EXPECT_EQ(root->lpVtbl->CreateStream(root, u"x", 0, 1, 0, &again), STG_E_INVALIDPARAMETER);
    EXPECT_EQ(root->lpVtbl->CreateStorage(root, nullptr, 0, 0, 0, nullptr), STG_E_INVALIDNAME);
    root->lpVtbl->Release(root);
}

TEST_F(OwnStorage, CommitWritesOnlyFileRoots) {
    IStorage* memory = memoryRoot();
    IStorage* sub = createStorage(memory, u"sub");
    // A sub-storage and a memory root refuse with different codes: E_FAIL for what is not a root,
    // E_NOTIMPL for a root without a file.
    EXPECT_EQ(sub->lpVtbl->Commit(sub, 0), E_FAIL);
    EXPECT_EQ(memory->lpVtbl->Commit(memory, 0), E_NOTIMPL);
    // The size starts at 1 so that the 0 afterwards shows it was set by the refused call.
    size_t size = 1;
    ZVHeap* heap = zvshrHeapCreate(0);
    EXPECT_EQ(tfStgToMemory(sub, heap, 0, &size), nullptr);   // not a root
    EXPECT_EQ(size, 0u);
    zvshrHeapDestroy(heap);
    sub->lpVtbl->Release(sub);
    memory->lpVtbl->Release(memory);

    // Every Commit writes the whole tree anew; a file opened and committed keeps what
    // it held until the new bytes are complete.
    IStorage* root = nullptr;
    ASSERT_EQ(ZVStgCreateDocfile(path("twice.tfs").c_str(), 0x1012, 0, &root), S_OK);
    EXPECT_EQ(writeStream(root, u"one", bytesOf("1")), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
    EXPECT_EQ(writeStream(root, u"two", bytesOf("22")), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
    root->lpVtbl->Release(root);
    EXPECT_NE(dump("twice.tfs").find("stream one 1 31\nstream two 2 3232"), std::string::npos) << dump("twice.tfs");

    ASSERT_EQ(ZVStgOpenStorage(path("twice.tfs").c_str(), nullptr, STGM_READWRITE, nullptr, 0, &root), S_OK);
    // 5000 bytes go well past the limit of 1000 set below, so the commit cannot succeed while the
    // limit holds.
    EXPECT_EQ(writeStream(root, u"three", std::vector<uint8_t>(5000, '3')), S_OK);
    {
        FileSizeLimit limit(1000);   // the new file falls short, as on a full disk
        // Without a working limit the commit would succeed and the test would say nothing about a
        // failed write.
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(root->lpVtbl->Commit(root, 0), STG_E_WRITEFAULT);
    }
    // The limit has ended with its block, so the reader runs unhindered. The file must still be
    // the one from the second commit, with none of the new stream in it.
    EXPECT_EQ(dump("twice.tfs").find("three"), std::string::npos);
    EXPECT_NE(dump("twice.tfs").find("stream two 2 3232"), std::string::npos);
    // The failed commit has not cost the tree its changes: the same root, committed again, writes
    // the third stream in full.
    EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
    root->lpVtbl->Release(root);
    EXPECT_NE(dump("twice.tfs").find("stream three 5000 333333"), std::string::npos);
}

// The create modes of the platform's own create: with STGM_CREATE a file that is
// there is replaced, without it the create is refused; either way the file is
// touched only by the first Commit.
TEST_F(OwnStorage, CreatingTouchesTheFileOnlyAtTheFirstCommitAndHonoursTheMode) {
    const std::vector<uint8_t> old = bytesOf("old bytes");
    // The two modes differ in the bit 0x1000, which is STGM_CREATE. A case without it is refused
    // if the file is there, and otherwise behaves like the others.
    const struct {
        const char* name;
        DWORD mode;
        bool there;       // a file of the name is there before the create
        HRESULT created;
        bool commit;
        const char* left; // what the file holds at the end: "old", "tree" or "none"
    } cases[] = {
        {"replace, released uncommitted", 0x1012, true, S_OK, false, "old"},
        {"replace, committed", 0x1012, true, S_OK, true, "tree"},
        {"fail if there", 0x0012, true, STG_E_FILEALREADYEXISTS, false, "old"},
        {"fail if there, new file, uncommitted", 0x0012, false, S_OK, false, "none"},
        {"fail if there, new file, committed", 0x0012, false, S_OK, true, "tree"},
    };
    for (const auto& c : cases) {
        // The file left by the case before would otherwise count as being there already.
        fs::remove(dir / "made.tfs");
        if (c.there) putFile(dir / "made.tfs", old);
        // Any pointer that is not null will do; it is not used, and a refused create has to
        // replace it with null.
        IStorage* root = reinterpret_cast<IStorage*>(this);
        EXPECT_EQ(ZVStgCreateDocfile(path("made.tfs").c_str(), c.mode, 0, &root), c.created) << c.name;
        if (c.created != S_OK) {
            EXPECT_EQ(root, nullptr) << c.name;
        } else {
            ASSERT_NE(root, nullptr) << c.name;
            // Nothing is written before the commit.
            EXPECT_EQ(fs::exists(dir / "made.tfs"), c.there) << c.name;
            if (c.there) { EXPECT_EQ(fileBytes(dir / "made.tfs"), old) << c.name; }
            EXPECT_EQ(writeStream(root, u"s", bytesOf("new")), S_OK);
            if (c.commit) { EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK) << c.name; }
            root->lpVtbl->Release(root);
        }
        const std::string left = c.left;
        if (left == "none") { EXPECT_FALSE(fs::exists(dir / "made.tfs")) << c.name; }
        if (left == "old") { EXPECT_EQ(fileBytes(dir / "made.tfs"), old) << c.name; }
        if (left == "tree") { EXPECT_NE(dump("made.tfs").find("stream s 3 6e6577"), std::string::npos) << c.name; }
    }

    // The commit replaces the file a link names, keeping the link and the file's
    // permissions, and leaves no temporary file behind.
    putFile(dir / "target.tfs", old);
    // The permissions include read access for the group, so a replacement file made with the
    // owner's rights alone would be noticed.
    fs::permissions(dir / "target.tfs", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(dir / "target.tfs", dir / "link.tfs");
    IStorage* root = nullptr;
    ASSERT_EQ(ZVStgCreateDocfile(path("link.tfs").c_str(), 0x1012, 0, &root), S_OK);
    EXPECT_EQ(writeStream(root, u"s", bytesOf("new")), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
    root->lpVtbl->Release(root);
    EXPECT_TRUE(fs::is_symlink(dir / "link.tfs"));
    EXPECT_NE(dump("target.tfs").find("stream s 3 6e6577"), std::string::npos);
    // The mask keeps just the permission bits, so the comparison is not disturbed by others.
    EXPECT_EQ(fs::status(dir / "target.tfs").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The last case of the table was committed, so its file is still there and counts as one of
    // the three. A temporary file left by one of the commits would make it more.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 3u);   // made.tfs, target.tfs and the link
}

TEST_F(OwnStorage, ElementsHeldWhenTheyLeaveTheTreeAreReverted) {
    IStorage* root = memoryRoot();
    IStorage* sub = createStorage(root, u"sub");
    IStream* inside = nullptr;
    ASSERT_EQ(sub->lpVtbl->CreateStream(sub, u"s", 0, 0, 0, &inside), S_OK);
    // The storage of that name leaves the tree here while the test still holds pointers to it and
    // to its stream. Those pointers stay valid until released, but calls that work on the contents
    // answer STG_E_REVERTED.
    IStorage* again = createStorage(root, u"sub");   // replaces the held one
    ULONG n = 0;
    IStream* stream = nullptr;
    EXPECT_EQ(sub->lpVtbl->CreateStream(sub, u"t", 0, 0, 0, &stream), STG_E_REVERTED);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(inside->lpVtbl->Write(inside, "x", 1, &n), STG_E_REVERTED);   // its streams go with it
    inside->lpVtbl->Release(inside);
    // The count goes from 1 to 2 and back: the test's own reference is the one left, since the
    // tree has dropped the storage. Counting still has to work on a reverted element, or its
    // holders could not let go of it.
    EXPECT_EQ(sub->lpVtbl->AddRef(sub), 2u);
    EXPECT_EQ(sub->lpVtbl->Release(sub), 1u);
    sub->lpVtbl->Release(sub);

    IStream* held = nullptr;
    ASSERT_EQ(again->lpVtbl->CreateStream(again, u"held", 0, 0, 0, &held), S_OK);
    IStream* replaced = nullptr;
    ASSERT_EQ(again->lpVtbl->CreateStream(again, u"replaced", 0, 0, 0, &replaced), S_OK);
    IStream* newer = nullptr;
    // The same rule for streams: creating the name again reverts the stream held under it, while
    // the new one accepts writes.
    ASSERT_EQ(again->lpVtbl->CreateStream(again, u"replaced", 0, 0, 0, &newer), S_OK);
    EXPECT_EQ(replaced->lpVtbl->Write(replaced, "x", 1, &n), STG_E_REVERTED);
    EXPECT_EQ(newer->lpVtbl->Write(newer, "y", 1, &n), S_OK);
    replaced->lpVtbl->Release(replaced);
    newer->lpVtbl->Release(newer);

    // Releasing the root does not wait for the elements below it. Both the stream and the storage
    // held here are reverted, and each still has to be released by its holder.
    root->lpVtbl->Release(root);   // the root goes with elements still held
    char c = 0;
    EXPECT_EQ(held->lpVtbl->Read(held, &c, 1, &n), STG_E_REVERTED);
    STATSTG stat{};
    EXPECT_EQ(again->lpVtbl->Stat(again, &stat, STATFLAG_NONAME), STG_E_REVERTED);
    held->lpVtbl->Release(held);
    again->lpVtbl->Release(again);
}

TEST_F(OwnStorage, CreatingWithoutANameKeepsATemporaryFileAsTheName) {
    const std::string tmp = dir.string();
    const char* before = getenv("TMPDIR");
    // The value is copied because setenv may make the pointer from getenv invalid.
    const std::string saved = before ? before : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    IStorage* root = nullptr;
    const HRESULT hr = ZVStgCreateDocfile(nullptr, 0x1012, 0, &root);
    // The variable belongs to the whole process, so it is put back before the first ASSERT; a
    // failure after that cannot leave the later tests with this directory.
    if (before) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
    ASSERT_EQ(hr, S_OK);
    STATSTG stat{};
    ASSERT_EQ(root->lpVtbl->Stat(root, &stat, STATFLAG_DEFAULT), S_OK);
    const fs::path made(zvshrUtf16ToUtf8(stat.pwcsName));
    CoTaskMemFree(stat.pwcsName);
    EXPECT_EQ(made.parent_path(), dir);
    EXPECT_EQ(made.filename().string().substr(0, 3), "tfe");
    // Unlike a create with a name, which leaves no file until the commit, this one has the file in
    // place at once.
    EXPECT_TRUE(fs::exists(made));
    EXPECT_EQ(writeStream(root, u"s", bytesOf("temp")), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
    root->lpVtbl->Release(root);
    EXPECT_NE(dump(made.filename().string()).find("stream s 4 74656d70"), std::string::npos);

    // A directory that is not there is noticed at the create, not left for the commit to find.
    EXPECT_EQ(ZVStgCreateDocfile(path("no/such/dir/x.tfs").c_str(), 0x1012, 0, &root), E_FAIL);
    EXPECT_EQ(root, nullptr);
}

TEST_F(OwnStorage, MemoryImagesComeBackAsTheTreeThatWasFlattened) {
    IStorage* root = memoryRoot();
    // 70000 bytes are more than readStream takes in one go, so this stream is read by hand below.
    // The pattern changes from byte to byte (0, 7, 14 and so on, modulo 256), so lost or shifted
    // pieces would show.
    std::vector<uint8_t> big(70000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7);
    EXPECT_EQ(writeStream(root, u"big", big), S_OK);
    IStorage* sub = createStorage(root, u"sub");
    EXPECT_EQ(writeStream(sub, u"small", bytesOf("s")), S_OK);
    sub->lpVtbl->Release(sub);
    const std::vector<uint8_t> image = flatten(root);
    root->lpVtbl->Release(root);

    IStorage* back = nullptr;
    ASSERT_EQ(tfStgFromMemory(image.data(), image.size(), nullptr, 0x20, nullptr, 0, &back), S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(back->lpVtbl->OpenStream(back, u"big", nullptr, 0, 0, &stream), S_OK);
    // Room for ten bytes more than were written: a stream that came back too long would give a
    // larger count and fail the comparison.
    std::vector<uint8_t> read(big.size() + 10);
    ULONG n = 0;
    EXPECT_EQ(stream->lpVtbl->Read(stream, read.data(), ULONG(read.size()), &n), S_OK);
    read.resize(n);
    EXPECT_EQ(read, big);
    stream->lpVtbl->Release(stream);
    EXPECT_EQ(flatten(back), image);   // the same tree flattens to the same bytes
    back->lpVtbl->Release(back);
}

} // namespace
