/*
 * The compound file header and directory entry, field by field at their offsets,
 * little-endian (see compound_file_layout.h).
 */
#include "platform/compound_file_layout.h"

#include <cstring>

#include "platform/little_endian.h"

namespace pf {

// Converts the header and directory entry structs to fixed byte records and back, so that the
// reader works on plain fields. Each encoder clears its record and then places fields by absolute
// offset; its decoder reads the same offsets, so the two must change together. Values pass through
// unchecked, and judging them is left to the caller.
const uint8_t cfSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

namespace {

// The first three parts are stored low byte first, the last eight bytes in array order: a Data1 of
// 0x00112233 becomes 33 22 11 00.
void encodeClsid(const CLSID& id, uint8_t* out) {
    pfPutU32(out, id.Data1);
    pfPutU16(out + 4, id.Data2);
    pfPutU16(out + 6, id.Data3);
    std::memcpy(out + 8, id.Data4, 8);
}

CLSID decodeClsid(const uint8_t* in) {
    CLSID id;
    id.Data1 = pfGetU32(in);
    id.Data2 = pfGetU16(in + 4);
    id.Data3 = pfGetU16(in + 6);
    std::memcpy(id.Data4, in + 8, 8);
    return id;
}

}  // namespace

void cfEncodeHeader(const CfHeader& h, uint8_t* out) {
    std::memset(out, 0, cfSectorSize);
    std::memcpy(out, cfSignature, 8);
    // Bytes 8..23: the header class id, always zero.
    pfPutU16(out + 24, h.minorVersion);
    pfPutU16(out + 26, h.majorVersion);
    pfPutU16(out + 28, h.byteOrder);
    pfPutU16(out + 30, h.sectorShift);
    pfPutU16(out + 32, h.miniSectorShift);
    // Bytes 34..39 reserved.
    pfPutU32(out + 40, h.directorySectors);
    pfPutU32(out + 44, h.fatSectors);
    pfPutU32(out + 48, h.firstDirectorySector);
    pfPutU32(out + 52, h.transaction);
    pfPutU32(out + 56, h.miniCutoff);
    pfPutU32(out + 60, h.firstMiniFatSector);
    pfPutU32(out + 64, h.miniFatSectors);
    pfPutU32(out + 68, h.firstDifatSector);
    pfPutU32(out + 72, h.difatSectors);
    // The slots end the record exactly: slot 108 starts at 76 + 432 = 508. Unused ones carry
    // cfFreeSector from the CfHeader constructor, since a zero would name sector 0.
    for (uint32_t i = 0; i < cfHeaderFatSlots; ++i) pfPutU32(out + 76 + 4 * i, h.fat[i]);
}

CfHeader cfDecodeHeader(const uint8_t* in) {
    CfHeader h;
    h.minorVersion = pfGetU16(in + 24);
    h.majorVersion = pfGetU16(in + 26);
    h.byteOrder = pfGetU16(in + 28);
    h.sectorShift = pfGetU16(in + 30);
    h.miniSectorShift = pfGetU16(in + 32);
    h.directorySectors = pfGetU32(in + 40);
    h.fatSectors = pfGetU32(in + 44);
    h.firstDirectorySector = pfGetU32(in + 48);
    h.transaction = pfGetU32(in + 52);
    h.miniCutoff = pfGetU32(in + 56);
    h.firstMiniFatSector = pfGetU32(in + 60);
    h.miniFatSectors = pfGetU32(in + 64);
    h.firstDifatSector = pfGetU32(in + 68);
    h.difatSectors = pfGetU32(in + 72);
    // Every slot is copied whatever fatSectors says; the reader takes only as many as that count
    // allows.
    for (uint32_t i = 0; i < cfHeaderFatSlots; ++i) h.fat[i] = pfGetU32(in + 76 + 4 * i);
    return h;
}

void cfEncodeEntry(const CfEntry& e, uint8_t* out) {
    std::memset(out, 0, cfEntrySize);
    for (int i = 0; i < 32; ++i) pfPutU16(out + 2 * i, e.name[i]);
    // Counts bytes, terminator included: a four-unit name gives 10, and the reader gets back 10 /
    // 2 - 1 = 4 units.
    pfPutU16(out + 64, e.nameBytes);
    out[66] = e.type;
    out[67] = e.colour;
    pfPutU32(out + 68, e.left);
    pfPutU32(out + 72, e.right);
    pfPutU32(out + 76, e.child);
    encodeClsid(e.clsid, out + 80);
    pfPutU32(out + 96, e.stateBits);
    pfPutU64(out + 100, e.created);
    pfPutU64(out + 108, e.modified);
    pfPutU32(out + 116, e.start);
    pfPutU64(out + 120, e.size);
}

CfEntry cfDecodeEntry(const uint8_t* in) {
    CfEntry e;
    for (int i = 0; i < 32; ++i) e.name[i] = pfGetU16(in + 2 * i);
    e.nameBytes = pfGetU16(in + 64);
    e.type = in[66];
    e.colour = in[67];
    e.left = pfGetU32(in + 68);
    e.right = pfGetU32(in + 72);
    e.child = pfGetU32(in + 76);
    e.clsid = decodeClsid(in + 80);
    e.stateBits = pfGetU32(in + 96);
    e.created = pfGetU64(in + 100);
    e.modified = pfGetU64(in + 108);
    e.start = pfGetU32(in + 116);
    // Keeps all 64 bits; the reader masks off the upper half itself, so 0x100001000 counts there
    // as 4096.
    e.size = pfGetU64(in + 120);
    return e;
}

}  // namespace pf
