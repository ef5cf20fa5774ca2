/*
 * The built-in functions of texts; see builtin_text.h. The position rules live in
 * text_slices.h, shared with the byte variants.
 */
#include "expr/builtin_text.h"

#include <vector>

#include "expr/text_slices.h"
#include "host/shr/name_text.h"
#include "host/shr/pattern.h"
#include "host/shr/wstr.h"

namespace {

bool anyNull(double a) { return tfNumberIsNull(a); }

// Shared by tfFnLeftTrim and tfFnTrim. For a text of nothing but spaces, first reaches the length
// and substr gives the empty text.
std::u16string spacesTrimmedLeft(std::u16string_view s) {
    size_t first = 0;
    while (first < s.size() && s[first] == u' ') ++first;
    return std::u16string(s.substr(first));
}

}  // namespace

double tfFnAsc(TFText s) {
    if (!s) return TF_NUMBER_NULL;
    // A character outside the 16-bit range answers its first surrogate, not its full code point.
    return s->empty() ? 0 : double((*s)[0]);
}

TFTextResult tfFnChar(double n) {
    if (anyNull(n)) return std::nullopt;
    // Going through uint32_t makes the cut well defined for negative numbers: -1 becomes 0xFFFF,
    // and 65601 becomes 65, an "A".
    char16_t code = char16_t(uint32_t(tfWholeNumber(n)) & 0xFFFF);
    if (code == 0) return std::u16string();
    return std::u16string(1, code);
}

TFTextResult tfFnFill(TFText s, double n) {
    if (!s || anyNull(n)) return std::nullopt;
    int32_t count = tfWholeNumber(n);
    if (count < 0 || count >= 32000) return std::nullopt;
    // An empty text has nothing to repeat, so it never reaches tfslice::fill. The range check
    // stands before this, so an invalid n gives null even for an empty s.
    if (s->empty()) return std::u16string();
    return tfslice::fill(*s, count);
}

TFTextResult tfFnLeft(TFText s, double n) {
    if (!s || anyNull(n)) return std::nullopt;
    return tfslice::left(*s, tfWholeNumber(n));
}

TFTextResult tfFnLeftTrim(TFText s) {
    if (!s) return std::nullopt;
    return spacesTrimmedLeft(*s);
}

double tfFnLen(TFText s) {
    if (!s) return TF_NUMBER_NULL;
    return double(s->size());
}

TFTextResult tfFnLower(TFText s) {
    if (!s) return std::nullopt;
    std::u16string out(*s);
    for (char16_t& c : out) c = zvshrCharToLower(c);
    return out;
}

TFTextResult tfFnUpper(TFText s) {
    if (!s) return std::nullopt;
    std::u16string out(*s);
    for (char16_t& c : out) c = zvshrCharToUpper(c);
    return out;
}

TFTextResult tfFnWordCap(TFText s) {
    if (!s) return std::nullopt;
    std::u16string out(*s);
    // Starts true so that the first word is capitalised even without a space before it.
    bool wordStart = true;
    for (char16_t& c : out) {
        if (c == u' ') {
            wordStart = true;
            continue;
        }
        // The first unit uses up the word start even when it has no case: "2ND fLOOR" becomes "2nd
        // Floor". A tab does not start a word either.
        c = wordStart ? zvshrCharToUpper(c) : zvshrCharToLower(c);
        wordStart = false;
    }
    return out;
}

TFTextResult tfFnMid(TFText s, double start) {
    if (!s || anyNull(start)) return std::nullopt;
    // INT32_MAX stands for "no limit", which makes this the rest of the text.
    return tfslice::mid(*s, tfWholeNumber(start), INT32_MAX);
}

TFTextResult tfFnMid(TFText s, double start, double n) {
    if (!s || anyNull(start) || anyNull(n)) return std::nullopt;
    return tfslice::mid(*s, tfWholeNumber(start), tfWholeNumber(n));
}

double tfFnPos(TFText s, TFText t) {
    if (!s || !t) return TF_NUMBER_NULL;
    return tfslice::pos(*s, *t, 1);
}

