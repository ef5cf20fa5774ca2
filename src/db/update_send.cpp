/*
 * Sending the generated statements of an update (update_send.h).
 */
#include "db/update_send.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/message_lookup.h"
#include "db/update_context.h"
#include "db/update_site.h"
#include "host/db/dbi.h"
#include "host/shr/datetime.h"
#include "host/shr/list.h"
#include "host/shr/wstr.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"

namespace {

constexpr int16_t kMsgRowChanged = 88;
constexpr int16_t kMsgKeyNotUnique = 89;
constexpr int16_t kMsgIdentityTooLarge = 3216;
constexpr int16_t kMsgIdentityNotStored = 3217;
constexpr int32_t kEngineErrorCode = -3;

int statementType(char kind) {
    switch (kind) {
    case 'S': return 1;
    case 'I': return 2;
    case 'D': return 3;
    default: return 4;
    }
}

void setError(ZVDbiTransaction* t, int32_t code, const char16_t* text) {
    t->errorCode = code;
    size_t i = 0;
    for (; text[i] && i + 1 < std::size(t->errorText); ++i) t->errorText[i] = text[i];
    t->errorText[i] = 0;
}

// Whether the next row may run the statement prepared for this one when its text is
// the same: runs of deletes do, and so do runs of updates and of inserts unless a
// server-made value is read or made after each row (that goes through the same
// connection). Re-preparing an identical text for every row would cost more than the
// row itself.
bool mayContinueBatch(const TFUpdateContext* ctx, char kind) {
    if (kind == 'D') return true;
    if (ctx->timestampColumn != 0) return false;
    return kind == 'U' || (kind == 'I' && ctx->identityColumn == 0);
}

// The bind list of the statement's values. Rows of one batch bind the same values
// (the same text has the same markers, filled from the same slots), so the list made
// for the batch's first row serves every row after it.
ZVList* bindListOf(TFUpdateContext* ctx) {
    if (ctx->batchBinds != nullptr && zvshrListCount(ctx->batchBinds) == ctx->binds.size()) return ctx->batchBinds;
    zvshrListDestroy(ctx->batchBinds);
    ctx->batchBinds = zvshrListCreate(ctx->site->heap(), 0);
    for (TFBoundValue& b : ctx->binds) zvshrListAppend(ctx->batchBinds, &b.bind);
    return ctx->batchBinds;
}

// Whether two statement texts are the same, compared as bytes (a text comparison
// would go unit by unit).
bool sameText(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

bool sendBound(TFUpdateContext* ctx, ZVDbiTransaction* t, char kind) {
    t->errorCode = 0;
    const bool sameStatement = !ctx->batchText.empty() && sameText(ctx->batchText, ctx->text);
    if (!sameStatement) {
        tfUpdateEndBatch(ctx);
        t->requestCode = ZV_DBI_REQ_PREPARE_TEXT;
        t->requestText = ctx->text;
        zvshrDbiRequest(t);
    }
    if (t->errorCode == 0) {
        t->requestCode = ZV_DBI_REQ_BIND_BLOCK;
        t->requestBlock = bindListOf(ctx);
        zvshrDbiRequest(t);
        t->requestBlock = nullptr;
    }
    if (t->errorCode == 0) {
        t->requestCode = ZV_DBI_REQ_EXECUTE;
        zvshrDbiRequest(t);
    }
    if (t->errorCode != 0 || !mayContinueBatch(ctx, kind)) {
        tfUpdateEndBatch(ctx);
        return t->errorCode == 0;
    }
    if (!sameStatement) ctx->batchText = ctx->text;
    return true;
}

// The memory form of a server-made value given as text, on the report's heap; null
// when the text does not fit the column's type.
void* valueFromText(ZVHeap* heap, const TFTableColumn& col, const char16_t* text) {
    const std::string s = zvshrUtf16ToUtf8(text);
    char* end = nullptr;
    switch (col.type) {
    case TF_COL_CHAR: return zvshrPoolStrDup(heap, text, 0);
    case TF_COL_LONG: {
        const long long v = std::strtoll(s.c_str(), &end, 10);
        if (*end || v < INT32_MIN || v > INT32_MAX) return nullptr;
        const int32_t x = int32_t(v);
        return tfItemValueNew(heap, &x, sizeof x);
    }
    case TF_COL_ULONG: {
        const long long v = std::strtoll(s.c_str(), &end, 10);
        if (*end || v < 0 || v > int64_t(UINT32_MAX)) return nullptr;
        const uint32_t x = uint32_t(v);
        return tfItemValueNew(heap, &x, sizeof x);
    }
    case TF_COL_NUMBER: {
        const double v = std::strtod(s.c_str(), &end);
        if (*end) return nullptr;
        return tfItemValueNew(heap, &v, sizeof v);
    }
    case TF_COL_REAL: {
        const float v = std::strtof(s.c_str(), &end);
        if (*end) return nullptr;
        return tfItemValueNew(heap, &v, sizeof v);
    }
    case TF_COL_DECIMAL: {
        TFDecimal d;
        if (zvshrDecimalFromTextPlaces(&d, text, col.places) != 0) return nullptr;
        return tfItemValueNew(heap, &d, sizeof d);
    }
    default: return nullptr;
    }
}


}  // namespace

void tfUpdateEndBatch(TFUpdateContext* ctx) {
    zvshrListDestroy(ctx->batchBinds);
    ctx->batchBinds = nullptr;
    if (ctx->batchText.empty()) return;
    ctx->batchText.clear();
    ZVDbiTransaction* t = ctx->holder.transaction;
    // Ending a batch reports nothing of its own: a row's failure stays the one reported.
    const int32_t code = t->errorCode;
    const std::u16string text = t->errorText;
    t->requestCode = ZV_DBI_REQ_END_BATCH;
    zvshrDbiRequest(t);
    setError(t, code, text.c_str());
}

void tfUpdateSetError(ZVDbiTransaction* t, int32_t code, int16_t messageId) {
    char16_t text[256];
    if (messageId == 0 || tfLoadString(messageId, text, 256) <= 0) text[0] = 0;
    setError(t, code, text);
}

void tfUpdateSetEngineError(TFUpdateContext* ctx, int16_t messageId) {
    tfUpdateSetError(ctx->holder.transaction, kEngineErrorCode, messageId);
}

int tfUpdateExecStatement(TFUpdateContext* ctx, char kind) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    const int answer = ctx->site->statement(statementType(kind), ctx->text, ctx->updateBuffer, ctx->updateRow);
    if (answer == 1) {
        // The owner stopped the statement: the update fails as a database error would.
        t->errorCode = ZV_DBI_ERROR;
        t->errorText[0] = 0;
        return TF_ROW_FAILED;
    }
    if (answer == 2) return TF_ROW_SKIPPED;
    if (ctx->bindStyle != 0) return sendBound(ctx, t, kind) ? TF_ROW_DONE : TF_ROW_FAILED;
    return tfTransExecuteSql(&ctx->holder, ctx->text.c_str()) ? TF_ROW_DONE : TF_ROW_FAILED;
}

