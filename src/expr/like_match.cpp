/*
 * The LIKE operator; see like_match.h.
 */
#include "expr/like_match.h"

#include <type_traits>

namespace {

enum TokenKind : uint8_t { LITERAL, ANY_ONE, ANY_RUN };

// One token of the pattern at a position: its kind, its literal unit and the
// pattern units it spans (two for an escaped literal).
struct Token {
    TokenKind kind;
    char16_t unit;
    uint8_t width;
};

Token tokenAt(const TFLikePattern& pattern, size_t p) {
    const std::u16string_view text = pattern.text();
    const char16_t c = text[p];
    if (pattern.hasEscape() && c == pattern.escape()) return {LITERAL, text[p + 1], 2};
    if (c == u'%') return {ANY_RUN, 0, 1};
    if (c == u'_') return {ANY_ONE, 0, 1};
    return {LITERAL, c, 1};
}

// A UTF-16 text of known length.
struct ViewUnits {
    std::u16string_view text;
    bool endsAt(size_t t) const { return t >= text.size(); }
    char16_t at(size_t t) const { return text[t]; }
};
// A zero-terminated text of units of type Unit.
template <class Unit>
struct ZeroEndedUnits {
    const Unit* text;
    bool endsAt(size_t t) const { return text[t] == 0; }
    char16_t at(size_t t) const { return char16_t(text[t]); }
};

template <class Units>
bool matches(const TFLikePattern& pattern, const Units& text) {
    const size_t m = pattern.text().size();
    size_t p = 0;
    size_t t = 0;
    // The last "%" seen and the text position its run currently ends at: on a
    // mismatch the run grows by one unit and matching resumes after the "%". Earlier
    // "%" never need revisiting: the last one can absorb whatever they would.
    size_t runNext = SIZE_MAX;   // the pattern position after that "%"
    size_t runEnd = 0;
    while (!text.endsAt(t)) {
        if (p < m) {
            const Token token = tokenAt(pattern, p);
            if (token.kind == ANY_RUN) {
                if (p + 1 == m) return true;   // a final "%" takes the rest
                runNext = ++p;
                runEnd = t;
                continue;
            }
            if (token.kind == ANY_ONE || token.unit == text.at(t)) {
                p += token.width;
                ++t;
                continue;
            }
        }
        if (runNext == SIZE_MAX) return false;
        p = runNext;
        t = ++runEnd;
    }
    while (p < m && tokenAt(pattern, p).kind == ANY_RUN) ++p;
    return p == m;
}

// text LIKE pattern on values, for a text of either kind; `escape` null where none is
// written, else the written one (which may be the null value).
template <class Text>
int16_t likeValue(const Text& text, TFText pattern, const TFText* escape) {
    if (!text || !pattern || (escape && !*escape)) return 0;
    const std::optional<TFLikePattern> p = tfLikeCompile(*pattern, escape ? &**escape : nullptr);
    if (!p) return 0;
    if constexpr (std::is_same_v<Text, TFText>) return tfLikeMatch(*p, *text) ? 1 : 0;
    else return tfLikeMatch(*p, text) ? 1 : 0;
}

}  // namespace

std::optional<TFLikePattern> tfLikeCompile(std::u16string_view pattern, const std::u16string_view* escape) {
    const bool hasEscape = escape && !escape->empty();
    const TFLikePattern checked(pattern, hasEscape, hasEscape ? (*escape)[0] : 0);
    bool lastWasRun = false;
    for (size_t p = 0; p < pattern.size();) {
        if (hasEscape && pattern[p] == checked.escape() && p + 1 == pattern.size()) return std::nullopt;
        const Token token = tokenAt(checked, p);
        if (token.kind == ANY_RUN && lastWasRun) return std::nullopt;
        lastWasRun = token.kind == ANY_RUN;
        p += token.width;
    }
    return checked;
}

bool tfLikeMatch(const TFLikePattern& pattern, std::u16string_view text) { return matches(pattern, ViewUnits{text}); }

bool tfLikeMatch(const TFLikePattern& pattern, const TFTextUnits& text) {
    if (!text) return false;
    if (text.narrow) return matches(pattern, ZeroEndedUnits<unsigned char>{text.bytes()});
    return matches(pattern, ZeroEndedUnits<char16_t>{text.wide()});
}

int16_t tfLike(TFText text, TFText pattern) { return likeValue(text, pattern, nullptr); }

int16_t tfLike(TFText text, TFText pattern, TFText escape) { return likeValue(text, pattern, &escape); }

int16_t tfLike(const TFTextUnits& text, TFText pattern) { return likeValue(text, pattern, nullptr); }

int16_t tfLike(const TFTextUnits& text, TFText pattern, TFText escape) { return likeValue(text, pattern, &escape); }
