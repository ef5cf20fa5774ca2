/*
 * Arguments of a stored-procedure call (procedure_args.h).
 */
#include "db/procedure_args.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "db/result_columns.h"
#include "db/row_evaluation.h"
#include "db/update_context.h"
#include "db/update_send.h"
#include "db/update_statement.h"
#include "expr/attr_eval.h"
#include "expr/eval.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/gob_search.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/report_eval.h"

namespace {

// Failures of the procedure form, in the string table.
constexpr int16_t kMsgNoComputedField = 3212;
constexpr int16_t kMsgArgumentColumn = 3213;
constexpr int16_t kMsgArgumentType = 3214;
constexpr int16_t kMsgOutputNotStored = 3240;

// Whether the procedure gives the argument's value back (out and inout).
bool isOutput(const TFMethodArg& arg) { return arg.mode == TF_MARG_OUT || arg.mode == TF_MARG_INOUT; }

// Accepts the computed field whose name equals the argument's, ignoring case.
bool computeNamed(TFReportRecord*, TFObjectRecord* object, void* argument) {
    // The untyped argument is the name tfSpBuildArgs passes through tfFindGob; an object without a
    // name never matches.
    const auto* name = static_cast<const char16_t*>(argument);
    return object->name && _wcsicmp(object->name, name) == 0;
}

// Binds a text, or a null when the pointer is null. The text is copied into the bound value first
// because bind.value points into that copy, so the caller's string may be a temporary.
void bindText(TFUpdateContext* ctx, const std::u16string* text) {
    TFBoundValue& b = ctx->binds.add();
    b.bind.type = ZV_DBI_BIND_TEXT;
    if (text) b.text = *text;
    // Counted in characters, not bytes; -1 marks null, which keeps it apart from an empty text of
    // length 0.
    b.bind.length = text ? int32_t(b.text.size()) : -1;
    b.bind.value = b.text.c_str();
}

// The result column that receives an output of the column, with its block.
TFSpOutput outputFor(uint16_t argument, const TFTableColumn& col) {
    TFSpOutput out;
    out.argument = argument;
    TFResultColumnSource source;
    source.type = col.type;
    source.width = col.width;
    source.places = col.places;
    source.flags = col.flags;
    out.column = tfResultColumnFor(source);
    // The block holds the indicator prefix, then the value buffer. Zero-filled, it reads as an
    // empty or zero value rather than null until something is written to it.
    out.block.assign(size_t(out.column.prefixSize + out.column.bufferSize), 0);
    return out;
}

// The memory form of an output's value for the column type; false for null.
bool memoryForm(const TFSpOutput& out, uint8_t type, std::vector<uint8_t>& value) {
    int32_t indicator = 0;
    // Copied out rather than read through a cast, since the block is a plain byte array. A
    // negative indicator means null; for texts it is otherwise the length in bytes.
    std::memcpy(&indicator, out.block.data(), 4);
    if (indicator < 0) return false;
    const uint8_t* at = out.block.data() + out.column.prefixSize;
    if (tfIsTextType(type)) {   // char and the timestamp's version text
        // Limits the length to what the buffer holds beside a terminator: with a bufferSize of 22
        // and an indicator of 30, 15 characters are reported but only 22 / 2 - 1 = 10 are taken.
        const size_t chars = std::min(size_t(indicator) / 2, size_t(out.column.bufferSize) / 2 - 1);
        value.assign(at, at + chars * 2);
        // Two zero bytes make the one char16_t terminator.
        value.push_back(0);
        value.push_back(0);
        return true;
    }
    value.assign(at, at + tfItemValueFixedSize(type));
    return true;
}

}  // namespace

