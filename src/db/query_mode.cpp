/*
 * Query mode (query_mode.h): the switch between data rows and criteria rows, query
 * sort, the criterion grammar, and the where and sort builders.
 *
 * A criterion is one comparison: an optional leading connector ("and", "or"), an
 * operator ("=", "<>", "<", "<=", ">", ">=", "like", "not like", "in") or none (an
 * implicit "="), and a value: a number for numeric columns, a quoted string or the
 * rest of the cell for the others, a parenthesised list after "in". The builders
 * write every value as a literal of the retrieve's database and every column by its
 * select-list expression or its quoted database name.
 */
#include "db/query_mode.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/format_message.h"
#include "expr/attr_value.h"
#include "db/query_splice.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "host/db/sql_text.h"
#include "host/db/structured_select.h"
#include "host/shr/datetime.h"
#include "host/shr/datetime_readers.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "platform/paint.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/value_text.h"
#include "rows/row_insert.h"
#include "rows/row_position.h"
#include "rows/row_layout.h"
#include "rows/row_records.h"
#include "rows/table_rows.h"

namespace {

constexpr int kMsgArgumentsInvalid = 68;
constexpr int16_t kMsgAscending = 280;
constexpr int16_t kMsgNotSorted = 282;

TFCriterionToken makeToken(uint16_t kind, std::u16string text, bool implicit = false) {
    TFCriterionToken t;
    t.kind = kind;
    t.text = std::move(text);
    t.implicit = implicit;
    return t;
}

bool sameWord(std::u16string_view a, const char16_t* b) { return _wcsicmp(std::u16string(a).c_str(), b) == 0; }

std::u16string message(ZVHeap* heap, int16_t id) {
    char16_t* text = tfFormatMessage(heap, 0, id);
    std::u16string out = text != nullptr ? text : u"";
    zvshrPoolFree(heap, text);
    return out;
}

bool isNumericType(uint8_t type) {
    return type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL || type == TF_COL_LONG ||
           type == TF_COL_ULONG;
}

std::u16string trimmed(std::u16string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t' || s[b] == u'\r' || s[b] == u'\n')) ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t' || s[e - 1] == u'\r' || s[e - 1] == u'\n')) --e;
    return std::u16string(s.substr(b, e - b));
}

// A token taken from the lexer, released with it.
class Token {
public:
    Token(ZVHeap* heap, ZVRefString* token) : heap_(heap), token_(token) {}
    ~Token() {
        if (token_) zvshrRefStringRelease(heap_, token_);
    }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    explicit operator bool() const { return token_ != nullptr; }
    std::u16string text() const { return token_ ? std::u16string(token_->text) : std::u16string(); }
    // Gives the token back to the lexer, which takes it over.
    void pushBack(ZVLexer* lexer, int tokenClass) {
        zvshrLexPushBack(lexer, token_, tokenClass);
        token_ = nullptr;
    }

private:
    ZVHeap* heap_;
    ZVRefString* token_;
};

// The parser of one cell's criterion over the host's lexer.
class CriterionParser {
public:
    // With a parent (the report is a nested child), a value ":name" names a column of it.
    CriterionParser(ZVHeap* heap, const std::u16string& text, bool numeric, const TFReportRecord* parent)
        : heap_(heap), text_(text), numeric_(numeric), parent_(parent),
          lexer_(zvshrLexCreate(heap, 0, text_.c_str())) {}
    ~CriterionParser() { zvshrLexDestroy(lexer_); }
    CriterionParser(const CriterionParser&) = delete;
    CriterionParser& operator=(const CriterionParser&) = delete;

    // The tokens of the criterion; false when the text is not one.
    bool parse(bool hasEarlier, TFCriterionTokens& out) {
        out.clear();
        std::u16string rest = restText();
        Token word(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_WORD));
        if (word && (sameWord(word.text(), u"and") || sameWord(word.text(), u"or"))) {
            if (!hasEarlier) return false;
            out.push_back(connector(sameWord(word.text(), u"and") ? u"and" : u"or"));
            rest = restText();
            Token next(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_WORD));
            return operatorPart(next, rest, out);
        }
        return operatorPart(word, rest, out);
    }

