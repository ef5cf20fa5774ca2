/*
 * The application server's character-set library (libvcs.dll): the decimal text
 * converted into the server's 35-byte decimal, and that decimal read back as text
 * (see app_server.h).
 */
#include "host/ws/app_server.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The one global context the library hands out.
int contextMarker = 0;
constexpr int32_t kContextVersion = 1100;
constexpr int32_t kDecimalType = 17;
constexpr int32_t kTextType = 0;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int32_t cs_ctx_global(int32_t version, void** context) {
    if (!context) return 0;
    *context = version == kContextVersion ? &contextMarker : nullptr;
    return *context ? 1 : 0;
}

extern "C" int32_t cs_convert(void* context, const ZVCsFormat* source, const void* sourceData,
                              const ZVCsFormat* destination, void* destinationData, int32_t* written) {
    if (context != &contextMarker || !source || !sourceData || !destination || !destinationData) return 0;
    if (zvcsFormatWord(source, ZV_CS_FORMAT_TYPE) != kTextType ||
        zvcsFormatWord(destination, ZV_CS_FORMAT_TYPE) != kDecimalType)
        return 0;
    const int32_t scale = zvcsFormatWord(destination, ZV_CS_FORMAT_SCALE);
    const int32_t precision = zvcsFormatWord(destination, ZV_CS_FORMAT_PRECISION);
    if (scale < 0 || size_t(scale) > kServerDecimalDigits || precision < 0 || precision > 255) return 0;

    // Blanks, a sign, digits with one "." among them, blanks.
    const char* p = static_cast<const char*>(sourceData);
    while (*p == ' ') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    std::string whole, places;
    while (isDigit(*p)) whole += *p++;
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) places += *p++;
    }
    while (*p == ' ') ++p;
    if (*p != 0 || (whole.empty() && places.empty())) return 0;

    // The digits at the scale, rounded half away from zero.
    std::string digits = whole + places.substr(0, size_t(scale));
    digits.append(size_t(scale) - std::min(places.size(), size_t(scale)), '0');
    if (places.size() > size_t(scale) && places[size_t(scale)] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
    }
    const size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? std::string() : digits.substr(first);
    if (digits.size() > kServerDecimalDigits) return 0;

    uint8_t out[kServerDecimalBytes] = {};
    out[0] = uint8_t(precision);
    out[1] = uint8_t(scale);
    out[2] = negative && !digits.empty() ? 1 : 0;
    const size_t start = 3 + kServerDecimalDigits - digits.size();
    for (size_t i = 0; i < digits.size(); ++i) out[start + i] = uint8_t(digits[i] - '0');
    std::memcpy(destinationData, out, sizeof out);
    if (written) *written = int32_t(sizeof out);
    return 1;
}

std::string zvcsServerDecimalText(const uint8_t* decimal) {
    const size_t scale = std::min<size_t>(decimal[1], kServerDecimalDigits);
    std::string digits;
    for (size_t i = 0; i < kServerDecimalDigits; ++i) digits += char('0' + decimal[3 + i] % 10);
    std::string whole = digits.substr(0, kServerDecimalDigits - scale);
    const size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    std::string text = decimal[2] ? "-" + whole : whole;
    if (scale > 0) text += "." + digits.substr(kServerDecimalDigits - scale);
    return text;
}
