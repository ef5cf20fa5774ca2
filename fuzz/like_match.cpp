/*
 * Fuzz target of LIKE: the matcher with its single backtrack point must agree with a
 * plain table of which pattern prefixes match which text prefixes, on the text as a
 * view and read in place in each stored form (UTF-16, and one byte a unit where every
 * unit fits), and the pattern check must agree with the reference's own reading of
 * the pattern. The input is a pattern and a text separated by a byte 0xFF, each byte
 * mapped onto a small alphabet ("a", "b", "%", "_", "!") so wildcards and the escape
 * "!" come often.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "expr/like_match.h"

namespace {

char16_t unitOf(uint8_t byte) {
    static const char16_t alphabet[] = {u'a', u'b', u'%', u'_', u'!', u'a', u'b', char16_t(0xD83D)};
    return alphabet[byte % 8];
}

enum Kind { LITERAL, ANY_ONE, ANY_RUN };
struct Token {
    Kind kind;
    char16_t unit;
};

// The pattern's tokens, or nullopt where it is invalid (an escape as the last
// character, or two "%" tokens in a row).
std::optional<std::vector<Token>> referenceTokens(const std::u16string& pattern, bool hasEscape) {
    std::vector<Token> tokens;
    for (size_t p = 0; p < pattern.size(); ++p) {
        const char16_t c = pattern[p];
        if (hasEscape && c == u'!') {
            if (p + 1 == pattern.size()) return std::nullopt;
            tokens.push_back({LITERAL, pattern[++p]});
        } else if (c == u'%') {
            if (!tokens.empty() && tokens.back().kind == ANY_RUN) return std::nullopt;
            tokens.push_back({ANY_RUN, 0});
        } else if (c == u'_') {
            tokens.push_back({ANY_ONE, 0});
        } else {
            tokens.push_back({LITERAL, c});
        }
    }
    return tokens;
}

// reach[i][j]: the first i tokens match the first j text units.
bool referenceMatch(const std::vector<Token>& tokens, const std::u16string& text) {
    const size_t m = tokens.size(), n = text.size();
    std::vector<std::vector<char>> reach(m + 1, std::vector<char>(n + 1, 0));
    reach[0][0] = 1;
    for (size_t i = 1; i <= m; ++i) {
        const Token& token = tokens[i - 1];
        for (size_t j = 0; j <= n; ++j) {
            if (token.kind == ANY_RUN) {
                reach[i][j] = reach[i - 1][j] || (j > 0 && reach[i][j - 1]);
            } else if (j > 0) {
                bool unitMatches = token.kind == ANY_ONE || token.unit == text[j - 1];
                reach[i][j] = unitMatches && reach[i - 1][j - 1];
            }
        }
    }
    return reach[m][n];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512) return 0;
    std::u16string pattern, text;
    bool inText = false;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && !inText) {
            inText = true;
            continue;
        }
        (inText ? text : pattern) += unitOf(data[i]);
    }
    const bool hasEscape = size % 2;
    const std::u16string_view escape(u"!");
    const std::optional<TFLikePattern> compiled = tfLikeCompile(pattern, hasEscape ? &escape : nullptr);
    const std::optional<std::vector<Token>> tokens = referenceTokens(pattern, hasEscape);
    if (compiled.has_value() != tokens.has_value()) std::abort();
    if (!compiled) return 0;
    const bool expected = referenceMatch(*tokens, text);
    if (tfLikeMatch(*compiled, text) != expected) std::abort();
    if (tfLikeMatch(*compiled, TFTextUnits{text.c_str(), false}) != expected) std::abort();
    std::string bytes;
    for (char16_t unit : text) {
        if (!tfFitsNarrow(unit)) return 0;
        bytes += char(unit);
    }
    if (tfLikeMatch(*compiled, TFTextUnits{bytes.c_str(), true}) != expected) std::abort();
    return 0;
}
