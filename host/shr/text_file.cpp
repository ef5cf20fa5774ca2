/*
 * The host's text reader (see text_file.h).
 */
#include "host/shr/text_file.h"

#include <unicode/ustring.h>

#include <cstdint>
#include <string>

#include "host/shr/file.h"

namespace {

// Characters of code page 1252's bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178,
};

std::u16string fromUtf16(const unsigned char* p, size_t count, bool bigEndian) {
    std::u16string out(count / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned lo = p[2 * i + (bigEndian ? 1 : 0)], hi = p[2 * i + (bigEndian ? 0 : 1)];
        out[i] = char16_t(lo | (hi << 8));
    }
    return out;
}

// The UTF-8 bytes as UTF-16, or false when they are not valid UTF-8. A UTF-8 text
// never has more UTF-16 units than bytes, so one pass fills a block of that size.
bool fromUtf8(const char* bytes, size_t count, std::u16string& out) {
    if (count > size_t(INT32_MAX)) return false;
    out.assign(count, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), int32_t(count), &length, bytes, int32_t(count), &status);
    if (U_FAILURE(status)) return false;
    out.resize(size_t(length));
    return true;
}

}  // namespace

std::u16string zvshrAnsiToUtf16(const char* bytes, size_t count) {
    std::u16string out(count, u'\0');
    for (size_t i = 0; i < count; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        out[i] = b >= 0x80 && b < 0xA0 ? kAnsiHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

std::u16string zvshrDecodeText(const char* bytes, size_t count) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (count >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        std::u16string out;
        if (fromUtf8(bytes + 3, count - 3, out)) return out;
        return zvshrAnsiToUtf16(bytes + 3, count - 3);
    }
    if (count >= 2 && p[0] == 0xFF && p[1] == 0xFE) return fromUtf16(p + 2, count - 2, false);
    if (count >= 2 && p[0] == 0xFE && p[1] == 0xFF) return fromUtf16(p + 2, count - 2, true);
    std::u16string out;
    if (fromUtf8(bytes, count, out)) return out;
    return zvshrAnsiToUtf16(bytes, count);
}

int zvshrReadTextFile(ZVHeap* heap, ZVGroup group, const char16_t* path, std::u16string& text) {
    text.clear();
    ZVFile* file = path ? zvshrFileOpen(heap, group, path) : nullptr;
    if (!file) return ZV_TEXT_READ_FAILED;
    const int64_t size = zvshrFileSize(file);
    std::string bytes;
    bool failed = size < 0;
    if (!failed) {
        bytes.resize(size_t(size));
        failed = zvshrFileRead(file, bytes.data(), bytes.size()) != bytes.size();
    }
    // A file that grew while it was read keeps what it had when it was sized.
    zvshrFileRelease(file);
    if (failed) return ZV_TEXT_READ_FAILED;
    text = zvshrDecodeText(bytes.data(), bytes.size());
    return ZV_TEXT_READ_OK;
}
