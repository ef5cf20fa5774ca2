/*
 * Writes a compound file tree as version 3 of the format (see compound_file.h).
 * The directory lists the root, then each storage's children together, storages
 * after their parents; siblings form a balanced search tree, coloured as a valid
 * red-black tree. Sectors are laid out as FAT, DIFAT, directory, mini FAT, mini
 * stream, then the large streams, each chain in consecutive sectors. Large streams
 * go to the sink straight from the tree, so a file is never built whole in memory.
 */
#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/compound_file.h"
#include "platform/compound_file_layout.h"
#include "platform/little_endian.h"

namespace pf {
namespace {

constexpr uint64_t sectorsFor(uint64_t bytes, uint64_t unit) { return (bytes + unit - 1) / unit; }

struct Plan {
    std::vector<CfEntry> entries;
    std::vector<const CfNode*> nodes;   // the node of each entry
    std::vector<uint32_t> smallStreams; // entries in the mini stream, in order
    std::vector<uint32_t> largeStreams; // entries in sectors of their own, in order
    uint64_t miniSectors = 0;
};

// Links entries [first, first + count) of sorted siblings into a tree whose
// subtrees differ in size by one at most: every level but the last is full, so
// colouring the nodes of the last level red and all others black gives every
// path the same number of black nodes. Answers the subtree's root.
uint32_t linkSiblings(std::vector<CfEntry>& entries, uint32_t first, uint32_t count, int depth, int fullLevels) {
    if (count == 0) return cfNoEntry;
    const uint32_t middle = first + (count - 1) / 2;
    CfEntry& entry = entries[middle];
    entry.colour = depth > fullLevels ? cfRed : cfBlack;
    entry.left = linkSiblings(entries, first, middle - first, depth + 1, fullLevels);
    entry.right = linkSiblings(entries, middle + 1, first + count - middle - 1, depth + 1, fullLevels);
    return middle;
}

int fullLevelsOf(uint32_t count) {
    int levels = 0;
    while ((uint64_t(2) << levels) - 1 <= count) ++levels;
    return levels;
}

CfEntry entryFor(const CfNode& node, bool isRoot) {
    CfEntry entry;
    const std::u16string_view name = isRoot ? std::u16string_view(u"Root Entry") : node.name;
    std::copy(name.begin(), name.end(), entry.name);
    entry.nameBytes = uint16_t((name.size() + 1) * 2);
    if (isRoot) {
        entry.type = cfTypeRoot;
    } else {
        entry.type = node.type == STGTY_STREAM ? cfTypeStream : cfTypeStorage;
    }
    if (entry.type != cfTypeStream) {
        entry.clsid = node.clsid;
        entry.stateBits = node.stateBits;
        entry.created = isRoot ? 0 : node.created;
        entry.modified = node.modified;
    }
    entry.size = entry.type == cfTypeStream ? cfStreamSize(node) : 0;
    entry.start = entry.type == cfTypeStream ? cfEndOfChain : 0;
    return entry;
}

// The directory in the order described above, with the streams sorted into the
// mini stream and large ones.
bool planDirectory(const CfNode& root, Plan& plan) {
    plan.entries.push_back(entryFor(root, true));
    plan.nodes.push_back(&root);
    std::deque<uint32_t> storages{0};
    while (!storages.empty()) {
        const uint32_t parent = storages.front();
        storages.pop_front();
        std::vector<const CfNode*> children;
        for (const auto& child : plan.nodes[parent]->children) children.push_back(child.get());
        std::stable_sort(children.begin(), children.end(), [](const CfNode* a, const CfNode* b) {
            return cfCompareNames(a->name, b->name) < 0;
        });
        const uint32_t first = uint32_t(plan.entries.size());
        for (const CfNode* child : children) {
            if (child->name.size() > cfMaxNameUnits) return false;
            const uint64_t size = cfStreamSize(*child);
            if (child->type == STGTY_STREAM && size > cfMaxStreamSize) return false;
            const uint32_t id = uint32_t(plan.entries.size());
            plan.entries.push_back(entryFor(*child, false));
            plan.nodes.push_back(child);
            if (child->type != STGTY_STREAM) {
                storages.push_back(id);
            } else if (size != 0 && size < cfMiniCutoff) {
                plan.smallStreams.push_back(id);
            } else if (size != 0) {
                plan.largeStreams.push_back(id);
            }
        }
        const uint32_t count = uint32_t(children.size());
        plan.entries[parent].child = linkSiblings(plan.entries, first, count, 1, fullLevelsOf(count));
    }
    for (uint32_t id : plan.smallStreams) {
        plan.entries[id].start = uint32_t(plan.miniSectors);
        plan.miniSectors += sectorsFor(plan.entries[id].size, cfMiniSectorSize);
    }
    // Unused entries fill the last directory sector.
    while (plan.entries.size() % (cfSectorSize / cfEntrySize)) {
        CfEntry unused;
        unused.colour = cfRed;
        plan.entries.push_back(unused);
        plan.nodes.push_back(nullptr);
    }
    return true;
}

// Sector-sized output: whole sectors of the caller's bytes go to the sink as they
// are, a last partial one padded.
class SectorSink {
public:
    explicit SectorSink(const std::function<bool(const uint8_t*, size_t)>& sink) : sink_(sink) {}
    bool bytes(const uint8_t* data, size_t size) {
        const size_t whole = size - size % cfSectorSize;
        if (whole && !sink_(data, whole)) return false;
        if (whole == size) return true;
        uint8_t last[cfSectorSize] = {};
        std::memcpy(last, data + whole, size - whole);
        return sink_(last, cfSectorSize);
    }
    // 32-bit numbers, padded with `fill` to whole sectors.
    bool numbers(std::vector<uint32_t> values, uint32_t fill) {
        values.resize(size_t(sectorsFor(values.size(), cfIdsPerSector) * cfIdsPerSector), fill);
        std::vector<uint8_t> out(values.size() * 4);
        for (size_t i = 0; i < values.size(); ++i) pfPutU32(out.data() + 4 * i, values[i]);
        return bytes(out.data(), out.size());
    }

private:
    const std::function<bool(const uint8_t*, size_t)>& sink_;
};

void chain(std::vector<uint32_t>& table, uint64_t first, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) table[size_t(first + i)] = i + 1 < count ? uint32_t(first + i + 1) : cfEndOfChain;
}

}  // namespace

