/*
 * Reading the structured select notation (over the definition text's lexer, so its
 * quoted values take the same "~" escapes) and writing it as SQL. Names go through
 * the interface's name quoting; operators and connectors are taken only from fixed
 * lists, so a value of the notation cannot add a clause.
 */
#include "host/db/structured_select.h"

#include <memory>
#include <optional>

#include "host/db/backend.h"
#include "host/db/sql_text.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"

namespace {

char16_t upperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

std::u16string upper(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = upperAscii(c);
    return out;
}

bool sameNoCase(std::u16string_view a, std::u16string_view b) { return upper(a) == upper(b); }

std::u16string trimmed(std::u16string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t' || s[b] == u'\r' || s[b] == u'\n')) ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t' || s[e - 1] == u'\r' || s[e - 1] == u'\n')) --e;
    return std::u16string(s.substr(b, e - b));
}

struct Select;

struct Field {
    std::u16string key;     // upper case
    std::u16string value;   // escapes resolved
    int nest = -1;          // index of the sub-select of a NEST field
    size_t at = 0;
};

struct Entry {
    std::u16string name;   // upper case
    std::vector<Field> fields;
    size_t begin = 0, end = 0;
    int depth = 0;

    const Field* field(std::u16string_view key) const {
        for (const Field& f : fields)
            if (f.key == key) return &f;
        return nullptr;
    }
};

struct Select {
    std::vector<Entry> entries;
};

struct EntryKind {
    const char16_t* name;
    std::vector<std::u16string_view> fields;
};

const EntryKind kEntryKinds[] = {
    {u"TABLE", {u"NAME", u"ALIAS"}},
    {u"JOIN", {u"LEFT", u"OP", u"RIGHT", u"OUTER"}},
    {u"COLUMN", {u"NAME"}},
    {u"COMPUTE", {u"NAME"}},
    {u"WHERE", {u"EXP1", u"OP", u"EXP2", u"NEST", u"LOGIC"}},
    {u"HAVING", {u"EXP1", u"OP", u"EXP2", u"NEST", u"LOGIC"}},
    {u"GROUP", {u"NAME"}},
    {u"ORDER", {u"NAME", u"ASC"}},
    {u"ARG", {u"NAME", u"TYPE"}},
};

const EntryKind* entryKind(std::u16string_view name) {
    for (const EntryKind& k : kEntryKinds)
        if (name == k.name) return &k;
    return nullptr;
}

// The deepest NEST a text may have (the select's own entries are at depth 0).
constexpr int kMaxNestDepth = 32;

struct Failure {
    size_t at;
    std::string reason;
};

// Reads the notation into selects: selects[0] is the text's own, the others are
// NEST values. Every entry is also listed flat, in text order, for the splices.
class Reader {
public:
    Reader(ZVHeap* heap, std::u16string_view text) : heap_(heap), text_(text) {
        lexer_ = zvshrLexCreate(heap, 0, text_.c_str());
    }
    ~Reader() { zvshrLexDestroy(lexer_); }

    std::optional<Failure> read() {
        if (lexer_ == nullptr) return Failure{0, "the text cannot be read"};
        selects.emplace_back();
        const size_t start = nextOffset();
        std::optional<std::u16string> word = take(ZV_TOKEN_WORD);
        if (!word || !sameNoCase(*word, u"ZVSELECT") || !openFollows())
            return Failure{start, "a structured select begins with ZVSELECT("};
        zvshrLexAccept(lexer_, ZV_TOKEN_OPEN);
        if (auto f = readEntries(0, 0)) return f;
        if (!zvshrLexAccept(lexer_, ZV_TOKEN_CLOSE)) return Failure{nextOffset(), "\")\" expected"};
        if (auto f = readEntries(0, 0)) return f;
        if (zvshrLexPeekClass(lexer_) != ZV_TOKEN_END) return Failure{nextOffset(), "unbalanced \")\""};
        return std::nullopt;
    }

    std::vector<Select> selects;
    std::vector<ZVStructuredEntry> flat;

private:
    size_t nextOffset() {
        const char16_t* p = zvshrLexRemaining(lexer_);
        size_t at = size_t(p - text_.c_str());
        // The blanks the lexer skips before its next token, Unicode spaces among them.
        while (at < text_.size() && zvshrLexIsBlank(text_[at])) ++at;
        return at;
    }