private:
    static TFCriterionToken connector(const char16_t* text) { return makeToken(TF_CRITERION_CONNECTOR, text); }
    static TFCriterionToken op(const char16_t* text, bool implicit = false) {
        return makeToken(TF_CRITERION_OPERATOR, text, implicit);
    }

    // The text not yet read, without the blanks before it.
    std::u16string restText() const { return trimmed(zvshrLexRemaining(lexer_)); }

    bool atEnd() { return zvshrLexPeekClass(lexer_) == ZV_TOKEN_END; }

    // The operator part, with the word already read (or none) and the text from it on.
    bool operatorPart(Token& word, const std::u16string& fromWord, TFCriterionTokens& out) {
        if (word) {
            const std::u16string w = word.text();
            if (sameWord(w, u"like")) {
                out.push_back(op(u"like"));
                return value(out);
            }
            if (sameWord(w, u"in")) {
                out.push_back(op(u"in"));
                return list(out);
            }
            if (sameWord(w, u"not")) {
                const std::u16string afterNot = restText();
                Token second(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_WORD));
                if (second && sameWord(second.text(), u"like")) {
                    out.push_back(op(u"not like"));
                    return value(out);
                }
                if (numeric_) return false;
                out.push_back(op(u"=", true));
                return plainValue(afterNot.empty() ? std::u16string(u"not") : u"not " + afterNot, false, out);
            }
            // A plain word starts the value: the rest of the cell from it on.
            if (numeric_) return false;
            out.push_back(op(u"=", true));
            return plainValue(fromWord, false, out);
        }
        if (parent_ != nullptr && fromWord.starts_with(u':')) {
            out.push_back(op(u"=", true));
            return parentValue(fromWord, out);
        }
        Token symbol(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_OPERATOR));
        if (symbol) {
            const std::u16string s = symbol.text();
            for (const char16_t* o : {u"<", u"<=", u"<>", u"=", u">", u">="}) {
                if (s != o) continue;
                out.push_back(op(o));
                return value(out);
            }
            if (s != u"-" && s != u"+") return false;
            // A sign belongs to the number that follows, or to the text it begins.
            if (!numeric_) {
                out.push_back(op(u"=", true));
                return plainValue(fromWord, false, out);
            }
            symbol.pushBack(lexer_, ZV_TOKEN_OPERATOR);
        }
        out.push_back(op(u"=", true));
        return value(out);
    }

    // A number with its sign, or empty when none follows.
    std::u16string number() {
        std::u16string sign;
        Token symbol(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_OPERATOR));
        if (symbol) {
            if (symbol.text() != u"-" && symbol.text() != u"+") return {};
            sign = symbol.text() == u"-" ? u"-" : u"";
        }
        Token n(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_INTEGER));
        if (n) return sign + n.text();
        Token real(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_REAL));
        if (real) return sign + real.text();
        return {};
    }

    // A string between single or double quotes, read as typed: the quote doubled
    // inside stands for one, every other character for itself (a "~" too: the value
    // is the user's, not definition text).
    bool quotedString(std::u16string* out) {
        const char16_t* at = zvshrLexRemaining(lexer_);
        while (*at == u' ' || *at == u'\t' || *at == u'\r' || *at == u'\n') ++at;
        const char16_t opening = *at;
        if (opening != u'\'' && opening != u'"') return false;
        std::u16string text;
        const char16_t* p = at + 1;
        for (;; ++p) {
            if (*p == 0) return false;
            if (*p == opening) {
                if (p[1] != opening) break;
                ++p;
            }
            text += *p;
        }
        restartAt(p + 1);
        *out = std::move(text);
        return true;
    }

    // Reads on from a point of the text with a fresh lexer (nothing is given back at
    // the points that call it).
    void restartAt(const char16_t* at) {
        zvshrLexDestroy(lexer_);
        lexer_ = zvshrLexCreate(heap_, 0, at);
    }

    // The value after an operator.
    bool value(TFCriterionTokens& out) {
        if (parent_ != nullptr && restText().starts_with(u':')) return parentValue(restText(), out);
        if (numeric_) {
            const std::u16string n = number();
            if (n.empty() || !atEnd()) return false;
            out.push_back(makeToken(TF_CRITERION_VALUE, n));
            return true;
        }
        const std::u16string whole = restText();
        std::u16string quoted;
        if (quotedString(&quoted) && atEnd()) return plainValue(quoted, true, out);
        return plainValue(whole, false, out);
    }

    bool plainValue(const std::u16string& text, bool quoted, TFCriterionTokens& out) {
        if (text.empty() && !quoted) return false;
        TFCriterionToken t = makeToken(TF_CRITERION_VALUE, text);
        t.quoted = quoted;
        out.push_back(std::move(t));
        return true;
    }

    // ":name", the rest of the cell: a column of the parent report.
    bool parentValue(const std::u16string& text, TFCriterionTokens& out) {
        const std::u16string name = trimmed(std::u16string_view(text).substr(1));
        if (name.empty() || tfFindColumnByName(parent_, name.c_str()) == 0) return false;
        TFCriterionToken t = makeToken(TF_CRITERION_VALUE, text);
        t.parent = true;
        out.push_back(std::move(t));
        return true;
    }

    // An element of a text column's list typed without quotes: a word or a number.
    std::u16string bareElement() {
        for (int tokenClass : {ZV_TOKEN_WORD, ZV_TOKEN_INTEGER, ZV_TOKEN_REAL}) {
            Token t(heap_, zvshrLexNextToken(lexer_, tokenClass));
            if (t) return t.text();
        }
        return {};
    }

    // "(", elements separated by ",", ")" and the end of the text.
    bool list(TFCriterionTokens& out) {
        if (!zvshrLexAccept(lexer_, ZV_TOKEN_OPEN)) return false;
        TFCriterionToken t = makeToken(TF_CRITERION_VALUE, u"(");
        for (;;) {
            std::u16string element;
            if (numeric_) {
                element = number();
                if (element.empty()) return false;
            } else if (!quotedString(&element)) {
                element = bareElement();
                if (element.empty()) return false;
            }
            if (t.list.size() > 0) t.text += u",";
            t.text += numeric_ ? element : u"'" + element + u"'";
            t.list.push_back(element);
            if (zvshrLexAccept(lexer_, ZV_TOKEN_CLOSE)) break;
            Token comma(heap_, zvshrLexNextToken(lexer_, ZV_TOKEN_OPERATOR));
            if (!comma || comma.text() != u",") return false;
        }
        t.text += u")";
        if (!atEnd()) return false;
        out.push_back(std::move(t));
        return true;
    }

    ZVHeap* heap_;
    std::u16string text_;
    bool numeric_;
    const TFReportRecord* parent_;
    ZVLexer* lexer_;
};

