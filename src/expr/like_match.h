/*
 * The LIKE operator: a pattern is checked once ("_" any one code unit, "%" any run of
 * units, every other character itself), then matched against texts by walking the
 * pattern in place, with nothing allocated. Matching backtracks to the last "%" only,
 * iteratively, so a text of n units and a pattern of m tokens cost at most n * m
 * steps whatever they hold.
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

#include "base/narrow_text.h"
#include "expr/values.h"

// A checked pattern: a view of the pattern text (kept by the caller) and its escape.
class TFLikePattern {
public:
    TFLikePattern(std::u16string_view pattern, bool hasEscape, char16_t escape)
        : pattern_(pattern), hasEscape_(hasEscape), escape_(escape) {}
    std::u16string_view text() const { return pattern_; }
    bool hasEscape() const { return hasEscape_; }
    char16_t escape() const { return escape_; }

private:
    std::u16string_view pattern_;
    bool hasEscape_;
    char16_t escape_;
};

// Checks a pattern; `escape` null or empty means no escape character. Nullopt for an
// invalid pattern. The pattern text must outlive the answer.
std::optional<TFLikePattern> tfLikeCompile(std::u16string_view pattern, const std::u16string_view* escape);

// Whether the whole text matches the checked pattern: a UTF-16 text, or a
// zero-terminated text in either form read in place (null units never match).
bool tfLikeMatch(const TFLikePattern& pattern, std::u16string_view text);
bool tfLikeMatch(const TFLikePattern& pattern, const TFTextUnits& text);

// text LIKE pattern [ESCAPE escape] on values: false for a null text or pattern, a
// null escape when one is written, or an invalid pattern; 1 on a match.
int16_t tfLike(TFText text, TFText pattern);
int16_t tfLike(TFText text, TFText pattern, TFText escape);
// The same for a text in either form read in place.
int16_t tfLike(const TFTextUnits& text, TFText pattern);
int16_t tfLike(const TFTextUnits& text, TFText pattern, TFText escape);
