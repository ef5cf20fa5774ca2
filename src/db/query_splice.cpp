/*
 * Criteria and sort splices (query_splice.h). Plain SQL is searched with the SQL
 * tokenizer at parenthesis depth 0, so quoted text and sub-expressions are never taken
 * for clauses; a structured select is read by the host's notation reader, so new
 * entries go only between whole entries of the select's own level.
 */
#include "db/query_splice.h"

#include <initializer_list>
#include <vector>

#include "host/db/sql_text.h"
#include "host/db/sql_tokenizer.h"
#include "host/db/structured_select.h"
#include "host/shr/wstr.h"

namespace {

constexpr int kMsgArgumentsInvalid = 68;

bool sameWord(std::u16string_view a, const char16_t* b) {
    const std::u16string w(a);
    return _wcsicmp(w.c_str(), b) == 0;
}

struct Keyword {
    size_t begin = std::u16string_view::npos;   // of its first word
    size_t end = 0;                              // past its last word
};

// The first keyword of one or two words ("where", "order" "by") at depth 0, outside
// quotes and comments.
Keyword findTopKeyword(std::u16string_view text, const char16_t* first, const char16_t* second = nullptr) {
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    size_t pending = std::u16string_view::npos;
    while (tokens.next(&t)) {
        if (t.kind == ZVSqlTokenKind::Blank || t.kind == ZVSqlTokenKind::Comment) continue;
        const std::u16string_view word = text.substr(t.begin, t.end - t.begin);
        const bool isWord = t.kind == ZVSqlTokenKind::Word && t.depth == 0;
        if (pending != std::u16string_view::npos && isWord && sameWord(word, second)) return {pending, t.end};
        pending = std::u16string_view::npos;
        if (!isWord || !sameWord(word, first)) continue;
        if (second == nullptr) return {t.begin, t.end};
        pending = t.begin;
    }
    return {};
}

// The offset of the first of the words at depth 0, outside quotes and comments; npos
// when there is none.
size_t firstTopWord(std::u16string_view text, std::initializer_list<const char16_t*> words) {
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    while (tokens.next(&t)) {
        if (t.kind != ZVSqlTokenKind::Word || t.depth != 0) continue;
        for (const char16_t* w : words)
            if (sameWord(text.substr(t.begin, t.end - t.begin), w)) return t.begin;
    }
    return std::u16string_view::npos;
}

std::u16string trimmed(std::u16string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t' || s[b] == u'\r' || s[b] == u'\n')) ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t' || s[e - 1] == u'\r' || s[e - 1] == u'\n')) --e;
    return std::u16string(s.substr(b, e - b));
}

bool containsNoCase(std::u16string_view text, std::u16string_view part) {
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        bool same = true;
        for (size_t i = 0; i < part.size() && same; ++i) {
            char16_t c = text[at + i];
            if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
            same = c == part[i];
        }
        if (same) return true;
    }
    return false;
}

// The entries of the structured select's own level; false when it cannot be read.
bool topEntries(ZVHeap* heap, std::u16string_view text, std::vector<ZVStructuredEntry>& out) {
    std::vector<ZVStructuredEntry> all;
    if (!zvshrStructuredSelectEntries(heap, text, all, nullptr)) return false;
    out.clear();
    for (ZVStructuredEntry& e : all)
        if (e.depth == 0) out.push_back(std::move(e));
    return true;
}

