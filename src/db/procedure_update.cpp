/*
 * Stored-procedure update of one row (procedure_update.h).
 */
#include "db/procedure_update.h"

#include <string>

#include "db/dbi.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/table_block.h"
#include "shr/list.h"
#include "db/update_context.h"
#include "db/update_send.h"
#include "db/update_site.h"
#include "db/update_statement.h"

namespace {

// Failures of the procedure form, in the string table.
constexpr int16_t kMsgNoProcedures = 3211;
constexpr int16_t kMsgArgumentKind = 3212;
constexpr int16_t kMsgArgumentColumn = 3213;
constexpr int16_t kMsgArgumentType = 3214;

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

// The bound values of the method's arguments, in order. False (with the interface's
// error written) for an argument that cannot be given.
bool bindArguments(TFUpdateContext* ctx, const TFUpdateMethod* method, TFDataBuffer* buffer, uint32_t row) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    ctx->binds.clear();
    static const TFTableColumn kUnused{};
    for (uint16_t i = 0; i < method->argCount; ++i) {
        const TFMethodArg& arg = method->args[i];
        if (arg.kind == TF_MARG_UNUSED) {
            tfBindValue(ctx, kUnused, nullptr);
            continue;
        }
        if (arg.kind != TF_MARG_COLUMN) {
            tfUpdateSetError(t, ZV_DBI_NOT_SUPPORTED, kMsgArgumentKind);
            return false;
        }
        if (arg.column == 0 || arg.column >= ctx->table->descriptorCount) {
            tfUpdateSetError(t, ZV_DBI_ERROR, kMsgArgumentColumn);
            return false;
        }
        const TFTableColumn& col = ctx->table->columns[arg.column];
        if (col.type == TF_COL_TIMESTAMP || tfIsBlobType(col.type)) {
            tfUpdateSetError(t, ZV_DBI_NOT_SUPPORTED, kMsgArgumentType);
            return false;
        }
        // The original is given only when asked for and kept; otherwise the current value.
        const bool original = arg.version == TF_MARG_ORIGINAL;
        const void* value = buffer->GetItemOriginal(row, arg.column, original);
        tfBindValue(ctx, col, value);
        buffer->ReleaseItem(arg.column, value);
    }
    return true;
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
    if (!bindArguments(ctx, method, buffer, row)) return TF_ROW_FAILED;
    ZVList* list = zvshrListCreate(ctx->site->heap(), 0);
    for (TFBoundValue& b : ctx->binds) zvshrListAppend(list, &b.bind);
    t->errorCode = 0;
    zvshrDbiCallProcedure(t, name, list, 0, nullptr, 0);
    zvshrListDestroy(list);
    ctx->binds.clear();
    // The server gives no count of the rows a procedure touched: a call that went
    // through counts as done.
    return t->errorCode == 0 ? TF_ROW_DONE : TF_ROW_FAILED;
}