    bool openFollows() { return zvshrLexCurrentChar(lexer_) == u'('; }

    std::optional<std::u16string> take(int tokenClass) {
        ZVRefString* token = zvshrLexNextToken(lexer_, tokenClass);
        if (token == nullptr) return std::nullopt;
        std::u16string s(token->text);
        zvshrRefStringRelease(heap_, token);
        return s;
    }

    // Entries up to a ")" or the end of the text, into selects[select].
    std::optional<Failure> readEntries(size_t select, int depth) {
        for (;;) {
            const int next = zvshrLexPeekClass(lexer_);
            if (next == ZV_TOKEN_CLOSE || next == ZV_TOKEN_END) return std::nullopt;
            const size_t begin = nextOffset();
            if (next == ZV_TOKEN_INVALID) return Failure{begin, "an unterminated quote or a control character"};
            std::optional<std::u16string> word = take(ZV_TOKEN_WORD);
            if (!word) return Failure{begin, "an entry name expected"};
            Entry entry;
            entry.name = upper(*word);
            entry.begin = begin;
            entry.depth = depth;
            const EntryKind* kind = entryKind(entry.name);
            if (kind == nullptr || !openFollows())
                return Failure{begin, "unknown entry \"" + zvshrUtf16ToUtf8(*word) + "\""};
            zvshrLexAccept(lexer_, ZV_TOKEN_OPEN);
            if (auto f = readFields(entry, *kind, depth)) return f;
            entry.end = nextOffset();
            if (!zvshrLexAccept(lexer_, ZV_TOKEN_CLOSE)) return Failure{entry.end, "\")\" expected"};
            entry.end += 1;
            flat.push_back(ZVStructuredEntry{entry.name, entry.begin, entry.end, depth});
            selects[select].entries.push_back(std::move(entry));
        }
    }

    std::optional<Failure> readFields(Entry& entry, const EntryKind& kind, int depth) {
        for (;;) {
            const int next = zvshrLexPeekClass(lexer_);
            if (next == ZV_TOKEN_CLOSE) return std::nullopt;
            Field field;
            field.at = nextOffset();
            if (next == ZV_TOKEN_END) return Failure{field.at, "\")\" expected"};
            if (next == ZV_TOKEN_INVALID) return Failure{field.at, "an unterminated quote or a control character"};
            std::optional<std::u16string> key = take(ZV_TOKEN_WORD);
            if (!key) return Failure{field.at, "a field name expected"};
            field.key = upper(*key);
            bool known = false;
            for (std::u16string_view k : kind.fields) known = known || k == field.key;
            if (!known) return Failure{field.at, "unknown field \"" + zvshrUtf16ToUtf8(*key) + "\""};
            if (entry.field(field.key)) return Failure{field.at, "a field given twice"};
            std::optional<std::u16string> equals = take(ZV_TOKEN_OPERATOR);
            if (!equals || *equals != u"=") return Failure{nextOffset(), "\"=\" expected"};
            if (field.key == u"NEST") {
                if (!zvshrLexAccept(lexer_, ZV_TOKEN_OPEN)) return Failure{nextOffset(), "\"(\" expected"};
                // The reader and the writer go down a call per sub-select.
                if (depth + 1 > kMaxNestDepth)
                    return Failure{field.at, "sub-selects nested deeper than " + std::to_string(kMaxNestDepth) + " levels"};
                field.nest = int(selects.size());
                selects.emplace_back();
                if (auto f = readEntries(size_t(field.nest), depth + 1)) return f;
                if (!zvshrLexAccept(lexer_, ZV_TOKEN_CLOSE)) return Failure{nextOffset(), "\")\" expected"};
            } else if (auto value = takeValue()) {
                field.value = std::move(*value);
            } else {
                return Failure{nextOffset(), zvshrLexPeekClass(lexer_) == ZV_TOKEN_INVALID
                                                 ? "an unterminated quote or a control character"
                                                 : "a value expected"};
            }
            entry.fields.push_back(std::move(field));
        }
    }

    std::optional<std::u16string> takeValue() {
        for (int c : {ZV_TOKEN_STRING, ZV_TOKEN_WORD, ZV_TOKEN_INTEGER, ZV_TOKEN_REAL, ZV_TOKEN_DECIMAL})
            if (auto v = take(c)) return v;
        return std::nullopt;
    }