TFTableRows* storeOf(const TFReportRecord* record) { return record ? tfTableRows(record->table) : nullptr; }

bool inQueryMode(const TFReportRecord* record) { return (record->state1 & TF_STATE1_QUERYMODE) != 0; }
bool querySortOn(const TFReportRecord* record) { return (record->state2 & TF_STATE2_QUERYSORT) != 0; }

// The buffer that holds the criteria rows: the primary one in query mode, else the
// kept one.
TFDataBuffer* criteriaRows(const TFReportRecord* record) {
    TFTableRows* rows = storeOf(record);
    if (!rows || !rows->kept) return nullptr;
    return inQueryMode(record) ? rows->primary : rows->kept;
}

// A column shows in the criteria when a column object shows it and is not hidden by a
// constant visible attribute. (A visible expression is not evaluated: the criteria
// rows hold texts, not the values it reads.)
bool shownColumn(const TFReportRecord* record, uint32_t column) {
    const TFObjectRecord* object = tfColumnObjectOf(record, uint16_t(column));
    if (object == nullptr) return false;
    const TFAttrValue* visible = object->visible;
    return visible == nullptr || tfAttrHasExpr(visible) || visible->constant.whole != 0;
}

const TFColumnRecord* columnObject(const TFReportRecord* record, uint32_t column) {
    return reinterpret_cast<const TFColumnRecord*>(tfColumnObjectOf(record, uint16_t(column)));
}

bool requiresCriteria(const TFReportRecord* record, uint32_t column) {
    const TFColumnRecord* object = columnObject(record, column);
    return object != nullptr && (object->flags2 & TF_COLOBJ_CRITERIA_REQUIRED) != 0;
}

// The first criteria row (after the sort row) and the end of the rows.
uint32_t firstCriteriaRow(const TFReportRecord* record) { return querySortOn(record) ? 1 : 0; }
uint32_t endCriteriaRow(const TFReportRecord* record) { return TF_QUERY_ROWS + firstCriteriaRow(record); }

// Whether a cell before (column, row) holds a criterion: the earlier columns of the
// row, then every column of the earlier criteria rows.
bool earlierCriterion(const TFReportRecord* record, const TFQueryMode& q, uint32_t column, uint32_t row) {
    for (uint32_t r = firstCriteriaRow(record); r <= row && r < TF_QUERY_SLOTS; ++r)
        for (uint32_t c = 1; c < q.columnCount(); ++c) {
            if (r == row && c >= column) break;
            if (!q.slot(c, r).empty()) return true;
        }
    return false;
}

// The required-column check over the column's criteria rows, with the cell (row)
// taken as holding `cell`: 0 when only "=" occurs, or other operators without an
// "or"; 1 otherwise (no "=" at all, or other operators joined by "or").
int requiredEquality(const TFReportRecord* record, const TFQueryMode& q, uint32_t column, uint32_t row,
                     const TFCriterionTokens& cell) {
    bool equal = false, other = false, anyOr = false, valueSeen = false;
    for (uint32_t r = firstCriteriaRow(record); r < endCriteriaRow(record); ++r) {
        const TFCriterionTokens& tokens = r == row ? cell : q.slot(column, r);
        bool connected = false;
        for (const TFCriterionToken& t : tokens) {
            if (t.kind == TF_CRITERION_CONNECTOR) {
                connected = true;
                if (t.text == u"or") anyOr = true;
            } else if (t.kind == TF_CRITERION_OPERATOR) {
                (t.text == u"=" ? equal : other) = true;
                if (valueSeen && !connected) anyOr = true;   // a second value of the column means "or"
            } else {
                valueSeen = true;
            }
        }
    }
    if (!equal) return 1;
    if (!other) return 0;
    return anyOr ? 1 : 0;
}

// The result column of the select that a table column reads (from 1), or 0 when it
// reads none (computed and blob columns).
int resultColumn(const TFTableBlock* table, uint32_t column) {
    if (!tfColumnReadBySelect(table->columns[column])) return 0;
    int n = 0;
    for (uint32_t i = 1; i <= column; ++i) n += tfColumnReadBySelect(table->columns[i]) ? 1 : 0;
    return n;
}

// What the builders need of the select: its form and its SQL, for the names.
struct SelectForm {
    bool structured = false;
    std::u16string sql;
};

int selectForm(TFReportRecord* record, ZVDbiTransaction* t, std::u16string_view select, SelectForm* out) {
    out->structured = tfIsStructuredText(select);
    std::u16string text(select);
    for (char16_t& c : text)
        if (c == u'\r' || c == u'\n') c = u' ';
    if (!out->structured) {
        out->sql = std::move(text);
        return 0;
    }
    return zvshrSqlFromStructuredSelect(record->heap, t, text.c_str(), out->sql) == 0 ? 0 : kMsgArgumentsInvalid;
}

