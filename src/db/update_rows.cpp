/*
 * The update road (update_rows.h): the delete pass, the key-change pass and the change
 * pass over the primary and filter buffers, the commit or rollback, the status reset
 * and the failure report.
 */
#include "db/update_rows.h"

#include <initializer_list>

#include "base/format_message.h"
#include "db/clear_originals.h"
#include "db/db_error_report.h"
#include "db/procedure_args.h"
#include "db/procedure_update.h"
#include "db/query_mode.h"
#include "db/running_update.h"
#include "db/update_context.h"
#include "db/update_send.h"
#include "db/update_site.h"
#include "db/update_statement.h"
#include "db/ws_update.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/dependency_lists.h"
#include "model/jump_frame.h"
#include "model/blob_site_hooks.h"
#include "model/ink_site_hooks.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/data_buffer.h"
#include "rows/row_hooks.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

namespace {

constexpr int16_t kMsgUpdateFailed = 55;
constexpr int16_t kMsgNoUpdateCapability = 87;
constexpr int16_t kMsgNoUpdateCriterion = 110;
constexpr int16_t kMsgNoDeleteCriterion = 111;
constexpr int16_t kMsgNoInsertCriterion = 112;
constexpr int16_t kMsgDatabaseError = 145;
constexpr int16_t kMsgWebServiceUpdate = 3215;
constexpr int16_t kMsgRollbackFailed = 3270;
constexpr int16_t kMsgErrorTitle = 158;
constexpr int32_t kEngineErrorCode = -5;

enum Operation { kDelete = 0, kInsert = 1, kUpdate = 2 };

// Shows message id under the report's title or message 158, kept as the report's last
// error when asked; nothing of the report is touched once the box is up (the owner may
// end the report meanwhile).
void showMessage(TFUpdateSite* site, int16_t id, bool keepAsLastError) {
    ZVHeap* heap = site->heap();
    char16_t* message = tfFormatMessage(heap, 0, id);
    if (keepAsLastError) site->setLastError(-1, message);
    PFPrompt box;
    box.text = message;
    zvshrPoolFree(heap, message);
    if (!site->promptsAllowed()) return;
    const char16_t* title = site->title();
    if (title == nullptr || *title == 0) {
        char16_t* fallback = tfFormatMessage(heap, 0, kMsgErrorTitle);
        box.title = fallback;
        zvshrPoolFree(heap, fallback);
    } else {
        box.title = title;
    }
    box.style = MB_TASKMODAL | MB_ICONEXCLAMATION | MB_OK;
    pfPrompt(box);
}

// An engine-detected failure of the update (no criterion for a procedure table): the
// event carries code -5.
void reportUpdateError(TFUpdateContext* ctx, int16_t id) {
    tfUpdateSetEngineError(ctx, id);
    ZVHeap* heap = ctx->site->heap();
    char16_t* message = tfFormatMessage(heap, 0, id);
    tfReportDbError(ctx->site, {kEngineErrorCode, message, ctx->text.c_str(), ctx->updateBuffer, ctx->updateRow});
    zvshrPoolFree(heap, message);
}

// The failure report at the end of a failed update: the rollback of the engine's own
// transaction (with a host transaction the cursor is only closed: the outcome is the
// host's), then message 55, or the rollback's failure too when it failed, on the
// database-failure road.
void reportDbError(TFUpdateContext* ctx) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    TFUpdateSite* site = ctx->site;
    ZVHeap* heap = site->heap();
    const int32_t code = t->errorCode;
    const std::u16string why = t->errorText;   // the rollback sets the record's error anew
    std::u16string rollbackWhy;
    if (ctx->ownTransaction) {
        if (!tfTransRollback(&ctx->holder)) rollbackWhy = t->errorText[0] ? t->errorText : u"?";
    } else {
        zvshrDbiCloseCursor(t);
    }
    char16_t* message = rollbackWhy.empty()
                            ? tfFormatMessage(heap, 0, kMsgUpdateFailed, {why, ctx->text})
                            : tfFormatMessage(heap, 0, kMsgRollbackFailed, {why, rollbackWhy, ctx->text});
    tfReportDbError(site, {code, message, ctx->text.c_str(), ctx->updateBuffer, ctx->updateRow, kMsgDatabaseError});
    zvshrPoolFree(heap, message);
}

bool isStoredProcedureTable(const TFTableBlock* table) {
    return table->updateTable && _wcsicmp(table->updateTable, u"Stored Procedure") == 0;
}