    ZVHeap* heap_;
    std::u16string text_;   // zero-terminated for the lexer
    ZVLexer* lexer_ = nullptr;
};

// Writes selects as SQL; a failure names the offset of the entry or field at fault.
class Writer {
public:
    Writer(ZVDbiTransaction* t, const std::vector<Select>& selects) : t_(t), selects_(selects) {}

    std::optional<Failure> write(size_t select, std::u16string& out) {
        const Select& s = selects_[select];
        std::vector<const Entry*> tables, joins, list, where, group, having, order;
        for (const Entry& e : s.entries) {
            if (e.name == u"TABLE") tables.push_back(&e);
            else if (e.name == u"JOIN") joins.push_back(&e);
            else if (e.name == u"COLUMN" || e.name == u"COMPUTE") list.push_back(&e);
            else if (e.name == u"WHERE") where.push_back(&e);
            else if (e.name == u"GROUP") group.push_back(&e);
            else if (e.name == u"HAVING") having.push_back(&e);
            else if (e.name == u"ORDER") order.push_back(&e);
        }
        const size_t at = s.entries.empty() ? 0 : s.entries.front().begin;
        if (tables.empty()) return Failure{at, "no TABLE entry"};
        if (list.empty()) return Failure{at, "no COLUMN or COMPUTE entry"};
        out = u"SELECT ";
        for (size_t i = 0; i < list.size(); ++i) {
            std::u16string item;
            if (list[i]->name == u"COMPUTE") {
                const Field* f = list[i]->field(u"NAME");
                if (f == nullptr || trimmed(f->value).empty()) return Failure{list[i]->begin, "COMPUTE without NAME"};
                item = f->value;
            } else if (auto f = name(*list[i], u"NAME", item)) {
                return f;
            }
            out += (i ? u", " : u"") + item;
        }
        if (auto f = writeFrom(tables, joins, out)) return f;
        if (auto f = writeConditions(where, u" WHERE ", out)) return f;
        for (size_t i = 0; i < group.size(); ++i) {
            std::u16string item;
            if (auto f = name(*group[i], u"NAME", item)) return f;
            out += (i ? u", " : u" GROUP BY ") + item;
        }
        if (auto f = writeConditions(having, u" HAVING ", out)) return f;
        for (size_t i = 0; i < order.size(); ++i) {
            std::u16string item;
            const Field* n = order[i]->field(u"NAME");
            if (n != nullptr && isNumber(n->value)) item = trimmed(n->value);
            else if (auto f = name(*order[i], u"NAME", item)) return f;
            const Field* asc = order[i]->field(u"ASC");
            if (asc != nullptr && !sameNoCase(asc->value, u"yes") && !sameNoCase(asc->value, u"no"))
                return Failure{asc->at, "ASC is yes or no"};
            out += (i ? u", " : u" ORDER BY ") + item + (asc && sameNoCase(asc->value, u"no") ? u" DESC" : u" ASC");
        }
        return std::nullopt;
    }

private:
    static bool isNumber(std::u16string_view s) {
        const std::u16string v = trimmed(s);
        if (v.empty()) return false;
        for (char16_t c : v)
            if (c < u'0' || c > u'9') return false;
        return true;
    }

    // The name of the field as SQL writes it (quoted part by part where needed).
    std::optional<Failure> name(const Entry& e, std::u16string_view key, std::u16string& out) {
        const Field* f = e.field(key);
        if (f == nullptr) return Failure{e.begin, zvshrUtf16ToUtf8(e.name) + " without " + zvshrUtf16ToUtf8(key)};
        const std::u16string written = trimmed(f->value);
        if (zvshrDbiQuoteName(t_, written.c_str(), out) != 0) return Failure{f->at, zvshrUtf16ToUtf8(t_->errorText)};
        return std::nullopt;
    }

    // The qualifier of a column name ("e.salary" gives "e"), empty when it has none.
    static std::u16string qualifier(std::u16string_view column) {
        std::vector<std::u16string> parts = zvshrSqlSplitName(trimmed(column));
        std::u16string q;
        for (size_t i = 0; i + 1 < parts.size(); ++i) q += (i ? u"." : u"") + parts[i];
        return q;
    }

