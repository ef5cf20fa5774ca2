/*
 * The host's 16-byte decimal. Byte layout (it is stored in compiled images, change
 * blobs and report files as it stands):
 *   bytes 0..11  unsigned 96-bit mantissa, little-endian
 *   bytes 12..13 zero
 *   byte 14      flags: 0x01 negative, 0x02 null
 *   byte 15      scale (power of ten, 0..28) in the low 5 bits
 * The zero the engine builds has bytes 0..14 clear and byte 15 equal to 2.
 */
#pragma once
#include <cstdint>

struct TFDecimal {
    uint8_t bytes[16];
};
static_assert(sizeof(TFDecimal) == 16);

inline bool tfDecimalIsNull(const TFDecimal& d) { return (d.bytes[14] & 0x02) != 0; }
