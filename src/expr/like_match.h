/*
 * The LIKE operator: a pattern is compiled once into tokens ("_" any one code unit,
 * "%" any run of units, every other character itself), grouped into the fixed-width
 * pieces the "%" separate, then matched against texts from those pieces alone, with
 * nothing allocated. The piece before the first "%" must start the text and the
 * piece after the last one end it; each piece between them is taken where it first
 * occurs after the one before (any later place leaves less room for the rest), found
 * by scanning for its first literal unit. A text of n units and a pattern of m
 * tokens so cost at most n * m steps whatever they hold.
 *
 * Pattern rules: the escape character (the first character of the escape text; none
 * without one) makes the next character a literal; an escape at the very end of the
 * pattern, or two "%" in a row, make the pattern invalid. Literals compare by UTF-16
 * code units, case-sensitively. A text kept one byte a unit is matched in place, each
 * byte one unit.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/narrow_text.h"
#include "expr/values.h"

// A compiled pattern: its tokens and pieces, independent of the pattern text.
class TFLikePattern {
public:
    enum Kind : uint8_t { LITERAL, ANY_ONE, ANY_RUN };
    struct Token {
        Kind kind;
        char16_t unit;   // a literal's unit
    };
    // Tokens [first, first + length) with no "%" among them; `anchor` is the offset of
    // the first literal among them, `length` when there is none.
    struct Piece {
        uint32_t first;
        uint32_t length;
        uint32_t anchor;
    };

    explicit TFLikePattern(std::vector<Token> tokens);
    const std::vector<Token>& tokens() const { return tokens_; }
    bool hasRun() const { return hasRun_; }
    // Without a "%" the head is the whole pattern.
    const Piece& head() const { return head_; }
    const Piece& tail() const { return tail_; }
    const std::vector<Piece>& middles() const { return middles_; }

private:
    std::vector<Token> tokens_;
    bool hasRun_ = false;
    Piece head_{}, tail_{};
    std::vector<Piece> middles_;
};

// Compiles a pattern; `escape` null or empty means no escape character. Nullopt for
// an invalid pattern.
std::optional<TFLikePattern> tfLikeCompile(std::u16string_view pattern, const std::u16string_view* escape);

// Whether the whole text matches the compiled pattern: a UTF-16 text, or a
// zero-terminated text in either form read in place (null units never match).
bool tfLikeMatch(const TFLikePattern& pattern, std::u16string_view text);
bool tfLikeMatch(const TFLikePattern& pattern, const TFTextUnits& text);

// The compiled form of a pattern and escape text, kept for the patterns used last by
// this thread, so that an expression matching row after row compiles its pattern
// once. Null for an invalid pattern. Valid until the next call of this thread.
const TFLikePattern* tfLikeCompiledPattern(std::u16string_view pattern, const std::u16string_view* escape);

// text LIKE pattern [ESCAPE escape] on values: false for a null text or pattern, a
// null escape when one is written, or an invalid pattern; 1 on a match.
int16_t tfLike(TFText text, TFText pattern);
int16_t tfLike(TFText text, TFText pattern, TFText escape);
// The same for a text in either form read in place.
int16_t tfLike(const TFTextUnits& text, TFText pattern);
int16_t tfLike(const TFTextUnits& text, TFText pattern, TFText escape);