// The name of a column as the condition writes it: the expression of its select-list
// column, else its database name quoted part by part.
int columnName(ZVDbiTransaction* t, const TFTableBlock* table, const SelectForm& form, uint32_t column,
               std::u16string* out) {
    const int n = resultColumn(table, column);
    std::u16string expression = n > 0 ? zvshrSqlSelectColumn(form.sql, n) : std::u16string();
    if (!expression.empty()) {
        *out = std::move(expression);
        return 0;
    }
    const TFTableColumn& c = table->columns[column];
    const char16_t* name = c.dbName != nullptr && *c.dbName ? c.dbName : c.name;
    return zvshrDbiQuoteName(t, name != nullptr ? name : u"", *out) == 0 ? 0 : kMsgArgumentsInvalid;
}

// The parent report of a nested child, whose columns its criteria may name.
const TFReportRecord* parentOf(const TFReportRecord* record) { return tfNestedParentRow(record, nullptr); }

// Whether the text reads as a plain number: a sign, digits with one decimal point,
// an exponent.
bool readsAsNumber(const std::u16string& text) {
    size_t i = text.starts_with(u'-') || text.starts_with(u'+') ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= u'0' && text[i] <= u'9') ++digits;
        else if (text[i] == u'.' && !point) point = true;
        else break;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

void setReason(ZVDbiTransaction* t, const std::u16string& reason) {
    const size_t n = std::min(reason.size(), std::size(t->errorText) - 1);
    std::char_traits<char16_t>::copy(t->errorText, reason.c_str(), n);
    t->errorText[n] = 0;
}

// A parent value: the item of the named column in the parent's row the child is
// bound to, as its data text (false: no null), or false with the reason set.
bool parentItemText(const TFReportRecord* record, ZVDbiTransaction* t, const TFCriterionToken& v, bool* isNull,
                    std::u16string* text) {
    const std::u16string name = trimmed(std::u16string_view(v.text).substr(1));
    int32_t row = -1;
    const TFReportRecord* parent = tfNestedParentRow(record, &row);
    const uint16_t column = parent != nullptr ? tfFindColumnByName(parent, name.c_str()) : 0;
    TFTableRows* rows = parent != nullptr ? tfTableRows(parent->table) : nullptr;
    if (column == 0 || rows == nullptr || rows->primary == nullptr || row < 0 ||
        uint32_t(row) >= rows->primary->rowCount()) {
        setReason(t, u"The parent value " + v.text + u" cannot be read.");
        return false;
    }
    const void* item = rows->primary->GetItem(uint32_t(row), column);
    *isNull = item == nullptr;
    if (item == nullptr) return true;
    char16_t* data = tfValueToText(parent->heap, 0, parent->table->columns[column].type, item);
    rows->primary->ReleaseItem(column, item);
    *text = data != nullptr ? data : u"";
    if (data != nullptr) zvshrPoolFree(parent->heap, data);
    return true;
}

// A value as SQL: numbers as they were read (the parser took only number tokens),
// dates through the database's date literal, everything else a string literal.
int valueLiteral(ZVDbiTransaction* t, uint8_t type, const TFCriterionToken& v, const std::u16string& op,
                 std::u16string* out) {
    const bool numeric = isNumericType(type);
    if (op == u"in") {
        *out = u"(";
        for (size_t i = 0; i < v.list.size(); ++i) {
            std::u16string element;
            if (numeric) element = v.list[i];
            else if (zvshrDbiStringText(t, v.list[i].c_str(), element) != 0) return kMsgArgumentsInvalid;
            *out += (i > 0 ? u"," : u"") + element;
        }
        *out += u")";
        return 0;
    }
    if (numeric) {
        *out = u" " + v.text;
        return 0;
    }
    if (!v.quoted && (type == TF_COL_DATE || type == TF_COL_DATETIME || type == TF_COL_TIME)) {
        const int kind = type == TF_COL_DATE   ? ZV_DATETIME_KIND_DATE
                         : type == TF_COL_TIME ? ZV_DATETIME_KIND_TIME
                                               : ZV_DATETIME_KIND_DATETIME;
        TFDateTime when;
        if (zvshrReadCriteriaDateTime(&when, v.text.c_str(), kind) == ZV_DATETIME_OK)
            return zvshrDbiDateLiteral(t, &when, *out) == 0 ? 0 : kMsgArgumentsInvalid;
    }
    return zvshrDbiStringText(t, v.text.c_str(), *out) == 0 ? 0 : kMsgArgumentsInvalid;
}

// One comparison of the condition with the parentheses that group it: the whole
// condition, its row, itself.
struct Comparison {
    std::u16string logic;   // joins it to the comparison before
    int opens = 0;
    std::u16string name;
    std::u16string op;
    std::u16string value;
    int closes = 0;
};

std::u16string sqlCondition(const std::vector<Comparison>& list) {
    std::u16string out;
    for (const Comparison& c : list) {
        if (!c.logic.empty()) out += u" " + c.logic + u" ";
        out += std::u16string(size_t(c.opens), u'(') + c.name + u" " + c.op + u" " + c.value +
               std::u16string(size_t(c.closes), u')');
    }
    return out;
}