bool tfUpdateCheckRowCount(TFUpdateContext* ctx) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    int32_t count = 0;
    if (zvshrDbiRowCount(t, &count) != 0) return false;
    if (count == 1) return true;
    tfUpdateSetEngineError(ctx, count == 0 ? kMsgRowChanged : kMsgKeyNotUnique);
    return false;
}

bool tfUpdateFetchIdentity(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    const uint32_t c = ctx->identityColumn;
    if (c == 0) return true;
    const void* current = buffer->GetItem(row, c);
    buffer->ReleaseItem(c, current);
    if (current != nullptr) return true;
    ZVDbiTransaction* t = ctx->holder.transaction;
    const TFTableColumn& col = ctx->table->columns[c];
    char16_t value[128];
    int found = 0;
    if (zvshrDbiIdentityValue(t, value, 128, 0, ctx->tableName.c_str(), ctx->columnNames[c].c_str(), col.places,
                              &found) != 0)
        return false;
    if (!found) return true;
    void* block = valueFromText(ctx->site->heap(), col, value);
    if (block == nullptr) {
        tfUpdateSetError(t, ZV_DBI_ERROR, kMsgIdentityTooLarge);
        return false;
    }
    if (!tfUpdateStoreServerValue(ctx, buffer, row, c, block)) {
        tfUpdateSetError(t, ZV_DBI_ERROR, kMsgIdentityNotStored);
        return false;
    }
    return true;
}

bool tfUpdateStoreServerValue(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, uint32_t column,
                              void* block) {
    TFReplacedItem item = tfRememberItem(buffer, row, column, ctx->table->columns[column].type);
    if (!buffer->SetItem(row, column, block)) return false;
    tfCountRowChange(buffer->cells(), item.row);
    ctx->replaced.push_back(std::move(item));
    ctx->site->serverValueStored(buffer, row, column);
    return true;
}
