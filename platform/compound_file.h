/*
 * The compound file binary format, version 3, inside the platform layer: the tree
 * of a compound file as it is held in memory (CfNode), the rules of element names,
 * and the reader and writer that turn a tree into the file's bytes and back. The
 * storage objects of compound_storage.cpp work on the tree; only the reader and
 * the writer know the format. A tree read from a file holds the bytes of its
 * streams below 4096 bytes at once; a larger stream only says where its bytes lie in
 * the file until it is first loaded, so that opening a file reads its tables and not
 * its data.
 *
 * A file in direct mode is written where it lies: its large streams' sectors as
 * they come, its tables at the commit (cfWriteTables).
 *
 * The layout: a 512-byte header (signature, versions, sector shifts, the counts and
 * first sectors of the FAT, directory, mini FAT and DIFAT, the first 109 FAT sector
 * numbers), then 512-byte sectors. The FAT chains sectors into streams; the DIFAT
 * lists the FAT's sectors beyond the 109 of the header. The directory is a stream
 * of 128-byte entries: entry 0 is the root, whose children, like those of every
 * storage, form a binary search tree ordered by name length, then by the upper-case
 * names unit by unit. Streams below 4096 bytes live in 64-byte sectors of the mini
 * stream (the root entry's stream), chained by the mini FAT.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.h"

namespace pf {

// A run of a stream's bytes in the file: `length` bytes from `offset`.
struct CfRun {
    uint64_t offset;
    size_t length;
};

// The bytes of a compound file as the reader reaches them.
class CfSource {
public:
    virtual ~CfSource() = default;
    virtual uint64_t size() const = 0;
    // Copies `count` bytes from `offset`; false when they cannot all be read.
    virtual bool read(uint64_t offset, uint8_t* out, size_t count) const = 0;
};

// One element of a compound file in memory. The root is a storage. A node takes
// its subtree apart without recursion, so a deep tree cannot exhaust the stack.
struct CfNode {
    CfNode() = default;
    CfNode(const CfNode&) = delete;
    CfNode& operator=(const CfNode&) = delete;
    ~CfNode();

    std::u16string name;
    DWORD type = STGTY_STORAGE;        // STGTY_STORAGE or STGTY_STREAM
    CLSID clsid{};
    DWORD stateBits = 0;
    uint64_t created = 0;              // FILETIME values; streams keep 0
    uint64_t modified = 0;
    std::vector<uint8_t> data;         // a stream's bytes, once loaded
    // Where a stream's bytes lie in the file, when they are not held in `data`: runs
    // of adjacent sectors in chain order, each but the last of whole sectors.
    std::vector<CfRun> stored;
    std::vector<std::shared_ptr<CfNode>> children;   // a storage's elements, in creation order
    bool gone = false;                 // taken out of its tree: objects on it are reverted
};

// The most bytes a stream of a version 3 file holds.
constexpr uint64_t cfMaxStreamSize = 0x80000000u;
// The most units of an element name.
constexpr size_t cfMaxNameUnits = 31;

// S_OK for a name an element may have; STG_E_INVALIDPOINTER for none,
// STG_E_INVALIDNAME for an empty or over-long name or one with "/", "\", ":" or "!".
HRESULT cfCheckName(const OLECHAR* name);
// The order of siblings in the directory: a shorter name first, then unit by unit
// in upper case. Negative, 0 or positive. Names that compare 0 are the same name.
int cfCompareNames(std::u16string_view a, std::u16string_view b);

// The size of a stream, loaded or not.
uint64_t cfStreamSize(const CfNode& node);

// Reads the tables of a file: the tree with every stream below 4096 bytes loaded and
// the larger ones left to cfLoadStream. S_OK with the tree in `root`; the answers of
// cfReadFile, and STG_E_READFAULT when the source cannot be read.
HRESULT cfReadTree(const CfSource& source, std::shared_ptr<CfNode>& root);

// Loads the bytes of a stream of a tree read from `source` (nothing to do for one
// loaded already): S_OK, STG_E_READFAULT or STG_E_INSUFFICIENTMEMORY.
HRESULT cfLoadStream(const CfSource& source, CfNode& node);

// Reads a whole file held in memory, every stream loaded. S_OK with the tree in `root`; STG_E_FILEALREADYEXISTS for
// bytes without the signature, STG_E_INVALIDHEADER for a header of another version
// or sector size, STG_E_DOCFILECORRUPT for chains, sizes or a directory that do
// not hold together. Every sector number is checked against the file, every chain
// for loops, every entry is reached once at most.
HRESULT cfReadFile(const uint8_t* data, size_t size, std::shared_ptr<CfNode>& root);

// Writes the tree, every stream held in `data`, as a file, handing the bytes in
// order to `sink`, which answers false to stop. Answers false when the sink stopped
// or the tree does not fit the format (a name over cfMaxNameUnits, a stream over
// cfMaxStreamSize).
bool cfWriteFile(const CfNode& root, const std::function<bool(const uint8_t*, size_t)>& sink);

// Receives bytes of a file at their offset; answers false when they could not be
// written.
using CfPlacedSink = std::function<bool(uint64_t offset, const uint8_t* data, size_t size)>;

// Writes the header and the tables of a file in direct mode, whose streams of
// cfMiniCutoff bytes or more lie in its sectors already (`stored`, in this file) and
// whose smaller ones are held in `data`; the file has `fileSectors` sectors so far.
// The tables take the sectors no stream holds, lowest first, then new ones past
// the end; `total` is set to the file's sectors then. False when the sink stopped,
// the tree does not fit the format or its streams are not laid out so.
bool cfWriteTables(const CfNode& root, uint64_t fileSectors, const CfPlacedSink& sink, uint64_t* total);

// The sectors the tables of `root` take in a file written whole (cfWriteFile) when
// the stream `growing` holds `size` bytes: those a file in direct mode keeps before
// its first stream sector, so that it comes out as a file written whole would.
uint64_t cfTablesRoom(const CfNode& root, const CfNode& growing, uint64_t size);

}  // namespace pf
