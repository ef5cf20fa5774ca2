/*
 * The data( block. Values fill the data columns of the table (those that hold
 * retrieved data: not computed, not binary) row by row; each value is kept in the
 * memory form of its column's type on the report heap, null as a null slot. Numbers
 * are read locale-free: definition text always writes "." as the decimal point, so
 * the same text gives the same rows whatever the regional settings say.
 */
#include "definition/data_block.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "base/operator_token.h"
#include "host/shr/datetime.h"
#include "host/shr/datetime_readers.h"
#include "host/shr/decimal.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

// A copy of `size` bytes on the report heap.
void* keep(TFParseContext* ctx, const void* bytes, size_t size) {
    void* block = zvshrPoolAlloc(ctx->heap, size, ctx->recordGroup);
    std::memcpy(block, bytes, size);
    return block;
}

// The number's text as ASCII, the sign joined; empty when it is not plain ASCII.
std::string asciiNumber(const char16_t* text, bool negative) {
    std::string s = negative ? "-" : "";
    for (const char16_t* p = text; *p; ++p) {
        if (*p > 0x7F) return {};
        s.push_back(char(*p));
    }
    if (!s.empty() && (s.back() == 'D' || s.back() == 'd')) s.pop_back();   // decimal suffix
    return s;
}

// The memory form of a number for the column's type; null for a type that keeps no
// numbers or a text out of the type's range. `ok` is false for a malformed number.
void* numberValue(TFParseContext* ctx, uint8_t type, const std::string& s, bool& ok) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    switch (type) {
    case TF_COL_NUMBER:
    case TF_COL_REAL: {
        double d = 0;
        auto r = std::from_chars(first, last, d);
        ok = r.ec == std::errc() && r.ptr == last;
        if (!ok) return nullptr;
        if (type == TF_COL_NUMBER) return keep(ctx, &d, sizeof d);
        float f = float(d);
        return keep(ctx, &f, sizeof f);
    }
    case TF_COL_LONG: {
        int32_t n = 0;
        auto r = std::from_chars(first, last, n);
        ok = r.ec == std::errc() && r.ptr == last;
        return ok ? keep(ctx, &n, sizeof n) : nullptr;
    }
    case TF_COL_ULONG: {
        uint32_t n = 0;
        auto r = std::from_chars(first, last, n);
        ok = r.ec == std::errc() && r.ptr == last;
        return ok ? keep(ctx, &n, sizeof n) : nullptr;
    }
    case TF_COL_DECIMAL: {
        std::u16string text(s.begin(), s.end());
        TFDecimal d{};
        ok = zvshrDecimalFromText(&d, text.c_str()) == 0;
        return ok ? keep(ctx, &d, sizeof d) : nullptr;
    }
    default:
        return nullptr;   // a column of another type keeps no number
    }
}

// One value for a column of the type: true and the slot (null for null), or false
// when no value is next.
bool readValue(TFParseContext* ctx, uint8_t type, void*& slot) {
    ZVLexer* lx = ctx->lexer;
    slot = nullptr;
    if (ZVRefString* s = zvshrLexNextToken(lx, ZV_TOKEN_STRING)) {
        if (type == TF_COL_CHAR || type == TF_COL_TIMESTAMP)
            slot = keep(ctx, s->text, (wcslen(s->text) + 1) * sizeof(char16_t));
        zvshrRefStringRelease(ctx->heap, s);
        return true;
    }
    if (ZVRefString* w = zvshrLexNextToken(lx, ZV_TOKEN_WORD)) {
        bool isNull = _wcsicmp(w->text, u"null") == 0;
        if (!isNull) {
            zvshrLexPushBack(lx, w, ZV_TOKEN_WORD);
            return false;
        }
        zvshrRefStringRelease(ctx->heap, w);
        return true;
    }
    static const int dateClasses[] = {ZV_TOKEN_DATE, ZV_TOKEN_TIME, ZV_TOKEN_DATETIME};
    for (int cls : dateClasses) {
        ZVRefString* d = zvshrLexNextToken(lx, cls);
        if (!d) continue;
        int kind = type == TF_COL_DATE ? ZV_DATETIME_KIND_DATE
                 : type == TF_COL_TIME ? ZV_DATETIME_KIND_TIME : ZV_DATETIME_KIND_DATETIME;
        TFDateTime value{};
        bool isDateType = type == TF_COL_DATETIME || type == TF_COL_DATE || type == TF_COL_TIME;
        bool parsed = isDateType && zvshrReadDataBlockDateTime(&value, d->text, kind) == ZV_DATETIME_OK;
        zvshrRefStringRelease(ctx->heap, d);
        if (parsed) slot = keep(ctx, &value, sizeof value);
        return !isDateType || parsed;
    }
    bool negative = tfAcceptOperatorToken(lx, ctx->heap, u"-");
    if (!negative && zvshrLexPeekClass(lx) == ZV_TOKEN_OPERATOR) return false;
    for (int cls : {ZV_TOKEN_INTEGER, ZV_TOKEN_REAL, ZV_TOKEN_DECIMAL}) {
        ZVRefString* n = zvshrLexNextToken(lx, cls);
        if (!n) continue;
        std::string text = asciiNumber(n->text, negative);
        zvshrRefStringRelease(ctx->heap, n);
        bool ok = true;
        slot = numberValue(ctx, type, text, ok);
        return ok;
    }
    return false;
}

// The data columns: not computed, not binary.
std::vector<uint16_t> dataColumns(const TFTableBlock* table) {
    std::vector<uint16_t> columns;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        const TFTableColumn& column = table->columns[c];
        if (column.computeText || column.type == TF_COL_BLOB || column.type == TF_COL_BLOB2) continue;
        columns.push_back(c);
    }
    return columns;
}

} // namespace

int tfParseDataBlock(TFParseContext* ctx) {
    TFTableBlock* table = ctx->record->table;
    if (!table) return 1;
    std::vector<uint16_t> columns = dataColumns(table);
    if (columns.empty()) return 0;
    std::vector<TFDefinitionRow> rows(table->definitionRows, table->definitionRows + table->definitionRowCount);
    size_t at = 0;   // index of the next data column
    while (zvshrLexPeekClass(ctx->lexer) != ZV_TOKEN_CLOSE) {
        if (at == 0) {
            auto* items = static_cast<void**>(zvshrPoolAlloc(ctx->heap, sizeof(void*) * table->descriptorCount, ctx->recordGroup));
            rows.push_back(TFDefinitionRow{items});
        }
        uint16_t column = columns[at];
        if (!readValue(ctx, table->columns[column].type, rows.back().items[column])) return 1;
        tfAcceptOperatorToken(ctx->lexer, ctx->heap, u",");
        at = (at + 1) % columns.size();
    }
    if (rows.size() == table->definitionRowCount) return 0;
    auto* kept = static_cast<TFDefinitionRow*>(zvshrPoolAlloc(ctx->heap, sizeof(TFDefinitionRow) * rows.size(), ctx->recordGroup));
    for (size_t i = 0; i < rows.size(); ++i) kept[i] = rows[i];
    zvshrPoolFree(ctx->heap, table->definitionRows);
    table->definitionRows = kept;
    table->definitionRowCount = uint32_t(rows.size());
    return 0;
}
