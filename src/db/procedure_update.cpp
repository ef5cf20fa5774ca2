/*
 * Stored-procedure update of one row (procedure_update.h).
 */
#include "db/procedure_update.h"

#include <string>
#include <vector>

#include "db/procedure_args.h"
#include "db/update_context.h"
#include "db/update_send.h"
#include "db/update_site.h"
#include "db/update_timestamp.h"
#include "host/db/dbi.h"
#include "host/shr/list.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"

namespace {

// Failures of the procedure form, in the string table.
constexpr int16_t kMsgNoProcedures = 3211;
constexpr int16_t kMsgRowChanged = 88;
constexpr int16_t kMsgKeyNotUnique = 89;

int statementType(char kind) { return kind == 'I' ? 2 : kind == 'D' ? 3 : 4; }

// Whether the interface can call procedures at all; a refusal is written as its error
// so that the row fails instead of passing on a stale count.
bool proceduresSupported(ZVDbiTransaction* t) {
    t->errorCode = 0;
    t->resultWord = 0;
    t->requestCode = ZV_DBI_REQ_PROCEDURES;
    zvshrDbiRequest(t);
    if (t->errorCode != 0) return false;
    if (t->resultWord != 0) return true;
    tfUpdateSetError(t, ZV_DBI_NOT_SUPPORTED, kMsgNoProcedures);
    return false;
}

// A procedure may touch several rows: one or more passes. A back end that counts
// nothing for a call (resultWord 0 after it) lets a call that went through pass.
bool callTouchedRows(TFUpdateContext* ctx) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    if (t->resultWord == 0) return true;
    int32_t count = 0;
    if (zvshrDbiRowCount(t, &count) != 0) return false;
    if (count >= 1) return true;
    tfUpdateSetEngineError(ctx, count == 0 ? kMsgRowChanged : kMsgKeyNotUnique);
    return false;
}

}  // namespace

int tfSpUpdateRow(TFUpdateContext* ctx, const TFUpdateMethod* method, TFDataBuffer* buffer, uint32_t row, char kind) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    tfUpdateEndBatch(ctx);   // the call prepares its own statement
    if (!proceduresSupported(t)) return TF_ROW_FAILED;
    const char16_t* name = method->text ? method->text : u"";
    ctx->text = u"execute " + std::u16string(name) + u" ";
    const int answer = ctx->site->statement(statementType(kind), ctx->text, ctx->updateBuffer, ctx->updateRow);
    if (answer == 1) {
        tfUpdateSetError(t, ZV_DBI_ERROR, 0);
        return TF_ROW_FAILED;
    }
    if (answer == 2) return TF_ROW_DONE;
    std::vector<TFSpOutput> outputs;
    if (!tfSpBuildArgs(ctx, method, buffer, row, outputs)) return TF_ROW_FAILED;
    ZVList* list = zvshrListCreate(ctx->site->heap(), 0);
    for (TFBoundValue& b : ctx->binds) zvshrListAppend(list, &b.bind);
    ZVList* outList = zvshrListCreate(ctx->site->heap(), 0);
    for (TFSpOutput& out : outputs) {
        out.column.valueBlock = out.block.data();
        zvshrListAppend(outList, &out.column);
    }
    t->errorCode = 0;
    zvshrDbiCallProcedure(t, name, list, 0, outList, 0);
    zvshrListDestroy(outList);
    zvshrListDestroy(list);
    ctx->binds.clear();
    if (t->errorCode != 0 || !callTouchedRows(ctx)) return TF_ROW_FAILED;
    if (!tfSpStoreOutArgs(ctx, method, buffer, row, outputs)) return TF_ROW_FAILED;
    // A changed row has a new version on the server; the next update compares with it.
    if (kind == 'U' && !tfUpdateNewTimestamp(ctx, buffer, row)) return TF_ROW_FAILED;
    return TF_ROW_DONE;
}
