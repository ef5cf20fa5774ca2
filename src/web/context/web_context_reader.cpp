/*
 * The posted-back context read with the host lexer (see web_context_reader.h). The
 * grammar has a fixed depth: a header, the data group, the changes group, their
 * entries and the entries' item lists, each read by its own step without recursion.
 */
#include "web/context/web_context_reader.h"

#include "base/operator_token.h"
#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/report_items.h"
#include "web/context/web_action_words.h"

namespace {

class ContextLexer {
public:
    ContextLexer(ZVHeap* heap, const char16_t* text) : heap_(heap), lexer_(zvshrLexCreate(heap, 0, text)) {}
    ~ContextLexer() {
        if (lexer_) zvshrLexDestroy(lexer_);
    }
    ContextLexer(const ContextLexer&) = delete;
    ContextLexer& operator=(const ContextLexer&) = delete;

    explicit operator bool() const { return lexer_ != nullptr; }
    int peek() { return zvshrLexPeekClass(lexer_); }
    bool open() { return zvshrLexAccept(lexer_, ZV_TOKEN_OPEN) != 0; }
    bool close() { return zvshrLexAccept(lexer_, ZV_TOKEN_CLOSE) != 0; }
    bool word(std::u16string* out) { return take(ZV_TOKEN_WORD, out); }
    bool string(std::u16string* out) { return take(ZV_TOKEN_STRING, out); }
    // A decimal integer, a minus sign before it allowed (the page writes -1 for
    // "absent"); false for anything else or a value past 64 bits.
    bool number(int64_t* out) {
        bool negative = false;
        if (!tfAcceptNumberSign(lexer_, heap_, &negative)) return false;
        std::u16string digits;
        if (!take(ZV_TOKEN_INTEGER, &digits)) return false;
        uint64_t magnitude = 0;
        const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
        for (char16_t c : digits) {
            const uint64_t digit = uint64_t(c - u'0');
            if (magnitude > (limit - digit) / 10) return false;
            magnitude = magnitude * 10 + digit;
        }
        *out = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
        return true;
    }
    // True when the next token is a number or the sign before one.
    bool numberNext() {
        const int kind = peek();
        return kind == ZV_TOKEN_INTEGER || kind == ZV_TOKEN_OPERATOR;
    }

private:
    bool take(int kind, std::u16string* out) {
        ZVRefString* token = zvshrLexNextToken(lexer_, kind);
        if (!token) return false;
        out->assign(token->text);
        zvshrRefStringRelease(heap_, token);
        return true;
    }

    ZVHeap* heap_;
    ZVLexer* lexer_;
};

// "(" item ... ")", an item being "(" column null-flag [text] ")": the text follows
// a null flag of 0 and only then.
bool readItems(ContextLexer& in, std::vector<TFWebItem>* items) {
    if (!in.open()) return false;
    while (in.open()) {
        TFWebItem item;
        int64_t nullFlag = 0;
        if (!in.number(&item.column) || !in.number(&nullFlag)) return false;
        item.isNull = nullFlag != 0;
        if (!item.isNull && !in.string(&item.text)) return false;
        if (!in.close()) return false;
        items->push_back(std::move(item));
    }
    return in.close();
}

class ContextParser {
public:
    ContextParser(ContextLexer& in, TFWebContextReader& out) : in_(in), out_(out) {}

    bool Context() {
        std::u16string name;
        if (!in_.open() || !in_.word(&name) || !in_.number(&out_.headerNumber) || !in_.close()) return false;
        if (in_.peek() == ZV_TOKEN_OPEN) {
            in_.open();
            if (!StateGroup() || !in_.close()) return false;
            if (in_.peek() == ZV_TOKEN_OPEN) {
                in_.open();
                if (!Entries(&out_.currentActions) || !in_.close()) return false;
            }
        }
        return in_.peek() == ZV_TOKEN_END;
    }

private:
    // The generation id and the row state; or an XML page's "xml"/"xsl" transform
    // numbers and tree first (any other word goes straight to the id).
    bool StateGroup() {
        if (in_.peek() == ZV_TOKEN_WORD) {
            std::u16string word;
            in_.word(&word);
            if (word == u"xml" || word == u"xsl") {
                out_.viewFlag = word == u"xsl";
                if (!in_.number(&out_.viewNumbers[0]) || !in_.number(&out_.viewNumbers[1])) return false;
                if (in_.peek() == ZV_TOKEN_OPEN && !Tree()) return false;
            }
        } else if (!in_.numberNext()) {
            return false;
        }
        if (!in_.number(&out_.stateNumber)) return false;
        out_.hasState = true;
        return Entries(&out_.stateActions);
    }

    // "(tree n ...)" then "(SelectNode node)"; other words stand for neither.
    bool Tree() {
        std::u16string word;
        if (!in_.open() || !in_.word(&word)) return false;
        if (word == u"tree") {
            int64_t node = 0;
            while (in_.numberNext()) {
                if (!in_.number(&node)) return false;
                out_.treeNodes.push_back(node);
            }
        }
        if (!in_.close() || !in_.open() || !in_.word(&word)) return false;
        if (word == u"SelectNode") {
            std::u16string node;
            if (!in_.word(&node)) return false;
            out_.selectedNode = std::move(node);
        }
        return in_.close();
    }