// Walks the arguments in order and clears both lists first, so nothing of an earlier row is sent
// again. On false the lists may be partly filled and must not be used for a call.
bool tfSpBuildArgs(TFUpdateContext* ctx, const TFUpdateMethod* method, TFDataBuffer* buffer, uint32_t row,
                   std::vector<TFSpOutput>& outputs) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    ctx->binds.clear();
    outputs.clear();
    static const TFTableColumn kUnused{};
    for (uint16_t i = 0; i < method->argCount; ++i) {
        const TFMethodArg& arg = method->args[i];
        switch (arg.kind) {
        // Only a column argument leaves the switch for the code below it; the other kinds bind
        // their value here and continue, so they never yield an output, whatever their mode.
        case TF_MARG_COLUMN: break;
        case TF_MARG_COMPUTE: {
            // The cast relies on the search being limited to TF_OBJ_COMPUTE objects. The
            // const_cast is harmless because computeNamed only reads the name.
            auto* field = reinterpret_cast<TFComputeRecord*>(
                tfFindGob(ctx->record, arg.columnName ? arg.columnName : const_cast<char16_t*>(u""), computeNamed,
                          TF_OBJ_COMPUTE));
            if (field == nullptr) {
                tfUpdateSetError(t, ZV_DBI_ERROR, kMsgNoComputedField);
                return false;
            }
            const std::u16string text = RowEvaluation(ctx->record, buffer, row).computeText(field);
            bindText(ctx, &text);
            continue;
        }
        case TF_MARG_EXPRESSION: {
            std::u16string text;
            // A missing expression or a failed evaluation binds null and the call goes on, unlike
            // a missing computed field, which fails the row.
            const bool have = arg.expr && RowEvaluation(ctx->record, buffer, row).expressionText(arg.expr, text);
            bindText(ctx, have ? &text : nullptr);
            continue;
        }
        default:   // unused: a null placeholder
            tfBindValue(ctx, kUnused, nullptr);
            continue;
        }
        // Column numbers start at 1 and end below descriptorCount: with a count of 5, columns 1 to
        // 4 pass. The check has to precede the indexing of the column array.
        if (arg.column == 0 || arg.column >= ctx->table->descriptorCount) {
            tfUpdateSetError(t, ZV_DBI_ERROR, kMsgArgumentColumn);
            return false;
        }
        const TFTableColumn& col = ctx->table->columns[arg.column];
        if (tfIsBlobType(col.type)) {
            tfUpdateSetError(t, ZV_DBI_NOT_SUPPORTED, kMsgArgumentType);
            return false;
        }
        // The original is given only when asked for and kept; otherwise the current value.
        const bool original = arg.version == TF_MARG_ORIGINAL;
        // The value is held until ReleaseItem, so no return may come between the two calls.
        const void* value = buffer->GetItemOriginal(row, arg.column, original);
        tfBindValue(ctx, col, value);
        buffer->ReleaseItem(arg.column, value);
        // An output argument still binds the item's value, so later arguments keep their
        // positions. The output records the argument's index i, not its place in this list:
        // outputs at arguments 0 and 2 are stored as 0 and 2.
        if (isOutput(arg)) outputs.push_back(outputFor(i, col));
    }
    return true;
}

// Stores all outputs or none: replaced items gather in a local list, which joins the context's
// list only once every output is in.
bool tfSpStoreOutArgs(TFUpdateContext* ctx, const TFUpdateMethod* method, TFDataBuffer* buffer, uint32_t row,
                      std::vector<TFSpOutput>& outputs) {
    std::vector<TFReplacedItem> replaced;
    bool ok = true;
    for (const TFSpOutput& out : outputs) {
        const uint32_t column = method->args[out.argument].column;
        const uint8_t type = ctx->table->columns[column].type;
        // Must come before PutItem, which overwrites the value being remembered.
        TFReplacedItem item = tfRememberItem(buffer, row, column, type);
        std::vector<uint8_t> value;
        const bool have = memoryForm(out, type, value);
        if (!buffer->PutItem(row, column, have ? value.data() : nullptr)) {
            ok = false;
            break;
        }
        // Added only after a successful store, so if the third of three outputs fails, just the
        // first two are put back.
        replaced.push_back(std::move(item));
    }
    if (!ok) {
        // Nothing of this call stays: the earlier outputs go back as well.
        tfPutBackItems(replaced);
        tfUpdateSetError(ctx->holder.transaction, ZV_DBI_ERROR, kMsgOutputNotStored);
        return false;
    }
    // From here on the context holds the old values, so a failure later in the update can still
    // restore them.
    for (TFReplacedItem& item : replaced) ctx->replaced.push_back(std::move(item));
    return true;
}
