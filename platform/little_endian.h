/*
 * Little-endian fields at fixed offsets of a byte buffer, for the byte layouts of
 * this layer that are written and read field by field. The caller has checked
 * that the buffer holds the field. The appenders add a field to the end of a
 * growing byte string.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

// A little-endian machine stores the field as it lies in memory.
template <typename T>
inline void pfPutLittle(uint8_t* at, T v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &v, sizeof v);
    } else {
        for (size_t i = 0; i < sizeof v; ++i) at[i] = uint8_t(v >> (8 * i));
    }
}
inline void pfPutU16(uint8_t* at, uint16_t v) { pfPutLittle(at, v); }
inline void pfPutU32(uint8_t* at, uint32_t v) { pfPutLittle(at, v); }
inline void pfPutU64(uint8_t* at, uint64_t v) { pfPutLittle(at, v); }
inline uint16_t pfGetU16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }
inline uint32_t pfGetU32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
inline uint64_t pfGetU64(const uint8_t* at) { return uint64_t(pfGetU32(at)) | uint64_t(pfGetU32(at + 4)) << 32; }

inline void pfAppendU8(std::string& out, uint32_t v) { out += char(uint8_t(v)); }
inline void pfAppendU16(std::string& out, uint32_t v) {
    pfAppendU8(out, v);
    pfAppendU8(out, v >> 8);
}
inline void pfAppendU32(std::string& out, uint32_t v) {
    pfAppendU16(out, v);
    pfAppendU16(out, v >> 16);
}
inline void pfAppendDouble(std::string& out, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    pfAppendU32(out, uint32_t(bits));
    pfAppendU32(out, uint32_t(bits >> 32));
}
