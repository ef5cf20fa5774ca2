/*
 * The SQL tokenizer and the text services built directly on it: keyword search,
 * placeholder numbering, the read-only test of a statement and the block form of
 * line comments.
 */
#include "host/db/sql_tokenizer.h"

#include <string>

namespace {

// Cuts statement text into adjoining tokens that together cover every character, so functions that
// copy the pieces in order reproduce the text exactly except where they replace one. Each service
// below starts its own tokenizer at the beginning of the text and decides by token kind. Digits
// may start a word, and all units from 0x80 up belong to words, which keeps accented names and
// surrogate pairs whole.
bool isWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c >= 0x80;
}

char16_t asciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

bool sameWord(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

// The end of a quoted run opened at text[begin] by quote; a doubled quote stays inside.
size_t quotedEnd(std::u16string_view text, size_t begin, char16_t quote) {
    size_t i = begin + 1;
    while (i < text.size()) {
        if (text[i] != quote) { ++i; continue; }
        // In 'it''s' the quotes at offsets 3 and 4 are stepped over together, and the one at 6
        // ends the run, giving 7.
        if (i + 1 < text.size() && text[i + 1] == quote) { i += 2; continue; }
        return i + 1;
    }
    return text.size();
}

}  // namespace

bool ZVSqlTokenizer::next(ZVSqlToken* out) {
    if (pos_ >= text_.size()) return false;
    const size_t begin = pos_;
    const char16_t c = text_[pos_];
    const char16_t n = pos_ + 1 < text_.size() ? text_[pos_ + 1] : 0;
    ZVSqlTokenKind kind = ZVSqlTokenKind::Other;
    // Taken before the token changes it: in f(a) both f and the opening parenthesis report 0, a
    // and the closing one report 1.
    const int depth = depth_;
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
        kind = ZVSqlTokenKind::Blank;
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t' ||
                                       text_[pos_] == u'\r' || text_[pos_] == u'\n'))
            ++pos_;
    } else if (c == u'\'') {
        kind = ZVSqlTokenKind::String;
        pos_ = quotedEnd(text_, pos_, u'\'');
    } else if (c == u'"') {
        kind = ZVSqlTokenKind::Identifier;
        pos_ = quotedEnd(text_, pos_, u'"');
    } else if (c == u'-' && n == u'-') {
        kind = ZVSqlTokenKind::Comment;
        while (pos_ < text_.size() && text_[pos_] != u'\n' && text_[pos_] != u'\r') ++pos_;
    } else if (c == u'/' && n == u'*') {
        kind = ZVSqlTokenKind::Comment;
        const size_t close = text_.find(u"*/", pos_ + 2);
        pos_ = close == std::u16string_view::npos ? text_.size() : close + 2;
    } else if (c == u'?') {
        kind = ZVSqlTokenKind::Placeholder;
        ++pos_;
    } else if (isWordChar(c)) {
        kind = ZVSqlTokenKind::Word;
        while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
    } else {
        ++pos_;
        if (c == u'(') ++depth_;
        // A stray closing parenthesis leaves the depth at 0 rather than making it negative.
        if (c == u')' && depth_ > 0) --depth_;
    }
    *out = ZVSqlToken{kind, begin, pos_, depth};
    // Every branch above moves pos_ by at least one, so loops over next come to an end.
    return true;
}

size_t zvshrSqlFindKeyword(std::u16string_view text, std::u16string_view keyword, size_t from) {
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    while (tokens.next(&t)) {
        // Reading starts at the beginning even when from is larger, so an offset inside a quote or
        // comment is still recognized as such. Depth is not looked at: words in parentheses match
        // too.
        if (t.begin < from || t.kind != ZVSqlTokenKind::Word) continue;
        if (sameWord(text.substr(t.begin, t.end - t.begin), keyword)) return t.begin;
    }
    return std::u16string_view::npos;
}

std::u16string zvshrSqlNumberPlaceholders(std::u16string_view text, int* count) {
    std::u16string out;
    out.reserve(text.size() + 16);
    int n = 0;
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    while (tokens.next(&t)) {
        if (t.kind != ZVSqlTokenKind::Placeholder) {
            out.append(text.substr(t.begin, t.end - t.begin));
            continue;
        }
        out.push_back(u'$');
        // "a = ? AND b = '?'" becomes "a = $1 AND b = '?'" with a count of 1.
        for (char ch : std::to_string(++n)) out.push_back(char16_t(ch));
    }
    // The count may be left out by passing null.
    if (count) *count = n;
    return out;
}

bool zvshrSqlIsQuery(std::u16string_view text) {
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    while (tokens.next(&t)) {
        if (t.kind == ZVSqlTokenKind::Blank || t.kind == ZVSqlTokenKind::Comment) continue;
        // Opening parentheses are skipped, so "(SELECT 1)" counts as a query.
        if (t.kind == ZVSqlTokenKind::Other && text[t.begin] == u'(') continue;
        if (t.kind != ZVSqlTokenKind::Word) return false;
        const std::u16string_view w = text.substr(t.begin, t.end - t.begin);
        return sameWord(w, u"SELECT") || sameWord(w, u"WITH") || sameWord(w, u"VALUES");
    }
    // Reached when the text is empty or holds only blanks, comments and opening parentheses.
    return false;
}

std::u16string zvshrSqlBlockComments(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + 8);
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    while (tokens.next(&t)) {
        const std::u16string_view piece = text.substr(t.begin, t.end - t.begin);
        // Comments already in block form are copied unchanged.
        if (t.kind != ZVSqlTokenKind::Comment || piece.substr(0, 2) != u"--") {
            out.append(piece);
            continue;
        }
        out += u"/*";
        for (size_t i = 2; i < piece.size(); ++i) {
            out.push_back(piece[i]);
            // "*/" would end the block early and "/*" open a nested one on one back end
            // but not the other.
            const bool pair = i + 1 < piece.size() && ((piece[i] == u'*' && piece[i + 1] == u'/') ||
                                                       (piece[i] == u'/' && piece[i + 1] == u'*'));
            if (pair) out.push_back(u' ');
        }
        out += u" */";
    }
    return out;
}