int spliceStructuredCriteria(ZVHeap* heap, std::u16string_view text, std::u16string_view criteria,
                             std::u16string& out) {
    std::vector<ZVStructuredEntry> entries;
    if (!topEntries(heap, text, entries)) return kMsgArgumentsInvalid;
    const ZVStructuredEntry* firstWhere = nullptr;
    const ZVStructuredEntry* lastWhere = nullptr;
    const ZVStructuredEntry* lastSource = nullptr;
    for (const ZVStructuredEntry& e : entries) {
        if (e.name == u"WHERE") {
            if (!firstWhere) firstWhere = &e;
            lastWhere = &e;
        } else if (e.name == u"TABLE" || e.name == u"JOIN" || e.name == u"COLUMN" || e.name == u"COMPUTE") {
            lastSource = &e;
        }
    }
    if (firstWhere == nullptr) {
        if (lastSource == nullptr) return kMsgArgumentsInvalid;
        out = std::u16string(text.substr(0, lastSource->end)) + u" " + std::u16string(criteria) + u" " +
              std::u16string(text.substr(lastSource->end));
        return 0;
    }
    // The old condition is grouped so that the criteria hold for all of it.
    out = std::u16string(text.substr(0, firstWhere->begin)) + u"WHERE(EXP1 = \"(\") " +
          std::u16string(text.substr(firstWhere->begin, lastWhere->end - firstWhere->begin)) +
          u" WHERE(EXP2 = \")\" LOGIC = \"and\") " + std::u16string(criteria) + u" " +
          std::u16string(text.substr(lastWhere->end));
    return 0;
}

}  // namespace

bool tfIsStructuredText(std::u16string_view text) {
    return text.size() >= 9 && sameWord(text.substr(0, 9), u"ZVSELECT(");
}

bool tfSelectTakesCriteria(std::u16string_view text) {
    if (tfIsStructuredText(text)) return !containsNoCase(text, u" UNION ");
    if (zvshrSqlFindKeyword(text, u"union", 0) != std::u16string_view::npos) return false;
    const size_t select = zvshrSqlFindKeyword(text, u"select", 0);
    return select == std::u16string_view::npos ||
           zvshrSqlFindKeyword(text, u"select", select + 6) == std::u16string_view::npos;
}

int tfSpliceQueryCriteria(ZVHeap* heap, std::u16string_view text, std::u16string_view criteria, std::u16string& out) {
    out.clear();
    if (trimmed(criteria).empty()) {
        out = text;
        return 0;
    }
    if (tfIsStructuredText(text)) return spliceStructuredCriteria(heap, text, criteria, out);
    const Keyword where = findTopKeyword(text, u"where");
    if (where.begin == std::u16string_view::npos) {
        const size_t at = zvshrSqlFindWhereInsert(text);
        out = std::u16string(text.substr(0, at)) + u" where " + std::u16string(criteria);
        if (at != std::u16string_view::npos) out += u" " + std::u16string(text.substr(at));
        return 0;
    }
    // The old condition ends where the next clause begins.
    const std::u16string_view condition = text.substr(where.end);
    const size_t end = firstTopWord(condition, {u"group", u"having", u"order", u"union", u"intersect", u"except",
                                                u"limit", u"offset", u"for"});
    out = std::u16string(text.substr(0, where.end)) + u" (" + trimmed(condition.substr(0, end)) + u") and " +
          std::u16string(criteria);
    if (end != std::u16string_view::npos) out += u" " + std::u16string(condition.substr(end));
    return 0;
}

int tfSpliceQuerySort(ZVHeap* heap, std::u16string_view text, std::u16string_view sort, std::u16string& out) {
    out.clear();
    if (trimmed(sort).empty()) {
        out = text;
        return 0;
    }
    if (tfIsStructuredText(text)) {
        std::vector<ZVStructuredEntry> entries;
        if (!topEntries(heap, text, entries)) return kMsgArgumentsInvalid;
        size_t from = 0;
        for (const ZVStructuredEntry& e : entries) {
            if (e.name != u"ORDER") continue;
            out.append(text.substr(from, e.begin - from));
            from = e.end;
        }
        out.append(text.substr(from));
        out += u" " + std::u16string(sort);
        return 0;
    }
    const Keyword order = findTopKeyword(text, u"order", u"by");
    if (order.begin == std::u16string_view::npos) {
        out = std::u16string(text) + u" order by " + std::u16string(sort);
        return 0;
    }
    // The old list ends at a clause that may follow it (LIMIT, OFFSET, FOR).
    const std::u16string_view list = text.substr(order.end);
    const size_t end = firstTopWord(list, {u"limit", u"offset", u"for"});
    out = std::u16string(text.substr(0, order.end)) + u" " + std::u16string(sort);
    if (end != std::u16string_view::npos) out += u" " + std::u16string(list.substr(end));
    return 0;
}