bool cfWriteFile(const CfNode& root, const std::function<bool(const uint8_t*, size_t)>& sink) {
    Plan plan;
    if (!planDirectory(root, plan)) return false;

    const uint64_t directorySectors = plan.entries.size() * cfEntrySize / cfSectorSize;
    const uint64_t miniFatSectors = sectorsFor(plan.miniSectors, cfIdsPerSector);
    const uint64_t miniStreamSectors = sectorsFor(plan.miniSectors * cfMiniSectorSize, cfSectorSize);
    uint64_t largeSectors = 0;
    for (uint32_t id : plan.largeStreams) largeSectors += sectorsFor(plan.entries[id].size, cfSectorSize);
    const uint64_t others = directorySectors + miniFatSectors + miniStreamSectors + largeSectors;

    // The FAT covers every sector, its own and the DIFAT's too.
    uint64_t fatSectors = 0, difatSectors = 0;
    for (;;) {
        const uint64_t fat = sectorsFor(others + fatSectors + difatSectors, cfIdsPerSector);
        const uint64_t difat = fat > cfHeaderFatSlots ? sectorsFor(fat - cfHeaderFatSlots, cfIdsPerSector - 1) : 0;
        if (fat == fatSectors && difat == difatSectors) break;
        fatSectors = fat;
        difatSectors = difat;
    }
    const uint64_t total = others + fatSectors + difatSectors;
    if (total > cfMaxRegularSector) return false;

    const uint64_t directoryStart = fatSectors + difatSectors;
    const uint64_t miniFatStart = directoryStart + directorySectors;
    const uint64_t miniStreamStart = miniFatStart + miniFatSectors;
    uint64_t next = miniStreamStart + miniStreamSectors;

    std::vector<uint32_t> fat(size_t(fatSectors * cfIdsPerSector), cfFreeSector);
    for (uint64_t i = 0; i < fatSectors; ++i) fat[size_t(i)] = cfFatSector;
    for (uint64_t i = 0; i < difatSectors; ++i) fat[size_t(fatSectors + i)] = cfDifatSector;
    chain(fat, directoryStart, directorySectors);
    chain(fat, miniFatStart, miniFatSectors);
    chain(fat, miniStreamStart, miniStreamSectors);
    for (uint32_t id : plan.largeStreams) {
        const uint64_t count = sectorsFor(plan.entries[id].size, cfSectorSize);
        plan.entries[id].start = uint32_t(next);
        chain(fat, next, count);
        next += count;
    }
    if (plan.miniSectors) {
        plan.entries[0].start = uint32_t(miniStreamStart);
        plan.entries[0].size = plan.miniSectors * cfMiniSectorSize;
    } else {
        plan.entries[0].start = cfEndOfChain;
    }

    CfHeader header;
    header.fatSectors = uint32_t(fatSectors);
    header.firstDirectorySector = uint32_t(directoryStart);
    header.firstMiniFatSector = miniFatSectors ? uint32_t(miniFatStart) : cfEndOfChain;
    header.miniFatSectors = uint32_t(miniFatSectors);
    header.firstDifatSector = difatSectors ? uint32_t(fatSectors) : cfEndOfChain;
    header.difatSectors = uint32_t(difatSectors);
    for (uint64_t i = 0; i < std::min<uint64_t>(fatSectors, cfHeaderFatSlots); ++i) header.fat[i] = uint32_t(i);

    SectorSink out(sink);
    uint8_t headerBytes[cfSectorSize];
    cfEncodeHeader(header, headerBytes);
    if (!sink(headerBytes, cfSectorSize)) return false;
    if (!out.numbers(fat, cfFreeSector)) return false;

    // Each DIFAT sector: 127 FAT sector numbers, then the number of the next one.
    std::vector<uint32_t> difat;
    for (uint64_t d = 0; d < difatSectors; ++d) {
        for (uint64_t i = 0; i < cfIdsPerSector - 1; ++i) {
            const uint64_t fatIndex = cfHeaderFatSlots + d * (cfIdsPerSector - 1) + i;
            difat.push_back(fatIndex < fatSectors ? uint32_t(fatIndex) : cfFreeSector);
        }
        difat.push_back(d + 1 < difatSectors ? uint32_t(fatSectors + d + 1) : cfEndOfChain);
    }
    if (!out.numbers(difat, cfFreeSector)) return false;

    std::vector<uint8_t> directory(plan.entries.size() * cfEntrySize);
    for (size_t i = 0; i < plan.entries.size(); ++i) cfEncodeEntry(plan.entries[i], directory.data() + i * cfEntrySize);
    if (!out.bytes(directory.data(), directory.size())) return false;

    std::vector<uint32_t> miniFat(size_t(plan.miniSectors), cfFreeSector);
    for (uint32_t id : plan.smallStreams)
        chain(miniFat, plan.entries[id].start, sectorsFor(plan.entries[id].size, cfMiniSectorSize));
    if (!out.numbers(miniFat, cfFreeSector)) return false;

    std::vector<uint8_t> miniStream(size_t(plan.miniSectors * cfMiniSectorSize));
    for (uint32_t id : plan.smallStreams) {
        const CfNode& node = *plan.nodes[id];
        uint8_t* at = miniStream.data() + size_t(plan.entries[id].start) * cfMiniSectorSize;
        // A stream holds its bytes or has them lent, an empty piece may have no address.
        if (!node.data.empty()) std::memcpy(at, node.data.data(), node.data.size());
        at += node.data.size();
        for (std::string_view piece : node.lent) {
            if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
            at += piece.size();
        }
    }
    if (!out.bytes(miniStream.data(), miniStream.size())) return false;

    for (uint32_t id : plan.largeStreams) {
        const CfNode& node = *plan.nodes[id];
        if (node.lent.empty()) {
            if (!out.bytes(node.data.data(), node.data.size())) return false;
            continue;
        }
        // The pieces one after another, the last sector padded once at the end.
        for (std::string_view piece : node.lent)
            if (!piece.empty() && !sink(reinterpret_cast<const uint8_t*>(piece.data()), piece.size())) return false;
        static const uint8_t kPadding[cfSectorSize] = {};
        const size_t tail = size_t(plan.entries[id].size % cfSectorSize);
        if (tail && !sink(kPadding, cfSectorSize - tail)) return false;
    }
    return true;
}

}  // namespace pf