std::u16string structuredCondition(const std::vector<Comparison>& list) {
    std::u16string out;
    for (size_t i = 0; i < list.size(); ++i) {
        const Comparison& c = list[i];
        std::u16string value = c.value;
        if (!value.empty() && value[0] == u' ') value.erase(0, 1);
        out += u"WHERE(EXP1 = " + zvshrLexQuoted(std::u16string(size_t(c.opens), u'(') + c.name) + u" OP = " +
               zvshrLexQuoted(c.op) + u" EXP2 = " + zvshrLexQuoted(value + std::u16string(size_t(c.closes), u')'));
        if (i + 1 < list.size()) out += u" LOGIC = " + zvshrLexQuoted(list[i + 1].logic);
        out += u") ";
    }
    return out;
}

void freeRowAt(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index) {
    tfFreeRow(record, buffer->storage(), buffer->row(index));
    buffer->RemoveRowPointer(index);
}

// Puts the text into a criteria row's cell (null: empty).
void setCell(TFDataBuffer* buffer, uint32_t row, uint32_t column, const char16_t* text) {
    buffer->PutItem(row, column, text);
}

// The sort row at the top of the criteria rows (those of the primary buffer): every
// cell "(not sorted)".
void insertSortRow(TFReportRecord* record, TFQueryMode& q, TFDataBuffer* buffer) {
    const std::u16string notSorted = message(record->heap, kMsgNotSorted);
    tfTableInsertNewRow(record->table, 1, TF_BUFFER_PRIMARY, 0);
    ++tfTableRows(record->table)->rowChanges;
    q.ShiftDown();
    for (uint32_t c = 1; c < q.columnCount(); ++c) {
        setCell(buffer, 0, c, notSorted.c_str());
        q.slot(c, 0) = {makeToken(TF_CRITERION_VALUE, notSorted)};
    }
}

void removeSortRow(TFReportRecord* record, TFQueryMode& q, TFDataBuffer* buffer) {
    if (buffer->rowCount() > 0) freeRowAt(record, buffer, 0);
    q.ShiftUp();
}

// The criteria rows from the top, one detail band each (a layout pass places them
// again), the first one current, the whole window to paint again.
void resetView(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    TFDataBuffer* primary = tfTableRows(table)->primary;
    const int32_t height = tfDetailHeightPixels(record);
    for (uint32_t i = 0; i < primary->rowCount(); ++i)
        tfSetRowTop(record, primary, i, tfClampPosition(int64_t(i) * height));
    table->currentRow = primary->rowCount() > 0 ? 0 : -1;
    table->firstVisibleRow = 0;
    tfRowsChanged(record);
    if (record->window != nullptr) InvalidateRect(record->window, nullptr, TRUE);
}

// Whether a retrieve of the report runs.
bool fetching(const TFReportRecord* record) {
    const auto* r = record ? static_cast<const TFRetrieval*>(record->retrieval) : nullptr;
    return r != nullptr && r->running;
}

// Whether the report's own select (SQL or structured) can take criteria: it has one,
// holds no union or nested select, and the style is none of 4 to 7.
bool selectTakesCriteria(const TFReportRecord* record) {
    const TFTableBlock* table = record ? record->table : nullptr;
    if (table == nullptr || table->sourceText == nullptr || *table->sourceText == 0 || table->owner != nullptr)
        return false;
    if (record->processing >= 4 && record->processing <= 7) return false;
    return tfSelectTakesCriteria(table->sourceText);
}

}  // namespace

void TFQueryMode::ShiftDown() {
    for (auto& column : columns_) {
        std::move_backward(column.begin(), column.end() - 1, column.end());
        column[0].clear();
    }
}

void TFQueryMode::ShiftUp() {
    for (auto& column : columns_) {
        std::move(column.begin() + 1, column.end(), column.begin());
        column.back().clear();
    }
}

void TFQueryMode::Clear() {
    for (auto& column : columns_)
        for (TFCriterionTokens& s : column) s.clear();
}

int TFQueryMode::AcceptText(TFReportRecord* record, char16_t* text, int32_t dropDownRow) {
    return tfAcceptQueryText(record, text, dropDownRow);
}

void TFQueryMode::Forget(TFReportRecord* record) { tfQueryClear(record); }

TFQueryMode* tfQueryModeOf(const TFReportRecord* record) {
    TFTableRows* rows = storeOf(record);
    return rows ? static_cast<TFQueryMode*>(rows->criteria) : nullptr;
}

int tfReportTakesCriteria(const TFReportRecord* record) {
    if (fetching(record)) return 0;
    return selectTakesCriteria(record) ? 1 : 0;
}

int tfReportCanApplyCriteria(const TFReportRecord* record) {
    if (!selectTakesCriteria(record) || record->table->sourceKind != TF_SOURCE_SELECT) return 0;
    return (record->state2 & TF_STATE2_NESTED_CHILD) == 0 ? 1 : 0;
}

