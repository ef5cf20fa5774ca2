/*
 * Blob columns of one row, read and written by their own statements on the record.
 * The column and table names are quoted here part by part; the row's condition is
 * SQL the caller writes (its values through the literal writer).
 */
#include <cstdio>
#include <cstring>

#include "host/db/backend.h"
#include "host/db/dbi.h"
#include "host/db/value_convert.h"

namespace {

// "SELECT column FROM table" or "UPDATE table SET column = ?", with the condition.
// False with the record's error when a name is not a valid SQL name.
bool blobStatement(ZVDbiTransaction* t, const char16_t* column, const char16_t* table, const char16_t* where,
                   bool update, std::u16string& text, std::u16string* quotedColumnOut = nullptr) {
    std::u16string quotedColumn, quotedTable;
    if (zvshrDbiQuoteName(t, column, quotedColumn) != 0 || zvshrDbiQuoteName(t, table, quotedTable) != 0) return false;
    if (quotedColumnOut) *quotedColumnOut = quotedColumn;
    text = update ? u"UPDATE " + quotedTable + u" SET " + quotedColumn + u" = ?"
                  : u"SELECT " + quotedColumn + u" FROM " + quotedTable;
    if (where && *where) text += u" WHERE ", text += where;
    return true;
}

}  // namespace

int zvshrDbiSelectBlob(ZVDbiTransaction* t, ZVHeap* heap, ZVGroup group, const char16_t* column,
                       const char16_t* table, const char16_t* where, uint8_t** out) {
    *out = nullptr;
    std::u16string text;
    if (!blobStatement(t, column, table, where, false, text)) return t->errorCode;
    if (zvshrDbiPrepare(t, text.c_str(), 1) != 0 || zvshrDbiExecute(t, 1, nullptr) != 0) return t->errorCode;
    ZVDbiRecordState* s = t->state;
    ZVDbiFailure f;
    const bool row = s->cursor->fetch(s->cells, f);
    if (!row && f.code != 0) return zvdbiSetError(t, f.code, f.text);
    if (row && s->cells.size() == 1 && s->cells[0].kind != ZVDbiCellKind::Null) {
        const ZVDbiCell& c = s->cells[0];
        char scratch[64];
        const char* data = c.data;
        size_t size = c.size;
        if (c.kind == ZVDbiCellKind::Integer || c.kind == ZVDbiCellKind::Real) {
            size = size_t(c.kind == ZVDbiCellKind::Integer
                              ? std::snprintf(scratch, sizeof scratch, "%lld", (long long)c.integer)
                              : std::snprintf(scratch, sizeof scratch, "%.17g", c.real));
            data = scratch;
        }
        if (size > UINT32_MAX) return zvdbiSetError(t, ZV_DBI_ERROR, "The blob is too large.");
        auto* block = static_cast<uint8_t*>(zvshrPoolAlloc(heap, 4 + size, group));
        const uint32_t n = uint32_t(size);
        std::memcpy(block, &n, 4);
        if (size) std::memcpy(block + 4, data, size);
        *out = block;
    }
    s->cursor->close();
    return zvdbiSetOk(t);
}

int zvshrDbiUpdateBlob(ZVDbiTransaction* t, ZVHeap*, ZVGroup, const char16_t* column, const char16_t* table,
                       const char16_t* where, const uint8_t* data) {
    t->extraText.clear();
    std::u16string text, quotedColumn;
    if (!blobStatement(t, column, table, where, true, text, &quotedColumn)) return t->errorCode;
    // Kept for the caller's error text, cleared again when the value is stored.
    t->extraText = quotedColumn;
    if (zvshrDbiPrepare(t, text.c_str(), 1) != 0) return t->errorCode;
    ZVDbiRecordState* s = t->state;
    if (s->paramCount != 1) return zvdbiSetError(t, ZV_DBI_ERROR, "The blob's row condition may not hold placeholders.");
    ZVDbiParam p;
    if (data) {
        uint32_t n;
        std::memcpy(&n, data, 4);
        p.kind = ZVDbiCellKind::Bytes;
        p.text.assign(reinterpret_cast<const char*>(data + 4), n);
    }
    s->params[0] = std::move(p);
    if (zvshrDbiExecute(t, 0, nullptr) != 0) return t->errorCode;
    // The value belongs to one row: a condition that matched none stored nothing.
    const int64_t touched = s->cursor->rowsAffected();
    t->resultWord = touched == 0 ? 100 : 0;   // 100: no row was reached
    if (touched == 1) {
        t->extraText.clear();
        return zvdbiSetOk(t);
    }
    return zvdbiSetError(t, ZV_DBI_ERROR,
                         touched == 0 ? "The blob's row condition matches no row: nothing was stored."
                                      : "The blob's row condition matches " + std::to_string(touched) +
                                            " rows instead of one.");
}
