/*
 * The LIKE operator; see like_match.h.
 */
#include "expr/like_match.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Token = TFLikePattern::Token;
using Piece = TFLikePattern::Piece;

// The first position in [from, end) of units holding unit, or end.
size_t find(const char16_t* units, size_t from, size_t end, char16_t unit) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(unit));
    for (; from + 8 <= end; from += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + from));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(eight, wanted));
        if (hits != 0) return from + size_t(__builtin_ctz(unsigned(hits))) / 2;
    }
#endif
    while (from < end && units[from] != unit) ++from;
    return from;
}
size_t find(const unsigned char* units, size_t from, size_t end, char16_t unit) {
    if (unit >= 0x100 || from >= end) return end;   // no byte holds a wider unit
    const void* at = std::memchr(units + from, unit, end - from);
    return at ? size_t(static_cast<const unsigned char*>(at) - units) : end;
}

// Whether the piece matches the text from position at on (the text has room).
template <class Unit>
bool pieceAt(const Token* tokens, const Piece& piece, const Unit* units, size_t at) {
    for (uint32_t q = 0; q < piece.length; ++q) {
        const Token& token = tokens[piece.first + q];
        if (token.kind == TFLikePattern::LITERAL && token.unit != units[at + q]) return false;
    }
    return true;
}

// Where the piece first occurs within [from, end) of the text; SIZE_MAX where it does not.
template <class Unit>
size_t firstPlace(const Token* tokens, const Piece& piece, const Unit* units, size_t from, size_t end) {
    if (end < from || end - from < piece.length) return SIZE_MAX;
    const size_t lastStart = end - piece.length;
    if (piece.anchor == piece.length) return from;   // only "_": any place with room
    const char16_t unit = tokens[piece.first + piece.anchor].unit;
    for (size_t at = from + piece.anchor;;) {
        at = find(units, at, lastStart + piece.anchor + 1, unit);
        if (at > lastStart + piece.anchor) return SIZE_MAX;
        if (pieceAt(tokens, piece, units, at - piece.anchor)) return at - piece.anchor;
        ++at;
    }
}

// What follows the head, which has matched: the tail at the text's end and each
// middle piece where it first occurs between them.
template <class Unit>
bool matchesAfterHead(const TFLikePattern& pattern, const Unit* units, size_t n) {
    const Token* tokens = pattern.tokens().data();
    const Piece& tail = pattern.tail();
    if (n < pattern.head().length + tail.length || !pieceAt(tokens, tail, units, n - tail.length)) return false;
    size_t from = pattern.head().length;
    const size_t end = n - tail.length;
    for (const Piece& piece : pattern.middles()) {
        const size_t at = firstPlace(tokens, piece, units, from, end);
        if (at == SIZE_MAX) return false;
        from = at + piece.length;
    }
    return true;
}

template <class Unit>
bool matches(const TFLikePattern& pattern, const Unit* units, size_t n) {
    const Piece& head = pattern.head();
    if (!pattern.hasRun()) return n == head.length && pieceAt(pattern.tokens().data(), head, units, 0);
    return n >= head.length && pieceAt(pattern.tokens().data(), head, units, 0) &&
           matchesAfterHead(pattern, units, n);
}

// The zero-ended text measured, then matched after its head; kept out of line so that
// the quick answers before it save no registers.
template <class Unit>
[[gnu::noinline]] bool measuredAfterHead(const TFLikePattern& pattern, const Unit* units) {
    size_t n = pattern.head().length;
    if constexpr (sizeof(Unit) == 1) n += std::strlen(reinterpret_cast<const char*>(units + n));
    else while (units[n] != 0) ++n;
    return matchesAfterHead(pattern, units, n);
}

// The same for a zero-ended text: the head is matched before the text is measured,
// and a pattern that ends with its only "%" never measures it.
template <class Unit>
bool matchesZeroEnded(const TFLikePattern& pattern, const Unit* units) {
    const Token* tokens = pattern.tokens().data();
    const Piece& head = pattern.head();
    for (uint32_t q = 0; q < head.length; ++q) {
        const Token& token = tokens[q];
        if (units[q] == 0 || (token.kind == TFLikePattern::LITERAL && token.unit != units[q])) return false;
    }
    if (!pattern.hasRun()) return units[head.length] == 0;
    if (pattern.middles().empty() && pattern.tail().length == 0) return true;
    return measuredAfterHead(pattern, units);
}

// The patterns this thread compiled last, with the texts they came from.
struct CachedPattern {
    std::u16string text;
    bool hasEscape = false;
    char16_t escape = 0;
    std::optional<TFLikePattern> compiled;
    bool used = false;
};
constexpr size_t kCachedPatterns = 4;

