/*
 * Bringing back the row version after a write (update_timestamp.h). The reselect runs
 * on a further statement record of the update's connection, so the update's own
 * record keeps its rows-touched count and its prepared statement.
 */
#include "db/update_timestamp.h"

#include <cstring>
#include <string>
#include <vector>

#include "db/result_columns.h"
#include "db/update_context.h"
#include "db/update_send.h"
#include "db/update_site.h"
#include "db/update_statement.h"
#include "host/db/dbi.h"
#include "host/shr/list.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"

namespace {

constexpr int16_t kMsgVersionNotRead = 3225;
constexpr int16_t kMsgVersionNotStored = 3226;
constexpr int32_t kVersionBufferBytes = 32767 * 2;

// Stores the version text (null for null) into the timestamp item.
bool storeVersion(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, const char16_t* text) {
    void* block = text ? zvshrPoolStrDup(ctx->site->heap(), text, 0) : nullptr;
    if (tfUpdateStoreServerValue(ctx, buffer, row, ctx->timestampColumn, block)) return true;
    tfUpdateSetError(ctx->holder.transaction, ZV_DBI_ERROR, kMsgVersionNotStored);
    return false;
}

// The reselect's text: the version column of the row with the current key values.
// False when a key value cannot be written as a literal.
bool buildSelect(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    ctx->text = u"select " + ctx->timestampName + u" from " + ctx->tableName + u" where ";
    ctx->binds.clear();
    const TFTableBlock* table = ctx->table;
    for (uint16_t k = 0; k < table->keyCount; ++k) {
        const uint32_t c = table->keyColumns[k];
        if (k > 0) ctx->text += u"AND ";
        ctx->text += ctx->columnNames[c];
        if (buffer->IsItemNull(row, c, false)) {
            ctx->text += u" IS NULL ";
            continue;
        }
        ctx->text += u" = ";
        if (!tfAppendSqlValue(ctx, buffer, row, c, false, false)) return false;
        ctx->text += u' ';
    }
    return true;
}

// Runs the select on s and fetches the version into text (empty with *isNull set
// for a null version). False with s's error on an interface error or no row.
bool fetchVersion(ZVDbiTransaction* s, ZVHeap* heap, const std::u16string& select, std::u16string& text,
                  bool* isNull) {
    TFResultColumnSource source;
    source.type = TF_COL_TIMESTAMP;
    ZVDbiResultColumn column = tfResultColumnFor(source);
    // Room for the longest text a column describes: a version is compared whole, and
    // one that does not fit fails the fetch instead of being cut.
    column.bufferSize = kVersionBufferBytes;
    // Zeroed, so the text keeps a terminator whatever the fetch writes.
    std::vector<uint8_t> block(size_t(column.prefixSize + column.bufferSize) + sizeof(char16_t), 0);
    column.valueBlock = block.data();
    ZVList* list = zvshrListCreate(heap, 0);
    zvshrListAppend(list, &column);
    const bool fetched = zvshrDbiPrepare(s, select.c_str(), 1) == 0 && zvshrDbiExecute(s, 1, select.c_str()) == 0 &&
                         zvshrDbiFetch(s, list) == 0;
    zvshrListDestroy(list);
    if (!fetched) return false;
    int32_t indicator = 0;
    std::memcpy(&indicator, block.data(), sizeof indicator);
    *isNull = indicator < 0;
    std::u16string value(size_t(column.bufferSize) / sizeof(char16_t), u'\0');
    std::memcpy(value.data(), block.data() + column.prefixSize, value.size() * sizeof(char16_t));
    text = value.c_str();
    return true;
}

}  // namespace

bool tfUpdateReselectTimestamp(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    if (ctx->timestampColumn == 0) return true;
    ZVDbiTransaction* t = ctx->holder.transaction;
    if (!buildSelect(ctx, buffer, row)) {
        if (t->errorCode == 0) tfUpdateSetError(t, ZV_DBI_ERROR, kMsgVersionNotRead);
        return false;
    }
    ZVDbiTransaction* s = nullptr;
    if (zvshrDbiNewStatement(t, &s) != 0 || s == nullptr) return false;
    std::u16string text;
    bool isNull = false;
    const bool fetched = fetchVersion(s, ctx->site->heap(), ctx->text, text, &isNull);
    if (!fetched) {
        if (s->errorCode == ZV_DBI_END_OF_DATA || s->errorCode == 0) {
            // The row just written is not there under its key: its version is unknown.
            tfUpdateSetError(t, ZV_DBI_ERROR, kMsgVersionNotRead);
        } else {
            t->errorCode = s->errorCode;
            std::memcpy(t->errorText, s->errorText, sizeof t->errorText);
        }
    }
    zvshrDbiCloseCursor(s);
    zvshrDbiFreeStatement(s);
    if (!fetched) return false;
    return storeVersion(ctx, buffer, row, isNull ? nullptr : text.c_str());
}

bool tfUpdateNewTimestamp(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    if (ctx->timestampColumn == 0) return true;
    ZVDbiTransaction* t = ctx->holder.transaction;
    std::u16string version;
    if (zvshrDbiNewTimestamp(t, version) != 0) return false;
    const bool given = t->resultWord != 0;
    t->resultWord = 0;
    if (!given) return tfUpdateReselectTimestamp(ctx, buffer, row);
    return storeVersion(ctx, buffer, row, version.c_str());
}
