/*
 * The web-service update: the delete pass, the change pass over the primary and
 * filter buffers, the arguments made from the rows' items, the out arguments written
 * back, and the statuses of the rows that were done.
 */
#include "db/ws_update.h"

#include <string>

#include "db/clear_originals.h"
#include "db/row_evaluation.h"
#include "db/update_site.h"
#include "db/ws_arguments.h"
#include "db/ws_binding.h"
#include "db/ws_error_report.h"
#include "db/ws_types.h"
#include "expr/eval_aggregate.h"
#include "expr/expr_node.h"
#include "expr/values.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/gob_search.h"
#include "platform/automation.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_cells.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"

namespace {

// Sends the changed rows of a report to its web-service methods, one call for each row: deleted
// rows first, then those of the primary buffer and then those of the filter buffer. For each row,
// send opens the operation's call, sets the arguments, invokes the method and writes the out
// arguments back, after which the pass marks the row TF_ROW_SENT. The first failure ends the
// passes, but settle runs in either case and uses the marks to tell the rows that were done from
// the rest. Counts and failure text collect in the WSUpdate object until tfWSUpdateRun hands them
// to the update site.
constexpr int32_t kFailed = -17;
// The values index the table's methods, kCallOf, kWordOf and opened_, so the order here and in
// those arrays must stay the same. A delete, for example, is method 0 of the table but call 3 of
// the binding.
enum Operation { kDelete = 0, kInsert = 1, kUpdate = 2 };
// The binding's call of each operation (0 is the retrieve's).
constexpr int32_t kCallOf[] = {3, 1, 2};
constexpr const char16_t* kWordOf[] = {u"Delete", u"Insert", u"Update"};

// Serves a single run: the counts, the opened_ flags and the failure text start empty and are not
// reset between passes.
class WSUpdate {
public:
    // The record must not be null, and the passes also need its table; tfHasWSUpdateMethods
    // answers false when either is missing.
    WSUpdate(TFReportRecord* record) : record_(record), table_(record->table), binding_(tfWSBindingOf(record)) {}

    bool deletePass();
    bool changePass(int kind);
    void settle(bool ok, bool keepStatuses);
    // Each counts rows whose call succeeded, so after a failure they still tell how much was done.
    uint32_t inserted = 0, updated = 0, deleted = 0;

private:
    // Answers null both for an operation without a method and for one whose method is not a
    // web-service one.
    const TFWebServiceSource* sourceOf(Operation op) const {
        const TFUpdateMethod* m = table_->methods[op];
        return m && m->type == TF_METHOD_WS ? m->webService : nullptr;
    }
    // Must hold before send is called, because setArguments goes through the method and its source
    // without testing them.
    bool canSend(Operation op) const {
        const TFWebServiceSource* s = sourceOf(op);
        return s && s->methodDefinition && s->methodDefinition[0];
    }
    TFWSMethodCall* open(Operation op);
    int32_t send(Operation op, TFDataBuffer* buffer, uint32_t row);
    int32_t setArguments(Operation op, TFWSMethodCall* call, TFDataBuffer* buffer, uint32_t row);
    int32_t setArgFromItem(TFWSMethodCall* call, uint8_t columnType, int32_t position, int32_t code,
                           const void* value);
    int32_t setArgFromExpression(TFWSMethodCall* call, TFDataBuffer* buffer, uint32_t row, int32_t position,
                                 int32_t code, TFAttrValue* expression);
    void readOutArguments(Operation op, TFWSMethodCall* call, TFDataBuffer* buffer, uint32_t row);
    // Always answers false, so a pass can report and fail in one statement. Rows are numbered from
    // 1 here, and 0 stands for a failure to connect, which belongs to no row. The text is the
    // given reason, else the call's last exception, else empty.
    bool report(Operation op, const char16_t* word, uint32_t row, const TFDataBuffer* buffer, TFWSMethodCall* call,
                const char16_t* why = nullptr) {
        const TFWebServiceSource* s = sourceOf(op);
        const char16_t* location = tfWSSourceLocation(s);
        const std::u16string message = why                                   ? std::u16string(why)
                                       : call && call->lastException() ? *call->lastException()
                                                                        : u"";
        failureText = message;
        tfReportWSError(record_, word, int32_t(row), buffer ? buffer->GetBufferName() : u"Primary", location,
                        s && s->method ? s->method : u"", message.c_str());
        return false;
    }