// One row of one operation; TF_ROW_DONE or TF_ROW_FAILED.
int dispatch(TFUpdateContext* ctx, Operation op, TFDataBuffer* buffer, uint32_t row) {
    const TFUpdateMethod* method = ctx->table->methods[op];
    if (method == nullptr && ctx->storedProcedureTable) {
        static constexpr int16_t ids[] = {kMsgNoDeleteCriterion, kMsgNoInsertCriterion, kMsgNoUpdateCriterion};
        reportUpdateError(ctx, ids[op]);
        return TF_ROW_FAILED;
    }
    if (method != nullptr && method->type == TF_METHOD_SP) {
        static constexpr char kinds[] = {'D', 'I', 'U'};
        return tfSpUpdateRow(ctx, method, buffer, row, kinds[op]);
    }
    if (method != nullptr && method->type != TF_METHOD_SQL) {
        // Web-service updates are not made here: the row must not pass as written
        // when no call was made.
        tfUpdateSetError(ctx->holder.transaction, ZV_DBI_NOT_SUPPORTED, kMsgWebServiceUpdate);
        return TF_ROW_FAILED;
    }
    switch (op) {
    case kDelete: return tfSqlDelete(ctx, buffer, row);
    case kInsert: return tfSqlInsert(ctx, buffer, row);
    default: return tfSqlUpdate(ctx, buffer, row);
    }
}

// One pass: the rows of the buffers of `kinds` whose status `wanted` picks, in buffer
// order, each handed to `send` (buffer, row from 0, status) with the update row and
// buffer set, and marked sent after it went. False at the first row that fails.
template <typename Wanted, typename Send>
bool sendRows(TFUpdateContext* ctx, std::initializer_list<int> kinds, Wanted wanted, Send send) {
    for (int kind : kinds) {
        TFDataBuffer* buffer = tfBufferByKind(ctx->table, kind);
        if (buffer == nullptr) continue;
        ctx->updateBuffer = kind;
        for (uint32_t i = 0; i < buffer->rowCount(); ++i) {
            TFRowTrailer& trailer = buffer->row(i)->trailer;
            if (!wanted(trailer.status)) continue;
            ctx->updateRow = i + 1;
            if (!send(buffer, i, trailer.status)) return false;
            trailer.status |= TF_ROW_SENT;
        }
    }
    tfUpdateEndBatch(ctx);
    return true;
}

// Deleted rows that came from the database (new ones never reached it).
bool deletePass(TFUpdateContext* ctx) {
    return sendRows(
        ctx, {TF_BUFFER_DELETE}, [](uint16_t status) { return !(status & TF_ROW_NEW); },
        [ctx](TFDataBuffer* buffer, uint32_t row, uint16_t) {
            if (dispatch(ctx, kDelete, buffer, row) != TF_ROW_DONE) return false;
            ctx->deleted++;
            return true;
        });
}

// Retrieved rows whose key changed, deleted by their original key to be inserted
// again by the change pass (counted there).
bool keyChangePass(TFUpdateContext* ctx) {
    return sendRows(
        ctx, {TF_BUFFER_PRIMARY, TF_BUFFER_FILTER},
        [](uint16_t status) { return (status & TF_ROW_KEY_CHANGED) && !(status & TF_ROW_NEW); },
        [ctx](TFDataBuffer* buffer, uint32_t row, uint16_t) {
            return dispatch(ctx, kDelete, buffer, row) == TF_ROW_DONE;
        });
}

// The row's changed table-blob objects and inks written after its statement went,
// the statement run first when rows share one.
bool storeBlobs(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    const bool blobs = tfHasTableBlobs(ctx->record), inks = tfHasInkPictures(ctx->record);
    if (!blobs && !inks) return true;
    tfUpdateEndBatch(ctx);
    if (blobs && tfBlobStoreRow(ctx->record, ctx->holder.transaction, buffer, row, 0, &ctx->text) != 1) return false;
    return !inks || tfInkStoreRow(ctx->record, ctx->holder.transaction, buffer, row, 0, &ctx->text) == 1;
}

// Modified rows: new ones inserted, retrieved ones updated (or inserted again after
// the key-change pass deleted them).
bool changePass(TFUpdateContext* ctx) {
    return sendRows(
        ctx, {TF_BUFFER_PRIMARY, TF_BUFFER_FILTER}, [](uint16_t status) { return (status & TF_ROW_MODIFIED) != 0; },
        [ctx](TFDataBuffer* buffer, uint32_t row, uint16_t status) {
            if (status & TF_ROW_NEW) {
                if (dispatch(ctx, kInsert, buffer, row) != TF_ROW_DONE || !storeBlobs(ctx, buffer, row)) return false;
                ctx->inserted++;
                return true;
            }
            const bool reinsert = !ctx->keyInPlace && (status & TF_ROW_KEY_CHANGED);
            if (dispatch(ctx, reinsert ? kInsert : kUpdate, buffer, row) != TF_ROW_DONE || !storeBlobs(ctx, buffer, row))
                return false;
            ctx->updated++;
            return true;
        });
}

