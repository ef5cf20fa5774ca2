/*
 * Fuzz target of LIKE: the matcher with its single backtrack point must agree with a
 * plain table of which pattern prefixes match which text prefixes. The input is a
 * pattern and a text separated by a byte 0xFF, each byte mapped onto a small
 * alphabet ("a", "b", "%", "_", "!") so wildcards and the escape "!" come often.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "expr/like_match.h"

namespace {

char16_t unitOf(uint8_t byte) {
    static const char16_t alphabet[] = {u'a', u'b', u'%', u'_', u'!', u'a', u'b', char16_t(0xD83D)};
    return alphabet[byte % 8];
}

// reach[i][j]: the first i tokens match the first j text units.
bool referenceMatch(const std::vector<TFLikePattern::Token>& tokens, const std::u16string& text) {
    const size_t m = tokens.size(), n = text.size();
    std::vector<std::vector<char>> reach(m + 1, std::vector<char>(n + 1, 0));
    reach[0][0] = 1;
    for (size_t i = 1; i <= m; ++i) {
        const TFLikePattern::Token& token = tokens[i - 1];
        for (size_t j = 0; j <= n; ++j) {
            if (token.kind == TFLikePattern::ANY_RUN) {
                reach[i][j] = reach[i - 1][j] || (j > 0 && reach[i][j - 1]);
            } else if (j > 0) {
                bool unitMatches = token.kind == TFLikePattern::ANY_ONE || token.unit == text[j - 1];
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
    const std::u16string_view escape(u"!");
    std::optional<TFLikePattern> compiled = tfLikeCompile(pattern, size % 2 ? &escape : nullptr);
    if (!compiled) return 0;
    if (tfLikeMatch(*compiled, text) != referenceMatch(compiled->tokens(), text)) std::abort();
    return 0;
}