    TFReportRecord* record_;
    TFTableBlock* table_;
    TFWSBinding* binding_;
    // Set only after connecting and preparing have succeeded, so the work is done once for each
    // operation in a run.
    bool opened_[3] = {};

public:
    std::u16string failureText;
};

TFWSMethodCall* WSUpdate::open(Operation op) {
    TFWSMethodCall* call = tfWSOperation(binding_, kCallOf[op]);
    // A call that the binding already holds is not enough: without the flag it has not been
    // connected in this run, so it goes through the steps below again.
    if (opened_[op] && call) return call;
    if (call == nullptr) call = binding_->NewMethodCall(kCallOf[op]);
    const TFWebServiceSource* source = sourceOf(op);
    // The settings of the retrieve's call are taken over before the engine is loaded and
    // connected, so that those steps already run with them.
    if (TFWSMethodCall* retrieve = tfWSOperation(binding_, 0)) call->CopySettings(*retrieve);
    if (source == nullptr || source->assembly == nullptr || source->assembly[0] == 0) {
        report(op, u"Connect", 0, nullptr, call, u"The web-service method names no proxy file.");
        return nullptr;
    }
    // Each step runs only when the one before it answered 0. On a failure no reason is passed, so
    // the report takes the text from the call's last exception.
    if (tfLoadWSEngine(call, source) != 0 || call->Connect(source->methodDefinition) != 0 || call->Prepare() != 0) {
        report(op, u"Connect", 0, nullptr, call);
        return nullptr;
    }
    opened_[op] = true;
    return call;
}

// The column type decides how the value's memory is read, and the code decides which form is sent.
// The value must not be null; setArguments calls this only for items that have one.
int32_t WSUpdate::setArgFromItem(TFWSMethodCall* call, uint8_t columnType, int32_t position, int32_t code,
                                 const void* value) {
    // The range relies on the integer codes being contiguous, from TF_WS_BYTE (0) to TF_WS_UINT64
    // (7). A code of -1, for a name not in the list, falls outside it.
    const bool integerCode = code >= TF_WS_BYTE && code <= TF_WS_UINT64;
    switch (columnType) {
    case TF_COL_CHAR:
        return call->SetArgString(position, static_cast<const char16_t*>(value));
    case TF_COL_NUMBER: {
        const double v = *static_cast<const double*>(value);
        return integerCode || code == TF_WS_SINGLE || code == TF_WS_BOOLEAN ? tfWSSetNumberArg(call, position, code, v)
                                                                            : call->SetArgDouble(position, v);
    }
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME:
        return tfWSSetDateTimeArg(call, position, *static_cast<const TFDateTime*>(value));
    case TF_COL_DECIMAL: {
        const int32_t answer = tfWSSetDecimalArg(call, position, code, *static_cast<const TFDecimal*>(value));
        // An answer of 1 is turned into 0 because setArguments takes any other number than 0 as a
        // failure and would stop the row.
        return answer == 1 ? 0 : answer;
    }
    case TF_COL_REAL:
        return call->SetArgSingle(position, *static_cast<const float*>(value));
    case TF_COL_LONG:
    case TF_COL_ULONG: {
        // A double holds every 32-bit integer exactly, signed or unsigned, so nothing is lost on
        // the way to the number setter.
        const double v = columnType == TF_COL_LONG ? double(*static_cast<const int32_t*>(value))
                                                   : double(*static_cast<const uint32_t*>(value));
        // Just the value 1 is sent as true; 0, 2 and -1 all go as false.
        if (code == TF_WS_BOOLEAN) return call->SetArgBoolean(position, v == 1.0);
        if (!integerCode) return 0;
        return tfWSSetNumberArg(call, position, code, v);
    }
    default:
        return 0;
    }
}

// Accepts the computed field whose name equals the argument's, ignoring case.
bool computeNamed(TFReportRecord*, TFObjectRecord* object, void* name) {
    // Objects without a name are passed over before the comparison, which needs two strings.
    return object->name && _wcsicmp(object->name, static_cast<const char16_t*>(name)) == 0;
}

// The value is evaluated for the row and set in the form the parameter's type takes;
// a number and a decimal each serve the other's parameters. A null leaves the
// argument unset as a null item does.
int32_t WSUpdate::setArgFromExpression(TFWSMethodCall* call, TFDataBuffer* buffer, uint32_t row, int32_t position,
                                       int32_t code, TFAttrValue* expression) {
    RowEvaluation evaluation(record_, buffer, row);
    const TFEvalContext ctx = evaluation.context();
    const TFExprNode* node = RowEvaluation::nodeOf(expression);
    // The type of an aggregate is asked for with the row's context, that of any other expression
    // from the node alone. It decides below whether the value is computed as a decimal or as a
    // double.
    const uint16_t type = tfEvalIsAggregate(node) ? tfEvalAggregateType(node, &ctx) : tfExprResultType(node);
    switch (code) {
    case TF_WS_STRING:
    case TF_WS_CHAR: {
        std::u16string text;
        if (!evaluation.expressionText(expression, text)) return 0;
        return call->SetArgString(position, text.c_str());
    }
    case TF_WS_DATETIME: {
        TFDateTime value;
        tfEvalDateTime(&value, node, &ctx);
        // Both halves must be null for the argument to stay unset; a value with just a date or
        // just a time is still sent.
        if (tfDateIsNull(value) && tfTimeIsNull(value)) return 0;
        return tfWSSetDateTimeArg(call, position, value);
    }
    default:
        break;
    }
    // Both forms are filled whichever way the expression was computed, so the choice by code
    // further down can use either.
    TFDecimal decimal;
    double number = TF_NUMBER_NULL;
    if (type == TF_TYPE_DECIMAL) {
        tfEvalDecimal(node, &ctx, &decimal);
        if (tfDecimalIsNull(decimal)) return 0;
        number = zvshrDecimalToDouble(&decimal);
    } else {
        number = tfEvalDouble(node, &ctx);
        if (tfNumberIsNull(number)) return 0;
        zvshrDecimalFromDouble(&decimal, number);
    }
    int32_t answer = 0;
    // The 64-bit integers go with the decimals because a double is exact only up to 2^53. A
    // decimal expression therefore reaches such a parameter without passing through a double.
    if (code == TF_WS_INT64 || code == TF_WS_UINT64 || code == TF_WS_DECIMAL)
        answer = tfWSSetDecimalArg(call, position, code, decimal);
    else if (code == TF_WS_DOUBLE)
        answer = call->SetArgDouble(position, number);
    else
        answer = tfWSSetNumberArg(call, position, code, number);
    return answer == 1 ? 0 : answer;
}

// Works through the arguments in the method's order but places each by its name in the source's
// parameter list. The first non-zero answer ends the row, and send then does not invoke the
// method.
int32_t WSUpdate::setArguments(Operation op, TFWSMethodCall* call, TFDataBuffer* buffer, uint32_t row) {
    const TFUpdateMethod* method = table_->methods[op];
    const char16_t* list = method->webService->inputParms;
    for (uint16_t i = 0; i < method->argCount; ++i) {
        const TFMethodArg& arg = method->args[i];
        // An in-out argument is not skipped: it is set here and read back by readOutArguments.
        if (arg.mode == TF_MARG_OUT) continue;
        const int32_t position = tfWSParamIndex(arg.name, list);
        const int32_t code = tfWSParamTypeCode(arg.name, list);
        if (arg.kind == TF_MARG_EXPRESSION || arg.kind == TF_MARG_COMPUTE) {
            TFAttrValue* expression = arg.expr;
            if (arg.kind == TF_MARG_COMPUTE) {
                // The search is limited to TF_OBJ_COMPUTE objects, which is what makes the cast to
                // TFComputeRecord valid. When no field has the name, the expression stays null and
                // the argument is left unset.
                auto* field = reinterpret_cast<TFComputeRecord*>(tfFindGob(
                    record_, arg.columnName ? arg.columnName : const_cast<char16_t*>(u""), computeNamed, TF_OBJ_COMPUTE));
                expression = field ? field->expression : nullptr;
            }
            const int32_t answer =
                expression ? setArgFromExpression(call, buffer, row, position, code, expression) : 0;
            if (answer != 0) return answer;
            continue;
        }
        // Column 0 means that the argument is bound to no column.
        if (arg.kind != TF_MARG_COLUMN || arg.column == 0) continue;
        // Chooses between the value as it was retrieved and the current one, for instance to find
        // a row by the key it had before it was edited.
        const bool original = arg.version == TF_MARG_ORIGINAL;
        const void* value = buffer->GetItemOriginal(row, arg.column, original);
        // A null leaves the argument unset: it goes as nil, never as the value before.
        int32_t answer = 0;
        if (value != nullptr)
            answer = setArgFromItem(call, uint8_t(table_->columns[arg.column].type), position, code, value);
        // Released only after setArgFromItem has read the value, and before the answer is tested,
        // so that a failed argument gives its item back too.
        buffer->ReleaseItem(arg.column, value);
        if (answer == kWSArgumentRefused) return answer;
        if (answer != 0) return answer;
    }
    return 0;
}

// Runs only after a successful Invoke. Positions come from the same name lookup as in
// setArguments, so a value is read from the place where its argument was set.
void WSUpdate::readOutArguments(Operation op, TFWSMethodCall* call, TFDataBuffer* buffer, uint32_t row) {
    const TFUpdateMethod* method = table_->methods[op];
    for (uint16_t i = 0; i < method->argCount; ++i) {
        const TFMethodArg& arg = method->args[i];
        if ((arg.mode != TF_MARG_OUT && arg.mode != TF_MARG_INOUT) || arg.kind != TF_MARG_COLUMN || arg.column == 0)
            continue;
        const int32_t position = tfWSParamIndex(arg.name, method->webService->inputParms);
        VARIANT v;
        // The variant starts out empty, so VariantClear is valid whatever GetResult does, and a
        // result that is left empty becomes a null item.
        VariantInit(&v);
        call->GetResult(&v, position);
        // The value is converted before the variant is cleared, since clearing frees the string
        // that the conversion reads.
        void* value =
            tfWSItemValueFromVariant(record_->heap, 0, v, uint8_t(table_->columns[arg.column].type));
        VariantClear(&v);
        // Written back as the server's value: the row is not marked for it.
        buffer->SetItem(row, arg.column, value);
    }
}

int32_t WSUpdate::send(Operation op, TFDataBuffer* buffer, uint32_t row) {
    TFWSMethodCall* call = open(op);
    if (call == nullptr) return kFailed;
    const int32_t set = setArguments(op, call, buffer, row);
    // Tested before the general failure so that the report names the range as the reason instead
    // of taking the call's last exception.
    if (set == kWSArgumentRefused) {
        report(op, kWordOf[op], row + 1, buffer, call, u"A value of the row lies outside the range of its parameter's type.");
        return kFailed;
    }
    // Invoke is reached only when all arguments were set, so the service never gets a call with
    // part of a row.
    if (set != 0 || call->Invoke() != 0) {
        report(op, kWordOf[op], row + 1, buffer, call);
        return kFailed;
    }
    readOutArguments(op, call, buffer, row);
    return 0;
}

bool WSUpdate::deletePass() {
    TFDataBuffer* buffer = tfBufferByKind(table_, TF_BUFFER_DELETE);
    if (buffer == nullptr || buffer->rowCount() == 0) return true;
    for (uint32_t i = 0; i < buffer->rowCount(); ++i) {
        TFRowTrailer& trailer = buffer->row(i)->trailer;
        // A row that was inserted and deleted before any update is unknown to the service, so
        // there is nothing to send. It gets no mark either.
        if (trailer.status & TF_ROW_NEW) continue;
        // Asked only when a row needs it: a report without a delete method passes as long as it
        // has no retrieved row to delete.
        if (!canSend(kDelete))
            return report(kDelete, kWordOf[kDelete], i + 1, buffer, nullptr,
                          u"The report has no web-service method that deletes rows.");
        if (send(kDelete, buffer, i) != 0) return false;
        // Marked right after its own call succeeded, so a failure further down does not hide that
        // the service has already deleted this row.
        trailer.status |= TF_ROW_SENT;
        ++deleted;
    }
    return true;
}

bool WSUpdate::changePass(int kind) {
    TFDataBuffer* buffer = tfBufferByKind(table_, kind);
    if (buffer == nullptr) return true;
    for (uint32_t i = 0; i < buffer->rowCount(); ++i) {
        TFRowTrailer& trailer = buffer->row(i)->trailer;
        // A new row is inserted whether it was changed or not; a retrieved one when changed.
        Operation op;
        // The new flag is tested first because a new row that was then edited carries both flags;
        // the other order would send it as an update of a row the service does not have.
        if (trailer.status & TF_ROW_NEW) op = kInsert;
        else if (trailer.status & TF_ROW_MODIFIED) op = kUpdate;
        else continue;
        // A change no method can send fails its row: passing it would lose it.
        if (!canSend(op))
            return report(op, kWordOf[op], i + 1, buffer, nullptr,
                          op == kInsert ? u"The report has no web-service method that inserts rows."
                                        : u"The report has no web-service method that updates rows.");
        if (send(op, buffer, i) != 0) return false;
        trailer.status |= TF_ROW_SENT;
        ++(op == kInsert ? inserted : updated);
    }
    return true;
}

void WSUpdate::settle(bool ok, bool keepStatuses) {
    // Skipped after a failure, when rows that were not sent must keep their originals and statuses
    // for the next attempt.
    if (ok && !keepStatuses) tfClearOriginalValuesBody(record_);
    // The rows that were done: a deleted one leaves the delete buffer, any other counts
    // as retrieved and unchanged (a new row never changed as well). With statuses kept
    // after a whole update, only the marks go.
    TFDataBuffer* deletedRows = tfBufferByKind(table_, TF_BUFFER_DELETE);
    // Walked from the last row down, so that removing a row does not shift those still to be
    // visited. Testing before decrementing lets the unsigned index end at 0 without wrapping.
    for (uint32_t i = deletedRows ? deletedRows->rowCount() : 0; i-- > 0;) {
        if (!(deletedRows->row(i)->trailer.status & TF_ROW_SENT)) continue;
        // Statuses are kept only after a whole update. After a failure the rows already done are
        // settled even when keeping was asked for, because another run would send them a second
        // time.
        if (keepStatuses && ok) {
            deletedRows->row(i)->trailer.status &= uint16_t(~TF_ROW_SENT);
            continue;
        }
        // The row's contents are freed while its index still leads to it; only then is the pointer
        // taken out of the buffer.
        tfFreeRowRange(record_, deletedRows, i, i);
        deletedRows->RemoveRowPointer(i);
    }
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_FILTER}) {
        TFDataBuffer* buffer = tfBufferByKind(table_, kind);
        if (buffer == nullptr) continue;
        const TFCellStore cells = buffer->cells();
        for (uint32_t i = 0; i < buffer->rowCount(); ++i) {
            TFRow* row = buffer->row(i);
            TFRowTrailer& trailer = row->trailer;
            if (!(trailer.status & TF_ROW_SENT)) continue;
            trailer.status &= uint16_t(~TF_ROW_SENT);
            if (keepStatuses && ok) continue;
            tfFreeOriginalsBlock(cells, row);
            // Without the new and modified flags changePass passes over the row in a later run, so
            // it is not inserted or updated twice.
            trailer.status &= uint16_t(~(TF_ROW_NEW | TF_ROW_MODIFIED | TF_ROW_KEY_CHANGED));
            table_->tableFlags |= TF_TABLE_ROWS_CHANGED;
        }
    }
}

}  // namespace

// One web-service method among the table's methods is enough; whether each needed operation can be
// sent is tested row by row in the passes.
bool tfHasWSUpdateMethods(const TFReportRecord* record) {
    const TFTableBlock* table = record ? record->table : nullptr;
    if (table == nullptr) return false;
    for (const TFUpdateMethod* m : table->methods)
        if (m && m->type == TF_METHOD_WS) return true;
    return false;
}

int32_t tfWSUpdateRun(TFReportRecord* record, TFUpdateSite* site, bool keepStatuses) {
    WSUpdate update(record);
    // Deletes go first, so a new row can use a key that a deleted row gives up in the same run.
    bool ok = update.deletePass();
    if (ok) ok = update.changePass(TF_BUFFER_PRIMARY);
    if (ok) ok = update.changePass(TF_BUFFER_FILTER);
    // Runs after a failure as well, since the rows sent before it are already changed at the
    // service.
    update.settle(ok, keepStatuses);
    if (!ok) site->setLastError(-1, update.failureText.c_str());
    // The counts are handed over on failure too, and then cover the rows done before it.
    site->counts(update.inserted, update.updated, update.deleted);
    return ok ? 0 : kFailed;
}
