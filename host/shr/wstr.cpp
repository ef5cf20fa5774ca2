/*
 * The wide-string runtime over char16_t; see wstr.h.
 */
#include "host/shr/wstr.h"

#include <climits>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unicode/uchar.h>
#include <unicode/unistr.h>

size_t wcslen(const char16_t* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

char16_t* wcscpy(char16_t* dst, const char16_t* src) {
    char16_t* d = dst;
    while ((*d++ = *src++)) {}
    return dst;
}

char16_t* wcsncpy(char16_t* dst, const char16_t* src, size_t n) {
    size_t i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

char16_t* wcscat(char16_t* dst, const char16_t* src) {
    wcscpy(dst + wcslen(dst), src);
    return dst;
}

int wcscmp(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) { ++a; ++b; }
    return (*a > *b) - (*a < *b);
}

int wcsncmp(const char16_t* a, const char16_t* b, size_t n) {
    for (; n; --n, ++a, ++b) {
        if (*a != *b) return (*a > *b) - (*a < *b);
        if (!*a) return 0;
    }
    return 0;
}

const char16_t* wcschr(const char16_t* s, char16_t c) {
    for (;; ++s) {
        if (*s == c) return s;
        if (!*s) return nullptr;
    }
}

char16_t* wcschr(char16_t* s, char16_t c) {
    return const_cast<char16_t*>(wcschr(static_cast<const char16_t*>(s), c));
}

const char16_t* wcsrchr(const char16_t* s, char16_t c) {
    const char16_t* found = nullptr;
    for (;; ++s) {
        if (*s == c) found = s;
        if (!*s) return found;
    }
}

const char16_t* wcsstr(const char16_t* s, const char16_t* needle) {
    size_t n = wcslen(needle);
    if (!n) return s;
    for (; *s; ++s)
        if (wcsncmp(s, needle, n) == 0) return s;
    return nullptr;
}

char16_t zvshrCharToLower(char16_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    UChar32 l = u_tolower(c);
    return l <= 0xFFFF ? char16_t(l) : c;
}

char16_t zvshrCharToUpper(char16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
    UChar32 u = u_toupper(c);
    return u <= 0xFFFF ? char16_t(u) : c;
}

int _wcsicmp(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        char16_t x = zvshrCharToLower(*a), y = zvshrCharToLower(*b);
        if (x != y) return (x > y) - (x < y);
        if (!x) return 0;
    }
}

int _wcsnicmp(const char16_t* a, const char16_t* b, size_t n) {
    for (; n; --n, ++a, ++b) {
        char16_t x = zvshrCharToLower(*a), y = zvshrCharToLower(*b);
        if (x != y) return (x > y) - (x < y);
        if (!x) return 0;
    }
    return 0;
}

char16_t* _wcslwr(char16_t* s) {
    for (char16_t* p = s; *p; ++p) *p = zvshrCharToLower(*p);
    return s;
}

char16_t* _wcsupr(char16_t* s) {
    for (char16_t* p = s; *p; ++p) *p = zvshrCharToUpper(*p);
    return s;
}

long _wtol(const char16_t* s) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = (*s++ == '-');
    long long value = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        value = value * 10 + (*s - '0');
        if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return long(value);
}

int _wtoi(const char16_t* s) { return int(_wtol(s)); }

std::u16string zvshrUtf8ToUtf16(std::string_view utf8) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    return std::u16string(u.getBuffer(), size_t(u.length()));
}

std::string zvshrUtf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    zvshrAppendUtf8(out, utf16);
    return out;
}

namespace {

// Whether the four units at `at` are all ASCII.
inline bool fourAscii(const char16_t* at) {
    uint64_t four;
    std::memcpy(&four, at, sizeof four);
    return (four & 0xFF80FF80FF80FF80ull) == 0;
}

// Copies the units of [from, from + n) up to the first that is not ASCII into to, one
// byte each; answers how many were copied. Sixteen units at a time, then eight, where
// the processor has the vector instructions for it, else four.
size_t copyAsciiRun(const char16_t* from, size_t n, char* to) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
        const __m128i above = _mm_and_si128(_mm_or_si128(a, b), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(a, b));
    }
    if (i + 8 <= n) {   // eight more, as a short text (a bound value) mostly is
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(a, high), _mm_setzero_si128())) == 0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(a, a));
            i += 8;
        }
    }
#endif
    for (; i + 4 <= n && fourAscii(from + i); i += 4)
        for (int k = 0; k < 4; ++k) to[i + size_t(k)] = char(from[i + size_t(k)]);
    for (; i < n && from[i] < 0x80; ++i) to[i] = char(from[i]);
    return i;
}

}  // namespace

// Written out here rather than through a converter object: the host program's row
// output and every bound text pass through it.
void zvshrAppendUtf8(std::string& out, std::u16string_view utf16) {
    const size_t n = utf16.size();
    const size_t start = out.size();
    // Most texts are ASCII alone, one byte a unit: they are copied as they are checked.
    out.resize(start + n);
    char* w = out.data() + start;
    size_t i = copyAsciiRun(utf16.data(), n, w);
    if (i == n) return;
    // The rest's room is counted first: making three bytes for every unit would fill
    // and touch three times what a long, mostly ASCII text needs. A surrogate counts
    // three, which covers a pair's four bytes too.
    size_t bytes = i;
    for (size_t j = i; j < n;) {
        if (j + 4 <= n && fourAscii(utf16.data() + j)) {
            bytes += 4;
            j += 4;
            continue;
        }
        const char16_t u = utf16[j++];
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
    out.resize(start + bytes);
    w = out.data() + start + i;
    for (; i < n; ++i) {
        const size_t run = copyAsciiRun(utf16.data() + i, n - i, w);
        w += run;
        i += run;
        if (i == n) break;
        uint32_t c = utf16[i];   // not ASCII: the run stopped before it
        if (c < 0x800) {
            *w++ = char(0xC0 | (c >> 6));
            *w++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            const bool paired = c <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
            if (paired) {
                c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
                *w++ = char(0xF0 | (c >> 18));
                *w++ = char(0x80 | ((c >> 12) & 0x3F));
                *w++ = char(0x80 | ((c >> 6) & 0x3F));
                *w++ = char(0x80 | (c & 0x3F));
                continue;
            }
            c = 0xFFFD;   // a lone surrogate
        }
        *w++ = char(0xE0 | (c >> 12));
        *w++ = char(0x80 | ((c >> 6) & 0x3F));
        *w++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(w - out.data()));
}
