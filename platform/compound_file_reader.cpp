/*
 * Reads a compound file, version 3, into a tree (see compound_file.h). Nothing
 * the file states is trusted: every sector number must lie in the file and inside
 * the FAT, every sector may serve one chain only (so a loop, or two streams over
 * the same bytes, is refused), every size must fit its chain, and every directory
 * entry is reached once at most. The walk keeps its own stacks, so a deep tree in
 * a damaged file cannot exhaust the call stack. Every check is made when the tables
 * are read: a stream left in the file has had its chain checked, and loading it
 * later can fail only when the file cannot be read.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/compound_file.h"
#include "platform/compound_file_layout.h"
#include "platform/little_endian.h"

namespace pf {
namespace {

struct Corrupt {};
struct Unreadable {};

// A file held in memory.
class MemorySource final : public CfSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, uint8_t* out, size_t count) const override {
        if (offset > size_ || count > size_ - offset) return false;
        if (count) std::memcpy(out, data_ + offset, count);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

void readRuns(const CfSource& source, const std::vector<CfRun>& runs, std::vector<uint8_t>& out) {
    size_t total = 0;
    for (const CfRun& run : runs) total += run.length;
    out.resize(total);
    size_t at = 0;
    for (const CfRun& run : runs) {
        if (!source.read(run.offset, out.data() + at, run.length)) throw Unreadable{};
        at += run.length;
    }
}

class Reader {
public:
    explicit Reader(const CfSource& source)
        : source_(source), size_(source.size()),
          sectorCount_((size_ - cfSectorSize + cfSectorSize - 1) / cfSectorSize), sectorUsed_(sectorCount_, false) {}

    std::shared_ptr<CfNode> read(const CfHeader& header) {
        readFat(header);
        directory_ = readWholeChain(header.firstDirectorySector);
        entryCount_ = directory_.size() / cfEntrySize;
        if (entryCount_ == 0) throw Corrupt{};
        entryUsed_.assign(entryCount_, false);
        const CfEntry rootEntry = entry(0);
        if (rootEntry.type != cfTypeRoot) throw Corrupt{};
        entryUsed_[0] = true;
        if (header.miniFatSectors) {
            const std::vector<uint8_t> table =
                readStream(header.firstMiniFatSector, uint64_t(header.miniFatSectors) * cfSectorSize);
            miniFat_.resize(table.size() / 4);
            for (size_t i = 0; i < miniFat_.size(); ++i) miniFat_[i] = pfGetU32(table.data() + 4 * i);
        }
        miniUsed_.assign(miniFat_.size(), false);
        const uint64_t miniSize = rootEntry.size & 0xFFFFFFFFu;
        if (miniSize) miniStream_ = readStream(rootEntry.start, miniSize);

        auto root = std::make_shared<CfNode>();
        root->name = u"Root Entry";
        root->clsid = rootEntry.clsid;
        root->stateBits = rootEntry.stateBits;
        root->modified = rootEntry.modified;
        readTree(root, rootEntry.child);
        return root;
    }

private:
    // The first `count` bytes of a sector. The file's last sector may be cut short
    // after the bytes its chain uses; bytes a chain needs must all be there.
    void copySector(uint32_t sector, uint8_t* out, size_t count) const {
        const size_t offset = cfSectorSize + size_t(sector) * cfSectorSize;
        if (count > size_ - offset) throw Corrupt{};
        if (!source_.read(offset, out, count)) throw Unreadable{};
    }

    // Claims a sector for one chain or table.
    void claim(uint32_t sector) {
        if (sector >= sectorCount_ || sectorUsed_[sector]) throw Corrupt{};
        sectorUsed_[sector] = true;
    }

    void readFat(const CfHeader& header) {
        // Every FAT sector is a sector of the file, so the count cannot exceed it.
        if (header.fatSectors > sectorCount_) throw Corrupt{};
        std::vector<uint32_t> fatSectors;
        for (uint32_t i = 0; i < std::min(header.fatSectors, cfHeaderFatSlots); ++i) fatSectors.push_back(header.fat[i]);
        uint32_t difat = header.firstDifatSector;
        while (fatSectors.size() < header.fatSectors) {
            claim(difat);
            uint8_t sector[cfSectorSize];
            copySector(difat, sector, cfSectorSize);
            for (uint32_t i = 0; i + 1 < cfIdsPerSector && fatSectors.size() < header.fatSectors; ++i)
                fatSectors.push_back(pfGetU32(sector + 4 * i));
            difat = pfGetU32(sector + cfSectorSize - 4);
        }
        fat_.resize(size_t(header.fatSectors) * cfIdsPerSector);
        for (size_t f = 0; f < fatSectors.size(); ++f) {
            claim(fatSectors[f]);
            uint8_t sector[cfSectorSize];
            copySector(fatSectors[f], sector, cfSectorSize);
            for (uint32_t i = 0; i < cfIdsPerSector; ++i) fat_[f * cfIdsPerSector + i] = pfGetU32(sector + 4 * i);
        }
    }

    // A table's or the mini stream's bytes, read at once.
    std::vector<uint8_t> readStream(uint32_t sector, uint64_t size) {
        std::vector<uint8_t> out;
        readRuns(source_, runsOf(sector, size), out);
        return out;
    }

    // Where the first `size` bytes of a FAT chain of ceil(size / 512) sectors lie in
    // the file, a run of adjacent sectors at a time.
    std::vector<CfRun> runsOf(uint32_t sector, uint64_t size) {
        if ((size + cfSectorSize - 1) / cfSectorSize > sectorCount_) throw Corrupt{};
        std::vector<CfRun> out;
        uint64_t offset = 0;
        while (offset < size) {
            follow(sector);
            const uint32_t first = sector;
            uint64_t count = std::min<uint64_t>(cfSectorSize, size - offset);
            sector = fat_[sector];
            while (offset + count < size && sector == first + count / cfSectorSize) {
                follow(sector);
                count += std::min<uint64_t>(cfSectorSize, size - offset - count);
                sector = fat_[sector];
            }
            const size_t at = cfSectorSize + size_t(first) * cfSectorSize;
            if (count > size_ - at) throw Corrupt{};
            out.push_back({at, size_t(count)});
            offset += count;
        }
        return out;
    }

    // The whole sectors of a chain up to its end.
    std::vector<uint8_t> readWholeChain(uint32_t sector) {
        std::vector<uint8_t> out;
        for (; sector != cfEndOfChain; sector = fat_[sector]) {
            follow(sector);
            out.resize(out.size() + cfSectorSize);
            copySector(sector, out.data() + out.size() - cfSectorSize, cfSectorSize);
        }
        return out;
    }

    // A sector of a chain: in the FAT and not used by another chain.
    void follow(uint32_t sector) {
        if (sector >= fat_.size()) throw Corrupt{};
        claim(sector);
    }

    std::vector<uint8_t> readMiniStream(uint32_t sector, uint64_t size) {
        std::vector<uint8_t> out(static_cast<size_t>(size));
        for (uint64_t offset = 0; offset < size; offset += cfMiniSectorSize) {
            if (sector >= miniFat_.size() || miniUsed_[sector]) throw Corrupt{};
            const size_t at = size_t(sector) * cfMiniSectorSize;
            if (at + cfMiniSectorSize > miniStream_.size()) throw Corrupt{};
            miniUsed_[sector] = true;
            std::memcpy(out.data() + offset, miniStream_.data() + at, size_t(std::min<uint64_t>(cfMiniSectorSize, size - offset)));
            sector = miniFat_[sector];
        }
        return out;
    }

    CfEntry entry(uint32_t id) const { return cfDecodeEntry(directory_.data() + size_t(id) * cfEntrySize); }

    // The storage's children: every entry of its sibling tree, in name order.
    void readTree(const std::shared_ptr<CfNode>& top, uint32_t topChild) {
        std::vector<std::pair<CfNode*, uint32_t>> storages{{top.get(), topChild}};
        while (!storages.empty()) {
            auto [storage, first] = storages.back();
            storages.pop_back();
            std::vector<uint32_t> siblings;
            if (first != cfNoEntry) siblings.push_back(first);
            while (!siblings.empty()) {
                const uint32_t id = siblings.back();
                siblings.pop_back();
                if (id >= entryCount_ || entryUsed_[id]) throw Corrupt{};
                entryUsed_[id] = true;
                const CfEntry e = entry(id);
                if (e.left != cfNoEntry) siblings.push_back(e.left);
                if (e.right != cfNoEntry) siblings.push_back(e.right);
                storage->children.push_back(nodeOf(e));
                if (e.type == cfTypeStorage) storages.push_back({storage->children.back().get(), e.child});
            }
            std::sort(storage->children.begin(), storage->children.end(),
                      [](const auto& a, const auto& b) { return cfCompareNames(a->name, b->name) < 0; });
        }
    }

    std::shared_ptr<CfNode> nodeOf(const CfEntry& e) {
        if (e.type != cfTypeStorage && e.type != cfTypeStream) throw Corrupt{};
        if (e.nameBytes < 2 || e.nameBytes > 64 || e.nameBytes % 2) throw Corrupt{};
        auto node = std::make_shared<CfNode>();
        node->name.assign(e.name, e.nameBytes / 2 - 1);
        node->clsid = e.clsid;
        node->stateBits = e.stateBits;
        node->created = e.created;
        node->modified = e.modified;
        if (e.type == cfTypeStorage) return node;
        node->type = STGTY_STREAM;
        // Version 3 files keep only the low half of a stream's size.
        const uint64_t size = e.size & 0xFFFFFFFFu;
        if (size == 0) return node;
        if (size < cfMiniCutoff) node->data = readMiniStream(e.start, size);
        else node->stored = runsOf(e.start, size);
        return node;
    }

    const CfSource& source_;
    uint64_t size_;
    size_t sectorCount_;
    std::vector<bool> sectorUsed_;
    std::vector<uint32_t> fat_;
    std::vector<uint8_t> directory_;
    size_t entryCount_ = 0;
    std::vector<bool> entryUsed_;
    std::vector<uint32_t> miniFat_;
    std::vector<bool> miniUsed_;
    std::vector<uint8_t> miniStream_;
};

}  // namespace

uint64_t cfStreamSize(const CfNode& node) {
    uint64_t size = node.data.size();
    for (const CfRun& run : node.stored) size += run.length;
    return size;
}

HRESULT cfReadTree(const CfSource& source, std::shared_ptr<CfNode>& root) {
    uint8_t start[cfSectorSize];
    const uint64_t size = source.size();
    const size_t head = size_t(std::min<uint64_t>(size, cfSectorSize));
    if (!source.read(0, start, head)) return STG_E_READFAULT;
    if (head < sizeof cfSignature || std::memcmp(start, cfSignature, sizeof cfSignature) != 0)
        return STG_E_FILEALREADYEXISTS;
    if (head < cfSectorSize) return STG_E_DOCFILECORRUPT;
    const CfHeader header = cfDecodeHeader(start);
    if (header.majorVersion != 3 || header.byteOrder != 0xFFFE || header.sectorShift != 9 ||
        header.miniSectorShift != 6 || header.miniCutoff != cfMiniCutoff)
        return STG_E_INVALIDHEADER;
    try {
        root = Reader(source).read(header);
        return S_OK;
    } catch (const Corrupt&) {
        return STG_E_DOCFILECORRUPT;
    } catch (const Unreadable&) {
        return STG_E_READFAULT;
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}

HRESULT cfLoadStream(const CfSource& source, CfNode& node) {
    if (node.stored.empty()) return S_OK;
    std::vector<uint8_t> bytes;
    try {
        readRuns(source, node.stored, bytes);
    } catch (const Unreadable&) {
        return STG_E_READFAULT;
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    node.data = std::move(bytes);
    node.stored = {};
    return S_OK;
}

HRESULT cfReadFile(const uint8_t* data, size_t size, std::shared_ptr<CfNode>& root) {
    const MemorySource source(data, size);
    std::shared_ptr<CfNode> tree;
    if (HRESULT hr = cfReadTree(source, tree); FAILED(hr)) return hr;
    std::vector<CfNode*> pending{tree.get()};
    while (!pending.empty()) {
        CfNode* node = pending.back();
        pending.pop_back();
        if (HRESULT hr = cfLoadStream(source, *node); FAILED(hr)) return hr;
        for (const auto& child : node->children) pending.push_back(child.get());
    }
    root = std::move(tree);
    return S_OK;
}

}  // namespace pf
