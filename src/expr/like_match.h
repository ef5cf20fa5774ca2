/*
 * The LIKE operator: a pattern is compiled once into tokens ("_" any one code unit,
 * "%" any run of units, every other character itself), then matched against texts.
 * Matching backtracks to the last "%" only, iteratively, so a text of n units and a
 * pattern of m tokens cost at most n * m steps whatever they hold.
 *
 * Pattern rules: the escape character (the first character of the escape text; none
 * without one) makes the next character a literal; an escape at the very end of the
 * pattern, or two "%" in a row, make the pattern invalid. Literals compare by UTF-16
 * code units, case-sensitively.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/values.h"

class TFLikePattern {
public:
    enum Kind : uint8_t { LITERAL, ANY_ONE, ANY_RUN };
    struct Token {
        Kind kind;
        char16_t unit;   // the literal's code unit
    };

    explicit TFLikePattern(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}
    const std::vector<Token>& tokens() const { return tokens_; }

private:
    std::vector<Token> tokens_;
};

// Compiles a pattern; `escape` null or empty means no escape character. Nullopt for
// an invalid pattern.
std::optional<TFLikePattern> tfLikeCompile(std::u16string_view pattern, const std::u16string_view* escape);

// Whether the whole text matches the compiled pattern.
bool tfLikeMatch(const TFLikePattern& pattern, std::u16string_view text);

// text LIKE pattern [ESCAPE escape] on values: false for a null text or pattern, a
// null escape when one is written, or an invalid pattern; 1 on a match.
int16_t tfLike(TFText text, TFText pattern);
int16_t tfLike(TFText text, TFText pattern, TFText escape);