// text LIKE pattern on values, for a text of either kind; `escape` null where none is
// written, else the written one (which may be the null value).
template <class Text>
int16_t likeValue(const Text& text, TFText pattern, const TFText* escape) {
    if (!text || !pattern || (escape && !*escape)) return 0;
    const TFLikePattern* p = tfLikeCompiledPattern(*pattern, escape ? &**escape : nullptr);
    if (!p) return 0;
    if constexpr (std::is_same_v<Text, TFText>) return tfLikeMatch(*p, *text) ? 1 : 0;
    else return tfLikeMatch(*p, text) ? 1 : 0;
}

}  // namespace

TFLikePattern::TFLikePattern(std::vector<Token> tokens) : tokens_(std::move(tokens)) {
    // The pieces between the "%": the first is the head, the last the tail.
    std::vector<Piece> pieces;
    Piece piece{0, 0, UINT32_MAX};
    for (uint32_t p = 0;; ++p) {
        if (p == tokens_.size() || tokens_[p].kind == ANY_RUN) {
            piece.length = p - piece.first;
            if (piece.anchor > piece.length) piece.anchor = piece.length;
            pieces.push_back(piece);
            if (p == tokens_.size()) break;
            piece = Piece{p + 1, 0, UINT32_MAX};
            continue;
        }
        if (tokens_[p].kind == LITERAL && piece.anchor == UINT32_MAX) piece.anchor = p - piece.first;
    }
    hasRun_ = pieces.size() > 1;
    head_ = pieces.front();
    tail_ = pieces.back();
    if (hasRun_) middles_.assign(pieces.begin() + 1, pieces.end() - 1);
}

std::optional<TFLikePattern> tfLikeCompile(std::u16string_view pattern, const std::u16string_view* escape) {
    const bool hasEscape = escape && !escape->empty();
    const char16_t escapeUnit = hasEscape ? (*escape)[0] : 0;
    std::vector<Token> tokens;
    tokens.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (hasEscape && c == escapeUnit) {
            if (i + 1 == pattern.size()) return std::nullopt;
            tokens.push_back({TFLikePattern::LITERAL, pattern[++i]});
        } else if (c == u'%') {
            if (!tokens.empty() && tokens.back().kind == TFLikePattern::ANY_RUN) return std::nullopt;
            tokens.push_back({TFLikePattern::ANY_RUN, 0});
        } else if (c == u'_') {
            tokens.push_back({TFLikePattern::ANY_ONE, 0});
        } else {
            tokens.push_back({TFLikePattern::LITERAL, c});
        }
    }
    return TFLikePattern(std::move(tokens));
}

const TFLikePattern* tfLikeCompiledPattern(std::u16string_view pattern, const std::u16string_view* escape) {
    thread_local std::array<CachedPattern, kCachedPatterns> cache;
    thread_local size_t last = 0;   // the entry found or made last: row after row finds it first
    const bool hasEscape = escape && !escape->empty();
    const char16_t escapeUnit = hasEscape ? (*escape)[0] : 0;
    const auto holds = [&](const CachedPattern& entry) {
        return entry.used && entry.hasEscape == hasEscape && entry.escape == escapeUnit &&
               std::u16string_view(entry.text) == pattern;
    };
    const auto answer = [](const CachedPattern& entry) { return entry.compiled ? &*entry.compiled : nullptr; };
    if (holds(cache[last])) return answer(cache[last]);
    for (size_t i = 0; i < kCachedPatterns; ++i)
        if (holds(cache[i])) return answer(cache[last = i]);
    last = (last + 1) % kCachedPatterns;
    CachedPattern& entry = cache[last];
    entry.text.assign(pattern);
    entry.hasEscape = hasEscape;
    entry.escape = escapeUnit;
    entry.compiled = tfLikeCompile(pattern, escape);
    entry.used = true;
    return answer(entry);
}

bool tfLikeMatch(const TFLikePattern& pattern, std::u16string_view text) {
    return matches(pattern, text.data(), text.size());
}

bool tfLikeMatch(const TFLikePattern& pattern, const TFTextUnits& text) {
    if (!text) return false;
    if (text.narrow) return matchesZeroEnded(pattern, text.bytes());
    return matchesZeroEnded(pattern, text.wide());
}

int16_t tfLike(TFText text, TFText pattern) { return likeValue(text, pattern, nullptr); }

int16_t tfLike(TFText text, TFText pattern, TFText escape) { return likeValue(text, pattern, &escape); }

int16_t tfLike(const TFTextUnits& text, TFText pattern) { return likeValue(text, pattern, nullptr); }

int16_t tfLike(const TFTextUnits& text, TFText pattern, TFText escape) { return likeValue(text, pattern, &escape); }