    bool Entries(std::vector<TFWebAction>* list) {
        while (in_.peek() == ZV_TOKEN_OPEN) {
            in_.open();
            if (!Entry(list)) return false;
        }
        return true;
    }

    bool Entry(std::vector<TFWebAction>* list) {
        std::u16string word;
        if (!in_.word(&word)) return false;
        const int id = tfWebActionWord(word.c_str());
        switch (id) {
        case -1: return in_.close();   // an unknown word is skipped only when it stands alone
        case TF_WEB_INSERTROW: {
            TFWebAction a(TFWebActionKind::InsertRow);
            if (!in_.number(&a.row) || !readItems(in_, &a.values)) return false;
            return Add(list, std::move(a));
        }
        case TF_WEB_MODIFYROW: case TF_WEB_MODIFYROWF: case TF_WEB_QUERY: case TF_WEB_QUERYSORT: {
            TFWebAction a(id == TF_WEB_MODIFYROW    ? TFWebActionKind::ModifyRow
                          : id == TF_WEB_MODIFYROWF ? TFWebActionKind::ModifyRowF
                          : id == TF_WEB_QUERY      ? TFWebActionKind::Query
                                                    : TFWebActionKind::QuerySort);
            if (!in_.number(&a.row) || !readItems(in_, &a.keys) || !readItems(in_, &a.values)) return false;
            return Add(list, std::move(a));
        }
        case TF_WEB_DELETEROW: {
            TFWebAction a(TFWebActionKind::DeleteRow);
            if (!readItems(in_, &a.keys)) return false;
            return Add(list, std::move(a));
        }
        case TF_WEB_UNMODIFYROW: {
            TFWebAction a(TFWebActionKind::UnModifyRow);
            if (!in_.number(&a.row)) return false;
            return Add(list, std::move(a));
        }
        case TF_WEB_SELECTROW: {
            TFWebAction a(TFWebActionKind::SelectRow);
            if (!readItems(in_, &a.keys) || !in_.number(&a.row) || !in_.number(&a.rowId) || !in_.number(&a.selected))
                return false;
            return Add(list, std::move(a));
        }
        case TF_WEB_ROW: {
            if (!in_.number(&out_.actionRow)) return false;
            if (in_.peek() != ZV_TOKEN_OPEN) return in_.close();
            TFWebAction a(TFWebActionKind::Row);
            a.row = out_.actionRow;
            if (!readItems(in_, &a.keys)) return false;
            return Add(list, std::move(a));
        }
        case TF_WEB_CURRENTCOL: return in_.number(&out_.currentColumn) && in_.close();
        case TF_WEB_CURRENTROW: return in_.number(&out_.currentRow) && in_.close();
        case TF_WEB_SORTSTRING: {
            std::u16string text;
            if (!in_.string(&text)) return false;
            out_.sortText = std::move(text);
            return in_.close();
        }
        default: return in_.close();   // an action word: the action itself comes with the post
        }
    }

    bool Add(std::vector<TFWebAction>* list, TFWebAction&& action) {
        list->push_back(std::move(action));
        return in_.close();
    }

    ContextLexer& in_;
    TFWebContextReader& out_;
};

// Whether every item names a column of the table and, when `typed`, reads by its type.
bool itemsFit(TFReportRecord* record, const std::vector<TFWebItem>& items, bool typed) {
    const int64_t columns = record->table ? int64_t(record->table->descriptorCount) - 1 : 0;
    for (const TFWebItem& item : items) {
        if (item.column < 1 || item.column > columns) return false;
        TFItemTextValue value;
        if (typed && tfReportItemValueFromText(record, int32_t(item.column), item.textOrNull(), &value) != 0)
            return false;
    }
    return true;
}

bool actionsFit(TFReportRecord* record, const std::vector<TFWebAction>& actions) {
    for (const TFWebAction& a : actions) {
        // Query entries carry criteria, which their own reader takes.
        const bool criteria = a.kind == TFWebActionKind::Query || a.kind == TFWebActionKind::QuerySort;
        if (!itemsFit(record, a.keys, true) || !itemsFit(record, a.values, !criteria)) return false;
    }
    return true;
}

}  // namespace

bool TFWebContextReader::Parse(const char16_t* text) {
    ContextLexer in(heap_, text ? text : u"");
    if (!in) return false;
    return ContextParser(in, *this).Context();
}

int32_t TFWebContextReader::Check(TFReportRecord* record) const {
    return actionsFit(record, stateActions) && actionsFit(record, currentActions) ? 0 : -5;
}

const TFWebAction* TFWebContextReader::RowEntry() const {
    for (const TFWebAction& a : currentActions)
        if (a.kind == TFWebActionKind::Row) return &a;
    return nullptr;
}
