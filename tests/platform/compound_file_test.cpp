// Compound files: what the writer makes is read byte for byte by an independent
// reader, files made by another writer open with equal streams, names follow the
// format's rules, direct mode keeps every change, a failed write keeps the old
// file, objects of elements that are gone are reverted, and damaged files are
// refused without reading past their bytes.
#include <gtest/gtest.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/compound_file.h"
#include "platform/compound_file_layout.h"
#include "platform/little_endian.h"
#include "platform/storage.h"
#include "tests/host/file_size_limit.h"
#include "tests/tools/command_output.h"
#include "tests/tools/foreign_compound_file.h"
#include "tests/tools/scratch_dir.h"
#include "tests/tools/test_bytes.h"

namespace {

namespace fs = std::filesystem;

// Widens char by char, which is right for the ASCII names used here but would not decode UTF-8.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

using testtools::hex;
using testtools::pattern;
using testtools::run;

// A missing file comes back as an empty vector, because the iterator of a stream that did not open
// is at its end at once.
std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Makes the stream, replacing one of the same name, and writes the bytes in a single call. A short
// count becomes E_FAIL, so callers can compare with S_OK alone. The stream is released on success
// and on failure, which leaves the parent storage as the sole owner of the element.
HRESULT writeStream(IStorage* storage, const std::u16string& name, const std::vector<uint8_t>& bytes) {
    IStream* stream = nullptr;
    HRESULT hr = storage->lpVtbl->CreateStream(storage, name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                               0, 0, &stream);
    if (FAILED(hr)) return hr;
    ULONG written = 0;
    hr = stream->lpVtbl->Write(stream, bytes.data(), ULONG(bytes.size()), &written);
    stream->lpVtbl->Release(stream);
    return FAILED(hr) ? hr : (written == bytes.size() ? S_OK : E_FAIL);
}

// The whole stream, or an empty vector with `result` set when it does not open.
std::vector<uint8_t> readStream(IStorage* storage, const std::u16string& name, HRESULT* result = nullptr) {
    IStream* stream = nullptr;
    HRESULT hr = storage->lpVtbl->OpenStream(storage, name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    // The result tells how the opening went. A Read that fails later just ends the loop below, and
    // shows as missing bytes when the caller compares.
    if (result) *result = hr;
    std::vector<uint8_t> bytes;
    if (FAILED(hr)) return bytes;
    // 1000 is a multiple neither of the 512-byte sector nor of the 64-byte mini sector, so a
    // longer stream is read across sector boundaries in the middle of a buffer.
    uint8_t buffer[1000];
    ULONG n = 0;
    while (SUCCEEDED(stream->lpVtbl->Read(stream, buffer, sizeof buffer, &n)) && n) bytes.insert(bytes.end(), buffer, buffer + n);
    stream->lpVtbl->Release(stream);
    return bytes;
}

// Returns a reference the caller must release. A failure is recorded as a test failure and the
// pointer is handed back as the call left it. With STGM_CREATE an element of the same name is
// replaced.
IStorage* createStorage(IStorage* parent, const std::u16string& name) {
    IStorage* child = nullptr;
    EXPECT_EQ(parent->lpVtbl->CreateStorage(parent, name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                            0, &child),
              S_OK);
    return child;
}

// Opens the child for reading, whatever mode the parent has, so a test that wants to change a
// nested storage has to open it differently. The caller releases it.
IStorage* openStorage(IStorage* parent, const std::u16string& name) {
    IStorage* child = nullptr;
    EXPECT_EQ(parent->lpVtbl->OpenStorage(parent, name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child),
              S_OK);
    return child;
}

// Every stream of a tree as "path" -> bytes, storages as "path/".
void collect(const pf::CfNode& node, const std::string& prefix, std::map<std::string, std::vector<uint8_t>>& out) {
    // The node passed in is not listed itself, only what lies below it, so a file's root never
    // appears among the results.
    for (const auto& child : node.children) {
        const std::string path = prefix + std::string(child->name.begin(), child->name.end());
        if (child->type == STGTY_STREAM) {
            out[path] = child->data;
        } else {
            // The closing slash keeps a storage apart from a stream of the same name, and the
            // empty value lets an empty storage count in comparisons. Each storage level takes one
            // recursive call, so this suits shallow trees.
            out[path + "/"] = {};
            collect(*child, path + "/", out);
        }
    }
}

// Gives a test its own scratch directory, with helpers that take file names relative to it. The
// roots returned by create and open belong to the test, which has to release them: the last
// release is also a moment at which changes reach the file.
class CompoundFile : public testtools::ScratchDirTest {
protected:
    CompoundFile() : ScratchDirTest("tfcf") {}


    // STGM_CREATE lets the root be made over an existing file. That file keeps its old content
    // until a commit, which the test of failing writes relies on.
    IStorage* create(const std::string& name) {
        IStorage* root = nullptr;
        EXPECT_EQ(StgCreateDocfile(path(name).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
        return root;
    }
    // Read-only unless the caller passes another mode. A test that changes the file must ask for
    // STGM_READWRITE, or its changes are refused with STG_E_ACCESSDENIED.
    IStorage* open(const std::string& name, DWORD mode = STGM_READ | STGM_SHARE_EXCLUSIVE) {
        IStorage* root = nullptr;
        EXPECT_EQ(StgOpenStorage(path(name).c_str(), nullptr, mode, nullptr, 0, &root), S_OK);
        return root;
    }
    // Lists the file through a Python script, so that an error made alike in this layer's writer
    // and reader cannot hide itself. The script's error output is merged into the text, where it
    // spoils the comparison and shows in the failure message.
    std::string dump(const std::string& name) {
        return run("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/ole_dump.py '" + (dir / name).string() + "' 2>&1");
    }
};

TEST_F(CompoundFile, StreamsAndANestedStorageAreReadByteForByteByAnIndependentReader) {
    // The sizes pick different storage places: streams below 4096 bytes go into the mini stream,
    // so 100 goes there, while 5000 and exactly 4096 take ordinary sectors. The 63 bytes written
    // further down stop one short of a 64-byte mini sector.
    const std::vector<uint8_t> small = pattern(100, 1), large = pattern(5000, 2), inner = pattern(4096, 3);
    IStorage* root = create("tree.cfb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(writeStream(root, u"small", small), S_OK);
    EXPECT_EQ(writeStream(root, u"large", large), S_OK);
    // An empty stream has a directory entry but no sectors, so the writer must not give it a
    // chain.
    EXPECT_EQ(writeStream(root, u"empty", {}), S_OK);
    IStorage* nested = createStorage(root, u"nested");
    EXPECT_EQ(writeStream(nested, u"inner", inner), S_OK);
    IStorage* deeper = createStorage(nested, u"deeper");
    EXPECT_EQ(writeStream(deeper, u"last", pattern(63, 4)), S_OK);
    deeper->lpVtbl->Release(deeper);
    nested->lpVtbl->Release(nested);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    root->lpVtbl->Release(root);

    // The listing is ordered by path. The directory itself puts shorter names first, which would
    // place "nested" after "small".
    EXPECT_EQ(dump("tree.cfb"),
              "stream empty 0 \n"
              "stream large 5000 " + hex(large) + "\n"
              "storage nested\n"
              "storage nested/deeper\n"
              "stream nested/deeper/last 63 " + hex(pattern(63, 4)) + "\n"
              "stream nested/inner 4096 " + hex(inner) + "\n"
              "stream small 100 " + hex(small) + "\n");
    EXPECT_EQ(StgIsStorageFile(path("tree.cfb").c_str()), S_OK);
}

TEST_F(CompoundFile, AFileMadeByAnotherWriterOpensWithEqualStreams) {
    const testtools::ForeignTree tree;
    // The maker's output is kept to explain a file that did not appear.
    const std::string made = testtools::makeForeignCompoundFile(dir, "other.cfb", tree);
    ASSERT_TRUE(fs::exists(dir / "other.cfb")) << made;

    IStorage* root = open("other.cfb");
    ASSERT_NE(root, nullptr);
    IStorage* top = openStorage(root, u"SRC");   // names are told apart ignoring case
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(readStream(top, u"small"), tree.small);
    EXPECT_EQ(readStream(top, u"large"), tree.large);
    IStorage* sub = openStorage(top, u"sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(readStream(sub, u"inner"), tree.inner);
    sub->lpVtbl->Release(sub);
    top->lpVtbl->Release(top);
    root->lpVtbl->Release(root);
}

TEST_F(CompoundFile, ManyElementsAndAStreamPastTheHeaderFatSlotsStayReadable) {
    // 300 siblings take many directory sectors; 8 MB need more FAT sectors than the
    // header lists, so the DIFAT is written too.
    IStorage* root = create("big.cfb");
    ASSERT_NE(root, nullptr);
    // 8 MB fill 16384 sectors of 512 bytes. A FAT sector describes 128 sectors, so this stream
    // alone needs 128 of them, against the 109 the header can list.
    const std::vector<uint8_t> huge = pattern(8 << 20, 9);
    EXPECT_EQ(writeStream(root, u"huge", huge), S_OK);
    IStorage* many = createStorage(root, u"many");
    // Stream i holds i bytes made from seed i, so a mix-up between siblings shows in size and
    // content. The seed wraps at 256: s299 uses 43, which the check on the listing repeats by the
    // same cast. s0 is empty.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(writeStream(many, u16("s" + std::to_string(i)), pattern(size_t(i), uint8_t(i))), S_OK);
    many->lpVtbl->Release(many);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    root->lpVtbl->Release(root);

    std::vector<uint8_t> bytes = fileBytes(dir / "big.cfb");
    const pf::CfHeader header = pf::cfDecodeHeader(bytes.data());
    EXPECT_GT(header.fatSectors, pf::cfHeaderFatSlots);
    EXPECT_GT(header.difatSectors, 0u);

    // The independent reader walks the DIFAT and every sibling tree.
    const std::string listing = dump("big.cfb");
    // The hex of this stream runs to 16 million characters, so a failure prints just the start of
    // the listing.
    EXPECT_NE(listing.find("stream huge 8388608 " + hex(huge) + "\n"), std::string::npos) << listing.substr(0, 300);
    EXPECT_NE(listing.find("stream many/s299 299 " + hex(pattern(299, uint8_t(299))) + "\n"), std::string::npos);
    EXPECT_EQ(listing.find("(exit"), std::string::npos) << listing.substr(listing.size() - std::min<size_t>(300, listing.size()));

    // The siblings form a search tree whose paths all hold as many black nodes.
    std::shared_ptr<pf::CfNode> tree;
    ASSERT_EQ(pf::cfReadFile(bytes.data(), bytes.size(), tree), S_OK);
    // The FAT's sectors: the header's, then the DIFAT's (the directory of a file
    // written in direct mode may lie past the streams).
    std::vector<uint32_t> fatSectors(header.fat, header.fat + pf::cfHeaderFatSlots);
    for (uint32_t d = header.firstDifatSector; d != pf::cfEndOfChain;) {
        // Sector n starts at 512 + n * 512, because the header takes the first 512 bytes and is
        // not counted as a sector.
        const uint8_t* at = bytes.data() + 512 + size_t(d) * 512;
        // A DIFAT sector holds 127 numbers of FAT sectors, and its last four bytes, at 508, name
        // the next DIFAT sector.
        for (int i = 0; i < 127; ++i) fatSectors.push_back(pfGetU32(at + 4 * i));
        d = pfGetU32(at + 508);
    }
    std::vector<uint8_t> directory;
    // Follows the directory's chain by hand, so that the entries can be addressed by their id in
    // one contiguous block even when the directory's sectors are scattered over the file.
    for (uint32_t sector = header.firstDirectorySector; sector != pf::cfEndOfChain;) {
        const size_t at = 512 + size_t(sector) * 512;
        directory.insert(directory.end(), bytes.begin() + long(at), bytes.begin() + long(at + 512));
        // The next link of a sector lies in FAT sector number sector / 128, at entry sector % 128.
        // For sector 300 that is the third FAT sector, entry 44.
        const uint32_t fatSector = fatSectors[sector / 128];
        sector = pfGetU32(bytes.data() + 512 + size_t(fatSector) * 512 + (sector % 128) * 4);
    }
    // An entry takes 128 bytes, so four fit a sector and the id times 128 is its offset.
    auto entry = [&](uint32_t id) { return pf::cfDecodeEntry(directory.data() + size_t(id) * 128); };
    // Walks a sibling tree in order and returns the number of black nodes on the way down,
    // counting a missing child as one. A node visits its left side, adds its own name, then visits
    // its right side, so `names` comes out sorted if the tree is a proper search tree.
    std::function<int(uint32_t, std::vector<std::u16string>&)> blackHeight = [&](uint32_t id, std::vector<std::u16string>& names) {
        if (id == pf::cfNoEntry) return 1;
        const pf::CfEntry e = entry(id);
        const int left = blackHeight(e.left, names);
        // The stored length is in bytes and includes the closing null: "s299" is stored as 10, and
        // 10 / 2 - 1 gives its 4 characters.
        names.emplace_back(e.name, e.nameBytes / 2 - 1);
        const int right = blackHeight(e.right, names);
        // A red node may have no red child. Together with equal black counts on both sides, this
        // bounds the depth of the tree, so that a lookup stays short.
        if (e.colour == pf::cfRed) {
            for (uint32_t c : {e.left, e.right}) EXPECT_TRUE(c == pf::cfNoEntry || entry(c).colour == pf::cfBlack);
        }
        // Checked at every node, so the value returned from the left side stands for the right
        // side too.
        EXPECT_EQ(left, right);
        return left + (e.colour == pf::cfBlack ? 1 : 0);
    };
    uint32_t manyId = pf::cfNoEntry;
    // Starts past entry 0, which is the root. "many" is the one storage made in this file, so the
    // entry found by its type must be that storage.
    for (uint32_t id = 1; id * 128 < directory.size(); ++id)
        if (entry(id).type == pf::cfTypeStorage) manyId = id;
    ASSERT_NE(manyId, pf::cfNoEntry);
    std::vector<std::u16string> inOrder;
    // The storage's child field names the top of its sibling tree, which has to be black.
    EXPECT_EQ(entry(entry(manyId).child).colour, pf::cfBlack);
    blackHeight(entry(manyId).child, inOrder);
    ASSERT_EQ(inOrder.size(), 300u);
    // A result strictly below 0 rules out duplicates as well as a wrong order. Shorter names sort
    // first, so s9 comes before s10 even though plain text order would put it after.
    for (size_t i = 1; i < inOrder.size(); ++i) EXPECT_LT(pf::cfCompareNames(inOrder[i - 1], inOrder[i]), 0);
}

TEST_F(CompoundFile, NamesFollowTheFormatsRules) {
    IStorage* root = create("names.cfb");
    ASSERT_NE(root, nullptr);
    struct { std::u16string name; HRESULT stream; } cases[] = {
        {std::u16string(31, u'n'), S_OK},
        {std::u16string(32, u'n'), STG_E_INVALIDNAME},
        {u"", STG_E_INVALIDNAME},
        {u"a/b", STG_E_INVALIDNAME},
        {u"a\\b", STG_E_INVALIDNAME},
        {u"a:b", STG_E_INVALIDNAME},
        {u"a!b", STG_E_INVALIDNAME},
        {u"\u00e9t\u00e9 \u0001Info", S_OK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeStream(root, c.name, {1, 2}), c.stream);
        IStorage* storage = nullptr;
        // For a name that is allowed, a stream of that name was made just above. STGM_CREATE
        // replaces it with the storage, so an element may change its kind this way. A refused name
        // gives the same error for both kinds.
        EXPECT_EQ(root->lpVtbl->CreateStorage(root, c.name.c_str(), STGM_CREATE | STGM_READWRITE, 0, 0, &storage),
                  c.stream == S_OK ? S_OK : c.stream);
        if (storage) storage->lpVtbl->Release(storage);
    }
    IStream* stream = nullptr;
    // A null name is told apart from an empty one, which gives STG_E_INVALIDNAME.
    EXPECT_EQ(root->lpVtbl->CreateStream(root, nullptr, STGM_CREATE | STGM_WRITE, 0, 0, &stream), STG_E_INVALIDPOINTER);

    // One name, whatever its case: without STGM_CREATE a second element is refused,
    // with it the element is replaced and an object still held on the old one is reverted.
    ASSERT_EQ(writeStream(root, u"Data", {1, 2, 3}), S_OK);
    EXPECT_EQ(readStream(root, u"DATA"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(root->lpVtbl->CreateStream(root, u"dAtA", STGM_READWRITE, 0, 0, &stream), STG_E_FILEALREADYEXISTS);
    IStream* held = nullptr;
    ASSERT_EQ(root->lpVtbl->OpenStream(root, u"data", nullptr, STGM_READ, 0, &held), S_OK);
    // Replaces the element while `held` is still open on the old one. The object stays valid to
    // call and release, but no longer reaches any data.
    EXPECT_EQ(writeStream(root, u"DaTa", {9}), S_OK);
    uint8_t byte;
    // A start value other than 0 shows that the failed read sets the count.
    ULONG n = 7;
    EXPECT_EQ(held->lpVtbl->Read(held, &byte, 1, &n), STG_E_REVERTED);
    EXPECT_EQ(n, 0u);
    held->lpVtbl->Release(held);
    EXPECT_EQ(readStream(root, u"data"), std::vector<uint8_t>{9});
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    root->lpVtbl->Release(root);

    // Names that differ beyond ASCII case are told apart by their upper case.
    std::vector<uint8_t> bytes = fileBytes(dir / "names.cfb");
    std::shared_ptr<pf::CfNode> tree;
    ASSERT_EQ(pf::cfReadFile(bytes.data(), bytes.size(), tree), S_OK);
    // Both names have the same upper case, so they count as one name and could not stand side by
    // side in a storage.
    EXPECT_EQ(pf::cfCompareNames(u"\u00e9T\u00c9", u"\u00c9t\u00e9"), 0);
    // Length is compared before letters: two characters sort ahead of three, whatever they are.
    EXPECT_LT(pf::cfCompareNames(u"zz", u"aaa"), 0);
    std::map<std::string, std::vector<uint8_t>> elements;
    collect(*tree, "", elements);
    // The map tells case apart, so the sum counts both spellings. It is 1 when the replacement
    // left a single element.
    EXPECT_EQ(elements.count("DaTa") + elements.count("Data"), 1u);
}

TEST_F(CompoundFile, DirectModeKeepsEveryChangeAndAReadOnlyRootRefusesThem) {
    IStorage* root = create("direct.cfb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(writeStream(root, u"first", pattern(10, 1)), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    EXPECT_EQ(writeStream(root, u"second", pattern(20, 2)), S_OK);   // not committed
    // No commit followed the second stream. The last release of the root has to bring it into the
    // file, which the next opening checks.
    root->lpVtbl->Release(root);

    root = open("direct.cfb", STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(readStream(root, u"second"), pattern(20, 2));
    EXPECT_EQ(root->lpVtbl->DestroyElement(root, u"first"), S_OK);
    EXPECT_EQ(root->lpVtbl->RenameElement(root, u"second", u"renamed"), S_OK);
    // Again without a commit: the removal and the new name reach the file through this release.
    root->lpVtbl->Release(root);

    // Written through a symbolic link, the link stays and the file it names changes.
    fs::create_symlink(dir / "direct.cfb", dir / "link.cfb");
    root = open("link.cfb", STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(writeStream(root, u"linked", {7}), S_OK);
    root->lpVtbl->Release(root);
    // Moving a new file over the link's own name would have turned the link into a plain file. The
    // writer must therefore work on the file the link points to.
    EXPECT_TRUE(fs::is_symlink(dir / "link.cfb"));

    root = open("direct.cfb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(readStream(root, u"linked"), std::vector<uint8_t>{7});
    HRESULT hr;
    readStream(root, u"first", &hr);
    EXPECT_EQ(hr, STG_E_FILENOTFOUND);
    EXPECT_EQ(readStream(root, u"renamed"), pattern(20, 2));
    // The root was opened with the default read-only mode, so nothing can be made in it.
    EXPECT_EQ(writeStream(root, u"third", {1}), STG_E_ACCESSDENIED);
    IStream* stream = nullptr;
    ASSERT_EQ(root->lpVtbl->OpenStream(root, u"renamed", nullptr, STGM_READ, 0, &stream), S_OK);
    ULONG written = 5;
    // The stream itself opened well for reading. The refusal comes at the write, and the count
    // must then be set to 0 rather than left at 5.
    EXPECT_EQ(stream->lpVtbl->Write(stream, "x", 1, &written), STG_E_ACCESSDENIED);
    EXPECT_EQ(written, 0u);
    stream->lpVtbl->Release(stream);
    // A child cannot be given more rights than its root: asking for write access fails at the
    // opening already.
    EXPECT_EQ(root->lpVtbl->OpenStream(root, u"renamed", nullptr, STGM_READWRITE, 0, &stream), STG_E_ACCESSDENIED);

    // Interfaces: the storage's own, or none with the result cleared.
    void* other = root;
    EXPECT_EQ(root->lpVtbl->QueryInterface(root, IID_IStream, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    ASSERT_EQ(root->lpVtbl->QueryInterface(root, IID_IUnknown, &other), S_OK);
    EXPECT_EQ(other, root);
    // The successful query took a second reference on the same object, so this release leaves one
    // and the root stays open for what follows.
    EXPECT_EQ(root->lpVtbl->Release(root), 1u);

    // Releasing the root first leaves its elements reverted, not dangling.
    ASSERT_EQ(root->lpVtbl->OpenStream(root, u"renamed", nullptr, STGM_READ, 0, &stream), S_OK);
    root->lpVtbl->Release(root);
    STATSTG stat;
    // The stream has its own reference and outlives the root. Its calls must answer with an error
    // instead of reaching into the freed tree.
    EXPECT_EQ(stream->lpVtbl->Stat(stream, &stat, STATFLAG_NONAME), STG_E_REVERTED);
    stream->lpVtbl->Release(stream);
}

TEST_F(CompoundFile, AFailedWriteLeavesTheOldFileAsItWas) {
    IStorage* root = create("keep.cfb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(writeStream(root, u"good", pattern(5000, 1)), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    // The file's bytes are taken after the first commit, as the state the failed commit has to
    // preserve.
    const std::vector<uint8_t> before = fileBytes(dir / "keep.cfb");

    // A file-size limit below the new file makes its writing fail half-way.
    EXPECT_EQ(writeStream(root, u"more", pattern(100000, 2)), S_OK);
    HRESULT committed;
    {
        // The limit ends with this block. It has to be lifted before the later commit, which
        // writes the same tree and must succeed. 20000 bytes is well below the 100000 of the new
        // stream.
        FileSizeLimit limit(20000);
        ASSERT_TRUE(limit.active());
        committed = root->lpVtbl->Commit(root, STGC_DEFAULT);
    }
    EXPECT_EQ(committed, STG_E_WRITEFAULT);
    EXPECT_EQ(fileBytes(dir / "keep.cfb"), before);
    size_t files = 0;
    // Counts what is in the scratch directory, where just keep.cfb should remain.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1u) << "the unfinished file was removed";

    // The tree is still whole: a later commit writes it.
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    root->lpVtbl->Release(root);
    root = open("keep.cfb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(readStream(root, u"more"), pattern(100000, 2));
    root->lpVtbl->Release(root);
}

TEST_F(CompoundFile, StreamsSeekResizeAndCopyFromTheirPosition) {
    IStorage* root = create("seek.cfb");
    ASSERT_NE(root, nullptr);
    IStream* stream = nullptr;
    ASSERT_EQ(root->lpVtbl->CreateStream(root, u"s", STGM_CREATE | STGM_READWRITE, 0, 0, &stream), S_OK);
    // Writes at the stream's current position, which then moves on by the number of bytes written,
    // so the calls below build on one another.
    auto write = [&](const std::string& text) {
        ULONG n = 0;
        EXPECT_EQ(stream->lpVtbl->Write(stream, text.data(), ULONG(text.size()), &n), S_OK);
        EXPECT_EQ(n, text.size());
    };
    // Returns the position reached, counted from the start of the stream, whatever origin was
    // used.
    auto seek = [&](int64_t move, DWORD origin) {
        uint64_t position = 0;
        EXPECT_EQ(stream->lpVtbl->Seek(stream, move, origin, &position), S_OK);
        return position;
    };
    write("abcdef");
    EXPECT_EQ(seek(2, STREAM_SEEK_SET), 2u);
    // Written at position 2, over "cd": the stream becomes "abXYef" and keeps its 6 bytes.
    write("XY");
    // Two past the end of 6 bytes is 8. Seeking there is allowed and does not lengthen the stream
    // by itself.
    EXPECT_EQ(seek(2, STREAM_SEEK_END), 8u);
    write("!");                                          // a gap of zeros before it
    EXPECT_EQ(seek(-1, STREAM_SEEK_CUR), 8u);
    uint64_t unchanged = 99;
    // From 8, going back 20 would land before the start. The call is refused and the position
    // stays at 8, as the next seek shows.
    EXPECT_EQ(stream->lpVtbl->Seek(stream, -20, STREAM_SEEK_CUR, &unchanged), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(seek(0, STREAM_SEEK_CUR), 8u);
    // Read through a second object on the same element, before any commit: what one object wrote
    // is visible to the other at once.
    EXPECT_EQ(readStream(root, u"s"), (std::vector<uint8_t>{'a', 'b', 'X', 'Y', 'e', 'f', 0, 0, '!'}));

    // Cuts "abXYef", the gap and the "!" down to "abXY".
    EXPECT_EQ(stream->lpVtbl->SetSize(stream, 4), S_OK);
    STATSTG stat;
    ASSERT_EQ(stream->lpVtbl->Stat(stream, &stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.cbSize, 4u);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(std::u16string(stat.pwcsName), u"s");
    // Stat allocates the name for the caller, who frees it. With STATFLAG_NONAME there is none to
    // free.
    CoTaskMemFree(stat.pwcsName);

    // A copy starts where the reading stopped and ends with the stream.
    IStream* copy = nullptr;
    ASSERT_EQ(root->lpVtbl->CreateStream(root, u"copy", STGM_CREATE | STGM_READWRITE, 0, 0, &copy), S_OK);
    seek(1, STREAM_SEEK_SET);
    uint64_t read = 0, written = 0;
    // Asked for 1000 bytes from position 1 of 4, the copy takes the 3 that are left and still
    // succeeds. Both positions advance, so the source then stands at 4.
    EXPECT_EQ(stream->lpVtbl->CopyTo(stream, copy, 1000, &read, &written), S_OK);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(seek(0, STREAM_SEEK_CUR), 4u);
    copy->lpVtbl->Release(copy);
    EXPECT_EQ(readStream(root, u"copy"), (std::vector<uint8_t>{'b', 'X', 'Y'}));

    // A clone reads the same bytes from its own position.
    IStream* clone = nullptr;
    ASSERT_EQ(stream->lpVtbl->Clone(stream, &clone), S_OK);
    // The new position may be left out by passing null.
    EXPECT_EQ(clone->lpVtbl->Seek(clone, 0, STREAM_SEEK_SET, nullptr), S_OK);
    char two[2];
    ULONG n = 0;
    EXPECT_EQ(clone->lpVtbl->Read(clone, two, 2, &n), S_OK);
    EXPECT_EQ(std::string(two, n), "ab");
    // Locking a region is not supported, and says so with an error instead of pretending to
    // succeed.
    EXPECT_EQ(clone->lpVtbl->LockRegion(clone, 0, 1, 0), STG_E_INVALIDFUNCTION);
    clone->lpVtbl->Release(clone);
    stream->lpVtbl->Release(stream);
    root->lpVtbl->Release(root);
}

TEST_F(CompoundFile, ElementsAreListedCopiedAndMoved) {
    IStorage* root = create("from.cfb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(writeStream(root, u"b", pattern(5, 1)), S_OK);
    EXPECT_EQ(writeStream(root, u"aa", pattern(6000, 2)), S_OK);
    IStorage* sub = createStorage(root, u"c");
    const CLSID clsid = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    // The class id is set here to check, after the copy into another file, that it travels with
    // the storage.
    EXPECT_EQ(sub->lpVtbl->SetClass(sub, clsid), S_OK);
    EXPECT_EQ(writeStream(sub, u"inner", pattern(7, 3)), S_OK);

    // The directory's order: shorter names first.
    IEnumSTATSTG* list = nullptr;
    ASSERT_EQ(root->lpVtbl->EnumElements(root, 0, nullptr, 0, &list), S_OK);
    STATSTG records[4];
    ULONG fetched = 0;
    // Four are asked for and three exist, so the call returns S_FALSE while the count and the
    // three records are still valid.
    EXPECT_EQ(list->lpVtbl->Next(list, 4, records, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 3u);
    std::vector<std::pair<std::u16string, DWORD>> seen;
    for (ULONG i = 0; i < fetched; ++i) {
        seen.emplace_back(records[i].pwcsName, records[i].type);
        CoTaskMemFree(records[i].pwcsName);
    }
    // The one-letter names come before "aa", and among themselves they sort by letter.
    EXPECT_EQ(seen, (std::vector<std::pair<std::u16string, DWORD>>{{u"b", STGTY_STREAM}, {u"c", STGTY_STORAGE}, {u"aa", STGTY_STREAM}}));
    EXPECT_EQ(records[2].cbSize, 6000u);
    // A clone goes on from where its original stood; the list is a snapshot.
    EXPECT_EQ(list->lpVtbl->Reset(list), S_OK);
    // Moves past b and c, so the clone made next stands at "aa". That element is then destroyed in
    // the storage, yet the clone still lists it from its snapshot.
    EXPECT_EQ(list->lpVtbl->Skip(list, 2), S_OK);
    IEnumSTATSTG* rest = nullptr;
    ASSERT_EQ(list->lpVtbl->Clone(list, &rest), S_OK);
    EXPECT_EQ(root->lpVtbl->DestroyElement(root, u"aa"), S_OK);
    ASSERT_EQ(rest->lpVtbl->Next(rest, 1, records, nullptr), S_OK);
    EXPECT_EQ(std::u16string(records[0].pwcsName), u"aa");
    CoTaskMemFree(records[0].pwcsName);
    // Nothing is left after "aa", and skipping past the end gives S_FALSE.
    EXPECT_EQ(rest->lpVtbl->Skip(rest, 1), S_FALSE);
    rest->lpVtbl->Release(rest);
    list->lpVtbl->Release(list);
    // Made again with the same content, since the copy below expects it.
    EXPECT_EQ(writeStream(root, u"aa", pattern(6000, 2)), S_OK);

    // Copying into the storage's own child would never end.
    EXPECT_EQ(root->lpVtbl->CopyTo(root, 0, nullptr, nullptr, sub), STG_E_ACCESSDENIED);
    sub->lpVtbl->Release(sub);

    IStorage* target = create("to.cfb");
    ASSERT_NE(target, nullptr);
    OLECHAR skipName[] = u"b";
    // The names to leave out form a list closed by a null pointer.
    OLECHAR* skip[] = {skipName, nullptr};
    // Copies everything but b into the target, including the nested storage with its stream and
    // class id.
    EXPECT_EQ(root->lpVtbl->CopyTo(root, 0, nullptr, skip, target), S_OK);
    // The element left out above is moved under a new name. The move takes it away from the
    // source, which the following read checks.
    EXPECT_EQ(root->lpVtbl->MoveElementTo(root, u"b", target, u"moved", STGMOVE_MOVE), S_OK);
    HRESULT hr;
    readStream(root, u"b", &hr);
    EXPECT_EQ(hr, STG_E_FILENOTFOUND);
    root->lpVtbl->Release(root);
    EXPECT_EQ(target->lpVtbl->Commit(target, STGC_DEFAULT), S_OK);
    target->lpVtbl->Release(target);

    EXPECT_EQ(dump("to.cfb"),
              "stream aa 6000 " + hex(pattern(6000, 2)) + "\n"
              "storage c\n"
              "stream c/inner 7 " + hex(pattern(7, 3)) + "\n"
              "stream moved 5 " + hex(pattern(5, 1)) + "\n");
    target = open("to.cfb");
    ASSERT_NE(target, nullptr);
    sub = openStorage(target, u"c");
    STATSTG stat;
    ASSERT_EQ(sub->lpVtbl->Stat(sub, &stat, STATFLAG_NONAME), S_OK);
    // STATFLAG_NONAME leaves the name null.
    EXPECT_EQ(stat.pwcsName, nullptr);
    EXPECT_TRUE(stat.clsid == clsid);
    sub->lpVtbl->Release(sub);
    ASSERT_EQ(target->lpVtbl->Stat(target, &stat, STATFLAG_DEFAULT), S_OK);
    // A root reports the path it was opened with, where an inner element reports its own name.
    EXPECT_EQ(std::u16string(stat.pwcsName), path("to.cfb"));
    CoTaskMemFree(stat.pwcsName);
    target->lpVtbl->Release(target);
}

// An opened file's large streams stay in the file until they are used: their sizes
// are known before, and copying, a commit or a damaged file later treat them right.
TEST_F(CompoundFile, LargeStreamsAreReadFromTheOpenedFileWhenFirstUsed) {
    IStorage* root = create("lazy.cfb");
    ASSERT_NE(root, nullptr);
    // The first two streams are above the 4096-byte cut-off and lie in ordinary sectors. The third
    // is in the mini stream and is loaded together with the file's tables.
    EXPECT_EQ(writeStream(root, u"big", pattern(100000, 3)), S_OK);
    EXPECT_EQ(writeStream(root, u"mid", pattern(9000, 4)), S_OK);
    EXPECT_EQ(writeStream(root, u"small", pattern(100, 5)), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    root->lpVtbl->Release(root);

    // A commit after one more stream writes the streams never opened whole.
    root = open("lazy.cfb", STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    ASSERT_NE(root, nullptr);
    IEnumSTATSTG* list = nullptr;
    ASSERT_EQ(root->lpVtbl->EnumElements(root, 0, nullptr, 0, &list), S_OK);
    STATSTG records[3];
    // Listing must give the sizes from the directory alone, without opening a stream.
    ASSERT_EQ(list->lpVtbl->Next(list, 3, records, nullptr), S_OK);
    std::map<std::u16string, uint64_t> sizes;
    for (STATSTG& record : records) {
        sizes[record.pwcsName] = record.cbSize;
        CoTaskMemFree(record.pwcsName);
    }
    list->lpVtbl->Release(list);
    EXPECT_EQ(sizes, (std::map<std::u16string, uint64_t>{{u"big", 100000}, {u"mid", 9000}, {u"small", 100}}));
    EXPECT_EQ(writeStream(root, u"added", {9}), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    // "mid" is first opened after the commit has put a new file in place, so the data must not be
    // looked for where the old file had it.
    EXPECT_EQ(readStream(root, u"mid"), pattern(9000, 4)) << "read after the file was replaced";
    root->lpVtbl->Release(root);
    EXPECT_EQ(dump("lazy.cfb"),
              "stream added 1 09\n"
              "stream big 100000 " + hex(pattern(100000, 3)) + "\n"
              "stream mid 9000 " + hex(pattern(9000, 4)) + "\n"
              "stream small 100 " + hex(pattern(100, 5)) + "\n");

    // Copied from an opened file without opening the stream first.
    root = open("lazy.cfb");
    ASSERT_NE(root, nullptr);
    IStorage* target = create("copy.cfb");
    ASSERT_NE(target, nullptr);
    // STGMOVE_COPY leaves the source untouched, which suits this root, opened read-only.
    EXPECT_EQ(root->lpVtbl->MoveElementTo(root, u"big", target, u"big", STGMOVE_COPY), S_OK);
    EXPECT_EQ(readStream(target, u"big"), pattern(100000, 3));
    target->lpVtbl->Release(target);

    // The file cut short under an open root: a large stream fails to open, a small
    // one was read with the tables.
    fs::resize_file(dir / "lazy.cfb", 2048);
    HRESULT hr;
    EXPECT_TRUE(readStream(root, u"mid", &hr).empty());
    EXPECT_EQ(hr, STG_E_READFAULT);
    EXPECT_EQ(readStream(root, u"small"), pattern(100, 5));
    root->lpVtbl->Release(root);
}

TEST_F(CompoundFile, RootsAreMadeAndOpenedByTheirRules) {
    std::ofstream(dir / "text.txt") << "plain text, no compound file";
    IStorage* root = nullptr;
    // Each case pairs a call with the error it must give. The calls are lambdas that write to the
    // shared `root`, so the loop can prepare it beforehand and inspect it afterwards.
    struct { const char* what; HRESULT result; std::function<HRESULT()> call; } cases[] = {
        {"an existing file without STGM_CREATE", STG_E_FILEALREADYEXISTS,
         [&] { return StgCreateDocfile(path("text.txt").c_str(), STGM_READWRITE, 0, &root); }},
        {"a transacted root", STG_E_INVALIDFLAG,
         [&] { return StgCreateDocfile(path("t.cfb").c_str(), STGM_CREATE | STGM_READWRITE | STGM_TRANSACTED, 0, &root); }},
        {"a root made to be read only", STG_E_INVALIDFLAG,
         [&] { return StgCreateDocfile(path("t.cfb").c_str(), STGM_CREATE | STGM_READ, 0, &root); }},
        {"a missing directory", STG_E_PATHNOTFOUND,
         [&] { return StgCreateDocfile(path("no/t.cfb").c_str(), STGM_CREATE | STGM_READWRITE, 0, &root); }},
        {"a missing file", STG_E_FILENOTFOUND,
         [&] { return StgOpenStorage(path("none.cfb").c_str(), nullptr, STGM_READ, nullptr, 0, &root); }},
        {"a file that is no compound file", STG_E_FILEALREADYEXISTS,
         [&] { return StgOpenStorage(path("text.txt").c_str(), nullptr, STGM_READ, nullptr, 0, &root); }},
    };
    for (const auto& c : cases) {
        // Any non-null value will do. It is never used as a storage, and shows that a failed call
        // sets the result to null.
        root = reinterpret_cast<IStorage*>(&root);
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(root, nullptr) << c.what;
    }
    // An existing file of another kind is an answer, S_FALSE. A missing file is an error.
    EXPECT_EQ(StgIsStorageFile(path("text.txt").c_str()), S_FALSE);
    EXPECT_EQ(StgIsStorageFile(path("none.cfb").c_str()), STG_E_FILENOTFOUND);
    // The calls refused for their flags must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(dir / "t.cfb"));

    // Without a name: a new temporary file, gone with the root when asked.
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_DELETEONRELEASE, 0, &root), S_OK);
    STATSTG stat;
    ASSERT_EQ(root->lpVtbl->Stat(root, &stat, STATFLAG_DEFAULT), S_OK);
    const std::u16string temporary = stat.pwcsName;
    CoTaskMemFree(stat.pwcsName);
    const fs::path temporaryPath(std::string(temporary.begin(), temporary.end()));
    // The temporary file is a valid compound file before anything has been written or committed.
    EXPECT_EQ(StgIsStorageFile(temporary.c_str()), S_OK);
    root->lpVtbl->Release(root);
    EXPECT_FALSE(fs::exists(temporaryPath));
}

// A stream given its size and then written in pieces, as a workbook is saved, comes
// out as the very file that holds the same bytes written whole: in the mini stream,
// at the cut-off, over sectors with a partial last one, and past the FAT sectors the
// header lists.
TEST_F(CompoundFile, AStreamWrittenInPiecesInDirectModeMakesTheFileAWholeWriteMakes) {
    // 4095 and 4096 stand on either side of the cut-off. 70000 is 136 whole sectors and 368 bytes.
    // Of the cuts, the repeated 10 makes an empty write, 512 and 1024 fall on sector boundaries,
    // and 1 and 69999 make pieces of one byte.
    const struct {
        size_t size;
        std::vector<size_t> cuts;   // where the pieces begin after the first
    } cases[] = {
        {100, {10, 10, 60}},
        {4095, {4000}},
        {4096, {512, 1024}},
        {70000, {1, 33333, 69999}},
        {8 << 20, {5, 3 << 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::vector<uint8_t> bytes = pattern(c.size, 5);
        // The reference is built as a node tree and written in one go, without the storage
        // interfaces. Its bytes are gathered by the callback, whose true tells the writer to go
        // on.
        pf::CfNode whole;
        auto book = std::make_shared<pf::CfNode>();
        book->name = u"Book";
        book->type = STGTY_STREAM;
        book->data = bytes;
        whole.children.push_back(book);
        std::vector<uint8_t> expected;
        ASSERT_TRUE(pf::cfWriteFile(whole, [&](const uint8_t* p, size_t n) {
            expected.insert(expected.end(), p, p + n);
            return true;
        }));

        // From the second case on, this replaces the file the previous case left.
        IStorage* root = create("pieces.cfb");
        ASSERT_NE(root, nullptr);
        IStream* stream = nullptr;
        ASSERT_EQ(root->lpVtbl->CreateStream(root, u"Book", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                             &stream),
                  S_OK);
        // The full size is set before any data, so the pieces below overwrite existing bytes and
        // never lengthen the stream.
        EXPECT_EQ(stream->lpVtbl->SetSize(stream, c.size), S_OK);
        size_t at = 0;
        // Runs once more than there are cuts: the last piece goes from the final cut to the end.
        // For 100 bytes the pieces are 10, 0, 50 and 40.
        for (size_t i = 0; i <= c.cuts.size(); ++i) {
            const size_t end = i < c.cuts.size() ? c.cuts[i] : c.size;
            ULONG written = 0;
            EXPECT_EQ(stream->lpVtbl->Write(stream, bytes.data() + at, ULONG(end - at), &written), S_OK);
            at = end;
        }
        stream->lpVtbl->Release(stream);
        EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
        root->lpVtbl->Release(root);
        // Equality covers the whole layout, including the directory, the FAT and the order of
        // sectors, not just the stream's content. A change to where either path places its sectors
        // must be made to both.
        EXPECT_TRUE(fileBytes(dir / "pieces.cfb") == expected);
    }
}

// Streams written in direct mode in any order (chains that interleave, a stream
// that grows out of the mini stream, one cut back into it, a gap left by a seek),
// then changed again after the commit, are read back whole by the independent
// reader and by this layer's.
TEST_F(CompoundFile, FilesWrittenInDirectModeAreReadBackByAnIndependentReaderAndOurOwn) {
    // The content the file should have, by path. The map's order is also the order of the script's
    // listing, so the expected text can be built by walking it. "sub" stands for the storage and
    // has no bytes.
    std::map<std::u16string, std::vector<uint8_t>> expected;
    // Compares the file with `expected`, first through the script and then through this layer's
    // own reader. The fatal assertion inside leaves just this lambda, not the test.
    auto check = [&](const std::string& round) {
        SCOPED_TRACE(round);
        std::string listing;
        for (const auto& [name, bytes] : expected) {
            if (name == u"sub") {
                listing += "storage sub\n";
                continue;
            }
            listing += "stream " + std::string(name.begin(), name.end()) + " " + std::to_string(bytes.size()) + " " +
                       hex(bytes) + "\n";
        }
        EXPECT_EQ(dump("direct.cfb"), listing);
        IStorage* root = open("direct.cfb");
        ASSERT_NE(root, nullptr);
        for (const auto& [name, bytes] : expected) {
            if (name == u"sub") continue;
            // Finding the prefix at position 0 means the stream lies in "sub". The first four
            // characters are then dropped to get its name there.
            if (name.rfind(u"sub/", 0) == 0) {
                IStorage* sub = openStorage(root, u"sub");
                EXPECT_EQ(readStream(sub, name.substr(4)), bytes);
                sub->lpVtbl->Release(sub);
            } else {
                EXPECT_EQ(readStream(root, name), bytes) << std::string(name.begin(), name.end());
            }
        }
        root->lpVtbl->Release(root);
    };
    auto streamOf = [](IStorage* storage, const char16_t* name) {
        IStream* stream = nullptr;
        EXPECT_EQ(storage->lpVtbl->CreateStream(storage, name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                0, &stream),
                  S_OK);
        return stream;
    };
    // Writes bytes `from` up to `to` of the vector at the stream's current position. The two
    // numbers index the source and do not move the stream.
    auto put = [](IStream* stream, const std::vector<uint8_t>& bytes, size_t from, size_t to) {
        ULONG written = 0;
        EXPECT_EQ(stream->lpVtbl->Write(stream, bytes.data() + from, ULONG(to - from), &written), S_OK);
    };

    IStorage* root = create("direct.cfb");
    ASSERT_NE(root, nullptr);
    expected[u"a"] = pattern(20000, 1);
    expected[u"b"] = pattern(20000, 2);
    IStream* a = streamOf(root, u"a");
    IStream* b = streamOf(root, u"b");
    // The two streams take turns in pieces of 3000 bytes, the last one 2000, so their sectors
    // alternate in the file. 3000 is no multiple of 512, which makes pieces start in the middle of
    // a sector.
    for (size_t at = 0; at < 20000; at += 3000) {
        put(a, expected[u"a"], at, std::min<size_t>(at + 3000, 20000));
        put(b, expected[u"b"], at, std::min<size_t>(at + 3000, 20000));
    }
    a->lpVtbl->Release(a);
    b->lpVtbl->Release(b);
    expected[u"grown"] = pattern(9000, 3);
    IStream* grown = streamOf(root, u"grown");
    // 100 bytes belong in the mini stream. The next write passes the 4096-byte cut-off, so the
    // beginning has to be moved into ordinary sectors along with it.
    put(grown, expected[u"grown"], 0, 100);
    put(grown, expected[u"grown"], 100, 9000);
    grown->lpVtbl->Release(grown);
    IStream* cut = streamOf(root, u"cut");
    put(cut, pattern(10000, 4), 0, 10000);
    // From 10000 down to 50 crosses the cut-off the other way: the bytes kept move into the mini
    // stream and the ordinary sectors become free.
    EXPECT_EQ(cut->lpVtbl->SetSize(cut, 50), S_OK);
    cut->lpVtbl->Release(cut);
    expected[u"cut"] = pattern(50, 4);
    IStream* gap = streamOf(root, u"gap");
    put(gap, pattern(10, 5), 0, 10);
    // Leaves 5990 bytes unwritten after the first 10. They must read as zeros, even where a sector
    // held other data before, and the stream ends at 6010.
    EXPECT_EQ(gap->lpVtbl->Seek(gap, 6000, STREAM_SEEK_SET, nullptr), S_OK);
    put(gap, pattern(10, 6), 0, 10);
    gap->lpVtbl->Release(gap);
    expected[u"gap"] = pattern(10, 5);
    // Growing the vector fills it with zeros, like the gap in the stream.
    expected[u"gap"].resize(6000);
    const std::vector<uint8_t> tail = pattern(10, 6);
    expected[u"gap"].insert(expected[u"gap"].end(), tail.begin(), tail.end());
    IStorage* sub = createStorage(root, u"sub");
    expected[u"sub"] = {};
    expected[u"sub/inner"] = pattern(5000, 7);
    EXPECT_EQ(writeStream(sub, u"inner", expected[u"sub/inner"]), S_OK);
    sub->lpVtbl->Release(sub);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    // The writing root is still open here, so the check sees what the commit alone put into the
    // file.
    check("first commit");

    // Changed after the commit: a stream overwritten amid its sectors, one destroyed
    // (its sectors free for the tables), a new one, a small one grown large.
    IStream* again = nullptr;
    ASSERT_EQ(root->lpVtbl->OpenStream(root, u"a", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &again), S_OK);
    // Bytes 700 to 2199 begin inside the second sector of the stream and end inside its fifth. The
    // first and last sector touched must keep their other bytes.
    EXPECT_EQ(again->lpVtbl->Seek(again, 700, STREAM_SEEK_SET, nullptr), S_OK);
    const std::vector<uint8_t> middle = pattern(1500, 8);
    put(again, middle, 0, middle.size());
    again->lpVtbl->Release(again);
    std::copy(middle.begin(), middle.end(), expected[u"a"].begin() + 700);
    // Frees the 40 sectors that held 20000 bytes, interleaved with those of "a", which must not be
    // harmed when they are used again.
    EXPECT_EQ(root->lpVtbl->DestroyElement(root, u"b"), S_OK);
    expected.erase(u"b");
    expected[u"c"] = pattern(7000, 9);
    EXPECT_EQ(writeStream(root, u"c", expected[u"c"]), S_OK);
    expected[u"cut"] = pattern(30000, 10);
    // Replaces the 50-byte stream with one of 30000 bytes, so the name moves from the mini stream
    // to ordinary sectors.
    EXPECT_EQ(writeStream(root, u"cut", expected[u"cut"]), S_OK);
    root->lpVtbl->Release(root);   // the root's last reference writes what changed
    check("written again");
}

// A stream far larger than its pieces reaches the file as it is written: the heap
// never holds it whole, nor does the commit.
TEST_F(CompoundFile, ALargeStreamIsWrittenWithoutACopyOfItInMemory) {
    // 48 pieces of 1 MB: a whole copy in memory would stand out clearly against the allowed growth
    // of one piece.
    constexpr size_t kPiece = 1 << 20, kPieces = 48;
    std::vector<uint8_t> piece = pattern(kPiece, 11);
    auto inUse = [] {
        // Sums the allocator's ordinary blocks and those it maps separately. Large allocations
        // usually take the second way, so a whole copy of the stream could go unnoticed without
        // that part.
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    IStorage* root = create("large.cfb");
    ASSERT_NE(root, nullptr);
    IStream* stream = nullptr;
    ASSERT_EQ(root->lpVtbl->CreateStream(root, u"large", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         &stream),
              S_OK);
    // Taken once the piece and the stream object exist, so that neither counts as growth.
    const size_t before = inUse();
    size_t peak = before;
    for (size_t i = 0; i < kPieces; ++i) {
        // Marks the piece with its number. Otherwise the pieces would be identical and a swapped
        // or repeated one would not show.
        piece[0] = uint8_t(i);
        ULONG written = 0;
        ASSERT_EQ(stream->lpVtbl->Write(stream, piece.data(), ULONG(kPiece), &written), S_OK);
        peak = std::max(peak, inUse());
    }
    stream->lpVtbl->Release(stream);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    // Measured again after the commit, which could also have gathered the stream in memory.
    peak = std::max(peak, inUse());
    root->lpVtbl->Release(root);
    EXPECT_LT(peak - before, kPiece) << "the heap grew by " << peak - before << " bytes";

    root = open("large.cfb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->lpVtbl->OpenStream(root, u"large", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream), S_OK);
    STATSTG stat{};
    ASSERT_EQ(stream->lpVtbl->Stat(stream, &stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize, kPiece * kPieces);
    stream->lpVtbl->Release(stream);
    root->lpVtbl->Release(root);
    // Reads the stream with olefile and looks at the last piece: its first byte is its number, 47,
    // and the byte after it equals the second byte of the first piece, since the marking changes
    // just the first.
    EXPECT_EQ(run("/usr/bin/python3 -c \"import olefile; d = olefile.OleFileIO('" + (dir / "large.cfb").string() +
                  "').openstream('large').read(); print(len(d), d[47 << 20], d[(47 << 20) + 1] == d[1])\""),
              std::to_string(kPiece * kPieces) + " 47 True\n");
}

// A write that fails part of the way (the disk full, as a file-size limit makes it)
// leaves the old file byte for byte, whether the root was made over it or opened on
// it, and a root made and released without a commit leaves it too; no new file is
// left beside it.
TEST_F(CompoundFile, AWriteThatFailsMidwayLeavesTheOldFileByteForByte) {
    IStorage* root = create("old.cfb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(writeStream(root, u"kept", pattern(6000, 1)), S_OK);
    EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), S_OK);
    root->lpVtbl->Release(root);
    const std::vector<uint8_t> old = fileBytes(dir / "old.cfb");
    // The old file has to be unchanged and alone in the directory, so an unfinished new file would
    // be noticed too.
    auto onlyTheOldFile = [&] {
        EXPECT_TRUE(fileBytes(dir / "old.cfb") == old);
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
        EXPECT_EQ(files, 1u) << "a new file was left beside the old one";
    };
    const struct {
        const char* what;
        bool made;      // the root is made over the file, else opened on it
        bool failing;   // the stream's write passes the file-size limit
    } cases[] = {
        {"made over it", true, true},
        {"opened on it", false, true},
        {"made over it and released uncommitted", true, false},
    };
    // In the third case the write succeeds but no commit follows. A root just made over a file
    // gives up its content then, whereas a root opened for writing, as seen in the direct mode
    // tests, saves its changes on the last release.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root = c.made ? create("old.cfb") : open("old.cfb", STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        ASSERT_NE(root, nullptr);
        {
            // 50000 bytes stop the 200000-byte write part of the way. The case that should not
            // fail gets no limit.
            FileSizeLimit limit(c.failing ? 50000 : RLIM_INFINITY);
            ASSERT_TRUE(limit.active());
            IStream* stream = nullptr;
            ASSERT_EQ(root->lpVtbl->CreateStream(root, u"new", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                 0, &stream),
                      S_OK);
            const std::vector<uint8_t> bytes = pattern(200000, 2);
            ULONG written = 0;
            // The error comes from the write itself, since in direct mode the data goes to disk as
            // it is written.
            EXPECT_EQ(stream->lpVtbl->Write(stream, bytes.data(), ULONG(bytes.size()), &written),
                      c.failing ? STG_E_WRITEFAULT : S_OK);
            stream->lpVtbl->Release(stream);
            // A commit after the failed write must report failure as well, and must not put a
            // half-written file in place of the old one.
            if (c.failing) { EXPECT_EQ(root->lpVtbl->Commit(root, STGC_DEFAULT), STG_E_WRITEFAULT); }
            // Released while the limit still holds, so whatever the last release tries to write is
            // under it too.
            root->lpVtbl->Release(root);
        }
        onlyTheOldFile();
    }
    // A device is never taken for a file.
    EXPECT_EQ(StgCreateDocfile(u"/dev/full", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
              STG_E_ACCESSDENIED);
}

// A small valid file to damage: a mini stream, a large stream and a storage.
std::vector<uint8_t> sampleFile() {
    // Built from nodes directly, so the reader's tests do not depend on the storage interfaces.
    pf::CfNode root;
    auto stream = [](const char16_t* name, std::vector<uint8_t> data) {
        auto node = std::make_shared<pf::CfNode>();
        node->name = name;
        node->type = STGTY_STREAM;
        node->data = std::move(data);
        return node;
    };
    root.children.push_back(stream(u"small", pattern(100, 1)));
    root.children.push_back(stream(u"large", pattern(5000, 2)));
    // The nested stream of 70 bytes needs two mini sectors, which gives the mini FAT a chain with
    // a link in it.
    auto storage = std::make_shared<pf::CfNode>();
    storage->name = u"sub";
    storage->children.push_back(stream(u"inner", pattern(70, 3)));
    root.children.push_back(storage);
    std::vector<uint8_t> out;
    pf::cfWriteFile(root, [&](const uint8_t* p, size_t n) {
        out.insert(out.end(), p, p + n);
        return true;
    });
    return out;
}

TEST(CompoundFileReader, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = sampleFile();
    std::shared_ptr<pf::CfNode> tree;
    ASSERT_EQ(pf::cfReadFile(good.data(), good.size(), tree), S_OK);
    std::map<std::string, std::vector<uint8_t>> original;
    collect(*tree, "", original);
    // Two streams, the storage and the stream inside it.
    ASSERT_EQ(original.size(), 4u);

    const pf::CfHeader header = pf::cfDecodeHeader(good.data());
    // File offsets of the first FAT sector and the first directory sector. The damage below is
    // aimed at them, so it follows the layout if the writer places its tables elsewhere.
    const size_t fat = 512 + size_t(header.fat[0]) * 512;
    const size_t directory = 512 + size_t(header.firstDirectorySector) * 512;
    uint32_t largeStart = 0;
    // Looks for the large stream by its size, because an entry's id depends on the order in which
    // the writer lays out the directory.
    for (uint32_t id = 1; id < 8; ++id) {
        const pf::CfEntry e = pf::cfDecodeEntry(good.data() + directory + id * 128);
        if (e.size == 5000) largeStart = e.start;
    }
    ASSERT_NE(largeStart, 0u);
    // The FAT entry, four bytes wide, that links the stream's first sector to its second.
    const size_t largeLink = fat + largeStart * 4;
    // Offsets in the header: 26 version, 28 byte order, 44 number of FAT sectors, 48 first
    // directory sector, 76 first FAT sector. Offsets in a directory entry: 64 name length, 66
    // type, 68 left sibling, 72 right sibling, 76 child, 120 size. `directory` alone is the root's
    // entry, and `directory + 128` the entry after it.
    struct { const char* what; HRESULT result; std::function<void(std::vector<uint8_t>&)> damage; } cases[] = {
        {"another signature", STG_E_FILEALREADYEXISTS, [](auto& b) { b[0] = 'X'; }},
        {"version 4", STG_E_INVALIDHEADER, [](auto& b) { pfPutU16(b.data() + 26, 4); }},
        {"another byte order", STG_E_INVALIDHEADER, [](auto& b) { pfPutU16(b.data() + 28, 0xFEFF); }},
        {"more FAT sectors than the file", STG_E_DOCFILECORRUPT, [](auto& b) { pfPutU32(b.data() + 44, 5000); }},
        {"a FAT sector beyond the file", STG_E_DOCFILECORRUPT, [](auto& b) { pfPutU32(b.data() + 76, 900); }},
        {"a directory that starts beyond the file", STG_E_DOCFILECORRUPT, [](auto& b) { pfPutU32(b.data() + 48, 77); }},
        {"a directory chain that loops", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU32(b.data() + fat + header.firstDirectorySector * 4, header.firstDirectorySector); }},
        {"a stream chain that loops", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU32(b.data() + largeLink, largeStart); }},
        {"a stream chain that ends early", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU32(b.data() + largeLink, pf::cfEndOfChain); }},
        {"a root entry of another type", STG_E_DOCFILECORRUPT, [&](auto& b) { b[directory + 66] = pf::cfTypeStorage; }},
        {"a child that is the root again", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU32(b.data() + directory + 128 + 68, 0); }},
        {"an entry reached twice", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU32(b.data() + directory + 128 + 72, pfGetU32(b.data() + directory + 76)); }},
        {"a name length past the field", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU16(b.data() + directory + 128 + 64, 66); }},
        {"a sibling beyond the directory", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU32(b.data() + directory + 128 + 68, 4000); }},
        {"a mini FAT chain past its table", STG_E_DOCFILECORRUPT, [&](auto& b) { pfPutU32(b.data() + 64, 3); }},
        {"a mini stream size past its chain", STG_E_DOCFILECORRUPT,
         [&](auto& b) { pfPutU32(b.data() + directory + 120, 9000); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one damage at a time is tested.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(pf::cfReadFile(bytes.data(), bytes.size(), tree), c.result) << c.what;
    }

    // A file cut anywhere is refused, or, cut inside the padding of its last
    // sector, read as it was.
    for (size_t size = 0; size < good.size(); size += 7) {
        // The copy has exactly the cut size, so a read beyond it leaves the buffer, where a memory
        // checker can notice it.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + long(size));
        std::shared_ptr<pf::CfNode> partial;
        const HRESULT hr = pf::cfReadFile(cut.data(), cut.size(), partial);
        if (FAILED(hr)) continue;
        std::map<std::string, std::vector<uint8_t>> elements;
        collect(*partial, "", elements);
        // A cut file that is accepted must give every element in full. A shortened stream or a
        // missing element is no acceptable result.
        EXPECT_TRUE(elements == original) << "cut at " << size;
    }
}

TEST(CompoundFileReader, ADeepTreeIsWrittenReadAndFreedWithoutExhaustingTheStack) {
    auto root = std::make_shared<pf::CfNode>();
    pf::CfNode* storage = root.get();
    // One storage inside another, 100000 deep. Writing, reading and freeing must work without a
    // nested call per level, which a usual stack could not hold. The same name can serve
    // throughout, as it has to be unique just within one storage.
    for (int depth = 0; depth < 100000; ++depth) {
        auto child = std::make_shared<pf::CfNode>();
        child->name = u"d";
        storage->children.push_back(child);
        storage = child.get();
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(pf::cfWriteFile(*root, [&](const uint8_t* p, size_t n) {
        bytes.insert(bytes.end(), p, p + n);
        return true;
    }));
    // Frees the first tree before the second is read. Left to themselves, the shared pointers
    // would destroy each child from within its parent's destructor, all the way down.
    root.reset();
    std::shared_ptr<pf::CfNode> tree;
    ASSERT_EQ(pf::cfReadFile(bytes.data(), bytes.size(), tree), S_OK);
    int depth = 0;
    // Goes down in a loop, because a recursive walk such as collect would itself meet the depth
    // tested here.
    for (const pf::CfNode* node = tree.get(); !node->children.empty(); node = node->children[0].get()) ++depth;
    EXPECT_EQ(depth, 100000);
}

}  // namespace