bool tfCanChangeQueryMode(const TFReportRecord* record) {
    if (fetching(record) || !tfReportCanApplyCriteria(record)) return false;
    if (record->processing == 2 || record->processing == 3 || record->rowsPerDetail > 1) return false;
    return (record->state2 & (TF_STATE2_NESTED | TF_STATE2_NESTED_CHILD)) == 0;
}

namespace {

// The switch itself, for a report that may change its mode.
int switchMode(TFReportRecord* record, bool refresh) {
    TFTableRows* rows = tfTableRowsOf(record);
    if (rows == nullptr) return 0;
    tfEndRetrieve(record);
    // The pending edit ends in the mode it was typed in.
    if (!tfAcceptText(record)) return 0;
    TFTableBlock* table = record->table;
    const bool fresh = rows->kept == nullptr;
    if (fresh) {
        rows->kept = new TFDataBuffer(record, table);
        rows->kept->SetStorage(TF_STORAGE_CRITERIA);
        rows->criteria = new TFQueryMode(table->descriptorCount);
    }
    auto* q = static_cast<TFQueryMode*>(rows->criteria);
    record->editFlags |= TF_EDIT_NO_ACCEPT;
    record->state1 ^= TF_STATE1_QUERYMODE;
    rows->primary->SwapRowsWith(*rows->kept);
    std::swap(table->currentRow, q->keptCurrentRow);
    std::swap(table->firstVisibleRow, q->keptFirstVisibleRow);
    if (fresh) {
        rows->primary->MakeRowAt(TF_QUERY_ROWS - 1);
        if (querySortOn(record)) insertSortRow(record, *q, rows->primary);
    }
    record->editFlags &= ~TF_EDIT_NO_ACCEPT;
    // The windows that edit criteria in place of the columns' own editors.
    if ((record->state2 & TF_STATE2_NESTED_CHILD) == 0 && record->editorHooks != nullptr &&
        record->editorHooks->queryModeSwitched != nullptr)
        record->editorHooks->queryModeSwitched(record);
    if (refresh || fresh) {
        resetView(record);
    } else {
        tfRowsChanged(record);
        if (record->window != nullptr) InvalidateRect(record->window, nullptr, TRUE);
    }
    return 1;
}

// The fields of one line of a criteria text, split at tabs.
std::vector<std::u16string_view> tabFields(std::u16string_view line) {
    std::vector<std::u16string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find(u'\t', start);
        fields.push_back(line.substr(start, tab == std::u16string_view::npos ? tab : tab - start));
        if (tab == std::u16string_view::npos) return fields;
        start = tab + 1;
    }
}

}  // namespace

int tfQuerySwitch(TFReportRecord* record, bool refresh) {
    if (!inQueryMode(record) && !tfCanChangeQueryMode(record)) return 0;
    return switchMode(record, refresh);
}

int tfQueryTakeCriteriaText(TFReportRecord* record, const char16_t* text) {
    if (!tfReportTakesCriteria(record) || record->table->sourceKind != TF_SOURCE_SELECT || inQueryMode(record))
        return 0;
    // The criteria rows are made by a first switch into query mode and back.
    if (tfQueryModeOf(record) == nullptr && (!switchMode(record, false) || !switchMode(record, false))) return 0;
    TFQueryMode* q = tfQueryModeOf(record);
    if (q == nullptr) return 0;
    tfQueryClear(record);
    std::u16string_view rest = text != nullptr ? std::u16string_view(text) : std::u16string_view();
    for (uint32_t row = firstCriteriaRow(record); !rest.empty(); ++row) {
        const size_t end = rest.find_first_of(u"\r\n");
        const std::u16string_view line = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end);
        if (rest.starts_with(u"\r\n")) rest.remove_prefix(2);
        else if (!rest.empty()) rest.remove_prefix(1);
        if (row >= endCriteriaRow(record)) return 0;
        const std::vector<std::u16string_view> fields = tabFields(line);
        for (uint32_t c = 1; c <= fields.size(); ++c) {
            if (trimmed(std::u16string(fields[c - 1])).empty()) continue;
            // A criterion no column shows would be left out of the condition.
            if (c >= q->columnCount() || !shownColumn(record, c) ||
                tfQuerySetCriterionText(record, std::u16string(fields[c - 1]).c_str(), c, row))
                return 0;
        }
    }
    return 1;
}

int tfQueryToggleSort(TFReportRecord* record) {
    const auto* r = static_cast<const TFRetrieval*>(record->retrieval);
    if (r != nullptr && r->running) return 0;
    if (!tfAcceptText(record)) return 0;
    TFTableRows* rows = tfTableRowsOf(record);
    if (rows == nullptr) return 0;
    const bool wasOn = querySortOn(record);
    record->state2 ^= TF_STATE2_QUERYSORT;
    if (rows->kept == nullptr) {
        if (tfQuerySwitch(record, true)) return 1;
        record->state2 ^= TF_STATE2_QUERYSORT;
        return 0;
    }
    if (!inQueryMode(record) && !tfQuerySwitch(record, true)) {
        record->state2 ^= TF_STATE2_QUERYSORT;
        return 0;
    }
    auto* q = static_cast<TFQueryMode*>(rows->criteria);
    record->editFlags |= TF_EDIT_NO_ACCEPT;
    if (wasOn) removeSortRow(record, *q, rows->primary);
    else insertSortRow(record, *q, rows->primary);
    record->editFlags &= ~TF_EDIT_NO_ACCEPT;
    resetView(record);
    record->table->editCurrent = TF_NO_EDIT_OBJECT;
    return 1;
}

