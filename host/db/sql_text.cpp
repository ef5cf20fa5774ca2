/*
 * SQL text services (see sql_text.h).
 */
#include "host/db/sql_text.h"

#include "host/db/sql_tokenizer.h"

namespace {

// Finds places in a select by walking its tokens and reacting only to words at parenthesis depth
// 0, so subqueries and function arguments are passed over. Quoted names never match a keyword,
// because the tokenizer gives them another kind than words. Offsets refer to the caller's text,
// which is cut but never rewritten. Splitting a name needs no tokenizer, just a flag for being
// inside quotes.
bool isWord(std::u16string_view text, const ZVSqlToken& t, std::u16string_view word) {
    if (t.kind != ZVSqlTokenKind::Word || t.end - t.begin != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char16_t c = text[t.begin + i];
        // Only the statement's side is folded, so the word passed in must be in capitals.
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
        if (c != word[i]) return false;
    }
    return true;
}

std::u16string trim(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t' || s.front() == u'\r' || s.front() == u'\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r' || s.back() == u'\n'))
        s.remove_suffix(1);
    return std::u16string(s);
}

}  // namespace

size_t zvshrSqlFindWhereInsert(std::u16string_view text) {
    static const std::u16string_view stops[] = {u"GROUP", u"HAVING", u"ORDER", u"UNION", u"INTERSECT",
                                                u"EXCEPT", u"LIMIT",  u"OFFSET", u"FOR"};
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    bool afterFrom = false;
    while (tokens.next(&t)) {
        if (t.depth != 0) continue;
        if (isWord(text, t, u"FROM")) afterFrom = true;
        // Stop words count only after the outer FROM. In "SELECT a FROM t ORDER BY b" the result
        // is 16, the offset of ORDER.
        if (!afterFrom) continue;
        for (std::u16string_view stop : stops)
            if (isWord(text, t, stop)) return t.begin;
    }
    return std::u16string_view::npos;
}

std::u16string zvshrSqlSelectColumn(std::u16string_view text, int n) {
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    bool inList = false;
    int column = 1;
    size_t start = 0, aliasAt = std::u16string_view::npos;
    while (tokens.next(&t)) {
        if (!inList) {
            if (t.depth == 0 && isWord(text, t, u"SELECT")) {
                inList = true;
                start = t.end;
            }
            continue;
        }
        if (t.depth != 0) continue;
        const bool quantifier = isWord(text, t, u"DISTINCT") || isWord(text, t, u"ALL");
        // DISTINCT or ALL is skipped only when nothing but blanks stands between SELECT and it;
        // the expression then starts after it.
        if (column == 1 && quantifier && trim(text.substr(start, t.begin - start)).empty()) {
            start = t.end;
            continue;
        }
        const bool comma = t.kind == ZVSqlTokenKind::Other && text[t.begin] == u',';
        const bool from = isWord(text, t, u"FROM");
        if (comma || from) {
            if (column == n) {
                // The expression ends at its AS when there is one. For "SELECT CAST(a AS int) AS
                // b, c FROM t", column 1 gives "CAST(a AS int)", since the inner AS is at depth 1.
                const size_t end = aliasAt != std::u16string_view::npos ? aliasAt : t.begin;
                return trim(text.substr(start, end - start));
            }
            // The list ends here, so a column number beyond it gives an empty text.
            if (from) return {};
            ++column;
            start = t.end;
            aliasAt = std::u16string_view::npos;
            continue;
        }
        if (isWord(text, t, u"AS")) aliasAt = t.begin;
    }
    // A select without FROM ends with the text: "SELECT 1 AS x" gives "1" for column 1.
    if (inList && column == n) {
        const size_t end = aliasAt != std::u16string_view::npos ? aliasAt : text.size();
        return trim(text.substr(start, end - start));
    }
    return {};
}

std::vector<std::u16string> zvshrSqlSplitName(std::u16string_view name) {
    std::vector<std::u16string> parts(1);
    bool quoted = false;
    for (char16_t c : name) {
        // No dot can fall between the two quotes of a pair, so the brief toggle splits nothing.
        // After an unclosed quote the rest stays in one part.
        if (c == u'"') quoted = !quoted;   // a doubled quote toggles twice
        if (c == u'.' && !quoted) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(c);
    }
    return parts;
}