    static bool names(const Entry& table, std::u16string_view q) {
        const Field* alias = table.field(u"ALIAS");
        const Field* n = table.field(u"NAME");
        if (alias != nullptr && !trimmed(alias->value).empty()) return sameNoCase(trimmed(alias->value), q);
        return n != nullptr && sameNoCase(trimmed(n->value), q);
    }

    std::optional<Failure> table(const Entry& e, std::u16string& out) {
        if (auto f = name(e, u"NAME", out)) return f;
        const Field* alias = e.field(u"ALIAS");
        if (alias == nullptr || trimmed(alias->value).empty()) return std::nullopt;
        const std::u16string a = trimmed(alias->value);
        std::u16string quoted;
        if (zvshrDbiQuoteIdentifier(t_, a.c_str(), quoted) != 0)
            return Failure{alias->at, zvshrUtf16ToUtf8(t_->errorText)};
        out += u" " + (quoted.empty() ? a : quoted);
        return std::nullopt;
    }

    // An operator of the fixed list, in lower case with single blanks; empty when it
    // is not one.
    static std::u16string comparison(std::u16string_view op) {
        std::u16string norm;
        for (char16_t c : trimmed(op)) {
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
                if (!norm.empty() && norm.back() != u' ') norm += u' ';
                continue;
            }
            norm += c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
        static const char16_t* const kOps[] = {u"=",    u"<>",       u"<",  u"<=",     u">",  u">=",
                                               u"like", u"not like", u"in", u"not in", u"is", u"is not"};
        for (const char16_t* k : kOps)
            if (norm == k) return norm;
        return {};
    }

    std::optional<Failure> writeFrom(const std::vector<const Entry*>& tables, const std::vector<const Entry*>& joins,
                                     std::u16string& out) {
        std::u16string first;
        if (auto f = table(*tables[0], first)) return f;
        out += u" FROM " + first;
        std::vector<bool> used(joins.size(), false);
        std::vector<const Entry*> joined{tables[0]};
        for (size_t k = 1; k < tables.size(); ++k) {
            std::u16string written;
            if (auto f = table(*tables[k], written)) return f;
            std::u16string on, kind = u" INNER JOIN ";
            for (size_t j = 0; j < joins.size(); ++j) {
                if (used[j]) continue;
                const Field* l = joins[j]->field(u"LEFT");
                const Field* r = joins[j]->field(u"RIGHT");
                if (l == nullptr || r == nullptr) return Failure{joins[j]->begin, "JOIN without LEFT or RIGHT"};
                const std::u16string lq = qualifier(l->value), rq = qualifier(r->value);
                bool seenLeft = false, seenRight = false;
                for (const Entry* t : joined) {
                    seenLeft = seenLeft || names(*t, lq);
                    seenRight = seenRight || names(*t, rq);
                }
                const bool newRight = names(*tables[k], rq) && seenLeft;
                const bool newLeft = names(*tables[k], lq) && seenRight;
                if (!newRight && !newLeft) continue;
                std::u16string cond;
                if (auto f = joinCondition(*joins[j], cond)) return f;
                if (on.empty()) {
                    const Field* outer = joins[j]->field(u"OUTER");
                    if (outer != nullptr && !trimmed(outer->value).empty()) {
                        const bool left = sameNoCase(trimmed(outer->value), u"left");
                        if (!left && !sameNoCase(trimmed(outer->value), u"right"))
                            return Failure{outer->at, "OUTER is left or right"};
                        // The side kept whole is the side named; the new table is one side.
                        kind = left == newRight ? u" LEFT OUTER JOIN " : u" RIGHT OUTER JOIN ";
                    }
                }
                on += (on.empty() ? u" ON " : u" AND ") + cond;
                used[j] = true;
            }
            out += (on.empty() ? u" CROSS JOIN " : kind) + written + on;
            joined.push_back(tables[k]);
        }
        for (size_t j = 0; j < joins.size(); ++j)
            if (!used[j]) return Failure{joins[j]->begin, "a JOIN that joins no two tables of the select"};
        return std::nullopt;
    }

    std::optional<Failure> joinCondition(const Entry& e, std::u16string& out) {
        std::u16string left, right;
        if (auto f = name(e, u"LEFT", left)) return f;
        if (auto f = name(e, u"RIGHT", right)) return f;
        const Field* op = e.field(u"OP");
        const std::u16string c = op ? comparison(op->value) : u"=";
        if (c.empty()) return Failure{op->at, "unknown operator"};
        out = left + u" " + c + u" " + right;
        return std::nullopt;
    }