void tfQueryClear(TFReportRecord* record) {
    TFQueryMode* q = tfQueryModeOf(record);
    TFDataBuffer* buffer = criteriaRows(record);
    if (q == nullptr || buffer == nullptr) return;
    q->Clear();
    for (uint32_t r = firstCriteriaRow(record); r < buffer->rowCount(); ++r)
        for (uint32_t c = 1; c < q->columnCount(); ++c) setCell(buffer, r, c, nullptr);
    if (querySortOn(record) && buffer->rowCount() > 0) {
        const std::u16string notSorted = message(record->heap, kMsgNotSorted);
        for (uint32_t c = 1; c < q->columnCount(); ++c) {
            setCell(buffer, 0, c, notSorted.c_str());
            q->slot(c, 0) = {makeToken(TF_CRITERION_VALUE, notSorted)};
        }
    }
    if (inQueryMode(record)) tfRowsChanged(record);
}

int tfQuerySetCriterionText(TFReportRecord* record, const char16_t* text, uint32_t column, uint32_t row) {
    TFQueryMode* q = tfQueryModeOf(record);
    const TFTableBlock* table = record->table;
    if (q == nullptr || column < 1 || column >= q->columnCount() || row >= TF_QUERY_SLOTS - 1) return 1;
    const std::u16string typed = text != nullptr ? trimmed(text) : std::u16string();
    // The argument mark of the retrieve text is no character a criterion may hold.
    if (typed.find(u'\x01') != std::u16string::npos) return 1;
    TFCriterionTokens& cell = q->slot(column, row);
    if (querySortOn(record) && row == 0) {
        cell = {makeToken(TF_CRITERION_VALUE, typed)};
        return 0;
    }
    TFCriterionTokens parsed;
    if (!typed.empty()) {
        CriterionParser parser(record->heap, typed, isNumericType(table->columns[column].type), parentOf(record));
        if (!parser.parse(earlierCriterion(record, *q, column, row), parsed)) {
            cell.clear();
            return 1;
        }
    }
    if (requiresCriteria(record, column) && requiredEquality(record, *q, column, row, parsed) != 0) return 2;
    cell = std::move(parsed);
    return 0;
}

uint32_t tfQueryRowsInUse(const TFReportRecord* record) {
    const TFQueryMode* q = tfQueryModeOf(record);
    const uint32_t first = firstCriteriaRow(record);
    uint32_t used = first + 1;
    if (q == nullptr) return used;
    for (uint32_t r = first; r < endCriteriaRow(record); ++r)
        for (uint32_t c = 1; c < q->columnCount(); ++c)
            if (!q->slot(c, r).empty() && shownColumn(record, c)) used = std::max(used, r + 1);
    return used;
}

bool tfQueryFindRequired(const TFReportRecord* record, uint32_t* column, uint32_t* row) {
    const TFQueryMode* q = tfQueryModeOf(record);
    if (q == nullptr) return false;
    const uint32_t first = firstCriteriaRow(record);
    for (uint32_t c = 1; c < q->columnCount(); ++c) {
        if (!requiresCriteria(record, c) || !shownColumn(record, c)) continue;
        if (requiredEquality(record, *q, c, first, q->slot(c, first)) == 0) continue;
        // The cell to fill in: the first one of the column without an "=" criterion.
        uint32_t r = first;
        while (r + 1 < endCriteriaRow(record)) {
            const TFCriterionTokens& tokens = q->slot(c, r);
            const bool equality = std::any_of(tokens.begin(), tokens.end(), [](const TFCriterionToken& t) {
                return t.kind == TF_CRITERION_OPERATOR && t.text == u"=";
            });
            if (!equality) break;
            ++r;
        }
        *column = c;
        *row = r + 1;
        return true;
    }
    return false;
}

int tfQueryLoadCriteria(TFReportRecord* record, std::u16string_view text) {
    TFQueryMode* q = tfQueryModeOf(record);
    TFDataBuffer* buffer = criteriaRows(record);
    if (q == nullptr || buffer == nullptr || !inQueryMode(record)) return -1;
    int refused = 0;
    uint32_t row = firstCriteriaRow(record);
    for (size_t lineStart = 0; lineStart < text.size() && row < endCriteriaRow(record); ++row) {
        size_t lineEnd = text.find(u'\n', lineStart);
        if (lineEnd == std::u16string_view::npos) lineEnd = text.size();
        std::u16string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        lineStart = lineEnd + 1;
        uint32_t column = 1;
        for (size_t cellStart = 0; cellStart <= line.size() && column < q->columnCount(); ++column) {
            size_t cellEnd = line.find(u'\t', cellStart);
            if (cellEnd == std::u16string_view::npos) cellEnd = line.size();
            const std::u16string cell = trimmed(line.substr(cellStart, cellEnd - cellStart));
            cellStart = cellEnd + 1;
            if (cell.empty()) continue;
            if (row >= buffer->rowCount() || tfQuerySetCriterionText(record, cell.c_str(), column, row) != 0) {
                ++refused;
                continue;
            }
            setCell(buffer, row, column, cell.c_str());
        }
    }
    tfRowsChanged(record);
    return refused;
}