void clearSentMarks(TFTableBlock* table) {
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        TFDataBuffer* buffer = tfBufferByKind(table, kind);
        if (buffer == nullptr) continue;
        for (uint32_t i = 0; i < buffer->rowCount(); ++i) buffer->row(i)->trailer.status &= uint16_t(~TF_ROW_SENT);
    }
}

}  // namespace

int32_t tfUpdateSqlRun(TFUpdateContext* ctx, bool keepStatuses) {
    ctx->deleted = ctx->inserted = ctx->updated = 0;
    ctx->storedProcedureTable = isStoredProcedureTable(ctx->table);
    bool ok = false;
    try {
        ok = deletePass(ctx);
        if (ok && !ctx->keyInPlace) ok = keyChangePass(ctx);
        if (ok) ok = changePass(ctx);
    } catch (const TFJump&) {
        throw;   // the report is gone: nothing of it may be touched
    } catch (...) {
        // An update that cannot go on (out of memory, an item value that cannot be
        // read back) ends here: the rows keep their changes and nothing sent stands.
        tfUpdateEndBatch(ctx);
        if (ctx->ownTransaction)
            tfTransRollback(&ctx->holder);
        else
            zvshrDbiCloseCursor(ctx->holder.transaction);
        clearSentMarks(ctx->table);
        tfPutBackItems(ctx->replaced);
        throw;
    }
    tfUpdateEndBatch(ctx);   // a failed pass may leave its run open
    if (ok && ctx->ownTransaction) ok = tfTransCommit(&ctx->holder);
    int32_t answer = TF_UPDATE_DONE;
    if (ok) {
        if (!keepStatuses) tfClearOriginalValuesBody(ctx->record);
        // What shows a row's state (ISROWMODIFIED reads every column) shows the new one.
        tfInvalidateColumnDependents(ctx->record);
    } else {
        reportDbError(ctx);
        clearSentMarks(ctx->table);
        tfPutBackItems(ctx->replaced);
        ctx->deleted = ctx->inserted = ctx->updated = 0;
        answer = TF_UPDATE_FAILED;
    }
    ctx->updateRow = 0;
    ctx->updateBuffer = 0;
    ctx->site->counts(ctx->inserted, ctx->updated, ctx->deleted);
    return answer;
}

int32_t tfUpdateRows(TFUpdateSite* site, TFReportRecord* record, bool keepStatuses, bool skipAccept) {
    TFTableBlock* table = record ? record->table : nullptr;
    if (table == nullptr) return TF_UPDATE_FAILED;
    const bool hasMethods = table->methods[0] || table->methods[1] || table->methods[2];
    if ((table->updateTable == nullptr || *table->updateTable == 0) && !hasMethods) {
        showMessage(site, kMsgNoUpdateCapability, false);
        return TF_UPDATE_FAILED;
    }
    const bool webService = tfHasWSUpdateMethods(record);
    // The edits pending in the reports that show these rows are part of them.
    if (!skipAccept && (!tfAcceptText(record) || !tfAcceptTextInSharers(record))) return TF_UPDATE_FAILED;
    // In query mode the rows to send are the data rows kept aside: they are shown for
    // the update, and the criteria again afterwards.
    if (record->state1 & TF_STATE1_QUERYMODE) {
        if (!tfQuerySwitch(record, false)) return TF_UPDATE_FAILED;
        const int32_t answer = tfUpdateRows(site, record, keepStatuses, true);
        if (zvshrLiveContains(record)) tfQuerySwitch(record, false);
        return answer;
    }
    if (site->updateStart() != 0) return TF_UPDATE_REFUSED;
    if (!tfTableRowsOf(record)) return TF_UPDATE_FAILED;
    // Changes sent to web-service methods need no transaction: each call stands alone.
    if (webService) return tfWSUpdateRun(record, site, keepStatuses);

    TFUpdateContext ctx;
    ctx.record = record;
    ctx.table = table;
    ctx.site = site;
    // Released also when an event handler destroyed the report and the update leaves
    // through its jump frame.
    struct Release {
        TFUpdateContext& ctx;
        ~Release() {
            if (ctx.ownTransaction) tfReleaseTransaction(&ctx.holder);
        }
    } release{ctx};
    // Its row and buffer are the host's to read from inside the update's events.
    TFRunningUpdate running(record, &ctx);
    int32_t answer = TF_UPDATE_FAILED;
    if (tfUpdatePrepare(&ctx)) {
        answer = tfUpdateSqlRun(&ctx, keepStatuses);
    } else if (ctx.holder.transaction) {
        // A transaction but the work could not begin (a begin that failed, a name that
        // is no SQL name): reported as any failed update.
        reportDbError(&ctx);
        site->counts(0, 0, 0);
    }
    return answer;
}
