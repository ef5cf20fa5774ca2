/*
 * Texts kept one byte a unit. A text whose UTF-16 units all lie below 0x100 (Latin-1)
 * can be kept as bytes, each byte one unit, a zero byte ending it: half the room of
 * its UTF-16 form. The row store keeps such texts so; a reader that runs over many
 * rows takes a text in either form as TFTextUnits and reads its units in place, or
 * widens it into room of its own, so that reading leaves the stored form alone.
 */
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A zero-terminated text in one of its two forms; null units for a null text.
struct TFTextUnits {
    const void* units = nullptr;
    bool narrow = false;   // bytes, one a unit; else char16_t

    explicit operator bool() const { return units != nullptr; }
    const unsigned char* bytes() const { return static_cast<const unsigned char*>(units); }
    const char16_t* wide() const { return static_cast<const char16_t*>(units); }
    // Units before the terminator.
    size_t length() const {
        if (narrow) return std::strlen(static_cast<const char*>(units));
        size_t n = 0;
        while (wide()[n] != 0) ++n;
        return n;
    }
};

// Whether a unit can be kept as one byte.
inline bool tfFitsNarrow(char16_t unit) { return unit < 0x100; }

// The text as zero-terminated UTF-16: a wide text as it is, a narrow one widened into
// room (valid while room is unchanged). Null for a null text.
inline const char16_t* tfWidenedText(const TFTextUnits& text, std::u16string& room) {
    if (!text.narrow) return text.wide();
    const size_t n = text.length();
    room.resize(n);
    char16_t* to = room.data();
    const unsigned char* from = text.bytes();
#if defined(__SSE2__)
    // Eight units at a time, each byte paired with a zero byte above it; a text of eight
    // units or more ends with the eight that end it, written over what was written.
    if (n >= 8) {
        const auto widenEight = [&](size_t at) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
        };
        for (size_t i = 0; i + 8 <= n; i += 8) widenEight(i);
        if (n % 8 != 0) widenEight(n - 8);
        return room.c_str();
    }
#endif
    for (size_t i = 0; i < n; ++i) to[i] = char16_t(from[i]);
    return room.c_str();
}
