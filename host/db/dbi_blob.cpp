/*
 * Blob columns of one row, read and written by their own statements on the record,
 * and the name and date-time literal forms the blob sites use.
 */
#include <cstring>

#include "db/backend.h"
#include "db/dbi.h"
#include "db/value_convert.h"

namespace {

int failWith(ZVDbiTransaction* t, const char* text) {
    t->errorCode = ZV_DBI_ERROR;
    zvdbiUtf8ToUtf16(text, std::strlen(text), t->errorText, std::size(t->errorText));
    return t->errorCode;
}

std::u16string blobStatement(const char16_t* head, const char16_t* column, const char16_t* table,
                             const char16_t* where, bool update) {
    std::u16string text = head;
    if (update) text += table, text += u" SET ", text += column, text += u" = ?";
    else text += column, text += u" FROM ", text += table;
    if (where && *where) text += u" WHERE ", text += where;
    return text;
}

}  // namespace

int zvshrDbiDateTimeLiteral(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out) {
    return zvshrDbiDateLiteral(t, value, out);
}

int zvshrDbiFormatDateTime(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out) {
    return zvshrDbiDateLiteral(t, value, out);
}

int zvshrDbiQuoteName(ZVDbiTransaction* t, const char16_t* name, std::u16string& out) {
    if (zvshrDbiQuoteIdentifier(t, name, out) != 0) return t->errorCode;
    if (out.empty()) out = name ? name : u"";
    return 0;
}

int zvshrDbiSelectBlob(ZVDbiTransaction* t, ZVHeap* heap, ZVGroup group, const char16_t* column,
                       const char16_t* table, const char16_t* where, uint8_t** out) {
    *out = nullptr;
    const std::u16string text = blobStatement(u"SELECT ", column, table, where, false);
    if (zvshrDbiPrepare(t, text.c_str(), 1) != 0 || zvshrDbiExecute(t, 1, nullptr) != 0) return t->errorCode;
    ZVDbiRecordState* s = t->state;
    ZVDbiFailure f;
    const bool row = s->cursor->fetch(s->cells, f);
    if (!row && f.code != 0) {
        t->errorCode = f.code;
        zvdbiUtf8ToUtf16(f.text.data(), f.text.size(), t->errorText, std::size(t->errorText));
        return t->errorCode;
    }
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
        if (size > UINT32_MAX) return failWith(t, "The blob is too large.");
        auto* block = static_cast<uint8_t*>(zvshrPoolAlloc(heap, 4 + size, group));
        const uint32_t n = uint32_t(size);
        std::memcpy(block, &n, 4);
        if (size) std::memcpy(block + 4, data, size);
        *out = block;
    }
    s->cursor->close();
    t->errorCode = 0;
    t->errorText[0] = 0;
    return 0;
}

int zvshrDbiUpdateBlob(ZVDbiTransaction* t, ZVHeap*, ZVGroup, const char16_t* column, const char16_t* table,
                       const char16_t* where, const uint8_t* data) {
    const std::u16string text = blobStatement(u"UPDATE ", column, table, where, true);
    if (zvshrDbiPrepare(t, text.c_str(), 1) != 0) return t->errorCode;
    ZVDbiRecordState* s = t->state;
    if (s->paramCount != 1) return failWith(t, "The blob's row condition may not hold placeholders.");
    ZVDbiParam p;
    if (data) {
        uint32_t n;
        std::memcpy(&n, data, 4);
        p.kind = ZVDbiCellKind::Bytes;
        p.text.assign(reinterpret_cast<const char*>(data + 4), n);
    }
    s->params[0] = std::move(p);
    return zvshrDbiExecute(t, 0, nullptr);
}
