/*
 * The pattern matcher (see pattern.h). A compiled block holds a marker, the pattern's
 * length and its text, so that it can be copied and freed by its owner like any other
 * block; the ICU pattern objects behind it live in a small per-thread cache keyed by
 * the text, so repeated matches of the same pattern compile it once.
 */
#include "host/shr/pattern.h"

#include <unicode/regex.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/shr/wstr.h"

namespace {

constexpr char16_t kMarker = 0x7A50;
constexpr size_t kCacheSize = 16;

struct CachedPattern {
    std::u16string text;
    std::unique_ptr<icu::RegexPattern> pattern;
};

std::unique_ptr<icu::RegexPattern> compileIcu(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    icu::UnicodeString source(false, text.data(), int32_t(text.size()));
    std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(source, 0, where, status));
    if (U_FAILURE(status)) return nullptr;
    return pattern;
}

// The compiled ICU pattern for `text`, from the cache of this thread (most recent
// first), or null when it does not compile.
const icu::RegexPattern* cachedPattern(std::u16string_view text) {
    thread_local std::vector<CachedPattern> cache;
    auto found = std::find_if(cache.begin(), cache.end(),
                              [&](const CachedPattern& entry) { return entry.text == text; });
    if (found != cache.end()) {
        std::rotate(cache.begin(), found, found + 1);
        return cache.front().pattern.get();
    }
    std::unique_ptr<icu::RegexPattern> pattern = compileIcu(text);
    if (!pattern) return nullptr;
    if (cache.size() >= kCacheSize) cache.pop_back();
    cache.insert(cache.begin(), CachedPattern{std::u16string(text), std::move(pattern)});
    return cache.front().pattern.get();
}

}  // namespace

int zvshrPatternCompile(char16_t* buffer, const char16_t* pattern, uint32_t capacity) {
    if (!pattern) return 2;
    size_t length = wcslen(pattern);
    if (length > 0xFFFF || !cachedPattern(std::u16string_view(pattern, length))) return 2;
    size_t needed = length + 3;   // marker, length, text, terminator
    if (!buffer || needed > capacity) return 1;
    buffer[0] = kMarker;
    buffer[1] = char16_t(length);
    std::memcpy(buffer + 2, pattern, length * sizeof(char16_t));
    buffer[2 + length] = 0;
    return 0;
}

int zvshrCompilePattern(char16_t* buffer, const char16_t* pattern, uint32_t capacity) {
    return zvshrPatternCompile(buffer, pattern, capacity);
}

int zvshrPatternMatch(const char16_t* compiled, const char16_t* text) {
    if (!compiled || !text || compiled[0] != kMarker) return -1;
    const icu::RegexPattern* pattern = cachedPattern(std::u16string_view(compiled + 2, compiled[1]));
    if (!pattern) return -1;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input(false, text, int32_t(wcslen(text)));
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status)) return -1;
    bool found = matcher->find(status);
    if (U_FAILURE(status)) return -1;
    return found ? 1 : 0;
}