int tfQueryBuildWhere(TFReportRecord* record, ZVDbiTransaction* t, std::u16string_view select, std::u16string& out) {
    out.clear();
    const TFQueryMode* q = tfQueryModeOf(record);
    if (q == nullptr || t == nullptr) return 0;
    SelectForm form;
    if (int rc = selectForm(record, t, select, &form)) return rc;
    const TFTableBlock* table = record->table;
    std::vector<Comparison> list;
    for (uint32_t r = firstCriteriaRow(record); r < endCriteriaRow(record); ++r) {
        bool firstOfRow = true;
        for (uint32_t c = 1; c < q->columnCount(); ++c) {
            const TFCriterionTokens& tokens = q->slot(c, r);
            if (tokens.empty() || !shownColumn(record, c)) continue;
            std::u16string logic;
            for (const TFCriterionToken& token : tokens) {
                if (token.kind == TF_CRITERION_CONNECTOR) {
                    logic = token.text;
                    continue;
                }
                if (token.kind == TF_CRITERION_OPERATOR) {
                    Comparison next;
                    if (!list.empty()) {
                        next.logic = !logic.empty() ? logic : firstOfRow ? u"or" : u"and";
                        if (firstOfRow) ++list.back().closes;   // the previous row's group ends
                    }
                    next.opens = (list.empty() ? 1 : 0) + (firstOfRow ? 1 : 0) + 1;
                    if (int rc = columnName(t, table, form, c, &next.name)) return rc;
                    next.op = token.text;
                    list.push_back(std::move(next));
                    firstOfRow = false;
                    continue;
                }
                if (list.empty()) return kMsgArgumentsInvalid;
                const std::u16string op = list.back().op;
                if (token.parent) {
                    // The parent's item: null compares by "is"; a number stays one only
                    // when it reads as one, anything else is a string literal.
                    bool isNull = false;
                    TFCriterionToken item = makeToken(TF_CRITERION_VALUE, u"");
                    if (!parentItemText(record, t, token, &isNull, &item.text)) return kMsgArgumentsInvalid;
                    if (isNull) {
                        list.back().op = u"is";
                        list.back().value = u" NULL";
                    } else {
                        const uint8_t type = isNumericType(table->columns[c].type) && !readsAsNumber(item.text)
                                                 ? uint8_t(TF_COL_CHAR)
                                                 : table->columns[c].type;
                        if (int rc = valueLiteral(t, type, item, op, &list.back().value)) return rc;
                    }
                    ++list.back().closes;
                    continue;
                }
                if (int rc = valueLiteral(t, table->columns[c].type, token, op, &list.back().value)) return rc;
                ++list.back().closes;
            }
        }
    }
    if (list.empty()) return 0;
    list.back().closes += 2;   // the last row's group and the whole condition
    out = form.structured ? structuredCondition(list) : sqlCondition(list);
    return 0;
}

int tfQueryBuildSort(TFReportRecord* record, ZVDbiTransaction* t, std::u16string_view select, std::u16string& out) {
    out.clear();
    const TFQueryMode* q = tfQueryModeOf(record);
    if (q == nullptr || t == nullptr || !querySortOn(record)) return 0;
    SelectForm form;
    if (int rc = selectForm(record, t, select, &form)) return rc;
    const bool byName = (record->state2 & TF_STATE2_QUERYSORT_BY_NAME) != 0;
    const std::u16string ascending = message(record->heap, kMsgAscending);
    const std::u16string notSorted = message(record->heap, kMsgNotSorted);
    for (uint32_t c = 1; c < q->columnCount(); ++c) {
        const TFCriterionTokens& tokens = q->slot(c, 0);
        if (tokens.empty() || !shownColumn(record, c)) continue;
        const std::u16string& text = tokens.front().text;
        if (text.empty() || text == notSorted) continue;
        const bool asc = text == ascending;
        std::u16string name;
        if (byName) {
            if (int rc = columnName(t, record->table, form, c, &name)) return rc;
        } else {
            const int n = resultColumn(record->table, c);
            if (n == 0) continue;
            name = zvshrUtf8ToUtf16(std::to_string(n));
        }
        if (form.structured) {
            out += u"ORDER(NAME = " + zvshrLexQuoted(name) + u" ASC = " + (asc ? u"yes" : u"no") + u") ";
        } else {
            if (!out.empty()) out += u",";
            out += u" " + name + u" " + (asc ? u"asc " : u"desc ");
        }
    }
    return 0;
}

int tfApplyQueryCriteria(TFReportRecord* record, ZVDbiTransaction* t, std::u16string_view select,
                         std::u16string& out) {
    std::u16string where, sort, withWhere;
    if (int rc = tfQueryBuildWhere(record, t, select, where)) return rc;
    if (int rc = tfQueryBuildSort(record, t, select, sort)) return rc;
    if (int rc = tfSpliceQueryCriteria(record->heap, select, where, withWhere)) return rc;
    return tfSpliceQuerySort(record->heap, withWhere, sort, out);
}
