/*
 * Byte-order swaps; see swap.h.
 */
#include "host/shr/swap.h"

#include <cstring>

// Reverses byte order, 0x1234 becoming 0x3412; the double is copied to an integer and back, since
// a cast would convert its number.
uint16_t zvshrSwap16(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }
uint32_t zvshrSwap32(uint32_t v) { return __builtin_bswap32(v); }
uint64_t zvshrSwap64(uint64_t v) { return __builtin_bswap64(v); }

double zvshrSwapDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits = zvshrSwap64(bits);
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