double tfFnPos(TFText s, TFText t, double start) {
    if (!s || !t || anyNull(start)) return TF_NUMBER_NULL;
    return tfslice::pos(*s, *t, tfWholeNumber(start));
}

double tfFnLastPos(TFText s, TFText t) {
    if (!s || !t) return TF_NUMBER_NULL;
    // The full length is passed without the 32767 cap of the overload below, so in a longer text
    // the two can differ even when n covers all of s.
    return tfslice::lastPos(*s, *t, tfWholeNumber(double(s->size())));
}

double tfFnLastPos(TFText s, TFText t, double n) {
    if (!s || !t || anyNull(n)) return TF_NUMBER_NULL;
    int32_t count = tfWholeNumber(n);
    return tfslice::lastPos(*s, *t, count > 32767 ? 32767 : count);
}

TFTextResult tfFnReplace(TFText s, double start, double n, TFText t) {
    if (!s || !t || anyNull(start) || anyNull(n)) return std::nullopt;
    std::u16string out = tfslice::replace(*s, tfWholeNumber(start), tfWholeNumber(n), *t);
    // The length is measured on the finished text, because the clamping of start and n decides how
    // many units are really removed.
    if (out.size() > TF_TEXT_MAX_LENGTH) return std::nullopt;
    return out;
}

TFTextResult tfFnRight(TFText s, double n) {
    if (!s || anyNull(n)) return std::nullopt;
    return tfslice::right(*s, tfWholeNumber(n));
}

TFTextResult tfFnRightTrim(TFText s) {
    if (!s) return std::nullopt;
    std::u16string out(*s);
    // The host gets only a pointer and finds the end by the terminator; its answer is the length
    // to keep, which resize applies to the string.
    out.resize(zvshrTrimTrailing(out.data(), 1));
    return out;
}

TFTextResult tfFnTrim(TFText s) {
    if (!s) return std::nullopt;
    std::u16string out = spacesTrimmedLeft(*s);
    // This is a different host function from the one in tfFnRightTrim: here only spaces go, so a
    // tab at the end stays and also protects the spaces before it.
    out.resize(zvshrTrimRight(out.data(), 0));
    return out;
}

TFTextResult tfFnSpace(double n) {
    if (anyNull(n)) return std::nullopt;
    int32_t count = tfWholeNumber(n);
    // The clamp must come before the casts to size_t below, where a negative count would turn into
    // an enormous length.
    if (count < 1) count = 1;
    if (size_t(count) > TF_TEXT_MAX_LENGTH) return std::nullopt;
    return std::u16string(size_t(count), u' ');
}

int16_t tfFnMatch(TFText s, TFText pattern) {
    if (!s || !pattern) return 0;
    // The host wants terminated texts, which a view does not promise, hence the copies of pattern
    // and text.
    std::u16string patternText(*pattern);
    std::vector<char16_t> compiled(256);
    // An answer of 1 means the buffer was too small: it doubles (256, 512, 1024 units) and the
    // pattern is compiled again from the start. Any other nonzero answer is a pattern that does
    // not compile.
    for (;;) {
        int answer = zvshrPatternCompile(compiled.data(), patternText.c_str(), uint32_t(compiled.size()));
        if (answer == 0) break;
        if (answer != 1) return 0;
        compiled.resize(compiled.size() * 2);
    }
    std::u16string text(*s);
    // Zero and negative answers both count as no match.
    return zvshrPatternMatch(compiled.data(), text.c_str()) > 0 ? 1 : 0;
}

TFTextResult tfTextConcat(TFText a, TFText b) {
    if (!a || !b) return std::nullopt;
    // Checked before anything is allocated; a result of exactly TF_TEXT_MAX_LENGTH units is still
    // allowed.
    if (a->size() + b->size() > TF_TEXT_MAX_LENGTH) return std::nullopt;
    std::u16string out;
    out.reserve(a->size() + b->size());
    out.append(*a);
    out.append(*b);
    return out;
}
