/*
 * Writes compound files, version 3 (see compound_file.h): the directory, the mini
 * stream with its table, the FAT, the DIFAT and the header around the sectors of
 * the large streams. The directory lists the root, then each storage's children
 * together, storages after their parents; siblings form a balanced search tree,
 * coloured as a valid red-black tree. The tables take the sectors that no stream
 * holds, lowest first, then new ones past the end, in the order FAT, DIFAT,
 * directory, mini FAT, mini stream. A file written whole has no sector taken yet,
 * so its tables come first and its large streams after them, each chain in
 * consecutive sectors; a file written in direct mode has its large streams where
 * they were written, and only its tables are written at the commit.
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

// The size a stream is planned with.
using SizeOf = std::function<uint64_t(const CfNode&)>;

struct Plan {
    std::vector<CfEntry> entries;
    std::vector<const CfNode*> nodes;   // the node of each entry
    std::vector<uint32_t> smallStreams; // entries in the mini stream, in order
    std::vector<uint32_t> largeStreams; // entries in sectors of their own, in order
    uint64_t miniSectors = 0;
    uint64_t largeSectors = 0;          // the sectors the large streams take
    uint64_t directorySectors = 0;
    uint64_t miniFatSectors() const { return sectorsFor(miniSectors, cfIdsPerSector); }
    uint64_t miniStreamSectors() const { return sectorsFor(miniSectors * cfMiniSectorSize, cfSectorSize); }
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

CfEntry entryFor(const CfNode& node, bool isRoot, uint64_t size) {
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
    entry.size = entry.type == cfTypeStream ? size : 0;
    entry.start = entry.type == cfTypeStream ? cfEndOfChain : 0;
    return entry;
}

// The directory in the order described above, with the streams sorted into the
// mini stream and large ones.
bool planDirectory(const CfNode& root, const SizeOf& sizeOf, Plan& plan) {
    plan.entries.push_back(entryFor(root, true, 0));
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
            const uint64_t size = child->type == STGTY_STREAM ? sizeOf(*child) : 0;
            if (size > cfMaxStreamSize) return false;
            const uint32_t id = uint32_t(plan.entries.size());
            plan.entries.push_back(entryFor(*child, false, size));
            plan.nodes.push_back(child);
            if (child->type != STGTY_STREAM) {
                storages.push_back(id);
            } else if (size != 0 && size < cfMiniCutoff) {
                plan.smallStreams.push_back(id);
            } else if (size != 0) {
                plan.largeStreams.push_back(id);
                plan.largeSectors += sectorsFor(size, cfSectorSize);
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
    plan.directorySectors = plan.entries.size() * cfEntrySize / cfSectorSize;
    return true;
}

// The sectors of the tables, each table's in the order of its chain.
struct Tables {
    std::vector<uint32_t> fat, difat, directory, miniFat, miniStream;
    uint64_t total = 0;   // the file's sectors, the streams after the tables among them
};

// Places the tables of `plan` in the sectors that `taken` leaves free below
// `fileSectors`, lowest first, then in new sectors from there, with `after` sectors
// more to follow the tables. The FAT covers every sector, its own and the DIFAT's.
bool placeTables(const Plan& plan, const std::vector<bool>& taken, uint64_t fileSectors, uint64_t after,
                 Tables& out) {
    const uint64_t others = plan.directorySectors + plan.miniFatSectors() + plan.miniStreamSectors();
    uint64_t fatSectors = 0, difatSectors = 0;
    std::vector<uint32_t> places;
    for (;;) {
        const uint64_t wanted = fatSectors + difatSectors + others;
        places.clear();
        for (uint64_t sector = 0; places.size() < wanted; ++sector) {
            if (sector > cfMaxRegularSector) return false;
            if (sector >= fileSectors || !taken[size_t(sector)]) places.push_back(uint32_t(sector));
        }
        const uint64_t end = std::max<uint64_t>(fileSectors, places.empty() ? 0 : places.back() + 1ull) + after;
        const uint64_t fat = sectorsFor(end, cfIdsPerSector);
        const uint64_t difat = fat > cfHeaderFatSlots ? sectorsFor(fat - cfHeaderFatSlots, cfIdsPerSector - 1) : 0;
        if (fat == fatSectors && difat == difatSectors) {
            out.total = end;
            break;
        }
        fatSectors = fat;
        difatSectors = difat;
    }
    if (out.total > cfMaxRegularSector) return false;
    auto next = places.begin();
    auto take = [&](std::vector<uint32_t>& table, uint64_t count) {
        table.assign(next, next + ptrdiff_t(count));
        next += ptrdiff_t(count);
    };
    take(out.fat, fatSectors);
    take(out.difat, difatSectors);
    take(out.directory, plan.directorySectors);
    take(out.miniFat, plan.miniFatSectors());
    take(out.miniStream, plan.miniStreamSectors());
    return true;
}

void chain(std::vector<uint32_t>& table, const std::vector<uint32_t>& sectors) {
    for (size_t i = 0; i < sectors.size(); ++i) table[sectors[i]] = i + 1 < sectors.size() ? sectors[i + 1] : cfEndOfChain;
}

void chain(std::vector<uint32_t>& table, uint64_t first, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) table[size_t(first + i)] = i + 1 < count ? uint32_t(first + i + 1) : cfEndOfChain;
}

// The sectors of a stream that lies in the file, in chain order.
std::vector<uint32_t> sectorsOf(const CfNode& node) {
    std::vector<uint32_t> sectors;
    for (const CfRun& run : node.stored) {
        const uint64_t first = run.offset / cfSectorSize - 1;
        for (uint64_t i = 0; i < sectorsFor(run.length, cfSectorSize); ++i) sectors.push_back(uint32_t(first + i));
    }
    return sectors;
}

// Writes `bytes`, padded with zeros to whole sectors, into `sectors` in order, each
// run of adjacent sectors at once.
bool putSectors(const CfPlacedSink& sink, const std::vector<uint32_t>& sectors, const uint8_t* bytes, size_t size) {
    std::vector<uint8_t> last(cfSectorSize);
    for (size_t i = 0; i < sectors.size();) {
        size_t run = 1;
        while (i + run < sectors.size() && sectors[i + run] == sectors[i] + run) ++run;
        const size_t from = i * cfSectorSize;
        const size_t whole = std::min(size - std::min(size, from), run * cfSectorSize) / cfSectorSize * cfSectorSize;
        const uint64_t offset = uint64_t(sectors[i] + 1) * cfSectorSize;
        if (whole && !sink(offset, bytes + from, whole)) return false;
        for (size_t done = whole; done < run * cfSectorSize; done += cfSectorSize) {
            std::fill(last.begin(), last.end(), 0);
            const size_t at = from + done;
            if (at < size) std::memcpy(last.data(), bytes + at, std::min<size_t>(cfSectorSize, size - at));
            if (!sink(offset + done, last.data(), cfSectorSize)) return false;
        }
        i += run;
    }
    return true;
}

// 32-bit numbers padded with `fill` to whole sectors, into `sectors`.
bool putNumbers(const CfPlacedSink& sink, const std::vector<uint32_t>& sectors, std::vector<uint32_t> values,
                uint32_t fill) {
    values.resize(sectors.size() * cfIdsPerSector, fill);
    std::vector<uint8_t> bytes(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) pfPutU32(bytes.data() + 4 * i, values[i]);
    return putSectors(sink, sectors, bytes.data(), bytes.size());
}

// Writes the header and the tables of `plan` placed as `tables` says; the large
// streams' entries have their first sectors already.
bool writeTables(Plan& plan, const Tables& tables, const std::vector<std::vector<uint32_t>>& largeChains,
                 const CfPlacedSink& sink) {
    std::vector<uint32_t> fat(tables.fat.size() * cfIdsPerSector, cfFreeSector);
    for (uint32_t sector : tables.fat) fat[sector] = cfFatSector;
    for (uint32_t sector : tables.difat) fat[sector] = cfDifatSector;
    chain(fat, tables.directory);
    chain(fat, tables.miniFat);
    chain(fat, tables.miniStream);
    for (const std::vector<uint32_t>& sectors : largeChains) chain(fat, sectors);
    if (plan.miniSectors) {
        plan.entries[0].start = tables.miniStream.front();
        plan.entries[0].size = plan.miniSectors * cfMiniSectorSize;
    } else {
        plan.entries[0].start = cfEndOfChain;
    }

    CfHeader header;
    header.fatSectors = uint32_t(tables.fat.size());
    header.firstDirectorySector = tables.directory.front();
    header.firstMiniFatSector = tables.miniFat.empty() ? cfEndOfChain : tables.miniFat.front();
    header.miniFatSectors = uint32_t(tables.miniFat.size());
    header.firstDifatSector = tables.difat.empty() ? cfEndOfChain : tables.difat.front();
    header.difatSectors = uint32_t(tables.difat.size());
    for (size_t i = 0; i < std::min<size_t>(tables.fat.size(), cfHeaderFatSlots); ++i) header.fat[i] = tables.fat[i];
    uint8_t headerBytes[cfSectorSize];
    cfEncodeHeader(header, headerBytes);
    if (!sink(0, headerBytes, cfSectorSize)) return false;
    if (!putNumbers(sink, tables.fat, fat, cfFreeSector)) return false;

    // Each DIFAT sector: 127 FAT sector numbers, then the number of the next one.
    std::vector<uint32_t> difat;
    for (size_t d = 0; d < tables.difat.size(); ++d) {
        for (uint64_t i = 0; i < cfIdsPerSector - 1; ++i) {
            const uint64_t fatIndex = cfHeaderFatSlots + d * (cfIdsPerSector - 1) + i;
            difat.push_back(fatIndex < tables.fat.size() ? tables.fat[size_t(fatIndex)] : cfFreeSector);
        }
        difat.push_back(d + 1 < tables.difat.size() ? tables.difat[d + 1] : cfEndOfChain);
    }
    if (!putNumbers(sink, tables.difat, difat, cfFreeSector)) return false;

    std::vector<uint8_t> directory(plan.entries.size() * cfEntrySize);
    for (size_t i = 0; i < plan.entries.size(); ++i) cfEncodeEntry(plan.entries[i], directory.data() + i * cfEntrySize);
    if (!putSectors(sink, tables.directory, directory.data(), directory.size())) return false;

    std::vector<uint32_t> miniFat(size_t(plan.miniSectors), cfFreeSector);
    for (uint32_t id : plan.smallStreams)
        chain(miniFat, plan.entries[id].start, sectorsFor(plan.entries[id].size, cfMiniSectorSize));
    if (!putNumbers(sink, tables.miniFat, miniFat, cfFreeSector)) return false;

    std::vector<uint8_t> miniStream(size_t(plan.miniSectors * cfMiniSectorSize));
    for (uint32_t id : plan.smallStreams) {
        const CfNode& node = *plan.nodes[id];
        std::memcpy(miniStream.data() + size_t(plan.entries[id].start) * cfMiniSectorSize, node.data.data(),
                    node.data.size());
    }
    return putSectors(sink, tables.miniStream, miniStream.data(), miniStream.size());
}

}  // namespace

uint64_t cfTablesRoom(const CfNode& root, const CfNode& growing, uint64_t size) {
    Plan plan;
    const SizeOf sizeOf = [&](const CfNode& node) { return &node == &growing ? size : cfStreamSize(node); };
    if (!planDirectory(root, sizeOf, plan)) return 0;
    Tables tables;
    if (!placeTables(plan, {}, 0, plan.largeSectors, tables)) return 0;
    return tables.fat.size() + tables.difat.size() + tables.directory.size() + tables.miniFat.size() +
           tables.miniStream.size();
}

bool cfWriteFile(const CfNode& root, const std::function<bool(const uint8_t*, size_t)>& sink) {
    Plan plan;
    if (!planDirectory(root, cfStreamSize, plan)) return false;
    for (const CfNode* node : plan.nodes)
        if (node && !node->stored.empty()) return false;
    Tables tables;
    if (!placeTables(plan, {}, 0, plan.largeSectors, tables)) return false;
    // The large streams follow the tables, each in consecutive sectors.
    uint64_t next = tables.total - plan.largeSectors;
    std::vector<std::vector<uint32_t>> chains;
    for (uint32_t id : plan.largeStreams) {
        const uint64_t count = sectorsFor(plan.entries[id].size, cfSectorSize);
        plan.entries[id].start = uint32_t(next);
        chains.emplace_back();
        for (uint64_t i = 0; i < count; ++i) chains.back().push_back(uint32_t(next + i));
        next += count;
    }
    // Everything is placed in order, so the bytes reach the sink one after another.
    uint64_t written = 0;
    const CfPlacedSink inOrder = [&](uint64_t offset, const uint8_t* data, size_t size) {
        if (offset != written) return false;
        written += size;
        return sink(data, size);
    };
    if (!writeTables(plan, tables, chains, inOrder)) return false;
    for (size_t i = 0; i < plan.largeStreams.size(); ++i) {
        const CfNode& node = *plan.nodes[plan.largeStreams[i]];
        if (!putSectors(inOrder, chains[i], node.data.data(), node.data.size())) return false;
    }
    return true;
}

bool cfWriteTables(const CfNode& root, uint64_t fileSectors, const CfPlacedSink& sink, uint64_t* total) {
    Plan plan;
    if (!planDirectory(root, cfStreamSize, plan)) return false;
    std::vector<bool> taken(size_t(fileSectors), false);
    std::vector<std::vector<uint32_t>> chains;
    for (uint32_t id : plan.smallStreams)
        if (!plan.nodes[id]->stored.empty()) return false;
    for (uint32_t id : plan.largeStreams) {
        const CfNode& node = *plan.nodes[id];
        if (!node.data.empty()) return false;
        // Each run's sectors, which no other stream may hold.
        for (const CfRun& run : node.stored) {
            const uint64_t first = run.offset / cfSectorSize - 1, end = first + sectorsFor(run.length, cfSectorSize);
            if (end > fileSectors) return false;
            const auto from = taken.begin() + ptrdiff_t(first), to = taken.begin() + ptrdiff_t(end);
            if (std::find(from, to, true) != to) return false;
            std::fill(from, to, true);
        }
        chains.push_back(sectorsOf(node));
        plan.entries[id].start = chains.back().front();
    }
    Tables tables;
    if (!placeTables(plan, taken, fileSectors, 0, tables)) return false;
    if (!writeTables(plan, tables, chains, sink)) return false;
    *total = tables.total;
    return true;
}

}  // namespace pf
