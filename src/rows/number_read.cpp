/*
 * Locale-free number reading (see number_read.h).
 */
#include "rows/number_read.h"

#include <charconv>
#include <string>

#include "host/shr/number_text.h"

// Narrows the text to ASCII without its blanks and tabs, then has std::from_chars read it, which
// must use up every character left; *out is written only on success.
bool tfReadCNumber(const char16_t* text, double* out) {
    if (!text) return false;
    std::string ascii;
    for (const char16_t* p = text; *p; ++p) {
        if (*p > 0x7F) return false;
        if (*p != u' ' && *p != u'\t') ascii.push_back(char(*p));
    }
    if (ascii.empty()) return false;
    const char* begin = ascii.data();
    // std::from_chars takes a leading minus but no plus, so "+5" is read from its 5.
    if (*begin == '+') ++begin;
    double value = 0;
    auto result = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) return false;
    *out = value;
    return true;
}

bool tfReadNumberText(const char16_t* text, double* out) {
    char16_t cform[128];
    if (!text || zvshrNumberTextNormalize(cform, 128, text) != ZV_NUMBER_TEXT_OK) return false;
    return tfReadCNumber(cform, out);
}
