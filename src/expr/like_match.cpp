/*
 * The LIKE operator; see like_match.h.
 */
#include "expr/like_match.h"

std::optional<TFLikePattern> tfLikeCompile(std::u16string_view pattern, const std::u16string_view* escape) {
    const bool hasEscape = escape && !escape->empty();
    const char16_t escapeUnit = hasEscape ? (*escape)[0] : 0;
    std::vector<TFLikePattern::Token> tokens;
    tokens.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char16_t c = pattern[i];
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

bool tfLikeMatch(const TFLikePattern& pattern, std::u16string_view text) {
    const std::vector<TFLikePattern::Token>& tokens = pattern.tokens();
    const size_t m = tokens.size();
    const size_t n = text.size();
    size_t p = 0;
    size_t t = 0;
    // The last "%" seen and the text position its run currently ends at: on a
    // mismatch the run grows by one unit and matching resumes after the "%". Earlier
    // "%" never need revisiting: the last one can absorb whatever they would.
    size_t runToken = SIZE_MAX;
    size_t runEnd = 0;
    while (t < n) {
        if (p < m) {
            const TFLikePattern::Token& token = tokens[p];
            if (token.kind == TFLikePattern::ANY_RUN) {
                if (p + 1 == m) return true;   // a final "%" takes the rest
                runToken = p++;
                runEnd = t;
                continue;
            }
            if (token.kind == TFLikePattern::ANY_ONE || token.unit == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (runToken == SIZE_MAX) return false;
        p = runToken + 1;
        t = ++runEnd;
    }
    while (p < m && tokens[p].kind == TFLikePattern::ANY_RUN) ++p;
    return p == m;
}

int16_t tfLike(TFText text, TFText pattern) {
    if (!text || !pattern) return 0;
    std::optional<TFLikePattern> compiled = tfLikeCompile(*pattern, nullptr);
    return compiled && tfLikeMatch(*compiled, *text) ? 1 : 0;
}

int16_t tfLike(TFText text, TFText pattern, TFText escape) {
    if (!text || !pattern || !escape) return 0;
    std::optional<TFLikePattern> compiled = tfLikeCompile(*pattern, &*escape);
    return compiled && tfLikeMatch(*compiled, *text) ? 1 : 0;
}
