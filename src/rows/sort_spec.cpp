/*
 * Reading sort specifications into sort keys (sort_spec.h). The simple form is a
 * small state machine over the text; the full form splits the text at commas outside
 * parentheses and quotes and compiles each expression in the report's compile
 * context. Keys are built aside and stored only when the whole text was read.
 */
#include "rows/sort_spec.h"

#include <string>
#include <vector>

#include "base/format_message.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/dialog_hooks.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

constexpr int kMaxNameLength = 389;
constexpr int kMaxDigits = 5;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool sameWord(const char16_t* a, int length, const char* word) {
    int i = 0;
    for (; i < length && word[i] != 0; ++i)
        if (lower(a[i]) != char16_t(lower(char16_t(word[i])))) return false;
    return i == length && word[i] == 0;
}

// A column that a simple-form key may name: it exists, is not computed, not a blob.
bool sortableColumn(const TFTableBlock* table, uint32_t column) {
    if (column < 1 || column >= table->descriptorCount) return false;
    const TFTableColumn& c = table->columns[column];
    return c.computeText == nullptr && c.type != 7;
}

uint32_t columnByName(const TFTableBlock* table, const std::u16string& name) {
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        const char16_t* n = table->columns[c].name;
        if (n != nullptr && _wcsicmp(n, name.c_str()) == 0) return c;
    }
    return 0;
}

struct DraftKey {
    TFAttrValue* expr;
    uint8_t order;
};

void freeDrafts(TFReportRecord* record, std::vector<DraftKey>& keys) {
    for (DraftKey& k : keys) tfFreeExpr(record->heap, k.expr);
    keys.clear();
}

struct SimpleKey {
    uint32_t column;
    uint8_t order;
};

// The columns and orders of the simple form; false when the text is not in it.
bool readSimpleColumns(const TFTableBlock* table, const char16_t* text, std::vector<SimpleKey>& keys) {
    const char16_t* p = text;
    while (*p != 0) {
        if (isBlank(*p) || *p == u',') {
            ++p;
            continue;
        }
        uint32_t column = 0;
        if (isDigit(*p)) {
            int digits = 0;
            while (isDigit(*p)) {
                if (++digits > kMaxDigits) return false;
                column = column * 10 + uint32_t(*p++ - u'0');
            }
        } else if (isLetter(*p)) {
            std::u16string name;
            while (isLetter(*p) || isDigit(*p) || *p == u'_' || *p == u'$') {
                name += *p++;
                if (int(name.size()) > kMaxNameLength) return false;
            }
            while (isBlank(*p)) ++p;
            column = columnByName(table, name);
        } else {
            return false;
        }
        const char16_t letter = char16_t(*p == 0 ? 0 : (lower(*p)));
        if ((letter != u'a' && letter != u'd') || !sortableColumn(table, column)) return false;
        ++p;
        keys.push_back({column, uint8_t(letter == u'a' ? 0 : 1)});
    }
    return true;
}

// The simple form; false (with nothing built) when the text is not in it.
bool readSimple(TFReportRecord* record, const char16_t* text, std::vector<DraftKey>& keys) {
    std::vector<SimpleKey> columns;
    if (!readSimpleColumns(record->table, text, columns)) return false;
    for (const SimpleKey& key : columns) {
        TFAttrValue* expr = tfNewColumnRefExpr(record->exprContext, uint16_t(key.column));
        if (expr == nullptr) {
            freeDrafts(record, keys);
            return false;
        }
        keys.push_back({expr, key.order});
    }
    return true;
}

// The pieces of the text between commas outside parentheses and quotes.
std::vector<std::u16string> splitKeys(const char16_t* text) {
    std::vector<std::u16string> pieces(1);
    int depth = 0;
    char16_t quote = 0;
    for (const char16_t* p = text; *p != 0; ++p) {
        char16_t c = *p;
        if (quote != 0) {
            if (c == u'~' && p[1] != 0) {
                pieces.back() += c;
                c = *++p;
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            pieces.emplace_back();
            continue;
        }
        pieces.back() += c;
    }
    return pieces;
}

std::u16string trim(const std::u16string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

constexpr int16_t kMsgExpectingBitmap = 29;

// Keys compare texts, numbers, booleans, times, dates and decimals; a picture (or
// no value) has no order.
bool sortableType(uint16_t type) { return type != TF_TYPE_PICTURE && type != TF_TYPE_NONE; }

// A picture key is refused with "Expecting BITMAP expression." (other keys that do
// not compile are refused without a message), unless the report may not prompt.
void refusePictureKey(TFReportRecord* record) {
    if ((record->state2 & TF_STATE2_NO_USER_PROMPTS) != 0) return;
    char16_t* text = tfFormatMessage(record->heap, 0, kMsgExpectingBitmap);
    tfShowCompileError(text, record->messageTitle);
    zvshrPoolFree(record->heap, text);
}

// Compiles one key's expression; null when it does not compile.
TFAttrValue* compileKey(TFReportRecord* record, const std::u16string& text) {
    TFExprContext* ctx = record->exprContext;
    const char16_t* saved = ctx->text;
    ctx->text = text.c_str();
    char16_t error[TF_EXPR_ERROR_SIZE];
    TFAttrValue* expr = tfCompileExpr(ctx, TF_ATTR_ANY, false, error);
    ctx->text = saved;
    return expr;
}

// The keys of one comma-separated piece: an order word standing alone outside
// parentheses and quotes ends the key before it when what precedes it is an
// expression ("mod(id, 3) a id d" holds two keys); a key without one is ascending.
std::vector<TFSortKeyText> keysOfPiece(TFReportRecord* record, const std::u16string& piece) {
    std::vector<TFSortKeyText> keys;
    size_t start = 0;
    int depth = 0;
    char16_t quote = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i];
        if (quote != 0) {
            if (c == u'~') ++i;
            else if (c == quote) quote = 0;
            continue;
        }
        if (c == u'"' || c == u'\'') quote = c;
        else if (c == u'(') ++depth;
        else if (c == u')') --depth;
        if (depth != 0 || !isLetter(c) || i == 0 || !isBlank(piece[i - 1])) continue;
        size_t end = i;
        while (end < piece.size() && isLetter(piece[end])) ++end;
        const bool alone = end == piece.size() || isBlank(piece[end]);
        const int order = alone ? tfSortOrderOfWord(piece.c_str() + i, int(end - i)) : -1;
        const std::u16string before = trim(piece.substr(start, i - start));
        if (order >= 0 && !before.empty()) {
            if (TFAttrValue* probe = compileKey(record, before)) {
                tfFreeExpr(record->heap, probe);
                keys.push_back({before, uint8_t(order)});
                start = end;
            }
        }
        i = end - 1;
    }
    const std::u16string rest = trim(piece.substr(start));
    if (!rest.empty()) keys.push_back({rest, 0});
    return keys;
}

