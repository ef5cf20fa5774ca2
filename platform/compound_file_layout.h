/*
 * The fixed records of the compound file format, field by field: the 512-byte
 * header and the 128-byte directory entry, with the special sector numbers. The
 * reader and the writer of compound files encode and decode them only here.
 */
#pragma once
#include <cstdint>

#include "platform/com.h"

namespace pf {

constexpr uint32_t cfSectorSize = 512;
constexpr uint32_t cfMiniSectorSize = 64;
constexpr uint32_t cfMiniCutoff = 4096;          // streams below it live in the mini stream
constexpr uint32_t cfHeaderFatSlots = 109;       // FAT sector numbers in the header
constexpr uint32_t cfEntrySize = 128;
constexpr uint32_t cfIdsPerSector = cfSectorSize / 4;

// Special sector and entry numbers.
constexpr uint32_t cfMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t cfDifatSector = 0xFFFFFFFC;   // a sector of the DIFAT
constexpr uint32_t cfFatSector = 0xFFFFFFFD;     // a sector of the FAT
constexpr uint32_t cfEndOfChain = 0xFFFFFFFE;
constexpr uint32_t cfFreeSector = 0xFFFFFFFF;
constexpr uint32_t cfNoEntry = 0xFFFFFFFF;

// Object types and colours of directory entries.
constexpr uint8_t cfTypeUnused = 0, cfTypeStorage = 1, cfTypeStream = 2, cfTypeRoot = 5;
constexpr uint8_t cfRed = 0, cfBlack = 1;

extern const uint8_t cfSignature[8];

struct CfHeader {
    CfHeader() {
        for (uint32_t& slot : fat) slot = cfFreeSector;
    }
    uint16_t minorVersion = 0x003E;
    uint16_t majorVersion = 3;
    uint16_t byteOrder = 0xFFFE;
    uint16_t sectorShift = 9;
    uint16_t miniSectorShift = 6;
    uint32_t directorySectors = 0;   // 0 in version 3
    uint32_t fatSectors = 0;
    uint32_t firstDirectorySector = cfEndOfChain;
    uint32_t transaction = 0;
    uint32_t miniCutoff = cfMiniCutoff;
    uint32_t firstMiniFatSector = cfEndOfChain;
    uint32_t miniFatSectors = 0;
    uint32_t firstDifatSector = cfEndOfChain;
    uint32_t difatSectors = 0;
    uint32_t fat[cfHeaderFatSlots];  // the first FAT sectors; unused slots cfFreeSector
};

struct CfEntry {
    char16_t name[32] = {};          // terminated; at most 31 units
    uint16_t nameBytes = 0;          // with the terminator; 0 for an unused entry
    uint8_t type = cfTypeUnused;
    uint8_t colour = cfBlack;
    uint32_t left = cfNoEntry;
    uint32_t right = cfNoEntry;
    uint32_t child = cfNoEntry;
    CLSID clsid{};
    uint32_t stateBits = 0;
    uint64_t created = 0;
    uint64_t modified = 0;
    uint32_t start = 0;              // first sector (mini sector for small streams)
    uint64_t size = 0;
};

// `out` holds 512 bytes.
void cfEncodeHeader(const CfHeader& header, uint8_t* out);
// `in` holds 512 bytes; the signature is checked by the caller.
CfHeader cfDecodeHeader(const uint8_t* in);
// `out` / `in` hold 128 bytes.
void cfEncodeEntry(const CfEntry& entry, uint8_t* out);
CfEntry cfDecodeEntry(const uint8_t* in);

}  // namespace pf