    static bool onlyOf(std::u16string_view s, char16_t paren) {
        const std::u16string v = trimmed(s);
        if (v.empty()) return false;
        for (char16_t c : v)
            if (c != paren && c != u' ') return false;
        return true;
    }

    // WHERE or HAVING entries as EXP1 OP EXP2 joined by their LOGIC. An entry with only
    // an opening or only a closing parenthesis groups the ones between.
    std::optional<Failure> writeConditions(const std::vector<const Entry*>& entries, std::u16string_view keyword,
                                           std::u16string& out) {
        if (entries.empty()) return std::nullopt;
        std::u16string text;
        bool opening = true;   // nothing or "(" before: no connector
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = *entries[i];
            const Field* exp1 = e.field(u"EXP1");
            const Field* op = e.field(u"OP");
            const Field* exp2 = e.field(u"EXP2");
            const Field* nest = e.field(u"NEST");
            std::u16string piece;
            bool opens = false, closes = false;
            if (op == nullptr) {
                opens = exp1 && !exp2 && !nest && onlyOf(exp1->value, u'(');
                closes = exp2 && !exp1 && !nest && onlyOf(exp2->value, u')');
                if (!opens && !closes) return Failure{e.begin, "a condition without OP"};
                piece = trimmed(opens ? exp1->value : exp2->value);
            } else {
                const std::u16string c = comparison(op->value);
                if (c.empty()) return Failure{op->at, "unknown operator"};
                if (exp1 == nullptr || (exp2 == nullptr) == (nest == nullptr))
                    return Failure{e.begin, "a condition needs EXP1 and one of EXP2 or NEST"};
                std::u16string right;
                if (nest != nullptr) {
                    if (auto f = write(size_t(nest->nest), right)) return f;
                    right = u"(" + right + u")";
                } else {
                    right = exp2->value;
                }
                piece = exp1->value + u" " + c + u" " + right;
            }
            if (!text.empty()) {
                std::u16string logic = u"and";
                const Field* l = entries[i - 1]->field(u"LOGIC");
                if (l != nullptr) logic = comparisonLogic(l->value);
                if (logic.empty()) return Failure{l->at, "LOGIC is and or or"};
                text += opening || closes ? u" " : u" " + logic + u" ";
            }
            text += piece;
            opening = opens;
        }
        // The last entry's LOGIC joins nothing and is dropped; a connector of every
        // other entry is checked above.
        if (const Field* l = entries.back()->field(u"LOGIC"); l && !trimmed(l->value).empty() &&
                                                             comparisonLogic(l->value).empty())
            return Failure{l->at, "LOGIC is and or or"};
        out += std::u16string(keyword) + text;
        return std::nullopt;
    }

    static std::u16string comparisonLogic(std::u16string_view s) {
        const std::u16string v = trimmed(s);
        if (sameNoCase(v, u"and")) return u"and";
        if (sameNoCase(v, u"or")) return u"or";
        return {};
    }

    ZVDbiTransaction* t_;
    const std::vector<Select>& selects_;
};

std::string describe(const Failure& f) {
    return "The structured select cannot be converted at offset " + std::to_string(f.at) + ": " + f.reason + ".";
}

}  // namespace

bool zvshrStructuredSelectEntries(ZVHeap* heap, std::u16string_view text, std::vector<ZVStructuredEntry>& out,
                                  std::string* error) {
    out.clear();
    Reader reader(heap, text);
    if (std::optional<Failure> f = reader.read()) {
        if (error) *error = describe(*f);
        return false;
    }
    out = std::move(reader.flat);
    return true;
}

int zvshrSqlFromStructuredSelect(ZVHeap* heap, ZVDbiTransaction* t, const char16_t* text, std::u16string& out) {
    out.clear();
    Reader reader(heap, text ? text : u"");
    std::optional<Failure> f = reader.read();
    if (!f) f = Writer(t, reader.selects).write(0, out);
    if (!f) return zvdbiSetOk(t);
    out.clear();
    return zvdbiSetError(t, ZV_DBI_ERROR, describe(*f));
}