// The full form; false (with nothing built) when a key does not compile or has a
// type without an order. The texts of the keys go to `texts` when given; a picture
// key is refused aloud only when `prompt` is set.
bool readFull(TFReportRecord* record, const char16_t* text, std::vector<DraftKey>& keys,
              std::vector<TFSortKeyText>* texts, bool prompt) {
    for (const std::u16string& raw : splitKeys(text)) {
        for (const TFSortKeyText& key : keysOfPiece(record, trim(raw))) {
            TFAttrValue* expr = compileKey(record, key.expression);
            if (expr == nullptr || !sortableType(tfExprResultType(expr->expr))) {
                if (prompt && expr && tfExprResultType(expr->expr) == TF_TYPE_PICTURE) refusePictureKey(record);
                if (expr) tfFreeExpr(record->heap, expr);
                freeDrafts(record, keys);
                if (texts) texts->clear();
                return false;
            }
            keys.push_back({expr, key.order});
            if (texts) texts->push_back(key);
        }
    }
    return true;
}

} // namespace

int tfSortOrderOfWord(const char16_t* word, int length) {
    static const struct {
        const char* word;
        int code;
    } kWords[] = {{"a", 0},  {"ascending", 0}, {"asc", 0},  {"i", 0},  {"ai", 0}, {"d", 1},
                  {"descending", 1}, {"desc", 1}, {"di", 1}, {"s", 2}, {"as", 2}, {"ds", 3}};
    for (const auto& w : kWords)
        if (sameWord(word, length, w.word)) return w.code;
    return -1;
}

void tfFreeSortKeys(TFReportRecord* record, TFSortKey* keys, uint16_t count) {
    if (keys == nullptr) return;
    for (uint16_t i = 0; i < count; ++i) tfFreeExpr(record->heap, keys[i].expr);
    zvshrPoolFree(record->heap, keys);
}

bool tfSortKeyTexts(TFReportRecord* record, const char16_t* text, std::vector<TFSortKeyText>& keys) {
    keys.clear();
    if (record == nullptr || record->table == nullptr || record->exprContext == nullptr || text == nullptr)
        return false;
    const TFTableBlock* table = record->table;
    std::vector<SimpleKey> columns;
    if (readSimpleColumns(table, text, columns)) {
        for (const SimpleKey& key : columns) {
            const char16_t* name = table->columns[key.column].name;
            if (name) {
                keys.push_back({name, key.order});
                continue;
            }
            std::u16string numbered = u"#";
            for (char digit : std::to_string(key.column)) numbered.push_back(char16_t(digit));
            keys.push_back({numbered, key.order});
        }
        return true;
    }
    std::vector<DraftKey> drafts;
    const bool read = readFull(record, text, drafts, &keys, false);
    freeDrafts(record, drafts);
    return read;
}

int16_t tfParseSortSpec(TFReportRecord* record, const char16_t* text) {
    if (record == nullptr || record->table == nullptr || record->exprContext == nullptr) return -1;
    if (text == nullptr) {
        // Without a text the person is asked; a report without a window has no dialog.
        const TFDialogHooks* hooks = tfDialogHooks();
        char16_t* asked = hooks && hooks->sortText && record->window ? hooks->sortText(record) : nullptr;
        if (asked == nullptr) return -1;
        const int16_t result = tfParseSortSpec(record, asked);
        zvshrPoolFree(record->heap, asked);
        return result;
    }
    std::vector<DraftKey> keys;
    if (!readSimple(record, text, keys) && !readFull(record, text, keys, nullptr, true)) return -1;
    TFSortKey* block = nullptr;
    if (!keys.empty()) {
        block = static_cast<TFSortKey*>(
            zvshrPoolAlloc(record->heap, sizeof(TFSortKey) * keys.size(), record->groupTag));
        for (size_t i = 0; i < keys.size(); ++i) block[i] = {keys[i].expr, keys[i].order};
    }
    TFTableBlock* table = record->table;
    tfFreeSortKeys(record, table->sortKeys, table->sortKeyCount);
    table->sortKeys = block;
    table->sortKeyCount = uint16_t(keys.size());
    record->state1 |= TF_STATE1_SYNTAX_MODIFIED;
    return 1;
}

bool tfIsColumnSortSpec(const TFTableBlock* table, const char16_t* text) {
    std::vector<SimpleKey> columns;
    return table && text && readSimpleColumns(table, text, columns);
}
